// The day-range dialog: the active day range of all grids (mode 1, "Active Days") or the range of one report run
// (mode 2, "Report Days - " and the report's title), from typed or picked dates, a session, the previous range,
// the week around today or one of eighteen remembered ranges. ChooseDays opens it; the range it chose is in the
// Data module's day ranges afterwards.
#pragma once

#include "platform/ControlSet.h"
#include "platform/Form.h"
#include "util/WindowDoors.h"

#include <QDialog>
#include <QString>

class BevelButton;
class ListBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSetDays : public Form<frmSetDays, QDialog> {
public:
    explicit frmSetDays(QWidget* parent = nullptr);

    // Shows the dialog modally. Mode 1 chooses Data::Days.DayBegin .. DayEnd; mode 2 chooses Data::Days.ReportDayBegin
    // .. ReportDayEnd, titled after selectCaption (the report's title).
    static void ChooseDays(qint64 selectMode, const QString& selectCaption = QString());
    // The main window's weeks command opens the dialog in mode 1 (calendar/SetDays_gui.h).

    // ---- Controls ----
    QLabel* StaticText1 = nullptr;
    QLineEdit* txtBeginDate = nullptr;
    QLabel* txtBeginDay = nullptr;
    BevelButton* cmdGetBeginDate = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtEndDate = nullptr;
    QLabel* txtEndDay = nullptr;
    BevelButton* cmdGetEndDate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Columns WeekBegin, WeekEnd, DayBegin, DayEnd (hidden), then the session's name.
    ListBox* lstSession = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdToday = nullptr;
    // Entry i of Data::Days.SetDaysValues and SetDaysLabels: 0 to 8 in the first column, 9 to 17 in the second.
    ControlSet<QPushButton> cmdRecent{QStringLiteral("cmdRecent")};
    QLineEdit* txtButtonLabel = nullptr;
    QLabel* StaticText31 = nullptr;

    static constexpr int kRecent = 18;

    // ---- Handlers ----
    // Fills the dialog from the active range, the remembered ranges and the sessions; ChooseDays runs it.
    void Event_Open();
    void txtBeginDate_LostFocus();
    void txtEndDate_LostFocus();
    void cmdGetBeginDate_Pressed();
    void cmdGetEndDate_Pressed();
    void lstSession_Change();
    void cmdPrevious_Action();
    void cmdToday_Action();
    void cmdOK_Action();
    void cmdCancel_Action();
    void cmdRecent_Action(int index);
    // A contextual click stores the typed range under the typed label; True when the click was handled.
    bool cmdRecent_MouseDown(int index, Qt::MouseButton button);

    // ---- Methods ----
    // "Tue 7/1 - Mon 7/7": the weekdays, months and days of two camp days.
    static QString GetCaption(qint64 beginDay, qint64 endDay);

    // ---- Opening ----
    // The windows of lower folders choose a range through WindowDoors::ChooseDays.
    static void InstallChooser() {
        WindowDoors::SetDayRangeChooser([](qint64 mode, const QString& caption) { ChooseDays(mode, caption); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 SelectMode = 0;  // 1 active range, 2 a report's range; any other: OK stores nothing
    QString SelectCaption;

    // The camp day the field's text names, after telling the user what is wrong with it; False when it names none.
    bool ReadDay(QLineEdit* field, const QString& label, qint64& day);
    // A range chosen by a quick choice: the report's range in mode 2, else the active range.
    void ApplyRange(qint64 firstWeek, qint64 lastWeek, qint64 beginDay, qint64 endDay, bool remember);
    // The active range set to whole weeks, then to the days; remember keeps the range it replaced as the previous.
    static void SetActiveRange(qint64 firstWeek, qint64 lastWeek, qint64 beginDay, qint64 endDay, bool remember);
    void PickInto(QLineEdit* field, QLabel* dayLabel);
    void ShowDay(QLineEdit* field, QLabel* dayLabel);
    void CaptionRecent(int index);
};
