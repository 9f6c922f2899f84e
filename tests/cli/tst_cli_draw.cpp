// vetrama-solve starts with Qt Core alone and loads its drawing module only
// for the pictures and the pages; these tests run it in the build tree and
// from copies laid out as an installation, with and without the module.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

#include <sys/stat.h>

#include "SolverRuns.h"

namespace {

using vetrama::test::Run;
// Shorthands for the shared helpers used throughout the file.
constexpr auto example = vetrama::test::Example;
constexpr auto readAll = vetrama::test::ReadAll;

// Runs program in workDir, so relative output files land in that folder; the environment defaults
// to the test's own.
Run solve(const QString &program, const QStringList &arguments, const QString &workDir,
          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return vetrama::test::RunProgram(program, arguments, {}, workDir, environment);
}

// Only the module's file name, used both to place copies and to find it in the loader's output and
// in messages.
const QString ModuleName = QFileInfo(QStringLiteral(VETRAMA_DRAW_MODULE)).fileName();

// A copy of vetrama-solve in DIR/bin, and of the module where an
// installation keeps it unless moduleBytes says otherwise: none: the
// module itself; empty: no module; anything else: a file of those bytes in
// its place.
// Stands for a FIFO in the module's place, which nothing ever writes.
const QByteArray FifoModule = QByteArrayLiteral("<a FIFO>");

// Returns the copied program's path, or an empty string if any directory, copy, FIFO or write
// fails; callers check for the empty string.
QString installCopy(const QTemporaryDir &dir, const std::optional<QByteArray> &moduleBytes)
{
    const QString bin = dir.filePath(QStringLiteral("bin"));
    // The module directory is relative to bin; cleanPath resolves any ".." in it.
    const QString moduleDir = QDir::cleanPath(bin + QStringLiteral("/" VETRAMA_DRAW_MODULE_DIR));
    if (!QDir().mkpath(bin) || !QDir().mkpath(moduleDir))
        return {};
    const QString program = bin + QStringLiteral("/vetrama-solve");
    if (!QFile::copy(QStringLiteral(VETRAMA_SOLVE), program))
        return {};
    const QString module = moduleDir + '/' + ModuleName;
    // No value at all means the real module is copied into place.
    if (!moduleBytes) {
        if (!QFile::copy(QStringLiteral(VETRAMA_DRAW_MODULE), module))
            return {};
    } else if (*moduleBytes == FifoModule) {
        if (::mkfifo(QFile::encodeName(module).constData(), 0644) != 0)
            return {};
    } else if (!moduleBytes->isEmpty()) {
        QFile file(module);
        // A short write counts as a failure too, so a partial file is never taken for the intended
        // bytes.
        if (!file.open(QIODevice::WriteOnly) || file.write(*moduleBytes) != moduleBytes->size())
            return {};
    }
    return program;
}

// The options below take a file name, written as FILE: each is given a
// file in the run's folder.
QStringList withFiles(const QStringList &options, const QTemporaryDir &dir)
{
    // Each FILE placeholder becomes a file named after the option before it without its leading
    // two characters: "--bmp FILE" gives DIR/bmp. FILE must therefore never come first.
    QStringList arguments;
    for (const QString &option : options)
        arguments << (option == QLatin1String("FILE") ? dir.filePath(arguments.back().mid(2)) : option);
    return arguments;
}

// The five-city example solved with options by the built solver and by
// program, each writing its files into a folder of its own.
struct BothRuns
{
    // Each run has its own folder, so the two sets of files can be compared name by name.
    QTemporaryDir built;
    QTemporaryDir copied;
    Run expected;
    Run run;
};

// Both runs are made in one call; the result stays behind a pointer so its folders last as long as
// the test holds it.
std::unique_ptr<BothRuns> solveBoth(const QString &program, const QStringList &options)
{
    auto both = std::make_unique<BothRuns>();
    // If either folder could not be created, both runs are skipped and left as
    // default-constructed, so the exit code checks in the caller fail.
    if (!both->built.isValid() || !both->copied.isValid())
        return both;
    // The example file is appended after the options, as the last argument.
    both->expected = solve(QStringLiteral(VETRAMA_SOLVE),
                           withFiles(options, both->built) << example("five-cities.txt"), both->built.path());
    both->run
        = solve(program, withFiles(options, both->copied) << example("five-cities.txt"), both->copied.path());
    return both;
}

} // namespace

class TestCliDraw : public QObject
{
    Q_OBJECT

private slots:
    void librariesLoaded_data();
    void librariesLoaded();
    void missingModule_data();
    void missingModule();
    void textTasksWithoutTheModule_data();
    void textTasksWithoutTheModule();
    void installedModuleDrawsTheSameFiles();
    void treePicturesCarryTheTitleAndLegend();
};

void TestCliDraw::librariesLoaded_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("draws");

    // Text-only outputs are expected not to load the drawing module; pictures and pages are.
    QTest::newRow("log") << QStringList{} << false;
    QTest::newRow("json, continued, a step")
        << QStringList{QStringLiteral("--json"), QStringLiteral("--continue"), QStringLiteral("--step=2")}
        << false;
    QTest::newRow("rtf and task file") << QStringList{QStringLiteral("--rtf"), QStringLiteral("FILE"),
                                                      QStringLiteral("--save-task"), QStringLiteral("FILE")}
                                       << false;
    QTest::newRow("bmp") << QStringList{QStringLiteral("--bmp"), QStringLiteral("FILE")} << true;
    QTest::newRow("pdf") << QStringList{QStringLiteral("--pdf"), QStringLiteral("FILE")} << true;
    QTest::newRow("search tree") << QStringList{QStringLiteral("--continue"), QStringLiteral("--tree-svg"),
                                                QStringLiteral("FILE"), QStringLiteral("--tree-png"),
                                                QStringLiteral("FILE")}
                                 << true;
}

// The dynamic loader lists every library it maps, dlopen()ed ones too.
void TestCliDraw::librariesLoaded()
{
    QFETCH(QStringList, options);
    QFETCH(bool, draws);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LD_DEBUG=libs makes the glibc loader report on standard error every library it loads, so the
    // test reads which libraries the run pulled in.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const Run run = solve(QStringLiteral(VETRAMA_SOLVE),
                          withFiles(options, dir) << example("five-cities.txt"), dir.path(), environment);
    QCOMPARE(run.exitCode, 0);
    // A JSON run starts with an object, any other run with the log's title line.
    QVERIFY(run.out.startsWith(options.contains(QStringLiteral("--json")) ? "{" : " Задание № 1"));
    // Qt Core is always loaded; the GUI library and the module only when something is drawn.
    QCOMPARE(run.err.contains("libQt6Core.so"), true);
    QCOMPARE(run.err.contains("libQt6Gui.so"), draws);
    QCOMPARE(run.err.contains(ModuleName.toUtf8()), draws);
    // Text-only runs must not load fontconfig either.
    if (!draws)
        QVERIFY(!run.err.contains("libfontconfig"));
    for (const QString &file : QDir(dir.path()).entryList(QDir::Files))
        QVERIFY2(QFileInfo(dir.filePath(file)).size() > 0, qPrintable(file));
    // Exactly one non-empty file per FILE placeholder, and nothing else in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), int(options.count(QStringLiteral("FILE"))));
}

void TestCliDraw::missingModule_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QString>("message");

    // Common start of the message when the module file is absent; the folder searched follows in
    // the actual output.
    const QString missing = QStringLiteral("the drawing module %1 is missing (looked in ").arg(ModuleName);
    QTest::newRow("bmp") << QStringList{QStringLiteral("--bmp"), QStringLiteral("FILE")} << QByteArray()
                         << QStringLiteral("--bmp: ") + missing;
    // The task file and the RTF come before the PDF, yet the row expects no files at all, so the
    // missing module must be noticed before anything is written.
    QTest::newRow("pdf, after the task file and the rtf")
        << QStringList{QStringLiteral("--save-task"), QStringLiteral("FILE"),  QStringLiteral("--rtf"),
                       QStringLiteral("FILE"),        QStringLiteral("--pdf"), QStringLiteral("FILE")}
        << QByteArray() << QStringLiteral("--pdf: ") + missing;
    QTest::newRow("tree svg") << QStringList{QStringLiteral("--tree-svg"), QStringLiteral("FILE")}
                              << QByteArray() << QStringLiteral("--tree-svg: ") + missing;
    QTest::newRow("tree png, continued")
        << QStringList{QStringLiteral("--continue"), QStringLiteral("--tree-png"), QStringLiteral("FILE")}
        << QByteArray() << QStringLiteral("--tree-png: ") + missing;
    // A file of plain text in the module's place must be reported as unloadable, not as missing.
    QTest::newRow("not a shared object")
        << QStringList{QStringLiteral("--bmp"), QStringLiteral("FILE")} << QByteArray("not a module")
        << QStringLiteral("--bmp: the drawing module cannot be loaded: ");
    QTest::newRow("a FIFO") << QStringList{QStringLiteral("--tree-svg"), QStringLiteral("FILE")} << FifoModule
                            << QStringLiteral("--tree-svg: the drawing module is not a regular file: ");
}

// One line, status 2, and no file written, whatever else was asked for.
void TestCliDraw::missingModule()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, module);
    QFETCH(QString, message);
    QTemporaryDir install;
    // Each row gets a fresh installation whose module is absent, replaced by text, or a FIFO.
    const QString program = installCopy(install, module);
    QVERIFY(!program.isEmpty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // --lang=en makes the messages English, to match the rows' text.
    const Run run = solve(program,
                          QStringList{QStringLiteral("--lang=en")} + withFiles(options, dir)
                              << example("five-cities.txt"),
                          dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QString err = QString::fromUtf8(run.err);
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith(QStringLiteral("vetrama-solve: ") + message), qPrintable(err));
    // No file at all, even for the outputs that need no module.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestCliDraw::textTasksWithoutTheModule_data()
{
    QTest::addColumn<QStringList>("options");

    QTest::newRow("log") << QStringList{};
    QTest::newRow("json, continued") << QStringList{QStringLiteral("--json"), QStringLiteral("--continue")};
    QTest::newRow("rtf and task file, a step")
        << QStringList{QStringLiteral("--step"), QStringLiteral("3"),           QStringLiteral("--rtf"),
                       QStringLiteral("FILE"),   QStringLiteral("--save-task"), QStringLiteral("FILE")};
}

// A copy without its module does every text task as the built one does.
void TestCliDraw::textTasksWithoutTheModule()
{
    QFETCH(QStringList, options);
    QTemporaryDir install;
    // An empty array installs the program without its module.
    const QString program = installCopy(install, QByteArray());
    QVERIFY(!program.isEmpty());
    const auto both = solveBoth(program, options);
    const QTemporaryDir &built = both->built;
    const QTemporaryDir &copied = both->copied;
    QCOMPARE(both->expected.exitCode, 0);
    QCOMPARE(both->run.exitCode, 0);
    QVERIFY(both->run.err.isEmpty());
    // Same standard output and the same files with the same bytes as the build-tree solver.
    QCOMPARE(both->run.out, both->expected.out);
    const QStringList files = QDir(built.path()).entryList(QDir::Files);
    QCOMPARE(QDir(copied.path()).entryList(QDir::Files), files);
    QCOMPARE(int(files.size()), int(options.count(QStringLiteral("FILE"))));
    for (const QString &file : files)
        QCOMPARE(readAll(copied.filePath(file)), readAll(built.filePath(file)));
}

// Installed, the module lies in its own folder under the library folder.
void TestCliDraw::installedModuleDrawsTheSameFiles()
{
    QTemporaryDir install;
    const QString program = installCopy(install, std::nullopt);
    QVERIFY(!program.isEmpty());
    // The module must not lie beside the program, so the run can only find it in the
    // installation's module folder.
    QVERIFY(!QFile::exists(QFileInfo(program).dir().filePath(ModuleName)));
    const QStringList options{QStringLiteral("--continue"), QStringLiteral("--step=4"),
                              QStringLiteral("--bmp"),      QStringLiteral("FILE"),
                              QStringLiteral("--tree-svg"), QStringLiteral("FILE"),
                              QStringLiteral("--tree-png"), QStringLiteral("FILE"),
                              QStringLiteral("--pdf"),      QStringLiteral("FILE")};
    const auto both = solveBoth(program, options);
    const QTemporaryDir &built = both->built;
    const QTemporaryDir &copied = both->copied;
    QCOMPARE(both->expected.exitCode, 0);
    QCOMPARE(both->run.exitCode, 0);
    QVERIFY(both->run.err.isEmpty());
    QCOMPARE(both->run.out, both->expected.out);
    // The PDF carries its creation time; the pictures must match exactly.
    for (const char *file : {"bmp", "tree-svg", "tree-png"}) {
        const QByteArray bytes = readAll(copied.filePath(QLatin1String(file)));
        QVERIFY2(!bytes.isEmpty(), file);
        QCOMPARE(bytes, readAll(built.filePath(QLatin1String(file))));
    }
    // Only the PDF's signature is checked, since its bytes differ between runs.
    QVERIFY(readAll(copied.filePath(QStringLiteral("pdf"))).startsWith("%PDF-"));
}

// The search tree's pictures are headed by the task's title, as the log's
// first line names it, and carry the colour code, as the window saves them.
void TestCliDraw::treePicturesCarryTheTitleAndLegend()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString svg = dir.filePath(QStringLiteral("tree.svg"));
    const QString png = dir.filePath(QStringLiteral("tree.png"));
    const Run run = solve(
        QStringLiteral(VETRAMA_SOLVE),
        {QStringLiteral("--tree-svg"), svg, QStringLiteral("--tree-png"), png, example("three-cities.txt")},
        dir.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(" Задание № 1\n"));

    // Collects the SVG's title and the trimmed text of every text element; readElementText moves
    // the reader past each element.
    QXmlStreamReader xml(readAll(svg));
    QStringList texts;
    QString title;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText().trimmed();
    }
    // The SVG must be well-formed XML throughout.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(title, QStringLiteral("Дерево поиска - Задание № 1"));
    // The heading and all four legend entries must be among the texts.
    for (const QString &text :
         {QStringLiteral("Задание № 1"), QStringLiteral("Путь к рекорду"), QStringLiteral("Отсеченная ветвь"),
          QStringLiteral("Тупик"), QStringLiteral("Открытая ветвь")})
        QVERIFY2(texts.contains(text), qPrintable(text));
    // The eight-byte PNG file signature.
    QVERIFY(readAll(png).startsWith("\x89PNG\r\n\x1a\n"));
}

// A core application without a GUI, enough for QProcess.
QTEST_GUILESS_MAIN(TestCliDraw)
#include "tst_cli_draw.moc"
