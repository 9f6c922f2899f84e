#pragma once

#include "core/NumberText.h"

namespace vetrama {

// Numbers as the user's locale writes them: QLocale()'s decimal separator.
[[nodiscard]] NumberFormat LocaleNumberFormat();

// What the cost grid reads: the locale's separator, and the other of "."
// and "," as well, unless the locale groups thousands with it: there
// "1,000" means a thousand and must not read as one.
[[nodiscard]] NumberFormat LocaleCellFormat();

} // namespace vetrama
