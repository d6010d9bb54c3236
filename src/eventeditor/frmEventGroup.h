// The event group window: one group's member events of all weeks, taking members out of the group or into a
// new one, and the group's lock. A new window for every use.
#pragma once

#include "platform/UnsavedEdits.h"
#include "events/EventGroupStore.h"
#include "platform/Form.h"

#include <QWidget>

class ListBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SwitchButton;

class frmEventGroup : public Form<frmEventGroup, QWidget>, public QuitClose::UnsavedEdits {
public:
    // Registers the window with Events::ShowEventGroup: every call makes a new window, shows it, then loads it.
    static void InstallOpener();
    static frmEventGroup* Open(qint64 groupID);

    explicit frmEventGroup(QWidget* parent = nullptr);
    ~frmEventGroup() override;

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& GroupID;
        qint64& EventID;
        bool& Modified;
    };
    Probe TestProbe();

    // Loads the group row and the member list.
    void UpdateForm();
    // Saves the lock; True when there was nothing to save or it was saved.
    bool SaveRecord();

    // A quit, a logout or another schedule asks about the edits first (QuitClose).
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;
    // ---- Controls ----
    QLabel* StaticText2 = nullptr;
    ListBox* lstEvents = nullptr;
    QPushButton* cmdUngroup = nullptr;
    QPushButton* cmdRegroup = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPlainTextEdit* txtEventInfo = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* Separator1 = nullptr;
    QLabel* StaticText3 = nullptr;
    SwitchButton* swLocked = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdSave = nullptr;

    // ---- Handlers ----
    void lstEvents_Change();
    void cmdEdit_Action();
    void cmdUngroup_Action();
    void cmdRegroup_Action();
    // Ungroup (group 0) and Regroup on the chosen members, a yield each; the list is filled again after.
    void MoveSelected(const QList<qint64>& selected, qint64 group);
    void cmdSave_Action();
    void cmdClose_Action();
    void swLocked_Action();

protected:
    bool Event_CancelClose() override;

private:
    qint64 GroupID = 0;
    qint64 EventID = 0;  // the member of the one selected row
    bool Modified = false;

    void Event_Open();
    // Asks whether to save a changed lock and saves when told to; False when that save did not store.
    bool AskToSave();
    // The event IDs of the selected rows, first to last.
    QList<qint64> SelectedEvents() const;

    Events::EventGroupRecord loaded_;  // the group row as last read or saved
};
