#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>

namespace vetrama::test {

// How a run of a program ended: its exit code (-1 when it crashed or did
// not end within a minute) and what it wrote.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs program with input on its standard input, in workDir (the test's
// own when empty) and environment, with the signal dispositions a shell
// gives it, not the ones the test set: a write past a size limit would kill
// it unless it takes care of that itself.
inline Run RunProgram(const QString &program, const QStringList &arguments, const QByteArray &input = {},
                      const QString &workDir = {},
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The built vetrama-solve.
inline Run Solve(const QStringList &arguments, const QByteArray &input = {})
{
    return RunProgram(QStringLiteral(VETRAMA_SOLVE), arguments, input);
}

#ifdef VETRAMA_EXAMPLES
// A file of examples/.
inline QString Example(const char *name)
{
    return QStringLiteral(VETRAMA_EXAMPLES "/") + QLatin1String(name);
}
#endif

// The whole file, or nothing when it cannot be read.
inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vetrama::test
