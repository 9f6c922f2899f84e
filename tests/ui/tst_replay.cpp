#include "UiFixture.h"
#include "WindowParts.h"

#include "support/Tasks.h"

#include "core/NullReporters.h"
#include "core/TreeRecording.h"
#include "ui/windows/CheckForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <set>

using namespace vetrama;

namespace {

using test::logBold;
using test::logLines;
using test::NotProved;
using test::paneBold;
using test::paneLines;
using test::Rows;
using test::solve;

// The worked example: proved optimal by the first descent.
const Rows &WorkedExample = test::FourCities;

// Its first descent finds 15 and is not proved: the continuation takes up
// branch 2, which forbids (4;1), and branch 3, which fixes (4;1) and
// forbids (1;2), and finds the optimal 14.
const Rows FiveCities = {{"", "2", "2", "3", "1"},
                         {"3", "", "4", "5", "2"},
                         {"6", "3", "", "6", "1"},
                         {"2", "8", "7", "", "4"},
                         {"3", "5", "3", "6", ""}};

// The picture the calls draw on a fresh picture of the window's size, from
// a pen of the given width.
QImage drawnPicture(std::span<const TreeDrawOp> ops, int penWidth = 1)
{
    TreePicture picture;
    picture.sizeBitmapToControl();
    picture.draw([&](TreeSurface &surface) {
        surface.setPen(Black, penWidth);
        PlayBack(surface, ops);
    });
    return picture.bitmap();
}

QAction &action(const UiFixture &ui, const char *name)
{
    auto *found = ui.main().findChild<QAction *>(QLatin1String(name));
    Q_ASSERT(found);
    return *found;
}

// Records what the search-tree window was asked to show.
class TreeViewerRecorder final : public SearchTreeViewer
{
public:
    std::vector<SearchOutcome> shown;
    void showSearch(const SearchOutcome &search, const NumberFormat &, const QString &) override
    {
        shown.push_back(search);
    }
    void present() override {}
    [[nodiscard]] bool isShown() const override { return true; }
};

// The nodes' kinds, in id order: what the tree window draws.
std::vector<std::pair<int, SearchNodeStatus>> nodesOf(const std::vector<SearchNode> &tree)
{
    std::vector<std::pair<int, SearchNodeStatus>> nodes;
    for (const SearchNode &node : tree)
        nodes.emplace_back(node.parent.value_or(-1), node.status);
    return nodes;
}

// Types text as a user would; what a test's keyboard cannot type (as "∞")
// goes in as an input method would put it.
void typeInto(QLineEdit *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else
            field->insert(c);
    }
}

QString stepLabel(const UiFixture &ui)
{
    const auto *label = ui.main().findChild<QLabel *>(QStringLiteral("lbStep"));
    return label && !label->isHidden() ? label->text() : QString();
}

} // namespace

class TestReplay : public QObject
{
    Q_OBJECT

private slots:
    void everyStepAsRecorded_data();
    void everyStepAsRecorded();
    void showRunsToTheEnd();
    void shortcuts_data();
    void shortcuts();
    void nothingToReplayBeforeASolve();
    void savingWholeSolveOrShownStep();
    void checkYourself_data();
    void checkYourself();
    void questionKinds_data();
    void questionKinds();
    void continuedBranchAsksAboutItsOwnMatrix();
    void questionLaidOutWhole();
    void tabLeavesTheTable();
    void scoreAtTheEnd_data();
    void scoreAtTheEnd();
    void answersReadAsTheGridDoes_data();
    void answersReadAsTheGridDoes();
    void checkYourselfShowsItsStateInTheMenu();
};

void TestReplay::everyStepAsRecorded_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("continued");
    QTest::addColumn<bool>("secondSolve"); // another task solved before
    QTest::newRow("worked example") << WorkedExample << false << false;
    QTest::newRow("continued iterations") << NotProved << true << false;
    QTest::newRow("worked example after another") << WorkedExample << false << true;
    QTest::newRow("continued after another") << NotProved << true << true;
}

// Step by step from the start, the pane holds the log and bold runs the
// recording gives for the step and the picture what its calls draw; the
// end is the whole solve as it was before the replay, to the byte and the
// pixel.
void TestReplay::everyStepAsRecorded()
{
    QFETCH(Rows, rows);
    QFETCH(bool, continued);
    QFETCH(bool, secondSolve);
    UiFixture ui;
    TMainForm &main = ui.main();
    TreeViewerRecorder viewer;
    main.setSearchTreeViewer(&viewer);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    if (secondSolve)
        solve(ui, NotProved);
    solve(ui, rows);
    if (continued) {
        QVERIFY(action(ui, "mmContinue").isEnabled());
        action(ui, "mmContinue").trigger();
    }
    QTextEdit &results = test::resultsOf(main);
    const QString wholeHtml = results.document()->toHtml();
    const QImage wholePicture = test::graphOf(main).bitmap();
    // The picture's frame is drawn with the pen the canvas had when the
    // solve began: a fresh canvas's, or the 2-pixel pen a solve's last
    // node leaves.
    const int penWidth = secondSolve ? 2 : 1;

    QVERIFY(main.session().recording().has_value());
    const SolveRecording &recording = *main.session().recording();
    const int last = recording.lastStep();
    QCOMPARE(last > recording.firstDescentSteps(), continued);
    QCOMPARE(main.replay().shownStep(), last);
    // The recorder changed nothing the solve writes.
    if (!continued)
        QCOMPARE(logLines(recording.log()), logLines(test::solvedLog(test::workedExample())));
    QCOMPARE(paneLines(results), logLines(recording.log()));

    main.mmSearchTreeClick();
    action(ui, "mmFirstStep").trigger();
    for (int k = 0; k <= last; ++k) {
        if (k > 0)
            action(ui, "mmNextStep").trigger();
        QCOMPARE(main.replay().shownStep(), k);
        const LogText log = recording.logAt(k);
        QCOMPARE(paneLines(results), logLines(log));
        QCOMPARE(paneBold(results), logBold(log));
        QVERIFY(test::graphOf(main).bitmap() == drawnPicture(recording.opsAt(k), penWidth));
        QCOMPARE(nodesOf(viewer.shown.back().tree), nodesOf(recording.step(k).tree));
        QCOMPARE(stepLabel(ui), k < last ? QStringLiteral("Шаг %1 из %2").arg(k).arg(last) : QString());
        QCOMPARE(action(ui, "mmNextStep").isEnabled(), k < last);
        QCOMPARE(action(ui, "mmPreviousStep").isEnabled(), k > 0);
    }
    // The first step's picture is the root alone; the last, the whole tree.
    QVERIFY(drawnPicture(recording.opsAt(0), penWidth) != wholePicture);
    QVERIFY(viewer.shown.back().recordNode.has_value());
    QCOMPARE(nodesOf(viewer.shown.back().tree), nodesOf(recording.step(last).tree));
    QCOMPARE(results.document()->toHtml(), wholeHtml);
    QVERIFY(test::graphOf(main).bitmap() == wholePicture);

    // Back a step, then to the end at once.
    action(ui, "mmPreviousStep").trigger();
    QCOMPARE(main.replay().shownStep(), last - 1);
    QVERIFY(results.document()->toHtml() != wholeHtml);
    action(ui, "mmLastStep").trigger();
    QCOMPARE(results.document()->toHtml(), wholeHtml);
    QVERIFY(test::graphOf(main).bitmap() == wholePicture);
    QCOMPARE(stepLabel(ui), QString());
}

// With a zero interval the show steps on at every turn of the event loop
// and stops at the end; started at the end it starts from the beginning.
void TestReplay::showRunsToTheEnd()
{
    UiFixture ui;
    ui.state.settings.ReplayInterval = 0;
    TMainForm &main = ui.main();
    solve(ui, WorkedExample);
    const int last = main.session().recording()->lastStep();
    QVERIFY(last >= 4);
    QAction &show = action(ui, "mmShow");
    QVERIFY(show.isCheckable());

    main.mmShowClick();
    QVERIFY(show.isChecked());
    QCOMPARE(main.replay().shownStep(), 0);
    std::vector<int> seen{main.replay().shownStep()};
    for (int turns = 0; show.isChecked() && turns < 1000; ++turns) {
        QCoreApplication::processEvents();
        if (main.replay().shownStep() != seen.back())
            seen.push_back(main.replay().shownStep());
    }
    QVERIFY(!show.isChecked());
    std::vector<int> everyStep(static_cast<std::size_t>(last + 1));
    std::iota(everyStep.begin(), everyStep.end(), 0);
    QCOMPARE(seen, everyStep);

    // Stopped halfway, it stays where it was.
    action(ui, "mmFirstStep").trigger();
    show.trigger();
    QVERIFY(show.isChecked());
    QCoreApplication::processEvents();
    show.trigger();
    QVERIFY(!show.isChecked());
    const int stoppedAt = main.replay().shownStep();
    QVERIFY(stoppedAt > 0 && stoppedAt < last);
    for (int turns = 0; turns < 20; ++turns)
        QCoreApplication::processEvents();
    QCOMPARE(main.replay().shownStep(), stoppedAt);
}

void TestReplay::shortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("stepAfter"); // -1: the last step

    QTest::newRow("first") << "mmFirstStep" << QKeySequence(Qt::ALT | Qt::Key_Home) << 0;
    QTest::newRow("previous") << "mmPreviousStep" << QKeySequence(Qt::ALT | Qt::Key_Left) << 1;
    QTest::newRow("next") << "mmNextStep" << QKeySequence(Qt::ALT | Qt::Key_Right) << 3;
    QTest::newRow("last") << "mmLastStep" << QKeySequence(Qt::ALT | Qt::Key_End) << -1;
    QTest::newRow("show") << "mmShow" << QKeySequence(Qt::Key_F5) << 2;
}

// Each key reaches its command in the window, from step 2.
void TestReplay::shortcuts()
{
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    QFETCH(int, stepAfter);
    UiFixture ui;
    ui.state.settings.ReplayInterval = 60000;
    TMainForm &main = ui.main();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    solve(ui, WorkedExample);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QAction &command = action(ui, name.toLatin1().constData());
    QCOMPARE(command.shortcut(), keys);
    QVERIFY(!command.icon().isNull());
    QVERIFY(command.statusTip().size() > command.toolTip().size());

    action(ui, "mmFirstStep").trigger();
    action(ui, "mmNextStep").trigger();
    action(ui, "mmNextStep").trigger();
    QCOMPARE(main.replay().shownStep(), 2);
    QTest::keySequence(&main, keys);
    QCOMPARE(main.replay().shownStep(), stepAfter < 0 ? main.session().recording()->lastStep() : stepAfter);
    // F5 starts the show (a minute a step here) and stops it again.
    QCOMPARE(action(ui, "mmShow").isChecked(), name == QStringLiteral("mmShow"));
}

void TestReplay::nothingToReplayBeforeASolve()
{
    UiFixture ui;
    for (const char *name : {"mmFirstStep", "mmPreviousStep", "mmNextStep", "mmLastStep", "mmShow"})
        QVERIFY2(!action(ui, name).isEnabled(), name);
    ui.main().mmShowClick();
    QVERIFY(!action(ui, "mmShow").isChecked());
    QCOMPARE(stepLabel(ui), QString());
}

// "Save all" while an early step is shown saves the whole solve, to the
// byte; the picture saved alone is that of the step shown.
void TestReplay::savingWholeSolveOrShownStep()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    UiFixture ui;
    TMainForm &main = ui.main();
    solve(ui, NotProved);
    action(ui, "mmContinue").trigger();
    const auto save = [&](const QString &name) {
        ui.dialogs.fileAnswers
            = {dir.filePath(name + QStringLiteral(".rtf")), dir.filePath(name + QStringLiteral(".bmp"))};
        main.mmSaveAllClick();
        QFile log(dir.filePath(name + QStringLiteral(".rtf")));
        QFile picture(dir.filePath(name + QStringLiteral(".bmp")));
        if (!log.open(QIODevice::ReadOnly) || !picture.open(QIODevice::ReadOnly))
            return QByteArray();
        return log.readAll() + picture.readAll();
    };
    const QByteArray whole = save(QStringLiteral("whole"));
    QVERIFY(!whole.isEmpty());

    action(ui, "mmFirstStep").trigger();
    action(ui, "mmNextStep").trigger();
    QCOMPARE(main.replay().shownStep(), 1);
    QVERIFY(test::graphOf(main).bitmap()
            != drawnPicture(main.session().recording()->opsAt(main.session().recording()->lastStep())));
    QCOMPARE(save(QStringLiteral("step")), whole);
    QVERIFY(ui.dialogs.messages.empty());
    QCOMPARE(main.replay().shownStep(), 1);

    // The picture alone is the step on the screen.
    const QString stepPicture = dir.filePath(QStringLiteral("step1.bmp"));
    ui.dialogs.fileAnswers = {stepPicture};
    main.mmSaveGraphClick();
    const QImage saved(stepPicture);
    QCOMPARE(saved.size(), QSize(300, 470));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             test::graphOf(main).bitmap().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(main.replay().shownStep(), 1);
}

void TestReplay::checkYourself_data()
{
    QTest::addColumn<QString>("reduction"); // empty: both questions skipped
    QTest::addColumn<QString>("pick"); // the cell clicked in the "log" or the dialog's "table", or "typed"
    QTest::addColumn<bool>("wrongCell");
    QTest::addColumn<bool>("reductionRight");
    QTest::addColumn<bool>("cellRight");

    QTest::newRow("both right, cell clicked in the log") << "right"
                                                         << "log" << false << true << true;
    QTest::newRow("both right, cell clicked in the dialog") << "right"
                                                            << "table" << false << true << true;
    QTest::newRow("both right, cell typed") << "right"
                                            << "typed" << false << true << true;
    QTest::newRow("reduction wrong") << "wrong"
                                     << "typed" << false << false << true;
    QTest::newRow("cell wrong, clicked in the log") << "right"
                                                    << "log" << true << true << false;
    QTest::newRow("cell wrong, clicked in the dialog") << "right"
                                                       << "table" << true << true << false;
    QTest::newRow("skipped") << ""
                             << "typed" << false << false << false;
}

// Step 1 of the worked example is asked about before it shows, with the
// questions chosen by default (the reduction, then the cell), one at a
// time: the answers are judged against the recording, the score counts
// them, a skip counts nothing, and the step shows only afterwards.
void TestReplay::checkYourself()
{
    QFETCH(QString, reduction);
    QFETCH(QString, pick);
    QFETCH(bool, wrongCell);
    QFETCH(bool, reductionRight);
    QFETCH(bool, cellRight);
    UiFixture ui;
    TMainForm &main = ui.main();
    solve(ui, WorkedExample);
    main.mmCheckYourselfClick();
    QVERIFY(action(ui, "mmCheckYourself").isChecked());
    QCOMPARE(main.replay().shownStep(), 0);
    QVERIFY(!action(ui, "mmLastStep").isEnabled());
    const StepAnswer answer = *main.session().recording()->step(1).answer;
    // The worked example's first table has "^" cells besides the chosen one.
    QVERIFY(!answer.alternatives.empty());
    const bool skip = reduction.isEmpty();

    // Commands that run before the question and wait while it is open.
    const char *const Waiting[] = {"mmNextStep", "mmShow", "mmTask", "mmSearchTree", "mmCheckYourself"};
    for (const char *name : Waiting)
        QVERIFY2(action(ui, name).isEnabled(), name);
    bool asked = false;
    ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
        asked = true;
        // Nothing of step 1 shows yet, and no command runs until it is
        // answered.
        QCOMPARE(main.replay().shownStep(), 0);
        for (const char *name : Waiting)
            QVERIFY2(!action(ui, name).isEnabled(), name);
        QCOMPARE(paneLines(test::resultsOf(main)), logLines(main.session().recording()->logAt(0)));
        const auto edit
            = [&](const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); };
        const auto label = [&](const char *name) { return dialog.findChild<QLabel *>(QLatin1String(name)); };
        const auto button
            = [&](const char *name) { return dialog.findChild<QPushButton *>(QLatin1String(name)); };
        if (skip) {
            QTest::mouseClick(button("bbSkip"), Qt::LeftButton);
            QVERIFY(dialog.isVisible());
            QTest::mouseClick(button("bbSkip"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
            return;
        }
        const double given = reduction == QStringLiteral("right") ? answer.reduction : answer.reduction + 1;
        QVERIFY(edit("nReduction")->isVisible());
        QVERIFY(!edit("nRow")->isVisible());
        QTest::keyClicks(edit("nReduction"), QString::fromStdString(FormatNumber(given)));
        QTest::mouseClick(button("bbCheck"), Qt::LeftButton);
        const QString verdictOf[] = {QStringLiteral("Неверно."), QStringLiteral("Верно.")};
        QVERIFY(label("lResult")->text().startsWith(verdictOf[reductionRight]));
        QVERIFY(label("lResult")->text().contains(QString::fromStdString(FormatNumber(answer.reduction))));
        QCOMPARE(label("lScore")->text(), QStringLiteral("Счет: верно %1 из 1").arg(int(reductionRight)));
        // On to the cell.
        QTest::mouseClick(button("bbCheck"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(edit("nRow")->isVisible());
        QCOMPARE(label("lResult")->text(), QString());

        // A wrong cell: one neither chosen nor an alternative.
        std::pair<int, int> cell{answer.row, answer.col};
        if (wrongCell) {
            for (int r = 4; r >= 1 && cell == std::pair{answer.row, answer.col}; --r)
                for (int c = 4; c >= 1; --c)
                    if (r != c && std::pair{r, c} != std::pair{answer.row, answer.col}
                        && std::find(answer.alternatives.begin(), answer.alternatives.end(), std::pair{r, c})
                               == answer.alternatives.end()) {
                        cell = {r, c};
                        break;
                    }
        }
        if (pick == QStringLiteral("log")) {
            // The cell in the log's last table, on its last character.
            QTextEdit &pane = test::resultsOf(main);
            QTextBlock line = pane.document()->lastBlock();
            while (line.isValid() && !line.text().startsWith(QStringLiteral(" Шаг № ")))
                line = line.previous();
            for (int r = 0; r < cell.first; ++r)
                line = line.next();
            const QStringList cells = line.text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QCOMPARE(cells.size(), 4);
            int end = 0;
            for (int c = 0; c < cell.second; ++c)
                end = int(line.text().indexOf(cells[c], end)) + int(cells[c].size());
            QTextCursor at(line);
            at.setPosition(line.position() + end - 1);
            QTest::mouseClick(pane.viewport(), Qt::LeftButton, {},
                              pane.cursorRect(at).center() + QPoint(2, 0));
            QCOMPARE(edit("nRow")->text(), QString::number(cell.first));
            QCOMPARE(edit("nCol")->text(), QString::number(cell.second));
        } else if (pick == QStringLiteral("table")) {
            auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("Table"));
            const QModelIndex index = table->model()->index(cell.first - 1, cell.second - 1);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
            QCOMPARE(edit("nRow")->text(), QString::number(cell.first));
        } else {
            QTest::keyClicks(edit("nRow"), QString::number(cell.first));
            QTest::keyClicks(edit("nCol"), QString::number(cell.second));
        }
        QTest::mouseClick(button("bbCheck"), Qt::LeftButton);
        QVERIFY(label("lResult")->text().startsWith(verdictOf[cellRight]));
        QVERIFY(label("lResult")->text().contains(QStringLiteral("(%1;%2)").arg(answer.row).arg(answer.col)));
        QVERIFY(label("lResult")->text().contains(QStringLiteral("«^»")));
        QCOMPARE(label("lScore")->text(),
                 QStringLiteral("Счет: верно %1 из 2").arg(int(reductionRight) + int(cellRight)));
        QCOMPARE(main.replay().shownStep(), 0);
        QTest::mouseClick(button("bbCheck"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    action(ui, "mmNextStep").trigger();
    QVERIFY(asked);
    QCOMPARE(main.replay().shownStep(), 1);
    for (const char *name : {"mmTask", "mmSearchTree", "mmCheckYourself"})
        QVERIFY2(action(ui, name).isEnabled(), name);
    QCOMPARE(main.replay().checkScore().asked, skip ? 0 : 2);
    QCOMPARE(main.replay().checkScore().right, int(reductionRight) + int(cellRight));

    // Back and on again over a step already shown asks nothing.
    action(ui, "mmPreviousStep").trigger();
    action(ui, "mmNextStep").trigger();
    QCOMPARE(main.replay().shownStep(), 1);

    // Closing the question shows nothing.
    ui.dialogs.modalScripts.push_back([](QDialog &dialog) { dialog.reject(); });
    action(ui, "mmNextStep").trigger();
    QCOMPARE(main.replay().shownStep(), 1);
    QCOMPARE(ui.dialogs.modals.size(), std::size_t(3)); // the editor and two questions
    QCOMPARE(ui.dialogs.unscripted, 0);
}

void TestReplay::questionKinds_data()
{
    QTest::addColumn<int>("kind");      // CheckQuestion
    QTest::addColumn<QString>("given"); // "right", "wrong", or typed as it stands
    QTest::addColumn<int>("graded");    // 1 right, 0 wrong, -1 not answered

    const std::pair<const char *, CheckQuestion> kinds[] = {{"reduction", CheckQuestion::Reduction},
                                                            {"penalty", CheckQuestion::Penalty},
                                                            {"cell", CheckQuestion::Cell},
                                                            {"child", CheckQuestion::Child}};
    for (const auto &[name, kind] : kinds) {
        QTest::addRow("%s right", name) << int(kind) << "right" << 1;
        QTest::addRow("%s wrong", name) << int(kind) << "wrong" << 0;
        QTest::addRow("%s empty", name) << int(kind) << "" << -1;
    }
    QTest::newRow("reduction blanks only") << int(CheckQuestion::Reduction) << "   " << -1;
    QTest::newRow("reduction not a number") << int(CheckQuestion::Reduction) << "abc" << -1;
    QTest::newRow("reduction infinite") << int(CheckQuestion::Reduction) << "∞" << 0;
    QTest::newRow("penalty not a number") << int(CheckQuestion::Penalty) << "1..2" << -1;
    QTest::newRow("cell row only") << int(CheckQuestion::Cell) << "row" << -1;
    QTest::newRow("cell outside the matrix") << int(CheckQuestion::Cell) << "9" << -1;
}

// Each kind of question alone, at step 3 of the worked example (its
// penalty question names a zero other than the chosen cell's): a right
// answer is graded right, a wrong one wrong, both with the right answer
// and its reason; an empty or unreadable one is not graded, not counted
// and asks again.
void TestReplay::questionKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, given);
    QFETCH(int, graded);
    const auto question = CheckQuestion(kind);
    UiFixture ui;
    TMainForm &main = ui.main();
    solve(ui, WorkedExample);
    const int k = 3;
    const RecordedStep step = main.session().recording()->step(k);
    QVERIFY(step.arithmetic);
    const BranchStep &numbers = *step.arithmetic;
    main.mmCheckYourselfClick();

    const char *const Boxes[] = {"cbAskReduction", "cbAskPenalty", "cbAskCell", "cbAskChild"};
    ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
        const auto box = [&](int q) { return dialog.findChild<QCheckBox *>(QLatin1String(Boxes[q])); };
        // This kind alone: ticked first, the others cleared.
        box(kind)->setChecked(true);
        for (int q = 0; q < CheckQuestionCount; ++q)
            if (q != kind)
                box(q)->setChecked(false);
        // The last kind left cannot be cleared.
        QVERIFY(!box(kind)->isEnabled());
        // The choice applies from the next question: this one is skipped.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbSkip")), Qt::LeftButton);
        while (dialog.isVisible())
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbSkip")), Qt::LeftButton);
    });
    for (int s = 2; s < k; ++s)
        ui.dialogs.modalScripts.push_back([](QDialog &dialog) { dialog.accept(); });
    action(ui, "mmNextStep").trigger();
    action(ui, "mmNextStep").trigger();
    QCOMPARE(main.replay().shownStep(), k - 1);
    QCOMPARE(main.replay().checkScore().asked, 0);

    QString shown;
    ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
        auto &form = static_cast<TCheckForm &>(dialog);
        QCOMPARE(form.question(), std::optional(question));
        const auto edit
            = [&](const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); };
        const auto number = [](double value) { return QString::fromStdString(FormatNumber(value)); };
        QString expectedReason;
        switch (question) {
        case CheckQuestion::Reduction: {
            const double sum = numbers.reached.constants.sum;
            typeInto(edit("nReduction"), given == "right"   ? number(sum)
                                         : given == "wrong" ? number(sum + 1)
                                                            : given);
            expectedReason = QStringLiteral("H = %1 + %2 = %3")
                                 .arg(number(numbers.reached.base), number(sum), number(numbers.bound));
            break;
        }
        case CheckQuestion::Penalty: {
            // The zero named, and its penalty as the step computed it.
            const QString asked = dialog.findChild<QLabel *>(QStringLiteral("lPenalty"))->text();
            const auto zero
                = std::find_if(numbers.zeros.begin(), numbers.zeros.end(), [&](const ZeroEstimate &z) {
                      return asked.contains(QStringLiteral("(%1;%2)").arg(z.row).arg(z.col));
                  });
            QVERIFY(zero != numbers.zeros.end());
            QVERIFY(zero->row != numbers.cell.Row || zero->col != numbers.cell.Col);
            typeInto(edit("nPenalty"), given == "right"   ? number(zero->penalty)
                                       : given == "wrong" ? number(zero->penalty + 1)
                                                          : given);
            expectedReason = QStringLiteral("%1 + %2 = %3")
                                 .arg(number(zero->rowMin), number(zero->colMin), number(zero->penalty));
            break;
        }
        case CheckQuestion::Cell: {
            std::pair<int, int> cell{numbers.cell.Row, numbers.cell.Col};
            if (given == "wrong")
                cell = {cell.second, cell.first}; // its mirror: forbidden or no zero of the largest penalty
            if (given == "right" || given == "wrong") {
                QTest::keyClicks(edit("nRow"), QString::number(cell.first));
                QTest::keyClicks(edit("nCol"), QString::number(cell.second));
            } else if (given == "row") {
                QTest::keyClicks(edit("nRow"), QString::number(cell.first));
            } else {
                QTest::keyClicks(edit("nRow"), given);
                QTest::keyClicks(edit("nCol"), given);
            }
            expectedReason = QStringLiteral("(%1;%2)").arg(numbers.cell.Row).arg(numbers.cell.Col);
            break;
        }
        case CheckQuestion::Child: {
            const bool include = given == "right" ? numbers.include : !numbers.include;
            if (!given.isEmpty())
                QTest::mouseClick(dialog.findChild<QRadioButton *>(include ? QStringLiteral("rbInclude")
                                                                           : QStringLiteral("rbExclude")),
                                  Qt::LeftButton, {}, QPoint(4, 4));
            expectedReason = numbers.include ? QStringLiteral("включению") : QStringLiteral("исключению");
            break;
        }
        }
        auto *check = dialog.findChild<QPushButton *>(QStringLiteral("bbCheck"));
        QTest::mouseClick(check, Qt::LeftButton);
        shown = dialog.findChild<QLabel *>(QStringLiteral("lResult"))->text();
        if (graded < 0) {
            // Asked again: still open on the same question, nothing counted.
            QVERIFY2(shown.contains(QStringLiteral("«Пропустить»")), qPrintable(shown));
            QCOMPARE(form.question(), std::optional(question));
            QCOMPARE(check->text(), QStringLiteral("Проверить"));
            QCOMPARE(main.replay().checkScore().asked, 0);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbSkip")), Qt::LeftButton);
        } else {
            QVERIFY2(shown.startsWith(graded ? QStringLiteral("Верно.") : QStringLiteral("Неверно.")),
                     qPrintable(shown));
            QVERIFY2(shown.contains(expectedReason),
                     qPrintable(shown + QStringLiteral(" / ") + expectedReason));
            QTest::mouseClick(check, Qt::LeftButton);
        }
        // Only the chosen kind was asked.
        QVERIFY(!dialog.isVisible());
    });
    action(ui, "mmNextStep").trigger();
    QCOMPARE(main.replay().shownStep(), k);
    QCOMPARE(main.replay().checkScore().asked, graded < 0 ? 0 : 1);
    QCOMPARE(main.replay().checkScore().right, graded > 0 ? 1 : 0);
    QCOMPARE(ui.dialogs.unscripted, 0);
}

// The first table of a branch the continuation took up reduces the task
// with the cells the branch takes away: the dialog shows that matrix, not
// the table before it in the log, and answers worked out from it are right.
void TestReplay::continuedBranchAsksAboutItsOwnMatrix()
{
    UiFixture ui;
    TMainForm &main = ui.main();
    solve(ui, FiveCities);
    main.mmCheckYourselfClick();
    const int firstDescent = main.session().recording()->lastStep();
    for (int k = 1; k <= firstDescent; ++k) {
        ui.dialogs.modalScripts.push_back([](QDialog &dialog) { dialog.accept(); });
        action(ui, "mmNextStep").trigger();
    }
    action(ui, "mmContinue").trigger();
    QCOMPARE(main.replay().shownStep(), firstDescent);
    const SolveRecording &recording = *main.session().recording();
    QVERIFY(recording.lastStep() > firstDescent + 1);

    int branches = 0;
    for (int k = firstDescent + 1; k <= recording.lastStep(); ++k) {
        const RecordedStep &step = recording.step(k);
        QVERIFY(step.answer && step.arithmetic);
        // The matrix the step reduces, from the task and the decisions of
        // the branch the log names.
        const CostTable &shownBefore = recording.step(k - 1).matrix;
        bool rebuilt = step.arithmetic->reached.rebuilt;
        branches += rebuilt ? 1 : 0;
        ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
            auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("Table"));
            bool differsFromLogTable = false;
            for (int i = 1; i <= 5; ++i) {
                for (int j = 1; j <= 5; ++j) {
                    // Reduced, what is shown gives the step's table.
                    const QString text = table->item(i - 1, j - 1)->text();
                    const bool infinite = text == QStringLiteral("...");
                    QCOMPARE(infinite, IsInfinite(step.matrix(i, j)));
                    const QString inLog = IsInfinite(shownBefore(i, j))
                                              ? QStringLiteral("...")
                                              : QString::fromStdString(FormatNumber(shownBefore(i, j)));
                    if (!infinite)
                        QCOMPARE(text, rebuilt ? FiveCities[std::size_t(i - 1)][std::size_t(j - 1)] : inLog);
                    differsFromLogTable = differsFromLogTable || (!infinite && text != inLog);
                }
            }
            QCOMPARE(differsFromLogTable, rebuilt);
            // Right answers are graded right.
            QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("nReduction")),
                             QString::fromStdString(FormatNumber(step.arithmetic->reached.constants.sum)));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbCheck")), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbCheck")), Qt::LeftButton);
            QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("nRow")),
                             QString::number(step.arithmetic->cell.Row));
            QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("nCol")),
                             QString::number(step.arithmetic->cell.Col));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbCheck")), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbCheck")), Qt::LeftButton);
        });
        const int before = main.replay().checkScore().right;
        action(ui, "mmNextStep").trigger();
        QCOMPARE(main.replay().shownStep(), k);
        QCOMPARE(main.replay().checkScore().right, before + 2);
    }
    // Branch 2 forbids (4;1) and branch 3 fixes (4;1) and forbids (1;2).
    QCOMPARE(branches, 2);
    QCOMPARE(main.replay().checkScore().asked, main.replay().checkScore().right);
}

// A 5-city matrix stands whole above the answer fields, which every
// question's page lays below it, and every field has a name and a label.
void TestReplay::questionLaidOutWhole()
{
    UiFixture ui;
    TMainForm &main = ui.main();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    solve(ui, FiveCities);
    main.mmCheckYourselfClick();
    bool asked = false;
    ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
        asked = true;
        for (auto *box : dialog.findChildren<QCheckBox *>())
            box->setChecked(true);
        QCoreApplication::processEvents();
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("Table"));
        const QRect tableRect(table->mapTo(&dialog, QPoint(0, 0)), table->size());
        QVERIFY(dialog.rect().contains(tableRect));
        // Every cell shows whole.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                QVERIFY(table->viewport()->rect().contains(table->visualRect(table->model()->index(r, c))));
        auto &form = static_cast<TCheckForm &>(dialog);
        for (int page = 0; page < CheckQuestionCount && dialog.isVisible(); ++page) {
            QCoreApplication::processEvents();
            for (QWidget *field : dialog.findChildren<QWidget *>()) {
                if (!field->isVisible() || field == table || field->isAncestorOf(table)
                    || table->isAncestorOf(field)
                    || !(qobject_cast<QLineEdit *>(field) || qobject_cast<QAbstractButton *>(field)
                         || qobject_cast<QLabel *>(field)))
                    continue;
                const QRect place(field->mapTo(&dialog, QPoint(0, 0)), field->size());
                QVERIFY2(!place.intersects(tableRect), qPrintable(field->objectName()));
                QVERIFY2(dialog.rect().contains(place), qPrintable(field->objectName()));
                if (qobject_cast<QLineEdit *>(field) || qobject_cast<QRadioButton *>(field)) {
                    QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
                    const auto labels = dialog.findChildren<QLabel *>();
                    QVERIFY2(field == form.findChild<QRadioButton *>(QStringLiteral("rbExclude"))
                                 || std::any_of(labels.begin(), labels.end(),
                                                [&](QLabel *label) { return label->buddy() == field; }),
                             qPrintable(field->objectName()));
                }
            }
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbSkip")), Qt::LeftButton);
        }
        QVERIFY(!dialog.isVisible());
    });
    action(ui, "mmNextStep").trigger();
    QVERIFY(asked);
}

// Tab and Shift+Tab leave the dialog's table; the arrows move inside it,
// and Space picks the cell for the answer.
void TestReplay::tabLeavesTheTable()
{
    UiFixture ui;
    TMainForm &main = ui.main();
    solve(ui, FiveCities);
    main.mmCheckYourselfClick();
    ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
        QApplication::setActiveWindow(&dialog);
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("Table"));
        // The reduction first, then the cell.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbSkip")), Qt::LeftButton);
        table->setFocus(Qt::TabFocusReason);
        table->setCurrentCell(0, 0);
        QVERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("nRow"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Backtab);
        QVERIFY(!table->hasFocus());

        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Right);
        QVERIFY(table->hasFocus());
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), 1);
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("nRow"))->text(), QStringLiteral("2"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("nCol"))->text(), QStringLiteral("3"));
        dialog.reject();
    });
    action(ui, "mmNextStep").trigger();
    QCOMPARE(ui.dialogs.unscripted, 0);
}

void TestReplay::scoreAtTheEnd_data()
{
    QTest::addColumn<bool>("turnedOff"); // the check turned off halfway
    QTest::newRow("replay ends") << false;
    QTest::newRow("check turned off") << true;
}

// The score shows in the status bar when the replay ends or the check is
// turned off after answers; the log stays as it is.
void TestReplay::scoreAtTheEnd()
{
    QFETCH(bool, turnedOff);
    UiFixture ui;
    TMainForm &main = ui.main();
    solve(ui, WorkedExample);
    const SolveRecording &recording = *main.session().recording();
    const auto score = [&] {
        auto *label = main.findChild<QLabel *>(QStringLiteral("lbScore"));
        return label && !label->isHidden() ? label->text() : QString();
    };
    main.mmCheckYourselfClick();
    QCOMPARE(score(), QString());
    // Every reduction answered, right in steps 1 and 2, wrong after; no
    // cell answered.
    const auto answer = [&](int k) {
        ui.dialogs.modalScripts.push_back([&, k](QDialog &dialog) {
            const double sum = recording.step(k).arithmetic->reached.constants.sum;
            QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("nReduction")),
                             QString::fromStdString(FormatNumber(k <= 2 ? sum : sum + 1)));
            auto *check = dialog.findChild<QPushButton *>(QStringLiteral("bbCheck"));
            QTest::mouseClick(check, Qt::LeftButton);
            QTest::mouseClick(check, Qt::LeftButton);
            while (dialog.isVisible())
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbSkip")), Qt::LeftButton);
        });
    };
    const int last = recording.lastStep();
    const int until = turnedOff ? 3 : last;
    for (int k = 1; k <= until; ++k) {
        QCOMPARE(score(), QString());
        answer(k);
        action(ui, "mmNextStep").trigger();
        QCOMPARE(main.replay().shownStep(), k);
    }
    if (turnedOff)
        main.mmCheckYourselfClick();
    const int asked = until;
    QCOMPARE(main.replay().checkScore().asked, asked);
    QCOMPARE(score(), QStringLiteral("Проверь себя: верно 2 из %1").arg(asked));
    QCOMPARE(ui.dialogs.messages.size(), std::size_t(0));
    if (!turnedOff)
        QCOMPARE(paneLines(test::resultsOf(main)), logLines(recording.log()));
    // A new check starts a new score.
    main.mmCheckYourselfClick();
    if (turnedOff)
        QCOMPARE(score(), QString());
}

// Answers read as the task was typed, with "." and "," alike, and an
// infinite penalty (Little's rule for a lone zero) as "∞" or "inf".
void TestReplay::answersReadAsTheGridDoes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("∞") << "∞" << true;
    QTest::newRow("inf") << "inf" << true;
    QTest::newRow("INF") << "INF" << true;
    QTest::newRow("a number") << "1000000" << false;
}

void TestReplay::answersReadAsTheGridDoes()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);
    // A task whose first table has a lone zero in its row: under Little's
    // rule its penalty is infinite.
    ProblemState task = test::makeTask({{test::inf, 1, test::inf}, {9, test::inf, 1}, {1, 9, test::inf}});
    ProblemState problem = task;
    SolverState solver;
    ClearSolverState(solver);
    NullReporters nothing;
    BranchRules little;
    little.forcedZero = ForcedZero::Infinite;
    const RecordedSolve solved
        = RecordSolve(problem, solver, "1", NumberFormat{","}, nothing.reporters(), false, little);
    const RecordedStep &step = solved.recording.step(1);
    QVERIFY(step.arithmetic);
    const auto zero = std::find_if(step.arithmetic->zeros.begin(), step.arithmetic->zeros.end(),
                                   [](const ZeroEstimate &z) { return IsInfinite(z.penalty); });
    QVERIFY(zero != step.arithmetic->zeros.end());

    CheckScore score;
    CheckKinds kinds;
    kinds[CheckQuestion::Penalty] = true;
    kinds[CheckQuestion::Cell] = false;
    // Find the step number that names the infinite zero.
    RecordedStep named = step;
    for (int n = 0; n < 10; ++n) {
        named.number = n;
        const ZeroEstimate z = TCheckForm::namedZero(*step.arithmetic, n);
        if (z.row == zero->row && z.col == zero->col)
            break;
    }
    TCheckForm form(named, 3, NumberFormat{","}, score, kinds);
    form.show();
    // The reduction, with the other separator: 3 of 3 cities' minimum 1.
    auto *reduction = form.findChild<QLineEdit *>(QStringLiteral("nReduction"));
    const double sum = step.arithmetic->reached.constants.sum;
    QTest::keyClicks(reduction,
                     QString::fromStdString(FormatNumber(sum, NumberFormat{"."})) + QStringLiteral(".0"));
    form.bbCheckClick();
    QVERIFY(form.findChild<QLabel *>(QStringLiteral("lResult"))->text().startsWith(QStringLiteral("Верно.")));
    form.bbCheckClick();
    QCOMPARE(form.question(), std::optional(CheckQuestion::Penalty));
    typeInto(form.findChild<QLineEdit *>(QStringLiteral("nPenalty")), typed);
    form.bbCheckClick();
    const QString verdict = form.findChild<QLabel *>(QStringLiteral("lResult"))->text();
    QVERIFY2(verdict.startsWith(right ? QStringLiteral("Верно.") : QStringLiteral("Неверно.")),
             qPrintable(verdict));
    QVERIFY2(verdict.contains(QStringLiteral("= ∞")), qPrintable(verdict));
    QCOMPARE(score.asked, 2);
    QCOMPARE(score.right, 1 + int(right));
}

// "Проверь себя" is a mode the student turns on and off: its entry in the
// menu shows which, as the style shows any checkable entry, and not a
// picture of a ticked box whether it is on or off.
void TestReplay::checkYourselfShowsItsStateInTheMenu()
{
    UiFixture ui;
    solve(ui, WorkedExample);
    QAction &check = action(ui, "mmCheckYourself");
    QVERIFY(check.isEnabled());
    auto *menu = ui.main().findChild<QMenu *>(QStringLiteral("mmSolution"));
    QVERIFY(menu);
    // A checkable entry of the same text, as the style draws it.
    QMenu plain;
    plain.setFont(menu->font());
    QAction *mode = plain.addAction(check.text());
    mode->setCheckable(true);
    const auto markColumn = [](QMenu &shown, QAction &entry) {
        shown.popup(QPoint(0, 0));
        const QRect place = shown.actionGeometry(&entry);
        // The check's square at the entry's left end, within the frames.
        const int side = place.height() - 4;
        const QImage picture = shown.grab(QRect(place.topLeft() + QPoint(2, 2), QSize(side, side))).toImage();
        shown.hide();
        return picture;
    };
    for (const bool on : {false, true}) {
        check.setChecked(on);
        mode->setChecked(on);
        const QImage expected = markColumn(plain, *mode);
        QCOMPARE(markColumn(*menu, check), expected);
    }
    check.setChecked(false);
    // The tool bar's button keeps its picture.
    QVERIFY(!check.icon().isNull());
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
