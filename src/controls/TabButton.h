// One tab of a TabStrip: a record that the main window's grid shows (a bunk, a person or an activity-location)
// with that grid's display settings, or the tab of a group of tabs. Only its strip makes, places and closes it.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class BevelButton;
class Canvas;
class QAction;
class QEvent;
class QLineEdit;
class QMenu;
class QMimeData;
class QPainter;
class QTimer;
class TabStrip;

class TabButton : public QWidget {
    Q_OBJECT

public:
    // Made by strip's AddTab, as a child of the strip's cvTabs (parent) and not yet shown there.
    TabButton(TabStrip* strip, QWidget* parent);
    ~TabButton() override;

    // ---- Controls ----
    Canvas* cvTab = nullptr;               // fills the tab; all painting and mouse handling happen here
    QLineEdit* txtTabGroupName = nullptr;  // a group tab's caption editor, shown only while renaming
    BevelButton* cmdClose = nullptr;       // never shown: the painted close box closes the tab
    QTimer* timDrag = nullptr;             // a press held this long starts a drag

    // ---- Properties ----
    TabStrip* ParentTabStrip() const { return mParentTabStrip; }
    qint64 RecordType() const { return mRecordType; }
    void SetRecordType(qint64 v) { mRecordType = v; }
    qint64 RecordID() const { return mRecordID; }
    void SetRecordID(qint64 v) { mRecordID = v; }
    qint64 PersonType() const { return mPersonType; }
    void SetPersonType(qint64 v) { mPersonType = v; }
    bool IsCamper() const { return mIsCamper; }
    void SetIsCamper(bool v) { mIsCamper = v; }
    bool AllEvents() const { return mAllEvents; }
    void SetAllEvents(bool v) { mAllEvents = v; }
    bool AllDept() const { return mAllDept; }
    void SetAllDept(bool v) { mAllDept = v; }
    bool ExcludeNoStaff() const { return mExcludeNoStaff; }
    void SetExcludeNoStaff(bool v) { mExcludeNoStaff = v; }
    bool SearchEnabled() const { return mSearchEnabled; }
    // Stores the flag, repaints and reports it to the strip, every time, also when it did not change.
    void SetSearchEnabled(bool v);
    qint64 DisplayOrder() const { return mDisplayOrder; }
    void SetDisplayOrder(qint64 v) { mDisplayOrder = v; }
    const QString& ButtonCaption() const { return mButtonCaption; }
    // Measures the caption, sizes the tab for it and lays the strip out again, every time.
    void SetButtonCaption(const QString& caption);
    bool IsCurrent() const { return mIsCurrent; }
    void SetIsCurrent(bool v) { mIsCurrent = v; }
    // Whether the tab takes part in the strip's row: the tab's own flag, not whether the widget is shown. A tab
    // out of the row stays a control of the strip; it then lets the mouse through to whatever lies under it.
    bool Visible() const { return mVisible; }
    void SetVisible(bool v);
    bool IsGroup() const { return mIsGroup; }
    void SetIsGroup(bool v) { mIsGroup = v; }
    qint64 GroupNumber() const { return mGroupNumber; }
    void SetGroupNumber(qint64 v) { mGroupNumber = v; }
    bool GroupExpanded() const { return mGroupExpanded; }
    void SetGroupExpanded(bool v) { mGroupExpanded = v; }
    bool Moving() const { return mMoving; }
    void SetMoving(bool v) { mMoving = v; }
    // A dragged tab hovers over this one (only the drag handlers set it).
    bool ShowDrop() const { return mShowDrop; }

    // The tab's width for a caption measuring textWidth pixels: at least 40, 20 more with a close box.
    static qint64 WidthForCaption(qreal textWidth, bool showClose);

    // ---- Methods ----
    // Begins dragging this tab (the platform's drag runs until the user lets go).
    void StartDrag();
    // Places the strip's dragged tab (MoveButton) by this tab: just before a plain tab, into the group of a group
    // tab. The drop hook calls it; it needs no drag, so it also runs where none can.
    void DropHere();

    // ---- Handlers ----
    void timDrag_Action();
    void cvTab_Paint(QPainter& g);
    void cvTab_MouseUp(int x, int y);
    bool cvTab_MouseDown(int x, int y, Qt::MouseButton button);
    bool cvTab_ConstructContextualMenu(QMenu& menu, int x, int y);
    bool cvTab_ContextualMenuItemSelected(QAction* item);
    bool cvTab_DragEnter();
    void cvTab_DropObject();
    void cvTab_Opening();
    void cvTab_DragExit();
    void txtTabGroupName_KeyUp(int key);
    void txtTabGroupName_FocusLost();
    void cmdClose_Pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fill of the tab as it stands (search, group, current).
    quint32 FillColor() const;
    // Shows the caption editor over the tab with the caption selected.
    void StartRename();
    // Takes the editor's text as the caption and hides the editor.
    void EndRename();

    TabStrip* mParentTabStrip;
    qint64 mRecordType = 0;
    qint64 mRecordID = 0;
    qint64 mPersonType = 0;
    bool mIsCamper = true;
    bool mAllEvents = true;
    bool mAllDept = false;
    bool mExcludeNoStaff = true;
    bool mSearchEnabled = false;
    qint64 mDisplayOrder = 0;
    QString mButtonCaption;
    bool mIsCurrent = true;
    bool mVisible = false;
    bool mIsGroup = false;
    qint64 mGroupNumber = 0;
    bool mGroupExpanded = false;
    bool mMoving = false;
    bool mShowDrop = false;
    bool mRenaming = false;
};
