#include "ui/windows/TaskForm.h"

#include "render/Images.h"
#include "render/ResultsFiles.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Hints.h"
#include "ui/app/LocaleFormat.h"
#include "ui/app/TaskFiles.h"
#include "ui/widgets/DialogMetrics.h"
#include "ui/widgets/FocusFrame.h"
#include "ui/widgets/UpDown.h"

#include "core/NumberText.h"
#include "core/TaskInput.h"
#include "io/FileIo.h"
#include "io/TaskFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <variant>

namespace vetrama {

namespace {

// Made when asked for, in the language installed.
QString taskDialogTitle()
{
    return TTaskForm::tr("Условие задачи");
}

QStringList taskFileFilters()
{
    return {TTaskForm::tr("Условие задачи коммивояжера (*.vtq)"), TTaskForm::tr("Все файлы (*)")};
}
const QString TaskFileSuffix = QStringLiteral("vtq");

constexpr int MinCities = 3;
// The window as it is for up to ClassicMaxCities cities, at the design's
// face and texts.
constexpr int FormWidth = 408;
constexpr int FormHeight = 231;

int rightOf(const QWidget &widget)
{
    return widget.x() + widget.width();
}

int bottomOf(const QWidget &widget)
{
    return widget.y() + widget.height();
}

QString infinityText()
{
    return QString::fromUtf8(InfinityText.data(), static_cast<qsizetype>(InfinityText.size()));
}

// A forbidden move is shown as the diagonal, the log and the task text
// write it, and as it may be typed.
QString cellText(double value, const NumberFormat &format)
{
    if (IsInfinite(value))
        return infinityText();
    return QString::fromStdString(FormatNumber(value, format));
}

} // namespace

TTaskForm::TTaskForm(QWidget *mainForm, ProblemState &problem, const Settings &settings, RandomEngine &random,
                     Dialogs &dialogs, RecentTaskList &recentTasks, Building building)
    : FlatDialog(mainForm)
    , m_problem(problem)
    , m_settings(settings)
    , m_random(random)
    , m_dialogs(dialogs)
    , m_recentTasks(recentTasks)
{
    setObjectName(QStringLiteral("TaskForm"));
    setWindowTitle(tr("Условие задачи (матрица стоимостей)"));
    setFixedSize(FormWidth, FormHeight);
    QFont dialogFont = DialogFont(font());
    dialogFont.setBold(true);
    setFont(dialogFont);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    // A task file dropped anywhere on the window is loaded.
    AcceptTaskFileDrops(*this, [this](const QString &path) { loadTaskFile(path); });
    FormCreate();
    if (building == Building::AtOnce)
        ensureBuilt();
}

TTaskForm::~TTaskForm() = default;

void TTaskForm::buildContent()
{
    // The glyphs are designed for the 11-pixel face too.
    const DesignScale d(font());
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };

    sIcon = named(new TShape(QColor(0, 128, 192), this), "sIcon");
    iIcon = named(new QLabel(this), "iIcon");
    iIcon->setAlignment(Qt::AlignCenter);
    iIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    sClient = named(new TShape(Qt::white, this), "sClient");
    sButtons = named(new TShape(palette().color(QPalette::Button), this), "sButtons");

    lVariant = named(new QLabel(tr("Вариант:"), this), "lVariant");
    lVariant->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nVariant = named(new QLineEdit(QString::number(m_initialVariant), this), "nVariant");
    nVariant->setReadOnly(true);
    udVariant = named(new TUpDown(this), "udVariant");
    udVariant->setRange(1, MaxEditorVariant);
    udVariant->setAssociate(nVariant);
    udVariant->setPosition(m_initialVariant);

    lCities = named(new QLabel(tr("Городов:"), this), "lCities");
    // Unlike lVariant, its text sits at the top of its box: both texts then
    // start on the same line.
    lCities->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nCities = named(new QLineEdit(QString::number(m_initialCities), this), "nCities");
    nCities->setReadOnly(true);
    udCities = named(new TUpDown(this), "udCities");
    udCities->setRange(MinCities, MaxCities);
    udCities->setAssociate(nCities);
    udCities->setPosition(m_initialCities);
    lVariant->setBuddy(nVariant);
    lCities->setBuddy(nCities);
    udVariant->setAccessibleName(tr("Изменить номер варианта"));
    udCities->setAccessibleName(tr("Изменить число городов"));
    for (QLabel *label : {lVariant, lCities}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }

    sHLine = named(new TShape(QColor(), this), "sHLine");

    Costs = named(new TCostGrid(
                      m_costs, [this](int col, int row) { return CostsGetEditMask(col, row); }, this),
                  "Costs");
    Costs->setAccessibleName(tr("Матрица стоимостей"));

    auto makeBar = [this, &named](const char *name) {
        auto *bar = named(new QToolBar(this), name);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setContentsMargins(0, 0, 0, 0);
        return bar;
    };
    auto addButton = [&d](QToolBar *bar, const char *name, ImageIndex image, const QString &caption,
                          const QString &hint) {
        auto *action = bar->addAction(ImageListIcon(image, d(16)), caption);
        action->setObjectName(QLatin1String(name));
        SetHint(*action, hint);
        QWidget *button = bar->widgetForAction(action);
        button->setObjectName(QLatin1String(name));
        button->setCursor(Qt::PointingHandCursor);
        // Reached by Tab like every other control: a keyboard user
        // loads and saves too.
        button->setFocusPolicy(Qt::TabFocus);
        return action;
    };
    tbHelp = makeBar("tbHelp");
    connect(addButton(tbHelp, "tbContextHelp", ImageIndex::HelpContext, tr("Справка"),
                      tr("Справка|Вызов контекстной справки")),
            &QAction::triggered, this, &TTaskForm::tbContextHelpClick);
    tbLS = makeBar("tbLS");
    QAction *tbLoad = addButton(tbLS, "tbLoad", ImageIndex::OpenFolder, tr("Загрузить условие"),
                                tr("Загрузить условие|Загрузить условие задачи"));
    connect(tbLoad, &QAction::triggered, this, &TTaskForm::tbLoadClick);
    // The button's arrow (or Down on the button) opens the recent files.
    pmRecent = new QMenu(this);
    pmRecent->setObjectName(QStringLiteral("pmRecent"));
    QAction *pmRecentCaption = pmRecent->addAction(tr("Недавние задачи:"));
    pmRecentCaption->setObjectName(QStringLiteral("pmRecentCaption"));
    pmRecentCaption->setEnabled(false);
    pmRecent->addSeparator();
    QAction *pmRecentNone = pmRecent->addAction(tr("(нет)"));
    pmRecentNone->setObjectName(QStringLiteral("pmRecentNone"));
    pmRecentNone->setEnabled(false);
    connect(pmRecent, &QMenu::aboutToShow, this, &TTaskForm::fillRecentMenu);
    if (auto *loadButton = qobject_cast<QToolButton *>(tbLS->widgetForAction(tbLoad))) {
        loadButton->setMenu(pmRecent);
        loadButton->setPopupMode(QToolButton::MenuButtonPopup);
        loadButton->installEventFilter(this);
    }
    connect(addButton(tbLS, "tbSave", ImageIndex::Diskette, tr("Сохранить условие"),
                      tr("Сохранить условие|Сохранить условие задачи")),
            &QAction::triggered, this, &TTaskForm::tbSaveClick);

    RandomBtn = named(new QPushButton(tr("Случайно"), this), "RandomBtn");
    SetHint(*RandomBtn, tr("Заполнить таблицу случайным образом"), Tooltip::Shown);
    connect(RandomBtn, &QPushButton::clicked, this, &TTaskForm::RandomBtnClick);

    bbOK = named(new QPushButton(SolveGlyph(d(16)), tr("Решить"), this), "bbOK");
    SetHint(*bbOK, tr("Решить задачу с текущей матрицей стоимостей"), Tooltip::Hidden);
    connect(bbOK, &QPushButton::clicked, this, &TTaskForm::bbOKClick);

    bbCancel = named(new QPushButton(CloseGlyph(d(15)), tr("Закрыть"), this), "bbCancel");
    SetHint(*bbCancel, tr("Закрыть окно не решая задачу"), Tooltip::Hidden);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons' texts are not bold.
    QFont plain = font();
    plain.setBold(false);
    for (QPushButton *button : {RandomBtn, bbOK, bbCancel}) {
        button->setFont(plain);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
    }
    bbOK->setDefault(true);
    // The style draws the default button's outline in its focus colour, and
    // the help button's icon covers the style's focus frame: both show the
    // focus a frame of their own.
    ShowFocusFrame(*bbOK, 3);
    ShowFocusFrame(*tbHelp->findChild<QWidget *>(QStringLiteral("tbContextHelp")), 0);

    // The tool bars take part through their buttons.
    QWidget *order[] = {RandomBtn,
                        Costs,
                        bbOK,
                        bbCancel,
                        nVariant,
                        udVariant,
                        nCities,
                        udCities,
                        tbLS->findChild<QWidget *>(QStringLiteral("tbLoad")),
                        tbLS->findChild<QWidget *>(QStringLiteral("tbSave")),
                        tbHelp->findChild<QWidget *>(QStringLiteral("tbContextHelp"))};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // F1 in the editor asks for its own topic.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TTaskForm::tbContextHelpClick);
    connect(nCities, &QLineEdit::textChanged, this, &TTaskForm::nCitiesChange);
    fitWindowToCities(m_initialCities);
}

void TTaskForm::fitWindowToCities(int n)
{
    if (isBuilt()) {
        layOut(n);
        return;
    }
    // Until the controls are made, the design's size: each city past five
    // adds a column and a row to the grid, and the window grows by as much.
    const int extra = std::max(0, n - ClassicMaxCities);
    setFixedSize(FormWidth + extra * (TCostGrid::DefaultColWidth + TCostGrid::GridLineWidth),
                 FormHeight + extra * (TCostGrid::DefaultRowHeight + TCostGrid::GridLineWidth));
}

// Every place below is the design's, scaled with the face (d). The grid's
// area shows at least five cities; each city past five adds a column and a
// row, and the window grows by as much, the buttons keeping to its bottom
// and the two on the right to its right edge. What grows for its text
// pushes what stands right of it further, and the window grows with it;
// with the design's face and texts nothing moves. The outlines of the
// shapes and the grid's lines stay one pixel at any face.
void TTaskForm::layOut(int cities)
{
    const DesignScale d(font());
    const int stripe = d(129);
    const int rowNeeds = layOutTopRow();
    // The line under the top row, and the grid under it inside the white
    // area's outline.
    const int lineTop = std::max({d(34), bottomOf(*lVariant) + d(6), bottomOf(*lCities) + d(6),
                                  bottomOf(*nVariant) + d(6), bottomOf(*nCities) + d(6)});
    Costs->setCellSize(d(TCostGrid::DefaultColWidth),
                       std::max(d(TCostGrid::DefaultRowHeight), Costs->fontMetrics().height() + d(4)));
    const QSize grid = Costs->sizeFor(std::max(cities, ClassicMaxCities));
    const int width = std::max({stripe + 1 + grid.width() + 1, rowNeeds, sizeStripButtons()});
    const int clientBottom = std::max(lineTop + 1 + grid.height() + 1, d(16) + d(63) + d(15));
    sHLine->setGeometry(stripe + 1, lineTop, width - stripe - 2, 1);
    // The grid fills the white area: where the window is wider or taller
    // than its cells need, the grid's own white shows beyond them, as it
    // does beyond the cells of fewer than five cities.
    Costs->setGeometry(stripe + 1, lineTop + 1, width - stripe - 2, clientBottom - lineTop - 2);
    iIcon->setGeometry(d(16), d(16), d(97), clientBottom - d(16) - d(15));
    iIcon->setPixmap(TaskPicture({d(55), d(63)}));

    sIcon->setGeometry(0, 0, stripe, clientBottom);
    sClient->setGeometry(stripe, 0, width - stripe, clientBottom);
    const int strip = placeStripButtons(clientBottom, width);
    sButtons->setGeometry(0, clientBottom, width, strip);
    setFixedSize(width, clientBottom + strip);
}

// Each label ends a pixel before its box and may start as far left as the
// white area (the count's as its neighbour's spin); a label longer than
// that pushes its box, and what follows it, to the right.
int TTaskForm::layOutTopRow()
{
    const DesignScale d(font());
    const int top = d(7);
    const int gap = d(1);
    const int boxHeight = std::max(d(21), LineEditNeeds(*nVariant, nVariant->text()).height());
    const int boxWidth
        = std::max({d(33), LineEditNeeds(*nVariant, QString::number(udVariant->maximum())).width(),
                    LineEditNeeds(*nCities, QString::number(udCities->maximum())).width()});
    for (QLabel *label : {lVariant, lCities}) {
        label->resize(0, d(17));
        FitText(*label);
    }

    const int variantFrom = d(129) + d(2);
    nVariant->setGeometry(std::max(d(210), variantFrom + lVariant->width() + gap), top, boxWidth, boxHeight);
    lVariant->move(std::min(d(154), nVariant->x() - gap - lVariant->width()), d(8));
    udVariant->setGeometry(rightOf(*nVariant), top, d(17), boxHeight);

    // As far as the variant's spin has moved, the count's place moves too.
    const int shift = rightOf(*udVariant) - d(260);
    const int citiesFrom = rightOf(*udVariant) + gap;
    nCities->setGeometry(std::max(d(330) + shift, citiesFrom + lCities->width() + gap), top, boxWidth,
                         boxHeight);
    lCities->move(std::min(d(274) + shift, nCities->x() - gap - lCities->width()), d(10));
    udCities->setGeometry(rightOf(*nCities), top, d(16), boxHeight);
    return rightOf(*udCities) + d(29);
}

int TTaskForm::sizeStripButtons()
{
    const DesignScale d(font());
    for (QToolBar *bar : {tbHelp, tbLS})
        bar->setIconSize({d(16), d(16)});
    bbOK->setIconSize({d(16), d(16)});
    bbCancel->setIconSize({d(15), d(15)});
    tbHelp->resize(d(23), d(25));
    tbLS->adjustSize();
    for (QPushButton *button : {RandomBtn, bbOK, bbCancel}) {
        button->resize(d(75), d(25));
        FitText(*button);
    }
    const int randomFrom = std::max(d(147), d(64) + tbLS->width() + d(8));
    return randomFrom + RandomBtn->width() + d(13) + bbOK->width() + d(13) + bbCancel->width() + d(10);
}

// The help and the load and save bars left, the random fill after them,
// the solve and close buttons at the right edge.
int TTaskForm::placeStripButtons(int top, int width)
{
    const DesignScale d(font());
    tbHelp->move(d(8), top + d(7));
    tbLS->move(d(64), top + d(6));
    RandomBtn->move(std::max(d(147), rightOf(*tbLS) + d(8)), top + d(7));
    bbCancel->move(width - d(10) - bbCancel->width(), top + d(7));
    bbOK->move(bbCancel->x() - d(13) - bbOK->width(), top + d(7));
    // The load bar is taller than the buttons: it may come as near to the
    // window's edge as it does at the design's face.
    int bottom = std::max({bottomOf(*tbHelp), bottomOf(*tbLS)}) + d(2);
    for (const QPushButton *button : {RandomBtn, bbOK, bbCancel})
        bottom = std::max(bottom, bottomOf(*button) + d(7));
    return std::max(d(39), bottom - top);
}

void TTaskForm::FormCreate()
{
    m_problem.CityCount = ClassicMaxCities;
    const QString infinity = infinityText();
    for (int k = 1; k <= MaxCities; ++k) {
        m_costs.setCell(k, 0, QString::number(k));
        m_costs.setCell(0, k, QString::number(k));
        m_costs.setCell(k, k, infinity);
    }
    // The rows and columns past five start as the first five show a fresh
    // task, so a count stepped up shows a task to be filled in.
    for (int r = 1; r <= MaxCities; ++r)
        for (int c = 1; c <= MaxCities; ++c)
            if (r != c && (r > ClassicMaxCities || c > ClassicMaxCities))
                m_costs.setCell(c, r, QStringLiteral("0"));
}

QString TTaskForm::variantText()
{
    ensureBuilt();
    return nVariant->text();
}

std::string TTaskForm::label(int city) const
{
    return m_costs.cell(city, 0).toStdString();
}

int TTaskForm::shownCityCount()
{
    ensureBuilt();
    const Parsed<std::int32_t> count = ParseInteger(nCities->text().toStdString());
    if (const auto *value = std::get_if<std::int32_t>(&count);
        value && *value >= MinCities && *value <= MaxCities)
        return *value;
    return 0;
}

void TTaskForm::FormShow()
{
    // The accepted task as the user wrote it: with the separator typed.
    const NumberFormat format = acceptedNumberFormat();
    const QString infinity = infinityText();
    const int n = std::min<int>(m_problem.CityCount, MaxCities);
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            m_costs.setCell(c, r, r == c ? infinity : cellText(m_problem.SavedCostMatrix(r, c), format));
}

void TTaskForm::nCitiesChange()
{
    // The count box only ever shows 3 to MaxCities: the spin keeps it there
    // and a task file with another count is refused before it reaches the box.
    const int n = shownCityCount();
    if (n == 0)
        return;
    sizeGridFor(n, nCities->text());
}

void TTaskForm::sizeGridFor(int n, const QString &label)
{
    m_costs.setColCount(n + 1);
    m_costs.setRowCount(n + 1);
    m_costs.setCell(n, n, infinityText());
    m_costs.setCell(n, 0, label);
    m_costs.setCell(0, n, label);
    fitWindowToCities(n);
}

KeptTask TTaskForm::keptTask() const
{
    KeptTask task;
    if (isBuilt()) {
        task.variant = udVariant->position();
        const Parsed<std::int32_t> count = ParseInteger(nCities->text().toStdString());
        if (const auto *value = std::get_if<std::int32_t>(&count))
            task.cityCount = std::clamp<int>(*value, MinCities, MaxCities);
    } else {
        task.variant = m_initialVariant;
        task.cityCount = m_initialCities;
    }
    // The block the next showing refills, as it will refill it.
    const int accepted = std::min<int>(m_problem.CityCount, MaxCities);
    task.acceptedCityCount = std::max(accepted, MinCities);
    const NumberFormat format = acceptedNumberFormat();
    for (int r = 1; r <= MaxCities; ++r) {
        for (int c = 1; c <= MaxCities; ++c) {
            if (r == c)
                continue;
            const QString text = r <= accepted && c <= accepted
                                     ? cellText(m_problem.SavedCostMatrix(r, c), format)
                                     : m_costs.cell(c, r);
            task.cells[r - 1][c - 1] = text.toStdString();
        }
    }
    return task;
}

void TTaskForm::restoreTask(const KeptTask &task)
{
    for (int r = 1; r <= MaxCities; ++r)
        for (int c = 1; c <= MaxCities; ++c)
            if (r != c)
                m_costs.setCell(c, r, QString::fromStdString(task.cells[r - 1][c - 1]));
    m_initialVariant = task.variant;
    m_initialCities = task.cityCount;
    sizeGridFor(task.cityCount, QString::number(task.cityCount));
    if (isBuilt()) {
        udVariant->setPosition(task.variant);
        udCities->setPosition(task.cityCount);
    }

    // The block was written from the accepted task, with the separator it
    // was typed with; the locale may have changed since, so a block the
    // locale does not read is read with either separator.
    const int n = task.acceptedCityCount;
    const auto cell = [this](int r, int c) { return m_costs.cell(c, r).toStdString(); };
    CellTextRules rules{LocaleCellFormat()};
    rules.ellipsisForbids = true;
    bool accepted = AcceptTask(m_problem, n, cell, rules).ok();
    if (!accepted) {
        rules.format = NumberFormat(".", ",");
        accepted = AcceptTask(m_problem, n, cell, rules).ok();
    }
    if (accepted)
        m_typedFormat = typedNumberFormat(n);
}

QString TTaskForm::CostsGetEditMask(int col, int row) const
{
    if (col == row)
        return infinityText();
    return {};
}

void TTaskForm::RandomBtnClick()
{
    // A range given upside down (RandMax below RandMin) is taken as the range
    // between the two, both ends included.
    const std::int64_t low = std::min(m_settings.RandMin, m_settings.RandMax);
    const std::int64_t high = std::max(m_settings.RandMin, m_settings.RandMax);
    std::uniform_int_distribution<std::int64_t> draw(low, high);
    const int n = shownCityCount();
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (r != c)
                m_costs.setCell(c, r, QString::number(draw(m_random)));
}

bool TTaskForm::ReadTask()
{
    const int n = shownCityCount();
    if (n == 0) {
        ShowErrorBox(m_dialogs, this,
                     tr("Ошибка в поле «Городов»: '%1' не является числом городов от %2 до %3")
                         .arg(nCities->text(), QString::number(MinCities), QString::number(MaxCities)));
        return false;
    }
    const auto cell = [this](int r, int c) { return m_costs.cell(c, r).toStdString(); };
    CellTextRules rules{LocaleCellFormat()};
    rules.ellipsisForbids = true;
    const auto accepted = AcceptTask(m_problem, n, cell, rules);
    const CellError *error = accepted.failure();
    if (!error) {
        m_typedFormat = typedNumberFormat(n);
        return true;
    }
    const QString message = QString::fromStdString(error->message);
    // A number beyond the range of a double is not a typing error of the
    // cell: it goes to the application's handler.
    if (error->kind == CellErrorKind::Overflow) {
        ReportFailure(m_dialogs, this,
                      tr("Переполнение в ячейке %1: число '%2' слишком велико")
                          .arg(QString::fromStdString(CellName(error->row, error->col)),
                               QString::fromStdString(error->text)));
        return false;
    }
    const QString reason = error->kind == CellErrorKind::NotANumber
                               ? tr("'%1' не является числом").arg(QString::fromStdString(error->text))
                               : message;
    ShowErrorBox(
        m_dialogs, this,
        tr("Ошибка в ячейке %1: %2").arg(QString::fromStdString(CellName(error->row, error->col)), reason));
    // The cell named in the message is where the user goes on typing.
    Costs->setCurrentCell(error->col, error->row);
    Costs->setFocus(Qt::OtherFocusReason);
    return false;
}

NumberFormat TTaskForm::acceptedNumberFormat() const
{
    return m_typedFormat.value_or(LocaleNumberFormat());
}

NumberFormat TTaskForm::typedNumberFormat(int n) const
{
    // The separator the user typed, when all the fractions of the task use
    // the same one; the locale's otherwise.
    NumberFormat format = LocaleNumberFormat();
    const NumberFormat read = LocaleCellFormat();
    QString typed;
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r) {
            if (r == c)
                continue;
            const QString text = m_costs.cell(c, r);
            for (const std::string &separator : {read.decimalSeparator, read.alsoReadSeparator}) {
                const QString candidate = QString::fromStdString(separator);
                if (candidate.isEmpty() || !text.contains(candidate))
                    continue;
                if (!typed.isEmpty() && typed != candidate)
                    return format;
                typed = candidate;
            }
        }
    }
    if (!typed.isEmpty())
        format.decimalSeparator = typed.toStdString();
    return format;
}

void TTaskForm::bbOKClick()
{
    if (ReadTask())
        accept();
}

void TTaskForm::tbSaveClick()
{
    ensureBuilt();
    if (!ReadTask())
        return;
    const QString offered = tr("Задание №%1").arg(nVariant->text());
    const FileDialogRequest request{taskDialogTitle(), taskFileFilters(), TaskFileSuffix,
                                    m_lastSaveFolder.isEmpty() ? offered
                                                               : QDir(m_lastSaveFolder).filePath(offered)};
    const QString path = m_dialogs.getSaveFileName(this, request);
    if (path.isEmpty())
        return;
    m_lastSaveFolder = QFileInfo(path).absolutePath();

    // The variant shown goes with the task, so the file opens as the same
    // variant. The file is written beside the target and renamed over it, so
    // a failed save leaves an existing file as it was.
    if (const auto saved
        = SaveBytes(path, WriteTaskFile(m_problem, nVariant->text().toUInt()), WindowsMessageLanguage());
        const auto *failure = saved.failure())
        ReportFailure(m_dialogs, this, *failure);
    else
        noteRecentTask(path);
}

void TTaskForm::tbLoadClick()
{
    const FileDialogRequest request{taskDialogTitle(), taskFileFilters(), TaskFileSuffix, m_lastOpenName};
    const QString path = m_dialogs.getOpenFileName(this, request);
    if (path.isEmpty())
        return;
    m_lastOpenName = path;
    loadTaskFile(path);
}

void TTaskForm::loadTaskFile(const QString &path)
{
    if (const std::optional<TaskRecord> task = readTaskFile(path, this))
        showLoadedTask(*task, path);
}

bool TTaskForm::loadOnNextShowing(const QString &path)
{
    std::optional<TaskRecord> task = readTaskFile(path, parentWidget() ? parentWidget() : this);
    if (!task)
        return false;
    m_pendingTask.emplace(std::move(*task), path);
    return true;
}

std::optional<TaskRecord> TTaskForm::readTaskFile(const QString &path, QWidget *messageParent)
{
    const std::filesystem::path file(FileNameBytes(path));
    const auto read = ReadFileBytes(file, TaskFileReadSize);
    if (const auto *error = std::get_if<FileError>(&read)) {
        ReportFailure(
            m_dialogs, messageParent,
            tr("Не удалось открыть файл %1: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromStdString(ReasonText(error->reason))));
        // A file that is gone is no longer offered.
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored) && m_recentTasks.remove(RecentTaskName(path)))
            emit recentTasksChanged();
        return std::nullopt;
    }
    const auto record = ReadTaskFile(std::get<std::vector<std::uint8_t>>(read));
    if (const auto *error = std::get_if<TaskFileError>(&record)) {
        // A file cut short is a failure of the read, not of its contents.
        if (error->kind == TaskFileErrorKind::ReadBeyondEnd)
            ReportFailure(m_dialogs, messageParent,
                          tr("Не удалось прочитать файл %1: файл кончается раньше условия задачи")
                              .arg(QDir::toNativeSeparators(path)));
        else
            ShowErrorBox(m_dialogs, messageParent, QString::fromStdString(error->message));
        return std::nullopt;
    }
    return std::get<TaskRecord>(record);
}

void TTaskForm::showLoadedTask(const TaskRecord &task, const QString &path)
{
    ensureBuilt();
    ApplyTaskRecord(m_problem, task);
    nCities->setText(QString::number(task.CityCount));
    // A file that keeps its variant shows it, when the box can; one without
    // leaves the box as it was.
    if (task.variant && int(*task.variant) <= udVariant->maximum())
        udVariant->setPosition(int(*task.variant));

    const NumberFormat format = LocaleNumberFormat();
    const QString infinity = infinityText();
    const int n = task.CityCount;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            m_costs.setCell(c, r, r == c ? infinity : cellText(m_problem.CostMatrix(r, c), format));
    noteRecentTask(path);
}

void TTaskForm::noteRecentTask(const QString &path)
{
    m_recentTasks.add(RecentTaskName(path));
    emit recentTasksChanged();
}

void TTaskForm::fillRecentMenu()
{
    FillRecentTaskMenu(*pmRecent, m_recentTasks, QStringLiteral("pmRecent"),
                       [this](const QString &path) { loadTaskFile(path); });
    if (auto *none = pmRecent->findChild<QAction *>(QStringLiteral("pmRecentNone")))
        none->setVisible(m_recentTasks.files().empty());
}

void TTaskForm::tbContextHelpClick()
{
    m_dialogs.help().showContext(HelpContext::TaskEditor);
}

void TTaskForm::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    // Centred over the main window the first time only.
    if (visible && parentWidget())
        centreOverOnce(*parentWidget());
    FlatDialog::setVisible(visible);
    // Every showing starts at the first control in tab order (the dialog
    // would give the focus to its default button).
    if (visible)
        RandomBtn->setFocus(Qt::OtherFocusReason);
}

void TTaskForm::showEvent(QShowEvent *event)
{
    FormShow();
    if (m_pendingTask) {
        const auto [task, path] = std::move(*m_pendingTask);
        m_pendingTask.reset();
        showLoadedTask(task, path);
    }
    FlatDialog::showEvent(event);
}

bool TTaskForm::eventFilter(QObject *watched, QEvent *event)
{
    // Down (or Alt+Down) on the load button opens its recent files.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (auto *button = qobject_cast<QToolButton *>(watched);
            button && button->menu() && (key->key() == Qt::Key_Down || key->key() == Qt::Key_F4)) {
            button->showMenu();
            return true;
        }
    }
    return FlatDialog::eventFilter(watched, event);
}

} // namespace vetrama
