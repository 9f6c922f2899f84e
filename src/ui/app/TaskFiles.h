#pragma once

#include "io/RecentTasks.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QMenu;
class QMimeData;
class QWidget;

namespace vetrama {

// The task file named on the command line: the first argument after the
// program's name that is not an option, as an absolute path.
[[nodiscard]] std::optional<QString> TaskFileArgument(const QStringList &arguments);

// The file a drag brings: the first local file among its URLs; nothing for
// text, web addresses and the like.
[[nodiscard]] std::optional<QString> DroppedTaskFile(const QMimeData *data);

// Lets window take task files dropped anywhere on it: a drag that brings a
// local file is accepted, and open is called with its path once the drop
// has finished (the dragging application waits for the drop's answer, and
// opening may show a modal window or a message box).
void AcceptTaskFileDrops(QWidget &window, std::function<void(const QString &)> open);

// A path as the recent list keeps it: absolute and clean.
[[nodiscard]] std::string RecentTaskName(const QString &path);

// Replaces the entries of menu that name recent task files (those it added
// before, named namePrefix and a number) with the list's files, most recent first: "&1 <path>", a long
// path shortened in its middle, the whole path in the hint. Choosing one
// calls open with its path.
void FillRecentTaskMenu(QMenu &menu, const RecentTaskList &list, const QString &namePrefix,
                        const std::function<void(const QString &)> &open);

} // namespace vetrama
