#pragma once

#include "core/Result.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vetrama {

// A file operation that failed: which file and why.
struct FileError
{
    // "<path>: <reason>", ready to show.
    std::string message;
    // The platform's text for the cause: "File not found", "File access
    // denied", "Disk full", ... or "I/O error <n>".
    std::string reason;
    // The system's error number behind it (errno).
    int systemError = 0;
    // The file as the message names it, for a message in other words.
    std::string path;
};

// Not a system error number: the file is a FIFO, a device or a socket,
// which a file read must not wait on and a file write must not replace.
inline constexpr int ENotRegularFile = -1;

// The platform's short text for a system error number, as the file
// commands show it.
[[nodiscard]] std::string IoErrorReason(int systemError);

// Why a file larger than a reader's limit is refused.
inline constexpr char FileTooLargeReason[] = "File too large";

// Which words a message is written in: the command line's English, or the
// windows' Russian.
enum class MessageLanguage {
    English,
    Russian,
};

// A reason of the file commands (IoErrorReason, FileTooLargeReason) in the
// windows' Russian ("Disk full": "на диске нет места"); any other text
// comes back as it is. The English reasons stay what the command line
// prints.
[[nodiscard]] std::string RussianReason(std::string_view reason);
// The same reason in the language the program speaks (core/Texts.h).
[[nodiscard]] std::string ReasonText(std::string_view reason);
// "<path>: <reason>" with the reason in the language the program speaks:
// the message as the command line shows it.
[[nodiscard]] std::string FileErrorText(const FileError &error);

inline constexpr std::size_t NoSizeLimit = std::numeric_limits<std::size_t>::max();

// Reads a regular file from its start; at most maxBytes are read and the
// rest of a longer file is left alone (a task file needs only its first
// bytes, and a limit keeps a huge file from being swallowed whole). The
// file is opened without blocking and anything but a regular file is
// refused before a byte is read: a folder as "File access denied", a FIFO,
// a device or a socket as "Not a regular file".
[[nodiscard]] Result<std::vector<std::uint8_t>, FileError> ReadFileBytes(const std::filesystem::path &path,
                                                                         std::size_t maxBytes = NoSizeLimit);

[[nodiscard]] Result<std::string, FileError> ReadFileText(const std::filesystem::path &path,
                                                          std::size_t maxBytes = NoSizeLimit);

// Writes a temporary file beside the target and renames it over the target,
// so readers see either the old file or the whole new one. On failure the
// target is untouched and the temporary file is removed. A target that is a
// symbolic link is written through it, also when the file the link names
// does not exist yet: that file is made. The new file keeps the replaced
// file's owner, group and permission bits as far as the writer may give
// them (only root gives a file to another user; where the writer may not,
// the file is the writer's and the save still succeeds). An existing target
// that is not a regular file, or that the user may not write (or that has
// no write permission for anyone), is refused and left as it was. Every
// file the program writes goes through here or through WriteFilesTogether.
[[nodiscard]] Result<Done, FileError> WriteFileAtomically(const std::filesystem::path &path,
                                                          std::span<const std::uint8_t> bytes);

[[nodiscard]] Result<Done, FileError> WriteFileAtomically(const std::filesystem::path &path,
                                                          std::string_view text);

struct FileContents
{
    std::filesystem::path path;
    std::span<const std::uint8_t> bytes;
};

// Writes files that belong together, such as the files of a class set, so
// that afterwards they are all new or all as they were. Every file is first
// written to a temporary file beside its target; only when all are written
// are they renamed over their targets, in their order. Should a rename fail
// part-way, the files already renamed are put back from second (hard) links
// to the old files, taken before the first rename, and the new files that
// had no old one are removed. Targets are checked as WriteFileAtomically
// checks them, and replaced files keep their owner, group and mode the same
// way, except that a target which is a symbolic link is replaced by the
// file itself: whatever the link points to, inside the folder or out of it,
// is never written. On failure the error is that of the file that failed,
// and no temporary file is left behind.
[[nodiscard]] Result<Done, FileError> WriteFilesTogether(std::span<const FileContents> files);

} // namespace vetrama
