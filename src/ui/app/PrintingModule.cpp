// vetrama-print: the program's printing, the one part that needs Qt Print
// Support; the program loads it when it first prints (Printing.h).

#include "ui/app/Dialogs.h"
#include "ui/app/Printing.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

using namespace vetrama;

namespace {

class QtPrinter final : public Printer
{
public:
    explicit QtPrinter(const QString &documentName)
        : m_printer(QPrinter::HighResolution)
        , m_documentName(documentName)
    {
        m_printer.setDocName(documentName);
    }

    bool choose(QWidget *parent, Dialogs &dialogs) override
    {
        QPrintDialog PSetupDlg(&m_printer, parent);
        PSetupDlg.setObjectName(QStringLiteral("PSetupDlg"));
        // Printer, paper and orientation; there is one page and one copy.
        PSetupDlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        return dialogs.execModal(PSetupDlg) == QDialog::Accepted;
    }

    void prepareJob() override
    {
        m_printer.setDocName(m_documentName);
        m_printer.setFullPage(false);
        m_printer.setCopyCount(1);
        m_printer.setPrintRange(QPrinter::AllPages);
    }

    QPagedPaintDevice &pages() override { return m_printer; }
    [[nodiscard]] QString outputFileName() const override { return m_printer.outputFileName(); }
    QPrinter &printer() override { return m_printer; }

private:
    QPrinter m_printer;
    QString m_documentName;
};

class QtPrinting final : public PrintingModule
{
public:
    std::unique_ptr<Printer> newPrinter(const QString &documentName) override
    {
        return std::make_unique<QtPrinter>(documentName);
    }

    bool setUpPage(QPrinter &printer, QWidget *parent) override
    {
        // The print dialog, as the set-up: it lists the printers there are
        // (a PDF file among them) with their paper and orientation, where
        // Qt's page set-up offers no printer and refuses any printer but
        // the system's (with a warning on standard error). Nothing is
        // printed: its accept button says so.
        QPrintDialog PSetupDlg(&printer, parent);
        PSetupDlg.setObjectName(QStringLiteral("PSetupDlg"));
        PSetupDlg.setWindowTitle(QCoreApplication::translate("Printing", "Настройка печати"));
        PSetupDlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        if (auto *buttons = PSetupDlg.findChild<QDialogButtonBox *>()) {
            if (QPushButton *accept = buttons->button(QDialogButtonBox::Ok))
                accept->setText(QStringLiteral("OK"));
        }
        // Its exec() is what puts the choice into the printer.
        return PSetupDlg.exec() == QDialog::Accepted;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) PrintingModule *vetrama_printing_module()
{
    static QtPrinting module;
    return &module;
}
