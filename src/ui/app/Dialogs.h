#pragma once

#include "io/FileIo.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QDialog;
class QPrinter;
class QWidget;

namespace vetrama {

// One use of a file dialog.
struct FileDialogRequest
{
    QString title;
    // Qt filter entries, e.g. "Условие задачи коммивояжера (*.vtq)".
    QStringList filters;
    // Added to a chosen name that has no extension.
    QString defaultSuffix;
    // The name offered in the dialog, with or without a folder; empty for none.
    QString selectedFile;
};

// What a message box is for; the kind alone decides its caption and icon
// (MessageCaption).
enum class MessageKind {
    // Input the command cannot take: the box is captioned "Error".
    BadInput,
    // A command that failed (a file, the printer, the arithmetic): captioned
    // with the program's name.
    Failure,
    // A question: captioned with the title of the dialog that asks, or with
    // the program's name when the main window asks.
    Question,
};

// The help topics the windows open with F1 or their help button, by their
// context numbers.
enum class HelpContext {
    MainWindow = 1,
    TaskEditor = 2,
    Parameters = 3,
    ClassSet = 4,
};

// The help the windows ask for: a window's topic or the contents.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    virtual void showContext(HelpContext context) = 0;
    virtual void showContents() = 0;
};

// Until a help window exists, asking for help shows nothing.
class NoHelp final : public HelpViewer
{
public:
    void showContext(HelpContext) override {}
    void showContents() override {}
};

// Everything modal that the windows show, in one place, so that tests can
// answer each dialog in advance and record every message. The program's own
// dialogs (the task editor, the font dialog, ...) go through execModal; a
// dialog of Qt's whose choice only its exec() applies gets a function of
// its own.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows the dialog modally and returns its result (QDialog::Accepted,
    // QDialog::Rejected or a custom code).
    virtual int execModal(QDialog &dialog) = 0;

    // Shows the dialog without blocking the other windows and returns its
    // result when it closes: the user may still reach the window behind it.
    // The caller keeps its own commands from running meanwhile.
    virtual int runAlongside(QDialog &dialog) = 0;

    // The chosen path, or an empty string when the user cancelled. The save
    // dialog has already asked before replacing an existing file.
    [[nodiscard]] virtual QString getSaveFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    // Only an existing file can be chosen.
    [[nodiscard]] virtual QString getOpenFileName(QWidget *parent, const FileDialogRequest &request) = 0;

    // The chosen folder, or an empty string when the user cancelled; the
    // dialog opens in start.
    [[nodiscard]] virtual QString getExistingDirectory(QWidget *parent, const QString &title,
                                                       const QString &start)
        = 0;

    // A message box with one OK button, an error's icon and the caption of
    // its kind (BadInput or Failure).
    virtual void showMessage(QWidget *parent, MessageKind kind, const QString &text) = 0;

    // A question with the standard buttons Yes and No ("Да" and "Нет" in
    // Qt's Russian; No the default); true for Yes.
    [[nodiscard]] virtual bool askYesNo(QWidget *parent, const QString &text) = 0;

    // A question whose two buttons say what each does: proceed and cancel
    // (the default button, and Escape's); true for proceed.
    [[nodiscard]] virtual bool askProceed(QWidget *parent, const QString &text, const QString &proceed,
                                          const QString &cancel)
        = 0;

    // Opens a folder in the desktop's file manager.
    virtual void openFolder(const QString &path) = 0;

    // The print set-up: the printer among those there are (a PDF file
    // among them), its paper, orientation and margins, kept in printer for
    // the prints that follow. True when the user confirmed; nothing is
    // printed.
    virtual bool setUpPage(QWidget *parent, QPrinter &printer) = 0;

    virtual HelpViewer &help() = 0;
};

// The Qt dialogs: exec(), QFileDialog, QMessageBox and, for the print
// set-up, QPrintDialog (from the printing module);
// folders open through QDesktopServices.
class QtDialogs final : public Dialogs
{
public:
    QtDialogs();
    ~QtDialogs() override;

    int execModal(QDialog &dialog) override;
    int runAlongside(QDialog &dialog) override;
    [[nodiscard]] QString getSaveFileName(QWidget *parent, const FileDialogRequest &request) override;
    [[nodiscard]] QString getOpenFileName(QWidget *parent, const FileDialogRequest &request) override;
    [[nodiscard]] QString getExistingDirectory(QWidget *parent, const QString &title,
                                               const QString &start) override;
    void showMessage(QWidget *parent, MessageKind kind, const QString &text) override;
    [[nodiscard]] bool askYesNo(QWidget *parent, const QString &text) override;
    [[nodiscard]] bool askProceed(QWidget *parent, const QString &text, const QString &proceed,
                                  const QString &cancel) override;
    void openFolder(const QString &path) override;
    bool setUpPage(QWidget *parent, QPrinter &printer) override;
    HelpViewer &help() override;

    void setHelpViewer(std::unique_ptr<HelpViewer> viewer);

private:
    std::unique_ptr<HelpViewer> m_help;
};

// The application's title: the caption of the application-level error box.
inline constexpr char ApplicationTitle[] = "Vetrama";
// The caption of the program's error box for bad input.
inline constexpr char ErrorCaption[] = "Error";

// The caption of a message box of this kind shown over parent: the one
// place that decides it.
[[nodiscard]] QString MessageCaption(MessageKind kind, const QWidget *parent);

// The program's error box: bad input, refused files. The command stops and
// the window stays open.
void ShowErrorBox(Dialogs &dialogs, QWidget *parent, const QString &text);

// The message as the application-level handler shows it: a full stop is
// appended unless the message is empty or ends in a character that sorts
// before or at one (".", "!", ")", a blank and the like).
[[nodiscard]] QString WithFullStop(const QString &message);

// The application-level handler for every other failure of a command (file
// errors, overflow): the message with a full stop, the application's name
// ("Vetrama") as caption, and the program goes on.
void ReportFailure(Dialogs &dialogs, QWidget *parent, const QString &message);

// Why a solve or a search stopped (SolveOutcome::error, SearchOutcome::error)
// as the windows say it: the arithmetic overflow, which core names in the
// command line's English, in Russian; the solver's own Russian texts as
// they are.
[[nodiscard]] QString SolveFailureText(const std::string &error);

// The language in which io and render make the windows' messages: the
// language the program speaks.
[[nodiscard]] MessageLanguage WindowsMessageLanguage();

} // namespace vetrama
