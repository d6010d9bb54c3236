// What the screen viewer and the result list share: running their report again from its parameters, the
// automatic-refresh switch, the report's own day range and the refresh on activation.
#pragma once

#include "output/ReportParams.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class BevelButton;
class QEvent;
class QLabel;
class SwitchButton;

namespace ResultWindows {

// ---- The windows a finding opens ----
// They register how they open at start-up, so the result list needs none of their headers. A door whose window
// has not registered reports it (app/Openers.h).
using ActivityOpener = std::function<void(qint64 actID)>;
using PersonOpener = std::function<void(qint64 personID)>;
// Makes the main window's grid tab of the record current (opening it when it is not open).
using GridTabOpener = std::function<void(qint64 recordType, qint64 recordID)>;

// Each returns the opener it replaces; an empty function unregisters.
ActivityOpener SetActivityOpener(ActivityOpener opener);
PersonOpener SetPersonOpener(PersonOpener opener);
GridTabOpener SetGridTabOpener(GridTabOpener opener);

void OpenActivity(qint64 actID);
void OpenPerson(qint64 personID);
void ShowGridTab(qint64 recordType, qint64 recordID);

// The camp days of the report as its windows show them; empty when the parameters hold none.
QString ReportDays(const ReportParams& params);

// A rerun needs the report's routine: without it the switch goes off (storing that) and the user is told why
// (nilExplanation when there are no parameters at all); False then, and nothing may run.
bool CanRerun(const Params& params, SwitchButton* swAutoRefresh, const QString& nilExplanation);

// The switch's handler: nothing while the window is still opening (freeze); otherwise a rerun when the switch is
// now on, and its value becomes the program-wide setting. The switch cannot be flipped while the rerun runs.
void SwitchChanged(bool freeze, SwitchButton* swAutoRefresh, const std::function<void()>& rerun);

// The opening's texts: the active weeks and days, and the switch from the program-wide setting (still frozen).
void ShowOpening(QLabel* lblWeeks, SwitchButton* swAutoRefresh);

// The report's own days through the day-range dialog in report mode. A range chosen there becomes the report's;
// Cancel, or a range never chosen, leaves the report's days as they were. Then lblWeeks shows the report's days.
void ChooseDays(const QString& title, ReportParams& params, QLabel* lblWeeks);

// The activation rule: a rerun when the switch is on and Refresh is enabled, then the days button's tip.
void Activated(SwitchButton* swAutoRefresh, QWidget* cmdRefresh, QWidget* cmdDays, const std::function<void()>& rerun);

// Whether an activation is the user's: the activation that a box of the window's own refresh hands back when it
// closes is not, or a refresh that fails would run for ever. Call Event from the window's event(); it runs
// handler for the activations that count.
class ActivationFilter {
public:
    void Event(QEvent* event, const std::function<void()>& handler);

private:
    bool activating_ = false;
    bool lostDuringActivate_ = false;
};

// While a rerun runs, the controls that would start another are disabled; each gets back the state it had.
class Busy {
public:
    explicit Busy(const QList<QWidget*>& controls);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QList<QPointer<QWidget>> controls_;
    QList<bool> enabled_;
};

}  // namespace ResultWindows
