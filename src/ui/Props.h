#pragma once

#include "FlatDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace vetrama {

class Dialogs;
class FontChooser;
struct Settings;

// The parameters dialog: the random cost range, the print margin and font,
// and whether the main window's placement is kept. It edits the settings in
// place; what OK or the font dialog stored stays stored, Cancel included.
class TPropsForm final : public FlatDialog
{
    Q_OBJECT

public:
    // Help context of this dialog.
    static constexpr int HelpContext = 3;

    TPropsForm(Settings &settings, Dialogs &dialogs, FontChooser &fonts, QWidget &mainWindow);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void AppHint(const QString &hint);
    void bbOKClick();
    void bbFontClick();
    void tbContextHelpClick();

    Settings &m_settings;
    Dialogs &m_dialogs;
    FontChooser &m_fonts;
    QWidget &m_mainWindow;
    bool m_shownBefore = false;

    QLineEdit *m_nRandMin = nullptr;
    QLineEdit *m_nRandMax = nullptr;
    QLineEdit *m_nPrintOffset = nullptr;
    QPushButton *m_bbFont = nullptr;
    QCheckBox *m_cbSavePos = nullptr;
    QToolBar *m_tbHelp = nullptr;
    QToolButton *m_tbContextHelp = nullptr;
    QLabel *m_lHint = nullptr;
    QPushButton *m_bbOK = nullptr;
    QPushButton *m_bbCancel = nullptr;
};

} // namespace vetrama
