// The own-account window: the logged-in user changes their own password.
#pragma once

#include "platform/Form.h"
#include "platform/UnsavedEdits.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmChangePassword : public Form<frmChangePassword>, public QuitClose::UnsavedEdits {
public:
    // What the Change Password menu item does: shows the window without waiting. Returns it, or nullptr when
    // nobody is logged in (the window then closed as it opened).
    static frmChangePassword* ShowWindow();

    explicit frmChangePassword(QWidget* parent = nullptr);
    ~frmChangePassword() override;

    // The window's working state, for tests.
    struct Probe {
        bool& Modified;
        qint64& Seq;
    };
    Probe TestProbe();

    // ---- Controls ----
    QLabel* StaticText6 = nullptr;
    QLineEdit* OldPassword = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* NewPassword = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* VerifyPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* Username = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* FullName = nullptr;

    // ---- Operations and handlers ----
    bool SaveRecord();
    void Event_Open();
    void Username_TextChange();
    void FullName_TextChange();
    void OldPassword_TextChange();
    void NewPassword_TextChange();
    void VerifyPassword_TextChange();
    void cmdOK_Action();
    void cmdCancel_Action();

    // A password change typed and not saved: Cancel and the close box drop it without asking, but leaving the
    // schedule or the program asks.
    bool HasUnsavedEdits() const override;
    bool SettleUnsavedEdits() override;

private:
    bool Modified = false;  // a field changed since the window was filled or last saved
    qint64 Seq = 0;         // the row version read when the window opened, raised by a save

    bool closedAtOpen_ = false;
};
