/*
 * Builds and runs the program's main window: a menu bar, a toolbar that reuses the menu's actions,
 * a read-only log pane beside a scrollable tree picture, and a status bar with step and score
 * labels. The constructor's order matters: the menus create the actions and replay commands the
 * toolbar adds, and the panes create the ReplayController and ResultsController over those
 * commands and widgets before FormCreate reads stored settings. A solve started from the task
 * dialog runs through m_session, paints nodes as they arrive through PanesFollowSolve, then
 * enables saving, printing, continuation and the search tree; continuation, replay steps, log
 * jumps and the tree window all read the session's recording. Closing writes settings, recent
 * tasks, the editor's task and, if asked, the window's placement through the optional store, and
 * asks the user when that write fails.
 */
#include "ui/windows/MainForm.h"

#include "render/Images.h"
#include "render/PaneLines.h"
#include "ui/app/Actions.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Hints.h"
#include "ui/app/LocaleFormat.h"
#include "ui/app/TaskFiles.h"
#include "ui/widgets/LogPane.h"
#include "ui/windows/ClassSetForm.h"
#include "ui/windows/TaskForm.h"

#include "core/PrintLayout.h"
#include "core/TreeDrawing.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace vetrama {

namespace {

// Size of every toolbar button; the height is also given to ToolSeparator so the gaps line up with
// the buttons.
constexpr int ToolButtonWidth = 25;
constexpr int ToolButtonHeight = 23;

// An 8-pixel gap with the style's separator line, between button groups.
class ToolSeparator final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolSeparator(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(8, ToolButtonHeight);
    }

protected:
    // The option is marked horizontal to match the horizontal toolbar it sits in, and the style
    // draws its own separator line, so the gap looks like the toolbar's built-in separators.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
    }
};

// Draws the solve's nodes into the picture as the solve reports them, and
// brings the window up once the root stands there.
class PanesFollowSolve final : public TreeView, public SolveObserver
{
public:
    // Holds references only: the picture, format and window must outlive it. mmTaskClick makes it
    // a local that lives just for one solve call.
    PanesFollowSolve(TreePicture &picture, const NumberFormat &format, QWidget &window)
        : m_picture(picture)
        , m_format(format)
        , m_window(window)
    {
    }

    // The node is painted onto the picture's surface first, then handed to noteNode with the same
    // format, so each reported node goes through both calls in that order.
    void DrawNode(const TTreeNodeRec &node) override
    {
        m_picture.draw([&](TreeSurface &surface) { vetrama::DrawNode(surface, node, m_format); });
        m_picture.noteNode(node, m_format);
    }

    // Show, raise and activate, so the window is visible and in front while the rest of the tree
    // is still being drawn.
    void rootDrawn() override
    {
        m_window.show();
        m_window.raise();
        m_window.activateWindow();
    }

private:
    TreePicture &m_picture;
    const NumberFormat &m_format;
    QWidget &m_window;
};

} // namespace

// The store may be null; then no settings, recent tasks, kept task or placement are read or
// written. The build order is required: buildToolBar adds the actions and m_replayCommands made by
// buildMenu, buildPanes needs those commands, and FormCreate needs Graph and mmRecent.
TMainForm::TMainForm(AppState &state, Dialogs &dialogs, MainFormStore *store)
    : m_state(state)
    , m_dialogs(dialogs)
    , m_store(store)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr("Задача коммивояжера"));
    // The size and the minimum are the same, so the window opens at its smallest allowed size.
    resize(589, 460);
    setMinimumSize(589, 460);
    buildMenu();
    buildToolBar();
    buildPanes();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    buildFileMenu(*bar);
    buildSolutionMenu(*bar);
    buildSettingsAndHelpMenus(*bar);
    buildSavePopup();
    connectMenuCommands();
    // Saving and printing wait for a solve's results; enableResultCommands turns them on, together
    // with the toolbar's save action, which buildToolBar disables.
    mmSave->menuAction()->setEnabled(false);
    mmPrint->setEnabled(false);
}

// "Файл": the task, the recent tasks, the class set, saving, printing, exit.
void TMainForm::buildFileMenu(QMenuBar &bar)
{
    QMenu *mmFile = bar.addMenu(tr("&Файл"));
    mmFile->setObjectName(QStringLiteral("mmFile"));
    mmTask = MakeAction(this, "mmTask", tr("&Условие задачи..."),
                        tr("Условие задачи...|Посмотреть или изменить условие задачи"),
                        ImageListIcon(ImageIndex::BlankSheet), {QKeySequence(Qt::CTRL | Qt::Key_T)});
    // The File menu's default item.
    QFont bold = mmTask->font();
    bold.setBold(true);
    mmTask->setFont(bold);
    mmFile->addAction(mmTask);
    // Filled by showRecentTasks, which also disables it while the list is empty.
    mmRecent = mmFile->addMenu(tr("Недавние &задачи"));
    mmRecent->setObjectName(QStringLiteral("mmRecent"));
    mmRecent->menuAction()->setObjectName(QStringLiteral("mmRecent"));
    SetHint(*mmRecent->menuAction(), tr("Открыть одну из последних задач в окне условия"));
    mmClassSet
        = MakeAction(this, "mmClassSet", tr("&Варианты для класса..."),
                     tr("Варианты для класса...|Составить варианты заданий с ответами для целого класса"));
    mmFile->addAction(mmClassSet);
    connect(mmClassSet, &QAction::triggered, this, &TMainForm::mmClassSetClick);

    // A submenu rather than an action; its menu action's enabled state is the flag that
    // saveMenuEnabled reads for all three save items.
    mmSave = mmFile->addMenu(ImageListIcon(ImageIndex::Diskette), tr("&Сохранить..."));
    mmSave->setObjectName(QStringLiteral("mmSave"));
    mmSave->menuAction()->setObjectName(QStringLiteral("mmSave"));
    SetHint(*mmSave->menuAction(), tr("Сохранить результаты решения"));
    mmSaveResults
        = MakeAction(this, "mmSaveResults", tr("&Ход решения"), tr("Сохранить ход решения задачи в файл"));
    mmSaveGraph
        = MakeAction(this, "mmSaveGraph", tr("&Граф решения"), tr("Сохранить граф решения задачи в файл"));
    mmSaveAll = MakeAction(this, "mmSaveAll", tr("&Все"), tr("Сохранить все|Сохранить и ход, и граф решения"),
                           ImageListIcon(ImageIndex::Diskette),
                           CommandKeys({QKeySequence(Qt::CTRL | Qt::Key_S)}, QKeySequence::Save));
    mmSave->addActions({mmSaveResults, mmSaveGraph, mmSaveAll});
    mmFile->addSeparator()->setObjectName(QStringLiteral("N1"));
    mmPrintSetup = MakeAction(this, "mmPrintSetup", tr("&Настройка печати"),
                              tr("Настроить принтер для печати"), ImageListIcon(ImageIndex::FramedPage));
    mmPrint = MakeAction(this, "mmPrint", tr("&Печать..."), tr("Печать...|Напечатать результаты решения"),
                         ImageListIcon(ImageIndex::Printer),
                         CommandKeys({QKeySequence(Qt::CTRL | Qt::Key_P)}, QKeySequence::Print));
    mmFile->addActions({mmPrintSetup, mmPrint});
    mmFile->addSeparator()->setObjectName(QStringLiteral("N2"));
    mmExit = MakeAction(this, "mmExit", tr("В&ыход"), tr("Выход|Выйти из программы"),
                        ImageListIcon(ImageIndex::Prohibition),
                        CommandKeys({QKeySequence(Qt::ALT | Qt::Key_F4)}, QKeySequence::Quit));
    mmFile->addAction(mmExit);
}

// "Решение": the continuation, the search tree, the detailed log and the
// replay's commands.
void TMainForm::buildSolutionMenu(QMenuBar &bar)
{
    QMenu *mmSolution = bar.addMenu(tr("&Решение"));
    mmSolution->setObjectName(QStringLiteral("mmSolution"));
    mmContinue = MakeAction(this, "mmContinue", tr("Продолжить &итерации"),
                            tr("Продолжить итерации|Продолжить поиск до доказанного оптимума"),
                            ImageListIcon(ImageIndex::Continue), {QKeySequence(Qt::Key_F9)});
    mmSearchTree = MakeAction(this, "mmSearchTree", tr("&Дерево поиска"),
                              tr("Дерево поиска|Показать всё дерево поиска последнего решения"),
                              ImageListIcon(ImageIndex::SearchTree), {QKeySequence(Qt::CTRL | Qt::Key_G)});
    mmDetailedLog = MakeAction(this, "mmDetailedLog", tr("Подробный &журнал"),
                               tr("Подробный журнал|Показывать в ходе решения константы "
                                  "приведения, оценки нулей и границы ветвей"));
    // The check mark mirrors m_state.settings.DetailedLog rather than holding state of its own.
    mmDetailedLog->setCheckable(true);
    // The item shows the setting, which the parameters dialog changes too;
    // either takes effect at the next solve.
    connect(mmSolution, &QMenu::aboutToShow, this,
            [this] { mmDetailedLog->setChecked(m_state.settings.DetailedLog); });
    // The setting is flipped and the mark copied from it, so the setting stays the one value that
    // counts, whatever the action's own checked state was.
    connect(mmDetailedLog, &QAction::triggered, this, [this] {
        m_state.settings.DetailedLog = !m_state.settings.DetailedLog;
        mmDetailedLog->setChecked(m_state.settings.DetailedLog);
    });
    mmSolution->addActions({mmContinue, mmSearchTree, mmDetailedLog});
    mmSolution->addSeparator()->setObjectName(QStringLiteral("N4"));
    // The replay's actions are made once here and later added to the toolbar too; a QAction shown
    // in both places shares one enabled state, so one change covers the menu item and its button.
    m_replayCommands = ReplayController::makeCommands(*this);
    const ReplayController::Commands &replay = m_replayCommands;
    mmSolution->addActions({replay.firstStep, replay.previousStep, replay.nextStep, replay.lastStep,
                            replay.show, replay.checkYourself});
    // Both stay off until enableSearchCommands runs after a solve.
    mmContinue->setEnabled(false);
    mmSearchTree->setEnabled(false);
    connect(mmContinue, &QAction::triggered, this, &TMainForm::mmContinueClick);
    connect(mmSearchTree, &QAction::triggered, this, &TMainForm::mmSearchTreeClick);
}

void TMainForm::buildSettingsAndHelpMenus(QMenuBar &bar)
{
    QMenu *mmSettings = bar.addMenu(tr("&Настройки"));
    mmSettings->setObjectName(QStringLiteral("mmSettings"));
    mmParameters
        = MakeAction(this, "mmParameters", tr("&Параметры"), tr("Параметры|Настройка параметров программы"),
                     ImageListIcon(ImageIndex::WindowTool));
    mmSettings->addAction(mmParameters);

    QMenu *mmHelp = bar.addMenu(tr("&Помощь"));
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    // The platform's standard key for the help's contents is F1, which is
    // the context help's here: the contents keep Ctrl+F1 alone.
    mmHelpContents = MakeAction(this, "mmHelpContents", tr("Содержание"), tr("Вызвать справку по программе"),
                                ImageListIcon(ImageIndex::OpenBook), {QKeySequence(Qt::CTRL | Qt::Key_F1)});
    mmHelpContext
        = MakeAction(this, "mmHelpContext", tr("Контекстная справка"), tr("Вызвать контекстную справку"),
                     ImageListIcon(ImageIndex::HelpContext), {QKeySequence(Qt::Key_F1)});
    mmHelp->addActions({mmHelpContents, mmHelpContext});
    mmHelp->addSeparator()->setObjectName(QStringLiteral("N3"));
    mmAbout = MakeAction(this, "mmAbout", tr("&Про..."), tr("Информация про программу"),
                         ImageListIcon(ImageIndex::InfoBubble));
    mmHelp->addAction(mmAbout);
}

// The pop-up menu of the save button's arrow.
void TMainForm::buildSavePopup()
{
    // Only the log and the graph are offered here; saving both is the save button's face, through
    // tbSaveAction.
    pmSave = new QMenu(this);
    pmSave->setObjectName(QStringLiteral("pmSave"));
    // Disabled so it reads as a heading and cannot be chosen.
    QAction *pmCaption = MakeAction(pmSave, "pmCaption", tr("Сохранить:"), tr("Выберите, что сохранять"));
    pmCaption->setEnabled(false);
    pmSave->addAction(pmCaption);
    pmSave->addSeparator()->setObjectName(QStringLiteral("pmDivider"));
    QAction *pmSaveResults
        = MakeAction(pmSave, "pmSaveResults", tr("&Ход решения"), tr("Сохранить ход решения задачи в файл"));
    QAction *pmSaveGraph
        = MakeAction(pmSave, "pmSaveGraph", tr("&Граф решения"), tr("Сохранить граф решения задачи в файл"));
    pmSave->addActions({pmSaveResults, pmSaveGraph});
    // Connected straight to the slots, without the saveMenuEnabled check the File menu's items
    // use.
    connect(pmSaveResults, &QAction::triggered, this, &TMainForm::mmSaveResultsClick);
    connect(pmSaveGraph, &QAction::triggered, this, &TMainForm::mmSaveGraphClick);
}

void TMainForm::connectMenuCommands()
{
    connect(mmTask, &QAction::triggered, this, &TMainForm::mmTaskClick);
    // A shortcut of an item inside a disabled submenu does nothing.
    connect(mmSaveResults, &QAction::triggered, this, [this] {
        if (saveMenuEnabled())
            mmSaveResultsClick();
    });
    connect(mmSaveGraph, &QAction::triggered, this, [this] {
        if (saveMenuEnabled())
            mmSaveGraphClick();
    });
    connect(mmSaveAll, &QAction::triggered, this, [this] {
        if (saveMenuEnabled())
            mmSaveAllClick();
    });
    connect(mmPrintSetup, &QAction::triggered, this, &TMainForm::mmPrintSetupClick);
    connect(mmPrint, &QAction::triggered, this, &TMainForm::mmPrintClick);
    connect(mmExit, &QAction::triggered, this, &TMainForm::mmExitClick);
    connect(mmParameters, &QAction::triggered, this, &TMainForm::mmParametersClick);
    connect(mmHelpContents, &QAction::triggered, this, &TMainForm::mmHelpContentsClick);
    connect(mmHelpContext, &QAction::triggered, this, &TMainForm::mmHelpContextClick);
    connect(mmAbout, &QAction::triggered, this, &TMainForm::mmAboutClick);
}

void TMainForm::buildToolBar()
{
    // The bar is fixed in place; hiding its toggle action and switching off the window's context
    // menu leave the user no way to hide it.
    ToolBar = addToolBar(tr("Панель инструментов"));
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(16, 16));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->setFixedHeight(29);
    ToolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The bar's own button for the commands a narrow window hides.
    if (auto *more = ToolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("Другие команды"));

    // Each action gets its button from the toolbar itself, which is then named, sized to the fixed
    // button size and given a pointing cursor.
    auto addButton = [this](QAction *action, const char *name) {
        ToolBar->addAction(action);
        QWidget *button = ToolBar->widgetForAction(action);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(ToolButtonWidth, ToolButtonHeight);
        button->setCursor(Qt::PointingHandCursor);
    };

    addButton(mmTask, "tbTask");
    addButton(mmContinue, "tbContinue");
    // Separators split the bar into groups: task and continue, the six replay commands, save and
    // print, parameters, exit.
    ToolBar->addWidget(new ToolSeparator(ToolBar));
    const ReplayController::Commands &replay = m_replayCommands;
    addButton(replay.firstStep, "tbFirstStep");
    addButton(replay.previousStep, "tbPreviousStep");
    addButton(replay.nextStep, "tbNextStep");
    addButton(replay.lastStep, "tbLastStep");
    addButton(replay.show, "tbShow");
    addButton(replay.checkYourself, "tbCheckYourself");
    ToolBar->addWidget(new ToolSeparator(ToolBar));

    // A separate action from mmSaveAll, so the toolbar's copy carries no Ctrl+S of its own; it
    // triggers mmSaveAllClick directly and is enabled together with the Save submenu by
    // enableResultCommands.
    tbSaveAction = MakeAction(this, "tbSaveAction", tr("Сохранить все"),
                              tr("Сохранить все|Сохранить и ход, и граф решения"),
                              ImageListIcon(ImageIndex::Diskette));
    tbSaveAction->setEnabled(false);
    connect(tbSaveAction, &QAction::triggered, this, &TMainForm::mmSaveAllClick);
    // Built by hand because it needs a split button: the face runs tbSaveAction, the arrow opens
    // pmSave. Only the height is fixed, leaving the width to the style, since the arrow part
    // widens the button.
    tbSave = new QToolButton(ToolBar);
    tbSave->setObjectName(QStringLiteral("tbSave"));
    tbSave->setDefaultAction(tbSaveAction);
    tbSave->setMenu(pmSave);
    tbSave->setPopupMode(QToolButton::MenuButtonPopup);
    tbSave->setIconSize(QSize(16, 16));
    tbSave->setAutoRaise(true);
    tbSave->setCursor(Qt::PointingHandCursor);
    tbSave->setFixedHeight(ToolButtonHeight);
    ToolBar->addWidget(tbSave);
    addButton(mmPrint, "tbPrint");
    ToolBar->addWidget(new ToolSeparator(ToolBar));
    addButton(mmParameters, "tbParameters");
    ToolBar->addWidget(new ToolSeparator(ToolBar));
    addButton(mmExit, "tbExit");
}

void TMainForm::buildPanes()
{
    auto *client = new QWidget(this);
    auto *layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The log keeps a fixed width, LogPaneWidth; the scroll area is added with stretch 1, so all
    // extra window width goes to the picture.
    Results = new QTextEdit(client);
    Results->setObjectName(QStringLiteral("Results"));
    Results->setReadOnly(true);
    // Read by keyboard too: it takes focus and the usual keys move through it.
    Results->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Results->setFocusPolicy(Qt::StrongFocus);
    Results->setFixedWidth(LogPaneWidth);
    const QFont courier = LogPaneFont();
    Results->setFont(courier);
    Results->document()->setDefaultFont(courier);
    // The desktop's text colours, light or dark: a fixed white ground would
    // hide a dark theme's light text.
    Results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines wrap at the pane's width, which is why the horizontal scroll bar is always off.
    Results->setLineWrapMode(QTextEdit::WidgetWidth);
    SetHint(*Results, tr("Ход решения"), Tooltip::Hidden);
    Results->setAccessibleName(tr("Ход решения"));
    // A starting prompt only; mmTaskClick clears the pane before each solve.
    Results->setPlainText(tr("Чтоб начать работу, выберите \nпункт меню \"Условие задачи\"..."));

    ScrollBox = new QScrollArea(client);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // Not resizable: the picture keeps the fixed size mmTaskClick gives it and the area scrolls
    // over it.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // White on both the area and its viewport, so the space around a picture smaller than the view
    // is white as well.
    QPalette background = ScrollBox->palette();
    background.setColor(QPalette::Window, Qt::white);
    ScrollBox->setPalette(background);
    ScrollBox->viewport()->setAutoFillBackground(true);
    ScrollBox->viewport()->setPalette(background);
    // Scroll bars whose handle reads as the handle beside the white picture.
    ScrollBox->setVerticalScrollBar(new PictureScrollBar(Qt::Vertical, ScrollBox));
    ScrollBox->setHorizontalScrollBar(new PictureScrollBar(Qt::Horizontal, ScrollBox));

    // Created without a parent; setWidget below makes the scroll area its parent.
    Graph = new TreePicture();
    Graph->setObjectName(QStringLiteral("Graph"));
    SetHint(*Graph, tr("Граф решения"), Tooltip::Hidden);
    Graph->setAccessibleName(tr("Узлы графа решения"));
    ScrollBox->setAccessibleName(tr("Граф решения"));
    ScrollBox->setWidget(Graph);

    layout->addWidget(Results);
    layout->addWidget(ScrollBox, 1);
    setCentralWidget(client);
    // A task file dropped anywhere on the window opens in the editor; the
    // read-only log takes no drops of its own.
    Results->setAcceptDrops(false);
    // Dropped files go through openTaskFile, the same path the recent-task menu uses.
    AcceptTaskFileDrops(*this, [this](const QString &path) { openTaskFile(path); });

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setFixedHeight(19);
    new HintTracker(*this, *bar);
    // The replay's step, beside the hints.
    lbStep = new QLabel(bar);
    lbStep->setObjectName(QStringLiteral("lbStep"));
    bar->addPermanentWidget(lbStep);
    // Both labels stay hidden until the replay reports non-empty text for them.
    lbStep->hide();
    lbScore = new QLabel(bar);
    lbScore->setObjectName(QStringLiteral("lbScore"));
    bar->addPermanentWidget(lbScore);
    lbScore->hide();

    // The controller works on the same session, log, settings and both panes as the window;
    // closeEvent and the replay slots below reach it through m_replay.
    m_replay = new ReplayController(m_replayCommands, m_session, m_state.log, m_state.settings, m_dialogs,
                                    *Results, *Graph, *this);
    // After each replayed step an open tree window is redrawn for that step; a closed one is left
    // alone.
    connect(m_replay, &ReplayController::stepShown, this, [this] {
        if (m_treeViewer && m_treeViewer->isShown())
            showSearchTree();
    });
    // Empty text hides the label instead of leaving an empty slot in the status bar.
    auto showBeside = [](QLabel *label, const QString &text) {
        if (text.isEmpty()) {
            label->hide();
            return;
        }
        label->setText(text);
        label->show();
    };
    // The label is the connection's context, so the connection ends if the label is destroyed; the
    // lambda holds its own copy of showBeside.
    connect(m_replay, &ReplayController::stepTextChanged, lbStep,
            [=, this](const QString &text) { showBeside(lbStep, text); });
    connect(m_replay, &ReplayController::scoreTextChanged, lbScore,
            [=, this](const QString &text) { showBeside(lbScore, text); });
    // Made last, once Results and Graph exist.
    m_results = std::make_unique<ResultsController>(m_session, m_state, m_dialogs, *this, *Results, *Graph);
}

// Without a store the settings and recent tasks stay as they are in m_state; the recent menu is
// rebuilt either way.
void TMainForm::FormCreate()
{
    if (m_store) {
        m_store->readSettings(m_state.settings);
        m_state.recentTasks = m_store->readRecentTasks();
    }
    showRecentTasks();
    // The bitmap is sized to the picture before it is cleared.
    Graph->sizeBitmapToControl();
    Graph->draw([](TreeSurface &surface) { ClearTreePicture(surface); });
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres the window on the primary screen: on 1920 by 1080 a 589 by 460 window moves to
        // (665, 310), the halves rounded down by integer division.
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    // A saved placement, when wanted and available, replaces the centring just done.
    if (m_state.settings.SavePosition && m_store)
        m_store->loadPlacement(*this);
}

// Returns whether the window may close. With no store there is nothing to write, so closing always
// goes ahead.
bool TMainForm::FormClose()
{
    if (!m_store)
        return true;
    // Nothing typed is lost: the editor's task goes with the settings.
    const std::optional<KeptTask> task
        = m_taskForm ? std::optional<KeptTask>(m_taskForm->keptTask()) : std::nullopt;
    // The editor's task goes only when an editor is set, and the window goes only when
    // SavePosition is on, so its placement is written only then.
    const auto written = m_store->writeAtClose(m_state.settings, m_state.recentTasks, task ? &*task : nullptr,
                                               m_state.settings.SavePosition ? this : nullptr);
    // A null failure text means everything was written.
    const QString *failure = written.failure();
    if (!failure)
        return true;
    // Closing would lose the settings, but a file that cannot be written
    // must not keep the program open for good: the user decides. Cancel
    // keeps the window, and the next close tries the whole write again.
    return m_dialogs.askProceed(this, tr("%1\n\nЗакрыть программу без сохранения настроек?").arg(*failure),
                                tr("Закрыть без сохранения"), tr("Отмена"));
}

// FormClose is skipped while a question is open, so closing then takes a second request.
void TMainForm::closeEvent(QCloseEvent *event)
{
    // An open question is put away first; the window stays.
    if (m_replay->asking()) {
        m_replay->putQuestionAway();
        event->ignore();
        return;
    }
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

// The Save submenu's enabled state is the single flag for all saving from the File menu.
bool TMainForm::saveMenuEnabled() const
{
    return mmSave->menuAction()->isEnabled();
}

// Nothing in this file turns these off again once a solve has run.
void TMainForm::enableResultCommands()
{
    mmSave->menuAction()->setEnabled(true);
    mmPrint->setEnabled(true);
    tbSaveAction->setEnabled(true);
}

// A null editor only clears the pointer. A non-null one is connected so its changes to the recent
// list refresh the menu, and gets back the task kept at the last close.
void TMainForm::setTaskForm(TTaskForm *taskForm)
{
    m_taskForm = taskForm;
    if (!m_taskForm)
        return;
    connect(m_taskForm, &TTaskForm::recentTasksChanged, this, &TMainForm::showRecentTasks);
    // The task the editor held when the program last closed.
    if (m_store) {
        if (const std::optional<KeptTask> task = m_store->readKeptTask())
            m_taskForm->restoreTask(*task);
    }
}

// The menu is rebuilt from m_state.recentTasks each time; each entry opens its file through
// openTaskFile.
void TMainForm::showRecentTasks()
{
    FillRecentTaskMenu(*mmRecent, m_state.recentTasks, QStringLiteral("mmRecent"),
                       [this](const QString &path) { openTaskFile(path); });
    mmRecent->menuAction()->setEnabled(!m_state.recentTasks.files().empty());
}

// With no editor the file is ignored. A visible editor loads it at once; a hidden one queues it,
// and if loadOnNextShowing accepts it, the editor is opened through mmTaskClick, which solves when
// the dialog is accepted.
void TMainForm::openTaskFile(const QString &path)
{
    if (!m_taskForm)
        return;
    if (m_taskForm->isVisible()) {
        m_taskForm->loadTaskFile(path);
        return;
    }
    if (m_taskForm->loadOnNextShowing(path))
        mmTaskClick();
}

// Created on first use and reused afterwards; the dialog's result is not needed.
void TMainForm::mmClassSetClick()
{
    if (!m_classSetForm)
        m_classSetForm = new TClassSetForm(m_state.settings, m_dialogs, m_state.random, *this);
    (void) m_dialogs.execModal(*m_classSetForm);
}

// Nothing happens unless the editor dialog is accepted. Then the log is cleared, the picture sized
// and cleared, the solve run with the panes following it, and the commands enabled to match its
// outcome.
void TMainForm::mmTaskClick()
{
    if (!m_taskForm || m_dialogs.execModal(*m_taskForm) != QDialog::Accepted)
        return;
    Results->clear();
    SolveRequest request;
    // The pen width is taken from the canvas before the picture is cleared and perhaps resized.
    request.penWidth = Graph->canvas().penWidth;
    // A task of more than five cities draws more levels: the picture grows
    // for it, and returns to its size for a smaller one.
    const QSize picture(TreePictureWidth, TreePictureHeightFor(m_state.problem.CityCount));
    // The bitmap is resized only when the size changes; it is cleared either way.
    if (Graph->size() != picture) {
        Graph->setFixedSize(picture);
        Graph->sizeBitmapToControl();
    }
    Graph->draw(
        [picture](TreeSurface &surface) { ClearTreePicture(surface, picture.width(), picture.height()); });
    // Runs before the solve, so saving and printing are on even when the solve then reports an
    // error.
    enableResultCommands();

    request.format = m_taskForm->acceptedNumberFormat();
    request.explain = m_state.settings.DetailedLog;
    // The conventions as they stand now; the recording keeps them for the
    // continuation, the replay and the tree, whatever the settings become.
    request.rules = m_state.settings.Rules;
    request.variantText = m_taskForm->variantText().toStdString();
    // Passed twice, as the tree view and as the observer that brings the window up; it lives only
    // for this call.
    PanesFollowSolve panes(*Graph, request.format, *this);
    m_session.solve(m_state.problem, m_state.solver, m_state.log, *m_taskForm, request, panes, &panes);
    m_replay->solveShown();
    const SolveOutcome &outcome = m_session.outcome();
    if (outcome.error)
        ReportFailure(m_dialogs, this, SolveFailureText(*outcome.error));
    enableSearchCommands();
    // An open tree window follows the new solve.
    if (m_treeViewer && m_treeViewer->isShown() && !outcome.error)
        showSearchTree();
}

void TMainForm::enableSearchCommands()
{
    mmContinue->setEnabled(m_session.continuable());
    // The search tree needs both a recorded tree and a tree window to show it in.
    mmSearchTree->setEnabled(m_session.hasTree() && m_treeViewer);
}

// Shows the search as it stood at the replay's current step. Callers check that m_treeViewer is
// set.
void TMainForm::showSearchTree()
{
    m_treeViewer->showSearch(m_session.searchAt(m_replay->shownStep()), m_session.format(),
                             m_session.resultsName());
}

// Nothing happens unless the session can continue and an editor exists.
void TMainForm::mmContinueClick()
{
    if (!m_session.continuable() || !m_taskForm)
        return;
    // The log's line count before the continuation is the index of its first new line: with 120
    // lines so far, block 120 is the first one added, one block per log line.
    const int firstNewLine = static_cast<int>(m_state.log.lines.size());
    // The continuation extends the recording, and the log is the
    // recording's; the panes show the whole search, wherever a replay was.
    m_replay->stopShow();
    const bool replaying = !m_replay->showsLastStep();
    // Read before continueSearch extends the recording, so it marks where the first descent ended.
    const int firstDescentEnd = m_session.recording()->lastStep();
    const SearchOutcome &search = m_session.continueSearch(m_state.log);
    enableSearchCommands();
    // When the replay controller takes over the panes after a continuation, it decides what is
    // shown and the scrolling below is skipped.
    if (m_replay->continued(firstDescentEnd, replaying))
        return;
    if (search.error) {
        ReportFailure(m_dialogs, this, SolveFailureText(*search.error));
        return;
    }
    // The new verdict ends the log: the pane is scrolled to its end, with
    // the cursor at the continuation's first line.
    Results->setTextCursor(QTextCursor(Results->document()->findBlockByNumber(firstNewLine)));
    // A long document is laid out in pieces as it is shown: the end is laid
    // out first, so that the scroll bar's range reaches the verdict.
    Results->document()->documentLayout()->blockBoundingRect(Results->document()->lastBlock());
    Results->verticalScrollBar()->setValue(Results->verticalScrollBar()->maximum());
    // Then the tree window opens on the whole search, if there is one.
    mmSearchTreeClick();
}

void TMainForm::mmSearchTreeClick()
{
    if (!m_treeViewer || !m_session.hasTree())
        return;
    showSearchTree();
    m_treeViewer->present();
}

// Moves the log to the part that made tree node id. Without a recording, or for a negative id,
// nothing happens.
void TMainForm::showNodeInLog(int id)
{
    const std::optional<SolveRecording> &recording = m_session.recording();
    if (!recording || id < 0)
        return;
    // The first step whose tree holds the node made it: its table chose the
    // node's cell. The log shows the steps up to the one on the screen.
    const int shown = m_replay->shownStep();
    int step = -1;
    // Scans steps 0 up to the shown one for the first whose tree has more than id nodes: with
    // trees of 1, 3 and 5 nodes at steps 0, 1 and 2, node 3 is first present at step 2. No such
    // step leaves the log as it is.
    for (int k = 0; k <= shown && step < 0; ++k)
        if (m_session.searchAt(k).tree.size() > static_cast<std::size_t>(id))
            step = k;
    if (step < 0)
        return;
    QTextDocument *document = Results->document();
    const int first = step > 0 ? static_cast<int>(recording->step(step - 1).lines) : 0;
    const QTextBlock block = document->findBlockByNumber(std::min(first, document->blockCount() - 1));
    Results->setTextCursor(QTextCursor(block));
    // The step's first line at the top of the pane, as far as the log goes.
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    // The block's top becomes the scroll value, so it sits at the top of the pane unless the
    // scroll bar's maximum stops it short.
    Results->verticalScrollBar()->setValue(
        qRound(document->documentLayout()->blockBoundingRect(block).top()));
}

// The replay slots only forward to the controller, which keeps the current step and the show's
// state.
void TMainForm::mmFirstStepClick()
{
    m_replay->firstStep();
}

void TMainForm::mmPreviousStepClick()
{
    m_replay->previousStep();
}

void TMainForm::mmNextStepClick()
{
    m_replay->nextStep();
}

void TMainForm::mmLastStepClick()
{
    m_replay->lastStep();
}

void TMainForm::mmShowClick()
{
    m_replay->toggleShow();
}

void TMainForm::mmCheckYourselfClick()
{
    m_replay->toggleCheckYourself();
}

void TMainForm::mmSaveResultsClick()
{
    // Saving, printing and page setup are all done by the results controller.
    m_results->saveLog();
}

void TMainForm::mmSaveGraphClick()
{
    // While replaying, the picture of the step on the screen.
    m_results->saveShownPicture();
}

void TMainForm::mmSaveAllClick()
{
    // Whether the last step is shown is passed along, so the controller knows if a replay stands
    // at an earlier step.
    m_results->saveAll(m_replay->showsLastStep());
}

void TMainForm::mmPrintSetupClick()
{
    m_results->setUpPage();
}

void TMainForm::mmPrintClick()
{
    m_results->print();
}

void TMainForm::mmExitClick()
{
    // Goes through closeEvent, so an open replay question and a failed settings write are handled
    // as for any other close.
    close();
}

void TMainForm::mmParametersClick()
{
    // The parameters and about dialogs open only when their forms have been given; otherwise the
    // commands do nothing.
    if (m_propsForm)
        m_dialogs.execModal(*m_propsForm);
}

void TMainForm::mmAboutClick()
{
    if (m_aboutForm)
        m_dialogs.execModal(*m_aboutForm);
}

void TMainForm::mmHelpContentsClick()
{
    m_dialogs.help().showContents();
}

void TMainForm::mmHelpContextClick()
{
    // The context help asks for the main window's topic.
    m_dialogs.help().showContext(HelpContext::MainWindow);
}

} // namespace vetrama

#include "MainForm.moc"
