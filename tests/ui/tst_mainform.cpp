#include "UiFixture.h"
#include "WindowParts.h"

#include "core/Search.h"
#include "core/SolutionLog.h"
#include "support/Tasks.h"

#include <QAction>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>

#include <functional>
#include <set>
#include <utility>

using namespace vetrama;

namespace {

using test::FourCities;
using test::logBold;
using test::NotProved;
using test::paneBold;
using test::paneLines;
using test::Rows;
using test::solve;

const Rows ThreeCities = {
    {"", "5", "3"},
    {"2", "", "7"},
    {"4", "6", ""},
};

// Records what the search-tree window was asked to show.
class TreeViewerRecorder final : public SearchTreeViewer
{
public:
    std::vector<SearchOutcome> shown;
    int presented = 0;
    void showSearch(const SearchOutcome &search, const NumberFormat &, const QString &) override
    {
        shown.push_back(search);
    }
    void present() override { ++presented; }
    [[nodiscard]] bool isShown() const override { return presented > 0; }
};

// The log the core writes for the same task, independently of any window.
LogText expectedLog(const Rows &rows)
{
    return test::solvedLog(test::typedTask(rows));
}

bool isBlack(QRgb pixel)
{
    return qGray(pixel) < 64;
}

// A black pixel within one pixel of (x, y): where a two-pixel pen passes.
bool blackNear(const QImage &image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isBlack(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

bool allWhite(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

QImage graphImage(const UiFixture &ui)
{
    return vetrama::test::graphOf(ui.main()).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QAction *action(const UiFixture &ui, const char *name)
{
    return ui.main().findChild<QAction *>(QLatin1String(name));
}

struct ResultCommands
{
    bool save;
    bool print;
    bool saveButton;
};

ResultCommands resultCommands(const UiFixture &ui)
{
    return {ui.main().findChild<QMenu *>(QStringLiteral("mmSave"))->menuAction()->isEnabled(),
            action(ui, "mmPrint")->isEnabled(),
            ui.main().findChild<QToolButton *>(QStringLiteral("tbSave"))->isEnabled()};
}

const QStringList IntroLines
    = {QStringLiteral("Чтоб начать работу, выберите "), QStringLiteral("пункт меню \"Условие задачи\"...")};

} // namespace

class MainFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void startsWithItsPanesAndCommands()
    {
        UiFixture ui;
        TMainForm &main = ui.main();
        QCOMPARE(main.windowTitle(), QStringLiteral("Задача коммивояжера"));
        QCOMPARE(main.minimumSize(), QSize(589, 460));
        QCOMPARE(main.size(), QSize(589, 460));
        QTextEdit &results = vetrama::test::resultsOf(main);
        QCOMPARE(paneLines(results), IntroLines);
        QVERIFY(results.isReadOnly());
        QCOMPARE(results.width(), 260);
        QCOMPARE(results.font().pixelSize(), 13);
        // "Courier New" resolves to a metric-compatible monospace face.
        QVERIFY(QFontInfo(results.font()).fixedPitch());
        QCOMPARE(vetrama::test::graphOf(main).size(), QSize(300, 470));
        QCOMPARE(main.findChild<QToolBar *>(QStringLiteral("ToolBar"))->height(), 29);

        // White with a black frame over columns 0..298 and rows 0..468.
        const QImage picture = graphImage(ui);
        QVERIFY(isBlack(picture.pixel(0, 10)));
        QVERIFY(isBlack(picture.pixel(298, 10)));
        QVERIFY(isBlack(picture.pixel(150, 468)));
        QVERIFY(allWhite(picture, QRect(1, 1, 297, 467)));

        const ResultCommands commands = resultCommands(ui);
        QVERIFY(!commands.save && !commands.print && !commands.saveButton);
        QVERIFY(action(ui, "mmPrintSetup")->isEnabled());
        QVERIFY(!action(ui, "pmCaption")->isEnabled());
    }

    // The start text sends the user to a menu item by its caption: that item
    // must exist, named as the menu shows it, without its access letter and
    // its ellipsis. Each line of the text stays on one line of the pane.
    void startTextNamesAnExistingMenuItem()
    {
        UiFixture ui;
        TMainForm &main = ui.main();
        QTextEdit &results = vetrama::test::resultsOf(main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        const QRegularExpressionMatch quoted
            = QRegularExpression(QStringLiteral("\"([^\"]+)\"")).match(results.toPlainText());
        QVERIFY2(quoted.hasMatch(), qPrintable(results.toPlainText()));
        const QString named = quoted.captured(1);

        QStringList captions;
        std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &actions) {
            for (const QAction *item : actions) {
                if (item->isSeparator())
                    continue;
                QString caption = item->text().remove(QLatin1Char('&'));
                if (caption.endsWith(QStringLiteral("...")))
                    caption.chop(3);
                captions << caption;
                if (item->menu())
                    collect(item->menu()->actions());
            }
        };
        collect(main.findChild<QMenuBar *>(QStringLiteral("MainMenu"))->actions());
        QVERIFY2(captions.contains(named),
                 qPrintable(named + QStringLiteral(" not in ") + captions.join(", ")));

        for (QTextBlock block = results.document()->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.layout()->lineCount(), 1);
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("longHint");
        QTest::newRow("mmTask") << "mmTask"
                                << "&Условие задачи..." << QKeySequence(Qt::CTRL | Qt::Key_T)
                                << "Посмотреть или изменить условие задачи";
        QTest::newRow("mmSaveAll") << "mmSaveAll"
                                   << "&Все" << QKeySequence(Qt::CTRL | Qt::Key_S)
                                   << "Сохранить и ход, и граф решения";
        QTest::newRow("mmPrint") << "mmPrint"
                                 << "&Печать..." << QKeySequence(Qt::CTRL | Qt::Key_P)
                                 << "Напечатать результаты решения";
        QTest::newRow("mmExit") << "mmExit"
                                << "В&ыход" << QKeySequence(Qt::ALT | Qt::Key_F4) << "Выйти из программы";
        QTest::newRow("mmHelpContents")
            << "mmHelpContents"
            << "Содержание" << QKeySequence(Qt::CTRL | Qt::Key_F1) << "Вызвать справку по программе";
        QTest::newRow("mmHelpContext")
            << "mmHelpContext"
            << "Контекстная справка" << QKeySequence(Qt::Key_F1) << "Вызвать контекстную справку";
        QTest::newRow("mmAbout") << "mmAbout"
                                 << "&Про..." << QKeySequence() << "Информация про программу";
    }

    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, longHint);
        UiFixture ui;
        QAction *item = action(ui, qPrintable(name));
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), shortcut);
        QCOMPARE(item->statusTip(), longHint);
        QVERIFY(!item->icon().isNull());
    }

    void statusBarShowsTheLongHintUnderTheMouse()
    {
        UiFixture ui;
        TMainForm &main = ui.main();
        QStatusBar *bar = main.statusBar();
        auto enter = [](QWidget *widget) {
            QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
            QApplication::sendEvent(widget, &event);
        };
        // The viewport has no hint of its own: that of Results shows.
        enter(vetrama::test::resultsOf(main).viewport());
        QCOMPARE(bar->currentMessage(), QStringLiteral("Ход решения"));
        enter(main.findChild<QWidget *>(QStringLiteral("tbTask")));
        QCOMPARE(bar->currentMessage(), QStringLiteral("Посмотреть или изменить условие задачи"));
        enter(main.findChild<QScrollArea *>(QStringLiteral("ScrollBox"))->viewport());
        QCOMPARE(bar->currentMessage(), QString());
        QCOMPARE(main.findChild<QWidget *>(QStringLiteral("tbTask"))->toolTip(),
                 QStringLiteral("Условие задачи..."));
    }

    void workedExampleIsLoggedAndDrawn()
    {
        UiFixture ui;
        solve(ui, FourCities);
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{0});
        const LogText expected = expectedLog(FourCities);
        QStringList expectedLines;
        for (const std::string &line : expected.lines)
            expectedLines.append(QString::fromStdString(line));

        const QTextEdit &results = vetrama::test::resultsOf(ui.main());
        QCOMPARE(paneLines(results), expectedLines);
        QVERIFY(!expected.bold.empty());
        QCOMPARE(paneBold(results), logBold(expected));
        const QStringList lines = paneLines(results);
        QCOMPARE(lines.first(), QStringLiteral(" Задание № 1"));
        QCOMPARE(lines.at(lines.size() - 3), QStringLiteral(" Оптимальный путь: "));
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("     1-3-2-4-1"));
        QCOMPARE(lines.last(), QStringLiteral(" Стоимость - 14 единиц"));
        QVERIFY(lines.contains(QStringLiteral(" Шаг № 4")));

        const QImage picture = graphImage(ui);
        // The root's circle fills the box from (150, 50) to (200, 100).
        QVERIFY(blackNear(picture, 175, 50));
        QVERIFY(blackNear(picture, 150, 75));
        QVERIFY(blackNear(picture, 199, 75));
        QVERIFY(allWhite(picture, QRect(158, 86, 8, 6))); // inside, below the label
        // The level-1 pair and their connectors to (175, 100).
        QVERIFY(blackNear(picture, 100, 150));
        QVERIFY(blackNear(picture, 175, 150));
        QVERIFY(blackNear(picture, 175, 125));
        QVERIFY(blackNear(picture, 137, 125));
        // Level 2 is drawn for four cities, level 3 is not.
        QVERIFY(blackNear(picture, 175, 250));
        QVERIFY(allWhite(picture, QRect(60, 330, 200, 100)));
        // The root's bound is written to the lower right of its circle.
        bool boundInk = false;
        for (int y = 85; y < 100 && !boundInk; ++y)
            for (int x = 205; x < 225 && !boundInk; ++x)
                boundInk = qGray(picture.pixel(x, y)) < 128;
        QVERIFY(boundInk);

        const ResultCommands commands = resultCommands(ui);
        QVERIFY(commands.save && commands.print && commands.saveButton);
    }

    void secondSolveClearsBothPanes()
    {
        UiFixture ui;
        solve(ui, FourCities);
        solve(ui, ThreeCities);
        const LogText expected = expectedLog(ThreeCities);
        QStringList expectedLines;
        for (const std::string &line : expected.lines)
            expectedLines.append(QString::fromStdString(line));
        QCOMPARE(paneLines(vetrama::test::resultsOf(ui.main())), expectedLines);
        QCOMPARE(paneBold(vetrama::test::resultsOf(ui.main())), logBold(expected));
        const QImage picture = graphImage(ui);
        QVERIFY(blackNear(picture, 175, 150));
        // Nothing of the four-city tree's second level is left.
        QVERIFY(allWhite(picture, QRect(60, 230, 200, 100)));
    }

    void cancelLeavesEverythingAsItWas()
    {
        UiFixture ui;
        ui.runTaskCommand([](QDialog &) {});
        QCOMPARE(paneLines(vetrama::test::resultsOf(ui.main())), IntroLines);
        ResultCommands commands = resultCommands(ui);
        QVERIFY(!commands.save && !commands.print && !commands.saveButton);

        solve(ui, FourCities);
        const QStringList lines = paneLines(vetrama::test::resultsOf(ui.main()));
        const QImage picture = graphImage(ui);
        ui.runTaskCommand([&](QDialog &) {
            ui.stepCitiesTo(3);
            QVERIFY(ui.typeCell(2, 1, "1"));
            QTest::mouseClick(ui.button("bbCancel"), Qt::LeftButton);
        });
        QCOMPARE(paneLines(vetrama::test::resultsOf(ui.main())), lines);
        QCOMPARE(graphImage(ui), picture);
        commands = resultCommands(ui);
        QVERIFY(commands.save && commands.print && commands.saveButton);
    }

    void overflowDuringTheSolveReachesTheApplicationHandler()
    {
        UiFixture ui;
        // The editor refuses such costs, so the task is changed behind its
        // back once it has accepted one: the failure path must still hold.
        ui.runTaskCommand([&](QDialog &) {
            ui.stepCitiesTo(3);
            QVERIFY(ui.typeTask({{"", "1", "2"}, {"1", "", "2"}, {"3", "4", ""}}));
            ui.click("bbOK");
            ui.state.problem.CostMatrix(1, 2) = -1e308;
            ui.state.problem.CostMatrix(1, 3) = 1e308;
        });
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(ui.dialogs.messages[0].caption, QStringLiteral("Vetrama"));
        QCOMPARE(ui.dialogs.messages[0].text,
                 QStringLiteral("Переполнение при вычислениях: числа задачи слишком велики."));
        // What was logged before the failure stays in the pane.
        QCOMPARE(paneLines(vetrama::test::resultsOf(ui.main())).value(0), QStringLiteral(" Задание № 1"));
    }

    void continuingTheIterations()
    {
        UiFixture ui;
        TreeViewerRecorder viewer;
        TMainForm &main = ui.main();
        main.setSearchTreeViewer(&viewer);
        QAction *continueAction = action(ui, "mmContinue");
        QAction *treeAction = action(ui, "mmSearchTree");
        QVERIFY(!continueAction->isEnabled() && !treeAction->isEnabled());
        QCOMPARE(continueAction->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(treeAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

        // A proved tour needs no continuation; its tree can still be seen.
        solve(ui, FourCities);
        QVERIFY(!continueAction->isEnabled());
        QVERIFY(treeAction->isEnabled());

        solve(ui, NotProved);
        QVERIFY(continueAction->isEnabled());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QStringList before = paneLines(vetrama::test::resultsOf(main));
        continueAction->trigger();
        const QStringList after = paneLines(vetrama::test::resultsOf(main));
        // The first part stays as it was; the proved optimum ends the log.
        QCOMPARE(after.mid(0, before.size()), before);
        QCOMPARE(after.mid(after.size() - 3),
                 QStringList({QStringLiteral(" Оптимальный путь: "), QStringLiteral("     1-4-3-2-1"),
                              QStringLiteral(" Стоимость - 17 единиц")}));
        // The pane shows the new verdict, down to its last line.
        QTextEdit &pane = vetrama::test::resultsOf(main);
        QScrollBar *bar = pane.verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        QTextCursor end(pane.document());
        end.movePosition(QTextCursor::End);
        QVERIFY2(pane.viewport()->rect().contains(pane.cursorRect(end)),
                 qPrintable(QStringLiteral("end at %1, viewport height %2")
                                .arg(pane.cursorRect(end).bottom())
                                .arg(pane.viewport()->height())));
        // The tree window opened with the whole search.
        QCOMPARE(viewer.presented, 1);
        QCOMPARE(viewer.shown.size(), std::size_t{1});
        QVERIFY(viewer.shown.back().tour && viewer.shown.back().tour->optimal);
        QCOMPARE(viewer.shown.back().tour->cost, 17.0);
        // Once continued, there is nothing more to continue; F9 does nothing.
        QVERIFY(!continueAction->isEnabled());
        continueAction->trigger();
        QCOMPARE(paneLines(vetrama::test::resultsOf(main)), after);
        // A new solve starts over, and the open window follows it with the
        // first descent's tree, its rejected branches still open.
        solve(ui, NotProved);
        QVERIFY(continueAction->isEnabled());
        QCOMPARE(viewer.shown.size(), std::size_t{2});
        QVERIFY(!viewer.shown.back().tour || !viewer.shown.back().tour->optimal);
        QVERIFY(std::any_of(viewer.shown.back().tree.begin(), viewer.shown.back().tree.end(),
                            [](const SearchNode &node) { return node.status == SearchNodeStatus::Open; }));
    }

    // A first descent that proves its tour has settled every branch it
    // rejected: the tree window shows them cut, not open.
    void provedTreeShowsItsBranchesCut()
    {
        UiFixture ui;
        TreeViewerRecorder viewer;
        ui.main().setSearchTreeViewer(&viewer);
        solve(ui, ThreeCities);
        action(ui, "mmSearchTree")->trigger();
        QCOMPARE(viewer.shown.size(), std::size_t{1});
        const SearchOutcome &shown = viewer.shown.back();
        QVERIFY(shown.tour && shown.tour->optimal);
        // The root and the pair of the first step: the inclusion is followed
        // to the tour, the exclusion (bound 12 against the cost 11) is cut.
        QCOMPARE(shown.tree.size(), std::size_t{3});
        QCOMPARE(StatusName(shown.tree[1].status), StatusName(SearchNodeStatus::Cut));
        QVERIFY(shown.tree[1].bound >= shown.tour->cost);
        QCOMPARE(StatusName(shown.tree[2].status), StatusName(SearchNodeStatus::Record));
    }

    // The log takes focus and is read with the usual keys.
    void logIsReadByKeyboard()
    {
        UiFixture ui;
        TMainForm &main = ui.main();
        solve(ui, NotProved);
        action(ui, "mmContinue")->trigger();
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTextEdit &pane = vetrama::test::resultsOf(main);
        QVERIFY(pane.focusPolicy() & Qt::TabFocus);
        pane.setFocus(Qt::TabFocusReason);
        QCOMPARE(main.focusWidget(), &pane);

        const auto shows = [&pane](QTextCursor::MoveOperation where) {
            QTextCursor cursor(pane.document());
            cursor.movePosition(where);
            return pane.viewport()->rect().contains(pane.cursorRect(cursor));
        };
        QScrollBar *bar = pane.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QTest::keyClick(&pane, Qt::Key_Home, Qt::ControlModifier);
        QVERIFY(shows(QTextCursor::Start));
        QVERIFY(!shows(QTextCursor::End));
        const int top = bar->value();
        QTest::keyClick(&pane, Qt::Key_PageDown);
        QVERIFY(bar->value() > top);
        QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(shows(QTextCursor::End));
        // Reading selects nothing and changes nothing.
        QVERIFY(pane.isReadOnly());
        QVERIFY(!pane.textCursor().hasSelection());
    }

    void keysOfTheMainWindow()
    {
        UiFixture ui;
        TMainForm &main = ui.main();
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_F1);
        QTest::keyClick(&main, Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(ui.dialogs.helpRecorder.requests, (std::vector<int>{1, 0}));

        // Before the first solve the save and print shortcuts do nothing,
        // even Ctrl+S, whose item is enabled inside the disabled submenu.
        QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&main, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(ui.dialogs.saveRequests.size(), std::size_t{0});
        QCOMPARE(ui.dialogs.modals.size(), std::size_t{0});
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{0});

        ui.dialogs.modalScripts.push_back([](QDialog &) {});
        QTest::keyClick(&main, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(ui.dialogs.modals.size(), std::size_t{1});
    }

    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Disk full"
                               << "Disk full.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation sorts before") << "Неверный формат файла!"
                                                  << "Неверный формат файла!";
        QTest::newRow("bracket sorts before") << "(2;3)"
                                              << "(2;3)";
        QTest::newRow("digit sorts after") << "I/O error 5"
                                           << "I/O error 5.";
        QTest::newRow("cyrillic") << "Ошибка"
                                  << "Ошибка.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(WithFullStop(message), shown);
    }
};

QTEST_MAIN(MainFormTest)
#include "tst_mainform.moc"
