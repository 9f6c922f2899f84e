#pragma once

#include "core/TreeDrawing.h"
#include "render/FontColour.h"

#include <QColor>
#include <QFont>

class QPainter;

namespace vetrama {

// What a canvas keeps from one drawing call to the next: a picture keeps the
// pen width and colours DrawNode left until something sets them again, so
// the next node is drawn as the last one ended.
struct CanvasState
{
    QColor penColour = Qt::black;
    int penWidth = 1;
    QColor brushColour = Qt::white;
    // Text is drawn in the font's colour, not the pen's.
    QColor fontColour = Qt::black;
    QFont font;
};

// The platform's small sans-serif at 11 pixels, the default canvas font of
// the picture on screen.
[[nodiscard]] QFont ScreenCanvasFont();

// The tree drawing surface over an active QPainter on any paint device
// (image, printer, PDF writer). Coordinates are device pixels; no
// antialiasing, so shapes land on exactly these pixels:
// a rectangle or ellipse from (x1, y1) to (x2, y2) covers columns x1 to
// x2 - 1 and rows y1 to y2 - 1, outlined with the pen and filled with the
// brush; text has its top-left corner at the point, on an opaque background
// of the brush colour.
class PainterSurface final : public TreeSurface
{
public:
    PainterSurface(QPainter &painter, CanvasState &state);
    // Follows the calls' effect on the state only: the shapes and texts
    // are not drawn anywhere.
    explicit PainterSurface(CanvasState &state);

    void setPen(Colour colour, int width) override;
    void setPenColour(Colour colour) override;
    void setBrushColour(Colour colour) override;
    void setFontHeight(int height) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void text(int x, int y, const std::string &utf8) override;

    // The height of the box text() fills, in the current font.
    [[nodiscard]] int textHeight() const;

private:
    void applyPen();

    QPainter *m_painter;
    CanvasState &m_state;
};

} // namespace vetrama
