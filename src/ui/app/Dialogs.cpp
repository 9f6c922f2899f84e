#include "ui/app/Dialogs.h"

#include "ui/app/Printing.h"

#include "core/NumberText.h"
#include "render/Language.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace vetrama {

namespace {

QString fileDialog(QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.selectedFile.isEmpty()) {
        const QFileInfo offered(request.selectedFile);
        if (request.selectedFile.contains(QLatin1Char('/')))
            dialog.setDirectory(offered.absolutePath());
        dialog.selectFile(offered.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QtDialogs::QtDialogs()
    : m_help(std::make_unique<NoHelp>())
{
}

QtDialogs::~QtDialogs() = default;

int QtDialogs::execModal(QDialog &dialog)
{
    return dialog.exec();
}

int QtDialogs::runAlongside(QDialog &dialog)
{
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    loop.exec(QEventLoop::DialogExec);
    return dialog.result();
}

QString QtDialogs::getSaveFileName(QWidget *parent, const FileDialogRequest &request)
{
    return fileDialog(parent, request, QFileDialog::AcceptSave);
}

QString QtDialogs::getOpenFileName(QWidget *parent, const FileDialogRequest &request)
{
    return fileDialog(parent, request, QFileDialog::AcceptOpen);
}

void QtDialogs::showMessage(QWidget *parent, MessageKind kind, const QString &text)
{
    // Texts may break lines with a lone carriage return, which a label
    // would not show as a break.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Critical, MessageCaption(kind, parent), shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtDialogs::getExistingDirectory(QWidget *parent, const QString &title, const QString &start)
{
    QFileDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

bool QtDialogs::askYesNo(QWidget *parent, const QString &text)
{
    // Qt's own buttons speak the installed translation: "Да" and "Нет".
    QMessageBox box(QMessageBox::Question, MessageCaption(MessageKind::Question, parent), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::askProceed(QWidget *parent, const QString &text, const QString &proceed,
                           const QString &cancel)
{
    QMessageBox box(QMessageBox::Warning, MessageCaption(MessageKind::Question, parent), text,
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *proceedButton = box.addButton(proceed, QMessageBox::AcceptRole);
    QPushButton *cancelButton = box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(cancelButton);
    box.setEscapeButton(cancelButton);
    box.exec();
    return box.clickedButton() == proceedButton;
}

void QtDialogs::openFolder(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDialogs::setUpPage(QWidget *parent, QPrinter &printer)
{
    // The printer came from the printing module, which is loaded by now.
    const auto printing = LoadPrintingModule();
    return printing.ok() && (*printing.value())->setUpPage(printer, parent);
}

HelpViewer &QtDialogs::help()
{
    return *m_help;
}

void QtDialogs::setHelpViewer(std::unique_ptr<HelpViewer> viewer)
{
    m_help = viewer ? std::move(viewer) : std::make_unique<NoHelp>();
}

QString MessageCaption(MessageKind kind, const QWidget *parent)
{
    switch (kind) {
    case MessageKind::BadInput:
        return QString::fromLatin1(ErrorCaption);
    case MessageKind::Failure:
        break;
    case MessageKind::Question:
        if (const auto *dialog = qobject_cast<const QDialog *>(parent ? parent->window() : nullptr);
            dialog && !dialog->windowTitle().isEmpty())
            return dialog->windowTitle();
        break;
    }
    return QString::fromLatin1(ApplicationTitle);
}

void ShowErrorBox(Dialogs &dialogs, QWidget *parent, const QString &text)
{
    dialogs.showMessage(parent, MessageKind::BadInput, text);
}

QString WithFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ReportFailure(Dialogs &dialogs, QWidget *parent, const QString &message)
{
    dialogs.showMessage(parent, MessageKind::Failure, WithFullStop(message));
}

QString SolveFailureText(const std::string &error)
{
    if (error == OverflowMessage)
        return QCoreApplication::translate("Dialogs",
                                           "Переполнение при вычислениях: числа задачи слишком велики");
    return QString::fromStdString(error);
}

MessageLanguage WindowsMessageLanguage()
{
    return CurrentLanguage() == Language::Russian ? MessageLanguage::Russian : MessageLanguage::English;
}

} // namespace vetrama
