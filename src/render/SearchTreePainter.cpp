/*
 * Draws the whole search tree and its legend with QPainter and packs them into PNG or SVG files.
 * The constructor marks the nodes on the path to the record node and measures each node's texts,
 * so LayoutSearchTree can place the circles. paint() draws every connector first and then the
 * circles with their labels, in the tree's own coordinates. fileLayout() stacks an optional
 * heading, the tree centred across the width and the legend below it; paintFile() paints that
 * arrangement, and toPng() and toSvg() run it on an image or on an SVG generator. The node and
 * connector marks are shared with the legend, which shrinks their lengths by LegendMarks.
 */
#include "render/SearchTreePainter.h"

#include "core/ArithmeticLog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>

namespace vetrama {

namespace {

// InkWidth is the pen for ordinary connectors, outlines and cut strokes; RecordWidth is the pen
// for the record path and the dead-end sign.
constexpr qreal InkWidth = 1.5;
constexpr qreal RecordWidth = 3.0;

QRectF rectOf(const TreeBox &box)
{
    return {box.x, box.y, box.width, box.height};
}

QString decisionText(const SearchNode &node)
{
    // The root stands for no decision, so its circle carries no cell name.
    if (!node.parent)
        return {};
    return QString::fromStdString(CellName(node.row, node.col));
}

// The marks of a node and of its connector, drawn alike in the tree and in
// its legend; marks scales their lengths (1 in the tree), never the pens.
void paintConnector(QPainter &painter, const QLineF &line, SearchNodeStatus status, bool onPath,
                    const SearchTreeStyle &style, qreal marks)
{
    // Connectors on the record path take the record ink at the wider pen, whatever their status.
    painter.setPen(QPen(onPath ? style.recordInk : style.ink, onPath ? RecordWidth : InkWidth));
    painter.drawLine(line);
    if (status != SearchNodeStatus::Cut)
        return;
    // Two short strokes across the connector just above the node.
    const QLineF unit = line.unitVector();
    const QPointF along(unit.dx(), unit.dy());
    const QPointF across(-unit.dy(), unit.dx());
    painter.setPen(QPen(style.ink, InkWidth));
    // The strokes sit 12 and 17 units back from the node's end of the line, each spanning 7 units
    // to either side and leaning 3 units along it. In the legend, marks 0.6 moves them to 7.2 and
    // 10.2 units back.
    for (const qreal back : {12.0, 17.0}) {
        const QPointF at = line.p2() - along * back * marks;
        painter.drawLine(at - (across * 7 - along * 3) * marks, at + (across * 7 - along * 3) * marks);
    }
}

void paintCircle(QPainter &painter, const QRectF &circle, SearchNodeStatus status, bool onPath,
                 const SearchTreeStyle &style, qreal marks)
{
    // Followed and Open nodes keep the white fill.
    QColor fill = Qt::white;
    switch (status) {
    case SearchNodeStatus::Record:
        fill = style.recordFill;
        break;
    case SearchNodeStatus::Cut:
        fill = style.cutFill;
        break;
    case SearchNodeStatus::Dead:
        fill = style.deadFill;
        break;
    case SearchNodeStatus::Followed:
    case SearchNodeStatus::Open:
        break;
    }
    // The record path's ink wins over the dead-end ink; any other node is outlined in plain ink.
    QPen outline(onPath                             ? style.recordInk
                 : status == SearchNodeStatus::Dead ? style.deadInk
                                                    : style.ink,
                 onPath ? RecordWidth : InkWidth);
    // Only an open branch gets a dashed outline.
    if (status == SearchNodeStatus::Open)
        outline.setStyle(Qt::DashLine);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    if (status == SearchNodeStatus::Dead) {
        // A dead end's sign under the circle: a stub ending in a bar.
        // Dead nodes have no children, so the row gap below is free.
        const QPointF foot(circle.center().x(), circle.bottom());
        painter.setPen(QPen(style.deadInk, RecordWidth));
        // In the tree, the stub runs 9 units down from the circle's bottom and ends in a bar 20
        // units wide.
        painter.drawLine(foot, foot + QPointF(0, 9) * marks);
        painter.drawLine(foot + QPointF(-10, 9) * marks, foot + QPointF(10, 9) * marks);
    }
}

// The legend's sample nodes, each under a short connector, and the rows'
// spacing, in picture units.
constexpr qreal LegendMarks = 0.6;
constexpr qreal LegendCircle = 24.0;
constexpr qreal LegendConnector = 18.0;
constexpr qreal LegendSample = 30.0; // the sample's width
constexpr qreal LegendTextGap = 6.0;
constexpr qreal LegendColumnGap = 18.0;
// A legend row of 52 units holds the connector (18) and the circle (24), and leaves 10 units for
// the dead-end stub (9 × 0.6 = 5.4) and its pen.
constexpr qreal LegendRow = 52.0;

struct LegendEntry
{
    SearchNodeStatus status;
    bool onPath;
};
// This order sets the legend's order and must match the order of the texts in names(); the
// static_assert there checks only the count.
constexpr std::array<LegendEntry, 4> LegendEntries = {{
    {SearchNodeStatus::Record, true},
    {SearchNodeStatus::Cut, false},
    {SearchNodeStatus::Dead, false},
    {SearchNodeStatus::Open, false},
}};

} // namespace

SearchTreeLegend::SearchTreeLegend(SearchTreeStyle style)
    : m_style(std::move(style))
{
    const QFontMetricsF metrics(m_style.font);
    qreal widest = 0.0;
    for (const QString &name : names())
        widest = std::max(widest, metrics.horizontalAdvance(name));
    // A column holds the sample, the gap, the widest text and the column gap, rounded up. Example:
    // widest text 100 → ceil(30 + 6 + 100 + 18) = 154.
    m_column = std::ceil(LegendSample + LegendTextGap + widest + LegendColumnGap);
}

QStringList SearchTreeLegend::names()
{
    static_assert(LegendEntries.size() == 4);
    return {QCoreApplication::translate("SearchTreePainter", "Путь к рекорду"),
            QCoreApplication::translate("SearchTreePainter", "Отсеченная ветвь"),
            QCoreApplication::translate("SearchTreePainter", "Тупик"),
            QCoreApplication::translate("SearchTreePainter", "Открытая ветвь")};
}

int SearchTreeLegend::columns(qreal width) const
{
    // The last column needs no gap after it.
    const auto fit = static_cast<int>((width + LegendColumnGap) / m_column);
    return std::clamp(fit, 1, static_cast<int>(LegendEntries.size()));
}

QSizeF SearchTreeLegend::size(qreal width) const
{
    const int across = columns(width);
    // The row count is rounded up: 4 entries, 3 across → 2 rows. The width drops the last gap: 2
    // columns of 154 → 290.
    const int rows = (static_cast<int>(LegendEntries.size()) + across - 1) / across;
    return {across * m_column - LegendColumnGap, rows * LegendRow};
}

void SearchTreeLegend::paint(QPainter &painter, QPointF topLeft, qreal width) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(m_style.font);
    const QFontMetricsF metrics(m_style.font);
    const int across = columns(width);
    const QStringList texts = names();
    for (std::size_t k = 0; k < LegendEntries.size(); ++k) {
        const LegendEntry &entry = LegendEntries[k];
        // Entries fill the legend row by row, left to right.
        const auto column = static_cast<int>(k) % across;
        const auto row = static_cast<int>(k) / across;
        const QPointF at = topLeft + QPointF(column * m_column, row * LegendRow);
        const qreal middle = at.x() + LegendSample / 2;
        const QRectF circle(middle - LegendCircle / 2, at.y() + LegendConnector, LegendCircle, LegendCircle);
        // The connector's pen stays inside the legend's box.
        paintConnector(painter, QLineF(middle, at.y() + RecordWidth / 2, middle, circle.top()), entry.status,
                       entry.onPath, m_style, LegendMarks);
        paintCircle(painter, circle, entry.status, entry.onPath, m_style, LegendMarks);
        painter.setPen(m_style.ink);
        // The baseline sits half of (ascent − descent) below the circle's centre, so the text's
        // body is centred on the circle.
        painter.drawText(QPointF(at.x() + LegendSample + LegendTextGap,
                                 circle.center().y() + (metrics.ascent() - metrics.descent()) / 2),
                         texts[static_cast<qsizetype>(k)]);
    }
    painter.restore();
}

QFont SearchTreeStyle::defaultFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

QFont SearchTreeStyle::headingFont() const
{
    QFont heading = font;
    heading.setPixelSize(16);
    heading.setBold(true);
    return heading;
}

SearchTreePainter::SearchTreePainter(const SearchOutcome &search, NumberFormat format, SearchTreeStyle style)
    : m_tree(search.tree)
    , m_onRecordPath(search.tree.size(), false)
    , m_format(std::move(format))
    , m_style(std::move(style))
    , m_legend(m_style)
{
    // Parent links are followed from the record node up to the root, marking each node on the way;
    // with no record node, nothing is marked.
    for (std::optional<int> at = search.recordNode; at; at = m_tree[static_cast<std::size_t>(*at)].parent)
        m_onRecordPath[static_cast<std::size_t>(*at)] = true;

    const QFontMetricsF metrics(m_style.font);
    std::vector<double> widths;
    widths.reserve(m_tree.size());
    // Each node's width is the wider of its bound text and its branch text, rounded up, so the
    // layout leaves room for the texts drawn beside each circle.
    for (const SearchNode &node : m_tree)
        widths.push_back(std::ceil(std::max(metrics.horizontalAdvance(boundText(node)),
                                            metrics.horizontalAdvance(branchText(node)))));
    m_layout = LayoutSearchTree(m_tree, widths);
}

QSizeF SearchTreePainter::size() const
{
    return {std::ceil(m_layout.width), std::ceil(m_layout.height)};
}

QString SearchTreePainter::boundText(const SearchNode &node) const
{
    return QString::fromStdString(ArithmeticNumber(node.bound, m_format));
}

QString SearchTreePainter::branchText(const SearchNode &node)
{
    return node.takenUpAs ? QCoreApplication::translate("SearchTreePainter", "№%1").arg(*node.takenUpAs)
                          : QString();
}

void SearchTreePainter::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The tree's whole area is filled white first, so the painting does not depend on what lies
    // beneath it.
    painter.fillRect(QRectF(QPointF(0, 0), size()), Qt::white);
    painter.setFont(m_style.font);
    const QFontMetricsF metrics(m_style.font);
    const SearchTreeMetrics sizes;

    // Connectors first, so the circles cover their ends.
    for (std::size_t id = 0; id < m_tree.size(); ++id) {
        const SearchNode &node = m_tree[id];
        if (!node.parent)
            continue;
        const auto parent = static_cast<std::size_t>(*node.parent);
        const QRectF from = rectOf(m_layout.circles[parent]);
        const QRectF to = rectOf(m_layout.circles[id]);
        paintConnector(painter,
                       QLineF(QPointF(from.center().x(), from.bottom()), QPointF(to.center().x(), to.top())),
                       node.status, m_onRecordPath[id], m_style, 1.0);
    }

    for (std::size_t id = 0; id < m_tree.size(); ++id) {
        const SearchNode &node = m_tree[id];
        const QRectF circle = rectOf(m_layout.circles[id]);
        paintCircle(painter, circle, node.status, m_onRecordPath[id], m_style, 1.0);

        painter.setPen(m_style.ink);
        const QString label = decisionText(node);
        if (!label.isEmpty()) {
            const qreal w = metrics.horizontalAdvance(label);
            const QPointF baseline(circle.center().x() - w / 2,
                                   circle.center().y() + (metrics.ascent() - metrics.descent()) / 2);
            painter.drawText(baseline, label);
            // An excluded decision is shown by a 1-unit bar drawn one unit above the label's
            // ascent, across the label's width.
            if (!node.included) {
                const qreal barY = baseline.y() - metrics.ascent() - 1;
                painter.setPen(QPen(m_style.ink, 1.0));
                painter.drawLine(QPointF(baseline.x(), barY), QPointF(baseline.x() + w, barY));
                painter.setPen(m_style.ink);
            }
        }
        // Beside each circle, the bound sits at its lower right and the branch number, when there
        // is one, at its upper right.
        const qreal textX = circle.right() + sizes.textGap;
        painter.drawText(QPointF(textX, circle.bottom() - metrics.descent() - 2), boundText(node));
        const QString branch = branchText(node);
        if (!branch.isEmpty())
            painter.drawText(QPointF(textX, circle.top() + metrics.ascent() + 2), branch);
    }
    painter.restore();
}

SearchTreePainter::FileLayout SearchTreePainter::fileLayout(const QString &heading) const
{
    const qreal margin = SearchTreeMetrics{}.margin;
    const QSizeF tree = size();
    FileLayout file;
    qreal headingWidth = 0.0;
    qreal top = 0.0;
    if (!heading.isEmpty()) {
        const QFontMetricsF metrics(m_style.headingFont());
        headingWidth = metrics.horizontalAdvance(heading);
        file.heading = QPointF(margin, margin + metrics.ascent());
        // The tree's own margin lies between the heading and the tree.
        top = std::ceil(margin + metrics.height());
    }
    const qreal width
        = std::ceil(std::max({tree.width(), headingWidth + 2 * margin, m_legend.columnWidth() + 2 * margin}));
    // A tree narrower than the heading or the legend stands in the middle.
    file.tree = QPointF(std::floor((width - tree.width()) / 2), top);
    file.legend = QPointF(margin, top + tree.height());
    file.legendWidth = width - 2 * margin;
    // The legend's height is taken at the width it is given, so a narrow file stacks its entries
    // in more rows.
    file.size = QSizeF(width, std::ceil(file.legend.y() + m_legend.size(file.legendWidth).height() + margin));
    return file;
}

QSizeF SearchTreePainter::fileSize(const QString &heading) const
{
    return fileLayout(heading).size;
}

QPointF SearchTreePainter::treeOrigin(const QString &heading) const
{
    return fileLayout(heading).tree;
}

void SearchTreePainter::paintFile(QPainter &painter, const QString &heading) const
{
    const FileLayout file = fileLayout(heading);
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), file.size), Qt::white);
    if (!heading.isEmpty()) {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(m_style.headingFont());
        painter.setPen(m_style.ink);
        painter.drawText(file.heading, heading);
    }
    painter.translate(file.tree);
    paint(painter);
    // The translation is undone so the legend's position, which is in file coordinates, is not
    // shifted by the tree's origin.
    painter.translate(-file.tree);
    m_legend.paint(painter, file.legend, file.legendWidth);
    painter.restore();
}

QByteArray SearchTreePainter::toPng(qreal scale, const QString &heading) const
{
    const QSizeF picture = fileSize(heading);
    // Pixel sizes are rounded up after scaling: a width of 301.5 at scale 2 gives 603 pixels.
    const QSize pixels(static_cast<int>(std::ceil(picture.width() * scale)),
                       static_cast<int>(std::ceil(picture.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so it has finished with the image before the image
        // is encoded.
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintFile(painter, heading);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SearchTreePainter::toSvg(const QString &title, const QString &heading) const
{
    const QSizeF picture = fileSize(heading);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // The size is the picture rounded to whole units, while the view box keeps the exact size, so
    // the drawing maps onto the picture's own units.
    svg.setSize(picture.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), picture));
    svg.setResolution(96);
    svg.setTitle(title);
    {
        // The painter ends when this block closes, before the bytes are returned.
        QPainter painter(&svg);
        paintFile(painter, heading);
    }
    return bytes;
}

} // namespace vetrama
