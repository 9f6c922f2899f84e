#include "FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetrama {

namespace fs = std::filesystem;

namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The C library sets errno on every failure we check for; a zero would mean
// a failure it did not explain, which is still an I/O error.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

FileError makeError(const fs::path &path, int systemError)
{
    std::string reason = IoErrorReason(systemError);
    return FileError{path.string() + ": " + reason, reason, systemError};
}

struct FdCloser
{
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opened without blocking, so a FIFO or a device cannot hold the program in
// open() (a FIFO with no writer would, for good), and refused unless it is
// a regular file before a byte is read: a device may never end, and a
// folder has nothing to read.
template<typename Buffer>
std::variant<Buffer, FileError> readFile(const fs::path &path, std::size_t maxBytes)
{
    errno = 0;
    FdCloser file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    // A socket cannot be opened at all (ENXIO).
    if (file.fd < 0)
        return makeError(path, errno == ENXIO ? ENotRegularFile : lastError());
    struct stat info
    {
    };
    errno = 0;
    if (::fstat(file.fd, &info) != 0)
        return makeError(path, lastError());
    if (S_ISDIR(info.st_mode))
        return makeError(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        return makeError(path, ENotRegularFile);

    Buffer buffer;
    constexpr std::size_t chunk = 64 * 1024;
    while (buffer.size() < maxBytes) {
        const std::size_t want = std::min(chunk, maxBytes - buffer.size());
        const std::size_t start = buffer.size();
        buffer.resize(start + want);
        errno = 0;
        const ssize_t got = ::read(file.fd, buffer.data() + start, want);
        if (got < 0) {
            if (errno == EINTR) {
                buffer.resize(start);
                continue;
            }
            return makeError(path, lastError());
        }
        buffer.resize(start + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    return buffer;
}

// Beside the target so the rename stays on one file system; hidden, and
// unique so two saves never share one.
fs::path temporaryPathFor(const fs::path &target, std::mt19937_64 &random)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string suffix;
    auto value = random();
    for (int i = 0; i < 12; ++i, value >>= 4)
        suffix += digits[value & 0xF];
    return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp");
}

// Follows a chain of symbolic links so the file they point to is replaced,
// not the link. A link to nowhere is replaced itself.
fs::path resolveTarget(const fs::path &path)
{
    std::error_code ec;
    if (!fs::is_symlink(path, ec))
        return path;
    const fs::path resolved = fs::canonical(path, ec);
    return ec ? path : resolved;
}

std::optional<FileError> writeAtomically(const fs::path &path, const void *data, std::size_t size)
{
    const fs::path target = resolveTarget(path);
    if (!target.has_filename())
        return makeError(path, EISDIR);

    // An existing target must be a regular file that its owner meant to be
    // written: a FIFO or a device would be replaced by a regular file, and
    // a file with no write permission at all is kept even from root.
    struct stat existing
    {
    };
    if (::stat(target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return makeError(path, S_ISDIR(existing.st_mode) ? EISDIR : ENotRegularFile);
        if ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            return makeError(path, EACCES);
    }

    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());

    fs::path temporary;
    FileHandle file;
    // "x" opens only a file that did not exist, so an unlucky name is
    // retried rather than overwritten.
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        temporary = temporaryPathFor(target, random);
        errno = 0;
        file.reset(std::fopen(temporary.c_str(), "wbx"));
        if (!file && errno != EEXIST)
            return makeError(path, lastError());
    }
    if (!file)
        return makeError(path, EEXIST);

    auto fail = [&](int systemError) {
        file.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return makeError(path, systemError);
    };

    errno = 0;
    if (size > 0 && std::fwrite(data, 1, size, file.get()) != size)
        return fail(lastError());
    errno = 0;
    if (std::fflush(file.get()) != 0)
        return fail(lastError());
    errno = 0;
    const int closed = std::fclose(file.release());
    if (closed != 0)
        return fail(lastError());

    std::error_code ec;
    const auto kept = fs::status(target, ec);
    if (!ec && fs::is_regular_file(kept))
        fs::permissions(temporary, kept.permissions(), ec);

    fs::rename(temporary, target, ec);
    if (ec)
        return fail(ec.value() != 0 ? ec.value() : EIO);
    return std::nullopt;
}

} // namespace

std::string IoErrorReason(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Disk full";
    case ENotRegularFile:
        return "Not a regular file";
    default:
        return "I/O error " + std::to_string(systemError);
    }
}

std::variant<std::vector<std::uint8_t>, FileError> ReadFileBytes(const fs::path &path, std::size_t maxBytes)
{
    return readFile<std::vector<std::uint8_t>>(path, maxBytes);
}

std::variant<std::string, FileError> ReadFileText(const fs::path &path, std::size_t maxBytes)
{
    return readFile<std::string>(path, maxBytes);
}

std::optional<FileError> WriteFileAtomically(const fs::path &path, std::span<const std::uint8_t> bytes)
{
    return writeAtomically(path, bytes.data(), bytes.size());
}

std::optional<FileError> WriteFileAtomically(const fs::path &path, std::string_view text)
{
    return writeAtomically(path, text.data(), text.size());
}

} // namespace vetrama
