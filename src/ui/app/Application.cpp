#include "ui/app/Application.h"

#include "core/ProgramInfo.h"
#include "render/Images.h"
#include "ui/app/Dialogs.h"
#include "ui/app/LayoutMnemonics.h"
#include "ui/app/ProgramStyle.h"
#include "ui/app/TaskFiles.h"
#include "ui/windows/AboutForm.h"
#include "ui/windows/MainForm.h"
#include "ui/windows/PropsForm.h"
#include "ui/windows/SearchTreeForm.h"
#include "ui/windows/TaskForm.h"

#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <chrono>
#include <exception>

namespace vetrama {

VetramaApplication::VetramaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Every window shows the program's icon, and the window system matches
    // the windows to the desktop entry of the same name.
    setWindowIcon(ProgramIcon());
    setDesktopFileName(QString::fromLatin1(ProgramId));
    setApplicationVersion(QString::fromLatin1(ProgramVersion));
    // The platform's style, or the one asked for (-style), as it is, but for
    // when it makes the bars' extension arrows.
    setStyle(new ProgramStyle(style()->name()));
    // Mnemonics answer to their key in either keyboard layout.
    LayoutMnemonics::install(*this);
}

void VetramaApplication::setFailureHandler(std::function<void(const QString &)> handler)
{
    m_failureHandler = std::move(handler);
}

bool VetramaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        if (!m_failureHandler)
            throw;
        m_failureHandler(QString::fromLocal8Bit(failure.what()));
    }
    return false;
}

namespace {

// The search-tree window is built the first time a tree is shown: nobody
// sees it before, and start-up stays as quick as without it.
class LazySearchTreeViewer final : public SearchTreeViewer
{
public:
    LazySearchTreeViewer(Dialogs &dialogs, TMainForm &owner)
        : m_dialogs(dialogs)
        , m_owner(owner)
    {
    }

    void showSearch(const SearchOutcome &search, const NumberFormat &format, const QString &title) override
    {
        form().showSearch(search, format, title);
    }
    void present() override { form().present(); }
    [[nodiscard]] bool isShown() const override { return m_form && m_form->isVisible(); }

private:
    TSearchTreeForm &form()
    {
        if (!m_form) {
            m_form = new TSearchTreeForm(m_dialogs, &m_owner);
            QObject::connect(m_form, &TSearchTreeForm::nodeActivated, &m_owner, &TMainForm::showNodeInLog);
        }
        return *m_form;
    }

    Dialogs &m_dialogs;
    TMainForm &m_owner;
    QPointer<TSearchTreeForm> m_form;
};

} // namespace

ProgramWindows::ProgramWindows(AppState &state, Dialogs &dialogs, MainFormStore *store)
    : m_mainForm(std::make_unique<TMainForm>(state, dialogs, store))
{
    m_taskForm = new TTaskForm(m_mainForm.get(), state.problem, state.settings, state.random, dialogs,
                               state.recentTasks, Building::OnFirstShow);
    m_mainForm->setTaskForm(m_taskForm);
    m_propsForm = new TPropsForm(state.settings, dialogs, *m_mainForm, Building::OnFirstShow);
    m_mainForm->setPropsForm(m_propsForm);
    m_aboutForm = new TAboutForm(*m_mainForm, Building::OnFirstShow);
    m_mainForm->setAboutForm(m_aboutForm);
    m_treeViewer = std::make_unique<LazySearchTreeViewer>(dialogs, *m_mainForm);
    m_mainForm->setSearchTreeViewer(m_treeViewer.get());
}

ProgramWindows::~ProgramWindows() = default;

TTaskForm &ProgramWindows::taskForm() const
{
    m_taskForm->ensureBuilt();
    return *m_taskForm;
}

TPropsForm &ProgramWindows::propsForm() const
{
    m_propsForm->ensureBuilt();
    return *m_propsForm;
}

TAboutForm &ProgramWindows::aboutForm() const
{
    m_aboutForm->ensureBuilt();
    return *m_aboutForm;
}

void OpenTaskFileArgument(TMainForm &mainForm, const QStringList &arguments)
{
    if (const std::optional<QString> path = TaskFileArgument(arguments))
        QTimer::singleShot(0, &mainForm, [&mainForm, file = *path] { mainForm.openTaskFile(file); });
}

void SeedFromClock(RandomEngine &random)
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    random.seed(static_cast<RandomEngine::result_type>(ticks ^ (ticks >> 32)));
}

} // namespace vetrama
