/*
 * Drives the task editor dialog through UiFixture, which opens it from the main window's command
 * and runs a script against the modal window while it is shown. After the script, each test checks
 * what reached the problem state, the log, the recorded message boxes and the files on disk. Each
 * test builds its own fixture, and init resets the default locale to C before every test. The
 * helpers above the class build a full cost matrix and a task file image from it, so load tests
 * can feed files with a chosen signature, version, city count or tail. The grid model addresses a
 * cell as column then row, while the cost matrices use row then column, so the same cell often
 * appears with swapped arguments on the two sides of a check.
 */
#include "UiFixture.h"
#include "WindowParts.h"

#include "io/TaskFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <limits>

using namespace vetrama;

namespace {

// Fills every row and column up to MaxCities, not just the first count, so each cell holds a value
// that names its place: an off-diagonal cell gets 10*r + c + 0.5, so (4, 5) holds 45.5, and the
// diagonal gets InfinityCost.
ProblemState taskOf(std::uint8_t count)
{
    ProblemState problem;
    problem.CityCount = count;
    for (int r = 1; r <= MaxCities; ++r)
        for (int c = 1; c <= MaxCities; ++c)
            problem.CostMatrix(r, c) = r == c ? InfinityCost : 10 * r + c + 0.5;
    return problem;
}

// Serialises taskOf(count) with WriteTaskFile, then overwrites the first two bytes with signature
// and the third with version, so a test can make a file whose header disagrees with its body. With
// the defaults, the first three bytes match the start of the editor's own three-city save in
// saveThenLoad. Only two characters of signature are read, so it must hold at least two.
QByteArray taskFileBytes(std::uint8_t count, std::uint8_t version = 1, const char *signature = "VQ")
{
    const auto bytes = WriteTaskFile(taskOf(count));
    // Copies the byte container into a QByteArray so tests can slice it with left and mid and
    // append tails to it.
    QByteArray data(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    data[0] = signature[0];
    data[1] = signature[1];
    data[2] = static_cast<char>(version);
    return data;
}

// QVERIFY and QCOMPARE return only from this helper, so a failed open or a short write is recorded
// as a failure, but the calling test keeps running with whatever reached the disk.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

} // namespace

// Each private slot is one test case, run by QTest in turn; a slot ending in _data supplies the
// rows that the slot of the same name reads with QFETCH, and that slot runs once per row.
class TaskFormTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test function and every data row, so each starts in the C
    // locale unless it sets another; tests that rely on the comma separator set the Russian locale
    // after this.
    void init() { QLocale::setDefault(QLocale::c()); }

    void layoutAndFirstShowing()
    {
        UiFixture ui;
        // The script runs while the editor is shown modally, so every check of the open window
        // sits inside it; the grid model's cell(col, row) keeps city numbers in row 0 and column
        // 0, and a fresh task shows 0 off the diagonal and ... on it.
        ui.dialogs.modalScripts.push_back([&](QDialog &dialog) {
            const CostGridModel &cells = ui.editor().costs();
            for (int k = 1; k <= 5; ++k) {
                QCOMPARE(cells.cell(k, 0), QString::number(k));
                QCOMPARE(cells.cell(0, k), QString::number(k));
                for (int r = 1; r <= 5; ++r)
                    QCOMPARE(cells.cell(k, r), k == r ? QStringLiteral("...") : QStringLiteral("0"));
            }
            QCOMPARE(ui.edit("nVariant")->text(), QStringLiteral("1"));
            QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("5"));
            // The window's base size at five cities; geometryFollowsTheCityCount adds 46 by 26
            // pixels per city past five to these same numbers.
            QCOMPARE(dialog.size(), QSize(408, 231));
            QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Условие задачи (матрица стоимостей)"));
            QCOMPARE(ui.grid()->geometry(), QRect(130, 35, 277, 156));
            // The table fills its area exactly: five columns and rows plus
            // the header ones, each with its line.
            TCostGrid *grid = ui.grid();
            int width = grid->verticalHeader()->width();
            int height = grid->horizontalHeader()->height();
            for (int i = 0; i < 5; ++i) {
                width += grid->columnWidth(i);
                height += grid->rowHeight(i);
            }
            QCOMPARE(QSize(width, height), QSize(277, 156));
            // The first column is one pixel wider than the others, which is how the five widths
            // and the vertical header add up exactly to 277.
            QCOMPARE(grid->columnWidth(0), grid->columnWidth(1) + 1);
            QCOMPARE(ui.button("bbOK")->geometry(), QRect(235, 199, 75, 25));
            QVERIFY(ui.button("bbOK")->isDefault());
            QVERIFY(ui.button("bbOK")->toolTip().isEmpty());
            QCOMPARE(ui.button("RandomBtn")->toolTip(),
                     QStringLiteral("Заполнить таблицу случайным образом"));
            QVERIFY(dialog.font().bold());
            // Both label texts start on the same line.
            QVERIFY(ui.find<QLabel>(dialog, "lVariant")->alignment() & Qt::AlignVCenter);
            QVERIFY(ui.find<QLabel>(dialog, "lCities")->alignment() & Qt::AlignTop);
            QVERIFY(!ui.button("bbCancel")->font().bold());
        });
        ui.main().resize(800, 600);
        ui.main().move(100, 50);
        ui.main().mmTaskClick();
        // unscripted must stay 0, which shows that the command opened no dialog the test had not
        // planned a script for.
        QCOMPARE(ui.dialogs.unscripted, 0);
        // Centred over the main window on the first showing.
        const QRect owner = ui.main().frameGeometry();
        // Integer division rounds down: a frame of 800 by 600 at (100, 50) would put the editor at
        // (296, 234), since (600 - 231) / 2 is 184.
        QCOMPARE(ui.editor().pos(),
                 QPoint(owner.left() + (owner.width() - 408) / 2, owner.top() + (owner.height() - 231) / 2));
    }

    // Every text shows whole in the font the window really gets, at any
    // scale factor (the test runs again at twice the pixel density), and no
    // label runs into the control beside it.
    void textsFitTheirPlaces()
    {
        // The Russian locale is set before the fixture is built, so the window is laid out with
        // the texts it gets in that locale.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            // Only direct children are looked at, so labels inside nested widgets do not count
            // toward the two texts.
            const QList<QLabel *> labels = dialog.findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
            int texts = 0;
            for (const QLabel *label : labels) {
                if (label->text().isEmpty())
                    continue;
                ++texts;
                const QFontMetrics metrics(label->font());
                const QRect contents = label->contentsRect();
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= contents.width()
                             && metrics.height() <= contents.height(),
                         qPrintable(label->objectName()));
                for (const QWidget *other : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    // Shapes and the icon are skipped because labels may sit on them; every other
                    // sibling, buttons and edits included, must not meet a label's rectangle.
                    if (other == label || qobject_cast<const TShape *>(other)
                        || other->objectName() == "iIcon")
                        continue;
                    QVERIFY2(!label->geometry().intersects(other->geometry()),
                             qPrintable(label->objectName() + " overlaps " + other->objectName()));
                }
            }
            // Exactly two labels carry text, so a label that gains or loses its text is caught
            // here.
            QCOMPARE(texts, 2);
            for (const char *name : {"RandomBtn", "bbOK", "bbCancel"}) {
                QPushButton *button = ui.button(name);
                // The option is filled by hand with features set to None, so the contents
                // rectangle is measured for a plain button. needed adds the icon width and a
                // 4-pixel gap to the text's advance, so a 16-pixel icon with an 80-pixel text
                // needs 100 pixels.
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                option.icon = button->icon();
                option.iconSize = button->iconSize();
                option.features = QStyleOptionButton::None;
                const QRect contents
                    = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                const int needed = iconWidth + button->fontMetrics().horizontalAdvance(button->text());
                QVERIFY2(
                    needed <= contents.width(),
                    qPrintable(QStringLiteral("%1: %2 > %3").arg(name).arg(needed).arg(contents.width())));
            }
            // The boxes, the spins and the buttons keep their places.
            QCOMPARE(ui.edit("nVariant")->geometry(), QRect(210, 7, 33, 21));
            QCOMPARE(ui.edit("nCities")->geometry(), QRect(330, 7, 33, 21));
            QCOMPARE(ui.spin("udCities")->geometry(), QRect(363, 7, 16, 21));
            QCOMPARE(ui.button("RandomBtn")->geometry(), QRect(147, 199, 75, 25));
            QCOMPARE(ui.button("bbCancel")->geometry(), QRect(323, 199, 75, 25));
        });
        QCOMPARE(ui.dialogs.unscripted, 0);
    }

    void draggedByItsSurfaceAndShownThereAgain()
    {
        UiFixture ui;
        QPoint placed;
        ui.runTaskCommand([&](QDialog &dialog) {
            const QPoint start = dialog.pos();
            // A press on the blue stripe (a shape) moves the window by the
            // mouse's travel.
            QWidget *stripe = ui.find<QWidget>(dialog, "sIcon");
            // The stripe must pass mouse events through, so that a press on it reaches the dialog,
            // and the dialog's own handling moves the window.
            QVERIFY(stripe->testAttribute(Qt::WA_TransparentForMouseEvents));
            QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(50, 100));
            // The move event is built by hand so that it carries the held left button; pressing at
            // (50, 100) and moving to (80, 120) must shift the window by (30, 20).
            QMouseEvent move(QEvent::MouseMove, QPointF(80, 120), dialog.mapToGlobal(QPointF(80, 120)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &move);
            QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(80, 120));
            placed = dialog.pos();
            QCOMPARE(placed, start + QPoint(30, 20));
            // A press on a control does not move the window.
            QTest::mousePress(ui.button("RandomBtn"), Qt::LeftButton);
            QTest::mouseRelease(ui.button("RandomBtn"), Qt::LeftButton);
            // A control handles its own press, so the window stays where the drag left it.
            QCOMPARE(dialog.pos(), placed);
        });
        QCOMPARE(ui.dialogs.unscripted, 0);
        // A second showing must keep the dragged position rather than centre the window again as
        // the first showing did.
        ui.runTaskCommand([&](QDialog &dialog) { QCOMPARE(dialog.pos(), placed); });
    }

    void badCellIsReportedWithRowAndColumn_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<QStringList>>("cells"); // column, row, text
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");

        // The first two strings of a row are the column and the row typed into, while the message
        // names the cell as (row;column): column 1, row 2 is reported as (2;1).
        QTest::newRow("empty cell") << "C" << QList<QStringList>{{"1", "2", ""}} << "Error"
                                    << "Ошибка в ячейке (2;1): '' не является числом";
        // Cells are checked column by column, so with bad texts at column 3 row 1 and at column 2
        // row 3, the one reported is (3;2), even though row 1 comes first.
        QTest::newRow("column 2 is read before column 3")
            << "C" << QList<QStringList>{{"3", "1", "x"}, {"2", "3", "y"}} << "Error"
            << "Ошибка в ячейке (3;2): 'y' не является числом";
        QTest::newRow("both separators in one number")
            << "ru_RU" << QList<QStringList>{{"2", "1", "1,5.5"}} << "Error"
            << "Ошибка в ячейке (1;2): '1,5.5' не является числом";
        // In the en_US locale the comma groups thousands, yet 1,000 is refused rather than read as
        // a grouped number.
        QTest::newRow("comma where it groups thousands")
            << "en_US" << QList<QStringList>{{"2", "1", "1,000"}} << "Error"
            << "Ошибка в ячейке (1;2): '1,000' не является числом";
        QTest::newRow("beyond the cost limit")
            << "ru_RU" << QList<QStringList>{{"2", "1", "2.5E21"}} << "Error"
            << "Ошибка в ячейке (1;2): '2.5E21' по модулю больше предельной стоимости 1E20; "
               "запрещённый переход записывается как 1,7E38 или больше";
        // An overflow is reported under the application's caption rather than Error. Its message
        // does not start with the cell phrase that the regular expression below looks for, so the
        // focus check is skipped for it.
        QTest::newRow("overflow goes to the application handler")
            << "C" << QList<QStringList>{{"4", "2", "1e400"}} << "Vetrama"
            << "Переполнение в ячейке (2;4): число '1e400' слишком велико.";
    }

    void badCellIsReportedWithRowAndColumn()
    {
        QFETCH(QString, locale);
        QFETCH(QList<QStringList>, cells);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QLocale::setDefault(QLocale(locale));

        UiFixture ui;
        // Copied before the window opens, so the check after it can show that a refused acceptance
        // leaves the saved matrix untouched.
        const CostTable savedBefore = ui.state.problem.SavedCostMatrix;
        ui.runTaskCommand([&](QDialog &dialog) {
            for (const QStringList &cell : cells)
                QVERIFY(ui.typeCell(cell[0].toInt(), cell[1].toInt(), cell[2]));
            ui.click("bbOK");
            // The window stays open and the grid keeps its texts.
            QVERIFY(dialog.isVisible());
            for (const QStringList &cell : cells)
                QCOMPARE(ui.editor().costs().cell(cell[0].toInt(), cell[1].toInt()), cell[2]);
            // A typing error leaves the user in the cell it names.
            const QRegularExpressionMatch named
                = QRegularExpression(QStringLiteral("^Ошибка в ячейке \\((\\d);(\\d)\\)")).match(message);
            if (named.hasMatch()) {
                TCostGrid *grid = ui.grid();
                QCOMPARE(dialog.focusWidget(), grid);
                QCOMPARE(grid->currentIndex().row() + 1, named.captured(1).toInt());
                QCOMPARE(grid->currentIndex().column() + 1, named.captured(2).toInt());
            }
        });
        // Exactly one message is allowed: the first bad cell stops the check, and no second report
        // follows for later cells.
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(ui.dialogs.messages[0].caption, caption);
        QCOMPARE(ui.dialogs.messages[0].text, message);
        QVERIFY(ui.state.problem.SavedCostMatrix == savedBefore);
        // Nothing was solved: the log still shows its introduction.
        QVERIFY(ui.state.log.lines.empty());
    }

    void separatorsAsTyped_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("a"); // row 1, column 2
        QTest::addColumn<QString>("b"); // row 2, column 3
        QTest::addColumn<double>("valueA");
        QTest::addColumn<double>("valueB");
        QTest::addColumn<QString>("logRow1"); // the first row of the condition table
        QTest::addColumn<QString>("shownAgainA");
        QTest::addColumn<QString>("message");

        // logRow1 is the task's first row as the log prints it: the diagonal as ..., then a and 3
        // in fixed-width fields.
        QTest::newRow("comma on a Russian desktop") << "ru_RU"
                                                    << "2,5"
                                                    << "1" << 2.5 << 1.0 << "   ...  2,5    3"
                                                    << "2,5"
                                                    << "";
        QTest::newRow("full stop on a Russian desktop") << "ru_RU"
                                                        << "2.5"
                                                        << "0.25" << 2.5 << 0.25 << "   ...  2.5    3"
                                                        << "2.5"
                                                        << "";
        // With a full stop in one cell and a comma in another, the Russian locale writes both the
        // log and the reopened editor with commas, so 2.5 comes back as 2,5.
        QTest::newRow("both separators in one task") << "ru_RU"
                                                     << "2.5"
                                                     << "0,25" << 2.5 << 0.25 << "   ...  2,5    3"
                                                     << "2,5"
                                                     << "";
        QTest::newRow("full stop in the C locale") << "C"
                                                   << "2.5"
                                                   << "-1e1" << 2.5 << -10.0 << "   ...  2.5    3"
                                                   << "2.5"
                                                   << "";
        // In this row, a, the two values and logRow1 are unused, because the test returns once the
        // message is checked.
        QTest::newRow("not a number") << "ru_RU"
                                      << "2,5"
                                      << "2..5" << 0.0 << 0.0 << ""
                                      << ""
                                      << "Ошибка в ячейке (2;3): '2..5' не является числом";
    }

    // "." and "," are both read as the decimal separator; the log and the
    // editor's next showing write the numbers with the one the user typed.
    void separatorsAsTyped()
    {
        QFETCH(QString, locale);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, valueA);
        QFETCH(double, valueB);
        QFETCH(QString, logRow1);
        QFETCH(QString, shownAgainA);
        QFETCH(QString, message);
        QLocale::setDefault(QLocale(locale));

        UiFixture ui;
        ui.runTaskCommand([&](QDialog &) {
            ui.stepCitiesTo(3);
            // typeTask takes whole rows; row 1 is {"", a, "3"}, so a lands at row 1, column 2 and
            // b at row 2, column 3, which is where SavedCostMatrix is read below.
            QVERIFY(ui.typeTask({{"", a, "3"}, {"4", "", b}, {"5", "6", ""}}));
            ui.click("bbOK");
        });
        // A refused task ends the test here, after showing that nothing reached the log.
        if (!message.isEmpty()) {
            QCOMPARE(ui.dialogs.messages.size(), std::size_t{1});
            QCOMPARE(ui.dialogs.messages[0].caption, QStringLiteral("Error"));
            QCOMPARE(ui.dialogs.messages[0].text, message);
            QVERIFY(ui.state.log.lines.empty());
            return;
        }
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{0});
        QCOMPARE(ui.state.problem.SavedCostMatrix(1, 2), valueA);
        QCOMPARE(ui.state.problem.SavedCostMatrix(2, 3), valueB);
        QVERIFY(ui.state.log.lines.size() > 3);
        // Log entry 0 is the heading with the variant and entry 1 is the condition caption; entry
        // 3 holds the matrix's first row.
        QCOMPARE(QString::fromStdString(ui.state.log.lines[1]), QStringLiteral(" Условие: "));
        QCOMPARE(QString::fromStdString(ui.state.log.lines[3]), logRow1);
        // cell(2, 1) is column 2, row 1, the same cell as SavedCostMatrix(1, 2).
        ui.runTaskCommand([&](QDialog &) { QCOMPARE(ui.editor().costs().cell(2, 1), shownAgainA); });
    }

    void acceptanceStoresTheTask()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        UiFixture ui;
        // These values are planted in rows and columns 4 and 5 before the window opens; a 3-city
        // acceptance must leave both matrices alone there.
        ui.state.problem.SavedCostMatrix(4, 5) = 77;
        ui.state.problem.CostMatrix(5, 4) = 66;
        ui.runTaskCommand([&](QDialog &) {
            ui.stepCitiesTo(3);
            // The spaces around 4 are accepted, 1e2 reads as 100, and the comma in 2,5 is the
            // Russian decimal separator.
            QVERIFY(ui.typeTask({{"", "-2", "2,5"}, {" 4 ", "", "1e2"}, {"3", "7", ""}}));
            // Text put straight into the diagonal cell is ignored by acceptance, which stores
            // InfinityCost there whatever the text says.
            ui.editor().costs().setCell(2, 2, QStringLiteral("junk"));
            ui.click("bbOK");
        });
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{0});
        const ProblemState &p = ui.state.problem;
        QCOMPARE(int(p.CityCount), 3);
        QCOMPARE(p.SavedCostMatrix(1, 2), -2.0);
        QCOMPARE(p.SavedCostMatrix(1, 3), 2.5);
        QCOMPARE(p.SavedCostMatrix(2, 1), 4.0);
        QCOMPARE(p.SavedCostMatrix(2, 3), 100.0);
        QCOMPARE(p.SavedCostMatrix(2, 2), InfinityCost);
        // Rows and columns 4 and 5 are not part of a 3-city task.
        QCOMPARE(p.SavedCostMatrix(4, 5), 77.0);
        QCOMPARE(p.CostMatrix(5, 4), 66.0);
        // The solve used CostMatrix; the accepted task survives.
        QCOMPARE(ui.state.log.lines.at(0), std::string(" Задание № 1"));
    }

    void diagonalEditorTakesNoTyping()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &) {
            TCostGrid *grid = ui.grid();
            // Model index (1, 1) is zero-based, so it is the diagonal cell that the grid model
            // calls cell(2, 2); clicking it must open a line editor whose text cannot be changed.
            const QModelIndex diagonal = grid->model()->index(1, 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(diagonal).center());
            auto *line = qobject_cast<QLineEdit *>(grid->indexWidget(diagonal));
            QVERIFY(line);
            if (line) {
                QTest::keyClicks(line, QStringLiteral("12"));
                QCOMPARE(line->text(), QStringLiteral("..."));
            }
            QCOMPARE(ui.editor().costs().cell(2, 2), QStringLiteral("..."));
        });
    }

    void tabLeavesTheGridAndEscapeClosesTheWindow()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            // The dialog is made active and waited for, since key clicks sent to the focus widget
            // need a window that has keyboard focus.
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QVERIFY(ui.typeCell(2, 1, "9"));
            // Tab from the cell editor must commit 9 into the model and move focus out of the grid
            // to the OK button, rather than to the next cell.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ui.button("bbOK"));
            QCOMPARE(ui.editor().costs().cell(2, 1), QStringLiteral("9"));
            QVERIFY(ui.typeCell(3, 1, "7"));
            // Escape closes the window, but the 7 typed just before is already in the grid model,
            // as the check after the script shows; only acceptance is skipped.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(ui.dialogs.unscripted, 0);
        QCOMPARE(ui.editor().costs().cell(3, 1), QStringLiteral("7"));
        // Cancelled: nothing was accepted or solved.
        QVERIFY(ui.state.log.lines.empty());
    }

    void enterInTheGridPressesTheDefaultButton()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            ui.stepCitiesTo(3);
            QVERIFY(ui.typeTask({{"", "1", "2"}, {"3", "", "x"}, {"5", "6", ""}}));
            // Return in a cell editor must press the default OK button. QTRY_ polls while
            // processing events, since the message may arrive only after the key is handled.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // A bad cell keeps the window open, as the solve button does.
            QTRY_COMPARE(ui.dialogs.messages.size(), std::size_t{1});
            QVERIFY(dialog.isVisible());
            // Column 3, row 2 is the bad x; it is replaced by 4, so the second Return is accepted
            // and closes the window.
            QVERIFY(ui.typeCell(3, 2, "4"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!dialog.isVisible());
        });
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(ui.dialogs.messages[0].text,
                 QStringLiteral("Ошибка в ячейке (2;3): 'x' не является числом"));
        // Row 3, column 2 holds the 6 typed at the start.
        QCOMPARE(ui.state.problem.SavedCostMatrix(3, 2), 6.0);
        QVERIFY(!ui.state.log.lines.empty());
    }

    void countStepped5To3To5KeepsTheTexts()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &) {
            // Column 5 row 1, column 1 row 4 and column 4 row 5 all lie outside a 3-city grid, so
            // stepping down must hide them and stepping back up must bring their texts back.
            QVERIFY(ui.typeCell(5, 1, "15"));
            QVERIFY(ui.typeCell(1, 4, "41"));
            QVERIFY(ui.typeCell(4, 5, "54"));
            ui.stepCitiesTo(3);
            const CostGridModel &cells = ui.editor().costs();
            // The grid model's counts include its header column and row, so 3 cities give 4, while
            // the view's model shows just the 3 city columns.
            QCOMPARE(cells.colCount(), 4);
            QCOMPARE(cells.gridRowCount(), 4);
            QCOMPARE(ui.grid()->model()->columnCount(), 3);
            ui.stepCitiesTo(5);
            QCOMPARE(ui.grid()->model()->columnCount(), 5);
            QCOMPARE(cells.cell(5, 1), QStringLiteral("15"));
            QCOMPARE(cells.cell(1, 4), QStringLiteral("41"));
            QCOMPARE(cells.cell(4, 5), QStringLiteral("54"));
            QCOMPARE(ui.grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("4"));
        });
        // Closing without solving leaves CityCount as it was.
        QCOMPARE(int(ui.state.problem.CityCount), 5);
    }

    // Past five cities the grid gains a column and a row per city and the
    // window grows with it, its buttons along; back at five and below all
    // stands exactly where it stood.
    void geometryFollowsTheCityCount()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            // Collects the rectangles of the shapes, the grid, the buttons, the boxes and the spin
            // in a fixed order, so that two lists compare widget by widget.
            const auto places = [&] {
                QList<QRect> rects;
                for (const char *name : {"sIcon", "sClient", "sButtons", "sHLine", "Costs", "tbHelp", "tbLS",
                                         "RandomBtn", "bbOK", "bbCancel", "nVariant", "nCities", "udCities"})
                    rects << ui.find<QWidget>(ui.editor(), name)->geometry();
                return rects;
            };
            const QList<QRect> atFive = places();
            for (int n = 6; n <= MaxCities; ++n) {
                ui.stepCitiesTo(n);
                // Each city past five adds 46 pixels of width and 26 of height: at 7 cities the
                // window is 500 by 283, and the OK button sits at (327, 251).
                const int dx = 46 * (n - 5);
                const int dy = 26 * (n - 5);
                QCOMPARE(dialog.size(), QSize(408 + dx, 231 + dy));
                QCOMPARE(ui.grid()->geometry(), QRect(130, 35, 277 + dx, 156 + dy));
                QCOMPARE(ui.grid()->model()->columnCount(), n);
                QCOMPARE(ui.button("bbOK")->geometry(), QRect(235 + dx, 199 + dy, 75, 25));
                QCOMPARE(ui.button("bbCancel")->geometry(), QRect(323 + dx, 199 + dy, 75, 25));
                // RandomBtn only moves down; it stays at x 147 whatever the count.
                QCOMPARE(ui.button("RandomBtn")->geometry(), QRect(147, 199 + dy, 75, 25));
                // The grid shows every cell without scrolling.
                TCostGrid *grid = ui.grid();
                const QModelIndex last = grid->model()->index(n - 1, n - 1);
                // Pending layout events are processed first, so the viewport and the cell
                // rectangle reflect the new size before they are compared.
                QCoreApplication::processEvents();
                QVERIFY2(grid->viewport()->rect().contains(grid->visualRect(last)),
                         qPrintable(QStringLiteral("%1x%2 viewport, last cell at %3,%4")
                                        .arg(grid->viewport()->width())
                                        .arg(grid->viewport()->height())
                                        .arg(grid->visualRect(last).right())
                                        .arg(grid->visualRect(last).bottom())));
                // New rows and columns start as a fresh task does.
                QCOMPARE(ui.editor().costs().cell(n, 1), QStringLiteral("0"));
                QCOMPARE(ui.editor().costs().cell(n, n), QStringLiteral("..."));
                QCOMPARE(ui.editor().costs().cell(n, 0), QString::number(n));
            }
            // Going back to five, and then below five, must restore every rectangle exactly, not
            // just the window size.
            ui.stepCitiesTo(5);
            QCOMPARE(dialog.size(), QSize(408, 231));
            QCOMPARE(places(), atFive);
            ui.stepCitiesTo(3);
            QCOMPARE(dialog.size(), QSize(408, 231));
            QCOMPARE(places(), atFive);
        });
    }

    // Ten cities filled at random and solved: every cell off the diagonal
    // gets a cost of the range, and the task is accepted as shown.
    void randomFillOfTenCities()
    {
        UiFixture ui;
        // The range 3 to 8 is set before the window opens; the checks below expect every filled
        // cost to lie within it.
        ui.state.settings.RandMin = 3;
        ui.state.settings.RandMax = 8;
        ui.runTaskCommand([&](QDialog &) {
            ui.stepCitiesTo(10);
            ui.click("RandomBtn");
            ui.click("bbOK");
        });
        QCOMPARE(int(ui.state.problem.CityCount), 10);
        const CostGridModel &cells = ui.editor().costs();
        for (int c = 1; c <= 10; ++c) {
            for (int r = 1; r <= 10; ++r) {
                if (r == c)
                    continue;
                const double cost = ui.state.problem.SavedCostMatrix(r, c);
                QVERIFY2(cost >= 3 && cost <= 8, qPrintable(QStringLiteral("(%1;%2)").arg(r).arg(c)));
                // The grid text must equal QString::number of the stored cost, so what was shown
                // is exactly what was accepted; cell takes column then row, while the matrix takes
                // row then column.
                QCOMPARE(cells.cell(c, r), QString::number(cost));
            }
        }
        QVERIFY(!ui.state.log.lines.empty());
    }

    void saveAndLoadPastFiveCities_data()
    {
        QTest::addColumn<int>("count");
        for (int n = 6; n <= MaxCities; ++n)
            QTest::addRow("%d cities", n) << n;
    }

    // A task of more than five cities goes out in the sized record and
    // comes back into a grid of its size.
    void saveAndLoadPastFiveCities()
    {
        QFETCH(int, count);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("big.vtq"));
        UiFixture ui;
        // Two answers: the first is taken by the save dialog and the second by the open dialog,
        // and both name the same file.
        ui.dialogs.fileAnswers = {path, path};
        QStringList typed;
        ui.runTaskCommand([&](QDialog &dialog) {
            ui.stepCitiesTo(count);
            ui.click("RandomBtn");
            // After the random fill, column count, row count-1 gets a fractional 7.5, so the round
            // trip carries a non-integer value too.
            QVERIFY(ui.typeCell(count, count - 1, "7.5"));
            // The texts are gathered row by row, as are the loaded texts after the window closes,
            // so the two lists line up cell for cell.
            for (int r = 1; r <= count; ++r)
                for (int c = 1; c <= count; ++c)
                    typed << ui.editor().costs().cell(c, r);
            QTest::mouseClick(ui.find<QWidget>(ui.editor(), "tbSave"), Qt::LeftButton);
            // Stepping to 3 shrinks the window back to its base size; the load must then grow it
            // again to the file's count.
            ui.stepCitiesTo(3);
            QCOMPARE(dialog.size(), QSize(408, 231));
            QTest::mouseClick(ui.find<QWidget>(ui.editor(), "tbLoad"), Qt::LeftButton);
            QCOMPARE(ui.edit("nCities")->text(), QString::number(count));
            QCOMPARE(dialog.width(), 408 + 46 * (count - 5));
        });
        QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));
        QStringList loaded;
        for (int r = 1; r <= count; ++r)
            for (int c = 1; c <= count; ++c)
                loaded << ui.editor().costs().cell(c, r);
        QCOMPARE(loaded, typed);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The first five bytes and the length are compared; the length is 5 + 8 * count * count
        // plus 15, so six cities give 308 bytes.
        QCOMPARE(bytes.left(5), QByteArray("VQ\x02\x00", 4) + char(count));
        QCOMPARE(bytes.size(), 5 + 8 * count * count + 15);
    }

    void countChangedThenClosedKeepsTheOldCount()
    {
        UiFixture ui;
        // The first showing steps to 3 and closes without accepting, so the problem keeps 5 cities
        // while the editor keeps its count of 3.
        ui.runTaskCommand([&](QDialog &) { ui.stepCitiesTo(3); });
        // Set between showings at row 5, column 4; the reopened editor must show it at column 4,
        // row 5, even though only three cities are in view.
        ui.state.problem.SavedCostMatrix(5, 4) = 9;
        ui.runTaskCommand([&](QDialog &) {
            QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("3"));
            // The block of the old count is refilled, outside the view too.
            QCOMPARE(ui.editor().costs().cell(4, 5), QStringLiteral("9"));
        });
    }

    void randomFill_data()
    {
        QTest::addColumn<int>("randMin");
        QTest::addColumn<int>("randMax");
        // The rows cover equal ends and a minimum above the maximum; the checks below take the
        // lower and the higher of the two, so their order does not matter.
        QTest::newRow("equal ends") << 4 << 4;
        QTest::newRow("upside down") << 7 << 5;
        // Across the full int range a value can be anywhere in int, so the bounds are held as
        // qint64 and the cell text is parsed with toLongLong.
        QTest::newRow("extreme range") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max();
    }

    void randomFill()
    {
        QFETCH(int, randMin);
        QFETCH(int, randMax);
        UiFixture ui;
        ui.state.settings.RandMin = randMin;
        ui.state.settings.RandMax = randMax;
        ui.runTaskCommand([&](QDialog &) {
            // Only the 4-city block is filled, and the window closes without acceptance, so
            // CityCount stays 5.
            ui.stepCitiesTo(4);
            ui.click("RandomBtn");
        });
        const CostGridModel &cells = ui.editor().costs();
        const qint64 low = std::min(randMin, randMax);
        const qint64 high = std::max(randMin, randMax);
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                if (r == c) {
                    QCOMPARE(cells.cell(c, r), QStringLiteral("..."));
                } else if (c == 5 || r == 5) {
                    QCOMPARE(cells.cell(c, r), QStringLiteral("0")); // outside the block shown
                } else {
                    bool ok = false;
                    const qint64 value = cells.cell(c, r).toLongLong(&ok);
                    QVERIFY(ok);
                    QVERIFY2(value >= low && value <= high, qPrintable(cells.cell(c, r)));
                }
            }
        }
        QCOMPARE(int(ui.state.problem.CityCount), 5);
    }

    void saveThenLoad()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The save dialog's proposed name, checked below, carries the variant 7 that six up clicks
        // from 1 give; the answer path uses the same name.
        const QString path = folder.filePath(QStringLiteral("Задание №7.vtq"));
        UiFixture ui;
        ui.dialogs.fileAnswers = {path, path};
        ui.runTaskCommand([&](QDialog &) {
            for (int i = 0; i < 6; ++i)
                QTest::mouseClick(ui.spin("udVariant")->upButton(), Qt::LeftButton);
            ui.stepCitiesTo(3);
            QVERIFY(ui.typeTask({{"", "5", "3"}, {"2,5", "", "7"}, {"4", "6", ""}}));
            QTest::mouseClick(ui.find<QWidget>(ui.editor(), "tbSave"), Qt::LeftButton);
            // Overwrite the grid and the variant, then bring the file back.
            ui.stepCitiesTo(5);
            QVERIFY(ui.typeCell(1, 2, "99"));
            QTest::mouseClick(ui.spin("udVariant")->downButton(), Qt::LeftButton);
            QCOMPARE(ui.edit("nVariant")->text(), QStringLiteral("6"));
            QTest::mouseClick(ui.find<QWidget>(ui.editor(), "tbLoad"), Qt::LeftButton);
        });
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{0});
        // Exactly one save request and one open request reached the recorder, matching the two
        // queued answers.
        QCOMPARE(ui.dialogs.saveRequests.size(), std::size_t{1});
        const FileDialogRequest &save = ui.dialogs.saveRequests[0];
        QCOMPARE(save.title, QStringLiteral("Условие задачи"));
        QCOMPARE(save.selectedFile, QStringLiteral("Задание №7"));
        QCOMPARE(save.defaultSuffix, QStringLiteral("vtq"));
        QCOMPARE(save.filters.value(0), QStringLiteral("Условие задачи коммивояжера (*.vtq)"));
        QCOMPARE(ui.dialogs.openRequests.size(), std::size_t{1});
        QCOMPARE(ui.dialogs.openRequests[0].title, QStringLiteral("Условие задачи"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The record as it always was, then the trailer with the variant.
        QCOMPARE(bytes.size(), 205 + 15);
        QCOMPARE(bytes.left(3), QByteArray("VQ\x01"));
        // The fixed 205-byte record is written even for three cities, and the byte at index 4
        // holds the city count.
        QCOMPARE(int(bytes[4]), 3);
        // Only the first 11 trailer bytes are compared here; the last four are not checked.
        QCOMPARE(bytes.mid(205, 11), QByteArray("VQTR\x01\x04\x00\x07\x00\x00\x00", 11));

        const CostGridModel &cells = ui.editor().costs();
        QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("3"));
        // The comma typed in the Russian locale comes back as 2,5 at column 1, row 2.
        QCOMPARE(cells.cell(1, 2), QStringLiteral("2,5"));
        QCOMPARE(cells.cell(2, 1), QStringLiteral("5"));
        QCOMPARE(cells.cell(3, 3), QStringLiteral("..."));
        QCOMPARE(ui.edit("nVariant")->text(), QStringLiteral("7"));
        // The save accepted the task even though the editor was closed.
        QCOMPARE(ui.state.problem.SavedCostMatrix(2, 1), 2.5);
    }

    void failedSaveKeepsTheExistingFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kept.vtq"));
        // A valid 4-city file that must survive the failed save byte for byte.
        const QByteArray before = taskFileBytes(4);
        writeFile(path, before);
        UiFixture ui;
        ui.dialogs.fileAnswers = {path};
        {
            // A full disk: the 205 bytes cannot be written.
            const vetrama::test::FileSizeLimit limit(100);
            ui.runTaskCommand([&](QDialog &) {
                QTest::mouseClick(ui.find<QWidget>(ui.editor(), "tbSave"), Qt::LeftButton);
            });
        }
        // The block has ended, so the size limit no longer applies when the file is read back.
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(ui.dialogs.messages[0].caption, QStringLiteral("Vetrama"));
        QCOMPARE(ui.dialogs.messages[0].text,
                 QStringLiteral("Не удалось сохранить файл %1: на диске нет места.").arg(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // Hidden files are listed too, so a temporary file left over from the failed write would
        // make the list longer than the one kept file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("kept.vtq")});
    }

    void loadShowsTheVariantOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("after"); // what follows the record
        QTest::addColumn<QString>("shown");    // the variant box after the load
        // Writes the 4-city task with the given variant and keeps only what follows the 205-byte
        // record, that is, the trailer.
        const auto withVariant = [](std::uint32_t variant) {
            const auto bytes = WriteTaskFile(taskOf(4), variant);
            return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())).mid(205);
        };
        QTest::newRow("variant 11") << withVariant(11) << "11";
        QTest::newRow("variant 999") << withVariant(999) << "999";
        // The box was at 5 before the load and stays there.
        QTest::newRow("no trailer") << QByteArray() << "5";
        QTest::newRow("stray bytes") << QByteArray("VQTR and more") << "5";
        QByteArray broken = withVariant(11);
        // Flipping the lowest bit of the last byte makes the checksum fail, so the whole trailer
        // is ignored.
        broken[broken.size() - 1] = char(broken.back() ^ 1);
        QTest::newRow("checksum does not check") << broken << "5";
        // 1234 is written to the file but not taken, since the variant box cannot show it; the box
        // stays at 5.
        QTest::newRow("variant beyond the box") << withVariant(1234) << "5";
    }

    // A task file that keeps its variant (saved by the editor, a class set
    // or vetrama-solve) opens as that variant; others leave the box alone.
    void loadShowsTheVariantOfTheFile()
    {
        QFETCH(QByteArray, after);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Задание_011.vtq"));
        writeFile(path, taskFileBytes(4) + after);
        UiFixture ui;
        ui.dialogs.fileAnswers = {path};
        ui.runTaskCommand([&](QDialog &) {
            // Four up clicks set the box to 5 before the load; the rows without a usable trailer
            // must leave it there.
            for (int i = 0; i < 4; ++i)
                QTest::mouseClick(ui.spin("udVariant")->upButton(), Qt::LeftButton);
            ui.editor().tbLoadClick();
            // Accepting solves the task, so the log heading shows which variant the acceptance
            // used.
            ui.click("bbOK");
        });
        QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));
        QCOMPARE(ui.edit("nVariant")->text(), shown);
        QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("4"));
        // The log's heading is the variant's.
        QCOMPARE(QString::fromStdString(ui.state.log.lines.at(0)), QStringLiteral(" Задание № ") + shown);
    }

    void loadGrowsTheGridAndKeepsItsHeaders()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("five.vtq"));
        // Bytes that are not a trailer follow the record, and the load must ignore them without a
        // message.
        writeFile(path, taskFileBytes(5) + QByteArray("trailing bytes"));
        UiFixture ui;
        ui.dialogs.fileAnswers = {path};
        ui.runTaskCommand([&](QDialog &) {
            ui.stepCitiesTo(3);
            ui.editor().tbLoadClick();
        });
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{0});
        const CostGridModel &cells = ui.editor().costs();
        // Five cities plus the header column give 6, even though the grid was at 3 before the
        // load.
        QCOMPARE(cells.colCount(), 6);
        QCOMPARE(cells.cell(4, 0), QStringLiteral("4"));
        QCOMPARE(cells.cell(4, 4), QStringLiteral("..."));
        // taskOf gives row 4, column 5 the cost 10*4 + 5 + 0.5 = 45.5; the load puts it in the
        // grid at column 5, row 4, and in CostMatrix as well.
        QCOMPARE(cells.cell(5, 4), QStringLiteral("45.5"));
        QCOMPARE(ui.state.problem.CostMatrix(4, 5), 45.5);
    }

    // A forbidden move is typed as it is shown: "..." in any cell, and a
    // typed 1.7E38 comes back as "..." rather than a number cut short.
    void forbiddenMovesAreTypedAsShown()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &) {
            ui.stepCitiesTo(3);
            // Row 1 has ... in column 3 and row 3 has 1.7E38 in column 2, both off the diagonal;
            // the diagonal cells are typed as ... too.
            QVERIFY(ui.typeTask({{"...", "4", "..."}, {"10", "...", "18"}, {"5", "1.7E38", "..."}}));
            ui.click("bbOK");
        });
        QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));
        QCOMPARE(ui.state.problem.SavedCostMatrix(1, 2), 4.0);
        // Both forbidden cells are checked with IsInfinite rather than against one exact value.
        QVERIFY(IsInfinite(ui.state.problem.SavedCostMatrix(3, 2)));
        QVERIFY(IsInfinite(ui.state.problem.SavedCostMatrix(1, 3)));
        QVERIFY(!ui.state.log.lines.empty());
        ui.runTaskCommand([&](QDialog &) {
            const CostGridModel &cells = ui.editor().costs();
            // Column 2, row 3 held the typed 1.7E38 and now shows ..., while column 1, row 3 keeps
            // its 5.
            QCOMPARE(cells.cell(2, 3), QStringLiteral("..."));
            QCOMPARE(cells.cell(3, 1), QStringLiteral("..."));
            QCOMPARE(cells.cell(1, 3), QStringLiteral("5"));
            // Cancel closes the second showing, so only the first acceptance counts.
            ui.click("bbCancel");
        });
    }

    void refusedFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        // Each row gives a file image, plus the caption and text of the one message it must raise;
        // format errors come under Error, and read failures under the application's caption with
        // the file's path.
        QTest::newRow("signature reversed") << taskFileBytes(4, 1, "QV") << "Error"
                                            << "Неверный формат файла!";
        QTest::newRow("newer version")
            << taskFileBytes(4, 3) << "Error"
            << "Версия файла является более поздней!\rПожалуйста, обновите программу.";
        // "<file>" stands for the file's path.
        QTest::newRow("empty file")
            << QByteArray() << "Vetrama"
            << "Не удалось прочитать файл <file>: файл кончается раньше условия задачи.";
        // The first 100 bytes end partway through the 205-byte record.
        QTest::newRow("ends inside the matrix")
            << taskFileBytes(4).left(100) << "Vetrama"
            << "Не удалось прочитать файл <file>: файл кончается раньше условия задачи.";
        // A 6-city body behind a header forced to version 1 is refused as a bad format.
        QTest::newRow("six cities") << taskFileBytes(6) << "Error"
                                    << "Неверный формат файла!";
    }

    void refusedFileChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("task.vtq"));
        writeFile(path, content);

        UiFixture ui;
        ui.dialogs.fileAnswers = {path};
        // Snapshot taken before the load, so the refusal can be shown to keep CityCount and
        // CostMatrix unchanged.
        const ProblemState before = ui.state.problem;
        ui.runTaskCommand([&](QDialog &) {
            // A cell typed before the load must keep its text, which shows that a refused file
            // does not touch the grid.
            QVERIFY(ui.typeCell(2, 1, "8"));
            ui.editor().tbLoadClick();
        });
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(ui.dialogs.messages[0].caption, caption);
        // The placeholder in the expected text is replaced with the real path before comparing.
        QCOMPARE(ui.dialogs.messages[0].text, QString(message).replace(QStringLiteral("<file>"), path));
        QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("5"));
        QCOMPARE(ui.editor().costs().cell(2, 1), QStringLiteral("8"));
        QCOMPARE(int(ui.state.problem.CityCount), int(before.CityCount));
        QVERIFY(ui.state.problem.CostMatrix == before.CostMatrix);
    }

    void fileErrorsNameTheFile()
    {
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("missing.vtq"));
        const QString unwritable = folder.filePath(QStringLiteral("no-such-folder/task.vtq"));
        UiFixture ui;
        // The answers go to the open, the first save and the second save in turn; the empty string
        // is the cancelled answer.
        ui.dialogs.fileAnswers = {missing, unwritable, QString()};
        ui.runTaskCommand([&](QDialog &) {
            ui.editor().tbLoadClick();
            ui.editor().tbSaveClick();
            // A cancelled save still leaves the acceptance done.
            QVERIFY(ui.typeCell(1, 2, "6"));
            ui.editor().tbSaveClick();
        });
        // Only two messages appear, because the cancelled save reports nothing.
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{2});
        for (const auto &shown : ui.dialogs.messages)
            QCOMPARE(shown.caption, QStringLiteral("Vetrama"));
        QCOMPARE(ui.dialogs.messages[0].text,
                 QStringLiteral("Не удалось открыть файл %1: файл или папка не найдены.").arg(missing));
        QCOMPARE(ui.dialogs.messages[1].text,
                 QStringLiteral("Не удалось сохранить файл %1: файл или папка не найдены.").arg(unwritable));
        // The failed save must not create the file, or the missing folder it would sit in.
        QVERIFY(!QFile::exists(unwritable));
        // The 6 typed at column 1, row 2 reached SavedCostMatrix(2, 1) through the cancelled
        // save's acceptance.
        QCOMPARE(ui.state.problem.SavedCostMatrix(2, 1), 6.0);
    }

    void helpAsksForTopicTwo()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            QTest::mouseClick(ui.find<QWidget>(dialog, "tbContextHelp"), Qt::LeftButton);
        });
        // The help button must ask for topic 2 exactly once and ask for nothing else.
        QCOMPARE(ui.dialogs.helpRecorder.requests, std::vector<int>{2});
    }
};

// QTEST_MAIN builds the application object and runs every private slot; the moc include below is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TaskFormTest)
#include "tst_taskform.moc"
