#include "ui/app/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace vetrama;

namespace {

// Whether an image format plugin is loaded into this process.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage pixels(const QIcon &icon, QSize size)
{
    return icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The program's style is the platform's, but that the bars' extension
// arrows are made when first drawn: a window with a menu bar and a tool bar
// shows without loading an image format plugin, and the arrows are the
// platform style's own.
class TestProgramStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new ProgramStyle(QApplication::style()->name())); }

    // First: nothing before it may have read an image file.
    void barsShowWithoutImagePlugins()
    {
        QVERIFY(!imagePluginLoaded());
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&Файл"))->addAction(QStringLiteral("&Открыть"));
        window.addToolBar(QStringLiteral("Инструменты"))->addAction(QStringLiteral("Открыть"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!imagePluginLoaded());

        // Drawn, the arrow is read from its image file after all.
        (void) pixels(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
                      QSize(16, 16));
        QVERIFY(imagePluginLoaded());
    }

    void arrowsAreThePlatformStylesOwn_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight;
        QTest::newRow("horizontal, right to left")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight;
        // Any other standard icon is the platform style's at once.
        QTest::newRow("another") << int(QStyle::SP_DialogOkButton) << Qt::LeftToRight;
    }

    void arrowsAreThePlatformStylesOwn()
    {
        QFETCH(int, arrow);
        QFETCH(Qt::LayoutDirection, direction);
        const auto which = static_cast<QStyle::StandardPixmap>(arrow);
        QStyleOption option;
        option.direction = direction;
        const auto *program = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(program);
        const std::unique_ptr<QStyle> platform(QStyleFactory::create(program->baseStyle()->name()));
        QVERIFY(platform);
        const QIcon expected = platform->standardIcon(which, &option, nullptr);
        const QIcon shown = QApplication::style()->standardIcon(which, &option, nullptr);
        QVERIFY(!shown.isNull());
        for (const QSize size : {QSize(12, 12), QSize(16, 16), QSize(32, 32)})
            QCOMPARE(pixels(shown, size), pixels(expected, size));
    }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
