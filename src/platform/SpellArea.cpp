#include "platform/SpellArea.h"

#include "platform/SpellChecker.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

// What a spelling item does; the window's own items carry none.
const char* const kSpelling = "spelling";
const QString kReplace = QStringLiteral("replace");
const QString kIgnore = QStringLiteral("ignore");
const QString kAdd = QStringLiteral("add");
constexpr int kSuggestions = 5;
// A block's state: its last line ends inside an HTML tag.
constexpr int kInTag = 1;

}  // namespace

// Marks the words the dictionary does not know. Qt calls it for the blocks an edit touched (and the following ones
// only while their state changes), so typing re-checks one line, mostly from the checker's memory.
class SpellHighlighter : public QSyntaxHighlighter {
public:
    SpellHighlighter(QTextDocument* document, const SpellArea& area) : QSyntaxHighlighter(document), area_(area) {
        misspelt_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        misspelt_.setUnderlineColor(Qt::red);
    }

protected:
    void highlightBlock(const QString& text) override {
        bool inTag = previousBlockState() == kInTag;
        SpellChecker& checker = SpellChecker::Shared();
        for (const SpellChecker::Word& w : SpellChecker::Words(text, area_.HtmlSource(), inTag))
            if (!checker.IsCorrect(text.mid(w.start, w.length))) setFormat(w.start, w.length, misspelt_);
        setCurrentBlockState(inTag ? kInTag : 0);
    }

private:
    const SpellArea& area_;
    QTextCharFormat misspelt_;
};

SpellArea::SpellArea(QWidget* parent) : QPlainTextEdit(parent) {
    SpellChecker& checker = SpellChecker::Shared();
    // Without a dictionary no word is marked and the menu is the plain one.
    if (!checker.Available()) return;
    highlighter_ = new SpellHighlighter(document(), *this);
    connect(&checker, &SpellChecker::WordsChanged, this, &SpellArea::Recheck);
}

void SpellArea::Recheck() {
    // New marks are no edit: the window's change handlers must not hear of them.
    const QSignalBlocker quiet(this);
    highlighter_->rehighlight();
}

SpellArea::~SpellArea() = default;

void SpellArea::SetHtmlSource(bool html) {
    if (html_ == html) return;
    html_ = html;
    if (highlighter_) Recheck();
}

QString SpellArea::MisspeltWordAt(int x, int y, int* start) const {
    if (!highlighter_) return QString();
    const QTextCursor at = cursorForPosition(QPoint(x, y));
    const QTextBlock block = at.block();
    const QString text = block.text();
    const int offset = at.positionInBlock();
    bool inTag = block.previous().isValid() && block.previous().userState() == kInTag;
    for (const SpellChecker::Word& w : SpellChecker::Words(text, html_, inTag)) {
        if (offset < w.start || offset > w.start + w.length) continue;
        const QString word = text.mid(w.start, w.length);
        if (SpellChecker::Shared().IsCorrect(word)) return QString();
        if (start) *start = block.position() + w.start;
        return word;
    }
    return QString();
}

void SpellArea::AddSpellingItems(QMenu& menu, int x, int y) {
    menuStart_ = -1;
    menuWord_ = MisspeltWordAt(x, y, &menuStart_);
    if (menuWord_.isEmpty()) return;
    // A read-only area takes no replacement; its words may still be ignored or added.
    if (!isReadOnly()) {
        for (const QString& s : SpellChecker::Shared().Suggestions(menuWord_, kSuggestions)) {
            QAction* item = menu.addAction(QString(s).replace(QLatin1Char('&'), QStringLiteral("&&")));
            item->setData(s);
            item->setProperty(kSpelling, kReplace);
        }
    }
    menu.addAction(QStringLiteral("Ignore"))->setProperty(kSpelling, kIgnore);
    menu.addAction(QStringLiteral("Add to Dictionary"))->setProperty(kSpelling, kAdd);
    menu.addSeparator();
}

std::unique_ptr<QMenu> SpellArea::BuildContextualMenu(int x, int y) {
    // Without a parent: a window's item may close the window this area belongs to while the menu lives.
    auto menu = std::make_unique<QMenu>();
    AddSpellingItems(*menu, x, y);
    if (ConstructContextualMenu) {
        QPointer<SpellArea> alive(this);
        const bool show = ConstructContextualMenu(*menu, x, y);
        if (!alive || !show) return nullptr;
    } else {
        // The standard items keep their own connections to this area; the menu takes them over.
        const std::unique_ptr<QMenu> standard(createStandardContextMenu());
        for (QAction* item : standard->actions()) {
            item->setParent(menu.get());
            menu->addAction(item);
        }
    }
    const QList<QAction*> items = menu->actions();
    if (!items.isEmpty() && items.last()->isSeparator()) menu->removeAction(items.last());
    if (menu->actions().isEmpty()) return nullptr;
    return menu;
}

bool SpellArea::ContextualMenuItemSelected(QAction* item) {
    if (!item) return false;
    const QString kind = item->property(kSpelling).toString();
    if (kind.isEmpty()) return ContextualMenuAction ? ContextualMenuAction(item) : false;
    if (menuWord_.isEmpty()) return true;
    if (kind == kReplace) {
        QTextCursor word(document());
        word.setPosition(menuStart_);
        word.setPosition(menuStart_ + int(menuWord_.size()), QTextCursor::KeepAnchor);
        // The text changed under the menu: the word is no longer there to replace.
        if (word.selectedText() != menuWord_) return true;
        word.insertText(item->data().toString());
    } else if (kind == kIgnore) {
        SpellChecker::Shared().Ignore(menuWord_);
    } else if (kind == kAdd) {
        SpellChecker::Shared().AddToDictionary(menuWord_);
    }
    return true;
}

void SpellArea::RunContextualMenu(int x, int y) {
    QPointer<SpellArea> alive(this);
    std::unique_ptr<QMenu> menu = BuildContextualMenu(x, y);
    if (!alive || !menu) return;
    QAction* chosen = menu->exec(viewport()->mapToGlobal(QPoint(x, y)));
    if (alive && chosen) ContextualMenuItemSelected(chosen);
}

void SpellArea::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu opens at the insertion point.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? cursorRect().center() : event->pos();
    RunContextualMenu(at.x(), at.y());
    event->accept();
}
