#include "TreeDrawing.h"

#include "ArithmeticLog.h"

namespace vetrama {

PaperMapping PaperMapping::forPage(int pageWidth, Colour fontColour)
{
    PaperMapping m;
    m.PaperScale = pageWidth / (2 * TreePictureWidth);
    if (m.PaperScale < 1)
        m.PaperScale = 1;
    m.offset = pageWidth / 2;
    m.fontColour = fontColour;
    return m;
}

void DrawNode(TreeSurface &canvas, const TTreeNodeRec &node, const NumberFormat &format,
              const PaperMapping *paper)
{
    const int scale = paper ? paper->PaperScale : 1;
    const int offset = paper ? paper->offset : 0;
    auto x = [&](int px) { return offset + scale * px; };
    auto y = [&](int py) { return scale * py; };

    if (paper) {
        canvas.setFontHeight(-12 * scale);
        canvas.setPen(paper->fontColour, scale >= 2 ? scale : 2);
    } else {
        canvas.setPen(Black, 2);
    }

    const int x0 = node.IsRight ? 150 : 75;
    const int y0 = 100 * node.Level + 50;
    canvas.ellipse(x(x0), y(y0), x(x0 + 50), y(y0 + 50));
    canvas.text(x(x0 + 15), y(y0 + 18), CellName(node.Row, node.Col, CellSpelling::Node));
    canvas.text(x(x0 + 55), y(y0 + 35), ArithmeticNumber(node.Bound, format));
    if (!node.Included)
        canvas.text(x(x0 + 14), y(y0 + 4), "___");
    if (node.Level > 0)
        canvas.line(x(x0 + 25), y(y0), x(175), y(100 * node.Level));
}

void ClearTreePicture(TreeSurface &canvas, int width, int height)
{
    canvas.setPenColour(Black);
    canvas.setBrushColour(White);
    canvas.rectangle(0, 0, width - 1, height - 1);
}

} // namespace vetrama
