#pragma once

#include "core/NumberText.h"

namespace vetrama {

// Numbers as the user's locale writes them: QLocale()'s decimal separator.
[[nodiscard]] NumberFormat LocaleNumberFormat();

} // namespace vetrama
