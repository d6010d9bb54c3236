// The month-view date picker "Choose a Date". Every calendar button makes a new one for one choice: PickDate
// makes it, asks GetDate once and drops it. In camp mode only the months of the season are on offer and the days
// of its first and last month outside the season are disabled.
#pragma once

#include "platform/ControlSet.h"
#include "platform/Form.h"

#include <QDateTime>
#include <QDialog>

class BevelButton;
class Canvas;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;

class frmCalendar : public Form<frmCalendar, QDialog> {
public:
    explicit frmCalendar(QWidget* parent = nullptr);

    // A new picker asked once: the clicked day at midnight, or initial itself (time of day included) when the
    // user cancelled. The picker stands 25 pixels right of and below parent's corner and is modal over it.
    // selected, when given, tells whether a day was clicked.
    static QDateTime PickDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected = nullptr);
    // The windows of other folders ask through WindowDoors::PickDate.
    static void InstallOpener();
    // Shows the picker modally once; what PickDate answers.
    QDateTime GetDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected = nullptr);

    // The window's working state, for tests.
    struct Probe {
        QDateTime& mSelectedDate;
        QDateTime& mOriginalDate;
        bool& DateSelected;
        bool& InCamp;
        bool& FreezeUpdate;
        qint64& HighlightButton;
    };
    Probe TestProbe();

    // The bounds of the month and year lists; setting one reloads its list.
    qint64 StartYear() const { return mStartYear; }
    qint64 EndYear() const { return mEndYear; }
    qint64 StartMonth() const { return mStartMonth; }
    qint64 EndMonth() const { return mEndMonth; }
    void SetStartYear(qint64 year);
    void SetEndYear(qint64 year);
    void SetStartMonth(qint64 month);
    void SetEndMonth(qint64 month);

    // ---- Controls ----
    QComboBox* MonthPopup = nullptr;  // rows tagged with their month number
    QComboBox* YearPopup = nullptr;   // rows tagged with their year
    ControlSet<QLabel> DayOfWeekLabel{QStringLiteral("DayOfWeekLabel")};
    QPushButton* cmdCancel = nullptr;
    BevelButton* cmdBackMonth = nullptr;
    BevelButton* cmdNextMonth = nullptr;
    QLabel* lblInfo = nullptr;
    // Cell i: column i mod 7 (Sunday first), row i div 7; the day button lies inside its canvas.
    ControlSet<Canvas> cvHighlight{QStringLiteral("cvHighlight")};
    ControlSet<QPushButton> cmdDate{QStringLiteral("cmdDate")};

    static constexpr int kCells = 37;

    // ---- Handlers ----
    void MonthPopup_Change();
    void YearPopup_Change();
    void cmdCancel_Action();
    void cmdBackMonth_Action();
    void cmdNextMonth_Action();
    void cvHighlight_Paint(int index, QPainter& g);
    void cmdDate_Action(int index);

private:
    // Builds the page of the shown month: the two lists, then the day cells.
    void Update();
    void LoadYearPopup();
    void LoadMonthPopup();
    // The date at midnight of that year, month and day; a day the month lacks becomes its last day.
    static QDateTime MakeDate(qint64 year, qint64 month, qint64 day);
    // Selects the first row tagged tag, or none, so that the list's handler runs for a row found.
    static void SelectTagged(QComboBox* popup, qint64 tag);

    QDateTime mSelectedDate;  // its year and month make the page; its day is carried to other months
    QDateTime mOriginalDate;  // the date GetDate was given; its day is the highlighted one
    bool DateSelected = false;
    bool InCamp = false;
    bool FreezeUpdate = false;
    qint64 HighlightButton = -1;  // the day cell framed in yellow, -1 for none

    qint64 mStartYear = 0;
    qint64 mEndYear = 0;
    qint64 mStartMonth = 1;
    qint64 mEndMonth = 12;

    // Where GetDate collects the outcome: the window may be gone by the time its modal run returns.
    struct Outcome {
        bool selected = false;
        QDateTime date;
    };
    Outcome* outcome_ = nullptr;
};
