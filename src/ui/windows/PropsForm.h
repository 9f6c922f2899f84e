#pragma once

#include "ui/widgets/FlatDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace vetrama {

class Dialogs;
struct Settings;

// The parameters dialog: the random cost range, the print margin and font,
// whether the main window's placement is kept, the detailed log, the
// conventions of the solve (BranchRules) and the language of the next
// start. It edits the settings in place; what OK or the font dialog stored
// stays stored, Cancel included.
//
// Its places are designed in pixels for an 11-pixel face (DialogMetrics):
// layOut() puts every control at its designed place, scaled with the face,
// and gives a text that needs more room what it needs, growing the window.
class TPropsForm final : public FlatDialog
{
    Q_OBJECT

public:
    TPropsForm(Settings &settings, Dialogs &dialogs, QWidget &mainWindow,
               Building building = Building::AtOnce);

protected:
    void buildContent() override;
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
    void makeRuleRows();
    void layOut();
    void layOutChoiceRows(int top, int left);

    Settings &m_settings;
    Dialogs &m_dialogs;
    QWidget &m_mainWindow;
    bool m_shownBefore = false;

    QWidget *sIcon = nullptr;
    QWidget *sClient = nullptr;
    QWidget *sButtons = nullptr;
    QLabel *iIcon = nullptr;
    QGroupBox *gbRandom = nullptr;
    QLabel *lMin = nullptr;
    QLabel *lMax = nullptr;
    QGroupBox *gbPrinting = nullptr;
    QLabel *lPrintOffset = nullptr;
    QLineEdit *nRandMin = nullptr;
    QLineEdit *nRandMax = nullptr;
    QLineEdit *nPrintOffset = nullptr;
    QPushButton *bbFont = nullptr;
    QCheckBox *cbSavePos = nullptr;
    QCheckBox *cbDetailedLog = nullptr;
    QComboBox *cbForcedZero = nullptr;
    QComboBox *cbTie = nullptr;
    QComboBox *cbOrder = nullptr;
    QComboBox *cbLanguage = nullptr;
    QLabel *lLanguageNote = nullptr;
    // The rows of a label over a box: the three conventions and the language.
    std::array<QLabel *, 4> m_choiceLabels{};
    std::array<QComboBox *, 4> m_choiceBoxes{};
    QToolBar *tbHelp = nullptr;
    QToolButton *tbContextHelp = nullptr;
    QLabel *lHint = nullptr;
    QPushButton *bbOK = nullptr;
    QPushButton *bbCancel = nullptr;
};

} // namespace vetrama
