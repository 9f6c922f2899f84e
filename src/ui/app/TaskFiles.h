#pragma once

#include "io/RecentTasks.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// A file name in the bytes the file system knows it by and back. Bytes
// that are not UTF-8 (a name made under another encoding) become the
// characters U+DC80 to U+DCFF, one for each byte, and return as that byte,
// so that every path survives the way through a QString; QFile's encodeName
// and decodeName would turn them into U+FFFD for good.
[[nodiscard]] QString FileNameFromBytes(std::string_view bytes);
[[nodiscard]] std::string FileNameBytes(const QString &path);

// A path as the recent list keeps it: absolute and clean, in the file
// system's bytes (FileNameBytes).
[[nodiscard]] std::string RecentTaskName(const QString &path);

// Replaces the entries of menu that name recent task files (those it added
// before, named namePrefix and a number) with the list's files, most recent first: "&1 <path>", a long
// path shortened in its middle, the whole path in the hint; a character
// that cannot be shown (a control character, a byte outside UTF-8) shows
// as U+FFFD. Choosing one calls open with its path (FileNameFromBytes).
void FillRecentTaskMenu(QMenu &menu, const RecentTaskList &list, const QString &namePrefix,
                        const std::function<void(const QString &)> &open);

} // namespace vetrama
