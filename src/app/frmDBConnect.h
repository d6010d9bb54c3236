// The saved connections: keep, edit, add, import, export and delete them, and choose the one to connect to.
#pragma once

#include "app/ConnectionForm_gui.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmDBConnect : public ConnectionForm<frmDBConnect> {
    Q_OBJECT

public:
    // Shows a fresh window modally and discards it afterwards (start-up and the database commands).
    static int ShowModal();
    // The windows below open it through WindowDoors::ShowConnections.
    static void InstallOpener();

    explicit frmDBConnect(QWidget* parent = nullptr);

    // The window's working state, for tests.
    struct Probe {
        bool& Modified;
        qint64& dbIndex;
    };
    Probe TestProbe();

    // ---- Controls ----
    QLabel* StaticText8 = nullptr;
    QComboBox* cbxDB = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Operations ----
    void UpdateList(qint64 slot);
    void Save(qint64 slot);
    bool AddConnection();
    void Import();

    // ---- Handlers ----
    void Event_Open();
    void cbxDB_Change();
    void cmdAdd_Action();
    void cmdImport_Action();
    void cmdDelete_Action();
    void cmdExport_Action();
    void cmdOK_Action();
    void cmdCancel_Action();
    void txtName_TextChange();
    void txtHost_TextChange();
    void txtPort_TextChange();
    void txtUsername_TextChange();
    void txtPassword_TextChange();
    void txtDBName_TextChange();

private:
    bool Modified = false;  // the fields may differ from the stored connection of the slot shown
    qint64 dbIndex = 0;     // the slot the fields show; 0 when none

    void ShowValues(const QString& stored);
    void ClearFields();
};
