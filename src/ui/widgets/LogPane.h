#pragma once

#include "core/SolutionLog.h"

#include <QString>

class QTextEdit;

namespace vetrama {

// Replaces the pane's text with the log's lines and sets each bold run's
// five characters in bold; everything else is regular. A log of more than
// ClassicMaxCities cities is laid out at PaneTextWidth, with a horizontal
// scroll bar as needed; any other at the pane's width, without one. The pane's
// accessible description says which cells are bold (BoldCellsText), for a
// reader who does not see the weight.
void ShowLog(QTextEdit &pane, const LogText &log);

// The bold cells of the log's tables in words, table by table: "Шаг № 1:
// строка 1, столбец 3: *0; строка 3, столбец 2: ^0". Empty without bold.
[[nodiscard]] QString BoldCellsText(const LogText &log);

// The width the pane lays its text out in: its viewport, inside the frame
// and beside the vertical scroll bar. Without a pane, or for a pane not yet
// laid out, a pane of LogPaneWidth with its scroll bar always shown is
// measured in the current style.
[[nodiscard]] int LogPaneViewportWidth(const QTextEdit *pane = nullptr);

} // namespace vetrama
