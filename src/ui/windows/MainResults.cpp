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
    if (const auto error = SaveLogRtf(path, m_state.log, MessageLanguage::Russian))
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
    if (const auto error = SaveTreeBmp(path, picture, MessageLanguage::Russian))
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

Printer *TMainForm::printer()
{
    if (!m_printer) {
        QString error;
        PrintingModule *printing = LoadPrintingModule(error);
        if (!printing) {
            ReportFailure(m_dialogs, this, error);
            return nullptr;
        }
        m_printer = printing->newPrinter(QString::fromUtf8(PrintJobTitle));
    }
    return m_printer.get();
}

void TMainForm::mmPrintSetupClick()
{
    // The choice stays in the session's printer, which the next print uses.
    if (Printer *job = printer())
        (void) m_dialogs.setUpPage(this, job->printer());
}

void TMainForm::mmPrintClick()
{
    Printer *job = printer();
    if (!job || !job->choose(this, m_dialogs))
        return;
    job->prepareJob();

    const QStringList lines = PaneLines(m_state.log, Results->font(), LogPaneViewportWidth(Results));
    const auto records = WrittenRecords(m_state.solver, m_lastSolve);
    // The whole search once the iterations have been continued, whatever
    // step a replay shows, as the log is.
    const PrintExtras extras{offeredResultsName(), m_search ? &*m_search : nullptr};
    if (PrintResults(job->pages(), lines, m_state.settings, records, m_solveFormat, extras))
        ReportFailure(m_dialogs, this, PrintFailureText(job->outputFileName()));
}

} // namespace vetrama
