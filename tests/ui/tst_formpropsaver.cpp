/*
 * Tests TFormPropSaver and FitToScreens, which read a window's state, size and position from an
 * ini section into a QWidget, fit that geometry to the screens, and write it back. init gives each
 * test a new temporary directory. A test writes the ini text with writeFile, builds a window with
 * newWindow, runs a saver from newSaver over that directory, then checks the geometry, the state
 * or the file's text. fitToScreens and frameFitsTheScreen call FitToScreens directly with three
 * made-up screens. The other geometry tests depend on the offscreen platform's single 800 x 800
 * screen.
 */
#include "ui/app/FormPropSaver.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace vetrama;

// QTest calls init before every test function, so no test sees a file that another one wrote.
class TestFormPropSaver : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void restoresAndRaisesToMinimum();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void fitToScreens_data();
    void fitToScreens();
    void frameFitsTheScreen_data();
    void frameFitsTheScreen();
    void shownFrameFitsTheScreen_data();
    void shownFrameFitsTheScreen();
    void missingSectionChangesNothing();
    void state_data();
    void state();
    void roundTrip_data();
    void roundTrip();
    void positionOnly();
    void failedWrite();

private:
    // A window as the main window is: 589 x 460 at least, centred first.
    std::unique_ptr<QWidget> newWindow() const
    {
        // The minimum matches the one LoadFormProps is expected to enforce, and the starting
        // geometry is what must survive keys that are absent, for example x = 200 in
        // missingSectionChangesNothing.
        auto window = std::make_unique<QWidget>();
        window->setMinimumSize(589, 460);
        window->setGeometry(200, 150, 589, 460);
        return window;
    }

    std::unique_ptr<TFormPropSaver> newSaver() const
    {
        // The saver works in the temporary directory, reading and writing Vetrama.ini in the
        // section "Main Form".
        auto saver = std::make_unique<TFormPropSaver>(m_dir->path());
        saver->FileName = QStringLiteral("Vetrama.ini");
        saver->Section = QStringLiteral("Main Form");
        return saver;
    }

    void writeFile(const QByteArray &text) const
    {
        QFile file(m_dir->filePath(QStringLiteral("Vetrama.ini")));
        // If the open fails, QVERIFY returns only from this helper, but QTest still records the
        // test as failed.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray readFile() const
    {
        QFile file(m_dir->filePath(QStringLiteral("Vetrama.ini")));
        // A missing file reads as empty, so the comparisons also cover the case where nothing was
        // written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Held in an optional so that init can swap in a new directory; emplace destroys the old
    // QTemporaryDir, which removes its directory.
    std::optional<QTemporaryDir> m_dir;
};

void TestFormPropSaver::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestFormPropSaver::restoresAndRaisesToMinimum()
{
    // Width 100 is raised to the minimum of 589, and height 600 is kept because it lies between
    // 460 and 800. The window spans x -20..569, so part of it is on the screen.
    writeFile("[Main Form]\nState=1\nWidth=100\nHeight=600\nLeft=-20\nTop=35\n");
    auto window = newWindow();
    newSaver()->LoadFormProps(*window);
    QCOMPARE(window->size(), QSize(589, 600));
    // A window partly on the screen stays where it was put.
    QCOMPARE(window->pos(), QPoint(-20, 35));
    QCOMPARE(window->windowState(), Qt::WindowNoState);
}

void TestFormPropSaver::fitsTheScreen_data()
{
    QTest::addColumn<QByteArray>("placement");
    QTest::addColumn<QRect>("restored");

    // The offscreen platform's one screen is 800 x 800, all of it available.
    QTest::newRow("largest size") << QByteArray("Width=2147483647\nHeight=2147483647\nLeft=0\nTop=0\n")
                                  << QRect(0, 0, 800, 800);
    // Only the size is clamped to 800 x 800; the window stays at 10,20 even though it then runs 10
    // and 20 pixels past the screen's edges.
    QTest::newRow("65535 square") << QByteArray("Width=65535\nHeight=65535\nLeft=10\nTop=20\n")
                                  << QRect(10, 20, 800, 800);
    // Wholly off: the window keeps 700 x 500 and is centred, with (800 - 700) / 2 = 50 and (800 -
    // 500) / 2 = 150.
    QTest::newRow("wholly off to the right")
        << QByteArray("Width=700\nHeight=500\nLeft=5000\nTop=100\n") << QRect(50, 150, 700, 500);
    // Left plus width here would overflow an int. The size clamps to 800 x 800 and centring gives
    // (800 - 800) / 2 = 0.
    QTest::newRow("wholly off, largest size from the smallest corner")
        << QByteArray("Width=2147483647\nHeight=2147483647\nLeft=-2147483648\nTop=-2147483648\n")
        << QRect(0, 0, 800, 800);
    QTest::newRow("fits: kept") << QByteArray("Width=700\nHeight=520\nLeft=40\nTop=60\n")
                                << QRect(40, 60, 700, 520);
    QTest::newRow("screen's size: kept")
        << QByteArray("Width=800\nHeight=800\nLeft=0\nTop=0\n") << QRect(0, 0, 800, 800);
    // A negative or zero size becomes the minimum, and the position is kept.
    QTest::newRow("below the minimum")
        << QByteArray("Width=-7\nHeight=0\nLeft=3\nTop=4\n") << QRect(3, 4, 589, 460);
}

// A restored window never exceeds the screen it lands on, and one that
// would lie wholly off the screens comes back onto the primary one.
void TestFormPropSaver::fitsTheScreen()
{
    QFETCH(QByteArray, placement);
    QFETCH(QRect, restored);
    // The expected rectangles assume this screen, so this check fails first if the platform gives
    // a different one.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));

    writeFile("[Main Form]\nState=1\n" + placement);
    auto window = newWindow();
    newSaver()->LoadFormProps(*window);
    QCOMPARE(QRect(window->pos(), window->size()), restored);
}

void TestFormPropSaver::fitToScreens_data()
{
    QTest::addColumn<QRect>("window"); // the normal geometry as read
    QTest::addColumn<QRect>("fitted");

    // A primary screen with a task bar at its bottom, a larger one to its
    // right and a small one above the primary.
    QTest::newRow("on the second screen, fits") << QRect(900, 100, 1000, 700) << QRect(900, 100, 1000, 700);
    // The window spans x 700..3700. It overlaps the second screen by far more than the 100-pixel
    // strip of the primary, so it is clamped to the second screen's 1280 x 1024 and keeps x = 700.
    QTest::newRow("mostly on the second screen, too large")
        << QRect(700, 100, 3000, 3000) << QRect(700, 100, 1280, 1024);
    // Only the primary screen overlaps, so the height is cut to its 560.
    QTest::newRow("mostly on the primary screen, too tall")
        << QRect(100, 100, 700, 5000) << QRect(100, 100, 700, 560);
    // At height 460 the window spans y -390..70. It overlaps the small screen by 620 x 390 and the
    // primary by 620 x 70. The small screen's 400 would cap the height, but the minimum of 460
    // wins.
    QTest::newRow("mostly on the small screen, the minimum wins over its height")
        << QRect(10, -390, 620, 420) << QRect(10, -390, 620, 460);
    // Centred on the primary screen: (800 - 700) / 2 = 50 and (560 - 500) / 2 = 30.
    QTest::newRow("wholly off every screen") << QRect(-3000, 2000, 700, 500) << QRect(50, 30, 700, 500);
    // The size is first clamped to the primary's 800 x 560, and centring that gives 0,0.
    QTest::newRow("off every screen, larger than the primary")
        << QRect(5000, 5000, 900, 900) << QRect(0, 0, 800, 560);
    // Raised to 600 x 460, the window spans x -700..-100 and touches no screen. It is centred to
    // (800 - 600) / 2 = 100 and (560 - 460) / 2 = 50.
    QTest::newRow("left of every screen") << QRect(-700, -300, 600, 200) << QRect(100, 50, 600, 460);
    // Overlap is judged at the size the window will have.
    QTest::newRow("small, but its minimum reaches two screens")
        << QRect(700, -200, 90, 90) << QRect(700, -200, 589, 460);
}

void TestFormPropSaver::fitToScreens()
{
    QFETCH(QRect, window);
    QFETCH(QRect, fitted);
    // The primary's 560 of height is the area a bottom task bar leaves; the small screen lies at y
    // -400..0.
    const QList<QRect> screens{QRect(0, 0, 800, 560), QRect(800, 0, 1280, 1024), QRect(0, -400, 640, 400)};
    const FormPlacement restored{WindowPlacementState::Maximized, window.x(), window.y(), window.width(),
                                 window.height()};

    const FormPlacement result = FitToScreens(restored, screens, QSize(589, 460));
    QCOMPARE(QRect(result.left, result.top, result.width, result.height), fitted);
    QCOMPARE(result.state, WindowPlacementState::Maximized);
}

void TestFormPropSaver::frameFitsTheScreen_data()
{
    QTest::addColumn<QRect>("window"); // the normal geometry as read
    QTest::addColumn<QRect>("fitted");

    // A frame with a title bar: 4 pixels at the sides and bottom, 30 at
    // the top. The primary screen as above.
    QTest::newRow("the screen's size, its frame beyond") << QRect(0, 0, 800, 560) << QRect(0, 0, 792, 526);
    // The frame adds 8 to the width and 34 to the height. 708 x 534 still fits in 800 x 560, so
    // nothing changes.
    QTest::newRow("fits with its frame: kept") << QRect(10, 20, 700, 500) << QRect(10, 20, 700, 500);
    // The window is cut to the second screen less the frame: 1280 - 8 = 1272 and 1024 - 34 = 990.
    QTest::newRow("on the second screen, too large") << QRect(900, 0, 3000, 3000) << QRect(900, 0, 1272, 990);
    // Left and top are the frame's corner. The 708 x 534 frame centred on the primary gives (800 -
    // 708) / 2 = 46 and (560 - 534) / 2 = 13.
    QTest::newRow("wholly off: centred, frame and all")
        << QRect(-3000, 2000, 700, 500) << QRect(46, 13, 700, 500);
    // On the small screen the height could be at most 400 - 34 = 366, but the minimum of 460 wins.
    // The width of 600 fits in 640 - 8.
    QTest::newRow("the minimum wins over the frame") << QRect(0, -400, 600, 400) << QRect(0, -400, 600, 460);
    QTest::newRow("largest values: most on the second screen")
        << QRect(0, 0, 2147483647, 2147483647) << QRect(0, 0, 1272, 990);
}

// The frame counts: the whole window, title bar to status bar, fits.
void TestFormPropSaver::frameFitsTheScreen()
{
    QFETCH(QRect, window);
    QFETCH(QRect, fitted);
    const QList<QRect> screens{QRect(0, 0, 800, 560), QRect(800, 0, 1280, 1024), QRect(0, -400, 640, 400)};
    const FormPlacement restored{WindowPlacementState::Normal, window.x(), window.y(), window.width(),
                                 window.height()};

    // The margins are the frame: left, top (title bar), right and bottom.
    const FormPlacement result = FitToScreens(restored, screens, QSize(589, 460), QMargins(4, 30, 4, 4));
    QCOMPARE(QRect(result.left, result.top, result.width, result.height), fitted);
}

void TestFormPropSaver::shownFrameFitsTheScreen_data()
{
    QTest::addColumn<bool>("createdFirst");
    // Its frame is known when the placement is loaded.
    QTest::newRow("window made before") << true;
    // Its frame is known only once it is shown, as at start-up.
    QTest::newRow("window not made yet") << false;
}

// A window restored to the screen's size shows its frame on the screen
// too. (The offscreen platform gives windows a frame of 2 pixels.)
void TestFormPropSaver::shownFrameFitsTheScreen()
{
    QFETCH(bool, createdFirst);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    writeFile("[Main Form]\nState=1\nWidth=800\nHeight=800\nLeft=0\nTop=0\n");
    auto window = newWindow();
    if (createdFirst) {
        // winId creates the native window, so the platform's frame already exists when
        // LoadFormProps runs.
        window->winId();
        QVERIFY(window->frameGeometry() != window->geometry());
    }
    newSaver()->LoadFormProps(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->frameGeometry() != window->geometry());
    // QTRY retries until the check holds or times out, since the frame may settle only after the
    // window is shown.
    QTRY_VERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
    // The frame, not the client area, takes the whole 800 x 800, so the saved size shrinks the
    // contents instead of pushing the frame off the screen.
    QCOMPARE(window->frameGeometry().size(), screen.size());
}

void TestFormPropSaver::missingSectionChangesNothing()
{
    // Width under [General] belongs to another section and must not be read. "Main Form" has only
    // Top, so y changes from 150 to 12 and everything else stays.
    writeFile("[General]\nWidth=900\n[Main Form]\nTop=12\n");
    auto window = newWindow();
    newSaver()->LoadFormProps(*window);
    QCOMPARE(window->geometry(), QRect(200, 12, 589, 460));
    QCOMPARE(window->windowState(), Qt::WindowNoState);
}

void TestFormPropSaver::state_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<Qt::WindowStates>("before");
    QTest::addColumn<Qt::WindowStates>("after");

    const Qt::WindowStates normal = Qt::WindowNoState;
    // State 1 is normal, 2 minimized and 3 maximized. "before" differs from "after" so that the
    // loaded value visibly takes effect.
    QTest::newRow("1") << QByteArray("1") << Qt::WindowStates(Qt::WindowMaximized) << normal;
    QTest::newRow("2") << QByteArray("2") << normal << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("3") << QByteArray("3") << normal << Qt::WindowStates(Qt::WindowMaximized);
    // Values outside 1..3 leave the window's state as it was. The "4" row starts maximized to show
    // that.
    QTest::newRow("0 ignored") << QByteArray("0") << normal << normal;
    QTest::newRow("4 ignored") << QByteArray("4") << Qt::WindowStates(Qt::WindowMaximized)
                               << Qt::WindowStates(Qt::WindowMaximized);
    // Text that is not a number acts as 1 and returns the window to normal.
    QTest::newRow("not a number reads as 1")
        << QByteArray("max") << Qt::WindowStates(Qt::WindowMaximized) << normal;
}

void TestFormPropSaver::state()
{
    QFETCH(QByteArray, value);
    QFETCH(Qt::WindowStates, before);
    QFETCH(Qt::WindowStates, after);

    writeFile("[Main Form]\nState=" + value + "\n");
    auto window = newWindow();
    window->setWindowState(before);
    newSaver()->LoadFormProps(*window);
    QCOMPARE(window->windowState(), after);
}

void TestFormPropSaver::roundTrip_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QByteArray>("stateKey");

    QTest::newRow("normal") << Qt::WindowNoState << QByteArray("State=1\n");
    QTest::newRow("minimized") << Qt::WindowMinimized << QByteArray("State=2\n");
    QTest::newRow("maximized") << Qt::WindowMaximized << QByteArray("State=3\n");
}

void TestFormPropSaver::roundTrip()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(QByteArray, stateKey);

    auto window = newWindow();
    window->setGeometry(40, 60, 700, 520);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Taken while still normal: the saved file must hold this geometry even when the state is
    // minimized or maximized.
    const QRect normal = window->geometry();
    // pos() is the frame's corner, which is what Left and Top store.
    const QPoint framePos = window->pos();
    window->setWindowState(state);
    // The state change may reach the window only later, so the check retries.
    QTRY_COMPARE(window->windowState(), Qt::WindowStates(state));

    QCOMPARE(newSaver()->SaveFormProps(*window).ok(), true);
    // A first-time section holds its keys in this order, with the normal
    // geometry whatever the state.
    QCOMPARE(readFile(), "[Main Form]\n" + stateKey + "Width=" + QByteArray::number(normal.width())
                             + "\nHeight=" + QByteArray::number(normal.height())
                             + "\nLeft=" + QByteArray::number(framePos.x())
                             + "\nTop=" + QByteArray::number(framePos.y()) + "\n");

    auto restored = newWindow();
    newSaver()->LoadFormProps(*restored);
    QCOMPARE(restored->windowState(), Qt::WindowStates(state));
    // The window is returned to normal so that the restored normal size and position can be
    // compared.
    restored->setWindowState(Qt::WindowNoState);
    QCOMPARE(restored->size(), normal.size());
    QCOMPARE(restored->pos(), framePos);
}

void TestFormPropSaver::positionOnly()
{
    writeFile("[Main Form]\nState=3\nWidth=900\nHeight=700\nLeft=5\nTop=6\n");
    auto window = newWindow();
    auto saver = newSaver();
    // With Position only, State, Width and Height are ignored: the size stays at the minimum and
    // the state stays normal.
    saver->WorkWith = TProps::Position;
    saver->LoadFormProps(*window);
    QCOMPARE(window->geometry(), QRect(5, 6, 589, 460));
    QCOMPARE(window->windowState(), Qt::WindowNoState);

    // The file is emptied so that it ends up holding only what a position-only save writes.
    writeFile("");
    window->move(70, 80);
    QCOMPARE(saver->SaveFormProps(*window).ok(), true);
    QCOMPARE(readFile(), QByteArray("[Main Form]\nLeft=70\nTop=80\n"));
}

void TestFormPropSaver::failedWrite()
{
    auto window = newWindow();
    // The folder "missing" does not exist, so the write fails and the error message names the full
    // path of the file.
    auto saver = std::make_unique<TFormPropSaver>(m_dir->filePath(QStringLiteral("missing")));
    saver->FileName = QStringLiteral("Vetrama.ini");
    saver->Section = QStringLiteral("Main Form");
    const auto written = saver->SaveFormProps(*window);
    const IniWriteError *error = written.failure();
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->message),
             QStringLiteral("Unable to write to ") + m_dir->filePath(QStringLiteral("missing/Vetrama.ini")));
}

QTEST_MAIN(TestFormPropSaver)
#include "tst_formpropsaver.moc"
