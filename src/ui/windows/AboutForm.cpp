#include "ui/windows/AboutForm.h"

#include "core/ProgramInfo.h"
#include "render/Images.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShowEvent>

namespace vetrama {

namespace {

// Qt has no public query for window opacity; these platforms have it.
bool platformHasOpacity()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows")
           || platform == QLatin1String("cocoa");
}

const char *const AboutText = "Vetrama\n"
                              "Задача коммивояжера\n"
                              "\n"
                              "%1\n"
                              "\n"
                              "Учебная программа: решение задачи коммивояжера "
                              "для 3–5 городов методом ветвей и границ (алгоритм Литтла) "
                              "с подробным ходом решения и деревом поиска.\n"
                              "\n"
                              "Авторы: разработчики Vetrama.";

} // namespace

QString VersionLine(const QString &version, const QString &releaseDate)
{
    static const char *const months[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                         "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
    const QString year = releaseDate.left(4);
    const int month = QStringView(releaseDate).mid(5, 2).toInt();
    if (year.size() != 4 || month < 1 || month > 12)
        return QStringLiteral("Версия %1").arg(version);
    return QStringLiteral("Версия %1, %2 %3 г.").arg(version, QString::fromUtf8(months[month - 1]), year);
}

QPoint CentredOver(const QRect &mainBounds, QSize ownSize)
{
    // C++ division truncates toward zero, as the placement requires.
    return {mainBounds.left() + (mainBounds.width() - ownSize.width()) / 2,
            mainBounds.top() + (mainBounds.height() - ownSize.height()) / 2};
}

TAboutForm::TAboutForm(QWidget &mainWindow, Building building)
    : FlatDialog(&mainWindow)
    , m_fading(platformHasOpacity())
{
    setObjectName(QStringLiteral("AboutForm"));
    // Not displayed: the window has no caption bar.
    setWindowTitle(QStringLiteral("Про программу..."));
    setFixedSize(384, 224);
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);
    FormCreate(mainWindow);
    if (building == Building::AtOnce)
        ensureBuilt();
}

void TAboutForm::buildContent()
{
    auto *sIcons = new TShape(StripeColour, this);
    sIcons->setObjectName(QStringLiteral("sIcons"));
    sIcons->setGeometry(0, 0, 137, 185);
    auto *sClient = new TShape(Qt::white, this);
    sClient->setObjectName(QStringLiteral("sClient"));
    sClient->setGeometry(137, 0, 247, 185);
    auto *sButtons = new TShape(palette().color(QPalette::Button), this);
    sButtons->setObjectName(QStringLiteral("sButtons"));
    sButtons->setGeometry(0, 185, 384, 39);

    auto *iIcon = new QLabel(this);
    iIcon->setObjectName(QStringLiteral("iIcon"));
    iIcon->setGeometry(16, 16, 105, 153);
    iIcon->setAlignment(Qt::AlignCenter);
    iIcon->setPixmap(RenderPicture(QStringLiteral(":/settings/about-c.svg"), iIcon->size()));

    auto *lAbout
        = new QLabel(QString::fromUtf8(AboutText).arg(VersionLine(QString::fromLatin1(ProgramVersion),
                                                                  QString::fromLatin1(ProgramReleaseDate))),
                     this);
    lAbout->setObjectName(QStringLiteral("lAbout"));
    lAbout->setGeometry(152, 14, 217, 157);
    lAbout->setWordWrap(true);
    lAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    bbClose = new QPushButton(CloseGlyph(), QStringLiteral("Закрыть"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    bbClose->setGeometry(297, 192, 79, 25);
    bbClose->setCursor(Qt::PointingHandCursor);
    bbClose->setDefault(true);
    bbClose->setFocus();
    connect(bbClose, &QPushButton::clicked, this, &TAboutForm::bbCloseClick);

    m_fade = new QPropertyAnimation(this, "windowOpacity", this);
    m_fade->setDuration(FadeMilliseconds);
}

void TAboutForm::FormCreate(const QWidget &mainWindow)
{
    move(CentredOver(mainWindow.frameGeometry(), size()));
}

void TAboutForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    FlatDialog::showEvent(event);
}

void TAboutForm::FormShow()
{
    bbClose->setEnabled(true);
    bbClose->setFocus();
    m_fade->stop();
    m_fade->disconnect(this);
    if (!m_fading) {
        setWindowOpacity(1.0);
        return;
    }
    setWindowOpacity(0.0);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
}

void TAboutForm::bbCloseClick()
{
    if (!m_fading) {
        accept();
        return;
    }
    // The window takes no input while it fades out; the showing ends when
    // the fade has run to its end.
    bbClose->setEnabled(false);
    m_fade->stop();
    m_fade->setStartValue(windowOpacity());
    m_fade->setEndValue(0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, &QDialog::accept, Qt::SingleShotConnection);
    m_fade->start();
}

void TAboutForm::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape leaves the window open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    FlatDialog::keyPressEvent(event);
}

} // namespace vetrama
