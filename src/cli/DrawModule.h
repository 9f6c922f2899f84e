#pragma once

// The meeting point of vetrama-solve and its drawing module
// (vetrama-solve-draw). The module links Qt GUI and the render library and is
// loaded only when a picture or the printed pages are asked for, so a text
// task starts with Qt Core alone. Only these plain structs and two C
// functions cross between them.

#include <cstddef>

extern "C" {

// Changes whenever a struct below changes; the module refuses a request of
// another version.
inline constexpr int VetramaDrawVersion = 3;

// One node record of the solve's tree picture (TTreeNodeRec).
struct VetramaDrawRecord
{
    double bound;
    int row;
    int col;
    int level;
    int isRight;
    int included;
};

// One node of the whole search tree (SearchNode).
struct VetramaDrawSearchNode
{
    int id;
    int parent; // -1 for the root
    int row;
    int col;
    int included;
    double bound;
    int status;    // SearchNodeStatus
    int takenUpAs; // 0 when no descent started from the node
};

struct VetramaDrawRequest
{
    int version;
    const char *decimalSeparator;
    // The log as shown: its lines (UTF-8) and its bold runs as (line,
    // column) pairs.
    const char *const *logLines;
    std::size_t logLineCount;
    const int *boldRuns;
    std::size_t boldRunCount;
    // The records the solve had written, for the printed pages, and the
    // nodes in the order it drew them, for the BMP picture.
    const VetramaDrawRecord *records;
    std::size_t recordCount;
    const VetramaDrawRecord *drawn;
    std::size_t drawnCount;
    // The whole search tree, for the SVG and PNG files; with the printed
    // pages, the search that went on after the first descent, or none.
    const VetramaDrawSearchNode *searchTree;
    std::size_t searchNodeCount;
    int recordNode; // -1 for none
    // The files to write, in this order, as UTF-8 names; null for a file not
    // asked for. The first failure ends the call.
    const char *treeSvgFile;
    const char *treePngFile;
    const char *bmpFile;
    const char *pdfFile;
};

// Creates the application object the drawing needs (an offscreen
// QGuiApplication whose platform notes stay quiet) and returns it as a
// QCoreApplication pointer; the caller owns it. argc must outlive it.
using VetramaDrawApplication = void *(*) (int *argc, char **argv);
inline constexpr const char *VetramaDrawApplicationName = "vetrama_draw_application";

// Writes the files of the request; returns null, or why a file could not
// be written (UTF-8, valid until the next call).
using VetramaDrawResults = const char *(*) (const VetramaDrawRequest *request);
inline constexpr const char *VetramaDrawResultsName = "vetrama_draw_results";

// One variant of a class set as written.
struct VetramaClassVariant
{
    int variant;
    const char *file; // UTF-8, within the folder
    const char *tour;
    double cost;
    int provedByDescent;
    int steps;
};

// A class set (core/ClassSet.h) to draw and write into a folder
// (render/ClassSetFiles.h).
struct VetramaClassSetRequest
{
    int version;
    const char *decimalSeparator;
    int firstVariant;
    int count;
    int cities;
    int costMin;
    int costMax;
    double forbiddenShare;
    unsigned long long seed;
    int filter; // ClassSetFilter
    // The conventions (BranchRules): ForcedZero, TieRule, SearchOrder.
    int forcedZero;
    int tie;
    int order;
    int overwrite;
    const char *folder; // UTF-8
    void *context;      // handed to the two callbacks
    // Null, or told of the work done of the total, drawing and writing
    // together; returning 0 cancels.
    int (*progress)(void *context, int done, int total);
    // Hears of every variant once all files are written, in variant order.
    void (*written)(void *context, const VetramaClassVariant *variant);
};

// How a class set ended; message is null for ClassSetWritten, otherwise the
// reason (UTF-8, valid until the next call).
enum VetramaClassSetStatus {
    ClassSetWritten = 0,
    ClassSetFailed = 1,  // a file could not be written
    ClassSetRefused = 2, // bad parameters, a folder that may not be used, or a filter that cannot be met
    ClassSetCancelled = 3,
};
using VetramaDrawClassSet = int (*)(const VetramaClassSetRequest *request, const char **message);
inline constexpr const char *VetramaDrawClassSetName = "vetrama_draw_class_set";
}
