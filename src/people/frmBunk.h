// The bunks editor: each bunk's name, description, external name, gender, unit, display order, trainee kind and
// the sessions it exists in; besides Add and Delete it copies a bunk onto every event of its source and merges one
// bunk into another.
#pragma once

#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"

#include <QList>
#include <QString>

#include <optional>

class BevelButton;
class ListBox;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmBunk : public Form<frmBunk>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmBunk* ShowWindow();

    explicit frmBunk(QWidget* parent = nullptr);

    // The working state for tests, which read and set it as a user's actions would: the private members
    // themselves, valid while the window lives.
    struct Probe {
        qint64& BunkID;
        qint64& CopyBunkID;
        bool& SessionsModified;
    };
    Probe TestProbe();

    // ---- Controls ----
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QLabel* lblSelect = nullptr;
    ListBox* lstBunk = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* StaticText21 = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtExternalName = nullptr;
    QLabel* Label2 = nullptr;
    // Segments "Mixed", "Boys", "Girls" with the ids 0, 1, 2 in segGenderSegments: the id is the gender code.
    QWidget* segGender = nullptr;
    QButtonGroup* segGenderSegments = nullptr;
    QLabel* lblUnit = nullptr;
    QComboBox* cbxUnit = nullptr;
    BevelButton* cmdEditUnit = nullptr;
    QLabel* lblLevel = nullptr;
    QLineEdit* txtDisplayOrder = nullptr;
    QLabel* lblUnit1 = nullptr;
    QComboBox* cbxTrainees = nullptr;
    QLabel* lblUnit11 = nullptr;
    ListBox* lstSessions = nullptr;
    QPushButton* cmdRemoveSession = nullptr;
    QLabel* lblUnit111 = nullptr;
    QComboBox* cbxAddSession = nullptr;
    BevelButton* cmdEditSession = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdMerge = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLineEdit* txtCopying = nullptr;

    // ---- Operations ----
    bool SaveRecord() override;
    bool SaveSessions();
    qint64 GetGenderValue() const;
    // Allocates a bunk, lists, selects and loads it; its key, or 0 when none was allocated or it is not listed
    // (then the form keeps the bunk it showed). allocated: the new row's key, listed or not (0: none made).
    qint64 AddBunk(qint64* allocated = nullptr, bool* notStored = nullptr);
    // Copy's parts before and after the copy's tickets. The first: the checks, a new bunk with the source's fields,
    // the events the source has tickets on, and the progress shown; none when the copy ends there (the user has
    // been told). The last, once the tickets are written or their step failed (ticketsAdded false): the window
    // back in use, the copy shown, listed, logged and told, as far as it was stored.
    struct CopyStart {
        qint64 copy;
        QList<qint64> events;
        QString progress;
    };
    std::optional<CopyStart> StartCopy();
    void EndCopy(qint64 copy, bool ticketsAdded = true);

    // ---- Handlers ----
    void txtDescription_TextChange();
    void txtExternalName_TextChange();
    void txtDisplayOrder_TextChange();
    void txtDisplayOrder_LostFocus();
    void cbxUnit_Change();
    void cbxTrainees_Change();
    void segGender_Pressed(qint64 index);
    void cbxAddSession_Change();
    void cmdRemoveSession_Action();
    void cmdEditUnit_Pressed();
    void cmdEditSession_Pressed();
    void cmdAdd_Action() override;
    void cmdDelete_Action() override;
    void cmdCopy_Action();
    void cmdMerge_Action();

protected:
    void OpenExtra() override;
    void EnableRecordFields(bool enabled) override;
    void ClearRecordFields() override;
    void LoadFields(const Data::RowSet& rs) override;
    void LoadDone() override;
    void RecordFields(const Data::RowSet& stored, QList<Field>& fields) override;
    bool SaveRows() override;
    bool RowsModified() const override;
    std::function<void()> KeepRows() override;
    void SaveEnded(bool relisted) override;
    void DeleteEnded(bool removed) override;

private:
    // "Select a Bunk" when no bunk is on the form; True when one is.
    bool BunkOnForm();
    // Refuses, with its message, while the bunk is in a session; False also when the read failed.
    bool NotInSession(const QString& refusedFor);
    // Refuses, with the names, while persons belong to the bunk; False also when the read failed.
    bool NobodyIn();
    // The copy's end, however it ends.
    void CopyEnded();
    // After the sessions editor changed sessions: the popup offers them as they are now, and the bunk's list
    // shows their names as they are now, its own additions and removals kept.
    void SessionsChanged();
    // Merge once the target is chosen and confirmed: the moves and the removal; False when nothing was removed.
    bool MergeInto(qint64 target);

    qint64 BunkID = 0;              // the bunk on the form; 0 while none is
    qint64 CopyBunkID = 0;          // the source of the latest copy
    bool SessionsModified = false;  // the session list changed since the bunk was loaded; only a save stores it
    bool sessionsRead_ = true;      // the session list holds the bunk's sessions as read
    bool relistDue_ = false;        // the save found the name, the description or the display order changed
};
