#pragma once

#include "core/Solver.h"
#include "core/TreeDrawing.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace vetrama {

// One log line on the printed page, at device pixels (x, y) of its top-left
// corner. It is clipped to the rectangle from (x, y) to the page's
// bottom-right corner.
struct PrintedLine
{
    int x = 0;
    int y = 0;
    std::string text;

    friend bool operator==(const PrintedLine &, const PrintedLine &) = default;
};

// The one printed page: the log on the left, the tree in the right half
// drawn over it.
struct PrintedPage
{
    int pageWidth = 0;
    int pageHeight = 0;
    PaperMapping paper;              // PaperScale at least 1
    int fontHeight = 0;              // the print font's height times PaperScale
    std::vector<PrintedLine> lines;  // only those that start on the page
    std::vector<TTreeNodeRec> nodes; // in index order
};

// Line i lies at x = PaperScale * printOffset, y = PaperScale *
// (i * (|fontHeight| + 1) + 50). A line starting at or beyond the page's
// right or bottom edge would be clipped away entirely and is left out, so
// everything past the page's last line is lost rather than carried over.
[[nodiscard]] PrintedPage LayOutPage(const std::vector<std::string> &lines, int printOffset, int fontHeight,
                                     Colour fontColour, int pageWidth, int pageHeight,
                                     std::span<const TTreeNodeRec> nodes);

} // namespace vetrama
