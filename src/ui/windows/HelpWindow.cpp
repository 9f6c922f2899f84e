#include "ui/windows/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace vetrama {

QUrl HelpContentsPage()
{
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

QUrl HelpContextPage(HelpContext context)
{
    switch (context) {
    case HelpContext::MainWindow:
        return QUrl(QStringLiteral("qrc:/help/main.html"));
    case HelpContext::TaskEditor:
        return QUrl(QStringLiteral("qrc:/help/editor.html"));
    case HelpContext::Parameters:
        return QUrl(QStringLiteral("qrc:/help/parameters.html"));
    }
    return HelpContentsPage();
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Help left open must not keep the program running once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Справка: Задача коммивояжера"));
    resize(720, 560);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("helpToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);

    QAction *contents = toolBar->addAction(QStringLiteral("Содержание"));
    contents->setObjectName(QStringLiteral("helpContents"));
    connect(contents, &QAction::triggered, this, [this] { showPage(HelpContentsPage()); });
    QAction *back = toolBar->addAction(QStringLiteral("Назад"));
    back->setObjectName(QStringLiteral("helpBack"));
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction *forward = toolBar->addAction(QStringLiteral("Вперед"));
    forward->setObjectName(QStringLiteral("helpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_browser);
}

void HelpWindow::showPage(const QUrl &page)
{
    if (m_browser->source() != page)
        m_browser->setSource(page);
}

QUrl HelpWindow::currentPage() const
{
    return m_browser->source();
}

QString HelpWindow::currentTitle() const
{
    return m_browser->documentTitle();
}

HelpWindowViewer::~HelpWindowViewer()
{
    delete m_window;
}

void HelpWindowViewer::showContext(HelpContext context)
{
    open(HelpContextPage(context));
}

void HelpWindowViewer::showContents()
{
    open(HelpContentsPage());
}

void HelpWindowViewer::open(const QUrl &page)
{
    if (!m_window)
        m_window = new HelpWindow;
    // A modal dialog blocks every other window; help asked for from one
    // must be usable, so it goes on top of it until closed. Asked for from
    // the main window, it stays beside it.
    const QWidget *modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != m_window ? Qt::ApplicationModal : Qt::NonModal;
    if (m_window->windowModality() != wanted) {
        m_window->hide();
        m_window->setWindowModality(wanted);
    }
    m_window->showPage(page);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace vetrama
