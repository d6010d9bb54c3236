// The users window: the data administrator's editor of the program's users, their privileges and passwords, and
// the automatic-login section for the signup application.
#pragma once

#include "platform/Form.h"
#include "platform/UnsavedEdits.h"
#include "users/UserStore.h"

#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class SwitchButton;

class frmUsers : public Form<frmUsers>, public QuitClose::UnsavedEdits {
public:
    // What the Users menu item does: shows the window without waiting. Returns it, or nullptr when the logged-in
    // user is no data administrator (the window then closed as it opened).
    static frmUsers* ShowWindow();
    // Whether the window is open and shown.
    static bool IsOpen();
    // Shows the window with one user loaded and the focus on the new password: a new database's administrator
    // sets the first password here. While that user has no password the window refuses to close.
    static frmUsers* ShowUser(qint64 userID, bool passwordRequired);

    explicit frmUsers(QWidget* parent = nullptr);
    ~frmUsers() override;

    // The window's working state, for tests.
    struct Probe {
        qint64& UserID;
        qint64& Seq;
        bool& Modified;
        bool& Freeze;
        QString& HashedPassword;
        QString& HashedUsername;
        qint64& PasswordRequiredFor;
    };
    Probe TestProbe();

    // ---- Controls ----
    QFrame* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QLabel* StaticText1 = nullptr;
    QTreeWidget* lstUsers = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLabel* StaticText6 = nullptr;
    QLineEdit* txtFullname = nullptr;
    QCheckBox* chEnabled = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* txtVerifyPassword = nullptr;
    QLabel* StaticText3 = nullptr;
    QComboBox* cbxDept = nullptr;
    QCheckBox* chAdminPriv = nullptr;
    QCheckBox* chPrintPriv = nullptr;
    QCheckBox* chUpdatePriv = nullptr;
    QCheckBox* chMedicalPriv = nullptr;
    QCheckBox* chPermissionPriv = nullptr;
    QCheckBox* chActivityPriv = nullptr;
    QCheckBox* chStaffPriv = nullptr;
    QCheckBox* chBankerPriv = nullptr;
    QCheckBox* chSetWeeksPriv = nullptr;
    QCheckBox* chMealPrepPriv = nullptr;
    QLabel* StaticText31 = nullptr;
    QComboBox* cbxStartScreen = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdAutoLogin = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblAll = nullptr;
    SwitchButton* swActive = nullptr;
    QLabel* lblActive = nullptr;

    // ---- Operations ----
    // Before the program ends or the user logs out: edits this user may still save, and their question.
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;

    void UpdateList();
    void UpdateForm();
    bool SaveRecord();
    void CheckDups();

    // ---- Handlers ----
    void Event_Open();
    void lstUsers_Change();
    void swActive_Action();
    void cmdOK_Action();
    void cmdApply_Action();
    void cmdCancel_Action();
    void cmdAdd_Action();
    void cmdDelete_Action();
    void cmdAutoLogin_Action();
    void txtUsername_TextChange();
    void txtFullname_TextChange();
    void txtNewPassword_TextChange();
    void txtVerifyPassword_TextChange();
    void chEnabled_Action();
    void chAdminPriv_Action();
    void chPrintPriv_Action();
    void chUpdatePriv_Action();
    void chStaffPriv_Action();
    void chActivityPriv_Action();
    void chPermissionPriv_Action();
    void chBankerPriv_Action();
    void chMedicalPriv_Action();
    void chSetWeeksPriv_Action();
    void chMealPrepPriv_Action();
    void cbxDept_Change();
    void cbxStartScreen_Change();

protected:
    // While the required password is missing the window stays open.
    bool Event_CancelClose() override;
    void Event_Close() override;

private:
    qint64 UserID = 0;               // the user shown in the form; 0 before any was loaded
    qint64 Seq = 0;                  // that user's row version as loaded, raised by each save
    bool Modified = false;           // the form holds changes that are not saved
    bool Freeze = false;             // the list is being refilled: its selection changes load nothing
    QString HashedPassword;          // the shown user's stored digest, as loaded or saved last (a secret)
    QString HashedUsername;          // the user name that digest was made for, as loaded or saved last
    qint64 PasswordRequiredFor = 0;  // a user whose missing password keeps the window open

    // The seventeen edit controls, in the order they are enabled and disabled.
    std::array<QWidget*, 17> EditControls() const;
    void SetEditControlsEnabled(bool enabled);
    // The ID of the selected list row; 0 when none is selected.
    qint64 SelectedListID() const;
    // Selects the list row of the user without loading anything; False when the user is not listed.
    bool SelectListRow(qint64 userID);
    // After the save before another user is loaded did not store: the form keeps the user shown.
    void StayOnUser();
    // Loads the user into the form; False when the query failed or the user is gone.
    bool LoadUser(qint64 userID);
    // Handlers test the rights again: the window can outlive the login that opened it. Reading a user's row or
    // secret needs the Data Administrator privilege, writing one Update as well; both say so when refused.
    bool MayReadUsers() const;
    bool MayChangeUsers() const;
    // A logout closes the window whatever it holds: nobody is left who may save it or set a missing password.
    void CloseAtLogout();
    // Asks whether to save the changed record before another is shown; True for Save.
    static bool AskSave();

    Users::UserRecord loaded_;  // the user as loaded, for the save
    bool closedAtOpen_ = false;
    qint64 logoutKey_ = 0;  // the registration with the logout, while the window is open
};
