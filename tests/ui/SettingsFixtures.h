#pragma once

#include "ui/app/Dialogs.h"
#include "ui/app/PrintFont.h"

#include <QDialog>

#include <optional>
#include <vector>

namespace vetrama::testing {

// Help requests, in order: a context number, or 0 for the contents.
class RecordingHelp final : public HelpViewer
{
public:
    void showContext(HelpContext context) override { requests.push_back(static_cast<int>(context)); }
    void showContents() override { requests.push_back(0); }

    std::vector<int> requests;
};

struct ShownMessage
{
    MessageIcon icon;
    QString caption;
    QString text;
};

// Records every message and answers nothing else: the windows under test
// show no file dialog, and modal dialogs are driven by the tests.
class RecordingDialogs final : public Dialogs
{
public:
    int execModal(QDialog &dialog) override
    {
        modals.push_back(&dialog);
        return QDialog::Rejected;
    }
    QString getSaveFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    QString getOpenFileName(QWidget *, const FileDialogRequest &) override { return {}; }
    void showMessage(QWidget *, MessageIcon icon, const QString &caption, const QString &text) override
    {
        messages.push_back({icon, caption, text});
    }
    HelpViewer &help() override { return helpViewer; }

    std::vector<QDialog *> modals;
    std::vector<ShownMessage> messages;
    RecordingHelp helpViewer;
};

// Answers the font dialog with a font given in advance, or cancels.
class ScriptedFontChooser final : public FontChooser
{
public:
    std::optional<FontSpec> chooseFont(QWidget *, const FontSpec &font) override
    {
        offered.push_back(font);
        return answer;
    }

    std::optional<FontSpec> answer;
    std::vector<FontSpec> offered;
};

} // namespace vetrama::testing
