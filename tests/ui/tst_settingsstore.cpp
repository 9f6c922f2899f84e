#include "support/ScriptedDialogs.h"
#include "ui/app/Application.h"
#include "ui/app/FormPropSaver.h"
#include "ui/app/SettingsStore.h"
#include "ui/windows/About.h"
#include "ui/windows/Main.h"
#include "ui/windows/Props.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <unistd.h>

using namespace vetrama;
using vetrama::test::ScriptedDialogs;

// The program's windows over a settings store in a folder of its own.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstCloseWritesEverythingInOrder();
    void failedWriteAbandonsTheClose();
    void placementRestoredAtStart();
    void placementIgnoredWithoutSavePosition();
    void placementGoesThroughTheGivenSaver();
    void writeProtectedFileIsOnlyRead_data();
    void writeProtectedFileIsOnlyRead();
    void dialogsShownModally();

private:
    // The saver as the program configures it, unless the test has set one
    // up already.
    void start(const QString &folder, WriteProtectionCheck isProtected = IsWriteProtected)
    {
        const QDir dir(folder);
        if (!m_saver) {
            m_saver.emplace(folder, nullptr, isProtected);
            ConfigureMainFormSaver(*m_saver);
        }
        m_store.emplace(SettingsFiles{folder, dir.filePath(QStringLiteral("Vetrama.ini")),
                                      dir.filePath(QStringLiteral("Vetrama.ini"))},
                        *m_saver, isProtected);
        m_windows = std::make_unique<ProgramWindows>(m_state, m_dialogs, &*m_store);
    }
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Vetrama.ini")); }
    QByteArray readIni() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeIni(const QByteArray &text) const
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    TMainForm &main() const { return m_windows->mainForm(); }

    std::optional<QTemporaryDir> m_dir;
    AppState m_state;
    ScriptedDialogs m_dialogs;
    std::optional<TFormPropSaver> m_saver;
    std::optional<SettingsStore> m_store;
    std::unique_ptr<ProgramWindows> m_windows;
};

void TestSettingsStore::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_state.settings = Settings{};
    m_dialogs.messages.clear();
    m_dialogs.modalScripts.clear();
}

void TestSettingsStore::cleanup()
{
    m_windows.reset();
    m_store.reset();
    m_saver.reset();
}

void TestSettingsStore::firstCloseWritesEverythingInOrder()
{
    start(m_dir->path());
    QCOMPARE(m_state.settings, Settings{});
    main().show();
    QVERIFY(main().close());

    QStringList keys;
    for (const QByteArray &line : readIni().split('\n')) {
        if (!line.isEmpty())
            keys << QString::fromUtf8(line.startsWith('[') ? line : line.left(line.indexOf('=')));
    }
    QCOMPARE(keys, QStringList({"[General]", "Save Position", "Minimal Cost", "Maximal Cost", "[Print]",
                                "Offset", "Color", "Font", "Font Height", "[Replay]", "Interval",
                                "[Main Form]", "State", "Width", "Height", "Left", "Top"}));
    QVERIFY(readIni().contains("\nWidth=589\nHeight=460\n"));
}

void TestSettingsStore::failedWriteAbandonsTheClose()
{
    const QString folder = m_dir->filePath(QStringLiteral("missing"));
    start(folder);
    m_state.settings.RandMin = 4;
    main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&main()));

    QVERIFY(!main().close());
    QVERIFY(main().isVisible());
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QCOMPARE(m_dialogs.messages[0].caption, QStringLiteral("Vetrama"));
    QCOMPARE(m_dialogs.messages[0].text,
             QStringLiteral("Unable to write to ") + folder + QStringLiteral("/Vetrama.ini."));
    QCOMPARE(m_state.settings.RandMin, 4);

    // Once the folder can take the file, the next close writes it all.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(main().close());
    QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
    QFile written(folder + QStringLiteral("/Vetrama.ini"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    QVERIFY(text.contains("Minimal Cost=4\n"));
    QVERIFY(text.contains("[Main Form]\n"));
}

void TestSettingsStore::placementRestoredAtStart()
{
    writeIni("[General]\nSave Position=1\nMinimal Cost=3\n[Main "
             "Form]\nState=1\nWidth=100\nHeight=500\nLeft=10\nTop=20\n");
    start(m_dir->path());
    QCOMPARE(m_state.settings.RandMin, 3);
    QCOMPARE(main().size(), QSize(589, 500));
    QCOMPARE(main().pos(), QPoint(10, 20));
    // The about window is placed over the main window as it was restored.
    QCOMPARE(m_windows->aboutForm().pos(), CentredOver(main().frameGeometry(), QSize(384, 224)));
}

void TestSettingsStore::placementIgnoredWithoutSavePosition()
{
    const QByteArray placement = "[Main Form]\nState=3\nWidth=900\nHeight=700\nLeft=10\nTop=20\n";
    writeIni("[General]\nSave Position=0\n" + placement);
    start(m_dir->path());
    QCOMPARE(main().size(), QSize(589, 460));
    QVERIFY(!main().isMaximized());
    QVERIFY(main().pos() != QPoint(10, 20));

    QVERIFY(main().close());
    QVERIFY(readIni().contains(placement));
    QVERIFY(readIni().contains("Save Position=0\n"));
}

// The store places the window through the saver it was given, with that
// saver's file and section.
void TestSettingsStore::placementGoesThroughTheGivenSaver()
{
    m_saver.emplace(m_dir->path());
    m_saver->FileName = QStringLiteral("Placement.ini");
    m_saver->Section = QStringLiteral("Elsewhere");
    QFile placement(m_dir->filePath(QStringLiteral("Placement.ini")));
    QVERIFY(placement.open(QIODevice::WriteOnly));
    placement.write("[Elsewhere]\nWidth=700\nHeight=500\nLeft=30\nTop=40\n");
    placement.close();
    writeIni("[Main Form]\nWidth=600\nHeight=470\n");

    start(m_dir->path());
    QCOMPARE(QRect(main().pos(), main().size()), QRect(30, 40, 700, 500));
    main().resize(720, 510);
    QVERIFY(main().close());

    QVERIFY(placement.open(QIODevice::ReadOnly));
    QVERIFY(placement.readAll().contains("Width=720\nHeight=510\n"));
    QVERIFY(readIni().contains("[Main Form]\nWidth=600\nHeight=470\n"));
}

namespace {

bool everyFileProtected(const std::string &)
{
    return true;
}

} // namespace

void TestSettingsStore::writeProtectedFileIsOnlyRead_data()
{
    QTest::addColumn<bool>("realCheck");
    // The store's decision, for root too.
    QTest::newRow("reported protected") << false;
    // The system's own check on a file of mode 0444.
    QTest::newRow("mode 0444") << true;
}

// A settings file made read-only by whoever set the computer up is read,
// never written, and the program closes without a message.
void TestSettingsStore::writeProtectedFileIsOnlyRead()
{
    QFETCH(bool, realCheck);
    const QByteArray content = "[General]\nMinimal Cost=3\n[Main Form]\nWidth=700\nHeight=500\n";
    writeIni(content);
    if (realCheck) {
        QVERIFY(QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (::geteuid() == 0)
            QSKIP("root passes every permission check: a 0444 file is writable for root");
    }

    start(m_dir->path(), realCheck ? IsWriteProtected : everyFileProtected);
    QCOMPARE(m_state.settings.RandMin, 3);
    QCOMPARE(main().size(), QSize(700, 500));
    m_state.settings.RandMin = 5;
    main().resize(650, 480);
    main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&main()));

    QVERIFY(main().close());
    QVERIFY(m_dialogs.messages.empty());
    QCOMPARE(readIni(), content);
}

void TestSettingsStore::dialogsShownModally()
{
    start(m_dir->path());
    QDialog *shown = nullptr;
    m_dialogs.modalScripts.push_back([&](QDialog &dialog) {
        shown = &dialog;
        dialog.findChild<QLineEdit *>(QStringLiteral("nRandMax"))->setText(QStringLiteral("42"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbOK")), Qt::LeftButton);
    });
    main().mmParametersClick();
    QCOMPARE(shown, static_cast<QDialog *>(&m_windows->propsForm()));
    QCOMPARE(m_state.settings.RandMax, 42);

    m_dialogs.modalScripts.push_back([&](QDialog &dialog) {
        shown = &dialog;
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bbClose")), Qt::LeftButton);
    });
    main().mmAboutClick();
    QCOMPARE(shown, static_cast<QDialog *>(&m_windows->aboutForm()));
    QCOMPARE(shown->result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
