// The running list of persons who are out of camp or away from their activities: the chosen record's notes and
// in-camp flag can be updated, the person checked back in, and a new absence started in the check-out window.
#pragma once

#include "platform/UnsavedEdits.h"
#include "output/ResultWindows_gui.h"
#include "platform/Form.h"

#include <QDateTime>

class BevelButton;
class ListBox;
class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace Controls {
class RoundRect;
}

class frmCheckIn : public Form<frmCheckIn>, public QuitClose::UnsavedEdits {
public:
    // Shows the one window, opening it when it is not open.
    static frmCheckIn* ShowWindow();
    // The login's start screen for users who start in the check-in window (users/StartScreens_gui.h).
    static void InstallOpener();

    explicit frmCheckIn(QWidget* parent = nullptr);
    ~frmCheckIn() override;

    // The refresh periods: a minute, and five while the user works on a record.
    static constexpr int kRefreshMs = 60000;
    static constexpr int kWorkingRefreshMs = 300000;

    // ---- Properties, read-only to others ----
    qint64 RecordID() const { return OID; }
    qint64 PersonID() const { return PID; }
    bool IsModified() const { return Modified; }

    // ---- Controls ----
    ListBox* lstOut = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtOutDate = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QCheckBox* chInCamp = nullptr;
    QPushButton* cmdCheckIn = nullptr;
    QPushButton* cmdCheckOut = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClose = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    BevelButton* tbMain = nullptr;
    QTimer* timRefresh = nullptr;

    // ---- Methods ----
    void UpdateList();
    void UpdateForm();
    void EnableForm(bool enabled);
    // Writes the form back to the record, and checks the person in with checkIn. True when the row was written.
    bool SaveRecord(bool checkIn);

    // A quit, a logout or another schedule asks about the edits first (QuitClose).
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;
    // ---- Handlers ----
    void Event_Activate();
    void lstOut_Change();
    // Selects the row of the record without its handler; false when it is not listed.
    bool SelectRecord(qint64 id);
    qint64 RecordPerson(qint64 id) const;
    // Selects the row of the record on the form, now and once the press being handled is done.
    void KeepSelected();
    bool lstOut_CompareRows(int row1, int row2, int column, int& result);
    void txtNotes_TextChange();
    void chInCamp_Action();
    void cmdUpdate_Action();
    void cmdCheckIn_Action();
    void cmdCheckOut_Action();
    void cmdClose_Action();
    void timRefresh_Action();
    void tbMain_Pressed();

protected:
    bool event(QEvent* e) override;
    void Event_Close() override;

private:
    qint64 OID = 0;  // the out-of-camp record on the form; 0: none
    qint64 PID = 0;  // its person
    qint64 Seq = 0;  // the record's Seq as loaded
    bool Modified = false;
    bool quiet_ = false;  // a selection made by the window itself, not by the user

    void Event_Open();
    void Working();
    // Writing needs somebody logged in; tells the user when nobody is.
    static bool MayWrite();

    qint64 logoutKey_ = 0;
    bool loading_ = false;  // the form is being filled: its change handlers mark nothing
    ResultWindows::ActivationFilter activation_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
