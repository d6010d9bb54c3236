// The buttons beside the trip list: preparation marks, the trip's medication lists and sheet, labels, and the
// medication records window.
#include "medical/frmMainMed.h"

#include "data/Data_Session.h"
#include "events/Events_MedPrep.h"
#include "medical/Medical_gui.h"
#include "medical/TripStore.h"
#include "output/vlp.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "reports/LabelFunctions.h"
#include "reports/ReportLaunch.h"
#include "util/Util5.h"

qint64 frmMainMed::TripForAction() {
    // The window outlives a logout: the privilege is tested again on every press.
    if (!Data::Session.PrivMedical) return 0;
    const qint64 trip = SelectedTrip();
    if (trip == 0) Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a trip"));
    return trip;
}

void frmMainMed::SetRowMark(qint64 mark) {
    const int row = lstTrips->ListIndex();
    if (row < 0) return;
    lstTrips->SetCellTag(row, 0, mark);
    cmdMedPrep->setEnabled(mark == 0);
    cmdMedPrepCancel->setEnabled(mark != 0);
    lstTrips->viewport()->update();
}

void frmMainMed::cmdMedPrep_Action() {
    const qint64 trip = TripForAction();
    if (trip == 0) return;
    // Refused or not, the row shows what is stored now.
    (void)Events::MedPrep(trip);
    // The mark the database holds, not what was hoped for: a refused mark leaves the trip unprepared.
    SetRowMark(Medical::TripStore::PrepMark(trip));
}

void frmMainMed::cmdMedPrepCancel_Action() {
    const qint64 trip = TripForAction();
    if (trip == 0) return;
    // Not removed: the door has told the user, and the trip stays prepared.
    if (!Events::MedPrepCancel(trip)) return;
    SetRowMark(0);
}

void frmMainMed::LaunchTripReport(const QString& routine, const QString& title, bool medicationTexts) {
    const qint64 trip = TripForAction();
    if (trip == 0) return;
    const Params params = ReportLaunch::NewParams(routine);
    params->SetValue(QStringLiteral("EventID"), trip);
    // The files hold deciphered medication texts.
    if (medicationTexts) params->SetValue(vlp::kOwnerOnlyFile, true);
    ReportLaunch::Launch(title, vlp::Orientation::Portrait, false, params);
}

void frmMainMed::cmdMedsByPerson_Action() {
    LaunchTripReport(QStringLiteral("ReportMedsByPerson"), QStringLiteral("Medications"), true);
}

void frmMainMed::cmdMedsByTime_Action() {
    LaunchTripReport(QStringLiteral("ReportMedsByTime"), QStringLiteral("Medications"), true);
}

void frmMainMed::cmdTripList_Action() {
    LaunchTripReport(QStringLiteral("ReportEvent"), QStringLiteral("Event Report"), false);
}

void frmMainMed::cmdLabels_Action() {
    const qint64 trip = TripForAction();
    if (trip == 0) return;
    LabelFunctions::ReportMedLabels(trip);
}

void frmMainMed::cmdEditMeds_Action() {
    // Made on first use; later presses bring the same window forward.
    Medical::EditMedications();
}
