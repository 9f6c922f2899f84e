#pragma once

#include "core/SolutionLog.h"

#include <QFont>
#include <QStringList>

namespace vetrama {

// The log pane's width and font: Courier New with 13-pixel characters (the
// platform substitutes its metric-compatible monospace face).
inline constexpr int LogPaneWidth = 260;
[[nodiscard]] QFont LogPaneFont();

// The width a pane of LogPaneWidth lays its text out in under Qt's own
// Fusion style: inside its frame and beside its vertical scroll bar. The
// windows measure their real pane; drawing without windows uses this.
inline constexpr int FusionLogPaneViewportWidth = 244;

// The width the pane lays the log out in: the viewport's, or for a log of
// more than ClassicMaxCities cities (LogText::tableWidth) as much more as
// its widest table row needs whole. The pane then lays the log out at that
// width and scrolls sideways, so no row of a table is ever broken, and the
// rest of the text is broken no wider than the tables.
[[nodiscard]] int PaneTextWidth(const LogText &log, const QFont &font, int viewportWidth);

// The log's lines as a pane of that viewport width shows them: a line wider
// than PaneTextWidth is broken at word boundaries (or anywhere, for a word
// wider than that), exactly as QTextEdit breaks it, and each displayed piece
// is a line of its own. Blanks at a break are dropped.
[[nodiscard]] QStringList PaneLines(const LogText &log, const QFont &font, int viewportWidth);

} // namespace vetrama
