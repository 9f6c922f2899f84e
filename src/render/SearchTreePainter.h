#pragma once

#include "core/NumberText.h"
#include "core/Search.h"
#include "core/SearchLayout.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

namespace vetrama {

// How the whole search tree looks. Every node is a circle with its decision
// inside ("(r;c)", with a bar over it when the cell is excluded; the root
// has none), its bound to the lower right and, where a branch was taken up,
// that branch's number from the log ("№2") to the upper right.
struct SearchTreeStyle
{
    QFont font = defaultFont();
    QColor ink = QColor(0x20, 0x20, 0x20);
    // The path from the root to the answer: thick outlines and connectors.
    QColor recordInk = QColor(0x1B, 0x7F, 0x3B);
    // Every node whose tour became a record.
    QColor recordFill = QColor(0xC8, 0xEE, 0xD2);
    // Cut off: a grey circle and two strokes across its connector.
    QColor cutFill = QColor(0xD9, 0xD9, 0xD9);
    // Dead end: a pink circle outlined in red, a red bar under it.
    QColor deadFill = QColor(0xF8, 0xD0, 0xD0);
    QColor deadInk = QColor(0xC0, 0x20, 0x20);
    // Open branches have a dashed outline.

    [[nodiscard]] static QFont defaultFont();
    // The saved picture's heading: the task's title, larger and bold.
    [[nodiscard]] QFont headingFont() const;
};

// The colour code of the tree: a sample node of each kind the reader must
// tell apart (the path to the record, a cut branch, a dead end, an open
// branch) and its name, in a grid of equal columns, as many to a row as a
// width holds. The window shows it under the tree and the files carry it,
// painted by the same code as the nodes themselves.
class SearchTreeLegend
{
public:
    explicit SearchTreeLegend(SearchTreeStyle style = {});

    // The size of the legend laid out within width (at least one column,
    // however narrow).
    [[nodiscard]] QSizeF size(qreal width) const;
    // The width of one column: the least width the legend needs.
    [[nodiscard]] qreal columnWidth() const { return m_column; }
    // Paints the legend laid out within width, its top-left corner at
    // topLeft, on whatever ground is there.
    void paint(QPainter &painter, QPointF topLeft, qreal width) const;
    // The names of the entries, in their order.
    [[nodiscard]] static QStringList names();

private:
    [[nodiscard]] int columns(qreal width) const;

    SearchTreeStyle m_style;
    qreal m_column = 0.0;
};

// The scale PNG files of the tree are written at: twice the picture units,
// so the file stays sharp when a document or a viewer enlarges it.
inline constexpr qreal SearchTreePngScale = 2.0;

// Lays out a search tree once and paints it as vectors in picture units
// (pixels at zoom 1): a window zooms and scrolls by transforming the
// painter, and the files are painted afresh at their own scale, so the
// picture stays sharp at any size.
class SearchTreePainter
{
public:
    SearchTreePainter(const SearchOutcome &search, NumberFormat format, SearchTreeStyle style = {});

    // The layout's size rounded up to whole units, so a picture at zoom k is
    // exactly k times as many pixels.
    [[nodiscard]] QSizeF size() const;
    [[nodiscard]] const SearchTreeLayout &layout() const { return m_layout; }
    [[nodiscard]] const std::vector<SearchNode> &tree() const { return m_tree; }
    [[nodiscard]] const NumberFormat &format() const { return m_format; }

    // Paints the whole tree on a white ground from (0, 0) to size().
    void paint(QPainter &painter) const;

    // What a saved picture holds: the heading (the task's title, none when
    // empty) above the tree and the legend below it, on a white ground.
    // Its size in picture units, rounded up to whole units, and where the
    // tree's (0, 0) lies in it.
    [[nodiscard]] QSizeF fileSize(const QString &heading) const;
    [[nodiscard]] QPointF treeOrigin(const QString &heading) const;
    void paintFile(QPainter &painter, const QString &heading) const;

    // A PNG file's bytes: the saved picture at scale (1 = picture units).
    [[nodiscard]] QByteArray toPng(qreal scale, const QString &heading) const;
    // An SVG file's bytes: the saved picture, with title as the document's
    // title.
    [[nodiscard]] QByteArray toSvg(const QString &title, const QString &heading) const;

private:
    struct FileLayout
    {
        QSizeF size;
        QPointF tree;
        QPointF heading; // the heading's baseline, at its left end
        QPointF legend;
        qreal legendWidth = 0.0;
    };
    [[nodiscard]] FileLayout fileLayout(const QString &heading) const;

    [[nodiscard]] QString boundText(const SearchNode &node) const;
    [[nodiscard]] static QString branchText(const SearchNode &node);

    std::vector<SearchNode> m_tree;
    std::vector<bool> m_onRecordPath;
    NumberFormat m_format;
    SearchTreeStyle m_style;
    SearchTreeLayout m_layout;
    SearchTreeLegend m_legend;
};

} // namespace vetrama
