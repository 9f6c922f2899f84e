#include "UiFixture.h"
#include "WindowParts.h"

#include "support/Tasks.h"

#include "core/TreeRecording.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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

    QVERIFY(main.recording().has_value());
    const SolveRecording &recording = *main.recording();
    const int last = recording.lastStep();
    QCOMPARE(last > recording.firstDescentSteps(), continued);
    QCOMPARE(main.shownStep(), last);
    // The recorder changed nothing the solve writes.
    if (!continued)
        QCOMPARE(logLines(recording.log()), logLines(test::solvedLog(test::workedExample())));
    QCOMPARE(paneLines(results), logLines(recording.log()));

    main.mmSearchTreeClick();
    action(ui, "mmFirstStep").trigger();
    for (int k = 0; k <= last; ++k) {
        if (k > 0)
            action(ui, "mmNextStep").trigger();
        QCOMPARE(main.shownStep(), k);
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
    QCOMPARE(main.shownStep(), last - 1);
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
    const int last = main.recording()->lastStep();
    QVERIFY(last >= 4);
    QAction &show = action(ui, "mmShow");
    QVERIFY(show.isCheckable());

    main.mmShowClick();
    QVERIFY(show.isChecked());
    QCOMPARE(main.shownStep(), 0);
    std::vector<int> seen{main.shownStep()};
    for (int turns = 0; show.isChecked() && turns < 1000; ++turns) {
        QCoreApplication::processEvents();
        if (main.shownStep() != seen.back())
            seen.push_back(main.shownStep());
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
    const int stoppedAt = main.shownStep();
    QVERIFY(stoppedAt > 0 && stoppedAt < last);
    for (int turns = 0; turns < 20; ++turns)
        QCoreApplication::processEvents();
    QCOMPARE(main.shownStep(), stoppedAt);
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
    QCOMPARE(main.shownStep(), 2);
    QTest::keySequence(&main, keys);
    QCOMPARE(main.shownStep(), stepAfter < 0 ? main.recording()->lastStep() : stepAfter);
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
    QCOMPARE(main.shownStep(), 1);
    QVERIFY(test::graphOf(main).bitmap()
            != drawnPicture(main.recording()->opsAt(main.recording()->lastStep())));
    QCOMPARE(save(QStringLiteral("step")), whole);
    QVERIFY(ui.dialogs.messages.empty());
    QCOMPARE(main.shownStep(), 1);

    // The picture alone is the step on the screen.
    const QString stepPicture = dir.filePath(QStringLiteral("step1.bmp"));
    ui.dialogs.fileAnswers = {stepPicture};
    main.mmSaveGraphClick();
    const QImage saved(stepPicture);
    QCOMPARE(saved.size(), QSize(300, 470));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             test::graphOf(main).bitmap().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(main.shownStep(), 1);
}

void TestReplay::checkYourself_data()
{
    QTest::addColumn<QString>("reduction"); // empty with the cell: skip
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

// Step 1 of the worked example is asked about before it shows: the answers
// are judged against the recording, the score counts them, a skip counts
// nothing, and the step shows only afterwards.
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
    QCOMPARE(main.shownStep(), 0);
    QVERIFY(!action(ui, "mmLastStep").isEnabled());
    const StepAnswer answer = *main.recording()->step(1).answer;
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
        QCOMPARE(main.shownStep(), 0);
        for (const char *name : Waiting)
            QVERIFY2(!action(ui, name).isEnabled(), name);
        QCOMPARE(paneLines(test::resultsOf(main)), logLines(main.recording()->logAt(0)));
        const auto edit
            = [&](const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); };
        const auto label = [&](const char *name) { return dialog.findChild<QLabel *>(QLatin1String(name)); };
        const auto button
            = [&](const char *name) { return dialog.findChild<QPushButton *>(QLatin1String(name)); };
        if (skip) {
            QTest::mouseClick(button("bbSkip"), Qt::LeftButton);
            return;
        }
        const double given = reduction == QStringLiteral("right") ? answer.reduction : answer.reduction + 1;
        QTest::keyClicks(edit("nReduction"), QString::fromStdString(FormatNumber(given)));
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
        const QString verdictOf[] = {QStringLiteral("Неверно."), QStringLiteral("Верно.")};
        QVERIFY(label("lReductionResult")->text().startsWith(verdictOf[reductionRight]));
        QVERIFY(label("lReductionResult")
                    ->text()
                    .contains(QString::fromStdString(FormatNumber(answer.reduction))));
        QVERIFY(label("lCellResult")->text().startsWith(verdictOf[cellRight]));
        QVERIFY(label("lCellResult")
                    ->text()
                    .contains(QStringLiteral("(%1, %2)").arg(answer.row).arg(answer.col)));
        QVERIFY(label("lCellResult")->text().contains(QStringLiteral("«^»")));
        QCOMPARE(label("lScore")->text(),
                 QStringLiteral("Счет: %1 из 2").arg(int(reductionRight) + int(cellRight)));
        QCOMPARE(main.shownStep(), 0);
        QTest::mouseClick(button("bbCheck"), Qt::LeftButton);
    });
    action(ui, "mmNextStep").trigger();
    QVERIFY(asked);
    QCOMPARE(main.shownStep(), 1);
    for (const char *name : {"mmTask", "mmSearchTree", "mmCheckYourself"})
        QVERIFY2(action(ui, name).isEnabled(), name);
    QCOMPARE(main.checkScore().asked, skip ? 0 : 2);
    QCOMPARE(main.checkScore().right, int(reductionRight) + int(cellRight));

    // Back and on again over a step already shown asks nothing.
    action(ui, "mmPreviousStep").trigger();
    action(ui, "mmNextStep").trigger();
    QCOMPARE(main.shownStep(), 1);

    // Closing the question shows nothing.
    ui.dialogs.modalScripts.push_back([](QDialog &dialog) { dialog.reject(); });
    action(ui, "mmNextStep").trigger();
    QCOMPARE(main.shownStep(), 1);
    QCOMPARE(ui.dialogs.modals.size(), std::size_t(3)); // the editor and two questions
    QCOMPARE(ui.dialogs.unscripted, 0);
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
