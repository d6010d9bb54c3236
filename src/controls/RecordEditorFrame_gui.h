// The frame the record editors share: a list of one table's records on the left, the selected record's fields on
// the right, who saved it last, and OK, Apply, Cancel, Add and Delete. A window derives from its Form and from this
// frame, builds its controls from its own table, hands the frame its controls and its member-table row, and adds
// only its fields and its differences through the hooks below. It is window code over the data layer's records,
// kept low so the editors of the events and people can derive from it as well as those above them.
#pragma once

#include "controls/ChangeListeners.h"
#include "data/Data_Doors.h"
#include "data/RecordTable.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/UnsavedEdits.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <functional>

namespace Data {
class StoredRow;
struct RecordTable;
}  // namespace Data

class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class RecordEditorFrame : public QuitClose::UnsavedEdits {
public:
    // A window's row of the editors' member table.
    struct Member {
        qint64 code = 0;                   // record-type code: the table, its key and the allocation of new rows
        QString listQuery = {};            // fills the list: the key column first, then the shown name
        QString nameColumn;                // the shown name, also the stored name the change text starts with
        QString recordQuery = {};          // reads one record by its key (loading, the save's and the delete's re-read)
        Data::InUseQuery inUseQuery = {};  // finds rows that refer to the record; empty: none do
        QString inUseMessage;              // why such a record cannot be deleted
        QString kindWord;                  // "Area" in "Really delete Area ...?"
        QString listColumn = {};           // the column the list shows when it is not the stored name
        QStringList moreListColumns = {};  // columns the list shows after the name, in its further columns
        bool adminOnly = false;            // writing needs Data::Session.PrivAdmin rather than Data::Session.PrivUpdate
        bool keyAsRowTag = false;          // the list has the name alone, each row's key as its row tag
        bool addSettlesFirst = false;      // Add asks about unsaved changes before it creates the record
        bool addFocusesName = false;       // Add ends with the focus in the name field, also after a failure
        bool nameIgnoresCase = false;      // a name that differs from the stored one in letter case only is no change
        bool keepOnFailedRead = false;     // a failed read of the chosen record leaves the loaded one on the form
    };
    // The member row with its queries taken from the table's store.
    static Member WithTable(Member member, const Data::RecordTable& table);
    // The frame's controls as the window's table made them.
    struct FrameControls {
        ListBox* list = nullptr;
        QLineEdit* txtName = nullptr;
        QLabel* UpdateInfo = nullptr;
        QPushButton* cmdOK = nullptr;
        QPushButton* cmdApply = nullptr;
        QPushButton* cmdCancel = nullptr;
        QPushButton* cmdAdd = nullptr;
        QPushButton* cmdDelete = nullptr;
    };
    // One record field as a save compares and writes it, in the window's order.
    struct Field {
        QString column;  // the schema column it is written to
        QString label;   // its label in the change text
        QVariant value;  // what is written
        QString logged;  // what the change text shows
        bool changed = false;
        bool relist = false;  // a change to it refills the list, as a change of the name does
    };

    // Whether the form holds changes made since the record was loaded or last saved.
    bool IsModified() const { return Modified; }
    // Before the program ends or the user logs out: changes a user with the right to write them can still save.
    bool HasUnsavedEdits() const override;
    // "Do you want to save this record?": Save saves them, Don't Save loads the record as it is stored.
    bool SettleUnsavedEdits() override;

    // The frame's working state, for tests.
    struct FrameState {
        bool& Modified;
        qint64& Seq;
        bool& Freeze;
    };
    FrameState FrameProbe() { return {Modified, Seq, Freeze}; }

    // ---- Operations ----
    void UpdateList();
    void UpdateForm();
    // A window that stores more than its record's row first stores that, then the row through this.
    virtual bool SaveRecord();
    // Whether a record is on the form: loaded, and neither deleted since nor lost in a failed load.
    bool RecordLoaded() const { return loaded_; }
    // Shows the window and brings it to the front, its state unchanged.
    void Present();
    // Told after every row this editor adds, saves or deletes, while owner lives: a window that opened the editor
    // for a new choice refills its list then, rather than when it is opened again. One listener per owner.
    void SetChangeListener(QObject* owner, std::function<void()> listener);

    // ---- Handlers ----
    void List_Change();
    void txtName_TextChange();
    void cmdOK_Action();
    // A window that shows the record afresh after it is stored has its own.
    virtual void cmdApply_Action();
    void cmdCancel_Action();
    // A window that logs its additions has its own, round AddRecord.
    virtual void cmdAdd_Action();
    // A window whose deletion asks or refuses otherwise has its own.
    virtual void cmdDelete_Action();

    // The one comparison of a form value with its stored value for every editor: exact, so a change of letter
    // case alone counts as a change (it is logged, and a renamed record is listed under its new spelling).
    static bool SameText(const QString& formValue, const QString& storedValue);

    // The frame of the last-change box and the list's set-up, for the windows' tables.
    static const ControlKind<Controls::RoundRect> UpdateBox;
    static void UpdateInfoStyle(QLabel* label);
    static void ListStyle(ListBox* list);
    static void StartDisabled(QWidget* control);

protected:
    // key is the window's key property (AreaID ...), which the frame keeps up to date.
    RecordEditorFrame(QWidget* window, Member member, qint64& key);
    ~RecordEditorFrame() override;
    RecordEditorFrame(const RecordEditorFrame&) = delete;
    RecordEditorFrame& operator=(const RecordEditorFrame&) = delete;

    // Takes the controls the window's table made and connects the frame's handlers to them.
    void AttachFrame(const FrameControls& controls);
    // Opening: the remembered place is the window kit's; then the control adjustments, the buttons the user's
    // privilege allows, the window's own steps and the list.
    void Event_Open();

    // ---- What a window adds ----
    // Its extra opening steps; they run whatever the privilege. A step that fails calls StopOpening.
    virtual void OpenExtra() {}
    void StopOpening() { openStopped_ = true; }
    // Runs as the list starts to be refilled, before its read.
    virtual void ListRefilling() {}
    // Enables or disables the record fields: txtName and the window's others.
    virtual void EnableRecordFields(bool enabled);
    // Empties the record fields when no record is on the form.
    virtual void ClearRecordFields();
    // Copies the row's columns into the fields; by default through LoadRecord.
    virtual void LoadFields(const Data::RowSet& rs);
    // The same from the row as read, apart from the read: txtName from the name column unless replaced.
    virtual void LoadRecord(const Data::StoredRow& row);
    // Reads the record's own rows (entries, sessions) at the end of a load, before LoadDone. False when they
    // could not be read (the door has told): rows that are not the record's must never be saved into it, so the
    // form goes off the record as a failed read of its row does.
    virtual bool LoadRows() { return true; }
    // Runs at the end of a load, before the form counts as unchanged.
    virtual void LoadDone() {}
    // The window's checks before a save, each with its own message; False refuses the save.
    virtual bool CheckRecord() { return true; }
    // Runs with the row as the save has read it (none: gone), before its version is checked.
    virtual void SaveReading(const Data::RowSet& stored) { Q_UNUSED(stored); }
    // Runs once the version check has passed, before anything is compared or written.
    virtual void PrepareSave() {}
    // The window's record fields after the name, compared with the stored row; a window that compares its name
    // otherwise replaces the name's entry.
    virtual void RecordFields(const Data::RowSet& stored, QList<Field>& fields);
    // The same from the stored row as read, apart from the read; by default none.
    virtual void CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) {
        Q_UNUSED(stored);
        Q_UNUSED(fields);
    }
    // The record's own rows (entries, sessions, set members), written after the record's version step in the same
    // unit, so a refused or failed save stores none of them; False abandons the save (the user has been told).
    virtual bool SaveRows() { return true; }
    // Whether the form's copies of those rows hold changes of their own, which only a save stores: unsaved edits
    // as much as a changed field, though a list switch does not ask about them.
    virtual bool RowsModified() const { return false; }
    // Runs before the save's unit; what it returns puts the window's copies of the rows back as they were when
    // the unit is not stored, so the next save writes them again.
    virtual std::function<void()> KeepRows() { return {}; }
    // Runs at the end of every save that got past the read of the row, whatever came of it; relisted: the row
    // was written and the list refilled.
    virtual void SaveEnded(bool relisted) { Q_UNUSED(relisted); }
    // Runs once a deletion is confirmed, inside its unit while the record's row still exists and is locked; False
    // abandons the deletion (the user has been told).
    virtual bool DeleteStarting() { return true; }
    // Runs first in a deletion's unit, before the record's row is locked, when the deletion gives no lockFirst of
    // its own: the locks of the rows that hang on the record, in the house's lock order. False abandons it.
    virtual bool DeleteLocking() { return true; }
    // Runs at the end of a deletion; removed is False when the row was gone already.
    virtual void DeleteEnded(bool removed) { Q_UNUSED(removed); }
    // The name the change text starts with: the stored name unless the window names its records otherwise.
    virtual QString ChangeName(const Data::RowSet& stored) const { return stored.StringValue(member_.nameColumn); }

    // Add without the right's test: the new key once the new record is loaded, else 0 (nothing allocated, or the
    // new row not listed, when the form keeps its record). allocated: the key of the row made, loaded or not (0:
    // none was made). notStored (when given): True when the form kept its record and its edits (their save was
    // refused or failed, or the question cancelled), so a caller that goes on from the new row stops.
    qint64 AddRecord(qint64* allocated = nullptr, bool* notStored = nullptr);
    // The end of every deletion once it is confirmed, as one unit of work: locks the row and, when it is still there,
    // not in use (the in-use query run again under the lock) and beforeRemoving (run inside the unit, when given:
    // it re-checks and writes the record's dependent rows) agrees, logs logText and removes it; then no record is on
    // the form. False when the row was gone, the deletion was refused or nothing of it could be stored. lockFirst
    // (when given) runs first in the unit: the locks a record's dependent rows take before the record's own row, in
    // the house's lock order; what names the unit in the sentence told when another user's unit kept it out.
    struct Removal {
        std::function<bool()> lockFirst;
        QString what;
    };
    bool RemoveRecord(const QString& logText, const std::function<bool()>& beforeRemoving = {},
                      const Removal& removal = {});
    // Why a deletion is refused: the box at once, or, from inside the deletion's unit (beforeRemoving), once the unit
    // has ended, so that it never waits on the user while the rows are held.
    void RefuseRemoval(const QString& message, const QString& explanation = QString());
    // Inside the deletion's unit: checks read with locks, so what they find stays so until the unit ends.
    bool Removing() const { return removing_; }
    // A number field's lost-focus check: a value outside low..high has been told, and the focus goes back.
    static bool CheckNumber(QLineEdit* field, const QString& label, qint64 low, qint64 high);
    // Why the record cannot be deleted, given the rows the in-use query found (the first one current).
    virtual QString InUseRefusal(Data::RowSet& used);
    // The same from the rows as read, apart from the read; by default the member row's message.
    virtual QString InUseRefusalRows(const QList<Data::StoredRow>& used) {
        Q_UNUSED(used);
        return member_.inUseMessage;
    }

    bool Modified = false;      // the form holds changes made since the record was loaded or last saved
    bool openStopped_ = false;  // an opening step failed: the rest of the opening was left out
    bool Freeze = false;        // the list is being refilled: its selection changes load nothing

    QWidget* window_;
    Member member_;
    FrameControls controls_;

    // Handlers test the right again: the window can outlive the login that opened it.
    static bool MayChange();
    // Selects the record's row without loading it; False when it is not listed.
    bool SelectKey(qint64 key);
    // Before the form goes on to another record: "Do you want to save this record?" when it holds changes the
    // user may write. False when the answer was Save and the save did not store (it has said why); Cancel and
    // no question are True, the edits then left to be dropped.
    bool SaveBeforeLeaving();
    // After such a save did not store: the form keeps the record and its edits, its row chosen again, and an Add
    // under way loads nothing.
    void StayOnRecord();

private:
    qint64 Seq = 0;  // the record's row version as this window last read or wrote it
    bool removing_ = false;

    qint64 RowKey(int row) const;
    qint64 SelectedKey() const;
    // Whether the user holds the right to write this window's records, and the handlers' re-test of it.
    bool HasRight() const;
    bool MayWrite() const;
    // Add once its question is settled: the new record, listed and loaded. The new row's key (0: none made).
    qint64 AddNew();
    // No record on the form: a later save writes nothing and Delete does nothing.
    void NoRecord();
    // The save once the row is read.
    bool SaveRead(Data::RowSet& rs, bool& relisted);

    void TellChanged();

    qint64& key_;
    bool loaded_ = false;
    bool stayed_ = false;  // a list switch stayed on the record, its save not stored
    ChangeListeners listeners_;
};
