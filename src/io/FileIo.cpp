#include "FileIo.h"

#include "core/Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>
#include <utility>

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
    return FileError{path.string() + ": " + reason, reason, systemError, path.string()};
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
Result<Buffer, FileError> readFile(const fs::path &path, std::size_t maxBytes)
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

std::mt19937_64 seededRandom()
{
    std::random_device seed;
    return std::mt19937_64((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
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

// As many links in a row as the system itself follows before it gives up.
constexpr int MaxLinkHops = 40;

// Follows a chain of symbolic links so the file they point to is replaced,
// not the link. The last link may name a file that does not exist yet: that
// file is made, as writing through the link with open() would make it.
std::variant<fs::path, int> resolveTarget(const fs::path &path)
{
    fs::path current = path;
    for (int hops = 0; hops <= MaxLinkHops; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
            return ec.value() != 0 ? ec.value() : EIO;
        // A relative link is read from the folder that holds it.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return ELOOP;
}

// What a write finds at its target.
struct Replaced
{
    bool exists = false;
    // A symbolic link that the new file replaces as it is.
    bool link = false;
    // Of an existing regular file, whose owner, group and mode the new file
    // takes.
    struct stat info
    {
    };
};

// An existing target must be a regular file that its owner meant to be
// written: a FIFO or a device would be replaced by a regular file, and a
// file with no write permission at all is kept even from root. With
// replaceLinks a symbolic link counts as itself and is replaced whatever it
// points to. A target that cannot be looked at counts as missing: making
// the temporary file beside it then tells why it cannot be written.
std::variant<Replaced, int> checkTarget(const fs::path &target, bool replaceLinks)
{
    if (!target.has_filename())
        return EISDIR;
    Replaced replaced;
    const int looked
        = replaceLinks ? ::lstat(target.c_str(), &replaced.info) : ::stat(target.c_str(), &replaced.info);
    if (looked != 0)
        return Replaced{};
    const mode_t mode = replaced.info.st_mode;
    replaced.exists = true;
    if (replaceLinks && S_ISLNK(mode)) {
        replaced.link = true;
        return replaced;
    }
    if (!S_ISREG(mode))
        return S_ISDIR(mode) ? EISDIR : ENotRegularFile;
    if ((mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        return EACCES;
    return replaced;
}

// The new file takes the old one's place, so it takes its owner, group and
// mode too, as far as the writer may give them: only root gives a file to
// another user, a member of the file's group may keep the group, and the
// mode bits are the owner's to set. What the writer may not give is no
// reason to fail the save: the file is then the writer's, as any new file.
void keepOwnerAndMode(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither: the group stays the one the file was made with.
    }
    // After the owner, whose change clears the set-user-ID and set-group-ID
    // bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        // Then the mode a new file gets.
    }
}

// A file of ours that is removed when this goes out of scope, unless it
// was renamed into place (or must stay) first.
class OwnedFile
{
public:
    OwnedFile() = default;
    explicit OwnedFile(fs::path path)
        : m_path(std::move(path))
    {
    }
    OwnedFile(OwnedFile &&other) noexcept
        : m_path(std::exchange(other.m_path, {}))
    {
    }
    OwnedFile &operator=(OwnedFile &&other) noexcept
    {
        remove();
        m_path = std::exchange(other.m_path, {});
        return *this;
    }
    OwnedFile(const OwnedFile &) = delete;
    OwnedFile &operator=(const OwnedFile &) = delete;
    ~OwnedFile() { remove(); }

    [[nodiscard]] const fs::path &path() const { return m_path; }
    [[nodiscard]] bool empty() const { return m_path.empty(); }
    // The name is no longer ours to remove.
    void release() { m_path.clear(); }

private:
    void remove()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
        m_path.clear();
    }

    fs::path m_path;
};

// Writes the bytes into a new temporary file beside target, with the
// owner, group and mode of the file it will replace.
std::variant<OwnedFile, int> writeTemporary(const fs::path &target, const void *data, std::size_t size,
                                            const Replaced &replaced)
{
    std::mt19937_64 random = seededRandom();
    OwnedFile temporary;
    FileHandle file;
    // "x" opens only a file that did not exist, so an unlucky name is
    // retried rather than overwritten.
    for (int attempt = 0; attempt < 16 && !file; ++attempt) {
        const fs::path name = temporaryPathFor(target, random);
        errno = 0;
        file.reset(std::fopen(name.c_str(), "wbx"));
        if (file)
            temporary = OwnedFile(name);
        else if (errno != EEXIST)
            return lastError();
    }
    if (!file)
        return EEXIST;

    errno = 0;
    if (size > 0 && std::fwrite(data, 1, size, file.get()) != size)
        return lastError();
    errno = 0;
    if (std::fflush(file.get()) != 0)
        return lastError();
    if (replaced.exists && !replaced.link)
        keepOwnerAndMode(::fileno(file.get()), replaced.info);
    errno = 0;
    if (std::fclose(file.release()) != 0)
        return lastError();
    return temporary;
}

Result<Done, FileError> writeAtomically(const fs::path &path, const void *data, std::size_t size)
{
    const auto resolved = resolveTarget(path);
    if (const int *error = std::get_if<int>(&resolved))
        return makeError(path, *error);
    const fs::path &target = std::get<fs::path>(resolved);
    const auto checked = checkTarget(target, false);
    if (const int *error = std::get_if<int>(&checked))
        return makeError(path, *error);

    auto written = writeTemporary(target, data, size, std::get<Replaced>(checked));
    if (const int *error = std::get_if<int>(&written))
        return makeError(path, *error);
    OwnedFile &temporary = std::get<OwnedFile>(written);
    errno = 0;
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        return makeError(path, lastError());
    temporary.release();
    return Done{};
}

// One file of a set on its way: its new contents under a temporary name,
// and what keeps the old file until all of the set is in place.
struct SetMember
{
    const FileContents *file = nullptr;
    Replaced replaced;
    OwnedFile temporary;
    // A hard link to the old file, or the old file itself once moved aside.
    OwnedFile backup;
    bool movedAside = false;
    bool renamed = false;
};

// A second name for the replaced file, taken before any rename, from which
// it can be put back; none where the file system has no hard links.
OwnedFile linkBackup(const fs::path &target, std::mt19937_64 &random)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path name = temporaryPathFor(target, random);
        // Flags 0: a symbolic link gets a second name itself.
        if (::linkat(AT_FDCWD, target.c_str(), AT_FDCWD, name.c_str(), 0) == 0)
            return OwnedFile(name);
        if (errno != EEXIST)
            break;
    }
    return {};
}

// Without a hard link the old file is moved aside just before its
// replacement is renamed into place, so it can still be put back.
int moveAside(SetMember &member, std::mt19937_64 &random)
{
    const fs::path &target = member.file->path;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path name = temporaryPathFor(target, random);
        struct stat taken
        {
        };
        if (::lstat(name.c_str(), &taken) == 0)
            continue;
        errno = 0;
        if (::rename(target.c_str(), name.c_str()) != 0)
            return lastError();
        member.backup = OwnedFile(name);
        member.movedAside = true;
        return 0;
    }
    return EEXIST;
}

// After a rename failed part-way: every file already renamed into place
// gives way to the old one again, or is removed where there was none, and
// the one moved aside for the failed rename goes back. A backup that cannot
// be put back stays where it is, since it is then the only copy of the old
// file.
void putBack(std::vector<SetMember> &members)
{
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        const fs::path &target = member->file->path;
        if (member->renamed && !member->replaced.exists) {
            ::unlink(target.c_str());
        } else if (member->renamed || member->movedAside) {
            if (!member->backup.empty())
                ::rename(member->backup.path().c_str(), target.c_str());
            member->backup.release();
        }
    }
}

Result<Done, FileError> writeTogether(std::span<const FileContents> files)
{
    std::vector<SetMember> members(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        members[i].file = &files[i];
        auto checked = checkTarget(files[i].path, true);
        if (const int *error = std::get_if<int>(&checked))
            return makeError(files[i].path, *error);
        members[i].replaced = std::get<Replaced>(checked);
    }
    // Every file is written before any is renamed: a full disk, or any
    // other failure to write, leaves the old files as they were.
    for (SetMember &member : members) {
        auto written = writeTemporary(member.file->path, member.file->bytes.data(), member.file->bytes.size(),
                                      member.replaced);
        if (const int *error = std::get_if<int>(&written))
            return makeError(member.file->path, *error);
        member.temporary = std::move(std::get<OwnedFile>(written));
    }
    std::mt19937_64 random = seededRandom();
    for (SetMember &member : members) {
        if (member.replaced.exists)
            member.backup = linkBackup(member.file->path, random);
    }
    for (SetMember &member : members) {
        const fs::path &target = member.file->path;
        int error = 0;
        if (member.replaced.exists && member.backup.empty())
            error = moveAside(member, random);
        errno = 0;
        if (error == 0 && ::rename(member.temporary.path().c_str(), target.c_str()) != 0)
            error = lastError();
        if (error != 0) {
            putBack(members);
            return makeError(target, error);
        }
        member.temporary.release();
        member.renamed = true;
    }
    // The backups go as the members do.
    return Done{};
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

namespace {

// The reason in words of the table of texts, through text (the Russian
// sources or the table as it stands).
template<typename Words>
std::string reasonIn(std::string_view reason, Words text)
{
    static constexpr std::pair<std::string_view, TextId> known[] = {
        {"File not found", TextId::ReasonNotFound},
        {"Invalid filename", TextId::ReasonInvalidName},
        {"Too many open files", TextId::ReasonTooManyFiles},
        {"File access denied", TextId::ReasonAccessDenied},
        {"Disk full", TextId::ReasonDiskFull},
        {"Not a regular file", TextId::ReasonNotRegular},
        {FileTooLargeReason, TextId::ReasonTooLarge},
    };
    for (const auto &[english, id] : known) {
        if (reason == english)
            return std::string(text(id));
    }
    constexpr std::string_view ioError = "I/O error ";
    if (reason.starts_with(ioError))
        return FillText(text(TextId::ReasonIoError), {reason.substr(ioError.size())});
    return std::string(reason);
}

} // namespace

std::string RussianReason(std::string_view reason)
{
    return reasonIn(reason, [](TextId id) { return std::string_view(SourceText(id)); });
}

std::string ReasonText(std::string_view reason)
{
    return reasonIn(reason, [](TextId id) { return std::string_view(Text(id)); });
}

std::string FileErrorText(const FileError &error)
{
    return error.path + ": " + ReasonText(error.reason);
}

Result<std::vector<std::uint8_t>, FileError> ReadFileBytes(const fs::path &path, std::size_t maxBytes)
{
    return readFile<std::vector<std::uint8_t>>(path, maxBytes);
}

Result<std::string, FileError> ReadFileText(const fs::path &path, std::size_t maxBytes)
{
    return readFile<std::string>(path, maxBytes);
}

Result<Done, FileError> WriteFileAtomically(const fs::path &path, std::span<const std::uint8_t> bytes)
{
    return writeAtomically(path, bytes.data(), bytes.size());
}

Result<Done, FileError> WriteFileAtomically(const fs::path &path, std::string_view text)
{
    return writeAtomically(path, text.data(), text.size());
}

Result<Done, FileError> WriteFilesTogether(std::span<const FileContents> files)
{
    return writeTogether(files);
}

} // namespace vetrama
