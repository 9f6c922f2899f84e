#include "core/ProgramInfo.h"
#include "render/Images.h"
#include "support/ScriptedDialogs.h"
#include "ui/app/Application.h"

#include <QSvgRenderer>
#include <QTest>
#include <QWidget>

using namespace vetrama;

// The program's identity as the window system sees it: every window's icon
// is drawn from the one SVG the desktop entry and the file type also name,
// and the application carries the desktop entry's id. The test runs inside
// the program's own application object, as the program does.
class TestProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void svgRenders();
    void everyWindowShowsIt_data();
    void everyWindowShowsIt();
    void desktopEntry();
};

void TestProgramIcon::svgRenders()
{
    const QSvgRenderer renderer(QString::fromLatin1(ProgramIconResource));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize().width(), renderer.defaultSize().height());

    // A tile with rounded corners: the corner is clear, the middle is drawn.
    const QImage small = RenderSvg(QString::fromLatin1(ProgramIconResource), QSize(16, 16)).toImage();
    QCOMPARE(qAlpha(small.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(small.pixel(8, 8)), 255);
}

void TestProgramIcon::everyWindowShowsIt_data()
{
    QTest::addColumn<int>("side");

    QTest::newRow("menu") << 16;
    QTest::newRow("task bar") << 32;
    QTest::newRow("switcher") << 64;
}

void TestProgramIcon::everyWindowShowsIt()
{
    QFETCH(int, side);

    AppState state;
    test::ScriptedDialogs dialogs;
    const ProgramWindows windows(state, dialogs);
    const QImage expected = RenderSvg(QString::fromLatin1(ProgramIconResource), QSize(side, side))
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // The main window, the task editor, the parameters dialog and the about
    // window are all windows of their own.
    const QWidgetList windowList = QApplication::topLevelWidgets();
    QVERIFY(windowList.size() >= 4);
    for (const QWidget *window : windowList) {
        const QIcon icon = window->windowIcon();
        QVERIFY2(!icon.isNull(), qPrintable(window->objectName()));
        const QImage shown
            = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(shown == expected, qPrintable(window->objectName()));
    }
}

void TestProgramIcon::desktopEntry()
{
    QCOMPARE(QGuiApplication::desktopFileName(), QString::fromLatin1(ProgramId));
    QCOMPARE(QCoreApplication::applicationVersion(), QString::fromLatin1(ProgramVersion));
}

int main(int argc, char *argv[])
{
    VetramaApplication app(argc, argv);
    TestProgramIcon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programicon.moc"
