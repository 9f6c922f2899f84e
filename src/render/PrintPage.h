#pragma once

#include "core/Result.h"

#include "core/NumberText.h"
#include "core/PrintLayout.h"
#include "core/Search.h"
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
// PDF document's title (PrintJobName: in the language spoken).
inline constexpr char PrintJobTitle[] = QT_TRANSLATE_NOOP("PrintPage", "Задача коммивояжера");
[[nodiscard]] QString PrintJobName();

// What the printed results carry besides the log and the small tree.
struct PrintExtras
{
    // The task's title ("Задание № 7"), which heads every page after the
    // first with "(продолжение)" and the page's number.
    QString title;
    // The whole search, or null. Where it went past the first descent
    // (PrintsSearchTree) it is printed as the search-tree window draws it,
    // on a page of its own after the log: the first descent's small
    // picture draws one level's two branches over each other and shows no
    // branch taken up later.
    const SearchOutcome *search = nullptr;
    // The log is of more than ClassicMaxCities cities (LogText::tableWidth),
    // its tables wider than the pane: where its widest line in the print
    // font would reach into the page's right half, under the small tree,
    // its face is made smaller until that line ends where the tree begins.
    bool wideLog = false;
};

// Whether the search went past the first descent: a branch was taken up
// after it.
[[nodiscard]] bool PrintsSearchTree(const SearchOutcome &search);

// The pages laid out for the device of an active painter: the lines as the
// pane shows them, the print offset and font from settings (for a wide log
// made smaller as PrintExtras::wideLog says), each line as tall and the
// widest as wide as that font draws them on that device.
[[nodiscard]] std::vector<PrintedPage> LayOutResultsPages(const QStringList &paneLines,
                                                          const Settings &settings,
                                                          std::span<const TTreeNodeRec> records,
                                                          QPainter &painter, const PrintExtras &extras = {});

// Paints a laid-out page on an active painter: the print font with its
// scaled height, the heading and the lines as plain text on an opaque white
// background, each clipped to the page from its corner; then the tree over
// them. The search tree's page draws search with its legend, scaled to fit
// its area (never larger than the first page draws the small tree) and
// centred across it.
void PaintResultsPage(QPainter &painter, const PrintedPage &page, const FontSpec &printFont,
                      const NumberFormat &format, const SearchOutcome *search = nullptr);

// Prints the results on device (a printer or a PDF writer), at the
// device's own resolution: the first page as it always was, the rest of a
// log too long for it on further pages, and the whole search where it went
// past the first descent. Returns the reason on failure.
[[nodiscard]] Result<Done, QString> PrintResults(QPagedPaintDevice &device, const QStringList &paneLines,
                                                 const Settings &settings,
                                                 std::span<const TTreeNodeRec> records,
                                                 const NumberFormat &format, const PrintExtras &extras);

} // namespace vetrama
