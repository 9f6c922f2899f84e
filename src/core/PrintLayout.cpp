#include "PrintLayout.h"

#include "Texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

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

bool isBlank(const std::string &line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

// Puts lines into the columns of the pages one after another.
class Pager
{
public:
    Pager(std::vector<PrintedPage> &pages, const PrintedPage &blank, const LaterPages &later, std::int64_t x,
          std::int64_t top, std::int64_t pitch, int lineHeight)
        : m_pages(pages)
        , m_blank(blank)
        , m_title(later.title)
        , m_pageHeight(blank.pageHeight)
        , m_pitch(pitch)
        , m_lineHeight(lineHeight)
        , m_x(x)
        , m_top(top)
        // The heading, a blank line, then the log; a page too small for
        // that goes without the heading.
        , m_headed(top + 2 * pitch + lineHeight <= blank.pageHeight)
        , m_bodyTop(m_headed ? top + 2 * pitch : top)
        , m_y(top)
    {
        const std::int64_t half = (blank.pageWidth - x) / 2;
        if (later.lineWidth > 0 && later.lineWidth + pitch <= half)
            m_secondColumnX = x + half;
    }

    // A blank line is kept between paragraphs, never at a column's head
    // after the first page's.
    void blankLine(const std::string &text)
    {
        if (m_columnEmpty && m_pages.size() > 1)
            return;
        if (!fits(m_y, 1)) {
            nextColumn();
            return;
        }
        place(text);
    }

    void paragraph(std::span<const std::string> lines)
    {
        const auto count = static_cast<std::int64_t>(lines.size());
        if (!m_columnEmpty && !fits(m_y, count) && fits(m_bodyTop, count))
            nextColumn();
        for (const std::string &text : lines) {
            // Every column holds at least its first line, so this ends.
            if (!m_columnEmpty && !fits(m_y, 1))
                nextColumn();
            place(text);
        }
    }

    // The whole search tree below its caption, across the page's width.
    void searchTreePage()
    {
        const std::int64_t areaTop = m_bodyTop + 2 * m_pitch;
        if (areaTop >= m_pageHeight)
            return;
        newPage();
        place(Text(TextId::SearchTreeHeading));
        m_pages.back().searchTree = PrintedArea{0, static_cast<int>(areaTop), m_blank.pageWidth,
                                                static_cast<int>(m_pageHeight - areaTop)};
    }

private:
    // Whether count lines from y all end on the page.
    [[nodiscard]] bool fits(std::int64_t y, std::int64_t count) const
    {
        // Divided rather than multiplied: the pitch of an absurd font
        // height times a long paragraph would overflow.
        const std::int64_t room = m_pageHeight - y - m_lineHeight;
        return y < m_pageHeight && room >= 0 && count - 1 <= room / m_pitch;
    }

    void place(const std::string &text)
    {
        m_pages.back().lines.push_back({static_cast<int>(m_columnX), static_cast<int>(m_y), text});
        m_y += m_pitch;
        m_columnEmpty = false;
    }

    void nextColumn()
    {
        if (m_pages.size() > 1 && m_columnX == m_x && m_secondColumnX) {
            m_columnX = *m_secondColumnX;
            m_y = m_bodyTop;
            m_columnEmpty = true;
            return;
        }
        newPage();
    }

    void newPage()
    {
        m_pages.push_back(m_blank);
        if (m_headed)
            m_pages.back().heading = PrintedHeading{
                static_cast<int>(m_x), static_cast<int>(m_top), Text(TextId::ContinuedPageHeading, {m_title}),
                Text(TextId::PageNumber, {std::to_string(m_pages.size())})};
        m_columnX = m_x;
        m_y = m_bodyTop;
        m_columnEmpty = true;
    }

    std::vector<PrintedPage> &m_pages;
    const PrintedPage &m_blank;
    const std::string &m_title;
    std::int64_t m_pageHeight;
    std::int64_t m_pitch;
    std::int64_t m_lineHeight;
    std::int64_t m_x;
    std::int64_t m_top;
    bool m_headed;
    std::int64_t m_bodyTop;
    std::optional<std::int64_t> m_secondColumnX;
    std::int64_t m_columnX = m_x;
    std::int64_t m_y;
    bool m_columnEmpty = true;
};

} // namespace

int ScaledFontHeight(int fontHeight, int paperScale)
{
    return clampToInt(std::int64_t{fontHeight} * paperScale);
}

std::vector<PrintedPage> LayOutPages(const std::vector<std::string> &lines, int printOffset, int fontHeight,
                                     Colour fontColour, int pageWidth, int pageHeight,
                                     std::span<const TTreeNodeRec> nodes, int lineHeight,
                                     const LaterPages &later)
{
    PrintedPage blank;
    blank.pageWidth = pageWidth;
    blank.pageHeight = pageHeight;
    blank.paper = PaperMapping::forPage(pageWidth, fontColour);
    const int scale = blank.paper.PaperScale;
    blank.fontHeight = ScaledFontHeight(fontHeight, scale);

    blank.treePaper = blank.paper;

    std::vector<PrintedPage> pages;
    pages.push_back(blank);
    pages.front().nodes.assign(nodes.begin(), nodes.end());
    // Up to five cities the tree fits any page it always fitted; a deeper
    // one is drawn smaller until its picture's height fits the page.
    int deepest = 0;
    for (const TTreeNodeRec &node : nodes)
        deepest = std::max(deepest, int(node.Level));
    if (const int height = TreePictureHeightForLevel(deepest);
        height > TreePictureHeight && std::int64_t{scale} * height > pageHeight)
        pages.front().treePaper.PaperScale = std::max(1, pageHeight / height);

    const std::int64_t pitch = linePitch(fontHeight, scale);
    const std::int64_t x = std::int64_t{scale} * printOffset;
    const std::int64_t top = std::int64_t{scale} * 50;
    if (x >= pageWidth || top >= pageHeight)
        return pages;

    Pager pager(pages, blank, later, x, top, pitch, lineHeight);
    for (std::size_t i = 0; i < lines.size();) {
        if (isBlank(lines[i])) {
            pager.blankLine(lines[i]);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < lines.size() && !isBlank(lines[end]))
            ++end;
        pager.paragraph(std::span(lines).subspan(i, end - i));
        i = end;
    }
    if (later.searchTree)
        pager.searchTreePage();
    return pages;
}

PrintedPage LayOutPage(const std::vector<std::string> &lines, int printOffset, int fontHeight,
                       Colour fontColour, int pageWidth, int pageHeight, std::span<const TTreeNodeRec> nodes)
{
    const int scale = PaperMapping::forPage(pageWidth, fontColour).PaperScale;
    return LayOutPages(lines, printOffset, fontHeight, fontColour, pageWidth, pageHeight, nodes,
                       clampToInt(linePitch(fontHeight, scale)), {})
        .front();
}

} // namespace vetrama
