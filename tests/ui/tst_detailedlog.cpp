#include "UiFixture.h"
#include "WindowParts.h"

#include "ui/windows/PropsForm.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace vetrama;

namespace {

using test::Rows;
using test::solve;

QAction &action(const UiFixture &ui, const char *name)
{
    auto *found = ui.main().findChild<QAction *>(QLatin1String(name));
    Q_ASSERT(found);
    return *found;
}

// How many step tables the pane shows with their arithmetic.
int explainedTables(const UiFixture &ui)
{
    return int(
        test::paneLines(test::resultsOf(ui.main())).count(QStringLiteral(" Константы приведения строк:")));
}

// The menu as the user opens it: the items show the settings as they are.
void openSolutionMenu(const UiFixture &ui)
{
    auto *menu = ui.main().findChild<QMenu *>(QStringLiteral("mmSolution"));
    QVERIFY(menu);
    menu->popup(QPoint(0, 0));
    menu->hide();
}

} // namespace

class TestDetailedLog : public QObject
{
    Q_OBJECT

private slots:
    void menuAndDialogShareTheSetting();
    void solveAndContinuationFollowTheSetting();
    void checkYourselfPicksCellsOfNumberedTables_data();
    void checkYourselfPicksCellsOfNumberedTables();
};

void TestDetailedLog::menuAndDialogShareTheSetting()
{
    UiFixture ui;
    QAction &item = action(ui, "mmDetailedLog");
    QVERIFY(item.isCheckable());
    QVERIFY(!ui.state.settings.DetailedLog);
    item.trigger();
    QVERIFY(ui.state.settings.DetailedLog);
    QVERIFY(item.isChecked());

    TPropsForm props(ui.state.settings, ui.dialogs, ui.main());
    props.show();
    auto *box = props.findChild<QCheckBox *>(QStringLiteral("cbDetailedLog"));
    QVERIFY(box);
    QVERIFY(box->isChecked());
    box->setChecked(false);
    QTest::mouseClick(props.findChild<QPushButton *>(QStringLiteral("bbOK")), Qt::LeftButton);
    QVERIFY(!ui.state.settings.DetailedLog);
    // The dialog's change shows in the menu when it opens.
    openSolutionMenu(ui);
    QVERIFY(!item.isChecked());

    // Cancel keeps what the settings were.
    props.show();
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    QTest::mouseClick(props.findChild<QPushButton *>(QStringLiteral("bbCancel")), Qt::LeftButton);
    QVERIFY(!ui.state.settings.DetailedLog);
}

void TestDetailedLog::solveAndContinuationFollowTheSetting()
{
    UiFixture ui;
    TMainForm &main = ui.main();
    solve(ui, test::NotProved);
    QCOMPARE(explainedTables(ui), 0);
    const QStringList plain = test::paneLines(test::resultsOf(main));

    action(ui, "mmDetailedLog").trigger();
    solve(ui, test::NotProved);
    QCOMPARE(explainedTables(ui), 3);
    QVERIFY(test::paneLines(test::resultsOf(main)).contains(QStringLiteral("       1    2    3    4")));
    QVERIFY(main.session().recording()->explained());
    // Turned off after the solve, the continuation still goes on as the
    // solve's log began: the setting counts from the next solve.
    action(ui, "mmDetailedLog").trigger();
    QVERIFY(!ui.state.settings.DetailedLog);
    main.mmContinueClick();
    QCOMPARE(explainedTables(ui), 6);
    QCOMPARE(test::paneLines(test::resultsOf(main)), test::logLines(main.session().recording()->log()));

    solve(ui, test::NotProved);
    QCOMPARE(test::paneLines(test::resultsOf(main)), plain);
}

void TestDetailedLog::checkYourselfPicksCellsOfNumberedTables_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("onNumber"); // the click falls on the row's number

    QTest::newRow("first cell") << 1 << 1 << false;
    QTest::newRow("inner cell") << 3 << 2 << false;
    QTest::newRow("last cell") << 4 << 4 << false;
    QTest::newRow("row number") << 2 << 1 << true;
}

// The question of step 1 stands beside the log, whose last table (the
// task, numbered in the detailed log) takes the click on a cell.
void TestDetailedLog::checkYourselfPicksCellsOfNumberedTables()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, onNumber);
    UiFixture ui;
    TMainForm &main = ui.main();
    action(ui, "mmDetailedLog").trigger();
    solve(ui, test::FourCities);
    main.mmCheckYourselfClick();
    QCOMPARE(main.replay().shownStep(), 0);
    bool asked = false;
    ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
        asked = true;
        // The reduction is asked first: on to the cell.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbSkip")), Qt::LeftButton);
        QTextEdit &pane = test::resultsOf(main);
        QTextBlock line = pane.document()->lastBlock();
        while (line.isValid() && !line.text().startsWith(QStringLiteral(" Шаг № ")))
            line = line.previous();
        line = line.next(); // the column numbers
        QCOMPARE(line.text().split(QLatin1Char(' '), Qt::SkipEmptyParts), (QStringList{"1", "2", "3", "4"}));
        for (int r = 0; r < row; ++r)
            line = line.next();
        const QStringList tokens = line.text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(tokens.size(), 5);
        QCOMPARE(tokens.front(), QString::number(row));
        // The last character of the cell, or the row's number.
        int end = 0;
        for (int c = 0; c <= (onNumber ? 0 : col); ++c)
            end = int(line.text().indexOf(tokens[c], end)) + int(tokens[c].size());
        QTextCursor at(line);
        at.setPosition(line.position() + end - 1);
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, pane.cursorRect(at).center() + QPoint(2, 0));
        const auto edit
            = [&](const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); };
        QCOMPARE(edit("nRow")->text(), onNumber ? QString() : QString::number(row));
        QCOMPARE(edit("nCol")->text(), onNumber ? QString() : QString::number(col));
        dialog.reject();
    });
    action(ui, "mmNextStep").trigger();
    QVERIFY(asked);
}

QTEST_MAIN(TestDetailedLog)
#include "tst_detailedlog.moc"
