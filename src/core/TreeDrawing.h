#pragma once

#include "NumberText.h"
#include "Solver.h"

#include <cstdint>
#include <string>

namespace vetrama {

// The picture of the search tree: 300 x 470 units, x to the right, y down,
// for up to ClassicMaxCities cities. A descent through more cities draws
// more levels, each 100 units below the one before, and the picture grows
// by as much, keeping the room under the last level.
inline constexpr int TreePictureWidth = 300;
inline constexpr int TreePictureHeight = 470;
inline constexpr int TreeLevelHeight = 100;

// The picture's height for a task of that many cities.
[[nodiscard]] constexpr int TreePictureHeightFor(int cities)
{
    return TreePictureHeight + TreeLevelHeight * (cities > ClassicMaxCities ? cities - ClassicMaxCities : 0);
}

// The height that holds nodes down to that level: a descent through n
// cities draws levels 1 to n - 2.
[[nodiscard]] constexpr int TreePictureHeightForLevel(int deepestLevel)
{
    return TreePictureHeightFor(deepestLevel + 2);
}

// Colours as 0x00BBGGRR, the order the settings file stores them in.
using Colour = std::uint32_t;
inline constexpr Colour Black = 0x000000;
inline constexpr Colour White = 0xFFFFFF;

// What the tree is drawn on: the picture on screen or a printed page. All
// coordinates are device pixels. Every surface draws shapes alike:
// an ellipse or rectangle from (x1, y1) to (x2, y2) fills that box, outlined
// with the pen and filled with the brush; text is drawn with its top-left
// corner at the point on an opaque background of the brush colour.
class TreeSurface
{
public:
    virtual ~TreeSurface() = default;
    virtual void setPen(Colour colour, int width) = 0;
    virtual void setPenColour(Colour colour) = 0;
    virtual void setBrushColour(Colour colour) = 0;
    // Negative: the character height in pixels.
    virtual void setFontHeight(int height) = 0;
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    virtual void text(int x, int y, const std::string &utf8) = 0;
};

// How picture units land on paper: the tree fills the right half of the page.
struct PaperMapping
{
    int PaperScale = 1;
    int offset = 0;
    Colour fontColour = Black;

    // A page narrower than twice the picture would give a scale of 0 and a
    // tree collapsed onto the top edge; it is drawn at scale 1 instead.
    [[nodiscard]] static PaperMapping forPage(int pageWidth, Colour fontColour);
};

// Draws one node: circle, label "row,col", bound, the bar over an excluded
// node's label, and the connector to the followed node one level up. On
// screen pass no paper mapping.
void DrawNode(TreeSurface &canvas, const TTreeNodeRec &node, const NumberFormat &format,
              const PaperMapping *paper = nullptr);

// White picture inside a black frame.
void ClearTreePicture(TreeSurface &canvas, int width = TreePictureWidth, int height = TreePictureHeight);

} // namespace vetrama
