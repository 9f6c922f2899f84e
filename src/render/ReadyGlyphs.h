#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <span>

namespace vetrama {

// A glyph drawn from its SVG when the program was built, at one size in
// device pixels: starting the program then parses no SVG for the glyphs
// its first window shows.
struct ReadyGlyph
{
    const char *resource; // ":/images/….svg"
    int width;
    int height;
    const std::uint32_t *pixels; // premultiplied ARGB, row by row
};

// Every glyph the build drew (the file is made by vetrama-draw-glyphs).
[[nodiscard]] std::span<const ReadyGlyph> ReadyGlyphs();

// The glyph of the resource at the size, over the kept pixels, or a null
// image when the build did not draw that one.
[[nodiscard]] QImage ReadyGlyphImage(const QString &resource, QSize size);

} // namespace vetrama
