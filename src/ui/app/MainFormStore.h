#pragma once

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
    // Closing, first step. A write that fails gives its message ("Unable to
    // write to <file>"), and the close is abandoned.
    [[nodiscard]] virtual std::optional<QString> writeSettings(const Settings &settings) = 0;
    // Closing, when SavePosition is on at that moment; fails like
    // writeSettings.
    [[nodiscard]] virtual std::optional<QString> savePlacement(QMainWindow &window) = 0;
    // The recent task files: read at creation, after the settings, and
    // written at closing, after them; fails like writeSettings.
    [[nodiscard]] virtual RecentTaskList readRecentTasks() { return {}; }
    [[nodiscard]] virtual std::optional<QString> writeRecentTasks(const RecentTaskList &)
    {
        return std::nullopt;
    }
};

} // namespace vetrama
