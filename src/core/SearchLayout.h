#pragma once

#include "Search.h"

#include <vector>

namespace vetrama {

// An axis-aligned box: x to the right, y down, from its top-left corner.
struct TreeBox
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    // Boxes that only touch do not overlap.
    [[nodiscard]] bool overlaps(const TreeBox &other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height
               && other.y < y + height;
    }
};

// The sizes a tree is laid out with, in picture units (pixels at zoom 1).
// Each node is a circle with a column of text to its right (its bound, and
// the number of the branch taken up there); the text's width is the
// caller's, measured in its font.
struct SearchTreeMetrics
{
    double circle = 50.0;     // the circle's diameter
    double textGap = 5.0;     // from the circle to its text column
    double siblingGap = 16.0; // the least gap between two boxes of one row
    double rowGap = 40.0;     // from the bottom of one row to the top of the next
    double margin = 20.0;     // around the whole tree
};

struct SearchTreeLayout
{
    // By node id: the node's box (circle and text column) and its circle.
    std::vector<TreeBox> boxes;
    std::vector<TreeBox> circles;
    double width = 0.0; // the whole picture, margins included
    double height = 0.0;
};

// A tidy layout: each row holds the nodes of one depth, a parent is centred
// over its first and last child, the exclusion child to the left of the
// inclusion child, and every subtree is pushed only as far from its left
// neighbour as the deepest rows they share demand (Reingold and Tilford's
// contour method), so no two boxes overlap and no edges cross.
// textWidths[id] is the width of node id's text column (0 for none).
[[nodiscard]] SearchTreeLayout LayoutSearchTree(const std::vector<SearchNode> &tree,
                                                const std::vector<double> &textWidths,
                                                const SearchTreeMetrics &metrics = {});

} // namespace vetrama
