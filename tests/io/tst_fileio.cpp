/*
 * Exercises ReadFileBytes, ReadFileText, WriteFileAtomically and WriteFilesTogether against a
 * fresh temporary folder for each test. Reads are checked for whole contents, a byte limit, and
 * the reason and message given for missing paths, folders, FIFOs, devices and sockets. Atomic
 * writes are checked for replacing, keeping mode and owner, following symlinks, and leaving both
 * target and folder as they were on failure. The file's own rename and linkat let a test make one
 * rename onto a chosen name fail with EIO, or every hard link fail with EPERM. Otherwise both pass
 * through to the next definition.
 */
#include "io/FileIo.h"
#include "support/FileSizeLimit.h"

#include <QtTest>

#include <dlfcn.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vetrama;
using vetrama::test::FileSizeLimit;
namespace fs = std::filesystem;

namespace {

// The next rename onto a file of this name fails, and so does every hard
// link while linksFail is set, as a file system may refuse them: the test's
// own rename and linkat below stand in for the C library's.
std::string renameFailsOnto;
// Reset together with renameFailsOnto by the scope guard in the set test, so later calls link
// normally.
bool linksFail = false;

} // namespace

extern "C" int rename(const char *from, const char *to) noexcept
{
    // Looked up once through RTLD_NEXT, which finds the next definition after this one, the C
    // library's.
    static const auto real
        = reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "rename"));
    // Only the file name is compared, so the folder does not matter. The trigger clears itself, so
    // just the first rename onto that name fails.
    if (!renameFailsOnto.empty() && fs::path(to).filename() == renameFailsOnto) {
        renameFailsOnto.clear();
        // Surfaces in the set test's message as "I/O error 5".
        errno = EIO;
        return -1;
    }
    return real(from, to);
}

extern "C" int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) noexcept
{
    static const auto real
        = reinterpret_cast<int (*)(int, const char *, int, const char *, int)>(dlsym(RTLD_NEXT, "linkat"));
    // Lets the set test run each case both with hard links available and without them.
    if (linksFail) {
        errno = EPERM;
        return -1;
    }
    return real(fromFolder, from, toFolder, to, flags);
}

namespace {

// Uses lstat, so a symlink reports on itself rather than its target. On failure the inode is 0, so
// an inode comparison fails.
struct stat statOf(const QString &path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_ino = 0;
    return info;
}

fs::path pathOf(const QString &path)
{
    return fs::path(path.toStdString());
}

// An unreadable file gives a marker naming the path instead of bytes, so a failed comparison shows
// which file it was.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<" + path.toUtf8() + " cannot be read>";
    return file.readAll();
}

// True only if the file opened and every byte was written; WriteOnly truncates an existing file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A view into the array's bytes, valid only while that QByteArray lives.
std::span<const std::uint8_t> asSpan(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace

class TestFileIo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsWholeFile();
    void readStopsAtTheLimit();
    void readErrors_data();
    void readErrors();
    void atomicWriteCreatesAndReplaces();
    void atomicWriteKeepsPermissions();
    void atomicWriteKeepsOwner();
    void atomicWriteFollowsSymlink_data();
    void atomicWriteFollowsSymlink();
    void failedWriteLeavesTargetAlone_data();
    void failedWriteLeavesTargetAlone();
    void failedRenameOfASetPutsBackTheOldFiles_data();
    void failedRenameOfASetPutsBackTheOldFiles();

private:
    QStringList directoryEntries() const;

    // Replaced in init, so each test gets a new folder and the old one is dropped with its
    // unique_ptr.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileIo::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Hidden is included so that a dot-named temporary file left behind would show up.
QStringList TestFileIo::directoryEntries() const
{
    // System: links to nowhere as well.
    return QDir(m_dir->path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void TestFileIo::readsWholeFile()
{
    // 200000 bytes in a repeating i*7 pattern cut to a char, so a read that drops or reorders a
    // block fails the comparison.
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    const QString path = m_dir->filePath("data.bin");
    QVERIFY(writeFile(path, bytes));

    const auto read = ReadFileBytes(pathOf(path));
    QVERIFY(std::holds_alternative<std::vector<std::uint8_t>>(read));
    const auto &got = std::get<std::vector<std::uint8_t>>(read);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(got.data()), qsizetype(got.size())), bytes);

    // An empty file reads as an empty string, not as an error.
    const QString empty = m_dir->filePath("empty");
    QVERIFY(writeFile(empty, {}));
    const auto text = ReadFileText(pathOf(empty));
    QVERIFY(std::holds_alternative<std::string>(text));
    QVERIFY(std::get<std::string>(text).empty());
}

void TestFileIo::readStopsAtTheLimit()
{
    const QString path = m_dir->filePath("long.txt");
    QVERIFY(writeFile(path, "0123456789abcdef"));
    // With a limit of 10 the first ten bytes come back as a string, not as an error.
    const auto text = ReadFileText(pathOf(path), 10);
    QVERIFY(std::holds_alternative<std::string>(text));
    QCOMPARE(QString::fromStdString(std::get<std::string>(text)), QStringLiteral("0123456789"));
}

void TestFileIo::readErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "missing.vtq"
                                  << "File not found";
    QTest::newRow("inside a missing folder") << "nowhere/task.vtq"
                                             << "File not found";
    // A path that treats plain.txt as a folder is also reported as not found.
    QTest::newRow("through a regular file") << "plain.txt/task.vtq"
                                            << "File not found";
    QTest::newRow("a folder") << "folder"
                              << "File access denied";
    // Each of these would block in open() or never end: refused unopened.
    QTest::newRow("a FIFO without a writer") << "fifo"
                                             << "Not a regular file";
    QTest::newRow("link to a FIFO") << "link-to-fifo"
                                    << "Not a regular file";
    // The name is absolute, so absoluteFilePath keeps it unchanged.
    QTest::newRow("a device") << "/dev/zero"
                              << "Not a regular file";
    QTest::newRow("link to a device") << "link-to-zero"
                                      << "Not a regular file";
    QTest::newRow("a socket") << "socket"
                              << "Not a regular file";
}

void TestFileIo::readErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Fixtures are made for every row, because init hands each row an empty folder.
    QVERIFY(writeFile(m_dir->filePath("plain.txt"), "text"));
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QVERIFY(::mkfifo(QFile::encodeName(m_dir->filePath("fifo")).constData(), 0644) == 0);
    QVERIFY(QFile::link(m_dir->filePath("fifo"), m_dir->filePath("link-to-fifo")));
    QVERIFY(QFile::link("/dev/zero", m_dir->filePath("link-to-zero")));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(socket >= 0);
    const auto closeSocket = qScopeGuard([socket] { ::close(socket); });
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(m_dir->filePath("socket"));
    // Requiring a strictly shorter path leaves at least one zero byte of the zeroed address as the
    // terminator.
    QVERIFY(std::size_t(socketPath.size()) < sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding is what creates the socket file at that path.
    QVERIFY(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);

    const QString path = QDir(m_dir->path()).absoluteFilePath(name);
    const auto read = ReadFileBytes(pathOf(path));
    QVERIFY(std::holds_alternative<FileError>(read));
    const auto &error = std::get<FileError>(read);
    QCOMPARE(QString::fromStdString(error.reason), reason);
    QCOMPARE(QString::fromStdString(error.message), path + ": " + reason);
    // A nonzero system error is required even for files refused before any open.
    QVERIFY(error.systemError != 0);
}

void TestFileIo::atomicWriteCreatesAndReplaces()
{
    const QString path = m_dir->filePath("task.vtq");
    // The first contents are longer than what follows, so a replace that failed to truncate would
    // leave a tail behind.
    QVERIFY(WriteFileAtomically(pathOf(path), std::string_view("first version, longer")).ok());
    QCOMPARE(contentsOf(path), QByteArray("first version, longer"));

    // The length is given explicitly because the text starts with a NUL byte.
    const QByteArray second("\x00\x01second", 8);
    QVERIFY(WriteFileAtomically(pathOf(path), asSpan(second)).ok());
    QCOMPARE(contentsOf(path), second);

    QVERIFY(WriteFileAtomically(pathOf(path), std::string_view()).ok());
    QCOMPARE(contentsOf(path), QByteArray());
    // Only the target is left after three writes, so no temporary file remains.
    QCOMPARE(directoryEntries(), QStringList{"task.vtq"});
}

void TestFileIo::atomicWriteKeepsPermissions()
{
    const QString path = m_dir->filePath("private.ini");
    QVERIFY(writeFile(path, "old"));
    // Mode 0600 must carry over to the new file instead of whatever default a new file gets.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(pathOf(path), mode);

    QVERIFY(WriteFileAtomically(pathOf(path), std::string_view("new")).ok());
    QCOMPARE(contentsOf(path), QByteArray("new"));
    QCOMPARE(fs::status(pathOf(path)).permissions(), mode);
}

// Root may give the new file to the old one's owner and group, and does;
// another user may not, and the save still succeeds with the file as the
// writer's own.
void TestFileIo::atomicWriteKeepsOwner()
{
    const QString path = m_dir->filePath("pupil.vtq");
    const QByteArray native = QFile::encodeName(path);
    const uid_t pupil = 4321;
    const gid_t pupils = 8765;
    QVERIFY(writeFile(path, "old"));
    // For a non-root user chown fails and the test is skipped.
    if (::chown(native.constData(), pupil, pupils) != 0)
        QSKIP("only root may give a file to another user");
    // An unusual mode, so that keeping it cannot be mistaken for a default.
    QVERIFY(::chmod(native.constData(), 0646) == 0);

    QVERIFY(WriteFileAtomically(pathOf(path), std::string_view("by root")).ok());
    QCOMPARE(contentsOf(path), QByteArray("by root"));
    struct stat kept = statOf(path);
    QCOMPARE(kept.st_uid, pupil);
    QCOMPARE(kept.st_gid, pupils);
    QCOMPARE(kept.st_mode & 07777, mode_t(0646));

    // A third user, in no group of the file, writes it in turn.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0777) == 0);
    const uid_t other = 5555;
    // Only the child drops privileges; the parent stays root to check the result.
    const pid_t child = ::fork();
    if (child == 0) {
        // Groups and gid are changed before setuid, because after setuid a non-root process can no
        // longer change them.
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(other) == 0 && ::setuid(other) == 0;
        ::_exit(dropped && WriteFileAtomically(pathOf(path), std::string_view("by another user")).ok() ? 0
                                                                                                       : 1);
    }
    int status = 0;
    // A failed fork returns a negative pid, which also fails this check.
    QVERIFY(child > 0 && ::waitpid(child, &status, 0) == child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(contentsOf(path), QByteArray("by another user"));
    kept = statOf(path);
    // Owner and group become the writer's own, while mode 0646 is still kept.
    QCOMPARE(kept.st_uid, other);
    QCOMPARE(kept.st_gid, other);
    QCOMPARE(kept.st_mode & 07777, mode_t(0646));
    // No temporary file is left, even after the unprivileged write.
    QCOMPARE(directoryEntries(), QStringList{"pupil.vtq"});
}

void TestFileIo::atomicWriteFollowsSymlink_data()
{
    QTest::addColumn<QString>("pointsTo"); // what link.vtq names
    QTest::addColumn<bool>("exists");      // whether real/task.vtq is there before the write

    QTest::newRow("a file") << "real/task.vtq" << true;
    // "real/../real" resolves from the link's folder, so it names the same file.
    QTest::newRow("a file, by a winding name") << "./real/../real/task.vtq" << true;
    QTest::newRow("links to a file") << "chain" << true;
    QTest::newRow("a file not there yet") << "real/task.vtq" << false;
    QTest::newRow("a file not there yet, by a winding name") << "./real/../real/task.vtq" << false;
    QTest::newRow("links to a file not there yet") << "chain" << false;
}

// The file the link names is written, and made when missing; the links stay
// links, and no temporary file is left in either folder.
void TestFileIo::atomicWriteFollowsSymlink()
{
    QFETCH(QString, pointsTo);
    QFETCH(bool, exists);

    QVERIFY(QDir(m_dir->path()).mkdir("real"));
    const QString real = m_dir->filePath("real/task.vtq");
    const QString link = m_dir->filePath("link.vtq");
    if (exists)
        QVERIFY(writeFile(real, "old"));
    // A relative link to an absolute one.
    QVERIFY(QFile::link(real, m_dir->filePath("end")));
    // "chain" is a relative link to "end", which is an absolute link to real/task.vtq, so the
    // write follows two links.
    QVERIFY(::symlink("end", QFile::encodeName(m_dir->filePath("chain")).constData()) == 0);
    QVERIFY(::symlink(pointsTo.toUtf8().constData(), QFile::encodeName(link).constData()) == 0);
    const QStringList entriesBefore = directoryEntries();

    QVERIFY(WriteFileAtomically(pathOf(link), std::string_view("new")).ok());
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(m_dir->filePath("chain")).isSymLink());
    QCOMPARE(contentsOf(real), QByteArray("new"));
    // The target's folder holds only the target, so no temporary file was left beside it.
    QCOMPARE(QDir(m_dir->filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"task.vtq"});
    // The links' folder is unchanged: the links were not replaced by regular files.
    QCOMPARE(directoryEntries(), entriesBefore);
}

void TestFileIo::failedWriteLeavesTargetAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("limitFileSize");

    // Every case fails for root as well.
    QTest::newRow("missing folder") << "nowhere/task.vtq"
                                    << "File not found" << false;
    QTest::newRow("target is a folder") << "folder"
                                        << "File access denied" << false;
    // A trailing slash on a folder's name fails the same way as the bare name.
    QTest::newRow("folder path with a slash") << "folder/"
                                              << "File access denied" << false;
    QTest::newRow("parent is a regular file") << "plain.txt/task.vtq"
                                              << "File not found" << false;
    // A file-size limit of half the payload, 2048 of 4096 bytes, makes the write fail on an
    // existing file, which must keep its old contents.
    QTest::newRow("write fails over an existing file") << "plain.txt"
                                                       << "Disk full" << true;
    QTest::newRow("a FIFO") << "fifo"
                            << "Not a regular file" << false;
    QTest::newRow("read-only file") << "readonly.txt"
                                    << "File access denied" << false;
    QTest::newRow("link to a read-only file") << "link-to-readonly"
                                              << "File access denied" << false;
    QTest::newRow("link to a FIFO") << "link-to-fifo"
                                    << "Not a regular file" << false;
    // Resolving a link to itself fails with ELOOP, which is reported by its number, 40.
    QTest::newRow("a link to itself") << "loop"
                                      << "I/O error 40" << false;
}

void TestFileIo::failedWriteLeavesTargetAlone()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(bool, limitFileSize);

    const QByteArray old("the old contents");
    QVERIFY(writeFile(m_dir->filePath("plain.txt"), old));
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QVERIFY(writeFile(m_dir->filePath("folder/inside.txt"), old));
    QVERIFY(::mkfifo(QFile::encodeName(m_dir->filePath("fifo")).constData(), 0644) == 0);
    QVERIFY(writeFile(m_dir->filePath("readonly.txt"), old));
    QVERIFY(QFile::setPermissions(m_dir->filePath("readonly.txt"),
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QVERIFY(QFile::link(m_dir->filePath("readonly.txt"), m_dir->filePath("link-to-readonly")));
    QVERIFY(QFile::link(m_dir->filePath("fifo"), m_dir->filePath("link-to-fifo")));
    // A link named "loop" that points at itself.
    QVERIFY(QFile::link(m_dir->filePath("loop"), m_dir->filePath("loop")));
    const QStringList entriesBefore = directoryEntries();

    const QString path = m_dir->filePath(name);
    const std::string payload(4096, 'x');
    // Starts as Done so it can be assigned inside the block below.
    Result<Done, FileError> error = Done{};
    {
        // Scoped to the block, so only the write runs under the size limit and not the checks that
        // follow.
        std::optional<FileSizeLimit> limit;
        if (limitFileSize) {
            limit.emplace(payload.size() / 2);
            QVERIFY(limit->active());
        }
        error = WriteFileAtomically(pathOf(path), payload);
    }

    QVERIFY(!error.ok());
    QCOMPARE(QString::fromStdString(error.failure()->reason), reason);
    QCOMPARE(QString::fromStdString(error.failure()->message), path + ": " + reason);
    QCOMPARE(contentsOf(m_dir->filePath("plain.txt")), old);
    QCOMPARE(contentsOf(m_dir->filePath("folder/inside.txt")), old);
    QCOMPARE(contentsOf(m_dir->filePath("readonly.txt")), old);
    struct stat fifo
    {
    };
    // The FIFO is still a FIFO and was not replaced by a regular file.
    QVERIFY(::lstat(QFile::encodeName(m_dir->filePath("fifo")).constData(), &fifo) == 0
            && S_ISFIFO(fifo.st_mode));
    QVERIFY(QFileInfo(m_dir->filePath("link-to-readonly")).isSymLink());
    QCOMPARE(QDir(m_dir->filePath("folder")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"inside.txt"});
    QCOMPARE(directoryEntries(), entriesBefore);
}

void TestFileIo::failedRenameOfASetPutsBackTheOldFiles_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("hardLinks");

    // a.txt and c.txt are there before, b.txt is new; they are renamed in
    // that order.
    for (const bool links : {true, false}) {
        // Six rows: each of the three names fails in turn, with hard links and without.
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            QTest::addRow("onto %s%s", name, links ? "" : ", no hard links") << name << links;
    }
}

// The old files are back under their names (the same files, not copies),
// the new file that had none before is gone, and no temporary file or
// backup is left.
void TestFileIo::failedRenameOfASetPutsBackTheOldFiles()
{
    QFETCH(QString, failing);
    QFETCH(bool, hardLinks);

    QVERIFY(writeFile(m_dir->filePath("a.txt"), "old a"));
    QVERIFY(writeFile(m_dir->filePath("c.txt"), "old c"));
    // Inode numbers are kept so the test can prove the restored files are the originals rather
    // than copies.
    const ino_t a = statOf(m_dir->filePath("a.txt")).st_ino;
    const ino_t c = statOf(m_dir->filePath("c.txt")).st_ino;
    const QStringList entriesBefore = directoryEntries();

    const QByteArray newA("new a"), newB("new b"), newC("new c");
    const std::vector<FileContents> files{{pathOf(m_dir->filePath("a.txt")), asSpan(newA)},
                                          {pathOf(m_dir->filePath("b.txt")), asSpan(newB)},
                                          {pathOf(m_dir->filePath("c.txt")), asSpan(newC)}};
    Result<Done, FileError> error = Done{};
    {
        // Set just before the write. The guard clears both flags on leaving the block, whether or
        // not the write returned normally.
        renameFailsOnto = failing.toStdString();
        linksFail = !hardLinks;
        const auto disarm = qScopeGuard([] {
            renameFailsOnto.clear();
            linksFail = false;
        });
        error = WriteFilesTogether(files);
    }

    QVERIFY(!error.ok());
    // The message names the target whose rename failed, with EIO shown as "I/O error 5".
    QCOMPARE(QString::fromStdString(error.failure()->message), m_dir->filePath(failing) + ": I/O error 5");
    QCOMPARE(contentsOf(m_dir->filePath("a.txt")), QByteArray("old a"));
    QCOMPARE(contentsOf(m_dir->filePath("c.txt")), QByteArray("old c"));
    // Same inodes: the old files were put back, not rewritten.
    QCOMPARE(statOf(m_dir->filePath("a.txt")).st_ino, a);
    QCOMPARE(statOf(m_dir->filePath("c.txt")).st_ino, c);
    // b.txt, which did not exist before, is gone, and no backup or temporary file remains.
    QCOMPARE(directoryEntries(), entriesBefore);

    // Once the renames go through, the same set is written whole.
    QVERIFY(WriteFilesTogether(files).ok());
    QCOMPARE(contentsOf(m_dir->filePath("a.txt")), newA);
    QCOMPARE(contentsOf(m_dir->filePath("b.txt")), newB);
    QCOMPARE(contentsOf(m_dir->filePath("c.txt")), newC);
    // After a successful write the folder holds exactly the three targets.
    QCOMPARE(directoryEntries(), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

QTEST_APPLESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
