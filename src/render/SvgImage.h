#pragma once

#include <QImage>
#include <QSize>

class QSvgRenderer;

namespace vetrama {

// What an SVG draws at the size, on transparency. The program draws its
// pictures with this, and the build draws the glyphs it keeps ready-made
// with it too, so both are the same pixels.
[[nodiscard]] QImage DrawSvgImage(QSvgRenderer &renderer, QSize size);

} // namespace vetrama
