// The Join Event dialog: the events of one grid cell that a bunk or a person can join, a new event at an
// activity-location with them on it, or (Find Event) every event of the cell with the person's skill for it.
// A new dialog for every use.
#pragma once

#include "platform/Form.h"

#include <QWidget>

#include <memory>

class ListBox;
class QCheckBox;
class QEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ResultWindows {
class ActivationFilter;
}

class frmJoinEvent : public Form<frmJoinEvent, QWidget> {
public:
    // The mode that lists every event of the cell for a person (the grid's Find Event).
    static constexpr qint64 kFindEvent = 10024;

    // Registers the dialog with GridDialogs::OpenJoinEvent: made, shown, set, then filled.
    static void InstallOpener();
    static frmJoinEvent* Open(qint64 itemType, qint64 recordID, qint64 actID, qint64 actLocID, qint64 dayOfCamp,
                              qint64 periodID);

    explicit frmJoinEvent(QWidget* parent = nullptr);
    ~frmJoinEvent() override;

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& EventID;
    };
    Probe TestProbe();

    void UpdateList();
    // Adds the bunk or the person to the selected event and closes the dialog.
    void JoinEvent();

    // ---- Controls ----
    QLabel* txtWDP = nullptr;
    ListBox* lstEvents = nullptr;
    QPlainTextEdit* txtEventInfo = nullptr;
    QPushButton* cmdJoin = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdNew = nullptr;
    QCheckBox* chInDept = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Handlers ----
    void lstEvents_Change();
    void lstEvents_DoubleClick();
    void cmdJoin_Action();
    void cmdEdit_Action();
    void cmdNew_Action();
    void chInDept_Action();
    void cmdClose_Action();

protected:
    bool event(QEvent* e) override;

private:
    qint64 EventID = 0;  // the selected event

    // What the opener named: the kind and record joining, and the cell.
    qint64 ItemType = 0;
    qint64 RecordID = 0;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
    qint64 ActID = 0;
    qint64 ActLocID = 0;

    void Event_Activate();
    // The selected event, or 0; an event deleted meanwhile is cleared from the dialog.
    qint64 SelectedEvent(bool& gone);

    std::unique_ptr<ResultWindows::ActivationFilter> activation_;
};
