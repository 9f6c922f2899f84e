#pragma once

#include "io/Settings.h"

#include <QColor>
#include <QFont>

#include <cstdint>

namespace vetrama {

// The resolution at which font heights in pixels and sizes in points meet.
inline constexpr double PixelsPerInch = 96.0;

// The print font as Qt draws it. A negative height is the character height
// in pixels, a positive one the cell height; an empty face is the
// application's default face.
[[nodiscard]] QFont ToQFont(const FontSpec &spec);
// The pixel size a font height stands for: its magnitude. The lowest int,
// whose magnitude an int cannot hold, gives the highest.
[[nodiscard]] int FontPixelSize(int height);
// 0x00BBGGRR; the window system's own colours (0x80000000 + index) map to
// their usual defaults: window text black, window white, and so on.
[[nodiscard]] QColor ToQColor(std::uint32_t colour);

// A font chosen in a dialog, back in the settings' terms. A size in points
// becomes a negative pixel height at 96 pixels per inch (9 points is -12).
[[nodiscard]] FontSpec FromQFont(const QFont &font, const QColor &colour);

} // namespace vetrama
