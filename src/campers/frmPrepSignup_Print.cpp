// The Prepare Signups window's print buttons: each checks what the user chose, fills the report's parameters and
// launches its routine. Statements carry only the program's own integers (IDs read from the lists, the day range).
#include "campers/frmPrepSignup.h"

#include "app/Data_Calendar.h"
#include "app/Data_Doors.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People_Barcode.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "reports/ReportLaunch.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

Params NewReport(const QString& routine, const QString&) {
    return ReportLaunch::NewParams(routine);
}

void Refuse(const QString& message) {
    Util5::MessageBox(Util5::Icon::Stop, message);
}

QString Days(qint64 day) {
    return QString::number(day);
}

}  // namespace

namespace PrepSignup {

QString LabelCheck(const QString& countText, int identify, const QString& sequence) {
    const qint64 count = Util5::ValInteger(countText);
    if (count == 0) return QStringLiteral("Enter number of labels for each camper");
    switch (identify) {
        case 1:
            if (count > 99)
                return QStringLiteral("You can print at most 99 labels per camper when identifying by number");
            break;
        case 2:
            if (count > 26)
                return QStringLiteral("You can print at most 26 labels per camper when identifying by letter");
            break;
        case 3: {
            if (sequence.isEmpty()) return QStringLiteral("Enter your custom label identity sequence");
            // Empty pieces count and nothing is trimmed: the label prints each piece as typed.
            const qint64 pieces = sequence.split(QLatin1Char(',')).size();
            if (pieces != count)
                return QStringLiteral("You must print exactly ") + QString::number(pieces) + QLatin1Char(' ') +
                       Util5::Plural(QStringLiteral("label"), pieces) +
                       QStringLiteral(" per camper because that is the number of identifiers you have specified");
            break;
        }
        default:
            break;
    }
    return QString();
}

}  // namespace PrepSignup

QString frmPrepSignup::SelectedIDs(const ListBox* list) {
    QStringList ids;
    for (int row = 0; row < list->RowCount(); ++row)
        if (list->topLevelItem(row)->isSelected()) ids << QString::number(list->Cell(row, 0).toLongLong());
    return ids.join(QLatin1Char(','));
}

bool frmPrepSignup::BarcodesReady() {
    if (People::CheckBarcodes()) return true;
    Refuse(QStringLiteral("Barcodes are not properly assigned"));
    tabSignups->SetValue(0);
    return false;
}

// ---- Signups tab: one report per chosen event type ----

void frmPrepSignup::PrintSignupMaterial(bool sheets) {
    const qint64 dayBegin = Data::DayBegin;
    const qint64 dayEnd = Data::DayEnd;
    for (int row = 0; row < lstEType->RowCount(); ++row) {
        if (!lstEType->topLevelItem(row)->isSelected()) continue;
        const qint64 eTypeID = lstEType->Cell(row, 0).toLongLong();
        QString sql;
        if (sheets)
            sql = QStringLiteral(
                      "SELECT event.*, act.Description FROM event LEFT JOIN act ON event.ActID=act.ActID "
                      "WHERE HiddenEvent=0 AND ETypeID=") +
                  QString::number(eTypeID) + QStringLiteral(" AND DayOfCamp>=") + Days(dayBegin) +
                  QStringLiteral(" AND DayOfCamp<=") + Days(dayEnd) +
                  QStringLiteral(" ORDER BY event.GroupID, event.DayOfCamp, act.Description");
        else
            sql = QStringLiteral(
                      "SELECT etype.Description, event.EventID, event.DayOfCamp, period.PeriodID, period.`Name` AS "
                      "PeriodName,   act.`Name` AS ActName, actloc.`Name` AS Location, period.DisplayOrder, "
                      "event.MinCampers, event.MaxCampers, event.TargetCampers,   "
                      "CONCAT('W',event.Week,'D',event.Day,'P',event.PeriodID) AS Grp, event.ChainEventID, "
                      "GetBunkCount(event.EventID) AS BunkCount,   GetEventCamperCount(event.EventID) AS CamperCount "
                      "FROM (((etype INNER JOIN event ON etype.ETypeID = event.ETypeID) INNER JOIN act ON "
                      "event.ActID = act.ActID) INNER JOIN actloc ON event.ActLocID=actloc.ActLocID) INNER JOIN "
                      "period ON event.PeriodID = period.PeriodID WHERE etype.ETypeID=") +
                  QString::number(eTypeID) + QStringLiteral(" AND event.HiddenEvent=0 AND DayOfCamp>=") +
                  Days(dayBegin) + QStringLiteral(" AND DayOfCamp<=") + Days(dayEnd) +
                  QStringLiteral(" ORDER BY etype.Description, event.DayOfCamp, period.DisplayOrder, act.Name");

        const QString title =
            sheets ? QStringLiteral("Activity Signup Sheets") : QStringLiteral("Activity Signup List");
        Params params =
            NewReport(sheets ? QStringLiteral("PrepSignupSheets") : QStringLiteral("PrepActivityList"), title);
        params->SetValue(QStringLiteral("SQL"), sql);
        params->SetValue(QStringLiteral("ETypeID"), eTypeID);
        params->SetValue(QStringLiteral("DaysInfo"), Data::DaysInfo(0, 0));

        Data::RowSet rs;
        if (!Data::DBSelect(rs, sql)) return;
        const bool empty = rs.AtEnd();
        rs.Close();
        if (empty) {
            Refuse(sheets ? QStringLiteral("No events found")
                          : QStringLiteral("No ") + Events::GetETypeDesc(eTypeID) + QStringLiteral(" events found"));
            continue;
        }
        if (!ReportLaunch::Launch(title, vlp::Orientation::Portrait, false, params)) return;
    }
}

void frmPrepSignup::cmdSignupSheet_Action() {
    PrintSignupMaterial(true);
}

void frmPrepSignup::cmdActivityList_Action() {
    PrintSignupMaterial(false);
}

// ---- Scanning Sheets tab ----

void frmPrepSignup::PrintEventList(bool choices) {
    if (cbxEType->currentIndex() == -1) return;
    const qint64 eTypeID = PopupTags::SelectedTag(cbxEType).toLongLong();
    Params params = NewReport(choices ? QStringLiteral("PrepEventListChoices") : QStringLiteral("PrepEventList"),
                              QStringLiteral("Events"));
    params->SetValue(
        QStringLiteral("SQL"),
        QStringLiteral("SELECT firstevents.EventID, firstevents.DayOfCamp, firstevents.Week, firstevents.Day, "
                       "firstevents.PeriodID, period.`Name` AS PeriodName FROM firstevents INNER JOIN period ON "
                       "firstevents.PeriodID=period.PeriodID INNER JOIN act ON firstevents.ActID=act.ActID WHERE "
                       "HiddenEvent=0 AND ETypeID=") +
            QString::number(eTypeID) + QStringLiteral(" AND DayOfCamp>=") + Days(Data::DayBegin) +
            QStringLiteral(" AND DayOfCamp<=") + Days(Data::DayEnd) +
            QStringLiteral(" ORDER BY firstevents.DayOfCamp, period.DisplayOrder, act.Name"));
    params->SetValue(QStringLiteral("ETypeDesc"), Events::GetETypeDesc(eTypeID));
    ReportLaunch::Launch(QStringLiteral("Events"), choices ? vlp::Orientation::Portrait : vlp::Orientation::Landscape,
                         false, params);
}

void frmPrepSignup::cmdPrintEventList_Action() {
    PrintEventList(false);
}

void frmPrepSignup::cmdPrintEventListChoices_Action() {
    PrintEventList(true);
}

// ---- Bunk tab and the request list ----

void frmPrepSignup::cmdLabels_Action() {
    if (!BarcodesReady()) return;
    // The pop-up cannot be typed into, so a row is always chosen; none would mean no identification.
    const int identify = std::max(0, cbxIdentify->currentIndex());
    const QString refusal = PrepSignup::LabelCheck(txtCount->text(), identify, txtCustomSequence->text());
    if (!refusal.isEmpty()) {
        Refuse(refusal);
        return;
    }
    Params params = NewReport(QStringLiteral("PrepLabels"), QStringLiteral("Camper Labels"));
    params->SetValue(QStringLiteral("BunkList"), SelectedIDs(lstBunks));
    params->SetValue(QStringLiteral("CustomSequence"), txtCustomSequence->text());
    params->SetValue(QStringLiteral("LabelsPerCamper"), Util5::ValInteger(txtCount->text()));
    params->SetValue(QStringLiteral("Identify"), PopupTags::RowTag(cbxIdentify, identify).toLongLong());
    params->SetValue(QStringLiteral("Advance"), chAdvance->isChecked());
    params->SetValue(QStringLiteral("Skip"), chSkip->isChecked());
    params->SetValue(QStringLiteral("DayBegin"), Data::DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::DayEnd);
    // Label sheets are cut for portrait pages whatever the toolbar prefers.
    ReportLaunch::Launch(QStringLiteral("Camper Labels"), vlp::Orientation::Portrait, true, params);
}

void frmPrepSignup::cmdList_Action() {
    if (!BarcodesReady()) return;
    const QString title = Data::BunkWord + QStringLiteral(" Lists with Barcodes");
    Params params = NewReport(QStringLiteral("PrepBunkList"), title);
    params->SetValue(QStringLiteral("BunkList"), SelectedIDs(lstBunks));
    params->SetValue(QStringLiteral("DayBegin"), Data::DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::DayEnd);
    ReportLaunch::Launch(title, vlp::Orientation::Portrait, false, params);
}

void frmPrepSignup::cmdRequests_Action() {
    const QString types = SelectedIDs(lstEType);
    if (types.isEmpty()) {
        Refuse(QStringLiteral("Select at least one Event Type"));
        return;
    }
    Params params = NewReport(QStringLiteral("PrintRequests"), QStringLiteral("Requests"));
    params->SetValue(
        QStringLiteral("SQL"),
        QStringLiteral(
            "SELECT staff.StaffID, staff.Barcode, staff.FirstName, staff.LastName, staff.Nickname, bunk.Name AS "
            "BunkName, etype.Description AS ETypeDesc, etype.SchedCampersForGroup, CONCAT('W', event.Week, 'D', "
            "event.Day, 'P', event.PeriodID) AS EventTime, event.GroupID, event.DayOfCamp, event.Week, event.Day, "
            "period.Name AS PeriodName, request.Choice, act.Name AS ActName FROM request INNER JOIN event ON "
            "request.EventID=event.EventID INNER JOIN etype ON event.ETypeID=etype.ETypeID INNER JOIN period ON "
            "event.PeriodID=period.PeriodID INNER JOIN act ON event.ActID=act.ActID INNER JOIN staff ON "
            "request.CamperStaffID=staff.StaffID LEFT JOIN bunk ON staff.BunkID=bunk.BunkID WHERE etype.ETypeID IN (") +
            types + QStringLiteral(") AND DayOfCamp>=") + Days(Data::DayBegin) + QStringLiteral(" AND DayOfCamp<=") +
            Days(Data::DayEnd) +
            QStringLiteral(" AND request.Choice>0 ORDER BY request.CamperStaffID, etype.Description, event.DayOfCamp, "
                           "period.DisplayOrder, request.Choice"));
    ReportLaunch::Launch(QStringLiteral("Requests"), vlp::Orientation::Portrait, false, params);
}
