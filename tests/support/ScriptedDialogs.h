#pragma once

#include "ui/app/Dialogs.h"

#include <QDialog>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vetrama::test {

// The help asked for, in order: a context number, or 0 for the contents.
class RecordingHelp final : public HelpViewer
{
public:
    void showContext(HelpContext context) override { requests.push_back(static_cast<int>(context)); }
    void showContents() override { requests.push_back(0); }

    std::vector<int> requests;
};

// Answers every dialog from a script given in advance and records what the
// windows showed. A modal dialog is shown without a nested event loop; its
// script drives the real widgets (or sets the result itself), and the
// dialog's result is whatever they left: Rejected unless something accepted
// it. A dialog with no script left is rejected, a file dialog with no answer
// left is cancelled, and both are counted as unscripted.
class ScriptedDialogs final : public Dialogs
{
public:
    using ModalScript = std::function<void(QDialog &)>;

    // The windows print through this build's printing module.
    ScriptedDialogs();

    struct Message
    {
        MessageKind kind;
        // As the program's message box would show it.
        QString caption;
        QString text;
    };

    int execModal(QDialog &dialog) override;
    // Scripted as a modal dialog is, from the same scripts.
    int runAlongside(QDialog &dialog) override { return execModal(dialog); }
    [[nodiscard]] QString getSaveFileName(QWidget *parent, const FileDialogRequest &request) override;
    [[nodiscard]] QString getOpenFileName(QWidget *parent, const FileDialogRequest &request) override;
    [[nodiscard]] QString getExistingDirectory(QWidget *parent, const QString &title,
                                               const QString &start) override;
    void showMessage(QWidget *parent, MessageKind kind, const QString &text) override;
    [[nodiscard]] bool askYesNo(QWidget *parent, const QString &text) override;
    // Recorded and answered as askYesNo is, its buttons' texts beside.
    [[nodiscard]] bool askProceed(QWidget *parent, const QString &text, const QString &proceed,
                                  const QString &cancel) override;
    void openFolder(const QString &path) override { openedFolders.push_back(path); }
    bool setUpPage(QWidget *parent, QPrinter &printer) override;
    HelpViewer &help() override { return helpRecorder; }

    // The texts of the messages shown, one a line, for failure output.
    [[nodiscard]] QString messageTexts() const;

    std::deque<ModalScript> modalScripts;
    // An empty answer cancels the file dialog.
    std::deque<QString> fileAnswers;
    // The page set-up's answers: a layout is put into the printer as if the
    // user had chosen it; none cancels.
    std::deque<std::optional<QPageLayout>> pageLayouts;

    // The folder dialogs' answers; an empty one cancels.
    std::deque<QString> folderAnswers;
    // The questions' answers: true for "Да". A question with none left is
    // answered "Нет".
    std::deque<bool> questionAnswers;

    // Every dialog shown modally, in order, and its object name when it was
    // shown (a dialog made for one showing is gone after it).
    std::vector<QDialog *> modals;
    std::vector<QString> modalNames;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<FileDialogRequest> openRequests;
    std::vector<Message> messages;
    std::vector<Message> questions;
    // The buttons of each question asked with askProceed: proceed, cancel.
    std::vector<QStringList> questionButtons;
    std::vector<QString> openedFolders;
    // The printer of each page set-up shown.
    std::vector<QPrinter *> pageSetups;
    RecordingHelp helpRecorder;
    int unscripted = 0;

private:
    QString nextFileAnswer();
};

} // namespace vetrama::test
