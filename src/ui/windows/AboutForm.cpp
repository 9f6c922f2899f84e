#include "ui/windows/AboutForm.h"

#include "core/ProgramInfo.h"
#include "render/Images.h"
#include "ui/widgets/DialogMetrics.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace vetrama {

namespace {

// Qt has no public query for window opacity; these platforms have it.
bool platformHasOpacity()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows")
           || platform == QLatin1String("cocoa");
}

const char *const AboutText
    = QT_TRANSLATE_NOOP("vetrama::TAboutForm", "Vetrama\n"
                                               "Задача коммивояжера\n"
                                               "\n"
                                               "%1\n"
                                               "\n"
                                               "Учебная программа: решение задачи коммивояжера "
                                               "для 3–5 городов методом ветвей и границ (алгоритм Литтла) "
                                               "с подробным ходом решения и деревом поиска.\n"
                                               "\n"
                                               "Авторы: разработчики Vetrama.");

// How the text label lays out its text: wrapped at words, from the top left.
constexpr int AboutTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The space Qt's styles leave between a push button's picture and its text.
constexpr int IconTextGap = 4;

} // namespace

QString VersionLine(const QString &version, const QString &releaseDate)
{
    static const char *const months[] = {QT_TRANSLATE_NOOP("vetrama::TAboutForm", "январь"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "февраль"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "март"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "апрель"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "май"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "июнь"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "июль"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "август"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "сентябрь"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "октябрь"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "ноябрь"),
                                         QT_TRANSLATE_NOOP("vetrama::TAboutForm", "декабрь")};
    const QString year = releaseDate.left(4);
    const int month = QStringView(releaseDate).mid(5, 2).toInt();
    if (year.size() != 4 || month < 1 || month > 12)
        return TAboutForm::tr("Версия %1").arg(version);
    return TAboutForm::tr("Версия %1, %2 %3 г.").arg(version, TAboutForm::tr(months[month - 1]), year);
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
    setWindowTitle(tr("Про программу..."));
    setFont(DialogFont(font()));
    m_text = tr(AboutText).arg(
        VersionLine(QString::fromLatin1(ProgramVersion), QString::fromLatin1(ProgramReleaseDate)));
    m_closeText = tr("Закрыть");
    layOut();
    setFixedSize(m_size);
    FormCreate(mainWindow);
    if (building == Building::AtOnce)
        ensureBuilt();
}

// The places, from the face's measures alone: the window is placed when it
// is made, before its controls are. Every place is the design's, scaled
// with the face (d); the text is as tall as it needs at its width, and the
// button as wide, and the window grows by as much.
void TAboutForm::layOut()
{
    const DesignScale d(font());
    const QFontMetrics metrics(font());
    const int textWidth = d(217);
    const int textHeight
        = metrics.boundingRect(QRect(0, 0, textWidth, QWIDGETSIZE_MAX / 2), AboutTextFlags, m_text).height();
    m_textPlace = QRect(d(152), d(14), textWidth, std::max(d(157), textHeight));
    m_clientBottom = std::max(d(185), m_textPlace.bottom() + 1 + d(14));

    // The close button's frame around its picture and text, as the style
    // draws it at the designed size.
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = QRect(0, 0, d(79), d(25));
    option.features = QStyleOptionButton::DefaultButton;
    option.text = m_closeText;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, nullptr);
    const int iconWidth = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    const int labelWidth = metrics.horizontalAdvance(m_closeText) + iconWidth + IconTextGap;
    const QSize button(std::max(d(79), labelWidth + option.rect.width() - contents.width()),
                       std::max(d(25), metrics.height() + option.rect.height() - contents.height()));
    const int width = std::max({d(384), m_textPlace.right() + 1 + d(15), button.width() + d(16)});
    m_closePlace = QRect(QPoint(width - d(8) - button.width(), m_clientBottom + d(7)), button);
    m_size = QSize(width, std::max(m_clientBottom + d(39), m_closePlace.bottom() + 1 + d(7)));
}

void TAboutForm::buildContent()
{
    const DesignScale d(font());
    auto *sIcons = new TShape(StripeColour, this);
    sIcons->setObjectName(QStringLiteral("sIcons"));
    sIcons->setGeometry(0, 0, d(137), m_clientBottom);
    auto *sClient = new TShape(Qt::white, this);
    sClient->setObjectName(QStringLiteral("sClient"));
    sClient->setGeometry(d(137), 0, width() - d(137), m_clientBottom);
    auto *sButtons = new TShape(palette().color(QPalette::Button), this);
    sButtons->setObjectName(QStringLiteral("sButtons"));
    sButtons->setGeometry(0, m_clientBottom, width(), height() - m_clientBottom);

    auto *iIcon = new QLabel(this);
    iIcon->setObjectName(QStringLiteral("iIcon"));
    iIcon->setGeometry(d(16), d(16), d(105), d(153));
    iIcon->setAlignment(Qt::AlignCenter);
    iIcon->setPixmap(RenderPicture(QStringLiteral(":/settings/about-c.svg"), iIcon->size()));

    auto *lAbout = new QLabel(m_text, this);
    lAbout->setObjectName(QStringLiteral("lAbout"));
    lAbout->setGeometry(m_textPlace);
    lAbout->setWordWrap(true);
    lAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    bbClose = new QPushButton(CloseGlyph(), m_closeText, this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    bbClose->setGeometry(m_closePlace);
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
