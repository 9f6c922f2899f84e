#pragma once

#include "core/Solver.h"
#include "core/TreeDrawing.h"

#include <array>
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

// One printed page: the log on the left and, on the first page only, the
// tree in the right half drawn over it.
struct PrintedPage
{
    int pageWidth = 0;
    int pageHeight = 0;
    PaperMapping paper;              // PaperScale at least 1
    int fontHeight = 0;              // the print font's height times PaperScale
    std::vector<PrintedLine> lines;  // only those that start on the page
    std::vector<TTreeNodeRec> nodes; // in index order; empty after the first page
};

// The print font's height times PaperScale, within the range of int.
[[nodiscard]] int ScaledFontHeight(int fontHeight, int paperScale);

// The results on as many pages as the log needs. The first page is laid out
// as the single page always was: line i at x = PaperScale * printOffset,
// y = PaperScale * (i * (|fontHeight| + 1) + 50), the tree beside it. A line
// that would reach below the page bottom (lineHeight is how far a drawn line
// reaches below its y, in device pixels) starts the next page instead, at
// the same x and the first line's y, and the lines after it follow at the
// same pitch. Every line goes on exactly one page, in order, whole, except
// a line taller than the room below the top margin, which is put first on
// a page of its own and clipped there. When x lies at or beyond the right
// edge, or the first line's y at or below the bottom, no line can be shown
// at all and there is just the one page with the tree.
[[nodiscard]] std::vector<PrintedPage> LayOutPages(const std::vector<std::string> &lines, int printOffset,
                                                   int fontHeight, Colour fontColour, int pageWidth,
                                                   int pageHeight, std::span<const TTreeNodeRec> nodes,
                                                   int lineHeight);

// The first of those pages, each line taken to be as tall as the pitch.
[[nodiscard]] PrintedPage LayOutPage(const std::vector<std::string> &lines, int printOffset, int fontHeight,
                                     Colour fontColour, int pageWidth, int pageHeight,
                                     std::span<const TTreeNodeRec> nodes);

} // namespace vetrama
