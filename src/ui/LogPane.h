#pragma once

#include "core/SolutionLog.h"

class QTextEdit;

namespace vetrama {

// Replaces the pane's text with the log's lines and sets each bold run's
// five characters in bold; everything else is regular.
void ShowLog(QTextEdit &pane, const LogText &log);

} // namespace vetrama
