// The report chooser's Activities tab: its handlers.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "events/Events_gui.h"
#include "output/vlp.h"
#include "reports/ReportLaunch.h"

// Launches the activity schedules for the records picked under "List" over the active day range,
// and opens the best facilities window for the tab's other button. A cancelled picker returns
// before the range is stored, and nothing is launched.
void frmReports::cmdActSchedule_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("ActivitySchedules"));
    ReportLaunch::WarnAndHide(*params);
    if (!ReportLaunch::PickRecords(*params, RecordCode::ActivityLocationView, QStringLiteral("List"))) return;
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    ReportLaunch::Launch(QStringLiteral("Activity Schedules"), vlp::Orientation::Landscape, false, params);
}

void frmReports::cmdBestFacilities_Action() {
    Events::ShowBestFacilities();
}
