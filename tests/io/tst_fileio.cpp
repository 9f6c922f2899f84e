#include "io/FileIo.h"
#include "support/FileSizeLimit.h"

#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vetrama;
using vetrama::test::FileSizeLimit;
namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString &path)
{
    return fs::path(path.toStdString());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<" + path.toUtf8() + " cannot be read>";
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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
    void atomicWriteFollowsSymlink();
    void failedWriteLeavesTargetAlone_data();
    void failedWriteLeavesTargetAlone();

private:
    QStringList directoryEntries() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileIo::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QStringList TestFileIo::directoryEntries() const
{
    return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void TestFileIo::readsWholeFile()
{
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    const QString path = m_dir->filePath("data.bin");
    QVERIFY(writeFile(path, bytes));

    const auto read = ReadFileBytes(pathOf(path));
    QVERIFY(std::holds_alternative<std::vector<std::uint8_t>>(read));
    const auto &got = std::get<std::vector<std::uint8_t>>(read);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(got.data()), qsizetype(got.size())), bytes);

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
    QTest::newRow("through a regular file") << "plain.txt/task.vtq"
                                            << "File not found";
    QTest::newRow("a folder") << "folder"
                              << "File access denied";
    // Each of these would block in open() or never end: refused unopened.
    QTest::newRow("a FIFO without a writer") << "fifo"
                                             << "Not a regular file";
    QTest::newRow("link to a FIFO") << "link-to-fifo"
                                    << "Not a regular file";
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
    QVERIFY(std::size_t(socketPath.size()) < sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    QVERIFY(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);

    const QString path = QDir(m_dir->path()).absoluteFilePath(name);
    const auto read = ReadFileBytes(pathOf(path));
    QVERIFY(std::holds_alternative<FileError>(read));
    const auto &error = std::get<FileError>(read);
    QCOMPARE(QString::fromStdString(error.reason), reason);
    QCOMPARE(QString::fromStdString(error.message), path + ": " + reason);
    QVERIFY(error.systemError != 0);
}

void TestFileIo::atomicWriteCreatesAndReplaces()
{
    const QString path = m_dir->filePath("task.vtq");
    QVERIFY(!WriteFileAtomically(pathOf(path), std::string_view("first version, longer")));
    QCOMPARE(contentsOf(path), QByteArray("first version, longer"));

    const QByteArray second("\x00\x01second", 8);
    QVERIFY(!WriteFileAtomically(pathOf(path), asSpan(second)));
    QCOMPARE(contentsOf(path), second);

    QVERIFY(!WriteFileAtomically(pathOf(path), std::string_view()));
    QCOMPARE(contentsOf(path), QByteArray());
    QCOMPARE(directoryEntries(), QStringList{"task.vtq"});
}

void TestFileIo::atomicWriteKeepsPermissions()
{
    const QString path = m_dir->filePath("private.ini");
    QVERIFY(writeFile(path, "old"));
    const auto mode = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(pathOf(path), mode);

    QVERIFY(!WriteFileAtomically(pathOf(path), std::string_view("new")));
    QCOMPARE(contentsOf(path), QByteArray("new"));
    QCOMPARE(fs::status(pathOf(path)).permissions(), mode);
}

void TestFileIo::atomicWriteFollowsSymlink()
{
    QVERIFY(QDir(m_dir->path()).mkdir("real"));
    const QString real = m_dir->filePath("real/task.vtq");
    const QString link = m_dir->filePath("link.vtq");
    QVERIFY(writeFile(real, "old"));
    QVERIFY(QFile::link(real, link));

    QVERIFY(!WriteFileAtomically(pathOf(link), std::string_view("new")));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentsOf(real), QByteArray("new"));
    QCOMPARE(QDir(m_dir->filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"task.vtq"});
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
    QTest::newRow("folder path with a slash") << "folder/"
                                              << "File access denied" << false;
    QTest::newRow("parent is a regular file") << "plain.txt/task.vtq"
                                              << "File not found" << false;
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
    const QStringList entriesBefore = directoryEntries();

    const QString path = m_dir->filePath(name);
    const std::string payload(4096, 'x');
    std::optional<FileError> error;
    {
        std::optional<FileSizeLimit> limit;
        if (limitFileSize) {
            limit.emplace(payload.size() / 2);
            QVERIFY(limit->active());
        }
        error = WriteFileAtomically(pathOf(path), payload);
    }

    QVERIFY(error.has_value());
    QCOMPARE(QString::fromStdString(error->reason), reason);
    QCOMPARE(QString::fromStdString(error->message), path + ": " + reason);
    QCOMPARE(contentsOf(m_dir->filePath("plain.txt")), old);
    QCOMPARE(contentsOf(m_dir->filePath("folder/inside.txt")), old);
    QCOMPARE(contentsOf(m_dir->filePath("readonly.txt")), old);
    struct stat fifo
    {
    };
    QVERIFY(::lstat(QFile::encodeName(m_dir->filePath("fifo")).constData(), &fifo) == 0
            && S_ISFIFO(fifo.st_mode));
    QVERIFY(QFileInfo(m_dir->filePath("link-to-readonly")).isSymLink());
    QCOMPARE(QDir(m_dir->filePath("folder")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"inside.txt"});
    QCOMPARE(directoryEntries(), entriesBefore);
}

QTEST_APPLESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
