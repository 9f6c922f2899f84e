/*
 * Brings task files to the main window from the command line, from drops and from the recent menu.
 * The recent list keeps names as the file system's bytes, and FileNameFromBytes and FileNameBytes
 * convert between those bytes and QString, carrying each byte that is not UTF-8 as a lone
 * character from U+DC80 to U+DCFF so that it comes back unchanged. The menu decodes each stored
 * name for display and for the open callback.
 */
#include "ui/app/TaskFiles.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace vetrama {

namespace {

// Wide enough for a folder or two and the name; the menu stays narrow.
constexpr int RecentEntryWidth = 420;

// Installed on a window: takes the drags that bring a task file, whichever
// of the window's controls they pass over.
class TaskFileDrops final : public QObject
{
    Q_OBJECT

public:
    TaskFileDrops(QWidget &window, std::function<void(const QString &)> open)
        : QObject(&window)
        , m_open(std::move(open))
    {
    }

protected:
    // The watched object is ignored: the filter sits on the window, and returning true consumes
    // the event so no child control handles the drag.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (!DroppedTaskFile(drag->mimeData()))
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const std::optional<QString> path = DroppedTaskFile(drop->mimeData());
            if (!path)
                return false;
            drop->acceptProposedAction();
            // The path is copied into the call; with this as its context, the call is dropped if
            // the filter, and so its window, is destroyed before the event loop runs it.
            QTimer::singleShot(0, this, [this, file = *path] { m_open(file); });
            return true;
        }
        default:
            return false;
        }
    }

private:
    std::function<void(const QString &)> m_open;
};

} // namespace

void AcceptTaskFileDrops(QWidget &window, std::function<void(const QString &)> open)
{
    // The filter is parented to the window, which owns and deletes it.
    window.setAcceptDrops(true);
    window.installEventFilter(new TaskFileDrops(window, std::move(open)));
}

std::optional<QString> TaskFileArgument(const QStringList &arguments)
{
    // Index 0, the program's name, is skipped; for {"vetrama", "-x", "t.vtr"} the result is t.vtr
    // made absolute against the current folder.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            return QFileInfo(argument).absoluteFilePath();
    }
    return std::nullopt;
}

std::optional<QString> DroppedTaskFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    // Remote URLs and URLs with an empty local path are passed over; the first usable one wins.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    return std::nullopt;
}

QString FileNameFromBytes(std::string_view bytes)
{
    QString name;
    while (!bytes.empty()) {
        const std::size_t length = Utf8CharacterLength(bytes);
        // A zero length means no valid UTF-8 character starts here; a lone byte 0xE9, for example,
        // becomes U+DCE9.
        if (length == 0) {
            name += QChar(0xDC00 + static_cast<unsigned char>(bytes.front()));
            bytes.remove_prefix(1);
        } else {
            name += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
            bytes.remove_prefix(length);
        }
    }
    return name;
}

std::string FileNameBytes(const QString &path)
{
    std::string bytes;
    qsizetype from = 0;
    // Appends the untouched run from the last carried byte up to index to, encoded as UTF-8.
    const auto flush = [&](qsizetype to) { bytes += path.mid(from, to - from).toStdString(); };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        // A well-formed pair's low half never stands alone.
        const bool paired = i > 0 && path[i - 1].isHighSurrogate();
        // For example, a lone U+DCE9 returns as the byte 0xE9; the same unit directly after a high
        // surrogate is part of a real pair and stays text.
        if (c >= 0xDC80 && c <= 0xDCFF && !paired) {
            flush(i);
            bytes += static_cast<char>(c - 0xDC00);
            from = i + 1;
        }
    }
    // The text after the last carried byte, or the whole path when there was none.
    flush(path.size());
    return bytes;
}

std::string RecentTaskName(const QString &path)
{
    // Absolute and cleaned, so one file reached by different spellings is stored under one name.
    return FileNameBytes(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

void FillRecentTaskMenu(QMenu &menu, const RecentTaskList &list, const QString &namePrefix,
                        const std::function<void(const QString &)> &open)
{
    // Only actions named namePrefix plus a number are replaced, such as namePrefix + "3"; any
    // other action in the menu stays.
    for (QAction *action : menu.actions()) {
        bool numbered = false;
        if (action->objectName().startsWith(namePrefix))
            action->objectName().mid(namePrefix.size()).toInt(&numbered);
        if (numbered) {
            // Deleted later: the entry chosen may be the one that changed
            // the list. Unnamed at once, so that only the new entries carry
            // the names.
            menu.removeAction(action);
            action->setObjectName(QString());
            action->deleteLater();
        }
    }
    int number = 0;
    // The entries are numbered from 1, in the list's order.
    for (const std::string &name : list.files()) {
        const QString path = FileNameFromBytes(name);
        QString readable = QDir::toNativeSeparators(path);
        for (qsizetype i = 0; i < readable.size(); ++i) {
            const QChar c = readable[i];
            // Only the shown text is changed: the path that open receives keeps the carried bytes
            // and control characters.
            const bool loneLowHalf = c.isLowSurrogate() && (i == 0 || !readable[i - 1].isHighSurrogate());
            if (c.category() == QChar::Other_Control || loneLowHalf)
                readable[i] = QChar::ReplacementCharacter;
        }
        // The shown text is shortened in its middle to 420 pixels in the menu's font.
        const QString shown = menu.fontMetrics().elidedText(readable, Qt::ElideMiddle, RecentEntryWidth);
        ++number;
        // An ampersand in a path is shown, not taken as the access letter.
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(number).arg(
                                       QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&"))),
                                   &menu);
        action->setObjectName(namePrefix + QString::number(number));
        // The path may hold a bar, which a hint would take as its divider.
        action->setStatusTip(readable);
        // The decoded path is captured by value, so the entry still opens the right file after the
        // list changes.
        QObject::connect(action, &QAction::triggered, &menu, [open, path] { open(path); });
        menu.addAction(action);
    }
}

} // namespace vetrama

#include "TaskFiles.moc"
