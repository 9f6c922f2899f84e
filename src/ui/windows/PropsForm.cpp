#include "ui/windows/PropsForm.h"

#include "render/Images.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Hints.h"
#include "ui/windows/PrintFontDialog.h"

#include "core/NumberText.h"
#include "io/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <variant>

namespace vetrama {

namespace {

QLabel *label(const QString &text, QPoint at, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->move(at);
    result->adjustSize();
    return result;
}

// The places of the layout were measured for a narrower face than the one
// the system may stand in for it. Each text keeps its place and gets the
// width it needs; where a label would then reach under the edit beside it,
// the edit makes room, at least this far from the label's text.
constexpr int LabelGap = 4;

void makeRoomBeside(const QLabel &label, QLineEdit &edit)
{
    const int needed = label.geometry().right() + 1 + LabelGap;
    if (edit.x() < needed)
        edit.move(needed, edit.y());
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
    // A button (the check box) fills with the button colour.
    // The desktop's ground of texts: white in a light theme.
    const QColor ground = palette.color(QPalette::Base);
    palette.setColor(QPalette::Window, ground);
    palette.setColor(widget->backgroundRole(), ground);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The long hint of the control or of the nearest enclosing control that
// has one; empty if none.
QString longHintAt(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
    }
    return {};
}

} // namespace

TPropsForm::TPropsForm(Settings &settings, Dialogs &dialogs, QWidget &mainWindow, Building building)
    : FlatDialog(&mainWindow)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("PropsForm"));
    // Not displayed: the dialog has no caption bar.
    setWindowTitle(QStringLiteral("Параметры программы"));
    setFixedSize(456, 168);
    QFont dialogFont = font();
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    if (building == Building::AtOnce)
        ensureBuilt();
}

void TPropsForm::buildContent()
{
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
    iIcon->setPixmap(RenderPicture(QStringLiteral(":/settings/tools.svg"), iIcon->size()));

    auto *gbRandom = new QGroupBox(QStringLiteral("Случайные значения:"), this);
    gbRandom->setObjectName(QStringLiteral("gbRandom"));
    gbRandom->setGeometry(152, 16, 137, 81);
    makeWhite(gbRandom);
    QLabel *lMin = label(QStringLiteral("Минимум:"), {14, 24}, gbRandom);
    lMin->setObjectName(QStringLiteral("lMin"));
    nRandMin = edit("nRandMin", {88, 21, 33, 21},
                    QStringLiteral("Нижняя граница для генерации случайных значений"), gbRandom);
    QLabel *lMax = label(QStringLiteral("Максимум:"), {14, 48}, gbRandom);
    lMax->setObjectName(QStringLiteral("lMax"));
    nRandMax = edit("nRandMax", {88, 45, 33, 21},
                    QStringLiteral("Верхняя граница для генерации случайных значений"), gbRandom);
    makeRoomBeside(*lMin, *nRandMin);
    makeRoomBeside(*lMax, *nRandMax);
    // The group's title alone would name both boxes alike.
    lMin->setBuddy(nRandMin);
    lMax->setBuddy(nRandMax);
    nRandMin->setAccessibleName(tr("Случайные значения: минимум"));
    nRandMax->setAccessibleName(tr("Случайные значения: максимум"));

    auto *gbPrinting = new QGroupBox(QStringLiteral("Настройка печати:"), this);
    gbPrinting->setObjectName(QStringLiteral("gbPrinting"));
    gbPrinting->setGeometry(296, 16, 145, 81);
    makeWhite(gbPrinting);
    QLabel *lPrintOffset = label(QStringLiteral("Левый отступ:"), {16, 24}, gbPrinting);
    lPrintOffset->setObjectName(QStringLiteral("lPrintOffset"));
    nPrintOffset = edit("nPrintOffset", {96, 22, 33, 21},
                        QStringLiteral("Размер отступа от левого края страницы"), gbPrinting);
    makeRoomBeside(*lPrintOffset, *nPrintOffset);
    lPrintOffset->setBuddy(nPrintOffset);
    bbFont = new QPushButton(QIcon(RenderPicture(QStringLiteral(":/settings/font.svg"), {16, 16})),
                             QStringLiteral("Шрифт"), gbPrinting);
    bbFont->setObjectName(QStringLiteral("bbFont"));
    bbFont->setGeometry(16, 48, 75, 25);
    bbFont->setCursor(Qt::PointingHandCursor);
    bbFont->setAutoDefault(false);
    SetHint(*bbFont, QStringLiteral("Задать параметры шрифта, используемого при печати"), Tooltip::Hidden);

    cbSavePos = new QCheckBox(QStringLiteral("Сохранять состояние и положение главного окна"), this);
    cbSavePos->setObjectName(QStringLiteral("cbSavePos"));
    cbSavePos->setGeometry(152, 104, 289, 17);
    // As wide as its text needs; if that runs past the white area's
    // outline, it starts further left instead.
    const QSize box = cbSavePos->sizeHint();
    cbSavePos->resize(std::max(cbSavePos->width(), box.width()), std::max(cbSavePos->height(), box.height()));
    const int clientRight = sClient->geometry().right(); // the outline's column
    if (cbSavePos->geometry().right() >= clientRight)
        cbSavePos->move(clientRight - cbSavePos->width(), cbSavePos->y());
    cbSavePos->setCursor(Qt::PointingHandCursor);
    makeWhite(cbSavePos);
    SetHint(
        *cbSavePos,
        QStringLiteral("Открывать окно в том же положении и с теми же размерами, с какими оно было закрыто"),
        Tooltip::Hidden);

    tbHelp = new QToolBar(this);
    tbHelp->setObjectName(QStringLiteral("tbHelp"));
    tbHelp->setGeometry(9, 137, 23, 23);
    tbHelp->setMovable(false);
    tbHelp->setIconSize({16, 16});
    tbHelp->setContentsMargins(0, 0, 0, 0);
    tbHelp->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; padding: 0; }"));
    tbContextHelp = new QToolButton(tbHelp);
    tbContextHelp->setObjectName(QStringLiteral("tbContextHelp"));
    tbContextHelp->setIcon(ImageListIcon(ImageIndex::HelpContext));
    tbContextHelp->setAutoRaise(true);
    tbContextHelp->setCursor(Qt::PointingHandCursor);
    tbContextHelp->setFixedSize(23, 22);
    SetHint(*tbContextHelp, QStringLiteral("Справка|Вызов контекстной справки"), Tooltip::Shown);
    tbContextHelp->setAccessibleName(tr("Справка"));
    tbHelp->addWidget(tbContextHelp);

    lHint = new QLabel(this);
    lHint->setObjectName(QStringLiteral("lHint"));
    lHint->setGeometry(40, 135, 241, 26);
    lHint->setWordWrap(true);
    lHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    bbOK = new QPushButton(SolveGlyph(), QStringLiteral("OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setGeometry(291, 136, 75, 25);
    bbOK->setDefault(true);
    bbOK->setCursor(Qt::PointingHandCursor);
    SetHint(*bbOK, QStringLiteral("Сохранить новые параметры"), Tooltip::Hidden);

    bbCancel = new QPushButton(CloseGlyph(), QStringLiteral("Отмена"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbCancel->setGeometry(373, 136, 75, 25);
    bbCancel->setCursor(Qt::PointingHandCursor);
    SetHint(*bbCancel, QStringLiteral("Закрыть окно без сохранения параметров"), Tooltip::Hidden);

    // The detailed log takes a row of its own under the placement's check
    // box: the stripe and the white area grow by it, and what lies below
    // them moves down.
    constexpr int DetailedLogRow = 21;
    sIcon->resize(sIcon->width(), sIcon->height() + DetailedLogRow);
    sClient->resize(sClient->width(), sClient->height() + DetailedLogRow);
    for (QWidget *below : std::initializer_list<QWidget *>{sButtons, tbHelp, lHint, bbOK, bbCancel})
        below->move(below->x(), below->y() + DetailedLogRow);
    setFixedSize(width(), height() + DetailedLogRow);
    cbDetailedLog = new QCheckBox(QStringLiteral("Подробный журнал"), this);
    cbDetailedLog->setObjectName(QStringLiteral("cbDetailedLog"));
    cbDetailedLog->setGeometry(152, cbSavePos->y() + DetailedLogRow, 289, 17);
    cbDetailedLog->resize(cbDetailedLog->width(),
                          std::max(cbDetailedLog->height(), cbDetailedLog->sizeHint().height()));
    cbDetailedLog->setCursor(Qt::PointingHandCursor);
    makeWhite(cbDetailedLog);
    SetHint(*cbDetailedLog,
            QStringLiteral("Показывать в ходе решения константы приведения, оценки нулей и границы ветвей"),
            Tooltip::Hidden);

    // The conventions take a row each under the detailed log, which grows
    // the dialog as the detailed log's row did.
    const int clientBottom = sClient->y() + sClient->height();
    const int rulesGrown = addRuleRows(cbDetailedLog->geometry().bottom() + 1) - clientBottom;
    sIcon->resize(sIcon->width(), sIcon->height() + rulesGrown);
    sClient->resize(sClient->width(), sClient->height() + rulesGrown);
    for (QWidget *below : std::initializer_list<QWidget *>{sButtons, tbHelp, lHint, bbOK, bbCancel})
        below->move(below->x(), below->y() + rulesGrown);
    setFixedSize(width(), height() + rulesGrown);

    // The hint label is as tall as the longest hint of the dialog's
    // controls needs at its width. Where a wider face needs more lines than
    // the layout's two, the strip at the bottom, and the dialog with it,
    // grows by as much; everything keeps its place.
    int hintHeight = lHint->height();
    for (const QWidget *control : findChildren<QWidget *>()) {
        if (control->statusTip().isEmpty())
            continue;
        lHint->setText(control->statusTip());
        hintHeight = std::max(hintHeight, lHint->heightForWidth(lHint->width()));
    }
    lHint->clear();
    const int grown = hintHeight - lHint->height();
    lHint->resize(lHint->width(), hintHeight);
    sButtons->resize(sButtons->width(), sButtons->height() + grown);
    setFixedSize(width(), height() + grown);

    setTabOrder(bbOK, bbCancel);
    setTabOrder(bbCancel, nRandMin);
    setTabOrder(nRandMin, nRandMax);
    setTabOrder(nRandMax, nPrintOffset);
    setTabOrder(nPrintOffset, bbFont);
    setTabOrder(bbFont, cbSavePos);
    setTabOrder(cbSavePos, cbDetailedLog);
    setTabOrder(cbDetailedLog, cbForcedZero);
    setTabOrder(cbForcedZero, cbTie);
    setTabOrder(cbTie, cbOrder);
    setTabOrder(cbOrder, tbContextHelp);

    connect(bbOK, &QPushButton::clicked, this, &TPropsForm::bbOKClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbFont, &QPushButton::clicked, this, &TPropsForm::bbFontClick);
    connect(tbContextHelp, &QToolButton::clicked, this, &TPropsForm::tbContextHelpClick);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TPropsForm::tbContextHelpClick);
}

// Each convention is a label with its box under it: beside it, the longest
// label and item would not fit the white area's width. The boxes share
// one width, the widest one's, a step in from their labels. Returns where
// the white area must end to hold them with the margin it keeps below.
int TPropsForm::addRuleRows(int top)
{
    constexpr int Left = 152;
    constexpr int Indent = 12;
    constexpr int LabelToBox = 2;
    constexpr int RowGap = 5;
    constexpr int BottomMargin = 8;
    struct Row
    {
        const char *label;
        const char *labelName;
        const char *box;
        QString first;
        QString second;
        QString hint;
    };
    const std::array<Row, 3> rows{{
        {"Оценка единственного нуля:", "lForcedZero", "cbForcedZero", QStringLiteral("0"),
         QStringLiteral("∞ (как у Литтла)"),
         QStringLiteral("Штраф нуля, единственного в строке или столбце")},
        {"При равных границах:", "lTie", "cbTie", QStringLiteral("включать ребро"),
         QStringLiteral("исключать ребро"), QStringLiteral("Какую ветвь продолжать при равных границах")},
        {"Порядок ветвей:", "lOrder", "cbOrder", QStringLiteral("закончить спуск"),
         QStringLiteral("сначала меньшая граница"),
         QStringLiteral("Как продолжать итерации: по спускам или по границам")},
    }};
    std::array<QComboBox *, 3> boxes{};
    int boxWidth = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(row.box));
        // The items' order is the rules' order: the default first.
        box->addItems({row.first, row.second});
        box->setCursor(Qt::PointingHandCursor);
        SetHint(*box, row.hint, Tooltip::Hidden);
        boxWidth = std::max(boxWidth, box->sizeHint().width());
        boxes[i] = box;
    }
    int y = top;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString text = QString::fromUtf8(rows[i].label);
        QLabel *caption = label(text, {Left, y + RowGap}, this);
        caption->setObjectName(QLatin1String(rows[i].labelName));
        caption->resize(caption->width(), std::max(caption->height(), caption->fontMetrics().height()));
        caption->setBuddy(boxes[i]);
        QComboBox *box = boxes[i];
        box->setAccessibleName(text.chopped(1));
        box->setGeometry(Left + Indent, caption->geometry().bottom() + 1 + LabelToBox, boxWidth,
                         std::max(21, box->sizeHint().height()));
        y = box->geometry().bottom() + 1;
    }
    cbForcedZero = boxes[0];
    cbTie = boxes[1];
    cbOrder = boxes[2];
    return y + BottomMargin;
}

void TPropsForm::showEvent(QShowEvent *event)
{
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
    if (!m_shownBefore) {
        m_shownBefore = true;
        centreOverOnce(m_mainWindow);
        bbOK->setFocus();
    }
    nRandMin->setText(QString::number(m_settings.RandMin));
    nRandMax->setText(QString::number(m_settings.RandMax));
    nPrintOffset->setText(QString::number(m_settings.PrintOffset));
    cbSavePos->setChecked(m_settings.SavePosition);
    cbDetailedLog->setChecked(m_settings.DetailedLog);
    cbForcedZero->setCurrentIndex(m_settings.Rules.forcedZero == ForcedZero::Infinite ? 1 : 0);
    cbTie->setCurrentIndex(m_settings.Rules.tie == TieRule::Exclude ? 1 : 0);
    cbOrder->setCurrentIndex(m_settings.Rules.order == SearchOrder::BestFirst ? 1 : 0);
    lHint->clear();
    // While the dialog is shown, hints go to its own label; the main
    // window's status bar keeps its last text.
    qApp->installEventFilter(this);
}

void TPropsForm::FormHide()
{
    qApp->removeEventFilter(this);
}

bool TPropsForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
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
    return FlatDialog::eventFilter(watched, event);
}

void TPropsForm::AppHint(const QString &hint)
{
    lHint->setText(SplitHint(hint).longPart);
}

void TPropsForm::bbOKClick()
{
    bool valid = true;
    // Each value is stored as soon as it converts; the first text that does
    // not convert stops the rest, and what was stored before it stays.
    // The message names the field by its label.
    const auto apply
        = [&](QLineEdit *edit, const QString &field, const std::function<void(std::int32_t)> &store) {
              if (!valid)
                  return;
              const Parsed<std::int32_t> parsed = ParseInteger(edit->text().toStdString());
              if (const auto *value = std::get_if<std::int32_t>(&parsed)) {
                  store(*value);
                  return;
              }
              valid = false;
              ShowErrorBox(m_dialogs, this,
                           QStringLiteral("Ошибка в поле «%1»: '%2' не является допустимым целым числом")
                               .arg(field, edit->text()));
          };
    // The random range is stored only as a pair the fill can draw from: a
    // minimum above the maximum is refused, and neither value is kept.
    std::optional<std::int32_t> randMin;
    std::optional<std::int32_t> randMax;
    apply(nRandMin, QStringLiteral("Минимум"), [&](std::int32_t value) { randMin = value; });
    apply(nRandMax, QStringLiteral("Максимум"), [&](std::int32_t value) { randMax = value; });
    if (randMin && randMax && *randMin > *randMax) {
        ShowErrorBox(m_dialogs, this, QStringLiteral("Минимум случайных значений больше максимума."));
        nRandMin->setFocus();
        nRandMin->selectAll();
        return;
    }
    // A minimum that converted before the maximum failed is kept, as every
    // value before the first that does not convert is.
    if (randMin)
        m_settings.RandMin = *randMin;
    if (randMax)
        m_settings.RandMax = *randMax;
    apply(nPrintOffset, QStringLiteral("Левый отступ"),
          [this](std::int32_t value) { m_settings.PrintOffset = static_cast<std::uint16_t>(value); });
    m_settings.SavePosition = cbSavePos->isChecked();
    m_settings.DetailedLog = cbDetailedLog->isChecked();
    // From the next solve on; a solve's continuation keeps its own.
    m_settings.Rules.forcedZero = cbForcedZero->currentIndex() == 1 ? ForcedZero::Infinite : ForcedZero::Zero;
    m_settings.Rules.tie = cbTie->currentIndex() == 1 ? TieRule::Exclude : TieRule::Include;
    m_settings.Rules.order = cbOrder->currentIndex() == 1 ? SearchOrder::BestFirst : SearchOrder::Descent;
    if (valid)
        accept();
}

void TPropsForm::bbFontClick()
{
    // The font takes effect at once; Cancel in this dialog does not undo it.
    PrintFontDialog FontDlg(m_settings.PrintFont, this);
    if (m_dialogs.execModal(FontDlg) == QDialog::Accepted)
        m_settings.PrintFont = FontDlg.chosenFont();
}

void TPropsForm::tbContextHelpClick()
{
    m_dialogs.help().showContext(HelpContext::Parameters);
}

} // namespace vetrama
