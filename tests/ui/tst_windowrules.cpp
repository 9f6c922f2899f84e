#include "UiFixture.h"
#include "WindowParts.h"
#include "support/Rules.h"

#include "cli/SolverRuns.h"
#include "core/RuleNames.h"
#include "core/Search.h"
#include "ui/windows/SearchTreeForm.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vetrama;

Q_DECLARE_METATYPE(vetrama::BranchRules)

namespace {

using test::Rows;

// Five cities on which both conventions change the first descent, the
// two together leave a branch to take up, and the continuation differs from
// the one the program's own rules make.
const Rows Task = {
    {"", "6", "8", "8", "6"}, {"5", "", "4", "3", "4"}, {"2", "5", "", "9", "8"},
    {"6", "8", "5", "", "2"}, {"2", "9", "7", "3", ""},
};

const BranchRules Book{ForcedZero::Infinite, TieRule::Exclude, SearchOrder::Descent};

// The task as vetrama-solve reads it from standard input.
QByteArray taskText(const Rows &rows)
{
    QByteArray text;
    for (const auto &row : rows) {
        for (const QString &cell : row)
            text += ' ' + (cell.isEmpty() ? QByteArray("...") : cell.toUtf8());
        text += '\n';
    }
    return text;
}

QStringList ruleArguments(const BranchRules &rules)
{
    return {QStringLiteral("--forced-zero"), QString::fromUtf8(ForcedZeroName(rules.forcedZero).data()),
            QStringLiteral("--tie"),         QString::fromUtf8(TieRuleName(rules.tie).data()),
            QStringLiteral("--order"),       QString::fromUtf8(SearchOrderName(rules.order).data())};
}

// The log vetrama-solve writes for the task under the rules, a line each.
QStringList commandLineLog(const Rows &rows, const BranchRules &rules, bool continued)
{
    QStringList arguments = ruleArguments(rules);
    arguments << QStringLiteral("--decimal-separator") << QStringLiteral(".");
    if (continued)
        arguments << QStringLiteral("--continue");
    arguments << QStringLiteral("-");
    const test::Run run = test::Solve(arguments, taskText(rows));
    if (run.exitCode != 0)
        return {QStringLiteral("vetrama-solve failed: ") + QString::fromUtf8(run.err)};
    QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The nodes of a search tree as text, one a line, for comparing trees.
QStringList treeText(const std::vector<SearchNode> &tree)
{
    QStringList nodes;
    for (const SearchNode &node : tree) {
        nodes << QStringLiteral("%1 (%2;%3) %4 %5 %6")
                     .arg(node.parent.value_or(-1))
                     .arg(node.row)
                     .arg(node.col)
                     .arg(node.included)
                     .arg(node.bound)
                     .arg(int(node.status));
    }
    return nodes;
}

// The search-tree window's picture saved as SVG.
QByteArray savedTree(UiFixture &ui, const QString &path)
{
    ui.main().mmSearchTreeClick();
    auto *window = ui.main().findChild<TSearchTreeForm *>();
    if (!window)
        return {};
    ui.dialogs.fileAnswers.push_back(path);
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("tbSaveSvg")), Qt::LeftButton);
    return test::ReadAll(path);
}

} // namespace

class TestWindowRules : public QObject
{
    Q_OBJECT

private slots:
    void windowSolvesAsTheCommandLine_data();
    void windowSolvesAsTheCommandLine();
    void continuationFollowsTheSolvesRules();
    void treeWindowFollowsTheSolvesRules();
};

void TestWindowRules::windowSolvesAsTheCommandLine_data()
{
    QTest::addColumn<BranchRules>("rules");
    const auto [infinite, exclude, bestFirst, all] = test::OtherRules{};
    QTest::newRow("infinite, exclude") << Book;
    QTest::newRow("infinite") << infinite;
    QTest::newRow("exclude") << exclude;
    QTest::newRow("best first") << bestFirst;
    QTest::newRow("all three") << all;
}

// The settings' rules reach the solve and its continuation: the window
// writes the log vetrama-solve writes with the same options, line for line.
void TestWindowRules::windowSolvesAsTheCommandLine()
{
    QFETCH(BranchRules, rules);
    UiFixture ui;
    TMainForm &main = ui.main();
    ui.state.settings.Rules = rules;
    test::solve(ui, Task);
    QVERIFY(main.session().recording());
    QVERIFY(main.session().recording()->rules() == rules);
    const QStringList solved = test::paneLines(test::resultsOf(main));
    QCOMPARE(solved, commandLineLog(Task, rules, false));
    if (rules.forcedZero != ForcedZero::Zero || rules.tie != TieRule::Include)
        QVERIFY(solved != commandLineLog(Task, {}, false));

    main.mmContinueClick();
    QCOMPARE(test::paneLines(test::resultsOf(main)), commandLineLog(Task, rules, true));
}

// Settings changed after the solve count from the next solve: the
// continuation (F9) goes on by the rules the solve was made with.
void TestWindowRules::continuationFollowsTheSolvesRules()
{
    UiFixture ui;
    TMainForm &main = ui.main();
    ui.state.settings.Rules = Book;
    test::solve(ui, Task);
    ui.state.settings.Rules = {};
    main.mmContinueClick();
    const QStringList continued = test::paneLines(test::resultsOf(main));
    QCOMPARE(continued, commandLineLog(Task, Book, true));
    // The continuation by the program's own rules is another one.
    const QStringList own = commandLineLog(Task, {}, true);
    const QStringList bookSolve = commandLineLog(Task, Book, false);
    const QStringList ownSolve = commandLineLog(Task, {}, false);
    QVERIFY(continued.mid(bookSolve.size()) != own.mid(ownSolve.size()));
    // The replay's last steps show the solve's continuation, its tree that
    // of the whole search by the solve's rules.
    const SearchOutcome whole = SearchTask(test::typedTask(Task), NumberLabels{}, MaxSearchBranches, Book);
    QCOMPARE(treeText(main.session().recording()->step(main.session().recording()->lastStep()).tree),
             treeText(whole.tree));
    QVERIFY(treeText(whole.tree) != treeText(SearchTask(test::typedTask(Task), NumberLabels{}).tree));

    // The next solve takes the settings as they are now.
    test::solve(ui, Task);
    QCOMPARE(test::paneLines(test::resultsOf(main)), ownSolve);
}

// Before the continuation, the tree window shows the first descent's tree
// by the solve's rules, also when the settings changed since: as
// vetrama-solve draws it with those rules.
void TestWindowRules::treeWindowFollowsTheSolvesRules()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString expected = dir.filePath(QStringLiteral("solver.svg"));
    QStringList arguments = ruleArguments(Book);
    arguments << QStringLiteral("--tree-svg") << expected << QStringLiteral("-");
    const test::Run run = test::Solve(arguments, taskText(Task));
    QCOMPARE(run.exitCode, 0);
    const QString own = dir.filePath(QStringLiteral("own.svg"));
    QCOMPARE(test::Solve({QStringLiteral("--tree-svg"), own, QStringLiteral("-")}, taskText(Task)).exitCode,
             0);
    QVERIFY(test::ReadAll(expected) != test::ReadAll(own));

    UiFixture ui;
    ui.state.settings.Rules = Book;
    test::solve(ui, Task);
    ui.state.settings.Rules = {};
    const QByteArray shown = savedTree(ui, dir.filePath(QStringLiteral("window.svg")));
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown, test::ReadAll(expected));
}

QTEST_MAIN(TestWindowRules)
#include "tst_windowrules.moc"
