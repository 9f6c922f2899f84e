// The start-up yardstick for the command line: a minimal Qt Core program
// that parses its options and prints a line.
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON.")});
    parser.addPositionalArgument(QStringLiteral("task"), QStringLiteral("The task."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    std::printf("%s\n", args.isEmpty() ? "no task" : qPrintable(args.front()));
    return 0;
}
