#include "render/ResultsFiles.h"

#include "render/PainterSurface.h"
#include "render/PrintPage.h"

#include "core/TreeDrawing.h"
#include "io/Rtf.h"

#include "io/FileIo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>

namespace vetrama {

std::optional<QString> SaveBytes(const QString &path, std::span<const std::uint8_t> bytes,
                                 MessageLanguage language)
{
    const auto error
        = WriteFileAtomically(std::filesystem::path(QFile::encodeName(path).toStdString()), bytes);
    if (!error)
        return std::nullopt;
    if (language == MessageLanguage::Russian)
        return QStringLiteral("Не удалось сохранить файл %1: %2")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(RussianReason(error->reason)));
    return QString::fromStdString(error->message);
}

std::optional<QString> SaveLogRtf(const QString &path, const LogText &log, MessageLanguage language)
{
    const std::string rtf = WriteRtf(log);
    return SaveBytes(path, std::span(reinterpret_cast<const std::uint8_t *>(rtf.data()), rtf.size()),
                     language);
}

QByteArray BmpBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

std::optional<QString> SaveTreeBmp(const QString &path, const QImage &picture, MessageLanguage language)
{
    const QByteArray bytes = BmpBytes(picture);
    return SaveBytes(path,
                     std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())),
                     language);
}

void SetUpResultsPdf(QPdfWriter &writer, const QString &title)
{
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vetrama"));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Point));
}

std::variant<QByteArray, QString> PdfBytes(const QStringList &paneLines, const Settings &settings,
                                           std::span<const TTreeNodeRec> records, const NumberFormat &format,
                                           const PrintExtras &extras)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::optional<QString> printed;
    {
        QPdfWriter writer(&buffer);
        SetUpResultsPdf(writer, QString::fromUtf8(PrintJobTitle));
        printed = PrintResults(writer, paneLines, settings, records, format, extras);
    }
    if (printed)
        return *printed;
    return bytes;
}

std::optional<QString> SaveResultsPdf(const QString &path, const QStringList &paneLines,
                                      const Settings &settings, std::span<const TTreeNodeRec> records,
                                      const NumberFormat &format, const PrintExtras &extras)
{
    const auto pdf = PdfBytes(paneLines, settings, records, format, extras);
    if (const auto *failure = std::get_if<QString>(&pdf))
        return QStringLiteral("%1: %2").arg(path, *failure);
    const QByteArray &bytes = std::get<QByteArray>(pdf);
    return SaveBytes(path, std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size())));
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
