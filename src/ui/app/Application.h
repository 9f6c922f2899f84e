#pragma once

#include "ui/app/AppState.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace vetrama {

class Dialogs;
class MainFormStore;
class TAboutForm;
class TMainForm;
class TPropsForm;
class SearchTreeViewer;
class TTaskForm;

// The application object. It speaks Russian in Qt's own dialogs and menus
// too (file, print and font dialogs, the edit boxes' context menu) when
// Qt's translations are installed; without them those stay English. A
// failure that escapes a command as an exception ends that command only: it
// reaches the failure handler (the application-level error box) and the
// program goes on.
class VetramaApplication final : public QApplication
{
    Q_OBJECT

public:
    VetramaApplication(int &argc, char **argv);

    void setFailureHandler(std::function<void(const QString &)> handler);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::function<void(const QString &)> m_failureHandler;
};

// The program's windows, created in this order when the object is made: the
// main window (whose creation reads the settings and restores its
// placement), the task editor, the parameters dialog and the about window
// (placed over the main window as it is then). They live until the object
// is destroyed. The three dialogs make their controls when they are first
// shown (Building::OnFirstShow); a dialog handed out here has them made.
class ProgramWindows
{
public:
    ProgramWindows(AppState &state, Dialogs &dialogs, MainFormStore *store = nullptr);
    ~ProgramWindows();

    [[nodiscard]] TMainForm &mainForm() const { return *m_mainForm; }
    [[nodiscard]] TTaskForm &taskForm() const;
    [[nodiscard]] TPropsForm &propsForm() const;
    [[nodiscard]] TAboutForm &aboutForm() const;

private:
    std::unique_ptr<TMainForm> m_mainForm;
    // Owned by the main window, as Qt children.
    TTaskForm *m_taskForm = nullptr;
    TPropsForm *m_propsForm = nullptr;
    TAboutForm *m_aboutForm = nullptr;
    // Builds the search-tree window when a tree is first shown; the window
    // is the main window's child.
    std::unique_ptr<SearchTreeViewer> m_treeViewer;
};

// Seeds the generator from the clock.
void SeedFromClock(RandomEngine &random);

// A task file named on the command line (TaskFileArgument) is opened in the
// task editor as soon as the event loop runs, over the shown main window.
void OpenTaskFileArgument(TMainForm &mainForm, const QStringList &arguments);

} // namespace vetrama
