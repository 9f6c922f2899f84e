#pragma once

#include "ui/app/AppState.h"
#include "ui/app/MainFormStore.h"
#include "ui/widgets/TreePicture.h"

#include "core/NumberText.h"
#include "core/Search.h"
#include "core/Solver.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPrinter;
class QScrollArea;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace vetrama {

class Dialogs;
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
    void setTaskForm(TTaskForm *taskForm) { m_taskForm = taskForm; }
    void setPropsForm(QDialog *propsForm) { m_propsForm = propsForm; }
    void setAboutForm(QDialog *aboutForm) { m_aboutForm = aboutForm; }
    void setSearchTreeViewer(SearchTreeViewer *viewer)
    {
        m_treeViewer = viewer;
        enableSearchCommands();
    }

    void mmTaskClick();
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

    void DrawNode(const TTreeNodeRec &node) override;
    void showMainWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildPanes();
    void FormCreate();
    // False when the settings could not be written: the window stays open.
    [[nodiscard]] bool FormClose();
    void enableResultCommands();
    void enableSearchCommands();
    // After a solve that did not prove its tour optimal (or found none),
    // until the iterations have been continued.
    [[nodiscard]] bool continuable() const;
    [[nodiscard]] SearchOutcome shownSearch() const;
    void showSearchTree();
    [[nodiscard]] bool saveMenuEnabled() const;

    AppState &m_state;
    Dialogs &m_dialogs;
    MainFormStore *m_store;
    TTaskForm *m_taskForm = nullptr;
    QDialog *m_propsForm = nullptr;
    QDialog *m_aboutForm = nullptr;
    NumberFormat m_solveFormat;

    // Printing and saving (MainResults.cpp).
    [[nodiscard]] QString offeredResultsName() const;
    [[nodiscard]] QPrinter &printer();
    [[nodiscard]] bool showPrinterSetup();
    // The printer chosen in the set-up dialog, kept for the run.
    std::unique_ptr<QPrinter> m_printer;
    // The last solve: its variant names the saved files, and the printed
    // tree draws the records it wrote, so the page matches the picture
    // whatever the editor shows now.
    SolveOutcome m_lastSolve;
    bool m_solved = false;
    ProblemState m_solvedTask;
    // The continuation of the last solve, once it has been asked for.
    std::optional<SearchOutcome> m_search;
    SearchTreeViewer *m_treeViewer = nullptr;

    QAction *mmTask = nullptr;
    QMenu *mmSave = nullptr;
    QAction *mmSaveResults = nullptr;
    QAction *mmSaveGraph = nullptr;
    QAction *mmSaveAll = nullptr;
    QAction *mmPrintSetup = nullptr;
    QAction *mmPrint = nullptr;
    QAction *mmContinue = nullptr;
    QAction *mmSearchTree = nullptr;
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
};

} // namespace vetrama
