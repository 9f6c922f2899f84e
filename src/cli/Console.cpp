#include "cli/Console.h"

#include "io/FileIo.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace vetrama::cli {

namespace {

// Why standard output first failed (a system error number), or 0. It is
// kept from the write that failed: stdio drops what it could not write, so
// the flush at the end may succeed and tell nothing.
int outputError = 0;

void keepOutputError()
{
    if (outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

} // namespace

// Bad input is quoted in the messages, so its control characters are shown
// escaped: a NUL would cut the line short, a line break would split it, and
// an escape sequence would reach the terminal.
void fail(const QString &message)
{
    QString shown;
    for (const QChar c : message) {
        const char16_t u = c.unicode();
        if (u == '\n')
            shown += QStringLiteral("\\n");
        else if (u == '\t')
            shown += QStringLiteral("\\t");
        else if (u == '\r')
            shown += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7F)
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    const QByteArray line = "vetrama-solve: " + shown.toLocal8Bit() + "\n";
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

void writeOut(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        keepOutputError();
}

// A write that failed (a full disk, a closed output) ends the run with its
// own status rather than passing for a result.
int finishOutput()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        keepOutputError();
    if (outputError == 0)
        return 0;
    fail(
        Cli::tr("стандартный вывод: %1").arg(QString::fromStdString(ReasonText(IoErrorReason(outputError)))));
    return ExitOutputFailed;
}

// A closed standard output or error would hand its number to the next file
// opened (the task, or one of Qt's own descriptors), and what is written
// there would go into that file. /dev/null opened for reading in its place
// makes every write fail instead, and be reported.
void holdClosedOutputs()
{
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

} // namespace vetrama::cli
