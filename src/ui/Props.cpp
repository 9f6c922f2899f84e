/*
 * Builds the program's parameters dialog by hand at fixed pixel positions and fills it from the
 * shared Settings each time the program shows it. While the dialog is visible, an application-wide
 * event filter follows the mouse and puts the long hint of the control under it into the dialog's
 * own label. OK parses the three integer fields into Settings and closes the dialog only when all
 * of them converted. The font button writes a chosen print font straight into Settings, and the
 * help button and F1 open context help.
 */
#include "Props.h"

#include "Dialogs.h"
#include "Hints.h"
#include "Images.h"
#include "PrintFont.h"

#include "core/NumberText.h"
#include "io/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <variant>

namespace vetrama {

namespace {

// The label is only placed, so adjustSize sizes it to its text.
QLabel *label(const QString &text, QPoint at, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->move(at);
    result->adjustSize();
    return result;
}

QLineEdit *edit(const char *name, QRect place, const QString &hint, QWidget *parent)
{
    auto *result = new QLineEdit(parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(place);
    SetHint(*result, hint, Tooltip::Hidden);
    return result;
}

void makeWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    // Auto-fill makes the widget paint its palette's window colour, white here, so that it matches
    // the white sClient shape behind it.
    widget->setAutoFillBackground(true);
}

// The long hint of the control or of the nearest enclosing control that
// has one; empty if none.
QString longHintAt(QWidget *widget)
{
    // The walk climbs through parents until it has checked a top-level window, so it never leaves
    // the dialog: for lMin, which has no tip, it tries gbRandom and then the dialog itself.
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
    }
    return {};
}

} // namespace

TPropsForm::TPropsForm(Settings &settings, Dialogs &dialogs, FontChooser &fonts, QWidget &mainWindow)
    : FlatDialog(&mainWindow)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_fonts(fonts)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("PropsForm"));
    // Not displayed: the dialog has no caption bar.
    setWindowTitle(QStringLiteral("Параметры программы"));
    // The three shapes tile this size: sIcon is 137 by 129 at the left, sClient is 319 by 129
    // beside it, and sButtons is 456 by 39 along the bottom, since 137 + 319 = 456 and 129 + 39 =
    // 168.
    setFixedSize(456, 168);
    QFont dialogFont = font();
    // Child widgets inherit this 11-pixel font unless they set their own.
    dialogFont.setPixelSize(11);
    setFont(dialogFont);

    auto *sIcon = new TShape(StripeColour, this);
    sIcon->setObjectName(QStringLiteral("sIcon"));
    sIcon->setGeometry(0, 0, 137, 129);
    auto *sClient = new TShape(Qt::white, this);
    sClient->setObjectName(QStringLiteral("sClient"));
    sClient->setGeometry(137, 0, 319, 129);
    auto *sButtons = new TShape(palette().color(QPalette::Button), this);
    sButtons->setObjectName(QStringLiteral("sButtons"));
    sButtons->setGeometry(0, 129, 456, 39);

    auto *iIcon = new QLabel(this);
    iIcon->setObjectName(QStringLiteral("iIcon"));
    iIcon->setGeometry(16, 16, 105, 97);
    iIcon->setAlignment(Qt::AlignCenter);
    // Drawn to fit the label's 105 by 97 size, shrunk if needed, and centred.
    iIcon->setPixmap(RenderPicture(QStringLiteral(":/settings/tools.svg"), iIcon->size()));

    auto *gbRandom = new QGroupBox(QStringLiteral("Случайные значения:"), this);
    gbRandom->setObjectName(QStringLiteral("gbRandom"));
    gbRandom->setGeometry(152, 16, 137, 81);
    makeWhite(gbRandom);
    label(QStringLiteral("Минимум:"), {14, 24}, gbRandom)->setObjectName(QStringLiteral("lMin"));
    m_nRandMin = edit("nRandMin", {88, 21, 33, 21}, QStringLiteral("Нижняя граница для генерации случайных значений"),
                      gbRandom);
    label(QStringLiteral("Максимум:"), {14, 48}, gbRandom)->setObjectName(QStringLiteral("lMax"));
    m_nRandMax = edit("nRandMax", {88, 45, 33, 21}, QStringLiteral("Верхняя граница для генерации случайных значений"),
                      gbRandom);

    auto *gbPrinting = new QGroupBox(QStringLiteral("Настройка печати:"), this);
    gbPrinting->setObjectName(QStringLiteral("gbPrinting"));
    gbPrinting->setGeometry(296, 16, 145, 81);
    makeWhite(gbPrinting);
    label(QStringLiteral("Левый отступ:"), {16, 24}, gbPrinting)->setObjectName(QStringLiteral("lPrintOffset"));
    m_nPrintOffset = edit("nPrintOffset", {96, 22, 33, 21}, QStringLiteral("Размер отступа от левого края страницы"),
                          gbPrinting);
    m_bbFont = new QPushButton(QIcon(RenderPicture(QStringLiteral(":/settings/font.svg"), {16, 16})),
                               QStringLiteral("Шрифт"), gbPrinting);
    m_bbFont->setObjectName(QStringLiteral("bbFont"));
    m_bbFont->setGeometry(16, 48, 75, 25);
    m_bbFont->setCursor(Qt::PointingHandCursor);
    // Focusing this button does not take the Enter key away from OK.
    m_bbFont->setAutoDefault(false);
    SetHint(*m_bbFont, QStringLiteral("Задать параметры шрифта, используемого при печати"), Tooltip::Hidden);

    m_cbSavePos = new QCheckBox(QStringLiteral("Сохранять состояние и положение главного окна"), this);
    m_cbSavePos->setObjectName(QStringLiteral("cbSavePos"));
    m_cbSavePos->setGeometry(152, 104, 289, 17);
    m_cbSavePos->setCursor(Qt::PointingHandCursor);
    makeWhite(m_cbSavePos);
    SetHint(*m_cbSavePos,
            QStringLiteral("Открывать окно в том же положении и с теми же размерами, с какими оно было закрыто"),
            Tooltip::Hidden);

    // The tool bar only hosts the help button; the style sheet strips its border, background and
    // padding, so the 23 by 23 bar shows just the button.
    m_tbHelp = new QToolBar(this);
    m_tbHelp->setObjectName(QStringLiteral("tbHelp"));
    m_tbHelp->setGeometry(9, 137, 23, 23);
    m_tbHelp->setMovable(false);
    m_tbHelp->setIconSize({16, 16});
    m_tbHelp->setContentsMargins(0, 0, 0, 0);
    m_tbHelp->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; padding: 0; }"));
    m_tbContextHelp = new QToolButton(m_tbHelp);
    m_tbContextHelp->setObjectName(QStringLiteral("tbContextHelp"));
    m_tbContextHelp->setIcon(ImageListIcon(ImageIndex::HelpContext));
    m_tbContextHelp->setAutoRaise(true);
    m_tbContextHelp->setCursor(Qt::PointingHandCursor);
    m_tbContextHelp->setFixedSize(23, 22);
    SetHint(*m_tbContextHelp, QStringLiteral("Справка|Вызов контекстной справки"), Tooltip::Shown);
    m_tbHelp->addWidget(m_tbContextHelp);

    m_lHint = new QLabel(this);
    m_lHint->setObjectName(QStringLiteral("lHint"));
    m_lHint->setGeometry(40, 135, 241, 26);
    m_lHint->setWordWrap(true);
    m_lHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // OK is the default button, so Enter runs bbOKClick.
    m_bbOK = new QPushButton(SolveGlyph(), QStringLiteral("OK"), this);
    m_bbOK->setObjectName(QStringLiteral("bbOK"));
    m_bbOK->setGeometry(291, 136, 75, 25);
    m_bbOK->setDefault(true);
    m_bbOK->setCursor(Qt::PointingHandCursor);
    SetHint(*m_bbOK, QStringLiteral("Сохранить новые параметры"), Tooltip::Hidden);

    m_bbCancel = new QPushButton(CloseGlyph(), QStringLiteral("Отмена"), this);
    m_bbCancel->setObjectName(QStringLiteral("bbCancel"));
    m_bbCancel->setGeometry(373, 136, 75, 25);
    m_bbCancel->setCursor(Qt::PointingHandCursor);
    SetHint(*m_bbCancel, QStringLiteral("Закрыть окно без сохранения параметров"), Tooltip::Hidden);

    // The chain starts at OK, which also takes the first focus in FormShow, and ends at the help
    // button.
    setTabOrder(m_bbOK, m_bbCancel);
    setTabOrder(m_bbCancel, m_nRandMin);
    setTabOrder(m_nRandMin, m_nRandMax);
    setTabOrder(m_nRandMax, m_nPrintOffset);
    setTabOrder(m_nPrintOffset, m_bbFont);
    setTabOrder(m_bbFont, m_cbSavePos);
    setTabOrder(m_cbSavePos, m_tbContextHelp);

    connect(m_bbOK, &QPushButton::clicked, this, &TPropsForm::bbOKClick);
    connect(m_bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_bbFont, &QPushButton::clicked, this, &TPropsForm::bbFontClick);
    connect(m_tbContextHelp, &QToolButton::clicked, this, &TPropsForm::tbContextHelpClick);
    // F1 anywhere in the dialog does what the help button does.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TPropsForm::tbContextHelpClick);
}

void TPropsForm::showEvent(QShowEvent *event)
{
    // Spontaneous shows and hides come from the window system, such as restoring a minimized
    // window; only the program's own show and hide reload the fields and add or remove the filter.
    if (!event->spontaneous())
        FormShow();
    FlatDialog::showEvent(event);
}

void TPropsForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        FormHide();
    FlatDialog::hideEvent(event);
}

void TPropsForm::FormShow()
{
    // centreOverOnce has its own guard; this flag also limits the first focus on OK to the first
    // showing.
    if (!m_shownBefore) {
        m_shownBefore = true;
        centreOverOnce(m_mainWindow);
        m_bbOK->setFocus();
    }
    // Reloaded at every showing, so values typed before a Cancel are discarded.
    m_nRandMin->setText(QString::number(m_settings.RandMin));
    m_nRandMax->setText(QString::number(m_settings.RandMax));
    m_nPrintOffset->setText(QString::number(m_settings.PrintOffset));
    m_cbSavePos->setChecked(m_settings.SavePosition);
    m_lHint->clear();
    // While the dialog is shown, hints go to its own label; the main
    // window's status bar keeps its last text.
    qApp->installEventFilter(this);
}

void TPropsForm::FormHide()
{
    // Removing the filter on hide stops the hint tracking, which otherwise would see the events of
    // every object in the application.
    qApp->removeEventFilter(this);
}

bool TPropsForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only the mouse entering or leaving widgets of this dialog updates the hint; all other events
    // pass on untouched.
    if ((type == QEvent::Enter || type == QEvent::Leave) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == this) {
            // Leaving a control puts the mouse over its parent, unless the
            // Enter of a sibling that follows says otherwise.
            if (type == QEvent::Enter)
                AppHint(longHintAt(widget));
            else if (widget != this)
                AppHint(longHintAt(widget->parentWidget()));
        }
    }
    // The base class decides whether the event is consumed; this filter never consumes one itself.
    return FlatDialog::eventFilter(watched, event);
}

void TPropsForm::AppHint(const QString &hint)
{
    // Only the long part that SplitHint takes from the hint reaches the label.
    m_lHint->setText(SplitHint(hint).longPart);
}

void TPropsForm::bbOKClick()
{
    bool valid = true;
    // Each value is stored as soon as it converts; the first text that does
    // not convert stops the rest, and what was stored before it stays.
    const auto apply = [&](QLineEdit *edit, const std::function<void(std::int32_t)> &store) {
        if (!valid)
            return;
        // ParseInteger yields either the value or a ConversionError, whose message the error box
        // shows.
        const Parsed<std::int32_t> parsed = ParseInteger(edit->text().toStdString());
        if (const auto *value = std::get_if<std::int32_t>(&parsed)) {
            store(*value);
            return;
        }
        valid = false;
        ShowErrorBox(m_dialogs, this, QString::fromStdString(std::get<ConversionError>(parsed).message));
    };
    // With "5", "x" and "10", RandMin becomes 5, an error box reports the failure on "x",
    // PrintOffset is left alone, and the dialog stays open.
    apply(m_nRandMin, [this](std::int32_t value) { m_settings.RandMin = value; });
    apply(m_nRandMax, [this](std::int32_t value) { m_settings.RandMax = value; });
    apply(m_nPrintOffset, [this](std::int32_t value) { m_settings.PrintOffset = static_cast<std::uint16_t>(value); });
    // Stored whether or not the numbers converted.
    m_settings.SavePosition = m_cbSavePos->isChecked();
    if (valid)
        accept();
}

// When chooseFont returns nothing, the stored print font stays as it was.
void TPropsForm::bbFontClick()
{
    // The font takes effect at once; Cancel in this dialog does not undo it.
    if (std::optional<FontSpec> chosen = m_fonts.chooseFont(this, m_settings.PrintFont))
        m_settings.PrintFont = *chosen;
}

void TPropsForm::tbContextHelpClick()
{
    // Opens help at the context named by HelpContext, both for the button and for F1.
    m_dialogs.help().showContext(HelpContext);
}

} // namespace vetrama
