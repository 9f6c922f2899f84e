#pragma once

#include "core/Result.h"

#include "core/NumberText.h"
#include "core/SolutionLog.h"
#include "core/Solver.h"
#include "io/FileIo.h"
#include "io/Settings.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>

class QPagedPaintDevice;
class QPdfWriter;

namespace vetrama {

struct PrintExtras;

// The pictures and pages are serialised here; every file goes to disk through
// the one atomic writer (WriteFileAtomically): the new file appears whole or
// not at all, a failed write leaves an existing file of that name as it was,
// and a target that is not a regular file or may not be written is refused.
// On failure they return the message for the error box: the file and the
// reason, "<file>: <reason>" in English for the command line, a sentence in
// Russian for the windows.

// Any bytes, such as a task file.
[[nodiscard]] Result<Done, QString> SaveBytes(const QString &path, std::span<const std::uint8_t> bytes,
                                              MessageLanguage language = MessageLanguage::English);

// The log as an RTF document, whatever extension the name carries.
[[nodiscard]] Result<Done, QString> SaveLogRtf(const QString &path, const LogText &log,
                                               MessageLanguage language = MessageLanguage::English);

// The picture in BMP form.
[[nodiscard]] QByteArray BmpBytes(const QImage &picture);

// The picture as a BMP file, whatever extension the name carries.
[[nodiscard]] Result<Done, QString> SaveTreeBmp(const QString &path, const QImage &picture,
                                                MessageLanguage language = MessageLanguage::English);

// A PDF of printed pages made in memory, the one way every PDF of the
// program is made: A4 at 1200 dots per inch, with the margins a printer set
// up for A4 would report. The same pages give the same bytes on every run:
// the creation date Qt's writer stamps on every document is blanked, and the
// process's hash seed, by whose order it writes the fonts, is fixed.
class PdfDocument
{
public:
    // An A4 portrait page with 10-point margins at 1200 dots an inch ...
    explicit PdfDocument(const QString &title);
    // ... or the page and resolution given (a printer's, printing to a file).
    PdfDocument(const QString &title, const QPageLayout &layout, int resolution);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    // For one who paints with a painter of his own (PrintResults) ...
    [[nodiscard]] QPagedPaintDevice &device();
    // ... or with the document's, begun when first asked for.
    [[nodiscard]] QPainter &painter();
    // Every page painted with painter() but the first begins with this.
    void nextPage();
    // The document, ended; nothing more is painted on it.
    [[nodiscard]] QByteArray finish();

private:
    void blankCreationDate();

    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    bool m_started = false;
};

// The printed pages (PrintResults) as such a PDF; or why they could not be
// drawn.
[[nodiscard]] Result<QByteArray, QString> PdfBytes(const QStringList &paneLines, const Settings &settings,
                                                   std::span<const TTreeNodeRec> records,
                                                   const NumberFormat &format, const PrintExtras &extras);

// The printed pages as a PDF file.
[[nodiscard]] Result<Done, QString> SaveResultsPdf(const QString &path, const QStringList &paneLines,
                                                   const Settings &settings,
                                                   std::span<const TTreeNodeRec> records,
                                                   const NumberFormat &format, const PrintExtras &extras);

// The tree picture as the main window draws it for one solve on a freshly
// sized picture: white in a black frame, then the nodes in the order the
// solve drew them.
[[nodiscard]] QImage DrawTreeImage(std::span<const TTreeNodeRec> drawnInOrder, const NumberFormat &format);

} // namespace vetrama
