#pragma once

#include "ui/app/AppState.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace vetrama {

class Dialogs;
class FontChooser;
class MainFormStore;
class TAboutForm;
class TMainForm;
class TPropsForm;
class SearchTreeViewer;
class TTaskForm;

// The application object. A failure that escapes a command as an exception
// ends that command only: it reaches the failure handler (the
// application-level error box) and the program goes on.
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
// is destroyed.
class ProgramWindows
{
public:
    ProgramWindows(AppState &state, Dialogs &dialogs, MainFormStore *store = nullptr);
    ~ProgramWindows();

    [[nodiscard]] TMainForm &mainForm() const { return *m_mainForm; }
    [[nodiscard]] TTaskForm &taskForm() const { return *m_taskForm; }
    [[nodiscard]] TPropsForm &propsForm() const { return *m_propsForm; }
    [[nodiscard]] TAboutForm &aboutForm() const { return *m_aboutForm; }

private:
    // The parameters dialog's font dialog; outlives the windows.
    std::unique_ptr<FontChooser> m_fonts;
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

} // namespace vetrama
