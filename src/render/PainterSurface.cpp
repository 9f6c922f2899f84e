#include "render/PainterSurface.h"

#include "render/FontColour.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vetrama {

namespace {

// The box of a shape: the outline runs through the centres of its outermost
// pixels, so a one-pixel pen covers exactly columns x1..x2-1.
QRectF outlineBox(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return QRectF(x1 + 0.5, y1 + 0.5, std::max(0, x2 - x1 - 1), std::max(0, y2 - y1 - 1));
}

} // namespace

QFont ScreenCanvasFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // Light hinting, the usual desktop default, named so that the picture
    // is drawn alike whatever the screen: with high-DPI scaling on, the
    // default would be no hinting at all.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

PainterSurface::PainterSurface(QPainter &painter, CanvasState &state)
    : m_painter(&painter)
    , m_state(state)
{
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

PainterSurface::PainterSurface(CanvasState &state)
    : m_painter(nullptr)
    , m_state(state)
{
}

void PainterSurface::setPen(Colour colour, int width)
{
    m_state.penColour = ToQColor(colour);
    m_state.penWidth = width;
}

void PainterSurface::setPenColour(Colour colour)
{
    m_state.penColour = ToQColor(colour);
}

void PainterSurface::setBrushColour(Colour colour)
{
    m_state.brushColour = ToQColor(colour);
}

void PainterSurface::setFontHeight(int height)
{
    // Negative: the character height in pixels. Positive: the height of the
    // character cell, which for these faces is close enough to the same.
    // Zero keeps the face's default size.
    if (height != 0)
        m_state.font.setPixelSize(FontPixelSize(height));
}

void PainterSurface::applyPen()
{
    // A wide pen is a geometric one with round ends and joins; a pen of
    // width 0 or 1 is one device pixel wide.
    const int width = std::max(1, m_state.penWidth);
    QPen pen(m_state.penColour, width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap,
             width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    m_painter->setPen(pen);
    m_painter->setBrush(m_state.brushColour);
}

void PainterSurface::ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_painter)
        return;
    applyPen();
    m_painter->drawEllipse(outlineBox(x1, y1, x2, y2));
}

void PainterSurface::rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_painter)
        return;
    applyPen();
    const QRect box(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    if (!box.isEmpty())
        m_painter->fillRect(box, m_state.brushColour);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(outlineBox(x1, y1, x2, y2));
}

void PainterSurface::line(int x1, int y1, int x2, int y2)
{
    if (!m_painter)
        return;
    applyPen();
    m_painter->drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void PainterSurface::text(int x, int y, const std::string &utf8)
{
    if (!m_painter)
        return;
    const QString text = QString::fromStdString(utf8);
    m_painter->setFont(m_state.font);
    const QFontMetrics metrics(m_state.font, m_painter->device());
    m_painter->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), m_state.brushColour);
    m_painter->setPen(m_state.fontColour);
    m_painter->drawText(QPoint(x, y + metrics.ascent()), text);
}

int PainterSurface::textHeight() const
{
    return m_painter ? QFontMetrics(m_state.font, m_painter->device()).height()
                     : QFontMetrics(m_state.font).height();
}

} // namespace vetrama
