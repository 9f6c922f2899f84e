#pragma once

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
};

// Not a system error number: the file is a FIFO, a device or a socket,
// which a file read must not wait on and a file write must not replace.
inline constexpr int ENotRegularFile = -1;

// The platform's short text for a system error number, as the file
// commands show it.
[[nodiscard]] std::string IoErrorReason(int systemError);

inline constexpr std::size_t NoSizeLimit = std::numeric_limits<std::size_t>::max();

// Reads a regular file from its start; at most maxBytes are read and the
// rest of a longer file is left alone (a task file needs only its first
// bytes, and a limit keeps a huge file from being swallowed whole). The
// file is opened without blocking and anything but a regular file is
// refused before a byte is read: a folder as "File access denied", a FIFO,
// a device or a socket as "Not a regular file".
[[nodiscard]] std::variant<std::vector<std::uint8_t>, FileError>
ReadFileBytes(const std::filesystem::path &path, std::size_t maxBytes = NoSizeLimit);

[[nodiscard]] std::variant<std::string, FileError> ReadFileText(const std::filesystem::path &path,
                                                                std::size_t maxBytes = NoSizeLimit);

// Writes a temporary file beside the target and renames it over the target,
// so readers see either the old file or the whole new one. On failure the
// target is untouched and the temporary file is removed. A target that is a
// symbolic link is written through it; an existing target keeps its
// permission bits. An existing target that is not a regular file, or that
// the user may not write (or that has no write permission for anyone), is
// refused and left as it was. Every file the program writes goes through
// here.
[[nodiscard]] std::optional<FileError> WriteFileAtomically(const std::filesystem::path &path,
                                                           std::span<const std::uint8_t> bytes);

[[nodiscard]] std::optional<FileError> WriteFileAtomically(const std::filesystem::path &path,
                                                           std::string_view text);

} // namespace vetrama
