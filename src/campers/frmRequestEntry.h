// What the two "Enter Camper Requests" windows share: the event type with its events and requests, the camper,
// the scan field, the removal of a request and the save of one. Each window places these controls in its own
// table and brings its own choice and go-with rules and its own reading of scanned codes.
#pragma once

#include "platform/Form.h"

#include <QWidget>

class Canvas;
class ListBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
namespace Controls {
class RoundRect;
}

class frmRequestEntry : public QWidget {
public:
    ~frmRequestEntry() override;

    // ---- Controls ----
    QLabel* lblWeeks = nullptr;
    QLabel* StaticText1 = nullptr;
    QComboBox* cbxEType = nullptr;
    QLabel* StaticText2 = nullptr;
    QComboBox* cbxEvents = nullptr;
    ListBox* lstRequests = nullptr;
    QLabel* StaticText3 = nullptr;
    QComboBox* cbxCamper = nullptr;
    QPushButton* cmdRemoveRequest = nullptr;
    QPushButton* cmdRefreshList = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QCheckBox* chShortList = nullptr;
    QLabel* StaticText6 = nullptr;
    Canvas* cvScan = nullptr;
    QLineEdit* txtBarcode = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNextCamper = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Handlers ----
    void cbxEType_Change();
    void cbxEType_TextChanged();
    void cbxEvents_Change();
    void cmdNextCamper_Action();
    void cmdRefreshList_Action();
    void chShortList_Action();
    void cmdClose_Action();
    void cmdSave_Action();
    void cmdRemoveRequest_Action();
    void cvScan_Paint(QPainter& g);
    bool txtBarcode_KeyDown(int key);

    // ---- Properties ----
    // The event the next save requests: the one chosen or scanned last.
    qint64 EventID() const { return eventID_; }
    // The version of the request saved last (1: a new request), 0 before any.
    qint64 Seq() const { return seq_; }

protected:
    explicit frmRequestEntry(QWidget* parent);

    qint64 eventID_ = 0;
    qint64 seq_ = 0;

    // A shared control as a row of the window's own table.
    template <class W, class T>
    static constexpr T* W::*Own(T* frmRequestEntry::*member) {
        return member;
    }
    // The setups and kinds of the shared controls' table rows.
    static void RequestList(ListBox* l);
    static void EventTypes(QComboBox* c);
    static void RightAligned(QLabel* l);
    static void ScanFrame(Canvas* c);
    static const ControlKind<Controls::RoundRect> kUpdateBox;
    // A rectangle the design gives in window coordinates, measured inside a box that stands at origin.
    static constexpr QRect In(QPoint origin, QRect windowRect) { return windowRect.translated(-origin); }
    static constexpr QPoint kRectUpdate{448, 399};
    static constexpr QPoint kScan{70, 454};

    // The window's design: both windows are laid out alike and sized alike.
    static FormDesign EntryDesign(const QString& name, qint64 slot);
    // Brings the window to the front, opened or as it was.
    template <class W>
    static W* Present(W* w) {
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    // Once the tables are built: the short list on, the shared controls' handlers, the scan field's keys, and the
    // close at logout.
    void ConnectShared();
    // Opening: the weeks, the event types with none chosen, and the window's camper lists.
    void Event_Open();
    void StopLogoutListener();

    // The chosen event type's ID: the row whose text is the typed text, case ignored; 0 for none.
    qint64 SelectedEType() const;
    void UpdateEvents();
    void UpdateList();
    // Stores the chosen camper's request for EventID when it may, then lets the window reset its entry. An entry
    // stored already and unchanged since (the pick of the event stored it, then Save is pressed) stores nothing
    // and says nothing: the user made one request.
    void SaveRecord();
    // The entry changed (camper, event, choice or friends): the next save stores it.
    void EntryChanged() { entryStored_ = false; }

    // What the window adds to the shared steps.
    virtual void UpdateCamperList() = 0;
    virtual void ParseBarcode() = 0;
    virtual void EventChosen() {}
    virtual qint64 RequestChoice() const = 0;
    // The choice as the change-log line names it, and what follows "Go with:" there.
    virtual QString ChoiceText() const = 0;
    virtual QString GoWithText() const = 0;
    virtual QList<qint64> GoWith() const { return {}; }
    // After a stored request: the entry made ready for the next one.
    virtual void Saved() = 0;

private:
    qint64 logoutKey_ = 0;
    bool scanning_ = false;     // one scan at a time: a box opened by a save must not start a second
    bool entryStored_ = false;  // the entry as the window holds it is stored: a save has nothing to add
};
