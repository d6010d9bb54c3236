// "Events": the whole season's events gathered by filters, selected by hand or all at once, and changed, copied
// with changes, deleted or reset in one confirmed batch.
//
// frmEventBatch.cpp: the window, its opening, frames, filters and list; frmEventBatch_Ops.cpp: the batch buttons,
// CheckForm and ChangeEvent; EventBatch.cpp: what they decide, read and write without widgets.
#pragma once

#include "events/EventBatch.h"
#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <QDialog>

#include <functional>

class Canvas;
class ChoiceBox;
class ListBox;
class QLabel;
class QPushButton;

class frmEventBatch : public Form<frmEventBatch> {
public:
    explicit frmEventBatch(QWidget* parent = nullptr);

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        bool& FormReady;
    };
    Probe TestProbe();

    // The menu's way in: the one window, made and opened on first use, brought to the front.
    static frmEventBatch* Open();

    // ---- Controls, in focus order ----
    QLabel* StaticText2 = nullptr;
    Canvas* cvSelect = nullptr;
    ControlSet<QLabel> StaticText1{QStringLiteral("StaticText1")};  // 0-2 filter captions, 3-5 change captions
    ChoiceBox* cbxActLocS = nullptr;
    ChoiceBox* cbxETypeS = nullptr;
    ChoiceBox* cbxWeekS = nullptr;
    ChoiceBox* cbxDayS = nullptr;
    ChoiceBox* cbxPeriodS = nullptr;
    QLabel* lblBunks = nullptr;
    ChoiceBox* cbxBunksS = nullptr;
    QLabel* lblStaff = nullptr;
    ChoiceBox* cbxStaffS = nullptr;
    QLabel* lblCampers = nullptr;
    ChoiceBox* cbxCampersS = nullptr;
    QPushButton* cmdUpdateList = nullptr;
    QLabel* StaticText3 = nullptr;
    Canvas* cvChange = nullptr;
    ChoiceBox* cbxActLocC = nullptr;
    ChoiceBox* cbxETypeC = nullptr;
    ChoiceBox* cbxWeekC = nullptr;
    ChoiceBox* cbxDayC = nullptr;
    ChoiceBox* cbxPeriodC = nullptr;
    QLabel* Label1 = nullptr;
    ChoiceBox* cbxHiddenC = nullptr;
    QLabel* Label2 = nullptr;
    ChoiceBox* cbxContinueC = nullptr;
    QLabel* Label3 = nullptr;
    ChoiceBox* cbxSignupC = nullptr;
    QLabel* Label4 = nullptr;
    ChoiceBox* cbxGenderC = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdInvertSelection = nullptr;
    QPushButton* cmdEdit = nullptr;
    QLabel* StaticText5 = nullptr;
    Canvas* cvButtons = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdReset = nullptr;
    QLabel* StaticText4 = nullptr;
    ListBox* lstEvents = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdClose = nullptr;

    // ---- Events ----
    void Event_Open();

    // ---- Handlers ----
    // The eight filter boxes share one pair of handlers.
    void FilterSelectionChanged(ChoiceBox* box);
    void FilterFocusLost(ChoiceBox* box);
    void lstEvents_SelectionChanged();
    void cmdUpdateList_Pressed();
    void cmdSelectAll_Pressed();
    void cmdInvertSelection_Pressed();
    void cmdEdit_Pressed();
    void cmdChange_Pressed();
    void cmdCopy_Pressed();
    void cmdDelete_Pressed();
    void cmdReset_Pressed();
    void cmdClose_Pressed();

    // ---- The window's methods ----
    void UpdateList();
    void UpdateStatus();
    bool CheckForm();

    // The choices as the boxes hold them now.
    Events::EventBatch::Filters ReadFilters() const;
    Events::EventBatch::Changes ReadChanges() const;

private:
    // False until the opening has filled every box: UpdateList does nothing meanwhile.
    bool FormReady = false;

    void BuildLayout();
    void ConnectHandlers();
    // The IDs of the selected rows, top to bottom.
    QList<qint64> SelectedIDs() const;
    // The steps the four batch buttons share: the question, then perEvent for each selected event (a refusal ends it)
    // with the window disabled and "n of m" in the status line, then the list refilled.
    void RunBatch(const QString& question, const QString& confirm, const std::function<bool(qint64)>& perEvent);
    // The same for a job that takes all the selected events as one step; allEvents is False when it stored nothing.
    void RunStep(const QString& question, const QString& confirm,
                 const std::function<bool(const QList<qint64>&)>& allEvents);
};
