#include "UiFixture.h"
#include "WindowParts.h"

#include <QLocale>

using namespace vetrama;

namespace {

using test::focusName;
using test::press;
using test::type;

QLineEdit *cellEditor()
{
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

void activate(QDialog &dialog)
{
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

} // namespace

class TaskKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // A keyboard user reaches every control in the window's tab order,
    // starting from the random-fill button.
    void tabOrder()
    {
        UiFixture ui;
        QStringList forward;
        QStringList backward;
        ui.runTaskCommand([&](QDialog &dialog) {
            activate(dialog);
            for (int i = 0; i < 12; ++i) {
                forward << focusName();
                press(Qt::Key_Tab);
            }
            for (int i = 0; i < 3; ++i) {
                press(Qt::Key_Backtab);
                backward << focusName();
            }
        });
        QCOMPARE(forward,
                 QStringList({"RandomBtn", "Costs", "bbOK", "bbCancel", "nVariant", "udVariant", "nCities",
                              "udCities", "tbLoad", "tbSave", "tbContextHelp", "RandomBtn"}));
        QCOMPARE(backward, QStringList({"RandomBtn", "tbContextHelp", "tbSave"}));
        // Every showing starts at the first control again.
        ui.runTaskCommand([&](QDialog &dialog) {
            activate(dialog);
            QCOMPARE(focusName(), QStringLiteral("RandomBtn"));
        });
    }

    // The whole task typed without the mouse: the count stepped by the
    // arrow keys, every cell reached by the arrows, Enter solves.
    void fourCityTaskByKeyboardOnly()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            activate(dialog);
            for (int i = 0; i < 6; ++i)
                press(Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("nCities"));
            press(Qt::Key_Down);
            QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("4"));
            for (int i = 0; i < 5; ++i)
                press(Qt::Key_Backtab);
            QCOMPARE(focusName(), QStringLiteral("Costs"));
            for (int r = 1; r <= 4; ++r) {
                for (int c = 1; c <= 4; ++c) {
                    if (r != c)
                        type(QString::number(10 * r + c) + (c == 2 ? QStringLiteral(",5") : QString()));
                    if (c < 4)
                        press(Qt::Key_Right);
                }
                if (r < 4) {
                    press(Qt::Key_Down);
                    for (int c = 1; c < 4; ++c)
                        press(Qt::Key_Left);
                }
            }
            press(Qt::Key_Return);
            QTRY_VERIFY(!dialog.isVisible());
        });
        QCOMPARE(ui.dialogs.messages.size(), std::size_t{0});
        QCOMPARE(int(ui.state.problem.CityCount), 4);
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                QCOMPARE(ui.state.problem.SavedCostMatrix(r, c),
                         r == c ? InfinityCost : 10 * r + c + (c == 2 ? 0.5 : 0.0));
        QVERIFY(!ui.state.log.lines.empty());
    }

    void arrowKeysInACell_data()
    {
        QTest::addColumn<int>("col"); // the cell the key is pressed in
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret"); // -1: the whole text selected, as on entering
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("toCol"); // the current cell afterwards
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCaret"); // in the same cell; -1 when it moved

        const int none = Qt::NoModifier;
        const int left = Qt::Key_Left;
        const int right = Qt::Key_Right;
        QTest::newRow("Right at the end") << 2 << 1 << "125" << 3 << right << none << 3 << 1 << -1;
        QTest::newRow("Right inside") << 2 << 1 << "125" << 1 << right << none << 2 << 1 << 2;
        QTest::newRow("Left at the start") << 3 << 2 << "125" << 0 << left << none << 2 << 2 << -1;
        QTest::newRow("Left inside") << 3 << 2 << "125" << 2 << left << none << 3 << 2 << 1;
        QTest::newRow("Left at the end") << 3 << 2 << "125" << 3 << left << none << 3 << 2 << 2;
        QTest::newRow("Right with all selected") << 2 << 1 << "125" << -1 << right << none << 3 << 1 << -1;
        QTest::newRow("Left with all selected") << 2 << 1 << "125" << -1 << left << none << 1 << 1 << -1;
        QTest::newRow("Right in an empty cell") << 2 << 3 << "" << 0 << right << none << 3 << 3 << -1;
        QTest::newRow("Shift+Right selects")
            << 2 << 1 << "125" << 1 << right << int(Qt::ShiftModifier) << 2 << 1 << 2;
        QTest::newRow("Right in the last column") << 5 << 1 << "7" << 1 << right << none << 5 << 1 << 1;
        QTest::newRow("Left in the first column") << 1 << 2 << "7" << 0 << left << none << 1 << 2 << 0;
        QTest::newRow("Right from the diagonal") << 2 << 2 << "..." << -1 << right << none << 3 << 2 << -1;
        QTest::newRow("Up") << 2 << 3 << "125" << 1 << int(Qt::Key_Up) << none << 2 << 2 << -1;
        QTest::newRow("Down") << 2 << 3 << "125" << 1 << int(Qt::Key_Down) << none << 2 << 4 << -1;
        QTest::newRow("Down in the last row")
            << 2 << 5 << "125" << 1 << int(Qt::Key_Down) << none << 2 << 5 << 1;
        QTest::newRow("Up in the first row")
            << 2 << 1 << "125" << 1 << int(Qt::Key_Up) << none << 2 << 1 << 1;
    }

    // Left and Right leave a cell only at the ends of its text, Up and Down
    // always; the cell reached has its text selected, so typing replaces it.
    void arrowKeysInACell()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, toCol);
        QFETCH(int, toRow);
        QFETCH(int, toCaret);

        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            activate(dialog);
            CostGridModel &cells = ui.editor().costs();
            for (int c = 1; c <= 5; ++c)
                for (int r = 1; r <= 5; ++r)
                    if (r != c)
                        cells.setCell(c, r, QStringLiteral("%1%2").arg(c).arg(r));
            if (col != row)
                cells.setCell(col, row, text);
            TCostGrid *grid = ui.grid();
            grid->setFocus();
            grid->setCurrentCell(col, row);
            QLineEdit *line = cellEditor();
            QVERIFY(line);
            QCOMPARE(line->text(), text);
            if (caret >= 0)
                line->setCursorPosition(caret);
            press(key, Qt::KeyboardModifiers(modifiers));

            const QModelIndex current = grid->currentIndex();
            QCOMPARE(current.column() + 1, toCol);
            QCOMPARE(current.row() + 1, toRow);
            line = cellEditor();
            QVERIFY(line);
            if (toCaret < 0) {
                // The cell reached, its text selected as a whole.
                QCOMPARE(line->text(), toCol == toRow ? QStringLiteral("...") : cells.cell(toCol, toRow));
                QCOMPARE(line->selectedText(), line->text());
            } else {
                QCOMPARE(line->text(), text);
                QCOMPARE(line->cursorPosition(), toCaret);
            }
            // The text of the cell left is what was typed.
            QCOMPARE(cells.cell(col, row), text);
        });
        QCOMPARE(ui.dialogs.unscripted, 0);
    }

    void focusShown_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tabs");
        // The default button, whose outline is already in the focus colour.
        QTest::newRow("solve button") << "bbOK" << 2;
        // A tool button whose icon fills the style's focus frame.
        QTest::newRow("help button") << "tbContextHelp" << 10;
        // As the style shows it on the other buttons.
        QTest::newRow("close button") << "bbCancel" << 3;
    }

    // A control reached by Tab shows that it has the focus, and looks as
    // before once the focus goes on.
    void focusShown()
    {
        QFETCH(QString, control);
        QFETCH(int, tabs);
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            activate(dialog);
            auto *shown = dialog.findChild<QWidget *>(control);
            QVERIFY(shown);
            const QImage unfocused = shown->grab().toImage();
            for (int i = 0; i < tabs; ++i)
                press(Qt::Key_Tab);
            QCOMPARE(focusName(), control);
            QVERIFY2(test::plainChanges(unfocused, shown->grab().toImage()) >= 8, "no focus to be seen");
            press(Qt::Key_Tab);
            QCOMPARE(shown->grab().toImage(), unfocused);
        });
    }

    // The spins take the focus by Tab, show it and step with the arrows.
    void spinsByKeyboard()
    {
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            activate(dialog);
            TUpDown *variant = ui.spin("udVariant");
            const QImage unfocused = variant->grab().toImage();
            for (int i = 0; i < 5; ++i)
                press(Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("udVariant"));
            QVERIFY(variant->grab().toImage() != unfocused);
            press(Qt::Key_Up);
            press(Qt::Key_Up);
            press(Qt::Key_Down);
            QCOMPARE(ui.edit("nVariant")->text(), QStringLiteral("2"));
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("udCities"));
            // The last focus left the variant's spin as it was.
            QCOMPARE(variant->grab().toImage(), unfocused);
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            QCOMPARE(ui.edit("nCities")->text(), QStringLiteral("3"));
            QCOMPARE(ui.grid()->model()->columnCount(), 3);
        });
    }

    // Escape in a cell closes the window quietly, with what was typed kept.
    void escapeInACell()
    {
        test::QtWarnings listening;
        UiFixture ui;
        ui.runTaskCommand([&](QDialog &dialog) {
            activate(dialog);
            ui.grid()->setFocus();
            ui.grid()->setCurrentCell(1, 2);
            type(QStringLiteral("42"));
            press(Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(ui.editor().costs().cell(1, 2), QStringLiteral("42"));
        // The editor is opened again, and closed again by Escape.
        ui.runTaskCommand([&](QDialog &dialog) {
            activate(dialog);
            ui.grid()->setFocus();
            press(Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        QCoreApplication::processEvents();
        const QStringList raised = listening.taken().filter(QStringLiteral("edit"));
        QVERIFY(ui.state.log.lines.empty());
        QVERIFY2(raised.isEmpty(), qPrintable(raised.join('\n')));
    }
};

QTEST_MAIN(TaskKeysTest)
#include "tst_taskkeys.moc"
