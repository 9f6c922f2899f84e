#pragma once

#include "core/NumberText.h"
#include "core/PrintLayout.h"
#include "core/Solver.h"
#include "io/Settings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace vetrama {

// The print job's title, shown in the printer queue and stored as the
// PDF document's title.
inline constexpr char PrintJobTitle[] = "Задача коммивояжера";

// The pages laid out for the device of an active painter: the lines as the
// pane shows them, the print offset and font from settings, each line as
// tall as the print font draws it on that device.
[[nodiscard]] std::vector<PrintedPage> LayOutResultsPages(const QStringList &paneLines,
                                                          const Settings &settings,
                                                          std::span<const TTreeNodeRec> records,
                                                          QPainter &painter);

// Paints a laid-out page on an active painter: the print font with its
// scaled height, the lines as plain text on an opaque white background,
// each clipped to the page from its corner; then the tree over them.
void PaintResultsPage(QPainter &painter, const PrintedPage &page, const FontSpec &printFont,
                      const NumberFormat &format);

// Prints the results on device (a printer or a PDF writer), at the
// device's own resolution: the first page as it always was, and the rest
// of a log too long for it on further pages. Returns the reason on failure.
[[nodiscard]] std::optional<QString> PrintResults(QPagedPaintDevice &device, const QStringList &paneLines,
                                                  const Settings &settings,
                                                  std::span<const TTreeNodeRec> records,
                                                  const NumberFormat &format);

} // namespace vetrama
