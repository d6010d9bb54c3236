// The spell-checked text area: words the dictionary does not know are underlined in red as they are typed, and
// the contextual menu offers, above its other items, up to five suggestions for such a word, "Ignore" and
// "Add to Dictionary". Without a dictionary it is a plain text area.
//
// An area whose window gives it a menu of its own sets the two hooks (as on a Canvas); the spelling items come
// first, then the hook's items. Without the hook the area's standard editing items follow.
#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QContextMenuEvent;
class QMenu;
class SpellHighlighter;

class SpellArea : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit SpellArea(QWidget* parent = nullptr);
    ~SpellArea() override;

    // HTML source: tags and character references are not words.
    void SetHtmlSource(bool html);
    bool HtmlSource() const { return html_; }

    // Fills the window's own items for a click at (x, y) in the viewport; True shows them.
    std::function<bool(QMenu& menu, int x, int y)> ConstructContextualMenu;
    // One of the window's own items was chosen; the answer is the handler's.
    std::function<bool(QAction* item)> ContextualMenuAction;

    // The menu for a click at (x, y) in the viewport, not shown; nullptr when it would be empty. Tests read the
    // items here and choose one through ContextualMenuItemSelected.
    std::unique_ptr<QMenu> BuildContextualMenu(int x, int y);
    // Carries out a chosen item: a spelling item here, the window's items through its hook. The standard items
    // act by themselves. True when the item was handled.
    bool ContextualMenuItemSelected(QAction* item);
    // Builds the menu, shows it at (x, y) until the user chooses or dismisses it, and carries out the choice.
    void RunContextualMenu(int x, int y);

    // The misspelt word at a viewport point, as the menu offers it; empty when there is none.
    QString MisspeltWordAt(int x, int y, int* start = nullptr) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void AddSpellingItems(QMenu& menu, int x, int y);
    void Recheck();

    SpellHighlighter* highlighter_ = nullptr;
    bool html_ = false;
    // The word the open menu was built for: replaced only while the text there still is that word.
    int menuStart_ = -1;
    QString menuWord_;
};
