#pragma once

#include "ui/app/Dialogs.h"

#include <QDialog>

#include <deque>
#include <functional>
#include <vector>

namespace vetrama {

// Records the help asked for.
class RecordingHelp final : public HelpViewer
{
public:
    void showContext(HelpContext context) override { contexts.push_back(static_cast<int>(context)); }
    void showContents() override { ++contentsCount; }

    std::vector<int> contexts;
    int contentsCount = 0;
};

// Answers every dialog from a script given in advance and records what the
// windows showed. A modal dialog is shown without a nested event loop; its
// script drives the real widgets, and the dialog's result is whatever they
// left (Rejected unless something accepted it).
class ScriptedDialogs final : public Dialogs
{
public:
    using ModalScript = std::function<void(QDialog &)>;

    struct Message
    {
        MessageIcon icon;
        QString caption;
        QString text;
    };

    int execModal(QDialog &dialog) override
    {
        ++modalCount;
        if (modalScripts.empty()) {
            ++unscripted;
            return QDialog::Rejected;
        }
        const ModalScript script = std::move(modalScripts.front());
        modalScripts.pop_front();
        dialog.setResult(0);
        dialog.show();
        script(dialog);
        dialog.hide();
        return dialog.result();
    }

    QString getSaveFileName(QWidget *, const FileDialogRequest &request) override
    {
        saveRequests.push_back(request);
        return nextFileAnswer();
    }

    QString getOpenFileName(QWidget *, const FileDialogRequest &request) override
    {
        openRequests.push_back(request);
        return nextFileAnswer();
    }

    void showMessage(QWidget *, MessageIcon icon, const QString &caption, const QString &text) override
    {
        messages.push_back({icon, caption, text});
    }

    HelpViewer &help() override { return helpRecorder; }

    std::deque<ModalScript> modalScripts;
    // An empty answer cancels the file dialog.
    std::deque<QString> fileAnswers;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<FileDialogRequest> openRequests;
    std::vector<Message> messages;
    RecordingHelp helpRecorder;
    int modalCount = 0;
    int unscripted = 0;

private:
    QString nextFileAnswer()
    {
        if (fileAnswers.empty()) {
            ++unscripted;
            return {};
        }
        QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

} // namespace vetrama
