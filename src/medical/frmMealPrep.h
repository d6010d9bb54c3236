// "Special Meals": the meal times of the active days, the special-meal events of the chosen meal time with their
// meals-planned marks, marking and cancelling the marks, and the special meals of one meal time as a report.
// Opened, modeless, from the office main window's toolbar.
#pragma once

#include "output/ResultWindows_gui.h"
#include "platform/Form.h"

#include <QString>
#include <QVector>
#include <QWidget>

class BevelButton;
class ListBox;
class QLabel;
class QPainter;
class QPlainTextEdit;
class SwitchButton;

class frmMealPrep : public Form<frmMealPrep, QWidget> {
public:
    // Shows the one window, made on first use.
    static void ShowWindow();

    explicit frmMealPrep(QWidget* parent = nullptr);
    ~frmMealPrep() override;

    struct PeriodInfo {
        qint64 PeriodID = 0;
        QString PeriodName;  // at most 45 bytes of UTF-8, cut on a character boundary
    };
    // One row of the meal-times list: kept as numbers, turned into SQL text only where a statement needs it.
    struct MealTime {
        qint64 day = -1;
        qint64 periodID = 0;
    };

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    SwitchButton* swWhichMeals = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblWeeks = nullptr;
    ListBox* lstMeals = nullptr;
    ListBox* lstEvents = nullptr;
    BevelButton* cmdSelectAll = nullptr;
    BevelButton* cmdSelectInvert = nullptr;
    QPlainTextEdit* txtEventInfo = nullptr;
    BevelButton* cmdRefresh = nullptr;
    BevelButton* cmdMealPrep = nullptr;
    BevelButton* cmdMealPrepCancel = nullptr;
    BevelButton* cmdMealsByTime = nullptr;
    BevelButton* cmdClose = nullptr;
    QLabel* lblStatus = nullptr;

    // ---- Methods ----
    void UpdateMealsList();
    // Rebuilds the event list for the chosen meal time and the switch; selects the row of eventID when listed.
    void UpdateEventList(qint64 eventID);
    void EventListChanged();
    void ClearForm();
    // The meal time of a row of lstMeals; day -1 for a row outside the list.
    MealTime MealTimeAt(int row) const;
    // The meal time's condition on the event table, as the report's statement holds it.
    static QString Condition(const MealTime& meal);
    // A row's planned mark (the first cell's tag); 0 when unset.
    qint64 RowMark(int row) const;

    // ---- Event handlers ----
    void Event_Open();
    void Event_Activate();
    void lstMeals_Change();
    void lstEvents_Change();
    void swWhichMeals_Action();
    void cmdRefresh_Action();
    void cmdSelectAll_Action();
    void cmdSelectInvert_Action();
    void cmdClose_Action();
    void cmdMealPrep_Action();
    void cmdMealPrepCancel_Action();
    void cmdMealsByTime_Action();
    // Paints a cell's background; True: the background is handled.
    bool lstMeals_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    bool lstEvents_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);

protected:
    bool event(QEvent* event) override;

private:
    bool Freeze = false;  // True while a list is rebuilt or selected in bulk
    QVector<PeriodInfo> MealPeriods;

    void Build();
    void ConnectHandlers();
    // Selects every row, or flips each row's selection, then tells the window once.
    void SelectRows(bool invert);
    // Marks (or cancels the marks of) the selected rows that need it, each row showing the stored mark after.
    void MarkSelected(bool plan);

    QVector<MealTime> mealTimes_;  // by row of lstMeals
    ResultWindows::ActivationFilter activation_;
};
