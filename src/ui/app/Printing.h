#pragma once

#include "core/Result.h"

#include <QString>

#include <memory>
#include <string_view>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace vetrama {

class Dialogs;

// The session's printer. Made by the printing module (vetrama-print), which
// alone links Qt Print Support: the program loads it when it first prints
// or sets up the page, so starting the program loads none of it.
class Printer
{
public:
    virtual ~Printer() = default;

    // Qt's print dialog on this printer (printer, paper and orientation, or
    // a file), shown through dialogs as "PSetupDlg"; true when confirmed.
    [[nodiscard]] virtual bool choose(QWidget *parent, Dialogs &dialogs) = 0;
    // One copy of every page, within the margins, under the job's name.
    virtual void prepareJob() = 0;
    // Where the pages are painted.
    [[nodiscard]] virtual QPagedPaintDevice &pages() = 0;
    // The file the job is printed to, empty for a printer.
    [[nodiscard]] virtual QString outputFileName() const = 0;
    // The Qt printer itself, for the print set-up.
    [[nodiscard]] virtual QPrinter &printer() = 0;
};

// What the printing module offers.
class PrintingModule
{
public:
    virtual ~PrintingModule() = default;

    // A printer at high resolution for the job named documentName.
    [[nodiscard]] virtual std::unique_ptr<Printer> newPrinter(const QString &documentName) = 0;
    // The print set-up on printer: Qt's print dialog, which lists the
    // printers there are, without printing; its choice stays in printer.
    // True when confirmed.
    [[nodiscard]] virtual bool setUpPage(QPrinter &printer, QWidget *parent) = 0;
};

// The printing module, loaded on the first call and kept to the end. It lies
// beside the executable in the build tree and in the program's module folder
// when installed; nothing else is searched. When it cannot be loaded, the
// reason, in the windows' words.
[[nodiscard]] Result<PrintingModule *, QString> LoadPrintingModule();

// The module's file for an executable in executableFolder: beside it (the
// build tree) where it is there, else in the installed module folder.
[[nodiscard]] QString PrintingModuleFile(const QString &executableFolder);

// Loads the module from path instead (the tests' build); before the first
// load only.
void UsePrintingModuleFile(const QString &path);

// Why a print went wrong, in the windows' words: to a printer, that the
// pages did not reach it; to a file (outputFile), which file and, where the
// system tells it, why the file could not be written.
[[nodiscard]] QString PrintFailureText(const QString &outputFile);
// The pages printed to outputFile could not be written there, for reason
// (FileError's words).
[[nodiscard]] QString PrintFailureText(const QString &outputFile, std::string_view reason);

// The entry point the module exports.
inline constexpr char PrintingModuleEntry[] = "vetrama_printing_module";
using PrintingModuleEntryFunction = PrintingModule *(*) ();

} // namespace vetrama
