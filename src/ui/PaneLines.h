#pragma once

#include "core/SolutionLog.h"

#include <QFont>
#include <QStringList>

class QTextEdit;

namespace vetrama {

// The log pane's width and font: Courier New with 13-pixel characters (the
// platform substitutes its metric-compatible monospace face).
inline constexpr int LogPaneWidth = 260;
[[nodiscard]] QFont LogPaneFont();

// The width the pane lays its text out in: its viewport, inside the frame
// and beside the vertical scroll bar. Without a pane, or for a pane not yet
// laid out, a pane of LogPaneWidth with its scroll bar always shown is
// measured in the current style.
[[nodiscard]] int LogPaneViewportWidth(const QTextEdit *pane = nullptr);

// The log's lines as a pane of that viewport width shows them: a line wider
// than the pane is broken at word boundaries (or anywhere, for a word wider
// than the pane), exactly as QTextEdit breaks it, and each displayed piece
// is a line of its own. Blanks at a break are dropped.
[[nodiscard]] QStringList PaneLines(const LogText &log, const QFont &font, int viewportWidth);

} // namespace vetrama
