// The login window: user name and password for the open schedule database, with Remember Me.
#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
    Q_OBJECT

public:
    // The one window, made on first use and gone once it closes.
    static frmLogin* Instance();

    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    // ---- Controls ----
    QLabel* lblTitle = nullptr;
    QLabel* DatabaseTitle = nullptr;
    QLabel* Banner = nullptr;
    QLabel* DBInfo = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* Username = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* Password = nullptr;
    QCheckBox* chRememberME = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* ImageWell1 = nullptr;

    // ---- Handlers ----
    void Event_Open();
    void Event_Close();
    void cmdOK_Action();
    void cmdCancel_Action();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Finish(int result);

    bool finished_ = false;
    static QPointer<frmLogin> instance_;
};
