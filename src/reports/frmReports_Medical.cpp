// The report chooser's Medical tab: its handlers.
#include "reports/frmReports.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "reports/ReportLaunch.h"
#include "util/Util5.h"

#include <QLineEdit>

namespace {

// Files of the medical reports are their owner's alone.
void OwnerOnly(ReportParams& params) {
    params.SetValue(vlp::kOwnerOnlyFile, true);
}

// The active day range as the two date texts the medication lists read; fixed at the press, so a rerun lists
// the same dates.
void StoreRange(ReportParams& params) {
    OwnerOnly(params);
    params.SetValue(QStringLiteral("BeginDate"), ReportKit::SqlDate(Data::Days.DayBegin));
    params.SetValue(QStringLiteral("EndDate"), ReportKit::SqlDate(Data::Days.DayEnd));
}

// A medical list of the whole range; nothing at all without the medical privilege.
void LaunchMedical(const QString& routine, const QString& title) {
    Params params = ReportLaunch::NewParams(routine);
    if (!Data::Session.PrivMedical) return;
    StoreRange(*params);
    ReportLaunch::Launch(title, vlp::Orientation::Portrait, false, params);
}

}  // namespace

void frmReports::cmdMedListCounselor_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("MedListCounselors"));
    if (!ReportLaunch::PickRecords(*params, RecordCode::Bunk, QStringLiteral("BunkList"))) return;
    StoreRange(*params);
    ReportLaunch::Launch(QStringLiteral("Medication Times"), vlp::Orientation::Portrait, false, params);
}

void frmReports::cmdAllMeds_Action() {
    LaunchMedical(QStringLiteral("MedsByBunk"), QStringLiteral("Medication List"));
}

void frmReports::cmdAllMeds1_Action() {
    LaunchMedical(QStringLiteral("MedListAll"), QStringLiteral("Medication List"));
}

void frmReports::cmdMedsByTime_Action() {
    // The output's title as the program has always named it, missing letter and all: users find the report by it.
    LaunchMedical(QStringLiteral("MedsByTime"), QStringLiteral("Medicatio Campers"));
}

void frmReports::cmdEventsWithMeds_Action() {
    Params params = ReportLaunch::NewParams(QStringLiteral("EventsWithMeds"));
    const QString text = txtMedDate->text();
    // A text that is no date is refused, never read as today.
    if (text.trimmed().isEmpty() || !Util5::ValidateDate(text, QString(), true)) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Invalid date: ") + text);
        return;
    }
    ReportLaunch::WarnAndHide(*params);
    OwnerOnly(*params);
    params->SetValue(QStringLiteral("DayOfCamp"), Data::CampDay(0, 0, Util5::GetDate(text)));
    ReportLaunch::Launch(QStringLiteral("Medical Events"), vlp::Orientation::Portrait, false, params);
}
