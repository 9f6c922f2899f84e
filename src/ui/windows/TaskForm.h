#pragma once

#include "ui/app/AppState.h"
#include "ui/widgets/CostGrid.h"
#include "ui/widgets/FlatDialog.h"
#include "ui/widgets/Shapes.h"

#include "core/NumberText.h"
#include "io/KeptTask.h"
#include "io/RecentTasks.h"
#include "io/TaskFile.h"

#include <QDialog>

#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QAction;
class QMenu;

namespace vetrama {

class Dialogs;
class TUpDown;

// The task editor: a variant number, 3 to MaxCities cities and the cost grid. Its
// acceptance (the solve button, or a save) reads the grid into the problem
// state; it is hidden, not destroyed, between showings, so the grid keeps
// its texts. The grid's header row gives the cities' labels to the solver.
//
// Its places are designed in pixels for an 11-pixel face (DialogMetrics):
// layOut() puts every control at its designed place, scaled with the face,
// gives a text that needs more room what it needs, and sizes the grid and
// the window for the number of cities.
class TTaskForm final : public FlatDialog, public CityLabels
{
    Q_OBJECT

public:
    TTaskForm(QWidget *mainForm, ProblemState &problem, const Settings &settings, RandomEngine &random,
              Dialogs &dialogs, RecentTaskList &recentTasks, Building building = Building::AtOnce);
    ~TTaskForm() override;

    // The text of the variant box, for the log's headings.
    [[nodiscard]] QString variantText();
    // How the last accepted task writes its numbers: with the decimal
    // separator its cells were typed with ("." or "," alike are read), or
    // the locale's when they use none or both. The log follows it.
    [[nodiscard]] NumberFormat acceptedNumberFormat() const;
    // The header cell of column city.
    [[nodiscard]] std::string label(int city) const override;

    [[nodiscard]] CostGridModel &costs() { return m_costs; }
    [[nodiscard]] const CostGridModel &costs() const { return m_costs; }

    void FormShow();
    void nCitiesChange();
    // "..." on the diagonal, where the editor then takes no typing; none
    // elsewhere.
    [[nodiscard]] QString CostsGetEditMask(int col, int row) const;
    void RandomBtnClick();
    void bbOKClick();
    void tbLoadClick();
    void tbSaveClick();
    void tbContextHelpClick();
    // The load command without its dialog: a file chosen from the recent
    // list or dropped on the window.
    void loadTaskFile(const QString &path);
    // For a task file opened while the window is hidden (from the command
    // line, the main window's recent list or a drop on it): reads and checks
    // it now, with the load command's messages (over the main window), and
    // loads it when the window is next shown, after the showing has filled
    // the grid. False when the file was refused.
    [[nodiscard]] bool loadOnNextShowing(const QString &path);
    // Acceptance: the grid into CityCount, CostMatrix and SavedCostMatrix.
    // A bad cell shows its error box and gives false.
    [[nodiscard]] bool ReadTask();

    // The task as the next showing would show it, kept for the next run:
    // the boxes, the grid's texts, and the accepted task's block as the
    // showing refills it.
    [[nodiscard]] KeptTask keptTask() const;
    // At start, before the first showing: the boxes and the grid as kept,
    // and the kept block accepted again, without a message, so that the
    // showings refill it as they did in the last run.
    void restoreTask(const KeptTask &task);

    void setVisible(bool visible) override;

signals:
    // A task file was loaded or saved, or a missing one left the list.
    void recentTasksChanged();

protected:
    void buildContent() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    [[nodiscard]] int shownCityCount();
    // The grid sized for n cities, as a step of the count spin sizes it;
    // label is the count as the box shows it, for the new header cells.
    void sizeGridFor(int n, const QString &label);
    // The grid's and the window's geometry for n cities.
    void fitWindowToCities(int n);
    void layOut(int cities);
    // The variant's and the count's labels, boxes and spins; gives the
    // width of the window they need.
    [[nodiscard]] int layOutTopRow();
    // Sizes the strip's buttons; gives the width of the window they need.
    [[nodiscard]] int sizeStripButtons();
    // Places the strip's controls from top in a window of the width; gives
    // the strip's height.
    [[nodiscard]] int placeStripButtons(int top, int width);
    [[nodiscard]] NumberFormat typedNumberFormat(int n) const;
    // Load steps 2 to 5 and the checks of the record; messages go over
    // messageParent. A missing file leaves the recent list.
    [[nodiscard]] std::optional<TaskRecord> readTaskFile(const QString &path, QWidget *messageParent);
    // Load steps 6 to 9; the file goes first in the recent list.
    void showLoadedTask(const TaskRecord &task, const QString &path);
    void noteRecentTask(const QString &path);
    void fillRecentMenu();

    ProblemState &m_problem;
    const Settings &m_settings;
    RandomEngine &m_random;
    Dialogs &m_dialogs;
    RecentTaskList &m_recentTasks;
    CostGridModel m_costs;
    // A task file to load when the window is next shown.
    std::optional<std::pair<TaskRecord, QString>> m_pendingTask;
    // Set by each acceptance.
    std::optional<NumberFormat> m_typedFormat;
    // What the boxes show when they are made.
    int m_initialVariant = 1;
    int m_initialCities = ClassicMaxCities;
    // The file dialogs remember, for the run, where the user went last.
    QString m_lastSaveFolder;
    QString m_lastOpenName;

    QWidget *sIcon = nullptr;
    QWidget *sClient = nullptr;
    QWidget *sButtons = nullptr;
    QWidget *sHLine = nullptr;
    QLabel *iIcon = nullptr;
    QLabel *lVariant = nullptr;
    QLabel *lCities = nullptr;
    QToolBar *tbHelp = nullptr;
    QToolBar *tbLS = nullptr;
    QLineEdit *nVariant = nullptr;
    TUpDown *udVariant = nullptr;
    QLineEdit *nCities = nullptr;
    TUpDown *udCities = nullptr;
    TCostGrid *Costs = nullptr;
    QPushButton *RandomBtn = nullptr;
    QPushButton *bbOK = nullptr;
    QPushButton *bbCancel = nullptr;
    QMenu *pmRecent = nullptr;
};

} // namespace vetrama
