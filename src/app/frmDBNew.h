// Turns an existing, empty database on a server into a new schedule database and saves its connection.
#pragma once

#include "app/ConnectionForm_gui.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

class frmDBNew : public ConnectionForm {
    Q_OBJECT

public:
    // The one window, made on first use and gone once closed.
    static frmDBNew* Instance();

    explicit frmDBNew(QWidget* parent = nullptr);
    ~frmDBNew() override;

    qint64 dbIndex = 0;  // the saved-connection slot of the current creation

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Handlers ----
    void Event_Open();
    void Event_Close();
    void cmdOK_Action();
    void cmdCancel_Action();

    void done(int result) override;

private:
    bool closed_ = false;
    static QPointer<frmDBNew> instance_;
};
