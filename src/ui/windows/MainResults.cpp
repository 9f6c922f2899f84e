#include "ui/windows/Main.h"

#include "render/PaneLines.h"
#include "render/PrintPage.h"
#include "render/ResultsFiles.h"
#include "ui/app/Dialogs.h"
#include "ui/widgets/LogPane.h"
#include "ui/windows/NewTask.h"

#include "core/PrintLayout.h"
#include "core/TreeRecording.h"

#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

// The commands that save and print the results. They are enabled by the
// first accepted task; what they do lives here.

namespace vetrama {

namespace {

const QStringList LogFileFilters
    = {QStringLiteral("Файлы RichText (*.rtf)"), QStringLiteral("Все файлы (*)")};
const QStringList PictureFileFilters
    = {QStringLiteral("Рисунки Bitmap (*.bmp)"), QStringLiteral("Все файлы (*)")};

} // namespace

QString TMainForm::offeredResultsName() const
{
    return QStringLiteral("Задание № ") + QString::fromStdString(m_lastSolve.variantText);
}

void TMainForm::mmSaveResultsClick()
{
    const QString offered = offeredResultsName();
    const QString path
        = m_dialogs.getSaveFileName(this, {offered, LogFileFilters, QStringLiteral("rtf"), offered});
    if (path.isEmpty())
        return;
    if (const auto error = SaveLogRtf(path, m_state.log))
        ReportFailure(m_dialogs, this, *error);
}

void TMainForm::mmSaveGraphClick()
{
    // While replaying, the picture of the step on the screen.
    saveGraph(Graph->bitmap());
}

void TMainForm::saveGraph(const QImage &shown)
{
    const QString offered = offeredResultsName();
    const QString path
        = m_dialogs.getSaveFileName(this, {offered, PictureFileFilters, QStringLiteral("bmp"), offered});
    if (path.isEmpty())
        return;
    const QImage picture = shown.copy(0, 0, Graph->width(), Graph->height());
    if (const auto error = SaveTreeBmp(path, picture))
        ReportFailure(m_dialogs, this, *error);
}

QImage TMainForm::wholePicture() const
{
    // While a replay shows an earlier step, the whole solve's picture is
    // drawn again as the solve drew it, on the picture's own canvas.
    if (!m_recording || m_shownStep == m_recording->lastStep())
        return Graph->bitmap();
    QImage picture(Graph->bitmap().size(), Graph->bitmap().format());
    picture.fill(Qt::white);
    CanvasState canvas = Graph->canvas();
    QPainter painter(&picture);
    PainterSurface surface(painter, canvas);
    surface.setPen(Black, m_solvePenWidth);
    PlayBack(surface, m_recording->opsAt(m_recording->lastStep()));
    return picture;
}

void TMainForm::mmSaveAllClick()
{
    // Both files hold the whole solve, whichever step is shown.
    mmSaveResultsClick();
    saveGraph(wholePicture());
}

QPrinter &TMainForm::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(QString::fromUtf8(PrintJobTitle));
    }
    return *m_printer;
}

bool TMainForm::showPrinterSetup()
{
    QPrintDialog PSetupDlg(&printer(), this);
    PSetupDlg.setObjectName(QStringLiteral("PSetupDlg"));
    // Printer, paper and orientation; there is one page and one copy.
    PSetupDlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return m_dialogs.execModal(PSetupDlg) == QDialog::Accepted;
}

void TMainForm::mmPrintSetupClick()
{
    // The choice stays in the session's printer, which the next print uses.
    (void) m_dialogs.setUpPage(this, printer());
}

void TMainForm::mmPrintClick()
{
    if (!showPrinterSetup())
        return;
    QPrinter &job = printer();
    job.setDocName(QString::fromUtf8(PrintJobTitle));
    job.setFullPage(false);
    job.setCopyCount(1);
    job.setPrintRange(QPrinter::AllPages);

    const QStringList lines = PaneLines(m_state.log, Results->font(), LogPaneViewportWidth(Results));
    const auto records = WrittenRecords(m_state.solver, m_lastSolve);
    if (const auto error = PrintResults(job, lines, m_state.settings, records, m_solveFormat)) {
        const QString file = job.outputFileName();
        ReportFailure(m_dialogs, this,
                      file.isEmpty() ? *error
                                     : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), *error));
    }
}

} // namespace vetrama
