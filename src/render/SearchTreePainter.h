#pragma once

#include "core/NumberText.h"
#include "core/Search.h"
#include "core/SearchLayout.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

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

    // Paints the whole tree on a white ground from (0, 0) to size().
    void paint(QPainter &painter) const;

    // A PNG file's bytes: the picture at scale (1 = picture units).
    [[nodiscard]] QByteArray toPng(qreal scale = 1.0) const;
    // An SVG file's bytes, of size() with the given title.
    [[nodiscard]] QByteArray toSvg(const QString &title) const;

private:
    [[nodiscard]] QString boundText(const SearchNode &node) const;
    [[nodiscard]] static QString branchText(const SearchNode &node);

    std::vector<SearchNode> m_tree;
    std::vector<bool> m_onRecordPath;
    NumberFormat m_format;
    SearchTreeStyle m_style;
    SearchTreeLayout m_layout;
};

} // namespace vetrama
