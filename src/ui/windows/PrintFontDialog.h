#pragma once

#include "io/Settings.h"

#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

namespace vetrama {

// The print font's dialog (FontDlg): Qt's font lists with a colour list
// under them (Qt's own dialog has no colour), shown through
// Dialogs::execModal like every other dialog.
//
// It opens on the font as the screen resolves it: a face the system lacks
// ("Courier New") is selected as the family that stands in for it (say
// "Liberation Mono"), not as whatever the lists fall back to. What the user
// leaves as it was keeps the value it came with, so OK without a change
// gives back exactly the font the dialog was given, face name included.
class PrintFontDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit PrintFontDialog(const FontSpec &font, QWidget *parent = nullptr);

    // The font as the lists show it now.
    [[nodiscard]] QFont shownFont() const;
    // The given font with what the user changed in the dialog.
    [[nodiscard]] FontSpec chosenFont() const;

private:
    FontSpec m_given;
    // What the lists showed when the dialog opened.
    QFont m_opened;
    QFontDialog *m_fonts = nullptr;
    QComboBox *m_colours = nullptr;
};

} // namespace vetrama
