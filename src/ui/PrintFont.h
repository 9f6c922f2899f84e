#pragma once

#include "io/Settings.h"

#include <QColor>
#include <QFont>

#include <optional>

class QWidget;

namespace vetrama {

// The print font as Qt draws it. A negative height is the character height
// in pixels, a positive one the cell height; an empty face is the
// application's default face.
[[nodiscard]] QFont ToQFont(const FontSpec &spec);
// 0x00BBGGRR; the window system's own colours (0x80000000 + index) map to
// their usual defaults: window text black, window white, and so on.
[[nodiscard]] QColor ToQColor(std::uint32_t colour);

// A font chosen in a dialog, back in the settings' terms. A size in points
// becomes a negative pixel height at 96 pixels per inch, as the font dialog
// of the old platform reported it (9 points is -12).
[[nodiscard]] FontSpec FromQFont(const QFont &font, const QColor &colour);

// The font dialog of the parameters dialog: face, size, style and colour.
class FontChooser
{
public:
    virtual ~FontChooser() = default;
    // The chosen font, or nothing when the user cancelled.
    [[nodiscard]] virtual std::optional<FontSpec> chooseFont(QWidget *parent, const FontSpec &font) = 0;
};

// Qt's font dialog with a colour list beside it (Qt's own has no colour).
class QtFontChooser final : public FontChooser
{
public:
    [[nodiscard]] std::optional<FontSpec> chooseFont(QWidget *parent, const FontSpec &font) override;
};

} // namespace vetrama
