#pragma once

#include "support/ScriptedDialogs.h"
#include "ui/app/Application.h"
#include "ui/widgets/CostGrid.h"
#include "ui/widgets/UpDown.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/TaskForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace vetrama {

// The program's windows over a fresh state and scripted dialogs.
struct UiFixture
{
    AppState state;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<ProgramWindows> windows;

    UiFixture()
    {
        state.random.seed(12345);
        windows = std::make_unique<ProgramWindows>(state, dialogs);
    }

    TMainForm &main() const { return windows->mainForm(); }
    TTaskForm &editor() const { return windows->taskForm(); }

    template<typename T>
    T *find(QWidget &window, const char *name) const
    {
        return window.findChild<T *>(QLatin1String(name));
    }
    TCostGrid *grid() const { return find<TCostGrid>(editor(), "Costs"); }
    QPushButton *button(const char *name) const { return find<QPushButton>(editor(), name); }
    QLineEdit *edit(const char *name) const { return find<QLineEdit>(editor(), name); }
    TUpDown *spin(const char *name) const { return find<TUpDown>(editor(), name); }

    // Clicks the cell (column, row from 1) and types text over what it held,
    // as a user would. False when no editor opened.
    [[nodiscard]] bool typeCell(int col, int row, const QString &text) const
    {
        TCostGrid *costs = grid();
        const QModelIndex index = costs->model()->index(row - 1, col - 1);
        QTest::mouseClick(costs->viewport(), Qt::LeftButton, {}, costs->visualRect(index).center());
        auto *line = qobject_cast<QLineEdit *>(costs->indexWidget(index));
        if (!line || line->isReadOnly())
            return false;
        line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            QTest::keyClicks(line, text);
        return true;
    }

    // Types rows of a task (an empty string for the diagonal) into the grid.
    [[nodiscard]] bool typeTask(const std::vector<std::vector<QString>> &rows) const
    {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (r != c && !typeCell(static_cast<int>(c + 1), static_cast<int>(r + 1), rows[r][c]))
                    return false;
        return true;
    }

    // Steps the count spin until it shows count.
    void stepCitiesTo(int count) const
    {
        TUpDown *cities = spin("udCities");
        for (int guard = 0; guard < MaxCities && edit("nCities")->text().toInt() != count; ++guard)
            QTest::mouseClick(edit("nCities")->text().toInt() < count ? cities->upButton()
                                                                      : cities->downButton(),
                              Qt::LeftButton);
    }

    void click(const char *name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Opens the editor through the task command; script drives it.
    void runTaskCommand(const test::ScriptedDialogs::ModalScript &script)
    {
        dialogs.modalScripts.push_back(script);
        main().mmTaskClick();
    }
};

} // namespace vetrama
