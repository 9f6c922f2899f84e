#pragma once

#include "ui/app/AppState.h"
#include "ui/app/MainFormStore.h"
#include "ui/app/Printing.h"
#include "ui/widgets/TreePicture.h"
#include "ui/windows/CheckStep.h"

#include "core/NumberText.h"
#include "core/Search.h"
#include "core/SolveRecording.h"
#include "core/Solver.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QScrollArea;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;

namespace vetrama {

class Dialogs;
class TClassSetForm;
class TTaskForm;

// The window that shows the whole search tree of the last solve.
class SearchTreeViewer
{
public:
    virtual ~SearchTreeViewer() = default;
    // title names the task in the window's caption and saved files.
    virtual void showSearch(const SearchOutcome &search, const NumberFormat &format, const QString &title)
        = 0;
    // Shows the window and brings it to the front.
    virtual void present() = 0;
    [[nodiscard]] virtual bool isShown() const = 0;
};

// The main window: the solution log Results on the left, the search-tree
// picture Graph in a scrolling area, the menu and the tool bar that
// dispatch every command. It draws the solve's tree and shows itself when
// the solver asks.
class TMainForm final : public QMainWindow, public TreeView, public MainWindowShower
{
    Q_OBJECT

public:
    TMainForm(AppState &state, Dialogs &dialogs, MainFormStore *store = nullptr);
    ~TMainForm() override;

    // The dialogs it opens; set once they exist (they are created after it).
    void setTaskForm(TTaskForm *taskForm);
    void setPropsForm(QDialog *propsForm) { m_propsForm = propsForm; }
    void setAboutForm(QDialog *aboutForm) { m_aboutForm = aboutForm; }
    void setSearchTreeViewer(SearchTreeViewer *viewer)
    {
        m_treeViewer = viewer;
        enableSearchCommands();
    }

    void mmTaskClick();
    void mmClassSetClick();
    void mmExitClick();
    void mmParametersClick();
    void mmAboutClick();
    void mmHelpContentsClick();
    void mmHelpContextClick();
    void mmSaveResultsClick();
    void mmSaveGraphClick();
    void mmSaveAllClick();
    void mmPrintClick();
    void mmPrintSetupClick();
    void mmContinueClick();
    void mmSearchTreeClick();
    // The replay of the last solve (MainReplay.cpp): it shows the log, the
    // picture and the search tree as they stood after a step; the last step
    // is the whole solve, as the solve left it.
    void mmFirstStepClick();
    void mmPreviousStepClick();
    void mmNextStepClick();
    void mmLastStepClick();
    // Starts or stops the show, which goes on a step every
    // Settings::ReplayInterval milliseconds until the last step.
    void mmShowClick();
    // "Проверь себя": turned on, the replay starts again and asks about
    // every step not yet shown before it shows it.
    void mmCheckYourselfClick();
    [[nodiscard]] const CheckScore &checkScore() const { return m_score; }
    // The step the panes show; the last step once a solve has run.
    [[nodiscard]] int shownStep() const { return m_shownStep; }
    [[nodiscard]] const std::optional<SolveRecording> &recording() const { return m_recording; }
    // Opens a task file in the task editor, as its load button would, and
    // goes on as the task command does; a refused file shows the load
    // command's message and the editor stays closed.
    void openTaskFile(const QString &path);

    void DrawNode(const TTreeNodeRec &node) override;
    void showMainWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildPanes();
    void FormCreate();
    // False when the settings could not be written and the user chose to
    // keep the window open.
    [[nodiscard]] bool FormClose();
    void enableResultCommands();
    void enableSearchCommands();
    // After a solve that did not prove its tour optimal (or found none),
    // until the iterations have been continued.
    [[nodiscard]] bool continuable() const;
    [[nodiscard]] SearchOutcome shownSearch() const;
    void showSearchTree();
    // The search as shown at step k: the tree as it stood then.
    [[nodiscard]] SearchOutcome searchAt(int k) const;
    [[nodiscard]] bool replayable() const;
    void buildReplayActions();
    void showStep(int k);
    // The picture as it stood after step k.
    void drawStep(int k);
    void enableReplayCommands();
    void showTimerTick();
    void runShow(bool on);
    void runCheckYourself(bool on);
    // Shows the step after the shown one, once the student has answered
    // or skipped its questions; false when the question was closed.
    bool revealNextStep();
    [[nodiscard]] bool saveMenuEnabled() const;
    // The recent task files into the File menu.
    void showRecentTasks();

    AppState &m_state;
    Dialogs &m_dialogs;
    MainFormStore *m_store;
    TTaskForm *m_taskForm = nullptr;
    QDialog *m_propsForm = nullptr;
    QDialog *m_aboutForm = nullptr;
    NumberFormat m_solveFormat;

    // Printing and saving (MainResults.cpp).
    [[nodiscard]] QString offeredResultsName() const;
    // The session's printer, made when first asked for; null when printing
    // is not available, which has been reported.
    [[nodiscard]] Printer *printer();
    // The tree picture of the whole solve, whatever step the replay shows.
    [[nodiscard]] QImage wholePicture() const;
    void saveGraph(const QImage &picture);
    // The printer chosen in the set-up dialog, kept for the run.
    std::unique_ptr<Printer> m_printer;
    // Made when first asked for; it keeps its fields for the run.
    TClassSetForm *m_classSetForm = nullptr;
    // The last solve: its variant names the saved files, and the printed
    // tree draws the records it wrote, so the page matches the picture
    // whatever the editor shows now.
    SolveOutcome m_lastSolve;
    bool m_solved = false;
    ProblemState m_solvedTask;
    // The continuation of the last solve, once it has been asked for.
    std::optional<SearchOutcome> m_search;
    SearchTreeViewer *m_treeViewer = nullptr;
    // The last solve kept step by step, continuation included, and the
    // step the panes show.
    std::optional<SolveRecording> m_recording;
    int m_shownStep = 0;
    // The picture's pen width when the solve began: the blanking that the
    // recording starts with draws its frame with it.
    int m_solvePenWidth = 1;
    QTimer *m_showTimer = nullptr;
    // The steps up to this one have been shown since "Проверь себя" began.
    int m_revealed = 0;
    CheckScore m_score;
    // The questions the student chose, for the session.
    CheckKinds m_checkKinds;
    // The score when the replay ends or the check is turned off.
    void showCheckScore();
    // The question asked before a step, while it is open.
    TCheckForm *m_question = nullptr;
    int askBesideTheLog(TCheckForm &form);
    // The cell (row, column from 1) of the last table in the log under
    // point, a position in the log pane's viewport.
    [[nodiscard]] std::optional<std::pair<int, int>> logCellAt(QPoint point) const;

    QAction *mmTask = nullptr;
    QMenu *mmRecent = nullptr;
    QAction *mmClassSet = nullptr;
    QMenu *mmSave = nullptr;
    QAction *mmSaveResults = nullptr;
    QAction *mmSaveGraph = nullptr;
    QAction *mmSaveAll = nullptr;
    QAction *mmPrintSetup = nullptr;
    QAction *mmPrint = nullptr;
    QAction *mmContinue = nullptr;
    QAction *mmSearchTree = nullptr;
    QAction *mmDetailedLog = nullptr;
    QAction *mmFirstStep = nullptr;
    QAction *mmPreviousStep = nullptr;
    QAction *mmNextStep = nullptr;
    QAction *mmLastStep = nullptr;
    QAction *mmShow = nullptr;
    QAction *mmCheckYourself = nullptr;
    QAction *mmExit = nullptr;
    QAction *mmParameters = nullptr;
    QAction *mmHelpContents = nullptr;
    QAction *mmHelpContext = nullptr;
    QAction *mmAbout = nullptr;
    QMenu *pmSave = nullptr;
    QAction *tbSaveAction = nullptr;
    QToolBar *ToolBar = nullptr;
    QToolButton *tbSave = nullptr;
    QTextEdit *Results = nullptr;
    QScrollArea *ScrollBox = nullptr;
    TreePicture *Graph = nullptr;
    QLabel *lbStep = nullptr;
    QLabel *lbScore = nullptr;
};

} // namespace vetrama
