#include "controls/TabStrip.h"

#include "controls/Images.h"
#include "controls/TabButton.h"
#include "platform/AnchorLayout.h"
#include "platform/Canvas.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qint64 kNewTabOrder = 999999;  // last until the next renumbering
constexpr qint64 kOrderStep = 100;
constexpr int kArrowWidth = 15;    // each arrow's triangle, measured from its tip
constexpr int kLeftArrowTip = 40;  // from the right edge of the arrow area
constexpr qreal kActiveArrowOpacity = 0.7;
constexpr qreal kInactiveArrowOpacity = 0.1;

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
    resize(250, 24);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new AnchorLayout(this, QSize(250, 24));
    cvTabs = new Canvas(this);
    cvTabs->setObjectName(QStringLiteral("cvTabs"));
    layout->add(cvTabs, 0, 0, 200, 24, AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right);
    cvArrrows = new Canvas(this);
    cvArrrows->setObjectName(QStringLiteral("cvArrrows"));
    layout->add(cvArrrows, 200, 0, 50, 24, AnchorLayout::Top | AnchorLayout::Right | AnchorLayout::Bottom);

    cvArrrows->Paint = [this](QPainter& g) { cvArrrows_Paint(g); };
    cvArrrows->MouseDown = [this](int x, int y, Qt::MouseButton) { return cvArrrows_MouseDown(x, y); };
    cvArrrows->MouseUp = [this](int x, int y, Qt::MouseButton) { cvArrrows_MouseUp(x, y); };
    cvArrrows->MouseExit = [this] { cvArrrows_MouseExit(); };
    cvTabs->ConstructContextualMenu = [this](QMenu& menu, int x, int y) {
        return cvTabs_ConstructContextualMenu(menu, x, y);
    };
    cvTabs->ContextualMenuAction = [this](QAction* item) { return cvTabs_ContextualMenuItemSelected(item); };
}

TabStrip::~TabStrip() = default;

// ---- Properties ----

void TabStrip::SetCurrentButton(TabButton* t) {
    if (mCurrentButton) {
        mCurrentButton->SetIsCurrent(false);
        mCurrentButton->cvTab->update();
    }
    mCurrentButton = t;
    if (t) {
        t->SetIsCurrent(true);
        t->cvTab->update();
        emit Action(t);
    } else {
        emit NoCurrentTab();
    }
}

void TabStrip::SetOverflow(bool value) {
    mOverflow = value;
    cvArrrows->update();
}

void TabStrip::SetScrollValue(qint64 value) {
    mScrollValue = value;
    cvArrrows->update();
}

qint64 TabStrip::AverageTabWidth() const {
    if (mButtons.isEmpty()) return 0;
    qint64 sum = 0;
    for (const TabButton* t : mButtons) sum += t->width();
    return sum / mButtons.size();
}

// ---- Adding, ordering and laying out ----

TabButton* TabStrip::AddTab(const QString& caption) {
    auto* t = new TabButton(this, cvTabs);
    for (TabButton* other : std::as_const(mButtons)) {
        other->SetIsCurrent(false);
        other->cvTab->update();
    }
    t->SetDisplayOrder(kNewTabOrder);
    t->SetButtonCaption(caption);
    t->SetVisible(true);
    // The owner sees the new tab before it joins the row.
    SetCurrentButton(t);
    t->move(int(mNextTabX + mScrollValue), 0);
    t->show();
    mButtons.append(t);
    mNextTabX += t->width();
    UpdateOverflow();
    ClampScroll();
    return t;
}

void TabStrip::Redraw() {
    SortButtons();
    // First the row's length, so the offset it allows is known before anything moves.
    mNextTabX = 0;
    QList<qint64> lefts;
    qint64 k = 0;
    for (TabButton* t : std::as_const(mButtons)) {
        t->SetDisplayOrder(kOrderStep * ++k);
        lefts << mNextTabX;
        if (t->Visible()) mNextTabX += t->width();
    }
    UpdateOverflow();
    ClampScroll();
    for (int i = 0; i < mButtons.size(); ++i) {
        TabButton* t = mButtons[i];
        // A tab out of the row keeps its place and takes no room.
        if (t->Visible()) t->move(int(lefts[i] + mScrollValue), 0);
        t->cvTab->update();
    }
}

void TabStrip::MoveTabTo(qint64 order) {
    if (mMoveButton) mMoveButton->SetDisplayOrder(order);
}

int TabStrip::Sort_DisplayOrder(const TabButton* a, const TabButton* b) {
    if (a->DisplayOrder() > b->DisplayOrder()) return 1;
    if (a->DisplayOrder() < b->DisplayOrder()) return -1;
    return 0;
}

void TabStrip::SortButtons() {
    std::stable_sort(mButtons.begin(), mButtons.end(),
                     [](const TabButton* a, const TabButton* b) { return Sort_DisplayOrder(a, b) < 0; });
}

void TabStrip::UpdateOverflow() {
    // The arrow area is taken off twice, as the row has always measured it.
    SetOverflow(cvTabs->width() - cvArrrows->width() < mNextTabX);
}

void TabStrip::ClampScroll() {
    // A row that fits sits at the left; one that overflows never scrolls past its own right end.
    qint64 wanted = 0;
    if (mOverflow) wanted = std::clamp<qint64>(mScrollValue, std::min<qint64>(cvTabs->width() - mNextTabX, 0), 0);
    if (wanted == mScrollValue) return;
    cvTabs->ScrollContents(int(wanted - mScrollValue), 0);
    SetScrollValue(wanted);
}

void TabStrip::RaiseSearchChanged(TabButton* t, bool enabled) {
    emit SearchChanged(t, enabled);
}

// ---- Removing ----

void TabStrip::CloseTab(TabButton* t) {
    mButtons.removeOne(t);
    if (mMoveButton == t) mMoveButton = nullptr;
    // The tab may be closing from one of its own handlers: it goes once that handler has returned.
    t->hide();
    t->deleteLater();
}

void TabStrip::RemoveTab(TabButton* t) {
    SortButtons();
    if (t && t->IsCurrent()) SetCurrentButton(nullptr);
    if (t && mButtons.contains(t)) CloseTab(t);
    Redraw();
    emit TabRemoved();
}

void TabStrip::RemoveTabsHereToEnd(TabButton* t) {
    SortButtons();
    const qsizetype at = mButtons.indexOf(t);
    if (at < 0) return;
    if (at == 0) {
        RemoveAllTabs();
        emit NoCurrentTab();
        return;
    }
    SetCurrentButton(mButtons[at - 1]);
    // By place in the row, not by DisplayOrder: a tab before t that shares its order stays. The place is read
    // again, as the owner's Action handler has just run.
    const qsizetype from = mButtons.indexOf(t);
    if (from > 0)
        while (mButtons.size() > from) CloseTab(mButtons.last());
    Redraw();
    emit TabRemoved();
}

void TabStrip::RemoveAllTabs() {
    const QList<TabButton*> tabs = mButtons;
    for (TabButton* t : tabs) CloseTab(t);
    mButtons.clear();
    mCurrentButton = nullptr;
    emit NoCurrentTab();
    Redraw();
}

// ---- Groups ----

qint64 TabStrip::GetNewGroupNumber() const {
    qint64 largest = 0;
    for (const TabButton* t : mButtons) largest = std::max(largest, t->GroupNumber());
    return largest + 1;
}

TabButton* TabStrip::CreateGroup() {
    TabButton* group = AddTab(QStringLiteral("New Group"));
    group->SetIsGroup(true);
    group->SetGroupExpanded(true);
    group->SetGroupNumber(GetNewGroupNumber());
    group->SetRecordID(0);
    return group;
}

// ---- Arrows ----

bool TabStrip::RightArrowActive() const {
    return mOverflow && mScrollValue + mNextTabX > cvTabs->width();
}

void TabStrip::cvArrrows_Paint(QPainter& g) {
    const int w = cvArrrows->width();
    const int m = cvArrrows->height() / 2;
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    const auto arrow = [&](int tipX, int baseX, bool active) {
        QPainterPath path;
        path.moveTo(tipX, m);
        path.lineTo(baseX, m - 10);
        path.lineTo(baseX, m + 10);
        path.closeSubpath();
        g.setOpacity(active ? kActiveArrowOpacity : kInactiveArrowOpacity);
        g.fillPath(path, Qt::black);
    };
    arrow(w - kLeftArrowTip, w - kLeftArrowTip + kArrowWidth, mScrollValue < 0);
    arrow(w, w - kArrowWidth, RightArrowActive());
    g.setOpacity(1.0);
}

bool TabStrip::cvArrrows_MouseDown(int, int) {
    mArrowsMouseDownSeen = true;
    return true;
}

void TabStrip::cvArrrows_MouseExit() {
    mArrowsMouseDownSeen = false;
}

void TabStrip::cvArrrows_MouseUp(int x, int y) {
    const int w = cvArrrows->width();
    const int h = cvArrrows->height();
    if (!mArrowsMouseDownSeen || x < 0 || x > w || y < 0 || y > h || !mOverflow) return;
    qint64 step = AverageTabWidth();
    if (x >= w - kArrowWidth) {
        // The last step may bring the row's right end inside the tab area.
        if (!RightArrowActive()) return;
        cvTabs->ScrollContents(int(-step), 0);
        SetScrollValue(mScrollValue - step);
    } else if (x >= w - kLeftArrowTip) {
        step = std::min(step, -mScrollValue);
        cvTabs->ScrollContents(int(step), 0);
        SetScrollValue(mScrollValue + step);
    }
}

// ---- The row's own menu ----

bool TabStrip::cvTabs_ConstructContextualMenu(QMenu& menu, int x, int y) {
    if (x < 0 || x > cvTabs->width() || y < 0 || y > cvTabs->height()) return false;
    Canvas::AddMenuItem(menu, QStringLiteral("Create Group"), QStringLiteral("CreateGroup"), Images::menu_newtab());
    Canvas::AddMenuItem(menu, QStringLiteral("Close All Grids"), QStringLiteral("CloseAll"), Images::menu_closeall());
    return true;
}

bool TabStrip::cvTabs_ContextualMenuItemSelected(QAction* item) {
    const QString tag = Canvas::Tag(item);
    if (tag == QLatin1String("CreateGroup"))
        CreateGroup();
    else if (tag == QLatin1String("CloseAll"))
        RemoveAllTabs();
    return false;
}
