// Turns an existing, empty database on a server into a new schedule database and saves its connection.
#pragma once

#include "app/ConnectionForm_gui.h"

class QLabel;
class QPushButton;

class frmDBNew : public ConnectionForm<frmDBNew> {
    Q_OBJECT

public:
    explicit frmDBNew(QWidget* parent = nullptr);

    // The windows below open it through WindowDoors::ShowNewDatabase: the one window, shown, raised, activated.
    static void InstallOpener();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Handlers ----
    void Event_Open();
    void cmdOK_Action();
    void cmdCancel_Action();

protected:
    void Event_Close() override;

private:
    qint64 dbIndex = 0;  // the saved-connection slot of the current creation
};
