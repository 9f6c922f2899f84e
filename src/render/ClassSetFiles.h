#pragma once

#include "core/Result.h"

#include "core/ClassSet.h"
#include "core/NumberText.h"
#include "io/FileIo.h"
#include "io/Settings.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace vetrama {

// The files of a class set (DrawClassSet), written into one folder:
//   Задание_007.vtq  the task of each variant, as the editor loads it,
//                    keeping its variant number;
//   Условия.pdf      the task sheets, two to an A4 page: each a line for
//                    the student's name and class, the variant's heading,
//                    the task in a sentence and its matrix with the cities'
//                    numbers (TaskSheetLines), and room to work below;
//   Ответы.pdf       a table of the answers from the first page on, then
//                    every variant from a page of its own: its whole log
//                    beside its tree, as the program prints them;
//   Ответы.json      the answers (ClassSetJson).
// Nothing in them depends on when or where they were made: the same set
// gives the same bytes. (Qt's PDF writer cannot leave out the creation
// date; PdfDocument blanks it, as in every PDF the program makes.)
//
// A window drives it from a progress bar with a cancel button: draw the set
// with DrawClassSet, then WriteClassSet, both given the same kind of
// progress callback. Every file is made in memory first and written only at
// the end, so a cancel, or a refusal, leaves the disk as it was; and the
// files are written together (WriteFilesTogether), so a failure while
// writing leaves the folder with the set it held before, never with a mix
// of two sets.

// The set's files besides the task files (core's ClassVariantFileName), in
// the language spoken: ClassSetFileName(ClassSetSheetsFile).
inline constexpr char ClassSetSheetsFile[] = QT_TRANSLATE_NOOP("ClassSetFiles", "Условия.pdf");
inline constexpr char ClassSetAnswersPdfFile[] = QT_TRANSLATE_NOOP("ClassSetFiles", "Ответы.pdf");
inline constexpr char ClassSetAnswersJsonFile[] = QT_TRANSLATE_NOOP("ClassSetFiles", "Ответы.json");
[[nodiscard]] QString ClassSetFileName(const char *file);

struct ClassSetWriteOptions
{
    // Writing into a folder that already holds files replaces the set's
    // files there and leaves the others alone; without it such a folder is
    // refused. A symbolic link in the place of one of the set's files is
    // replaced itself: what it points to is never written.
    bool overwrite = false;
    // The print font and offset of the pages.
    Settings settings;
    // How numbers are written on the pages; use the one the set was drawn
    // with.
    NumberFormat format;
    // The words of a failed write: "<file>: <reason>" for the command line,
    // or a sentence for the windows (MessageLanguage::Russian, whatever
    // language the program speaks).
    MessageLanguage language = MessageLanguage::English;
};

struct ClassSetFile
{
    QString name; // within the folder
    QByteArray bytes;
};

enum class ClassSetWriteStatus {
    Written,
    Cancelled, // nothing was written
    Refused,   // the folder may not be used; nothing was written
    Failed,    // a file could not be written; the folder's files are as they were
};

struct ClassSetWriteResult
{
    ClassSetWriteStatus status = ClassSetWriteStatus::Written;
    QString message; // for Refused and Failed, in Russian but for the file's reason
};

// Why the folder cannot take a set, or none: it is not a folder, its
// contents cannot be read (so whether it holds files cannot be told, with
// overwrite or without), or it holds files and overwrite is not set. A
// missing folder is fine: writing creates it.
[[nodiscard]] Result<Done, QString> CheckClassSetFolder(const QString &folder, bool overwrite);

// The set's files in memory, in the order they are written: the task files
// in variant order, then the sheets, the answers' PDF and the JSON.
// progress hears of each variant's sheet and answer pages (total: twice the
// variants); std::nullopt when it cancelled. Needs a QGuiApplication.
[[nodiscard]] std::optional<std::vector<ClassSetFile>> ClassSetFiles(const ClassSet &set,
                                                                     const ClassSetWriteOptions &options,
                                                                     const ClassSetProgress &progress = {});

// Checks the folder, makes the files (progress as for ClassSetFiles, with
// one more unit for the writing itself, of which it hears after writing;
// its answer to that last call is not asked), creates the folder when it is
// missing and writes the files together (WriteFilesTogether): all of them,
// or none.
[[nodiscard]] ClassSetWriteResult WriteClassSet(const ClassSet &set, const QString &folder,
                                                const ClassSetWriteOptions &options,
                                                const ClassSetProgress &progress = {});

// A set drawn and written in one piece of work.
struct ClassSetMade
{
    ClassSetWriteStatus status = ClassSetWriteStatus::Written;
    QString message; // for Refused and Failed
    ClassSet set;    // the variants, once drawn
};

// Checks the parameters and the folder before anything else, draws the set
// (DrawClassSet) and writes it (WriteClassSet), telling progress of both as
// one piece of work: a unit a variant drawn, then the writing's units.
// Parameters that cannot give a set, and a filter no task meets often
// enough, are Refused.
[[nodiscard]] ClassSetMade MakeClassSet(const ClassSetParameters &parameters, const QString &folder,
                                        const ClassSetWriteOptions &options,
                                        const ClassSetProgress &progress = {});

} // namespace vetrama
