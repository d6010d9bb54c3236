// The camper qualifications of one activity: the persons of the camper side holding a permission for it, which a
// privileged user adds to, marks for withdrawal, restores and saves as skill rows. A new window for every use.
#pragma once

#include "facilities/PermissionStore.h"
#include "platform/Form.h"
#include "platform/UnsavedEdits.h"

#include <QHash>
#include <QString>

#include <vector>

class ListBox;
class QLabel;
class QPainter;
class QPushButton;
class QRect;

class frmPermissions : public Form<frmPermissions, QDialog>, public QuitClose::UnsavedEdits {
public:
    // A new window on the activity's campers, loaded and then shown, as the door opens it.
    static frmPermissions* Open(qint64 actID);

    explicit frmPermissions(QWidget* parent = nullptr);
    ~frmPermissions() override;

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& ActID;
    };
    Probe TestProbe();

    // ---- Controls ----
    // Cell tag of column 0: StaffID; of column 1: SkillID (0 until saved); row tag "D": marked for deletion.
    ListBox* lstCampers = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdRestore = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblInfo = nullptr;

    // ---- Handlers ----
    void cmdAdd_Action();
    void cmdRemove_Action();
    void cmdOK_Action();
    void cmdApply_Action();
    void cmdCancel_Action();
    // Runs before a cell's text is drawn, in the cell's own coordinates; False: the text is drawn as usual.
    bool lstCampers_CellTextPaint(QPainter& g, int row, int column, const QRect& cell);
    void cmdRestore_Action();
    void Event_Open();

    // The title from the activity's description, then the list from the database.
    void UpdateForm();

    // Campers added and not saved, or rows marked for withdrawal: the window's own Cancel drops them without a
    // question, but leaving the schedule or the program asks.
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;

private:
    qint64 ActID = 0;  // set once by the opener, before UpdateForm
    // Each listed skill row's version (by SkillID) when it was read or written here: a row changed since refuses.
    QHash<qint64, qint64> skillSeqs_;

    void UpdateList();
    // Writes the list to skill as one unit, each row under its own version (the activity's row is not written):
    // refused when another user changed or deleted a listed row's skill since it was read, and then the list is read
    // again with the user's additions and marks kept where they still apply, so the next save can store it. False
    // when refused or when a row could not be read, created, written or deleted; the list then stays as the user
    // left it.
    bool SaveData();
    // The list's rows as the save and the re-read take them.
    QList<Facilities::PermissionRow> ListedRows() const;
    // The list as read again after a refusal, the stored rows sorted and the user's additions after them.
    void Relist();
    // Appends the person unless the database already holds a permission or the list already shows the person.
    bool AddCamper(qint64 staffID);
    bool CamperInList(qint64 staffID) const;
    bool Marked(int row) const;
    // Remove and Restore: set the mark of the selected rows that do not have it yet; the number of rows changed.
    int MarkSelected(bool mark);
    // The five changing buttons need both privileges, tested again when pressed: the window can outlive the
    // login that enabled them. Says so when refused.
    static bool MayChange();
};
