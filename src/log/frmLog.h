// The log window: lists the lines of one day log that belong to the connected database and undoes or redoes
// the selected changes from the day's record-image journals. Always shown modally, through ShowLog.
#pragma once

#include "platform/UnsavedEdits.h"
#include "log/Log_gui.h"
#include "platform/Form.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// ShowLog makes a fresh one for every opening; Existing() is the one open now.
class frmLog : public Form<frmLog, QDialog>, public QuitClose::OutlivesSchedule {
public:
    explicit frmLog(QWidget* parent = nullptr);

    // The window's working state, for tests.
    struct Probe {
        QString& LogName;
    };
    Probe TestProbe();

    // ---- Controls ----
    QLabel* lblFile = nullptr;
    QLabel* lblSelCount = nullptr;
    QTreeWidget* lstLog = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdSelectNone = nullptr;
    QPushButton* cmdInvert = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QPushButton* cmdFile = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdRedo = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- Operations ----
    void Event_Open();
    void SelectLogFile();

    // ---- Handlers ----
    void lstLog_Change();
    void cmdSelectAll_Action();
    void cmdSelectNone_Action();
    void cmdInvert_Action();
    void cmdFile_Action();
    void cmdUndo_Action();
    void cmdRedo_Action();
    void cmdCancel_Action();

private:
    QString LogName;  // first eight characters of the day log loaded last: the journals' base name

    void LoadLogFile(const QString& path, const QString& name);
    void Replay(bool undo);
};
