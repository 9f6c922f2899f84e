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

// The log's lines as a pane of that viewport width shows them: a line wider
// than the pane is broken at word boundaries (or anywhere, for a word wider
// than the pane), exactly as QTextEdit breaks it, and each displayed piece
// is a line of its own. Blanks at a break are dropped.
[[nodiscard]] QStringList PaneLines(const LogText &log, const QFont &font, int viewportWidth);

} // namespace vetrama
