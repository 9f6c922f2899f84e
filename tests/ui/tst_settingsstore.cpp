#include "ScriptedDialogs.h"

#include "ui/app/Application.h"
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

using namespace vetrama;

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
    void dialogsShownModally();

private:
    void start(const QString &folder)
    {
        const QDir dir(folder);
        m_store.emplace(SettingsFiles{folder, dir.filePath(QStringLiteral("Vetrama.ini")),
                                      dir.filePath(QStringLiteral("Vetrama.ini"))});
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
                                "Offset", "Color", "Font", "Font Height", "[Main Form]", "State", "Width",
                                "Height", "Left", "Top"}));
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
