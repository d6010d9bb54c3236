// The report chooser's Events tab: its handlers.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "controls/SwitchButton.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "platform/PopupTags.h"
#include "reports/ReportLaunch.h"
#include "reports/ReportQueries.h"
#include "reports/Reporting.h"
#include "util/Util4.h"
#include "util/Util5.h"
#include "data/Data_Lookups.h"

#include <QComboBox>

namespace {

// The periods from the first pop-up's to the second's, in display order.
QList<qint64> PeriodRange(const QComboBox* first, const QComboBox* last) {
    // The pop-ups give ids, not row numbers, so the result can go straight into a query or a loop
    // whatever row an id stands on. Only the first pop-up is tested before this runs; the second
    // follows it through cbxEventPeriod_Change.
    return ReportQueries::SplitIDs(Util4::PeriodList(PopupTags::SelectedID(first), PopupTags::SelectedID(last)));
}

// The day-and-period reports' check; the box when the date is no date or no first period is chosen.
bool HaveDayAndPeriod(const frmReports& w) {
    // EventDayOfCamp() answers -1 for no date, and an index of -1 means an empty pop-up. A handler
    // must return on false before it reads eventDayOfCamp_ or builds a period range.
    if (w.EventDayOfCamp() != -1 && w.cbxEventPeriod->currentIndex() >= 0) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Date and Period are required"));
    return false;
}

}  // namespace

void frmReports::cmdNoBunkCounselor_Action() {
    // The init-capture below copies the present routine before Callback is replaced. The new
    // callback therefore calls the old one and not itself.
    Params params = ReportLaunch::NewParams(QStringLiteral("NoBunkCounselor"));
    // The statement follows the dictionary's days at every run, so a change of days in the output lists the new
    // days instead of the days of the press.
    params->Callback = [routine = params->Callback](Surface& g, ReportParams& p, frmErrors* list) {
        // The statement is rebuilt from p, the parameters of this run, and must be stored before
        // the routine is called with them.
        p.SetValue(QStringLiteral("sql"), Reporting::NoBunkCounselorSql(p.IntegerValue(QStringLiteral("DayBegin")),
                                                                        p.IntegerValue(QStringLiteral("DayEnd"))));
        routine(g, p, list);
    };
    // The callback reads both days again, so they have to be in the parameters before Launch.
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    params->SetValue(QStringLiteral("sql"), Reporting::NoBunkCounselorSql(Data::Days.DayBegin, Data::Days.DayEnd));
    ReportLaunch::Launch(QStringLiteral("Events without ") + Data::Days.BunkWord + QStringLiteral(" Counselors"),
                         vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdEventList_Action() {
    if (!HaveDayAndPeriod(*this)) return;
    Params params = ReportLaunch::NewParams(QStringLiteral("EventList"));
    ReportLaunch::WarnAndHide(*params);
    // The switch counts only while ShowStaff is already true: it can take the staff names off but
    // cannot bring them back. With ShowStaff false and the switch on, the value stays false.
    if (params->BooleanValue(QStringLiteral("ShowStaff")))
        params->SetValue(QStringLiteral("ShowStaff"), swIncludeStaffEventList->Value());
    // The rainy and hot choices go to the parameters here and into the statement below, so both
    // must come from the same switches. IncludeCampers goes to the parameters alone,
    // swEventsWithCampers to the query alone.
    params->SetValue(QStringLiteral("RainyDay"), swRainyDay->Value());
    params->SetValue(QStringLiteral("HotDay"), swHotDay->Value());
    params->SetValue(QStringLiteral("IncludeCampers"), swIncludeCampersEventList->Value());
    params->SetValue(QStringLiteral("sql"),
                     ReportQueries::EventList(eventDayOfCamp_, PeriodRange(cbxEventPeriod, cbxEventPeriod2),
                                              swEventsWithCampers->Value(), swRainyDay->Value(), swHotDay->Value()));
    ReportLaunch::Launch(QStringLiteral("Event List"), vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdMissingPeople_Action() {
    if (!HaveDayAndPeriod(*this)) return;
    Params params = ReportLaunch::NewParams(QStringLiteral("MissingPeople"));
    params->SetValue(QStringLiteral("sql"),
                     ReportQueries::MissingPeople(eventDayOfCamp_, PeriodRange(cbxEventPeriod, cbxEventPeriod2)));
    ReportLaunch::Launch(QStringLiteral("Missing People"), vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdAvailableFacilities_Action() {
    if (!HaveDayAndPeriod(*this)) return;
    // Day and switch are read once, before the loop, so the output of every period rests on the
    // same choices.
    const qint64 day = eventDayOfCamp_;
    const bool regularOnly = swFacilities->Value();
    for (const qint64 period : PeriodRange(cbxEventPeriod, cbxEventPeriod2)) {
        // Each period gets parameters of its own, since statement and heading differ from one to
        // the next.
        Params params = ReportLaunch::NewParams(QStringLiteral("AvailableFacilities"));
        params->SetValue(QStringLiteral("sql"), ReportQueries::AvailableFacilities(day, period, regularOnly));
        params->SetValue(QStringLiteral("Heading"),
                         Data::DayInfo(day) + QStringLiteral("   Period ") + Events::GetPeriodName(period));
        // A cancelled output drops the periods after it.
        if (!ReportLaunch::Launch(QStringLiteral("Available Facilities"), vlp::Orientation::Portrait, false, params))
            return;
    }
}

void frmReports::cbxEventPeriod_Change() {
    const int first = cbxEventPeriod->currentIndex();
    // Keeps the range from running backwards: with first at 3 and second at 1, the second moves to
    // 3. An empty second (-1) is filled the same way, while clearing the first moves nothing.
    if (cbxEventPeriod2->currentIndex() < first) cbxEventPeriod2->setCurrentIndex(first);
}

void frmReports::cbxEventPeriod2_Change() {
    const int last = cbxEventPeriod2->currentIndex();
    if (cbxEventPeriod->currentIndex() < 0) return;
    // The mirror of cbxEventPeriod_Change: with first at 3, choosing 1 here pulls the first down
    // to 1. Clearing this pop-up gives -1 and clears the first too, after which HaveDayAndPeriod
    // refuses the reports.
    if (last < cbxEventPeriod->currentIndex()) cbxEventPeriod->setCurrentIndex(last);
}

void frmReports::swRainyDay_Action() {
    // Only switching on has an effect on the other switch, so both may be off together.
    if (swRainyDay->Value()) swHotDay->SetValue(false);
}

void frmReports::swHotDay_Action() {
    if (swHotDay->Value()) swRainyDay->SetValue(false);
}

void frmReports::swEventsWithCampers_Action() {
    // The hot day switch is left alone, so it can be combined with events that have campers.
    if (swEventsWithCampers->Value()) swRainyDay->SetValue(false);
}
