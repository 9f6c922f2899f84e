#include "ui/windows/HelpWindow.h"

#include "render/Images.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vetrama {

namespace {

// The folder of a language's help pages.
QUrl helpFolder(Language language)
{
    return QUrl(language == Language::English ? QStringLiteral("qrc:/help/en/")
                                              : QStringLiteral("qrc:/help/"));
}

// The language of the set a page belongs to.
Language languageOfPage(const QUrl &page)
{
    return page.path().startsWith(helpFolder(Language::English).path()) ? Language::English
                                                                        : Language::Russian;
}

} // namespace

QUrl HelpContentsPage(Language language)
{
    return helpFolder(language).resolved(QUrl(QStringLiteral("index.html")));
}

QUrl HelpContentsPage()
{
    return HelpContentsPage(CurrentLanguage());
}

QUrl HelpContextPage(HelpContext context, Language language)
{
    const auto page = [&](const QString &name) { return helpFolder(language).resolved(QUrl(name)); };
    switch (context) {
    case HelpContext::MainWindow:
        return page(QStringLiteral("main.html"));
    case HelpContext::TaskEditor:
        return page(QStringLiteral("editor.html"));
    case HelpContext::Parameters:
        return page(QStringLiteral("parameters.html"));
    case HelpContext::ClassSet:
        return page(QStringLiteral("classset.html"));
    }
    return HelpContentsPage(language);
}

QUrl HelpContextPage(HelpContext context)
{
    return HelpContextPage(context, CurrentLanguage());
}

namespace {

QString resourceOf(const QUrl &page)
{
    return QLatin1Char(':') + page.path();
}

bool pageContains(const QUrl &page, const QString &text)
{
    QFile file(resourceOf(page));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return !document.find(text).isNull();
}

QToolButton *findButton(QWidget *parent, const char *name, const QString &toolTip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

QList<QUrl> HelpPages(Language language)
{
    const QUrl contents = HelpContentsPage(language);
    QList<QUrl> pages{contents};
    auto add = [&](const QString &name) {
        const QUrl page = contents.resolved(QUrl(name));
        if (!pages.contains(page) && QFile::exists(resourceOf(page)))
            pages.append(page);
    };
    QFile index(resourceOf(contents));
    if (index.open(QIODevice::ReadOnly)) {
        const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)\""));
        for (auto match = link.globalMatch(QString::fromUtf8(index.readAll())); match.hasNext();)
            add(match.next().captured(1));
    }
    const QDir folder(QFileInfo(resourceOf(contents)).path());
    for (const QString &name : folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        add(name);
    return pages;
}

QList<QUrl> HelpPages()
{
    return HelpPages(CurrentLanguage());
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Help left open must not keep the program running once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Справка: Задача коммивояжера"));
    resize(720, 560);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("helpToolBar"));
    toolBar->setWindowTitle(tr("Панель инструментов"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setAccessibleName(tr("Текст справки"));
    m_browser->setOpenExternalLinks(true);

    QAction *contents = toolBar->addAction(tr("Содержание"));
    contents->setObjectName(QStringLiteral("helpContents"));
    connect(contents, &QAction::triggered, this, [this] { showPage(HelpContentsPage()); });
    QAction *back = toolBar->addAction(tr("Назад"));
    back->setObjectName(QStringLiteral("helpBack"));
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction *forward = toolBar->addAction(tr("Вперед"));
    forward->setObjectName(QStringLiteral("helpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    QAction *find = toolBar->addAction(tr("Найти"));
    find->setObjectName(QStringLiteral("helpFind"));
    find->setShortcut(QKeySequence::Find);
    find->setToolTip(tr("Найти на страницах справки (Ctrl+F)"));
    connect(find, &QAction::triggered, this, &HelpWindow::openFindBar);

    m_findBar = new QWidget(this);
    m_findBar->setObjectName(QStringLiteral("helpFindBar"));
    auto *label = new QLabel(tr("Найти:"), m_findBar);
    m_findText = new QLineEdit(m_findBar);
    m_findText->setObjectName(QStringLiteral("helpFindText"));
    m_findText->setClearButtonEnabled(true);
    m_findText->installEventFilter(this);
    label->setBuddy(m_findText);
    QToolButton *previous
        = findButton(m_findBar, "helpFindPrevious", tr("Предыдущее совпадение (Shift+F3, Shift+Enter)"));
    previous->setArrowType(Qt::UpArrow);
    QToolButton *next = findButton(m_findBar, "helpFindNext", tr("Следующее совпадение (F3, Enter)"));
    next->setArrowType(Qt::DownArrow);
    m_findStatus = new QLabel(m_findBar);
    m_findStatus->setObjectName(QStringLiteral("helpFindStatus"));
    QPalette warning = m_findStatus->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    m_findStatus->setPalette(warning);
    QToolButton *closeFind = findButton(m_findBar, "helpFindClose", tr("Закрыть поиск (Esc)"));
    // The program's own cross, as on its Cancel buttons: the icon theme's
    // would cost the window's first opening a search of the theme.
    closeFind->setIcon(CloseGlyph());
    connect(previous, &QToolButton::clicked, this, [this] { findHit(Direction::Backward); });
    connect(next, &QToolButton::clicked, this, [this] { findHit(Direction::Forward); });
    connect(closeFind, &QToolButton::clicked, this, &HelpWindow::closeFindBar);
    connect(m_findText, &QLineEdit::textChanged, m_findStatus, &QLabel::clear);

    auto *findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(6, 3, 6, 3);
    findLayout->addWidget(label);
    findLayout->addWidget(m_findText, 1);
    findLayout->addWidget(previous);
    findLayout->addWidget(next);
    findLayout->addWidget(m_findStatus, 1);
    findLayout->addWidget(closeFind);
    m_findBar->hide();

    // F3 and Escape work wherever the focus is in the window.
    auto *findNext = new QAction(this);
    findNext->setObjectName(QStringLiteral("helpFindNextKey"));
    findNext->setShortcut(QKeySequence::FindNext);
    connect(findNext, &QAction::triggered, this, [this] { findHit(Direction::Forward); });
    auto *findPrevious = new QAction(this);
    findPrevious->setObjectName(QStringLiteral("helpFindPreviousKey"));
    findPrevious->setShortcut(QKeySequence::FindPrevious);
    connect(findPrevious, &QAction::triggered, this, [this] { findHit(Direction::Backward); });
    auto *escapeKey = new QAction(this);
    escapeKey->setObjectName(QStringLiteral("helpEscape"));
    escapeKey->setShortcut(Qt::Key_Escape);
    connect(escapeKey, &QAction::triggered, this, &HelpWindow::escape);
    addActions({findNext, findPrevious, escapeKey});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_findBar);
    layout->addWidget(m_browser);
    setTabOrder(m_findText, previous);
    setTabOrder(previous, next);
    setTabOrder(next, closeFind);
    setTabOrder(closeFind, m_browser);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_findText && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            findHit(key->modifiers().testFlag(Qt::ShiftModifier) ? Direction::Backward : Direction::Forward);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::openFindBar()
{
    m_findBar->show();
    m_findText->setFocus(Qt::ShortcutFocusReason);
    m_findText->selectAll();
}

void HelpWindow::closeFindBar()
{
    m_findText->clear();
    m_findBar->hide();
    m_browser->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::escape()
{
    if (m_findBar->isVisible())
        closeFindBar();
    else
        close();
}

void HelpWindow::findHit(Direction direction)
{
    const QString text = m_findText->text();
    if (text.isEmpty()) {
        openFindBar();
        return;
    }
    m_findBar->show();
    const QTextDocument::FindFlags flags
        = direction == Direction::Backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_browser->find(text, flags)) {
        m_findStatus->clear();
        return;
    }
    // The pages after this one (before it, going back), then this one again
    // from its other end.
    const QList<QUrl> pages = HelpPages(languageOfPage(currentPage()));
    const auto count = pages.size();
    const auto here = pages.indexOf(currentPage());
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype at = direction == Direction::Forward ? (here + step) % count
                                                             : ((here - step) % count + count) % count;
        const QUrl &page = pages[at];
        if (page != currentPage() && !pageContains(page, text))
            continue;
        showPage(page);
        QTextCursor cursor(m_browser->document());
        cursor.movePosition(direction == Direction::Forward ? QTextCursor::Start : QTextCursor::End);
        m_browser->setTextCursor(cursor);
        if (m_browser->find(text, flags)) {
            m_findStatus->clear();
            return;
        }
    }
    m_findStatus->setText(tr("Не найдено"));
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
