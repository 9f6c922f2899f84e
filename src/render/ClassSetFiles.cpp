/*
 * Builds all of a class set's files in memory and writes them into one folder. ClassSetFiles turns
 * each variant's task into a task file that keeps its variant number. It then lays out the sheets
 * PDF, with two tasks to a page, and the answers PDF, which holds the answer table and then each
 * variant's log and search pages, and finally the JSON. One advance callback counts the units of
 * work and stops everything once it returns false. WriteClassSet checks the folder before and
 * after the files are made, then hands every buffer to WriteFilesTogether. MakeClassSet checks,
 * draws and writes, and maps both stages onto one progress total.
 */
#include "render/ClassSetFiles.h"

#include "core/RuleNames.h"
#include "core/Texts.h"

#include "render/PaneLines.h"
#include "render/PrintPage.h"
#include "render/ResultsFiles.h"

#include "io/FileIo.h"
#include "io/TaskFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace vetrama {

namespace {

// The pointer-and-size constructor copies the bytes, so the array that WriteTaskFile returns may
// be destroyed once this returns.
QByteArray bytesOf(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// The name is encoded the way QFile encodes file names, so std::filesystem opens the same file
// that Qt would.
std::filesystem::path pathOf(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QStringList toQStrings(const std::vector<std::string> &lines)
{
    QStringList result;
    for (const std::string &line : lines)
        result << QString::fromStdString(line);
    return result;
}

// Text longer than the width is kept whole, because neither call truncates by default, so an
// over-long cell pushes the later columns of its row to the right.
QString padded(const QString &text, int width, bool right)
{
    return right ? text.rightJustified(width) : text.leftJustified(width);
}

// The table on the first page of the answers, in the log's fixed-width font.
QStringList answerTable(const ClassSet &set, const NumberFormat &format)
{
    QStringList lines;
    lines << QCoreApplication::translate("ClassSetFiles", " Ответы (вариантов: %1)").arg(set.variants.size())
          << QString();
    // The conventions the answers follow, one rule a line so that the
    // sentence keeps within the page: a teacher checking by the book's
    // rules sees at once whether these are they.
    const QStringList rules
        = QString::fromStdString(RulesSentence(set.parameters.rules)).split(QStringLiteral("; "));
    // The split drops the "; " separators, and this puts back a ';' on every line but the last.
    // The first rule is indented by one space and the rest by three, so "a; b" becomes " a;" and "
    // b".
    for (qsizetype i = 0; i < rules.size(); ++i)
        lines << (i == 0 ? QStringLiteral(" ") : QStringLiteral("   ")) + rules[i]
                     + (i + 1 < rules.size() ? QStringLiteral(";") : QString());
    lines << QString();
    lines << QCoreApplication::translate("ClassSetFiles",
                                         " Вариант  Маршрут      Стоимость  Первый спуск  Шагов");
    for (const ClassVariant &v : set.variants) {
        // Each column has the width of its heading: 7 right-aligned, 11 left, 9 right, 12 left and
        // 5 right, with two spaces between columns, so the rows line up under the heading line.
        lines << QLatin1Char(' ') + padded(QString::number(v.variant), 7, true) + QStringLiteral("  ")
                     + padded(QString::fromStdString(v.tour), 11, false) + QStringLiteral("  ")
                     + padded(QString::fromStdString(FormatNumber(v.cost, format)), 9, true)
                     + QStringLiteral("  ")
                     + padded(v.provedByDescent ? QCoreApplication::translate("ClassSetFiles", "да")
                                                : QCoreApplication::translate("ClassSetFiles", "нет"),
                              12, false)
                     + QStringLiteral("  ") + padded(QString::number(v.steps), 5, true);
    }
    lines << QString()
          << QCoreApplication::translate("ClassSetFiles",
                                         " Первый спуск: да, если он доказал оптимальность маршрута;")
          << QCoreApplication::translate("ClassSetFiles",
                                         " нет, если для доказательства понадобилось продолжить итерации.");
    return lines;
}

// Returns std::nullopt as soon as advance refuses. Advance is called once per variant, so n
// variants give n units.
std::optional<QByteArray> sheetsPdf(const ClassSet &set, const ClassSetWriteOptions &options,
                                    const std::function<bool()> &advance)
{
    PdfDocument pdf(QCoreApplication::translate("ClassSetFiles", "Задача коммивояжера: условия"));
    QPainter &painter = pdf.painter();
    const int height = painter.device()->height();
    const int width = painter.device()->width();
    // Variants are taken in pairs, so five variants give pages (0,1), (2,3) and (4).
    for (std::size_t i = 0; i < set.variants.size(); i += 2) {
        // Each task is laid out as the top of a page; the second one of a
        // page moves down by half of it.
        PrintedPage page;
        for (std::size_t k = i; k < std::min(i + 2, set.variants.size()); ++k) {
            const QStringList lines = toQStrings(TaskSheetLines(set.variants[k], options.format));
            // Each task is laid out on its own as if it were a whole document, and only the first
            // page of that layout is used.
            const std::vector<PrintedPage> laid = LayOutResultsPages(lines, options.settings, {}, painter);
            if (k == i) {
                page = laid.front();
            } else {
                for (PrintedLine line : laid.front().lines) {
                    // Moves the second task's lines down by half the page height, so it starts
                    // where the dashed line is drawn.
                    line.y += height / 2;
                    page.lines.push_back(std::move(line));
                }
            }
            if (!advance())
                return std::nullopt;
        }
        pdf.nextPage();
        PaintResultsPage(painter, page, options.settings.PrintFont, options.format);
        // The dashed cut line is drawn only when this page holds a second task. For an odd count,
        // the last page has one task and no line.
        if (i + 1 < set.variants.size()) {
            painter.setPen(QPen(Qt::gray, 0, Qt::DashLine));
            painter.drawLine(0, height / 2, width, height / 2);
        }
    }
    return pdf.finish();
}

// Advance is called once per variant, after that variant's pages. Together with the sheets this
// gives the 2n units that ClassSetFiles counts.
std::optional<QByteArray> answersPdf(const ClassSet &set, const ClassSetWriteOptions &options,
                                     const std::function<bool()> &advance)
{
    PdfDocument pdf(QCoreApplication::translate("ClassSetFiles", "Задача коммивояжера: ответы"));
    QPainter &painter = pdf.painter();
    const FontSpec &font = options.settings.PrintFont;
    for (const PrintedPage &page :
         LayOutResultsPages(answerTable(set, options.format), options.settings, {}, painter,
                            {QCoreApplication::translate("ClassSetFiles", "Ответы"), nullptr})) {
        pdf.nextPage();
        PaintResultsPage(painter, page, font, options.format);
    }
    const QFont paneFont = LogPaneFont();
    for (const ClassVariant &v : set.variants) {
        // The log is wrapped with the log pane's font at a fixed viewport width, so its printed
        // lines break where that pane would break them.
        const QStringList lines = PaneLines(v.log, paneFont, FusionLogPaneViewportWidth);
        // Headed and followed by the whole search as the program prints them.
        const PrintExtras extras{
            QString::fromStdString(Text(TextId::TaskHeading, {std::to_string(v.variant)})).trimmed(),
            &v.search, v.log.tableWidth > 0};
        for (const PrintedPage &page :
             LayOutResultsPages(lines, options.settings, v.records, painter, extras)) {
            pdf.nextPage();
            PaintResultsPage(painter, page, font, options.format, &v.search);
        }
        if (!advance())
            return std::nullopt;
    }
    return pdf.finish();
}

} // namespace

QString ClassSetFileName(const char *file)
{
    // The names are found in the "ClassSetFiles" context, where QT_TRANSLATE_NOOP marked them.
    // With no translation, Qt gives back the source text.
    return QCoreApplication::translate("ClassSetFiles", file);
}

Result<Done, QString> CheckClassSetFolder(const QString &folder, bool overwrite)
{
    const QFileInfo info(folder);
    // A missing folder passes, because WriteClassSet creates it later with mkpath.
    if (!info.exists())
        return Done{};
    if (!info.isDir())
        return QCoreApplication::translate("ClassSetFiles", "«%1» — не папка.")
            .arg(QDir::toNativeSeparators(folder));
    // Listed through the system, which says when it cannot list: QDir's
    // list of a folder it may not read is as empty as an empty folder's, so
    // a folder that may be written but not read would pass for empty and
    // its files be replaced.
    std::error_code error;
    // The error_code overload reports failure instead of throwing, which turns an unreadable
    // folder into a message.
    const std::filesystem::directory_iterator entries(pathOf(folder), error);
    if (error)
        return QCoreApplication::translate(
                   "ClassSetFiles", "Нет доступа к содержимому папки «%1»: нельзя узнать, какие файлы в ней "
                                    "есть. Выберите другую папку.")
            .arg(QDir::toNativeSeparators(folder));
    // An iterator that is not at the end means the folder has at least one entry of any kind. With
    // overwrite set, such a folder is accepted.
    if (!overwrite && entries != std::filesystem::directory_iterator())
        return QCoreApplication::translate(
                   "ClassSetFiles",
                   "Папка «%1» не пуста. Выберите пустую папку или разрешите заменить файлы в ней.")
            .arg(QDir::toNativeSeparators(folder));
    return Done{};
}

std::optional<std::vector<ClassSetFile>>
ClassSetFiles(const ClassSet &set, const ClassSetWriteOptions &options, const ClassSetProgress &progress)
{
    // There are two units per variant, one for its sheet and one for its answers. Making the task
    // files counts for nothing.
    const int total = 2 * static_cast<int>(set.variants.size());
    int done = 0;
    // The counter is captured by reference and goes up before each call. With no callback, the
    // work is never cancelled.
    const std::function<bool()> advance = [&] { return !progress || progress(++done, total); };

    std::vector<ClassSetFile> files;
    for (const ClassVariant &v : set.variants)
        files.push_back({QString::fromStdString(ClassVariantFileName(v.variant)),
                         bytesOf(WriteTaskFile(v.task, static_cast<std::uint32_t>(v.variant)))});
    auto sheets = sheetsPdf(set, options, advance);
    if (!sheets)
        return std::nullopt;
    files.push_back({ClassSetFileName(ClassSetSheetsFile), std::move(*sheets)});
    auto answers = answersPdf(set, options, advance);
    if (!answers)
        return std::nullopt;
    files.push_back({ClassSetFileName(ClassSetAnswersPdfFile), std::move(*answers)});
    files.push_back(
        {ClassSetFileName(ClassSetAnswersJsonFile), QByteArray::fromStdString(ClassSetJson(set))});
    return files;
}

ClassSetWriteResult WriteClassSet(const ClassSet &set, const QString &folder,
                                  const ClassSetWriteOptions &options, const ClassSetProgress &progress)
{
    if (const auto checked = CheckClassSetFolder(folder, options.overwrite);
        const auto *refused = checked.failure())
        return {ClassSetWriteStatus::Refused, *refused};
    // There is one unit more than ClassSetFiles counts, for the write itself. With 3 variants,
    // progress first hears 1 to 6 of 7 while the files are made, and then 7 of 7.
    const int total = 2 * static_cast<int>(set.variants.size()) + 1;
    // The total that ClassSetFiles passes is replaced by this one, so the caller sees a single
    // scale for the whole write.
    const ClassSetProgress making = [&](int done, int) { return !progress || progress(done, total); };
    const auto files = ClassSetFiles(set, options, making);
    if (!files)
        return {ClassSetWriteStatus::Cancelled, {}};
    // The folder may have changed while the pages were made.
    if (const auto checked = CheckClassSetFolder(folder, options.overwrite);
        const auto *refused = checked.failure())
        return {ClassSetWriteStatus::Refused, *refused};
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return {ClassSetWriteStatus::Failed,
                QCoreApplication::translate("ClassSetFiles", "Не удалось создать папку «%1».")
                    .arg(QDir::toNativeSeparators(folder))};
    const QDir dir(folder);
    // The spans point into the QByteArrays held by files, which stay alive until the write below
    // has finished.
    std::vector<FileContents> contents;
    for (const ClassSetFile &file : *files)
        contents.push_back({pathOf(dir.filePath(file.name)),
                            std::span(reinterpret_cast<const std::uint8_t *>(file.bytes.constData()),
                                      static_cast<std::size_t>(file.bytes.size()))});
    if (const auto written = WriteFilesTogether(contents); const auto *error = written.failure()) {
        if (options.language == MessageLanguage::Russian)
            return {ClassSetWriteStatus::Failed,
                    QCoreApplication::translate("ClassSetFiles", "Не удалось записать набор: файл %1: %2")
                        .arg(QDir::toNativeSeparators(QString::fromStdString(error->path)),
                             QString::fromStdString(ReasonText(error->reason)))};
        return {ClassSetWriteStatus::Failed, QString::fromStdString(FileErrorText(*error))};
    }
    if (progress)
        (void) progress(total, total);
    return {};
}

ClassSetMade MakeClassSet(const ClassSetParameters &parameters, const QString &folder,
                          const ClassSetWriteOptions &options, const ClassSetProgress &progress)
{
    // Refused before the draw, which takes most of the time.
    if (const auto checked = CheckClassSetParameters(parameters); const auto *error = checked.failure())
        return {ClassSetWriteStatus::Refused, QString::fromStdString(*error), {}};
    if (const auto checked = CheckClassSetFolder(folder, options.overwrite);
        const auto *refused = checked.failure())
        return {ClassSetWriteStatus::Refused, *refused, {}};
    const int drawing = parameters.count;
    // Drawing takes one unit per variant, followed by WriteClassSet's 2n + 1. With 10 variants
    // that is 31 in all: 1 to 10 while drawing, then the writing's 1 to 21 shifted up by 10 to 11
    // to 31.
    const int total = drawing + 2 * parameters.count + 1;
    const auto tell = [&](int done) { return !progress || progress(done, total); };
    // DrawClassSet's own total is ignored, and its count is reported against the combined total.
    auto drawn = DrawClassSet(parameters, options.format, [&](int done, int) { return tell(done); });
    if (auto *error = std::get_if<ClassSetError>(&drawn)) {
        // A cancel during the draw is reported as Cancelled with no message. Any other draw error
        // becomes Refused, and in both cases nothing has been written.
        if (error->cancelled)
            return {ClassSetWriteStatus::Cancelled, {}, {}};
        return {ClassSetWriteStatus::Refused, QString::fromStdString(error->message), {}};
    }
    // The set moves into the result and is written from there, so the set that is returned is the
    // one on disk. It is returned even when the write is refused or fails.
    ClassSetMade made{ClassSetWriteStatus::Written, {}, std::move(std::get<ClassSet>(drawn))};
    const ClassSetWriteResult written
        = WriteClassSet(made.set, folder, options, [&](int done, int) { return tell(drawing + done); });
    // The status and message of the write become the result's own, so a Cancelled, Refused or
    // Failed write is reported along with the drawn set.
    made.status = written.status;
    made.message = written.message;
    return made;
}

} // namespace vetrama
