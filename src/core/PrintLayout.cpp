#include "PrintLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vetrama {

namespace {

int clampToInt(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

PrintedPage LayOutPage(const std::vector<std::string> &lines, int printOffset, int fontHeight,
                       Colour fontColour, int pageWidth, int pageHeight, std::span<const TTreeNodeRec> nodes)
{
    PrintedPage page;
    page.pageWidth = pageWidth;
    page.pageHeight = pageHeight;
    page.paper = PaperMapping::forPage(pageWidth, fontColour);
    const std::int64_t scale = page.paper.PaperScale;
    page.fontHeight = clampToInt(std::int64_t{fontHeight} * scale);

    // 64-bit throughout: a font height of INT_MIN from a hand-edited
    // settings file has no int magnitude, and the products can exceed int.
    const std::int64_t pitch = std::llabs(std::int64_t{fontHeight}) + 1;
    const std::int64_t x = scale * printOffset;
    if (x < pageWidth) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::int64_t y = scale * (static_cast<std::int64_t>(i) * pitch + 50);
            if (y >= pageHeight)
                break;
            page.lines.push_back({static_cast<int>(x), static_cast<int>(y), lines[i]});
        }
    }
    page.nodes.assign(nodes.begin(), nodes.end());
    return page;
}

} // namespace vetrama
