#include "Main.h"

// The commands that save and print the results. They are enabled by the
// first accepted task; what they do lives here.

namespace vetrama {

void TMainForm::mmSaveResultsClick() {}

void TMainForm::mmSaveGraphClick() {}

void TMainForm::mmSaveAllClick() {}

void TMainForm::mmPrintClick() {}

void TMainForm::mmPrintSetupClick() {}

} // namespace vetrama
