#include "ui/app/Application.h"
#include "ui/app/Dialogs.h"
#include "ui/app/FormPropSaver.h"
#include "ui/app/SettingsLocation.h"
#include "ui/app/SettingsStore.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/Main.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <memory>

using namespace vetrama;

namespace {

// For start-up measurements only: with VETRAMA_EXIT_AFTER_SHOW set, the
// program leaves its event loop as soon as the main window has been exposed
// and painted, without closing any window (so no settings are written).
class ExitAfterFirstExpose final : public QObject
{
    Q_OBJECT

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
    // A save past the file size limit fails with its own message, and the
    // half-written temporary file is removed, instead of the program dying.
    std::signal(SIGXFSZ, SIG_IGN);

    AppState state;
    SeedFromClock(state.random);

    VetramaApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));

    QtDialogs dialogs;
    dialogs.setHelpViewer(std::make_unique<HelpWindowViewer>());
    // After the application's name is set: it names the configuration
    // folder used when the executable's folder is read-only.
    const SettingsFiles files = LocateSettingsFiles();
    // Declared before the windows: it serves the main window for the whole
    // run, from its creation to its last close.
    TFormPropSaver placementSaver(files.folder);
    ConfigureMainFormSaver(placementSaver);
    SettingsStore store(files, placementSaver);
    ProgramWindows windows(state, dialogs, &store);
    TMainForm &mainForm = windows.mainForm();
    app.setFailureHandler([&](const QString &message) {
        ReportFailure(dialogs, QApplication::activeWindow() ? QApplication::activeWindow() : &mainForm,
                      message);
    });

    mainForm.show();
    OpenTaskFileArgument(mainForm, QCoreApplication::arguments());
    if (qEnvironmentVariableIsSet("VETRAMA_EXIT_AFTER_SHOW") && mainForm.windowHandle())
        mainForm.windowHandle()->installEventFilter(new ExitAfterFirstExpose(&mainForm));
    return app.exec();
}

#include "Vetrama.moc"
