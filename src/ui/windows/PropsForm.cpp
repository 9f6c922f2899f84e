#include "ui/windows/PropsForm.h"

#include "render/Images.h"
#include "ui/app/Actions.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Hints.h"
#include "ui/widgets/DialogMetrics.h"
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
#include <QStyleOptionGroupBox>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <variant>

namespace vetrama {

namespace {

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

QLineEdit *edit(const char *name, const QString &hint, QWidget *parent)
{
    auto *result = new QLineEdit(parent);
    result->setObjectName(QLatin1String(name));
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

int rightOf(const QWidget &widget)
{
    return widget.x() + widget.width();
}

int bottomOf(const QWidget &widget)
{
    return widget.y() + widget.height();
}

// The width, at least the given one, at which a group box's title, placed
// as the style places it, ends inside the box. The style may place the
// title by the box's width, so each try asks it again.
int titleNeeds(const QGroupBox &group, int width)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const int advance = group.fontMetrics().horizontalAdvance(group.title());
    for (int tries = 0; tries < 4; ++tries) {
        option.rect = QRect(0, 0, width, group.height());
        const QRect title
            = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
        const int missing = std::max(title.x() + advance, title.right() + 1) - width;
        if (missing <= 0)
            break;
        width += missing;
    }
    return width;
}

// The settings' language choices in the order of the box's items.
constexpr std::array<LanguageChoice, 3> LanguageItems{LanguageChoice::Automatic, LanguageChoice::Russian,
                                                      LanguageChoice::English};

} // namespace

TPropsForm::TPropsForm(Settings &settings, Dialogs &dialogs, QWidget &mainWindow, Building building)
    : FlatDialog(&mainWindow)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("PropsForm"));
    // Not displayed: the dialog has no caption bar.
    setWindowTitle(tr("Параметры программы"));
    setFixedSize(456, 168);
    setFont(DialogFont(font()));
    if (building == Building::AtOnce)
        ensureBuilt();
}

void TPropsForm::buildContent()
{
    sIcon = new TShape(StripeColour, this);
    sIcon->setObjectName(QStringLiteral("sIcon"));
    sClient = new TShape(Qt::white, this);
    sClient->setObjectName(QStringLiteral("sClient"));
    sButtons = new TShape(palette().color(QPalette::Button), this);
    sButtons->setObjectName(QStringLiteral("sButtons"));

    iIcon = new QLabel(this);
    iIcon->setObjectName(QStringLiteral("iIcon"));
    iIcon->setAlignment(Qt::AlignCenter);

    gbRandom = new QGroupBox(tr("Случайные значения:"), this);
    gbRandom->setObjectName(QStringLiteral("gbRandom"));
    makeWhite(gbRandom);
    lMin = label(tr("Минимум:"), "lMin", gbRandom);
    nRandMin = edit("nRandMin", tr("Нижняя граница для генерации случайных значений"), gbRandom);
    lMax = label(tr("Максимум:"), "lMax", gbRandom);
    nRandMax = edit("nRandMax", tr("Верхняя граница для генерации случайных значений"), gbRandom);
    // The group's title alone would name both boxes alike.
    lMin->setBuddy(nRandMin);
    lMax->setBuddy(nRandMax);
    nRandMin->setAccessibleName(tr("Случайные значения: минимум"));
    nRandMax->setAccessibleName(tr("Случайные значения: максимум"));

    gbPrinting = new QGroupBox(tr("Настройка печати:"), this);
    gbPrinting->setObjectName(QStringLiteral("gbPrinting"));
    makeWhite(gbPrinting);
    lPrintOffset = label(tr("Левый отступ:"), "lPrintOffset", gbPrinting);
    nPrintOffset = edit("nPrintOffset", tr("Размер отступа от левого края страницы"), gbPrinting);
    lPrintOffset->setBuddy(nPrintOffset);
    bbFont = new QPushButton(tr("Шрифт"), gbPrinting);
    bbFont->setObjectName(QStringLiteral("bbFont"));
    bbFont->setCursor(Qt::PointingHandCursor);
    bbFont->setAutoDefault(false);
    SetHint(*bbFont, tr("Задать параметры шрифта, используемого при печати"), Tooltip::Hidden);

    cbSavePos = new QCheckBox(tr("Сохранять состояние и положение главного окна"), this);
    cbSavePos->setObjectName(QStringLiteral("cbSavePos"));
    cbSavePos->setCursor(Qt::PointingHandCursor);
    makeWhite(cbSavePos);
    SetHint(*cbSavePos,
            tr("Открывать окно в том же положении и с теми же размерами, с какими оно было закрыто"),
            Tooltip::Hidden);

    cbDetailedLog = new QCheckBox(tr("Подробный журнал"), this);
    cbDetailedLog->setObjectName(QStringLiteral("cbDetailedLog"));
    cbDetailedLog->setCursor(Qt::PointingHandCursor);
    makeWhite(cbDetailedLog);
    SetHint(*cbDetailedLog,
            tr("Показывать в ходе решения константы приведения, оценки нулей и границы ветвей"),
            Tooltip::Hidden);

    makeRuleRows();

    tbHelp = new QToolBar(this);
    tbHelp->setObjectName(QStringLiteral("tbHelp"));
    tbHelp->setMovable(false);
    tbHelp->setContentsMargins(0, 0, 0, 0);
    tbHelp->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; padding: 0; }"));
    tbContextHelp = MakeHelpButton(tbHelp);
    tbHelp->addWidget(tbContextHelp);

    lHint = new QLabel(this);
    lHint->setObjectName(QStringLiteral("lHint"));
    lHint->setWordWrap(true);
    lHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    bbOK = new QPushButton(SolveGlyph(), tr("OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setDefault(true);
    bbOK->setCursor(Qt::PointingHandCursor);
    SetHint(*bbOK, tr("Сохранить новые параметры"), Tooltip::Hidden);

    bbCancel = new QPushButton(CloseGlyph(), tr("Отмена"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbCancel->setCursor(Qt::PointingHandCursor);
    SetHint(*bbCancel, tr("Закрыть окно без сохранения параметров"), Tooltip::Hidden);

    layOut();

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
    // The language last: it is seldom changed, and the keys from the
    // conventions reach the help button as they always did.
    setTabOrder(cbOrder, tbContextHelp);
    setTabOrder(tbContextHelp, cbLanguage);

    connect(bbOK, &QPushButton::clicked, this, &TPropsForm::bbOKClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbFont, &QPushButton::clicked, this, &TPropsForm::bbFontClick);
    connect(tbContextHelp, &QToolButton::clicked, this, &TPropsForm::tbContextHelpClick);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TPropsForm::tbContextHelpClick);
}

// The conventions and the language: each a label with its box under it.
void TPropsForm::makeRuleRows()
{
    struct Row
    {
        QString label;
        const char *labelName;
        const char *box;
        QStringList items;
        QString hint;
    };
    // The conventions' items are in the rules' order, the default first.
    const std::array<Row, 4> rows{{
        {tr("Оценка единственного нуля:"),
         "lForcedZero",
         "cbForcedZero",
         {tr("0"), tr("∞ (как у Литтла)")},
         tr("Штраф нуля, единственного в строке или столбце")},
        {tr("При равных границах:"),
         "lTie",
         "cbTie",
         {tr("включать ребро"), tr("исключать ребро")},
         tr("Какую ветвь продолжать при равных границах")},
        {tr("Порядок ветвей:"),
         "lOrder",
         "cbOrder",
         {tr("закончить спуск"), tr("сначала меньшая граница")},
         tr("Как продолжать итерации: по спускам или по границам")},
        // Named in both languages, so that whoever cannot read the one
        // finds the other; the languages' own names likewise.
        {tr("Язык / Language:"),
         "lLanguage",
         "cbLanguage",
         {tr("автоматически"), QStringLiteral("Русский"), QStringLiteral("English")},
         tr("Язык окон, журнала и справки")},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(row.box));
        box->addItems(row.items);
        box->setCursor(Qt::PointingHandCursor);
        SetHint(*box, row.hint, Tooltip::Hidden);
        box->setAccessibleName(row.label.chopped(1));
        QLabel *caption = label(row.label, row.labelName, this);
        caption->setBuddy(box);
        m_choiceLabels[i] = caption;
        m_choiceBoxes[i] = box;
    }
    cbForcedZero = m_choiceBoxes[0];
    cbTie = m_choiceBoxes[1];
    cbOrder = m_choiceBoxes[2];
    cbLanguage = m_choiceBoxes[3];
    lLanguageNote = label(tr("Язык будет изменён при следующем запуске программы."), "lLanguageNote", this);
    lLanguageNote->setWordWrap(true);
    lLanguageNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Every place below is the design's, scaled with the face (d). What grows
// for its text pushes what stands right of it or under it further, and
// the window grows by as much; with the design's face and texts nothing
// moves. The outlines: the stripe is d(137) wide, the white area's
// contents start at d(152) and end d(15) before the window's right edge,
// the buttons' strip is d(39) high.
void TPropsForm::layOut()
{
    const DesignScale d(font());
    const int stripe = d(137);
    const int left = d(152);
    constexpr int LabelGap = 4; // between a label's text and its edit

    iIcon->setGeometry(d(16), d(16), d(105), d(97));
    iIcon->setPixmap(RenderPicture(QStringLiteral(":/settings/tools.svg"), iIcon->size()));

    // The two groups side by side. In each, a label's edit keeps its
    // designed column unless the label reaches it; a group grows only where
    // a control would come nearer than d(8) to its right edge, or its title
    // needs more.
    const auto editBeside = [&](QLabel *caption, QPoint at, QLineEdit *field, QPoint fieldAt) {
        caption->move(at);
        caption->adjustSize();
        FitText(*caption);
        field->setGeometry(std::max(fieldAt.x(), rightOf(*caption) + d(LabelGap)), fieldAt.y(), d(33),
                           std::max(d(21), field->minimumSizeHint().height()));
    };
    editBeside(lMin, {d(14), d(24)}, nRandMin, {d(88), d(21)});
    editBeside(lMax, {d(14), d(48)}, nRandMax, {d(88), d(45)});
    const int randomColumn = std::max(nRandMin->x(), nRandMax->x());
    nRandMin->move(randomColumn, nRandMin->y());
    nRandMax->move(randomColumn, nRandMax->y());
    editBeside(lPrintOffset, {d(16), d(24)}, nPrintOffset, {d(96), d(22)});
    bbFont->setIcon(QIcon(RenderPicture(QStringLiteral(":/settings/font.svg"), {d(16), d(16)})));
    bbFont->setIconSize({d(16), d(16)});
    bbFont->setGeometry(d(16), d(48), d(75), d(25));
    FitText(*bbFont);
    const auto groupWidth
        = [&](const QGroupBox &group, int designed, std::initializer_list<QWidget *> inside) {
              int width = titleNeeds(group, designed);
              for (const QWidget *control : inside)
                  width = std::max(width, rightOf(*control) + d(8));
              return width;
          };
    const int groupHeight = std::max({d(81), bottomOf(*nRandMax) + d(15), bottomOf(*bbFont) + d(8)});
    gbRandom->setGeometry(left, d(16), groupWidth(*gbRandom, d(137), {nRandMin, nRandMax}), groupHeight);
    gbPrinting->setGeometry(rightOf(*gbRandom) + d(7), d(16),
                            groupWidth(*gbPrinting, d(145), {nPrintOffset, bbFont}), groupHeight);

    // The right end of the white area's contents: the design's, or further
    // where the groups or a box need it.
    int right = std::max(left + d(289), rightOf(*gbPrinting));
    for (QComboBox *box : m_choiceBoxes)
        right = std::max(right, left + d(12) + box->sizeHint().width());
    for (QLabel *caption : m_choiceLabels) {
        caption->adjustSize();
        FitText(*caption);
        right = std::max(right, left + caption->width());
    }

    // A check box as wide as its text needs. One that would reach the
    // white area's right outline starts further left instead, as far as
    // the stripe; one wider than that widens the window and keeps its
    // place.
    for (QCheckBox *box : {cbSavePos, cbDetailedLog}) {
        box->resize(d(289), d(17));
        FitText(*box);
        // Between the stripe's outline and the white area's.
        const int room = right + d(15) - 1 - (stripe + 1);
        if (box->width() > room)
            right = left + box->width();
    }
    const int width = right + d(15);
    const int outline = width - 1; // the white area's right outline column
    const auto placeCheckBox = [&](QCheckBox *box, int top) {
        box->move(left + box->width() > outline ? outline - box->width() : left, top);
    };
    placeCheckBox(cbSavePos, groupHeight + d(16) + d(7));
    placeCheckBox(cbDetailedLog, std::max(cbSavePos->y() + d(21), bottomOf(*cbSavePos) + d(2)));

    // The language's note under its box, wrapped at the contents' end.
    layOutChoiceRows(bottomOf(*cbDetailedLog), left);
    lLanguageNote->setGeometry(cbLanguage->x(), bottomOf(*cbLanguage) + d(2), right - cbLanguage->x(), 0);
    lLanguageNote->resize(lLanguageNote->width(), lLanguageNote->heightForWidth(lLanguageNote->width()));
    const int clientBottom = bottomOf(*lLanguageNote) + d(8);

    sIcon->setGeometry(0, 0, stripe, clientBottom);
    sClient->setGeometry(stripe, 0, width - stripe, clientBottom);

    // The strip at the bottom: the help button left, OK and Cancel right,
    // the hint label between them, as tall as the longest hint of the
    // dialog's controls needs at its width.
    tbHelp->setGeometry(d(9), clientBottom + d(8), d(23), d(23));
    tbHelp->setIconSize({d(16), d(16)});
    tbContextHelp->setFixedSize(d(23), d(22));
    for (QPushButton *button : {bbOK, bbCancel}) {
        button->resize(d(75), d(25));
        FitText(*button);
    }
    bbCancel->move(width - d(8) - bbCancel->width(), clientBottom + d(7));
    bbOK->move(bbCancel->x() - d(7) - bbOK->width(), clientBottom + d(7));
    lHint->setGeometry(d(40), clientBottom + d(6), bbOK->x() - d(10) - d(40), d(26));
    int hintHeight = lHint->height();
    for (const QWidget *control : findChildren<QWidget *>()) {
        if (control->statusTip().isEmpty())
            continue;
        lHint->setText(control->statusTip());
        hintHeight = std::max(hintHeight, lHint->heightForWidth(lHint->width()));
    }
    lHint->clear();
    lHint->resize(lHint->width(), hintHeight);
    const int strip = std::max({d(39), bottomOf(*lHint) + d(7) - clientBottom,
                                std::max(bottomOf(*bbOK), bottomOf(*bbCancel)) + d(7) - clientBottom});
    sButtons->setGeometry(0, clientBottom, width, strip);
    setFixedSize(width, clientBottom + strip);
}

// Each row is a label with its box under it: beside it, the longest label
// and item would not fit the white area's width. The boxes share one
// width, the widest one's, a step in from their labels.
void TPropsForm::layOutChoiceRows(int top, int left)
{
    const DesignScale d(font());
    int boxWidth = 0;
    for (QComboBox *box : m_choiceBoxes)
        boxWidth = std::max(boxWidth, box->sizeHint().width());
    int y = top;
    for (std::size_t i = 0; i < m_choiceBoxes.size(); ++i) {
        QLabel *caption = m_choiceLabels[i];
        caption->move(left, y + d(5));
        QComboBox *box = m_choiceBoxes[i];
        box->setGeometry(left + d(12), bottomOf(*caption) + d(2), boxWidth,
                         std::max(d(21), box->sizeHint().height()));
        y = bottomOf(*box);
    }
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
    const auto language = std::find(LanguageItems.begin(), LanguageItems.end(), m_settings.Language);
    cbLanguage->setCurrentIndex(language == LanguageItems.end() ? 0 : int(language - LanguageItems.begin()));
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
    const auto apply = [&](QLineEdit *edit, const QString &field,
                           const std::function<void(std::int32_t)> &store) {
        if (!valid)
            return;
        const Parsed<std::int32_t> parsed = ParseInteger(edit->text().toStdString());
        if (const auto *value = std::get_if<std::int32_t>(&parsed)) {
            store(*value);
            return;
        }
        valid = false;
        ShowErrorBox(
            m_dialogs, this,
            tr("Ошибка в поле «%1»: '%2' не является допустимым целым числом").arg(field, edit->text()));
    };
    // The random range is stored only as a pair the fill can draw from: a
    // minimum above the maximum is refused, and neither value is kept.
    std::optional<std::int32_t> randMin;
    std::optional<std::int32_t> randMax;
    apply(nRandMin, tr("Минимум"), [&](std::int32_t value) { randMin = value; });
    apply(nRandMax, tr("Максимум"), [&](std::int32_t value) { randMax = value; });
    if (randMin && randMax && *randMin > *randMax) {
        ShowErrorBox(m_dialogs, this, tr("Минимум случайных значений больше максимума."));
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
    apply(nPrintOffset, tr("Левый отступ"),
          [this](std::int32_t value) { m_settings.PrintOffset = static_cast<std::uint16_t>(value); });
    m_settings.SavePosition = cbSavePos->isChecked();
    m_settings.DetailedLog = cbDetailedLog->isChecked();
    // From the next solve on; a solve's continuation keeps its own.
    m_settings.Rules.forcedZero = cbForcedZero->currentIndex() == 1 ? ForcedZero::Infinite : ForcedZero::Zero;
    m_settings.Rules.tie = cbTie->currentIndex() == 1 ? TieRule::Exclude : TieRule::Include;
    m_settings.Rules.order = cbOrder->currentIndex() == 1 ? SearchOrder::BestFirst : SearchOrder::Descent;
    // Stored now, spoken from the next start on.
    m_settings.Language = LanguageItems[std::size_t(std::max(0, cbLanguage->currentIndex()))];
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
