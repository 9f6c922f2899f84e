#pragma once

#include "ui/widgets/FlatDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace vetrama {

class Dialogs;
struct Settings;

// The parameters dialog: the random cost range, the print margin and font,
// whether the main window's placement is kept, the detailed log and the
// conventions of the solve (BranchRules). It edits the settings in
// place; what OK or the font dialog stored stays stored, Cancel included.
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
    [[nodiscard]] int addRuleRows(int top);

    Settings &m_settings;
    Dialogs &m_dialogs;
    QWidget &m_mainWindow;
    bool m_shownBefore = false;

    QLineEdit *nRandMin = nullptr;
    QLineEdit *nRandMax = nullptr;
    QLineEdit *nPrintOffset = nullptr;
    QPushButton *bbFont = nullptr;
    QCheckBox *cbSavePos = nullptr;
    QCheckBox *cbDetailedLog = nullptr;
    QComboBox *cbForcedZero = nullptr;
    QComboBox *cbTie = nullptr;
    QComboBox *cbOrder = nullptr;
    QToolBar *tbHelp = nullptr;
    QToolButton *tbContextHelp = nullptr;
    QLabel *lHint = nullptr;
    QPushButton *bbOK = nullptr;
    QPushButton *bbCancel = nullptr;
};

} // namespace vetrama
