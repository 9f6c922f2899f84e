// The yardstick for start-up: a Qt Widgets program that shows one window of
// the main window's size and leaves its event loop once the window has been
// exposed, exactly as Vetrama does with VETRAMA_EXIT_AFTER_SHOW set.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class ExitAfterFirstExpose final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(589, 460);
    window.show();
    window.windowHandle()->installEventFilter(new ExitAfterFirstExpose(&window));
    return app.exec();
}
