#include "render/Language.h"
#include "ui/app/Application.h"
#include "ui/app/Dialogs.h"
#include "ui/app/ExitAfterFirstExpose.h"
#include "ui/app/FormPropSaver.h"
#include "ui/app/SettingsLocation.h"
#include "ui/app/SettingsStore.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/MainForm.h"

#include <QLibraryInfo>
#include <QWindow>

#include <csignal>
#include <memory>

using namespace vetrama;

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
    // The language is chosen before the first window is made, and stays.
    Settings chosen;
    store.readSettings(chosen);
    (void) InstallTranslations(app, ResolveLanguage(chosen.Language),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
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
