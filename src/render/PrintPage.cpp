#include "render/PrintPage.h"

#include "render/FontColour.h"
#include "render/PainterSurface.h"
#include "render/SearchTreePainter.h"

#include "core/TreeDrawing.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vetrama {

QString PrintJobName()
{
    return QCoreApplication::translate("PrintPage", PrintJobTitle);
}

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

// The whole search tree in area, with the legend the search-tree window
// shows under it (the page's heading names the task): as large as fits, but
// no larger than the first page draws its small tree (paperScale device
// pixels a unit), so a small search is not blown up; centred across the
// area, from its top.
void paintSearchTree(QPainter &painter, const PrintedArea &area, const SearchTreePainter &tree,
                     int paperScale)
{
    const QSizeF size = tree.fileSize(QString());
    if (size.isEmpty())
        return;
    const qreal scale = std::min({area.width / size.width(), area.height / size.height(), qreal(paperScale)});
    painter.save();
    painter.translate(area.x + (area.width - scale * size.width()) / 2, area.y);
    painter.scale(scale, scale);
    tree.paintFile(painter, QString());
    painter.restore();
}

int widestLine(const QStringList &lines, const QFont &font, const QPaintDevice &device)
{
    const QFontMetrics metrics(font, &device);
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The print font's height, made smaller in proportion while the widest
// line, from the print offset, would reach past the page's middle, where
// the small tree is drawn. Never below a pixel; a page whose offset leaves
// no room before the middle keeps the face as it is. The lines are
// measured in font, the surface's, which each height tried is set on.
int heightBesideTree(const QStringList &lines, int height, int printOffset, PainterSurface &surface,
                     const QFont &font, const QPaintDevice &device)
{
    const PaperMapping paper = PaperMapping::forPage(device.width(), Black);
    const std::int64_t room = paper.offset - std::int64_t{paper.PaperScale} * printOffset;
    if (height == 0 || room <= 0)
        return height;
    const int sign = height < 0 ? -1 : 1;
    // A hand-edited height of INT_MIN has no int magnitude.
    int magnitude
        = height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(height);
    for (;;) {
        surface.setFontHeight(ScaledFontHeight(sign * magnitude, paper.PaperScale));
        const int widest = widestLine(lines, font, device);
        if (widest <= room || magnitude == 1)
            return sign * magnitude;
        const auto smaller = static_cast<int>(std::int64_t{magnitude} * room / widest);
        magnitude = std::clamp(smaller, 1, magnitude - 1);
    }
}

} // namespace

bool PrintsSearchTree(const SearchOutcome &search)
{
    return std::any_of(search.tree.begin(), search.tree.end(),
                       [](const SearchNode &node) { return node.takenUpAs.value_or(0) > 1; });
}

std::vector<PrintedPage> LayOutResultsPages(const QStringList &paneLines, const Settings &settings,
                                            std::span<const TTreeNodeRec> records, QPainter &painter,
                                            const PrintExtras &extras)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(paneLines.size()));
    for (const QString &line : paneLines)
        lines.push_back(line.toStdString());
    const QPaintDevice &device = *painter.device();
    const FontSpec &font = settings.PrintFont;

    // How far a printed line reaches down: the text box its opaque
    // background fills, in the print font at the page's scale; and how far
    // the widest reaches right.
    CanvasState canvas = printCanvas(font);
    PainterSurface surface(painter, canvas);
    const int height = extras.wideLog ? heightBesideTree(paneLines, font.height, settings.PrintOffset,
                                                         surface, canvas.font, device)
                                      : font.height;
    surface.setFontHeight(
        ScaledFontHeight(height, PaperMapping::forPage(device.width(), font.colour).PaperScale));
    LaterPages later;
    later.title = extras.title.toStdString();
    later.lineWidth = widestLine(paneLines, canvas.font, device);
    later.searchTree = extras.search && PrintsSearchTree(*extras.search);
    return LayOutPages(lines, settings.PrintOffset, height, font.colour, device.width(), device.height(),
                       records, surface.textHeight(), later);
}

void PaintResultsPage(QPainter &painter, const PrintedPage &page, const FontSpec &printFont,
                      const NumberFormat &format, const SearchOutcome *search)
{
    CanvasState canvas = printCanvas(printFont);
    PainterSurface surface(painter, canvas);

    surface.setFontHeight(page.fontHeight);
    const QRect whole(0, 0, page.pageWidth, page.pageHeight);
    const auto clippedText = [&](int x, int y, const std::string &text) {
        painter.setClipRect(QRect(QPoint(x, y), whole.bottomRight()));
        surface.text(x, y, text);
    };
    if (page.heading) {
        const PrintedHeading &heading = *page.heading;
        clippedText(heading.x, heading.y, heading.text);
        // The number ends at the page's right edge, or follows the title
        // where a narrow page leaves no room for both.
        const QFontMetrics metrics(canvas.font, painter.device());
        const int titleEnd = heading.x + metrics.horizontalAdvance(QString::fromStdString(heading.text));
        const int numberX
            = std::max(page.pageWidth - metrics.horizontalAdvance(QString::fromStdString(heading.pageNumber)),
                       titleEnd + metrics.horizontalAdvance(QLatin1Char(' ')));
        clippedText(numberX, heading.y, heading.pageNumber);
    }
    for (const PrintedLine &line : page.lines)
        clippedText(line.x, line.y, line.text);
    painter.setClipping(false);

    for (const TTreeNodeRec &node : page.nodes)
        DrawNode(surface, node, format, &page.treePaper);

    if (page.searchTree && search)
        paintSearchTree(painter, *page.searchTree, SearchTreePainter(*search, format), page.paper.PaperScale);
}

Result<Done, QString> PrintResults(QPagedPaintDevice &device, const QStringList &paneLines,
                                   const Settings &settings, std::span<const TTreeNodeRec> records,
                                   const NumberFormat &format, const PrintExtras &extras)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("Printing could not start");
    const std::vector<PrintedPage> pages = LayOutResultsPages(paneLines, settings, records, painter, extras);
    bool printed = true;
    for (std::size_t i = 0; i < pages.size() && printed; ++i) {
        if (i > 0)
            printed = device.newPage();
        if (printed)
            PaintResultsPage(painter, pages[i], settings.PrintFont, format, extras.search);
    }
    if (!painter.end() || !printed)
        return QStringLiteral("Printing failed");
    return Done{};
}

} // namespace vetrama
