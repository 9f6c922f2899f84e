#pragma once

#include "ui/app/AppState.h"
#include "ui/app/MainFormStore.h"
#include "ui/widgets/TreePicture.h"
#include "ui/windows/ReplayController.h"
#include "ui/windows/ResultsController.h"
#include "ui/windows/SolveSession.h"

#include "core/NumberText.h"
#include "core/Search.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTextEdit;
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
// dispatch every command. It owns and wires the parts that do the work:
// the last solve and its continuation (SolveSession), the replay
// (ReplayController) and the saving and printing (ResultsController).
class TMainForm final : public QMainWindow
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
    // The replay's commands (ReplayController).
    void mmFirstStepClick();
    void mmPreviousStepClick();
    void mmNextStepClick();
    void mmLastStepClick();
    void mmShowClick();
    void mmCheckYourselfClick();
    // Scrolls the log to the step that made the node of this id in the
    // tree the window shows (the search-tree window's Enter).
    void showNodeInLog(int id);
    [[nodiscard]] const SolveSession &session() const { return m_session; }
    [[nodiscard]] const ReplayController &replay() const { return *m_replay; }
    // Opens a task file in the task editor, as its load button would, and
    // goes on as the task command does; a refused file shows the load
    // command's message and the editor stays closed.
    void openTaskFile(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildFileMenu(QMenuBar &bar);
    void buildSolutionMenu(QMenuBar &bar);
    void buildSettingsAndHelpMenus(QMenuBar &bar);
    void buildSavePopup();
    void connectMenuCommands();
    void buildToolBar();
    void buildPanes();
    void FormCreate();
    // False when the settings could not be written and the user chose to
    // keep the window open.
    [[nodiscard]] bool FormClose();
    void enableResultCommands();
    void enableSearchCommands();
    void showSearchTree();
    [[nodiscard]] bool saveMenuEnabled() const;
    // The recent task files into the File menu.
    void showRecentTasks();

    AppState &m_state;
    Dialogs &m_dialogs;
    MainFormStore *m_store;
    TTaskForm *m_taskForm = nullptr;
    QDialog *m_propsForm = nullptr;
    QDialog *m_aboutForm = nullptr;
    // Made when first asked for; it keeps its fields for the run.
    TClassSetForm *m_classSetForm = nullptr;
    SearchTreeViewer *m_treeViewer = nullptr;
    SolveSession m_session;
    // The replay's commands, made with the menu; the replay runs them.
    ReplayController::Commands m_replayCommands;
    ReplayController *m_replay = nullptr;
    std::unique_ptr<ResultsController> m_results;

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
