#pragma once

#include <QFont>
#include <QSize>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vetrama {

// The dialogs drawn on the stripe (the parameters, the about window and the
// task editor) are
// designed in pixels for an 11-pixel face: those are their places at the
// desktop's usual font. A larger desktop font makes their face larger in
// proportion, and every designed length with it; a text that needs more
// room than its place then gets it, and the window grows.

// The desktop's font size the designs were made at, in pixels: Qt's default
// of 9 points at 96 dots an inch.
inline constexpr int DesignDesktopPixels = 12;
inline constexpr int DesignFacePixels = 11;

// The dialogs' face: the desktop's family at 11 pixels, or larger in
// proportion when the desktop's font is larger than the design's.
[[nodiscard]] QFont DialogFont(const QFont &desktop);

// Turns designed lengths into lengths for a face: 1 to 1 at 11 pixels.
class DesignScale
{
public:
    explicit DesignScale(const QFont &face);

    [[nodiscard]] int operator()(int designed) const;
    [[nodiscard]] double factor() const { return m_factor; }

private:
    double m_factor = 1.0;
};

// The smallest size at which a push button shows its picture and text
// whole inside its style's frame, as it is set up now (default or not).
[[nodiscard]] QSize PushButtonNeeds(const QPushButton &button);

// The smallest size at which a line edit shows text whole inside its
// style's frame and margins.
[[nodiscard]] QSize LineEditNeeds(const QLineEdit &edit, const QString &text);

// Grows a control to the size its text needs, never shrinking it: a label
// or a check box to its size hint, a push button to PushButtonNeeds.
void FitText(QWidget &control);

} // namespace vetrama
