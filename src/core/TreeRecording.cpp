#include "TreeRecording.h"

namespace vetrama {

void RecordingSurface::setPen(Colour colour, int width)
{
    m_ops.push_back({TreeDrawOp::Kind::Pen, colour, width, 0, 0, 0, 0, {}});
    if (m_inner)
        m_inner->setPen(colour, width);
}

void RecordingSurface::setPenColour(Colour colour)
{
    m_ops.push_back({TreeDrawOp::Kind::PenColour, colour, 0, 0, 0, 0, 0, {}});
    if (m_inner)
        m_inner->setPenColour(colour);
}

void RecordingSurface::setBrushColour(Colour colour)
{
    m_ops.push_back({TreeDrawOp::Kind::BrushColour, colour, 0, 0, 0, 0, 0, {}});
    if (m_inner)
        m_inner->setBrushColour(colour);
}

void RecordingSurface::setFontHeight(int height)
{
    m_ops.push_back({TreeDrawOp::Kind::FontHeight, Black, height, 0, 0, 0, 0, {}});
    if (m_inner)
        m_inner->setFontHeight(height);
}

void RecordingSurface::ellipse(int x1, int y1, int x2, int y2)
{
    m_ops.push_back({TreeDrawOp::Kind::Ellipse, Black, 0, x1, y1, x2, y2, {}});
    if (m_inner)
        m_inner->ellipse(x1, y1, x2, y2);
}

void RecordingSurface::rectangle(int x1, int y1, int x2, int y2)
{
    m_ops.push_back({TreeDrawOp::Kind::Rectangle, Black, 0, x1, y1, x2, y2, {}});
    if (m_inner)
        m_inner->rectangle(x1, y1, x2, y2);
}

void RecordingSurface::line(int x1, int y1, int x2, int y2)
{
    m_ops.push_back({TreeDrawOp::Kind::Line, Black, 0, x1, y1, x2, y2, {}});
    if (m_inner)
        m_inner->line(x1, y1, x2, y2);
}

void RecordingSurface::text(int x, int y, const std::string &utf8)
{
    m_ops.push_back({TreeDrawOp::Kind::Text, Black, 0, x, y, 0, 0, utf8});
    if (m_inner)
        m_inner->text(x, y, utf8);
}

void PlayBack(TreeSurface &canvas, std::span<const TreeDrawOp> ops)
{
    for (const TreeDrawOp &op : ops) {
        switch (op.kind) {
        case TreeDrawOp::Kind::Pen:
            canvas.setPen(op.colour, op.size);
            break;
        case TreeDrawOp::Kind::PenColour:
            canvas.setPenColour(op.colour);
            break;
        case TreeDrawOp::Kind::BrushColour:
            canvas.setBrushColour(op.colour);
            break;
        case TreeDrawOp::Kind::FontHeight:
            canvas.setFontHeight(op.size);
            break;
        case TreeDrawOp::Kind::Ellipse:
            canvas.ellipse(op.x1, op.y1, op.x2, op.y2);
            break;
        case TreeDrawOp::Kind::Rectangle:
            canvas.rectangle(op.x1, op.y1, op.x2, op.y2);
            break;
        case TreeDrawOp::Kind::Line:
            canvas.line(op.x1, op.y1, op.x2, op.y2);
            break;
        case TreeDrawOp::Kind::Text:
            canvas.text(op.x1, op.y1, op.text);
            break;
        }
    }
}

} // namespace vetrama
