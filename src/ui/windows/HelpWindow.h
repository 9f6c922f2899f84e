#pragma once

#include "render/Language.h"
#include "ui/app/Dialogs.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace vetrama {

// The help topics shipped in the resources: the contents page and one page
// per help context (1 main window, 2 task editor, 3 parameters dialog).
// Each language has its set of the same pages under the same names: the
// Russian in :/help, the English in :/help/en. Without a language, the set
// of the language the program speaks (CurrentLanguage()).
[[nodiscard]] QUrl HelpContentsPage(Language language);
[[nodiscard]] QUrl HelpContentsPage();
// The page of a context; an unknown context opens the contents.
[[nodiscard]] QUrl HelpContextPage(HelpContext context, Language language);
[[nodiscard]] QUrl HelpContextPage(HelpContext context);
// Every help page of a set in reading order: the contents, the pages in the
// order the contents lists them, then any other page of the set by name.
[[nodiscard]] QList<QUrl> HelpPages(Language language);
[[nodiscard]] QList<QUrl> HelpPages();

// A window that browses the help pages: back, forward and the contents,
// and a search through all the pages. Escape closes the search, then the
// window. It is not modal, so it stays open beside the program's dialogs.
class HelpWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    void showPage(const QUrl &page);
    [[nodiscard]] QUrl currentPage() const;
    [[nodiscard]] QString currentTitle() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Direction { Forward, Backward };

    void openFindBar();
    void closeFindBar();
    // The next hit of the search text from the current one: further on
    // this page, else on the next page of the set shown that has one, round
    // to the first page after the last.
    void findHit(Direction direction);
    void escape();

    QTextBrowser *m_browser = nullptr;
    QWidget *m_findBar = nullptr;
    QLineEdit *m_findText = nullptr;
    QLabel *m_findStatus = nullptr;
};

// The program's help: opens the help window (created on first use) on the
// page asked for and brings it to the front.
class HelpWindowViewer final : public HelpViewer
{
public:
    HelpWindowViewer() = default;
    ~HelpWindowViewer() override;

    void showContext(HelpContext context) override;
    void showContents() override;

    // The window, once a page has been asked for.
    [[nodiscard]] HelpWindow *window() const { return m_window; }

private:
    void open(const QUrl &page);

    HelpWindow *m_window = nullptr;
};

} // namespace vetrama
