#pragma once

// The meeting point of vetrama-solve and its drawing module
// (vetrama-solve-draw). The module links Qt GUI and the render library and is
// loaded with dlopen only when a picture, the printed pages or a class set is
// asked for, so a text task starts with Qt Core alone.
//
// Both sides are compiled from this header in one build, and what crosses
// is the core's own types (the log, the tree records, the search, a class
// set's parameters and variants), so a field added to one of them needs no
// edit on either side. Three functions cross, found by name with dlsym. Each
// of the two that take a request first compares the interface version it is
// handed, a plain C string, with its own and refuses another: the build
// makes the version from this header and the core's headers
// (VETRAMA_DRAW_INTERFACE), so a module of another build, whose types may be
// laid out otherwise, refuses instead of misreading them.

#include "core/ClassSet.h"
#include "core/NumberText.h"
#include "core/Search.h"
#include "core/SolutionLog.h"
#include "core/Solver.h"
#include "render/Language.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vetrama {

inline constexpr const char *DrawInterfaceVersion = VETRAMA_DRAW_INTERFACE;

// The files of a request, as UTF-8 names, written in this order; none for
// a file not asked for. The first failure ends the call.
struct DrawnFiles
{
    std::optional<std::string> treeSvg;
    std::optional<std::string> treePng;
    std::optional<std::string> bmp;
    std::optional<std::string> pdf;
};

struct DrawRequest
{
    NumberFormat format;
    // The log as shown; its first line is the task's title.
    LogText log;
    // The records the solve had written, for the printed pages, and the
    // nodes in the order it drew them, for the BMP picture.
    std::span<const TTreeNodeRec> records;
    std::span<const TTreeNodeRec> drawn;
    // The whole search tree, for the SVG and PNG files; with the printed
    // pages, the search that went on after the first descent, or null.
    const SearchOutcome *search = nullptr;
    DrawnFiles files;
    // The language the program speaks: the module fills its own copy of
    // core's texts from the translations the caller installed.
    Language language = Language::Russian;
};

// A class set (core/ClassSet.h) to draw and write into a folder
// (render/ClassSetFiles.h).
struct ClassSetRequest
{
    ClassSetParameters parameters;
    NumberFormat format;
    bool overwrite = false;
    std::string folder; // UTF-8
    // Told of the work done of the total, drawing and writing together;
    // returning false cancels.
    ClassSetProgress progress;
    Language language = Language::Russian; // as in DrawRequest
};

// The variants of a class set as written, in variant order.
struct ClassSetReply
{
    std::vector<ClassVariant> variants;
};

// Creates the application object the drawing needs (an offscreen
// QGuiApplication whose platform notes stay quiet) and returns it as a
// QCoreApplication pointer; the caller owns it. argc must outlive it.
using DrawApplicationFunction = void *(*) (int *argc, char **argv);
inline constexpr const char *DrawApplicationName = "vetrama_draw_application";

// Writes the files of the request; returns null, or why a file could not
// be written (UTF-8, valid until the next call).
using DrawResultsFunction = const char *(*) (const char *version, const DrawRequest *request);
inline constexpr const char *DrawResultsName = "vetrama_draw_results";

// Draws a class set and writes its files, in the caller's process with the
// application object above; fills the reply and returns null, or returns why
// the set was not written (UTF-8, valid until the next call): bad
// parameters, a folder that may not be used, a filter that cannot be met, a
// file that could not be written, a cancel.
using DrawClassSetFunction
    = const char *(*) (const char *version, const ClassSetRequest *request, ClassSetReply *reply);
inline constexpr const char *DrawClassSetName = "vetrama_draw_class_set";

} // namespace vetrama
