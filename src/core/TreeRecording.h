#pragma once

#include "TreeDrawing.h"

#include <span>
#include <string>
#include <vector>

namespace vetrama {

// One call on a TreeSurface, kept so that a picture can be drawn again
// exactly as it was drawn the first time.
struct TreeDrawOp
{
    enum class Kind { Pen, PenColour, BrushColour, FontHeight, Ellipse, Rectangle, Line, Text };

    Kind kind = Kind::Line;
    Colour colour = Black; // Pen, PenColour, BrushColour
    int size = 0;          // the pen width (Pen) or the font height (FontHeight)
    int x1 = 0;            // the shape's corners, the line's ends, the text's corner
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::string text;

    friend bool operator==(const TreeDrawOp &, const TreeDrawOp &) = default;
};

// A surface that keeps every call and passes it on to another surface,
// when one is given.
class RecordingSurface final : public TreeSurface
{
public:
    explicit RecordingSurface(TreeSurface *inner = nullptr)
        : m_inner(inner)
    {
    }

    [[nodiscard]] const std::vector<TreeDrawOp> &ops() const { return m_ops; }

    void setPen(Colour colour, int width) override;
    void setPenColour(Colour colour) override;
    void setBrushColour(Colour colour) override;
    void setFontHeight(int height) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void text(int x, int y, const std::string &utf8) override;

private:
    std::vector<TreeDrawOp> m_ops;
    TreeSurface *m_inner;
};

// Makes the calls again, in order, on canvas.
void PlayBack(TreeSurface &canvas, std::span<const TreeDrawOp> ops);

} // namespace vetrama
