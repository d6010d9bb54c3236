// The own-account window: the logged-in user changes their own password.
#pragma once

#include <QDialog>
#include <QPointer>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmChangePassword : public QDialog {
    Q_OBJECT

public:
    // The one window, made on first use (its fields are filled then) and gone once it closes.
    static frmChangePassword* Instance();
    // What the Change Password menu item does: shows the window without waiting. Returns it, or nullptr when
    // nobody is logged in (the window then closed as it opened).
    static frmChangePassword* ShowWindow();

    explicit frmChangePassword(QWidget* parent = nullptr);
    ~frmChangePassword() override;

    // ---- Properties ----
    bool Modified = false;  // a field changed since the window was filled
    qint64 Seq = 0;         // the row version read when the window opened

    // ---- Controls ----
    QLabel* StaticText2 = nullptr;
    QLineEdit* Username = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* FullName = nullptr;
    QLabel* StaticText6 = nullptr;
    QLineEdit* OldPassword = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* NewPassword = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* VerifyPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Operations and handlers ----
    bool SaveRecord();
    void Event_Open();
    void Event_Close();
    void Username_TextChange();
    void FullName_TextChange();
    void OldPassword_TextChange();
    void NewPassword_TextChange();
    void VerifyPassword_TextChange();
    void cmdOK_Action();
    void cmdCancel_Action();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closedAtOpen_ = false;
    bool finished_ = false;
    static QPointer<frmChangePassword> instance_;
};
