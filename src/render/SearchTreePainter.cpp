#include "render/SearchTreePainter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace vetrama {

namespace {

constexpr qreal InkWidth = 1.5;
constexpr qreal RecordWidth = 3.0;

QRectF rectOf(const TreeBox &box)
{
    return {box.x, box.y, box.width, box.height};
}

QString decisionText(const SearchNode &node)
{
    if (!node.parent)
        return {};
    return QStringLiteral("(%1;%2)").arg(node.row).arg(node.col);
}

} // namespace

QFont SearchTreeStyle::defaultFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

SearchTreePainter::SearchTreePainter(const SearchOutcome &search, NumberFormat format, SearchTreeStyle style)
    : m_tree(search.tree)
    , m_onRecordPath(search.tree.size(), false)
    , m_format(std::move(format))
    , m_style(std::move(style))
{
    for (std::optional<int> at = search.recordNode; at; at = m_tree[static_cast<std::size_t>(*at)].parent)
        m_onRecordPath[static_cast<std::size_t>(*at)] = true;

    const QFontMetricsF metrics(m_style.font);
    std::vector<double> widths;
    widths.reserve(m_tree.size());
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
    return QString::fromStdString(FormatNumber(node.bound, m_format));
}

QString SearchTreePainter::branchText(const SearchNode &node)
{
    return node.takenUpAs ? QStringLiteral("№%1").arg(*node.takenUpAs) : QString();
}

void SearchTreePainter::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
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
        const QLineF line(QPointF(from.center().x(), from.bottom()), QPointF(to.center().x(), to.top()));
        const bool onPath = m_onRecordPath[id];
        painter.setPen(QPen(onPath ? m_style.recordInk : m_style.ink, onPath ? RecordWidth : InkWidth));
        painter.drawLine(line);
        if (node.status == SearchNodeStatus::Cut) {
            // Two short strokes across the connector just above the node.
            const QLineF unit = line.unitVector();
            const QPointF along(unit.dx(), unit.dy());
            const QPointF across(-unit.dy(), unit.dx());
            painter.setPen(QPen(m_style.ink, InkWidth));
            for (const qreal back : {12.0, 17.0}) {
                const QPointF at = line.p2() - along * back;
                painter.drawLine(at - across * 7 + along * 3, at + across * 7 - along * 3);
            }
        }
    }

    for (std::size_t id = 0; id < m_tree.size(); ++id) {
        const SearchNode &node = m_tree[id];
        const QRectF circle = rectOf(m_layout.circles[id]);
        const bool onPath = m_onRecordPath[id];
        QColor fill = Qt::white;
        switch (node.status) {
        case SearchNodeStatus::Record:
            fill = m_style.recordFill;
            break;
        case SearchNodeStatus::Cut:
            fill = m_style.cutFill;
            break;
        case SearchNodeStatus::Dead:
            fill = m_style.deadFill;
            break;
        case SearchNodeStatus::Followed:
        case SearchNodeStatus::Open:
            break;
        }
        QPen outline(onPath                                  ? m_style.recordInk
                     : node.status == SearchNodeStatus::Dead ? m_style.deadInk
                                                             : m_style.ink,
                     onPath ? RecordWidth : InkWidth);
        if (node.status == SearchNodeStatus::Open)
            outline.setStyle(Qt::DashLine);
        painter.setPen(outline);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        if (node.status == SearchNodeStatus::Dead) {
            // A dead end's sign under the circle: a stub ending in a bar.
            // Dead nodes have no children, so the row gap below is free.
            const QPointF foot(circle.center().x(), circle.bottom());
            painter.setPen(QPen(m_style.deadInk, RecordWidth));
            painter.drawLine(foot, foot + QPointF(0, 9));
            painter.drawLine(foot + QPointF(-10, 9), foot + QPointF(10, 9));
        }

        painter.setPen(m_style.ink);
        const QString label = decisionText(node);
        if (!label.isEmpty()) {
            const qreal w = metrics.horizontalAdvance(label);
            const QPointF baseline(circle.center().x() - w / 2,
                                   circle.center().y() + (metrics.ascent() - metrics.descent()) / 2);
            painter.drawText(baseline, label);
            if (!node.included) {
                const qreal barY = baseline.y() - metrics.ascent() - 1;
                painter.setPen(QPen(m_style.ink, 1.0));
                painter.drawLine(QPointF(baseline.x(), barY), QPointF(baseline.x() + w, barY));
                painter.setPen(m_style.ink);
            }
        }
        const qreal textX = circle.right() + sizes.textGap;
        painter.drawText(QPointF(textX, circle.bottom() - metrics.descent() - 2), boundText(node));
        const QString branch = branchText(node);
        if (!branch.isEmpty())
            painter.drawText(QPointF(textX, circle.top() + metrics.ascent() + 2), branch);
    }
    painter.restore();
}

QByteArray SearchTreePainter::toPng(qreal scale) const
{
    const QSize pixels(static_cast<int>(std::ceil(size().width() * scale)),
                       static_cast<int>(std::ceil(size().height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SearchTreePainter::toSvg(const QString &title) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(
        QSize(static_cast<int>(std::ceil(size().width())), static_cast<int>(std::ceil(size().height()))));
    svg.setViewBox(QRectF(QPointF(0, 0), size()));
    svg.setResolution(96);
    svg.setTitle(title);
    {
        QPainter painter(&svg);
        paint(painter);
    }
    return bytes;
}

} // namespace vetrama
