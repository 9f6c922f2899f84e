#include "ui/app/Application.h"

#include "ui/app/Dialogs.h"
#include "ui/app/PrintFont.h"
#include "ui/windows/About.h"
#include "ui/windows/Main.h"
#include "ui/windows/NewTask.h"
#include "ui/windows/Props.h"

#include <chrono>
#include <exception>

namespace vetrama {

VetramaApplication::VetramaApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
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

ProgramWindows::ProgramWindows(AppState &state, Dialogs &dialogs, MainFormStore *store)
    : m_fonts(std::make_unique<QtFontChooser>())
    , m_mainForm(std::make_unique<TMainForm>(state, dialogs, store))
{
    m_taskForm = new TTaskForm(m_mainForm.get(), state.problem, state.settings, state.random, dialogs);
    m_mainForm->setTaskForm(m_taskForm);
    m_propsForm = new TPropsForm(state.settings, dialogs, *m_fonts, *m_mainForm);
    m_mainForm->setPropsForm(m_propsForm);
    m_aboutForm = new TAboutForm(*m_mainForm);
    m_mainForm->setAboutForm(m_aboutForm);
}

ProgramWindows::~ProgramWindows() = default;

void SeedFromClock(RandomEngine &random)
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    random.seed(static_cast<RandomEngine::result_type>(ticks ^ (ticks >> 32)));
}

} // namespace vetrama
