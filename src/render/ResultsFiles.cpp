#include "render/ResultsFiles.h"

#include "render/PainterSurface.h"
#include "render/PrintPage.h"

#include "core/TreeDrawing.h"
#include "io/Rtf.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace vetrama {

namespace {

QString failure(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

// Opens the file for writing, hands it to write, and commits only when
// write reports success; otherwise the half-written temporary file goes.
template<typename Write>
std::optional<QString> saveAtomically(const QString &path, Write write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    if (std::optional<QString> reason = write(file)) {
        file.cancelWriting();
        return failure(path, *reason);
    }
    // QSaveFile::commit() renames even when flushing its buffer on close
    // fails (a full disk, a size limit), so the buffer is flushed first.
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit())
        return failure(path, file.errorString());
    return std::nullopt;
}

} // namespace

std::optional<QString> SaveBytes(const QString &path, std::span<const std::uint8_t> bytes)
{
    return saveAtomically(path, [&](QSaveFile &file) -> std::optional<QString> {
        const auto size = static_cast<qint64>(bytes.size());
        if (file.write(reinterpret_cast<const char *>(bytes.data()), size) != size)
            return file.errorString();
        return std::nullopt;
    });
}

std::optional<QString> SaveLogRtf(const QString &path, const LogText &log)
{
    const std::string rtf = WriteRtf(log);
    return saveAtomically(path, [&](QSaveFile &file) -> std::optional<QString> {
        if (file.write(rtf.data(), static_cast<qint64>(rtf.size())) != static_cast<qint64>(rtf.size()))
            return file.errorString();
        return std::nullopt;
    });
}

std::optional<QString> SaveTreeBmp(const QString &path, const QImage &picture)
{
    return saveAtomically(path, [&](QSaveFile &file) -> std::optional<QString> {
        if (!picture.save(&file, "BMP"))
            return file.error() != QFileDevice::NoError ? file.errorString()
                                                        : QStringLiteral("The picture could not be written");
        return std::nullopt;
    });
}

std::optional<QString> SaveResultsPdf(const QString &path, const QStringList &paneLines,
                                      const Settings &settings, std::span<const TTreeNodeRec> records,
                                      const NumberFormat &format)
{
    return saveAtomically(path, [&](QSaveFile &file) -> std::optional<QString> {
        std::optional<QString> printed;
        {
            QPdfWriter writer(&file);
            writer.setTitle(QString::fromUtf8(PrintJobTitle));
            writer.setCreator(QStringLiteral("Vetrama"));
            writer.setResolution(1200);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(10, 10, 10, 10), QPageLayout::Point));
            printed = PrintResults(writer, paneLines, settings, records, format);
        }
        if (!printed && file.error() != QFileDevice::NoError)
            return file.errorString();
        return printed;
    });
}

QImage DrawTreeImage(std::span<const TTreeNodeRec> drawnInOrder, const NumberFormat &format)
{
    QImage image(TreePictureWidth, TreePictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    CanvasState canvas;
    canvas.font = ScreenCanvasFont();
    QPainter painter(&image);
    PainterSurface surface(painter, canvas);
    ClearTreePicture(surface);
    for (const TTreeNodeRec &node : drawnInOrder)
        DrawNode(surface, node, format);
    return image;
}

} // namespace vetrama
