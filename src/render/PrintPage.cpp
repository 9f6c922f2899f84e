#include "render/PrintPage.h"

#include "render/FontColour.h"
#include "render/PainterSurface.h"

#include "core/TreeDrawing.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace vetrama {

PrintedPage LayOutResultsPage(const QStringList &paneLines, const Settings &settings,
                              std::span<const TTreeNodeRec> records, int pageWidth, int pageHeight)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(paneLines.size()));
    for (const QString &line : paneLines)
        lines.push_back(line.toStdString());
    return LayOutPage(lines, settings.PrintOffset, settings.PrintFont.height, settings.PrintFont.colour,
                      pageWidth, pageHeight, records);
}

void PaintResultsPage(QPainter &painter, const PrintedPage &page, const FontSpec &printFont,
                      const NumberFormat &format)
{
    // The page's canvas starts with a copy of the print font and a white
    // brush; DrawNode later changes only the height and the pen.
    CanvasState canvas;
    canvas.font = ToQFont(printFont);
    canvas.fontColour = ToQColor(Colour{printFont.colour});
    canvas.penColour = canvas.fontColour;
    canvas.brushColour = Qt::white;
    PainterSurface surface(painter, canvas);

    surface.setFontHeight(page.fontHeight);
    for (const PrintedLine &line : page.lines) {
        painter.setClipRect(QRect(QPoint(line.x, line.y), QPoint(page.pageWidth - 1, page.pageHeight - 1)));
        surface.text(line.x, line.y, line.text);
    }
    painter.setClipping(false);

    for (const TTreeNodeRec &node : page.nodes)
        DrawNode(surface, node, format, &page.paper);
}

std::optional<QString> PrintResults(QPagedPaintDevice &device, const QStringList &paneLines,
                                    const Settings &settings, std::span<const TTreeNodeRec> records,
                                    const NumberFormat &format)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("Printing could not start");
    const PrintedPage page = LayOutResultsPage(paneLines, settings, records, device.width(), device.height());
    PaintResultsPage(painter, page, settings.PrintFont, format);
    if (!painter.end())
        return QStringLiteral("Printing failed");
    return std::nullopt;
}

} // namespace vetrama
