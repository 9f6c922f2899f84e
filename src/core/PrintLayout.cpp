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

// The line pitch in device pixels: one scaled unit more than the
// character height.
std::int64_t linePitch(int fontHeight, int paperScale)
{
    // 64-bit throughout: a font height of INT_MIN from a hand-edited
    // settings file has no int magnitude, and the products can exceed int.
    return std::int64_t{paperScale} * (std::llabs(std::int64_t{fontHeight}) + 1);
}

} // namespace

int ScaledFontHeight(int fontHeight, int paperScale)
{
    return clampToInt(std::int64_t{fontHeight} * paperScale);
}

std::vector<PrintedPage> LayOutPages(const std::vector<std::string> &lines, int printOffset, int fontHeight,
                                     Colour fontColour, int pageWidth, int pageHeight,
                                     std::span<const TTreeNodeRec> nodes, int lineHeight)
{
    PrintedPage blank;
    blank.pageWidth = pageWidth;
    blank.pageHeight = pageHeight;
    blank.paper = PaperMapping::forPage(pageWidth, fontColour);
    const int scale = blank.paper.PaperScale;
    blank.fontHeight = ScaledFontHeight(fontHeight, scale);

    // The later pages are copies of the first one without the tree.
    std::vector<PrintedPage> pages;
    pages.push_back(blank);
    pages.front().nodes.assign(nodes.begin(), nodes.end());

    const std::int64_t pitch = linePitch(fontHeight, scale);
    const std::int64_t x = std::int64_t{scale} * printOffset;
    const std::int64_t top = std::int64_t{scale} * 50;
    if (x >= pageWidth || top >= pageHeight)
        return pages;

    std::int64_t y = top;
    for (const std::string &text : lines) {
        // Every page holds at least its first line, so this ends.
        const bool onPage = y < pageHeight && y + lineHeight <= pageHeight;
        if (!onPage && !pages.back().lines.empty()) {
            pages.push_back(blank);
            y = top;
        }
        pages.back().lines.push_back({static_cast<int>(x), static_cast<int>(y), text});
        y += pitch;
    }
    return pages;
}

PrintedPage LayOutPage(const std::vector<std::string> &lines, int printOffset, int fontHeight,
                       Colour fontColour, int pageWidth, int pageHeight, std::span<const TTreeNodeRec> nodes)
{
    const int scale = PaperMapping::forPage(pageWidth, fontColour).PaperScale;
    return LayOutPages(lines, printOffset, fontHeight, fontColour, pageWidth, pageHeight, nodes,
                       clampToInt(linePitch(fontHeight, scale)))
        .front();
}

} // namespace vetrama
