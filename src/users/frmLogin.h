// The login window: user name and password for the open schedule database, with Remember Me.
#pragma once

#include "platform/UnsavedEdits.h"
#include "platform/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public Form<frmLogin>, public QuitClose::OutlivesSchedule {
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // Globals::ShowLogin shows the one window: modally, or without waiting as the program's window.
    static void InstallOpener();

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
    void cmdOK_Action();
    void cmdCancel_Action();
};
