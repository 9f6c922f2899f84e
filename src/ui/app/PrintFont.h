#pragma once

#include "io/Settings.h"

#include <optional>

class QWidget;

namespace vetrama {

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
