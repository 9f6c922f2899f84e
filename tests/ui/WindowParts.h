#pragma once

#include "UiFixture.h"

#include "core/SolutionLog.h"
#include "support/Tasks.h"
#include "ui/widgets/TreePicture.h"
#include "ui/windows/MainForm.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace vetrama::test {

// Keys go where the keyboard's focus is, as they would on a screen (to the
// active window when no control has it).
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

inline void type(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClicks(target, text);
}

// The name of the control that has the focus: a cell's editor counts as
// its grid.
inline QString focusName()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && w->objectName() != QLatin1String("qt_scrollarea_viewport"))
            return w->objectName();
    return {};
}

// A task as typed into the editor's grid, a row of cells each.
using Rows = std::vector<std::vector<QString>>;

// The task the rows type, as the editor accepts it (makeTask).
inline ProblemState typedTask(const Rows &rows)
{
    std::vector<std::vector<double>> costs;
    for (const auto &row : rows) {
        costs.emplace_back();
        for (const QString &cell : row)
            costs.back().push_back(cell.toDouble());
    }
    return makeTask(costs);
}

// What Qt says on standard error (warnings and worse) from its making until
// taken() or its end; the handler before it is put back then.
class QtWarnings
{
public:
    QtWarnings()
    {
        const std::lock_guard lock(mutex());
        said().clear();
        m_previous = qInstallMessageHandler(record);
    }
    ~QtWarnings() { stop(); }
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;

    // Stops listening and gives what was said.
    [[nodiscard]] QStringList taken()
    {
        stop();
        const std::lock_guard lock(mutex());
        return said();
    }

private:
    static QStringList &said()
    {
        static QStringList messages;
        return messages;
    }
    static std::mutex &mutex()
    {
        static std::mutex lock;
        return lock;
    }
    static void record(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
        const std::lock_guard lock(mutex());
        said().append(message);
    }
    void stop()
    {
        if (m_listening)
            qInstallMessageHandler(m_previous);
        m_listening = false;
    }

    QtMessageHandler m_previous = nullptr;
    bool m_listening = true;
};

// Types the task into the editor, as many cities as it has rows, and solves it.
inline void solve(UiFixture &ui, const Rows &rows)
{
    ui.runTaskCommand([&](QDialog &) {
        ui.stepCitiesTo(static_cast<int>(rows.size()));
        QVERIFY(ui.typeTask(rows));
        ui.click("bbOK");
    });
}

// The worked example: proved optimal by the first descent.
inline const Rows FourCities = {
    {"", "8", "2", "3"},
    {"5", "", "2", "2"},
    {"2", "3", "", "4"},
    {"7", "7", "3", ""},
};

// Its tour costs 18 and is not proved: a branch left behind has bound 16,
// and a tour of 17 exists.
inline const Rows NotProved = {
    {"", "6", "1", "7"},
    {"3", "", "1", "6"},
    {"8", "6", "", "6"},
    {"5", "8", "1", ""},
};

// The main window's panes, found by the names the windows give them.
inline QTextEdit &resultsOf(const TMainForm &main)
{
    auto *pane = main.findChild<QTextEdit *>(QStringLiteral("Results"));
    Q_ASSERT(pane);
    return *pane;
}

inline TreePicture &graphOf(const TMainForm &main)
{
    auto *picture = main.findChild<TreePicture *>(QStringLiteral("Graph"));
    Q_ASSERT(picture);
    return *picture;
}

// The lines a text pane shows, a block each.
inline QStringList paneLines(const QTextEdit &pane)
{
    QStringList lines;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

// (line, character) of every bold character a text pane shows.
inline std::set<std::pair<int, int>> paneBold(const QTextEdit &pane)
{
    std::set<std::pair<int, int>> bold;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
                for (int i = 0; i < it.fragment().length(); ++i)
                    bold.insert({block.blockNumber(), it.fragment().position() - block.position() + i});
    return bold;
}

// The lines of a log, and (line, character) of every bold character in it:
// what a pane showing it must show.
inline QStringList logLines(const LogText &log)
{
    QStringList lines;
    for (const std::string &line : log.lines)
        lines.append(QString::fromStdString(line));
    return lines;
}

inline std::set<std::pair<int, int>> logBold(const LogText &log)
{
    std::set<std::pair<int, int>> bold;
    for (const BoldRun &run : log.bold)
        for (int i = 0; i < BoldRunLength; ++i)
            bold.insert({run.line, run.column + i});
    return bold;
}

// The pixels of two pictures of a control that differ plainly, by at least
// a quarter of the scale in some colour: a tint that only shades the edges
// of a picture is not seen.
inline int plainChanges(const QImage &before, const QImage &after)
{
    int changed = 0;
    const QImage a = before.convertToFormat(QImage::Format_RGB32);
    const QImage b = after.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            changed += most >= 64;
        }
    }
    return changed;
}

} // namespace vetrama::test
