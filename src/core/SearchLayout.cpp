/*
 * Places every node of a search tree for drawing. Subtrees are built bottom-up by walking the ids
 * backwards. Each subtree keeps a contour: one span per depth, relative to its root's circle
 * centre. A node's children are packed left to right, each contour pushed just clear of those
 * already placed, and the parent is centred over its first and last child. A forward pass turns
 * these relative offsets into absolute centres, and a last pass shifts everything so the leftmost
 * circle starts at the margin, setting rows by depth.
 */
#include "SearchLayout.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vetrama {

namespace {

// The extent of one row of a subtree, relative to the subtree root's
// circle centre.
struct Span
{
    double left = 0.0;
    double right = 0.0;
};

} // namespace

SearchTreeLayout LayoutSearchTree(const std::vector<SearchNode> &tree, const std::vector<double> &textWidths,
                                  const SearchTreeMetrics &metrics)
{
    SearchTreeLayout layout;
    const std::size_t count = tree.size();
    // An empty tree yields a picture of margins only; for any other tree both sizes are recomputed
    // at the end.
    layout.width = 2 * metrics.margin;
    layout.height = 2 * metrics.margin;
    if (count == 0)
        return layout;

    // A node gets a text column of textGap plus its width only when that width is positive; an id
    // beyond the end of textWidths counts as having no text.
    auto textColumn = [&](std::size_t id) {
        const double w = id < textWidths.size() ? textWidths[id] : 0.0;
        return w > 0.0 ? metrics.textGap + w : 0.0;
    };

    // A parent always comes before its children, so walking the ids
    // backwards visits every subtree after all of its own subtrees.
    std::vector<std::vector<std::size_t>> children(count);
    for (std::size_t id = 0; id < count; ++id)
        if (tree[id].parent)
            children[static_cast<std::size_t>(*tree[id].parent)].push_back(id);

    std::vector<std::vector<Span>> contour(count);
    std::vector<double> offset(count, 0.0); // circle centre relative to the parent's
    const double half = metrics.circle / 2;
    for (std::size_t v = count; v-- > 0;) {
        const Span own{-half, half + textColumn(v)};
        const auto &kids = children[v];
        if (kids.empty()) {
            contour[v] = {own};
            continue;
        }
        // The first child sits at offset 0. Each later child is shifted right by the least amount
        // that keeps its left edge siblingGap beyond the merged right edge at every depth both
        // contours reach. Two leaf children without text (circle 50, gap 16) give shift 25 + 16 +
        // 25 = 66.
        std::vector<Span> merged = std::move(contour[kids.front()]);
        std::vector<double> at{0.0};
        for (std::size_t k = 1; k < kids.size(); ++k) {
            std::vector<Span> next = std::move(contour[kids[k]]);
            double shift = std::numeric_limits<double>::lowest();
            for (std::size_t d = 0; d < std::min(merged.size(), next.size()); ++d)
                shift = std::max(shift, merged[d].right + metrics.siblingGap - next[d].left);
            at.push_back(shift);
            // Shared rows take the new child's right edge, which lies further right. Rows deeper
            // than the merged contour are appended from the new child.
            for (std::size_t d = 0; d < next.size(); ++d) {
                if (d < merged.size())
                    merged[d].right = next[d].right + shift;
                else
                    merged.push_back({next[d].left + shift, next[d].right + shift});
            }
        }
        // at.front() is 0, so middle is half the last child's shift. In the example it is 33,
        // giving offsets -33 and +33 and a child row spanning -58 to 58.
        const double middle = (at.front() + at.back()) / 2;
        for (std::size_t k = 0; k < kids.size(); ++k)
            offset[kids[k]] = at[k] - middle;
        std::vector<Span> mine{own};
        mine.reserve(merged.size() + 1);
        for (const Span &s : merged)
            mine.push_back({s.left - middle, s.right - middle});
        contour[v] = std::move(mine);
    }

    std::vector<double> centre(count, 0.0);
    std::vector<int> depth(count, 0);
    // minLeft starts at 0 and the root's own left edge is -half, so it always ends at most -half.
    double minLeft = 0.0;
    int maxDepth = 0;
    for (std::size_t id = 0; id < count; ++id) {
        if (tree[id].parent) {
            const auto parent = static_cast<std::size_t>(*tree[id].parent);
            centre[id] = centre[parent] + offset[id];
            depth[id] = depth[parent] + 1;
        }
        minLeft = std::min(minLeft, centre[id] - half);
        maxDepth = std::max(maxDepth, depth[id]);
    }

    layout.boxes.resize(count);
    layout.circles.resize(count);
    double maxRight = 0.0;
    for (std::size_t id = 0; id < count; ++id) {
        // Subtracting minLeft puts the leftmost circle edge exactly at the margin.
        const double x = centre[id] - half - minLeft + metrics.margin;
        const double y = metrics.margin + depth[id] * (metrics.circle + metrics.rowGap);
        layout.circles[id] = {x, y, metrics.circle, metrics.circle};
        layout.boxes[id] = {x, y, metrics.circle + textColumn(id), metrics.circle};
        maxRight = std::max(maxRight, x + layout.boxes[id].width);
    }
    layout.width = maxRight + metrics.margin;
    layout.height = 2 * metrics.margin + (maxDepth + 1) * metrics.circle + maxDepth * metrics.rowGap;
    return layout;
}

} // namespace vetrama
