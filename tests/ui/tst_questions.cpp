// The program's yes-or-no question as QtDialogs shows it: Qt's standard
// buttons, in the words of the language installed, No the default and
// Escape's.
#include "render/Language.h"
#include "ui/app/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace vetrama;

namespace {

// Takes every translation away, then installs the language's.
void speak(Language language)
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QVERIFY(InstallTranslations(*qApp, language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

// A button's words as the user reads them, the mnemonic's mark left out.
QString words(const QAbstractButton *button)
{
    return button ? QString(button->text()).remove(QLatin1Char('&')) : QStringLiteral("(none)");
}

} // namespace

class TestQuestions : public QObject
{
    Q_OBJECT

private slots:
    void yesOrNo_data();
    void yesOrNo();
    void captionsByKind();
};

void TestQuestions::yesOrNo_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<int>("answer"); // the key pressed, or Key_Y for a click on Yes
    QTest::addColumn<bool>("agreed");

    QTest::newRow("Russian, Enter") << false << "Да"
                                    << "Нет" << int(Qt::Key_Return) << false;
    QTest::newRow("Russian, Да clicked") << false << "Да"
                                         << "Нет" << int(Qt::Key_Y) << true;
    QTest::newRow("Russian, Escape") << false << "Да"
                                     << "Нет" << int(Qt::Key_Escape) << false;
    QTest::newRow("English, Enter") << true << "Yes"
                                    << "No" << int(Qt::Key_Return) << false;
    QTest::newRow("English, Yes clicked") << true << "Yes"
                                          << "No" << int(Qt::Key_Y) << true;
    QTest::newRow("English, Escape") << true << "Yes"
                                     << "No" << int(Qt::Key_Escape) << false;
}

void TestQuestions::yesOrNo()
{
    QFETCH(bool, english);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(int, answer);
    QFETCH(bool, agreed);
    speak(english ? Language::English : Language::Russian);

    QString shownYes;
    QString shownNo;
    QString shownDefault;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownYes = words(box->button(QMessageBox::Yes));
        shownNo = words(box->button(QMessageBox::No));
        shownDefault = words(box->defaultButton());
        if (answer == Qt::Key_Y)
            box->button(QMessageBox::Yes)->click();
        else
            QTest::keyClick(box, Qt::Key(answer));
    });
    QtDialogs dialogs;
    const bool said = dialogs.askYesNo(nullptr, QStringLiteral("?"));
    QCOMPARE(shownYes, yes);
    QCOMPARE(shownNo, no);
    QCOMPARE(shownDefault, no);
    QCOMPARE(said, agreed);
}

// The kind of a message alone decides its caption; a question takes the
// title of the dialog it is asked from, wherever in the dialog.
void TestQuestions::captionsByKind()
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("Задача коммивояжера"));
    QDialog dialog(&main);
    dialog.setWindowTitle(QStringLiteral("Варианты для класса"));
    QWidget field(&dialog);
    QDialog untitled(&main);

    QCOMPARE(MessageCaption(MessageKind::BadInput, &field), QStringLiteral("Error"));
    QCOMPARE(MessageCaption(MessageKind::Failure, &field), QStringLiteral("Vetrama"));
    QCOMPARE(MessageCaption(MessageKind::Question, &field), QStringLiteral("Варианты для класса"));
    QCOMPARE(MessageCaption(MessageKind::Question, &dialog), QStringLiteral("Варианты для класса"));
    QCOMPARE(MessageCaption(MessageKind::Question, &main), QStringLiteral("Vetrama"));
    QCOMPARE(MessageCaption(MessageKind::Question, &untitled), QStringLiteral("Vetrama"));
    QCOMPARE(MessageCaption(MessageKind::Question, nullptr), QStringLiteral("Vetrama"));
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
