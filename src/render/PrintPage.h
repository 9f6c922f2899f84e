#pragma once

#include "core/NumberText.h"
#include "core/PrintLayout.h"
#include "core/Solver.h"
#include "io/Settings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

class QPagedPaintDevice;
class QPainter;

namespace vetrama {

// The print job's title, shown in the printer queue and stored as the
// PDF document's title.
inline constexpr char PrintJobTitle[] = "Задача коммивояжера";

// The page laid out for a device of pageWidth x pageHeight pixels: the
// lines as the pane shows them, the print offset and font from settings.
[[nodiscard]] PrintedPage LayOutResultsPage(const QStringList &paneLines, const Settings &settings,
                                            std::span<const TTreeNodeRec> records, int pageWidth,
                                            int pageHeight);

// Paints a laid-out page on an active painter: the print font with its
// scaled height, the lines as plain text on an opaque white background,
// each clipped to the page from its corner; then the tree over them.
void PaintResultsPage(QPainter &painter, const PrintedPage &page, const FontSpec &printFont,
                      const NumberFormat &format);

// Prints the results on one page of device (a printer or a PDF writer),
// at the device's own resolution. Returns the reason on failure.
[[nodiscard]] std::optional<QString> PrintResults(QPagedPaintDevice &device, const QStringList &paneLines,
                                                  const Settings &settings,
                                                  std::span<const TTreeNodeRec> records,
                                                  const NumberFormat &format);

} // namespace vetrama
