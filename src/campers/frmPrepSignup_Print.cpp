// The Prepare Signups window's print buttons: each checks what the user chose, fills the report's parameters and
// launches its routine.
#include "campers/frmPrepSignup.h"

#include "data/Data_Calendar.h"
#include "campers/PrepSignupStore.h"
#include "events/Events.h"
#include "output/vlp.h"
#include "people/People_Barcode.h"
#include "platform/KeepOpen.h"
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

}  // namespace

namespace PrepSignup {

// Returns the refusal to show, or an empty string when the entry may print. identify is the row of
// the identification pop-up: 1 by number, 2 by letter, 3 by the custom sequence; the other rows
// set no upper limit. The count is tested first, so a custom entry lacking both count and sequence
// is asked for the count.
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
            // Splitting an empty string still gives one empty piece, so without this test a count
            // of 1 would match a sequence nobody typed.
            if (sequence.isEmpty()) return QStringLiteral("Enter your custom label identity sequence");
            // Empty pieces count and nothing is trimmed: the label prints each piece as typed.
            const qint64 pieces = sequence.split(QLatin1Char(',')).size();
            // The count must equal the pieces exactly. "A,B," splits into three pieces, the last
            // one empty, so a count of 3 passes while 2 is told to print exactly 3 labels.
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

// Gathers column 0 of the selected rows into a list such as "4,9,12", in row order. Each cell
// passes through toLongLong, so only numbers reach the text. With nothing selected the result is
// empty: cmdRequests_Action refuses that, while the bunk reports pass it on as it is.
QString frmPrepSignup::SelectedIDs(const ListBox* list) {
    QStringList ids;
    for (int row = 0; row < list->RowCount(); ++row)
        if (list->topLevelItem(row)->isSelected()) ids << QString::number(list->Cell(row, 0).toLongLong());
    return ids.join(QLatin1Char(','));
}

// Gate for the reports that need barcodes. On false the user has already been told and the tab
// panel is set to 0, so the caller simply returns.
bool frmPrepSignup::BarcodesReady() {
    if (People::CheckBarcodes()) return true;
    Refuse(QStringLiteral("Barcodes are not properly assigned"));
    tabSignups->SetValue(0);
    return false;
}

// ---- Signups tab: one report per chosen event type ----

void frmPrepSignup::PrintSignupMaterial(bool sheets) {
    // The reports yield: a close asked for meanwhile waits until the last chosen type is printed.
    const KeepOpen hold(this);
    // The days are read once, before the loop: the reports let other events run, and the queries
    // of all chosen types must cover the same days.
    const qint64 dayBegin = Data::Days.DayBegin;
    const qint64 dayEnd = Data::Days.DayEnd;
    for (int row = 0; row < lstEType->RowCount(); ++row) {
        // With no row selected the loop runs out and nothing is printed or said.
        if (!lstEType->topLevelItem(row)->isSelected()) continue;
        const qint64 eTypeID = lstEType->Cell(row, 0).toLongLong();
        const QString sql = sheets ? PrepSignupStore::SignupSheetsQuery(eTypeID, dayBegin, dayEnd)
                                   : PrepSignupStore::ActivityListQuery(eTypeID, dayBegin, dayEnd);

        const QString title =
            sheets ? QStringLiteral("Activity Signup Sheets") : QStringLiteral("Activity Signup List");
        Params params =
            NewReport(sheets ? QStringLiteral("PrepSignupSheets") : QStringLiteral("PrepActivityList"), title);
        params->SetValue(QStringLiteral("SQL"), sql);
        params->SetValue(QStringLiteral("ETypeID"), eTypeID);
        params->SetValue(QStringLiteral("DaysInfo"), Data::DaysInfo(0, 0));

        // Three outcomes: no value ends the whole run, false tells the user and goes on to the
        // next type, true prints. One type without events therefore does not cost the user the
        // remaining ones.
        const std::optional<bool> any = PrepSignupStore::AnyRows(sql);
        if (!any) return;
        if (!*any) {
            Refuse(sheets ? QStringLiteral("No events found")
                          : QStringLiteral("No ") + Events::GetETypeDesc(eTypeID) + QStringLiteral(" events found"));
            continue;
        }
        // A launch that returns false ends the run; the types after it are not attempted.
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
    // No type chosen: nothing is printed and no message appears. Unlike PrintSignupMaterial, this
    // takes a single type from a pop-up and launches without first testing for rows.
    if (cbxEType->currentIndex() == -1) return;
    const qint64 eTypeID = PopupTags::SelectedTag(cbxEType).toLongLong();
    Params params = NewReport(choices ? QStringLiteral("PrepEventListChoices") : QStringLiteral("PrepEventList"),
                              QStringLiteral("Events"));
    params->SetValue(QStringLiteral("SQL"),
                     PrepSignupStore::EventListQuery(eTypeID, Data::Days.DayBegin, Data::Days.DayEnd));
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
    // LabelCheck's cases are row numbers, so it gets the row, while the report further down gets
    // that row's tag. Reordering the pop-up's rows would apply the wrong limit here.
    const QString refusal = PrepSignup::LabelCheck(txtCount->text(), identify, txtCustomSequence->text());
    if (!refusal.isEmpty()) {
        Refuse(refusal);
        return;
    }
    Params params = NewReport(QStringLiteral("PrepLabels"), QStringLiteral("Camper Labels"));
    params->SetValue(QStringLiteral("BunkList"), SelectedIDs(lstBunks));
    params->SetValue(QStringLiteral("CustomSequence"), txtCustomSequence->text());
    // The same conversion of the same text as in LabelCheck, so the report gets the number that
    // was checked.
    params->SetValue(QStringLiteral("LabelsPerCamper"), Util5::ValInteger(txtCount->text()));
    params->SetValue(QStringLiteral("Identify"), PopupTags::RowTag(cbxIdentify, identify).toLongLong());
    params->SetValue(QStringLiteral("Advance"), chAdvance->isChecked());
    params->SetValue(QStringLiteral("Skip"), chSkip->isChecked());
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    // Label sheets are cut for portrait pages whatever the toolbar prefers.
    ReportLaunch::Launch(QStringLiteral("Camper Labels"), vlp::Orientation::Portrait, true, params);
}

void frmPrepSignup::cmdList_Action() {
    if (!BarcodesReady()) return;
    // The word for a bunk is data: "Cabin" would give "Cabin Lists with Barcodes".
    const QString title = Data::Days.BunkWord + QStringLiteral(" Lists with Barcodes");
    Params params = NewReport(QStringLiteral("PrepBunkList"), title);
    params->SetValue(QStringLiteral("BunkList"), SelectedIDs(lstBunks));
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    ReportLaunch::Launch(title, vlp::Orientation::Portrait, false, params);
}

void frmPrepSignup::cmdRequests_Action() {
    const QString types = SelectedIDs(lstEType);
    // All chosen types go into one report here, where PrintSignupMaterial launches one per type.
    // The test comes before the query is built, so RequestsQuery never gets an empty list of
    // types.
    if (types.isEmpty()) {
        Refuse(QStringLiteral("Select at least one Event Type"));
        return;
    }
    Params params = NewReport(QStringLiteral("PrintRequests"), QStringLiteral("Requests"));
    params->SetValue(QStringLiteral("SQL"),
                     PrepSignupStore::RequestsQuery(types, Data::Days.DayBegin, Data::Days.DayEnd));
    ReportLaunch::Launch(QStringLiteral("Requests"), vlp::Orientation::Portrait, false, params);
}
