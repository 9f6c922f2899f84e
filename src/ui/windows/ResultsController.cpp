#include "ui/windows/ResultsController.h"

#include "render/PaneLines.h"
#include "render/PrintPage.h"
#include "render/ResultsFiles.h"
#include "ui/app/AppState.h"
#include "ui/app/Dialogs.h"
#include "ui/widgets/LogPane.h"
#include "ui/widgets/TreePicture.h"
#include "ui/windows/SolveSession.h"

#include "core/TreeRecording.h"

#include <QCoreApplication>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextEdit>

namespace vetrama {

namespace {

QString text(const char *russian)
{
    return QCoreApplication::translate("ResultsController", russian);
}

QStringList logFileFilters()
{
    return {text(QT_TRANSLATE_NOOP("ResultsController", "Файлы RichText (*.rtf)")),
            text(QT_TRANSLATE_NOOP("ResultsController", "Все файлы (*)"))};
}

QStringList pictureFileFilters()
{
    return {text(QT_TRANSLATE_NOOP("ResultsController", "Рисунки Bitmap (*.bmp)")),
            text(QT_TRANSLATE_NOOP("ResultsController", "Все файлы (*)"))};
}

} // namespace

ResultsController::ResultsController(const SolveSession &session, const AppState &state, Dialogs &dialogs,
                                     QWidget &window, const QTextEdit &logPane, const TreePicture &picture)
    : m_session(session)
    , m_state(state)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_logPane(logPane)
    , m_picture(picture)
{
}

ResultsController::~ResultsController() = default;

void ResultsController::saveLog()
{
    const QString offered = m_session.resultsName();
    const QString path
        = m_dialogs.getSaveFileName(&m_window, {offered, logFileFilters(), QStringLiteral("rtf"), offered});
    if (path.isEmpty())
        return;
    if (const auto saved = SaveLogRtf(path, m_state.log, WindowsMessageLanguage());
        const auto *error = saved.failure())
        ReportFailure(m_dialogs, &m_window, *error);
}

void ResultsController::saveShownPicture()
{
    savePicture(m_picture.bitmap());
}

void ResultsController::savePicture(const QImage &shown)
{
    const QString offered = m_session.resultsName();
    const QString path = m_dialogs.getSaveFileName(
        &m_window, {offered, pictureFileFilters(), QStringLiteral("bmp"), offered});
    if (path.isEmpty())
        return;
    const QImage picture = shown.copy(0, 0, m_picture.width(), m_picture.height());
    if (const auto saved = SaveTreeBmp(path, picture, WindowsMessageLanguage());
        const auto *error = saved.failure())
        ReportFailure(m_dialogs, &m_window, *error);
}

QImage ResultsController::wholePicture(bool pictureIsWhole) const
{
    const auto &recording = m_session.recording();
    if (!recording || pictureIsWhole)
        return m_picture.bitmap();
    // While a replay shows an earlier step, the whole solve's picture is
    // drawn again as the solve drew it, on the picture's own canvas.
    QImage picture(m_picture.bitmap().size(), m_picture.bitmap().format());
    picture.fill(Qt::white);
    CanvasState canvas = m_picture.canvas();
    QPainter painter(&picture);
    PainterSurface surface(painter, canvas);
    surface.setPen(Black, m_session.penWidth());
    PlayBack(surface, recording->opsAt(recording->lastStep()));
    return picture;
}

void ResultsController::saveAll(bool pictureIsWhole)
{
    // Both files hold the whole solve, whichever step is shown.
    saveLog();
    savePicture(wholePicture(pictureIsWhole));
}

Printer *ResultsController::printer()
{
    if (!m_printer) {
        const auto printing = LoadPrintingModule();
        if (const QString *error = printing.failure()) {
            ReportFailure(m_dialogs, &m_window, *error);
            return nullptr;
        }
        m_printer = (*printing.value())->newPrinter(PrintJobName());
    }
    return m_printer.get();
}

void ResultsController::setUpPage()
{
    // The choice stays in the session's printer, which the next print uses.
    if (Printer *job = printer())
        (void) m_dialogs.setUpPage(&m_window, job->printer());
}

void ResultsController::print()
{
    Printer *job = printer();
    if (!job || !job->choose(&m_window, m_dialogs))
        return;
    job->prepareJob();

    const QStringList lines = PaneLines(m_state.log, m_logPane.font(), LogPaneViewportWidth(&m_logPane));
    const auto records = WrittenRecords(m_state.solver, m_session.outcome());
    // The whole search once the iterations have been continued, whatever
    // step a replay shows, as the log is.
    const auto &search = m_session.search();
    const PrintExtras extras{m_session.resultsName(), search ? &*search : nullptr,
                             m_state.log.tableWidth > 0};
    const QString file = job->outputFileName();
    if (file.isEmpty()) {
        if (!PrintResults(job->pages(), lines, m_state.settings, records, m_session.format(), extras).ok())
            ReportFailure(m_dialogs, &m_window, PrintFailureText(file));
        return;
    }
    // To a file: the pages are made in memory on the page chosen and then
    // written as every file is, whole or not at all, so a failure never
    // leaves a file that was there cut short.
    PdfDocument pdf(PrintJobName(), job->pages().pageLayout(), job->pages().logicalDpiY());
    if (!PrintResults(pdf.device(), lines, m_state.settings, records, m_session.format(), extras).ok()) {
        ReportFailure(m_dialogs, &m_window, PrintFailureText(file));
        return;
    }
    const QByteArray bytes = pdf.finish();
    if (const auto written
        = WriteFileAtomically(std::filesystem::path(QFile::encodeName(file).toStdString()),
                              std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
        const auto *error = written.failure())
        ReportFailure(m_dialogs, &m_window, PrintFailureText(file, error->reason));
}

} // namespace vetrama
