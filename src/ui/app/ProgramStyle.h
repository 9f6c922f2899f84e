#pragma once

#include <QProxyStyle>

namespace vetrama {

// The platform's style, but that the arrows of the menu bar's and the tool
// bars' extension buttons are made when first drawn. The style makes them
// from image files, and the first image file read loads every image format
// plugin there is: that need not hold up the start, as the buttons appear
// only when a bar is too narrow for its commands.
class ProgramStyle final : public QProxyStyle
{
public:
    // Over the style of that name (QStyleFactory's keys).
    explicit ProgramStyle(const QString &baseKey)
        : QProxyStyle(baseKey)
    {
    }

    [[nodiscard]] QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                     const QWidget *widget) const override;
};

} // namespace vetrama
