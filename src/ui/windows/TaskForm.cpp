#include "ui/windows/TaskForm.h"

#include "render/Images.h"
#include "render/ResultsFiles.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Hints.h"
#include "ui/app/LocaleFormat.h"
#include "ui/app/TaskFiles.h"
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
// The window as it is for up to ClassicMaxCities cities.
constexpr int FormWidth = 408;
constexpr int FormHeight = 231;

QFont editorFont(bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// Sizes a label to its text in the font it really gets. A text that does
// not fit before the control beside it (at rightLimit) moves the label to
// the left, but not past leftLimit: nothing else has to move.
void fitLabelToText(QLabel &label, int leftLimit, int rightLimit)
{
    const QMargins margins = label.contentsMargins();
    const int width = label.fontMetrics().horizontalAdvance(label.text()) + 2 * label.margin()
                      + margins.left() + margins.right();
    const int left = std::max(leftLimit, std::min(label.x(), rightLimit - width));
    label.setGeometry(left, label.y(), width, label.height());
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
    setFont(editorFont(true));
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
    auto place = [](QWidget *widget, const char *name, int left, int top, int width, int height) {
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(left, top, width, height);
    };

    place(new TShape(QColor(0, 128, 192), this), "sIcon", 0, 0, 129, 192);
    auto *iIcon = new QLabel(this);
    place(iIcon, "iIcon", 16, 16, 97, 161);
    iIcon->setPixmap(TaskPicture());
    iIcon->setAlignment(Qt::AlignCenter);
    iIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(new TShape(Qt::white, this), "sClient", 129, 0, 279, 192);
    place(new TShape(palette().color(QPalette::Button), this), "sButtons", 0, 192, 408, 39);

    auto *lVariant = new QLabel(tr("Вариант:"), this);
    place(lVariant, "lVariant", 154, 8, 55, 17);
    lVariant->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nVariant = new QLineEdit(QString::number(m_initialVariant), this);
    place(nVariant, "nVariant", 210, 7, 33, 21);
    nVariant->setReadOnly(true);
    udVariant = new TUpDown(this);
    place(udVariant, "udVariant", 243, 7, 17, 21);
    udVariant->setRange(1, MaxEditorVariant);
    udVariant->setAssociate(nVariant);
    udVariant->setPosition(m_initialVariant);

    auto *lCities = new QLabel(tr("Городов:"), this);
    place(lCities, "lCities", 274, 10, 55, 17);
    // Unlike lVariant, its text sits at the top of its box: both texts then
    // start on the same line.
    lCities->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nCities = new QLineEdit(QString::number(m_initialCities), this);
    place(nCities, "nCities", 330, 7, 33, 21);
    nCities->setReadOnly(true);
    udCities = new TUpDown(this);
    place(udCities, "udCities", 363, 7, 16, 21);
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
    // A one-pixel gap before each box, as designed; the labels may use the
    // white space from the grid's edge and from the variant's spin on.
    fitLabelToText(*lVariant, 131, nVariant->x() - 1);
    fitLabelToText(*lCities, udVariant->geometry().right() + 2, nCities->x() - 1);

    place(new TShape(QColor(), this), "sHLine", 130, 34, 277, 1);

    Costs = new TCostGrid(
        m_costs, [this](int col, int row) { return CostsGetEditMask(col, row); }, this);
    place(Costs, "Costs", 130, 35, 277, 156);
    Costs->setAccessibleName(tr("Матрица стоимостей"));

    auto makeBar = [this, &place](const char *name, int left, int top, int width, int height) {
        auto *bar = new QToolBar(this);
        place(bar, name, left, top, width, height);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setContentsMargins(0, 0, 0, 0);
        return bar;
    };
    auto addButton
        = [](QToolBar *bar, const char *name, ImageIndex image, const QString &caption, const QString &hint) {
              auto *action = bar->addAction(ImageListIcon(image), caption);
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
    QToolBar *tbHelp = makeBar("tbHelp", 8, 199, 23, 25);
    connect(addButton(tbHelp, "tbContextHelp", ImageIndex::HelpContext, tr("Справка"),
                      tr("Справка|Вызов контекстной справки")),
            &QAction::triggered, this, &TTaskForm::tbContextHelpClick);
    QToolBar *tbLS = makeBar("tbLS", 64, 198, 46, 25);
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
    tbLS->adjustSize();
    tbLS->move(64, 198);

    RandomBtn = new QPushButton(tr("Случайно"), this);
    place(RandomBtn, "RandomBtn", 147, 199, 75, 25);
    SetHint(*RandomBtn, tr("Заполнить таблицу случайным образом"), Tooltip::Shown);
    connect(RandomBtn, &QPushButton::clicked, this, &TTaskForm::RandomBtnClick);

    bbOK = new QPushButton(SolveGlyph(), tr("Решить"), this);
    place(bbOK, "bbOK", 235, 199, 75, 25);
    bbOK->setIconSize(QSize(16, 16));
    bbOK->setDefault(true);
    SetHint(*bbOK, tr("Решить задачу с текущей матрицей стоимостей"), Tooltip::Hidden);
    connect(bbOK, &QPushButton::clicked, this, &TTaskForm::bbOKClick);

    bbCancel = new QPushButton(CloseGlyph(), tr("Закрыть"), this);
    place(bbCancel, "bbCancel", 323, 199, 75, 25);
    bbCancel->setIconSize(QSize(15, 15));
    SetHint(*bbCancel, tr("Закрыть окно не решая задачу"), Tooltip::Hidden);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    for (QPushButton *button : {RandomBtn, bbOK, bbCancel}) {
        button->setFont(editorFont(false));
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
    // Each city past five adds a column and a row to the grid; the window
    // grows by as much, the buttons keep to its bottom and the two on the
    // right to its right edge. At five cities and below all stands as built.
    const int extra = std::max(0, n - ClassicMaxCities);
    const int dx = extra * (TCostGrid::DefaultColWidth + TCostGrid::GridLineWidth);
    const int dy = extra * (TCostGrid::DefaultRowHeight + TCostGrid::GridLineWidth);
    setFixedSize(FormWidth + dx, FormHeight + dy);
    if (!isBuilt())
        return;
    const auto place = [this](const char *name, int left, int top, int width, int height) {
        if (auto *widget = findChild<QWidget *>(QLatin1String(name)))
            widget->setGeometry(left, top, width, height);
    };
    const auto move = [this](const char *name, int left, int top) {
        if (auto *widget = findChild<QWidget *>(QLatin1String(name)))
            widget->move(left, top);
    };
    place("sIcon", 0, 0, 129, 192 + dy);
    place("sClient", 129, 0, 279 + dx, 192 + dy);
    place("sButtons", 0, 192 + dy, 408 + dx, 39);
    place("sHLine", 130, 34, 277 + dx, 1);
    place("Costs", 130, 35, 277 + dx, 156 + dy);
    move("tbHelp", 8, 199 + dy);
    move("tbLS", 64, 198 + dy);
    move("RandomBtn", 147, 199 + dy);
    move("bbOK", 235 + dx, 199 + dy);
    move("bbCancel", 323 + dx, 199 + dy);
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
