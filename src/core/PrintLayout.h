#pragma once

#include "core/Solver.h"
#include "core/TreeDrawing.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vetrama {

// One log line on a printed page, at device pixels (x, y) of its top-left
// corner. It is clipped to the rectangle from (x, y) to the page's
// bottom-right corner.
struct PrintedLine
{
    int x = 0;
    int y = 0;
    std::string text;

    friend bool operator==(const PrintedLine &, const PrintedLine &) = default;
};

// The heading of every page after the first, at the first line's place:
// the title with "(продолжение)" from (x, y), one blank in as the log's
// lines are, and the page's number ending at the page's right edge.
struct PrintedHeading
{
    int x = 0;
    int y = 0;
    std::string text;       // " Задание № 7 (продолжение)"
    std::string pageNumber; // "стр. 2"

    friend bool operator==(const PrintedHeading &, const PrintedHeading &) = default;
};

// A rectangle of a page in device pixels.
struct PrintedArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PrintedArea &, const PrintedArea &) = default;
};

// One printed page: the log on the left and, on the first page only, the
// tree in the right half drawn over it. The pages after the first carry a
// heading, and the log in one or two columns; the last may instead hold the
// whole search tree, fitted into an area below its caption.
struct PrintedPage
{
    int pageWidth = 0;
    int pageHeight = 0;
    PaperMapping paper; // PaperScale at least 1
    // The small tree's: paper's, or a smaller scale where the levels of a
    // task of more than five cities would run off the page's bottom.
    PaperMapping treePaper;
    int fontHeight = 0;                    // the print font's height times PaperScale
    std::vector<PrintedLine> lines;        // only those that start on the page
    std::vector<TTreeNodeRec> nodes;       // in index order; empty after the first page
    std::optional<PrintedHeading> heading; // none on the first page
    std::optional<PrintedArea> searchTree; // only on the search tree's page
};

// What the pages after the first carry besides the rest of the log.
struct LaterPages
{
    // Heads them as " <title> (продолжение)": the task's "Задание № 7".
    std::string title;
    // How far the widest log line reaches right of its x, in device
    // pixels; a later page sets two columns side by side where two such
    // lines fit. 0: one column.
    int lineWidth = 0;
    // A page of its own for the whole search tree follows the log.
    bool searchTree = false;
};

// The caption above the whole search tree on its page, as the window that
// shows the tree is called.
inline constexpr char SearchTreeCaption[] = " Дерево поиска";

// The print font's height times PaperScale, within the range of int.
[[nodiscard]] int ScaledFontHeight(int fontHeight, int paperScale);

// The results on as many pages as the log needs. The first page is laid out
// as the single page always was: line i at x = PaperScale * printOffset,
// y = PaperScale * (i * (|fontHeight| + 1) + 50), the tree beside it.
//
// A line ends on a page when it reaches no lower than the bottom (lineHeight
// is how far a drawn line reaches below its y, in device pixels). The log
// breaks between paragraphs (runs of lines that are not blank: a step table
// with its caption and rows, a verdict) where it can: a paragraph that does
// not end in the room left goes whole to the next column or page, unless it
// would not fit there either, and only then is it broken where the room
// ends. A blank line that would head a column is left out. Every other line
// goes on exactly one page, in order, whole, except a line taller than the
// room, which is put first in a column of its own and clipped there.
//
// The pages after the first carry later.title with "(продолжение)" and
// "стр. N" at the first line's place, and their log starts two lines
// below it, at the same x, in a second column as well from the middle of
// the room right of x when two lines of later.lineWidth fit there with a
// line's pitch between them. When the heading would leave no room for a
// line, those pages start at the first line's place without it. With
// later.searchTree, one more page, headed the same way, holds
// SearchTreeCaption and the area below it across the page's whole width.
//
// When x lies at or beyond the right edge, or the first line's y at or
// below the bottom, no line can be shown at all and there is just the one
// page with the tree.
[[nodiscard]] std::vector<PrintedPage> LayOutPages(const std::vector<std::string> &lines, int printOffset,
                                                   int fontHeight, Colour fontColour, int pageWidth,
                                                   int pageHeight, std::span<const TTreeNodeRec> nodes,
                                                   int lineHeight, const LaterPages &later);

// The first of those pages, each line taken to be as tall as the pitch.
[[nodiscard]] PrintedPage LayOutPage(const std::vector<std::string> &lines, int printOffset, int fontHeight,
                                     Colour fontColour, int pageWidth, int pageHeight,
                                     std::span<const TTreeNodeRec> nodes);

} // namespace vetrama
