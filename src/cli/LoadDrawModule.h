#pragma once

#include "core/Result.h"

// vetrama-solve's side of the drawing module (DrawModule.h): whether a run
// needs it, and loading it.

#include "cli/DrawModule.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace vetrama::cli {

// Whether the arguments ask for a picture, the printed pages or a class
// set, which need fonts and Qt GUI that only the drawing module links;
// anything else runs with Qt Core alone. Read before the application object
// is made, since the module makes it.
[[nodiscard]] bool drawsResults(int argc, char *argv[]);

// The module's three functions.
struct DrawModule
{
    DrawApplicationFunction application = nullptr;
    DrawResultsFunction results = nullptr;
    DrawClassSetFunction classSet = nullptr;
};

// The drawing module, loaded for the rest of the run (the application
// object comes from it) from beside the executable (the build tree) or from
// its folder under the library folder when installed
// (VETRAMA_DRAW_MODULE_DIR, relative to the executable's folder); or why it
// cannot be used.
// Why the module cannot be used. It is looked for before the application
// object and the translations exist, so the text is translated when shown.
struct ModuleFailure
{
    const char *text = nullptr; // in the context "Cli", with %1, %2, ...
    QStringList arguments;

    [[nodiscard]] QString shown() const;
};

[[nodiscard]] Result<DrawModule, ModuleFailure> loadDrawModule();

} // namespace vetrama::cli
