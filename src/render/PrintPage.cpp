#include "render/PrintPage.h"

#include "render/FontColour.h"
#include "render/PainterSurface.h"

#include "core/TreeDrawing.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace vetrama {

namespace {

// The page's canvas starts with a copy of the print font and a white
// brush; DrawNode later changes only the height and the pen.
CanvasState printCanvas(const FontSpec &printFont)
{
    CanvasState canvas;
    canvas.font = ToQFont(printFont);
    canvas.fontColour = ToQColor(Colour{printFont.colour});
    canvas.penColour = canvas.fontColour;
    canvas.brushColour = Qt::white;
    return canvas;
}

} // namespace

std::vector<PrintedPage> LayOutResultsPages(const QStringList &paneLines, const Settings &settings,
                                            std::span<const TTreeNodeRec> records, QPainter &painter)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(paneLines.size()));
    for (const QString &line : paneLines)
        lines.push_back(line.toStdString());
    const QPaintDevice &device = *painter.device();
    const FontSpec &font = settings.PrintFont;

    // How far a printed line reaches down: the text box its opaque
    // background fills, in the print font at the page's scale.
    CanvasState canvas = printCanvas(font);
    PainterSurface surface(painter, canvas);
    surface.setFontHeight(
        ScaledFontHeight(font.height, PaperMapping::forPage(device.width(), font.colour).PaperScale));
    return LayOutPages(lines, settings.PrintOffset, font.height, font.colour, device.width(), device.height(),
                       records, surface.textHeight());
}

void PaintResultsPage(QPainter &painter, const PrintedPage &page, const FontSpec &printFont,
                      const NumberFormat &format)
{
    CanvasState canvas = printCanvas(printFont);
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
    const std::vector<PrintedPage> pages = LayOutResultsPages(paneLines, settings, records, painter);
    bool printed = true;
    for (std::size_t i = 0; i < pages.size() && printed; ++i) {
        if (i > 0)
            printed = device.newPage();
        if (printed)
            PaintResultsPage(painter, pages[i], settings.PrintFont, format);
    }
    if (!painter.end() || !printed)
        return QStringLiteral("Printing failed");
    return std::nullopt;
}

} // namespace vetrama
