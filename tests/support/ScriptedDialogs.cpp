#include "ScriptedDialogs.h"

#include "ui/app/Printing.h"

#include <QPrinter>
#include <QStringList>

namespace vetrama::test {

ScriptedDialogs::ScriptedDialogs()
{
    UsePrintingModuleFile(QStringLiteral(VETRAMA_PRINT_MODULE));
}

int ScriptedDialogs::execModal(QDialog &dialog)
{
    modals.push_back(&dialog);
    modalNames.push_back(dialog.objectName());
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

QString ScriptedDialogs::getSaveFileName(QWidget *, const FileDialogRequest &request)
{
    saveRequests.push_back(request);
    return nextFileAnswer();
}

QString ScriptedDialogs::getOpenFileName(QWidget *, const FileDialogRequest &request)
{
    openRequests.push_back(request);
    return nextFileAnswer();
}

void ScriptedDialogs::showMessage(QWidget *parent, MessageKind kind, const QString &text)
{
    messages.push_back({kind, MessageCaption(kind, parent), text});
}

bool ScriptedDialogs::setUpPage(QWidget *, QPrinter &printer)
{
    pageSetups.push_back(&printer);
    if (pageLayouts.empty()) {
        ++unscripted;
        return false;
    }
    const std::optional<QPageLayout> answer = pageLayouts.front();
    pageLayouts.pop_front();
    if (!answer)
        return false;
    printer.setPageLayout(*answer);
    return true;
}

QString ScriptedDialogs::getExistingDirectory(QWidget *, const QString &, const QString &)
{
    if (folderAnswers.empty()) {
        ++unscripted;
        return {};
    }
    QString answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::askYesNo(QWidget *parent, const QString &text)
{
    questions.push_back({MessageKind::Question, MessageCaption(MessageKind::Question, parent), text});
    if (questionAnswers.empty()) {
        ++unscripted;
        return false;
    }
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::askProceed(QWidget *parent, const QString &text, const QString &proceed,
                                 const QString &cancel)
{
    questionButtons.push_back({proceed, cancel});
    return askYesNo(parent, text);
}

QString ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Message &message : messages)
        texts << message.text;
    return texts.join(QLatin1Char('\n'));
}

QString ScriptedDialogs::nextFileAnswer()
{
    if (fileAnswers.empty()) {
        ++unscripted;
        return {};
    }
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

} // namespace vetrama::test
