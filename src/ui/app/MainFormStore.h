#pragma once

#include "core/Result.h"

#include "io/KeptTask.h"
#include "io/RecentTasks.h"
#include "io/Settings.h"

#include <QString>

#include <optional>

class QMainWindow;

namespace vetrama {

// What the main window reads when it is created and writes when it closes:
// the settings and the window's placement. The store that knows the files
// implements it; without one the defaults stand and nothing is written.
class MainFormStore
{
public:
    virtual ~MainFormStore() = default;
    // Creation, first step.
    virtual void readSettings(Settings &settings) = 0;
    // Creation, last step, when SavePosition is on: may replace the centred
    // position, the size and the window state.
    virtual void loadPlacement(QMainWindow &window) = 0;
    // The recent task files: read at creation, after the settings.
    [[nodiscard]] virtual RecentTaskList readRecentTasks() { return {}; }
    // The task editor's task of the last run, if one was kept; read when
    // the editor is handed to the main window.
    [[nodiscard]] virtual std::optional<KeptTask> readKeptTask() { return std::nullopt; }
    // Closing: the settings, the recent task files, the editor's task (when
    // given) and, when placementOf is given (SavePosition on at that
    // moment), that window's placement, written together. A write that
    // fails gives a sentence, in the words of the windows, that says which
    // file could not be written and why; the caller asks whether to close
    // without them.
    [[nodiscard]] virtual Result<Done, QString>
    writeAtClose(const Settings &settings, const RecentTaskList &recentTasks, const KeptTask *task,
                 const QMainWindow *placementOf)
        = 0;
};

} // namespace vetrama
