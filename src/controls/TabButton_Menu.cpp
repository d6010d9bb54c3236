// The tab's context menu, the receiving side of a tab drag, and renaming a group tab in place.
#include "controls/TabButton.h"

#include "data/Data_Session.h"
#include "controls/Images.h"
#include "controls/TabStrip.h"
#include "util/Debug.h"
#include "options/Globals.h"
#include "platform/KeepOpen.h"
#include "platform/AnchorLayout.h"
#include "platform/Canvas.h"
#include "util/Yield.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

// Redraw numbers the tabs 100, 200, 300 and so on, so -1 sorts before the first.
constexpr qint64 kFirstOrder = -1;
constexpr qint64 kLastOrder = 99999;  // beyond every renumbered place while the strip holds fewer than 1000 tabs
constexpr int kEditorMinWidth = 150;

}  // namespace

// ---- Context menu ----

bool TabButton::cvTab_ConstructContextualMenu(QMenu& menu, int x, int y) {
    if (x < 0 || x > cvTab->width() || y < 0 || y > cvTab->height()) return false;
    if (mIsGroup) {
        // The third argument is the tag that cvTab_ContextualMenuItemSelected compares; a tag
        // changed here alone would leave its item without effect.
        Canvas::AddMenuItem(menu, QStringLiteral("Rename"), QStringLiteral("Rename"), Images::menu_rename());
        Canvas::AddMenuItem(menu, QStringLiteral("Close Group"), QStringLiteral("Close"), Images::menu_close());
        Canvas::AddMenuItem(menu, QStringLiteral("Move to Beginning"), QStringLiteral("MoveFirst"),
                            Images::menu_moveleft());
        Canvas::AddMenuItem(menu, QStringLiteral("Move to End"), QStringLiteral("MoveLast"), Images::menu_moveright());
        return true;
    }
    // Both items lead to SetCurrentButton(this), which emits Action either way; only the wording
    // differs.
    if (mIsCurrent)
        Canvas::AddMenuItem(menu, QStringLiteral("Refresh"), QStringLiteral("Refresh"), Images::menu_refresh());
    else
        Canvas::AddMenuItem(menu, QStringLiteral("Select ") + mButtonCaption, QStringLiteral("Select"),
                            Images::menu_check());
    Canvas::AddMenuItem(menu, QStringLiteral("Close Grid"), QStringLiteral("Close"), Images::menu_close());
    Canvas::AddMenuItem(menu, QStringLiteral("Search"), QStringLiteral("Search"), Images::menu_search(),
                        mSearchEnabled);
    Canvas::AddMenuItem(menu, QStringLiteral("Create Group"), QStringLiteral("CreateGroup"), Images::menu_newtab());
    Canvas::AddMenuItem(menu, QStringLiteral("Move to Beginning"), QStringLiteral("MoveFirst"),
                        Images::menu_moveleft());
    Canvas::AddMenuItem(menu, QStringLiteral("Move to End"), QStringLiteral("MoveLast"), Images::menu_moveright());
    Canvas::AddMenuItem(menu, QStringLiteral("Close Grids Here to End"), QStringLiteral("CloseToEnd"),
                        Images::menu_close2end());
    Canvas::AddMenuItem(menu, QStringLiteral("Close All Grids"), QStringLiteral("CloseAll"), Images::menu_closeall());
    return true;
}

bool TabButton::cvTab_ContextualMenuItemSelected(QAction* item) {
    const QString tag = Canvas::Tag(item);
    TabStrip* strip = mParentTabStrip;
    if (tag == QLatin1String("Select") || tag == QLatin1String("Refresh")) {
        strip->SetCurrentButton(this);
    } else if (tag == QLatin1String("Close")) {
        strip->RemoveTab(this);
    } else if (tag == QLatin1String("Search")) {
        SetSearchEnabled(!mSearchEnabled);
    } else if (tag == QLatin1String("MoveFirst")) {
        // The number lasts until Redraw: with tabs at 100, 200 and 300, moving the third gives -1,
        // 100, 200, renumbered to 100, 200, 300.
        mDisplayOrder = kFirstOrder;
        strip->Redraw();
    } else if (tag == QLatin1String("MoveLast")) {
        mDisplayOrder = kLastOrder;
        strip->Redraw();
    } else if (tag == QLatin1String("CloseToEnd")) {
        // Closes this tab as well, and from the first place the whole row. CloseTab uses
        // deleteLater, so the object outlives this handler.
        strip->RemoveTabsHereToEnd(this);
    } else if (tag == QLatin1String("CloseAll")) {
        strip->RemoveAllTabs();
    } else if (tag == QLatin1String("CreateGroup")) {
        // The group starts empty, at the end of the row and current. This tab does not join it;
        // that takes a drop on the group tab.
        TabButton* group = strip->CreateGroup();
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("Created new Tab Group Number ") + QString::number(group->GroupNumber()));
    } else if (tag == QLatin1String("Rename")) {
        StartRename();
    }
    return false;
}

// ---- Dropping a dragged tab ----

bool TabButton::cvTab_DragEnter() {
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("DragEnter ") + mButtonCaption + QStringLiteral(" Moving=") +
                     (mMoving ? QStringLiteral("True") : QStringLiteral("False")));
    // cvTab_Paint draws the wide border while this is set, until cvTab_DragExit or a drop clears
    // it.
    mShowDrop = true;
    cvTab->update();
    return false;
}

void TabButton::cvTab_DragExit() {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("DragExit ") + mButtonCaption);
    mShowDrop = false;
    cvTab->update();
}

void TabButton::cvTab_DropObject() {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("DropObject"));
    DropHere();
}

// Gives the moved tab a number between two others, which works because Redraw leaves steps of 100.
// Dropped on a plain tab at 300 it gets 299; on a group tab at 200 it gets 210, ahead of members
// at 300 and 400. The closing Redraw sorts the row and restores the steps.
void TabButton::DropHere() {
    // The group's tabs are renumbered with a yield each: a close of the window meanwhile waits for the drop.
    const KeepOpen hold(window());
    TabStrip* strip = mParentTabStrip;
    TabButton* moved = strip->MoveButton();
    if (!moved) {
        // Nothing of ours was dragged here: the row stays as it is.
        mShowDrop = false;
        cvTab->update();
        return;
    }
    if (!mIsGroup) {
        strip->MoveTabTo(mDisplayOrder - 1);
    } else {
        strip->MoveTabTo(mDisplayOrder + 10);
        // Done before the first Yield: moved is a plain pointer and is not used once other code
        // may have closed tabs.
        moved->SetGroupNumber(mGroupNumber);
        // The group tab (and a group tab dropped on it, which now shares its number) stays ahead of the new member.
        qint64 n = mDisplayOrder + 1;
        const qint64 group = mGroupNumber;
        QPointer<TabButton> self(this);
        // Weak pointers in a separate list, because code run during Yield may close tabs and
        // change the strip's own list.
        QList<QPointer<TabButton>> tabs;
        for (TabButton* t : strip->Buttons()) tabs << t;
        for (const QPointer<TabButton>& t : std::as_const(tabs)) {
            // With the moved tab at 210, a lone group tab at 200 becomes 201 and still comes
            // first.
            if (t && t->IsGroup() && t->GroupNumber() == group) t->SetDisplayOrder(n++);
            Yield();
        }
        if (!self) {
            // The move is over all the same: the other tabs may move again.
            Globals::TabMoveInProgress = false;
            return;
        }
    }
    mMoving = false;
    Globals::TabMoveInProgress = false;
    mShowDrop = false;
    strip->Redraw();
}

// ---- Renaming a group ----

void TabButton::StartRename() {
    auto* layout = static_cast<AnchorLayout*>(cvTab->layout());
    // The design width is at least 150: a canvas of 60 gives 150, one of 200 gives 200.
    layout->setDesignRect(txtTabGroupName, QRect(1, 1, std::max(kEditorMinWidth, cvTab->width()), 22));
    // Set before the field takes the focus, since EndRename does nothing while it is false.
    mRenaming = true;
    txtTabGroupName->show();
    txtTabGroupName->setText(mButtonCaption);
    txtTabGroupName->setSelection(0, int(mButtonCaption.size()));
    txtTabGroupName->setFocus(Qt::OtherFocusReason);
}

// Enter, loss of focus and the FocusCheck callback all end here, and whichever comes first takes
// the text, even an empty one. The flag is cleared before hide(), as hiding a focused field sends
// FocusOut, which calls this again.
void TabButton::EndRename() {
    if (!mRenaming) return;
    mRenaming = false;
    SetButtonCaption(txtTabGroupName->text());
    txtTabGroupName->hide();
    mParentTabStrip->Redraw();
}

void TabButton::txtTabGroupName_KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) EndRename();
}

void TabButton::txtTabGroupName_FocusLost() {
    EndRename();
}

bool TabButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTabGroupName) {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Holding a key down sends repeated releases; only the real one counts.
            if (!key->isAutoRepeat()) txtTabGroupName_KeyUp(key->key());
        } else if (event->type() == QEvent::FocusOut) {
            // The field's own context menu takes the focus for a moment; that is still editing.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) txtTabGroupName_FocusLost();
        }
    }
    // Hands the event on, so the field still handles its own keys and focus.
    return QWidget::eventFilter(watched, event);
}
