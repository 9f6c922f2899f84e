#pragma once

#include "ui/app/AppState.h"
#include "ui/widgets/FlatDialog.h"

#include "core/ClassSet.h"

#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vetrama {

class TSpinField;

class ClassSetJob;
class Dialogs;
struct ClassSetMade;
struct Settings;

// "Варианты для класса": a class set of task variants with their answer
// keys, drawn from a seed and written into one folder. The fields keep what
// was typed from one showing to the next; a new seed is drawn after each
// set written. The set is made off the GUI thread (ClassSetJob): while it is
// made a progress bar stands in the button row, the window keeps painting,
// and "Отмена" (or Escape) stops the work without writing anything.
class TClassSetForm final : public FlatDialog
{
    Q_OBJECT

public:
    TClassSetForm(const Settings &settings, Dialogs &dialogs, RandomEngine &random, QWidget &mainWindow,
                  Building building = Building::AtOnce);

    // The parameters as the fields give them; none when the seed is not a
    // number.
    [[nodiscard]] std::optional<ClassSetParameters> parameters() const;
    [[nodiscard]] bool isRunning() const { return m_running; }

    void reject() override;

signals:
    // A set asked for has been made, refused, failed or cancelled, and
    // whatever the window says of it has been said.
    void workEnded();

protected:
    void buildContent() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildFields(QFormLayout &form);
    QWidget *buildButtonRow();
    void startAndWire();
    void bbOKClick();
    void bbCancelClick();
    void bbBrowseClick();
    void makeSet(const ClassSetParameters &parameters, const QString &folder, bool overwrite);
    void setMade(const ClassSetMade &made);
    void offerFolder(const ClassSetMade &made);
    void setRunning(bool running);
    void drawNewSeed();

    const Settings &m_settings;
    Dialogs &m_dialogs;
    RandomEngine &m_random;
    QWidget &m_mainWindow;
    bool m_shownBefore = false;
    bool m_running = false;
    ClassSetJob *m_job = nullptr;
    QString m_folder; // of the set being made

    TSpinField *sbFirst = nullptr;
    TSpinField *sbCount = nullptr;
    TSpinField *sbCities = nullptr;
    TSpinField *sbMin = nullptr;
    TSpinField *sbMax = nullptr;
    TSpinField *sbForbidden = nullptr;
    QComboBox *cbFilter = nullptr;
    QLineEdit *eSeed = nullptr;
    QLineEdit *eFolder = nullptr;
    QPushButton *bbBrowse = nullptr;
    QToolButton *tbContextHelp = nullptr;
    QLabel *lHint = nullptr;
    QProgressBar *pbProgress = nullptr;
    QPushButton *bbOK = nullptr;
    QPushButton *bbCancel = nullptr;
};

} // namespace vetrama
