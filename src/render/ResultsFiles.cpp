/*
 * Turns the results into bytes and writes each file through SaveBytes. SaveBytes sends everything
 * to WriteFileAtomically and turns its failure into an English or Russian message. PdfDocument
 * points a QPdfWriter at an in-memory buffer: its painter is begun on first use, nextPage() adds
 * pages after the first, and finish() ends painting, releases the writer and blanks the creation
 * date before handing back the bytes. PdfBytes has PrintResults paint on that document's device,
 * and SaveResultsPdf saves the outcome. DrawTreeImage repaints the small tree from the node
 * records a solve drew.
 */
#include "render/ResultsFiles.h"

#include "render/PainterSurface.h"
#include "render/PrintPage.h"

#include "core/TreeDrawing.h"
#include "io/Rtf.h"

#include "io/FileIo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHashSeed>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <filesystem>

namespace vetrama {

Result<Done, QString> SaveBytes(const QString &path, std::span<const std::uint8_t> bytes,
                                MessageLanguage language)
{
    // The path goes through QFile::encodeName, so std::filesystem receives the file name in the
    // form Qt uses for local file names.
    const auto written
        = WriteFileAtomically(std::filesystem::path(QFile::encodeName(path).toStdString()), bytes);
    const FileError *error = written.failure();
    if (!error)
        return Done{};
    // The Russian sentence carries the path with native separators and only the reason; the
    // English text is whatever FileErrorText makes of the whole error.
    if (language == MessageLanguage::Russian)
        return QCoreApplication::translate("ResultsFiles", "Не удалось сохранить файл %1: %2")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(ReasonText(error->reason)));
    return QString::fromStdString(FileErrorText(*error));
}

Result<Done, QString> SaveLogRtf(const QString &path, const LogText &log, MessageLanguage language)
{
    const std::string rtf = WriteRtf(log);
    return SaveBytes(path, std::span(reinterpret_cast<const std::uint8_t *>(rtf.data()), rtf.size()),
                     language);
}

QByteArray BmpBytes(const QImage &picture)
{
    // The image is encoded in memory, and the format comes from "BMP", not from any extension in a
    // path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

Result<Done, QString> SaveTreeBmp(const QString &path, const QImage &picture, MessageLanguage language)
{
    const QByteArray bytes = BmpBytes(picture);
    return SaveBytes(path,
                     std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())),
                     language);
}

PdfDocument::PdfDocument(const QString &title)
    : PdfDocument(title,
                  QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                              QPageLayout::Point),
                  1200)
{
}

// m_bytes is declared before m_buffer, so the buffer is built on an array that already exists; the
// buffer is opened before the writer is pointed at it.
PdfDocument::PdfDocument(const QString &title, const QPageLayout &layout, int resolution)
    : m_buffer(&m_bytes)
{
    // Qt's writer keeps the fonts it embeds in a hash and writes them in
    // the hash's order, which a seed drawn for every process would change
    // from run to run. The program keeps no hash of anyone else's keys, so
    // a fixed seed costs nothing.
    QHashSeed::setDeterministicGlobalSeed();
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Vetrama"));
    m_writer->setResolution(resolution);
    m_writer->setPageLayout(layout);
}

PdfDocument::~PdfDocument() = default;

QPagedPaintDevice &PdfDocument::device()
{
    return *m_writer;
}

QPainter &PdfDocument::painter()
{
    if (!m_painter.isActive())
        m_painter.begin(m_writer.get());
    return m_painter;
}

void PdfDocument::nextPage()
{
    // The writer already holds page one, so the first call only records that painting has begun.
    // For three pages, nextPage is called three times and newPage twice.
    if (m_started)
        m_writer->newPage();
    m_started = true;
}

QByteArray PdfDocument::finish()
{
    if (m_painter.isActive())
        m_painter.end();
    // The painter is ended and the writer released before the bytes are patched and returned, so
    // nothing more is written into m_bytes after the patch.
    m_writer.reset();
    blankCreationDate();
    return m_bytes;
}

// Qt's writer always stamps the document information with the moment it
// was made, so two runs of the same pages would differ in it. The entry is
// overwritten with blanks, which a PDF dictionary allows between its keys;
// the file keeps its length, so the cross-reference table's offsets still
// hold.
void PdfDocument::blankCreationDate()
{
    const QByteArray key = "/CreationDate (";
    const qsizetype start = m_bytes.indexOf(key);
    // When the key or its closing parenthesis is missing, the bytes stay as they are. Example:
    // with the key at offset 100 (the key is 15 bytes) and ')' at 140, the 41 bytes from 100
    // through 140 become 41 spaces.
    const qsizetype end = start < 0 ? -1 : m_bytes.indexOf(')', start + key.size());
    if (end >= 0)
        m_bytes.replace(start, end + 1 - start, QByteArray(end + 1 - start, ' '));
}

Result<QByteArray, QString> PdfBytes(const QStringList &paneLines, const Settings &settings,
                                     std::span<const TTreeNodeRec> records, const NumberFormat &format,
                                     const PrintExtras &extras)
{
    PdfDocument pdf(PrintJobName());
    // PrintResults paints with its own painter on the device, so the document's painter() is never
    // begun here; its failure message carries no path, and SaveResultsPdf adds one.
    if (const auto printed = PrintResults(pdf.device(), paneLines, settings, records, format, extras);
        const auto *failed = printed.failure())
        return *failed;
    return pdf.finish();
}

Result<Done, QString> SaveResultsPdf(const QString &path, const QStringList &paneLines,
                                     const Settings &settings, std::span<const TTreeNodeRec> records,
                                     const NumberFormat &format, const PrintExtras &extras)
{
    const auto pdf = PdfBytes(paneLines, settings, records, format, extras);
    // Drawing failures become "<path>: <reason>". The SaveBytes call below passes no language, so
    // its message is the English one.
    if (const auto *failure = std::get_if<QString>(&pdf))
        return QStringLiteral("%1: %2").arg(path, *failure);
    const QByteArray &bytes = std::get<QByteArray>(pdf);
    return SaveBytes(path, std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size())));
}

QImage DrawTreeImage(std::span<const TTreeNodeRec> drawnInOrder, const NumberFormat &format)
{
    // The deepest level sets the picture's height; an empty span leaves the level at 0.
    int deepest = 0;
    for (const TTreeNodeRec &node : drawnInOrder)
        deepest = std::max(deepest, int(node.Level));
    const int height = TreePictureHeightForLevel(deepest);
    QImage image(TreePictureWidth, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    CanvasState canvas;
    canvas.font = ScreenCanvasFont();
    QPainter painter(&image);
    PainterSurface surface(painter, canvas);
    ClearTreePicture(surface, TreePictureWidth, height);
    // Nodes are drawn in the order given, so a later node paints over any earlier one it overlaps.
    for (const TTreeNodeRec &node : drawnInOrder)
        DrawNode(surface, node, format);
    return image;
}

} // namespace vetrama
