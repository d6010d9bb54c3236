// The row of grid tabs above the main window's grid: adding, choosing, ordering, laying out, scrolling and closing
// tabs, and numbering tab groups. It tells its owner what happened through its four signals.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class Canvas;
class QAction;
class QMenu;
class QPainter;
class TabButton;

class TabStrip : public QWidget {
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent = nullptr);
    ~TabStrip() override;

    // ---- Controls ----
    Canvas* cvTabs = nullptr;     // hosts the tabs as child controls; carries the strip's own menu
    Canvas* cvArrrows = nullptr;  // the two overflow arrows

    // ---- Properties ----
    // Every tab, group tabs included; sorted by DisplayOrder whenever the row is laid out or tabs are closed.
    const QList<TabButton*>& Buttons() const { return mButtons; }
    TabButton* CurrentButton() const { return mCurrentButton; }
    // Makes t current (none when null) and raises Action with it, also when it was current already, or
    // NoCurrentTab for none.
    void SetCurrentButton(TabButton* t);
    qint64 NextTabX() const { return mNextTabX; }
    bool Overflow() const { return mOverflow; }
    void SetOverflow(bool value);
    qint64 ScrollValue() const { return mScrollValue; }
    void SetScrollValue(qint64 value);
    // The step of one arrow click: the whole-number mean width of every tab, shown or folded away; 0 for none.
    qint64 AverageTabWidth() const;
    TabButton* MoveButton() const { return mMoveButton; }
    void SetMoveButton(TabButton* t) { mMoveButton = t; }
    quint32 TextColor() const { return mTextColor; }
    void SetTextColor(quint32 c) { mTextColor = c; }
    quint32 BGColor() const { return mBGColor; }
    void SetBGColor(quint32 c) { mBGColor = c; }
    quint32 BGActiveColor() const { return mBGActiveColor; }
    void SetBGActiveColor(quint32 c) { mBGActiveColor = c; }
    quint32 BorderColor() const { return mBorderColor; }
    void SetBorderColor(quint32 c) { mBorderColor = c; }

    // ---- Methods ----
    // A new tab at the right end of the row, made current (Action comes before it joins Buttons).
    TabButton* AddTab(const QString& caption);
    // Sorts the tabs, renumbers them 100, 200, ... and lays the shown ones out from the left.
    void Redraw();
    // Closes t and every tab after it; the tab before t becomes current. On the first tab: every tab closes.
    void RemoveTabsHereToEnd(TabButton* t);
    // Gives the dragged tab (MoveButton) a new DisplayOrder; the caller lays the row out next.
    void MoveTabTo(qint64 order);
    static int Sort_DisplayOrder(const TabButton* a, const TabButton* b);
    // Raises the signal SearchChanged. The method has its own name because a Qt signal and a method cannot
    // share one; the tabs call this whenever their search flag is set.
    void RaiseSearchChanged(TabButton* t, bool enabled);
    void RemoveAllTabs();
    // Closes exactly the tab t (not whichever tab shares its DisplayOrder); a tab of another strip closes none.
    void RemoveTab(TabButton* t);
    // One more than the largest group number of any tab.
    qint64 GetNewGroupNumber() const;
    // A new, unfolded and empty group tab "New Group" at the end of the row, made current.
    TabButton* CreateGroup();

    // ---- Handlers ----
    void cvArrrows_Paint(QPainter& g);
    bool cvArrrows_MouseDown(int x, int y);
    void cvArrrows_MouseUp(int x, int y);
    void cvArrrows_MouseExit();
    bool cvTabs_ConstructContextualMenu(QMenu& menu, int x, int y);
    bool cvTabs_ContextualMenuItemSelected(QAction* item);

    // A press on the arrows was seen and the pointer has not left them since.
    bool ArrowsMouseDownSeen() const { return mArrowsMouseDownSeen; }

signals:
    void Action(TabButton* t);
    void SearchChanged(TabButton* t, bool enabled);
    void TabRemoved();
    void NoCurrentTab();

private:
    void SortButtons();
    // Overflow by its rule, from the widths of the two canvases and NextTabX.
    void UpdateOverflow();
    // Brings ScrollValue back into the range the row's width allows, moving every tab with it.
    void ClampScroll();
    bool RightArrowActive() const;
    void CloseTab(TabButton* t);

    QList<TabButton*> mButtons;
    QPointer<TabButton> mCurrentButton;
    QPointer<TabButton> mMoveButton;
    qint64 mNextTabX = 0;
    bool mOverflow = false;
    qint64 mScrollValue = 0;
    bool mArrowsMouseDownSeen = false;
    quint32 mTextColor = 0x000000;
    quint32 mBGColor = 0xDDDDDD;
    quint32 mBGActiveColor = 0xFFFFFF;
    quint32 mBorderColor = 0x000000;
};
