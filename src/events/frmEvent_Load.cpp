// Loading one event into the editor: its row with quality, attendance, preparation marks and department, the
// loaded values the field handlers compare with, the bunk assignments, and the pages' own fills.
#include "events/frmEvent.h"

#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "platform/SpellArea.h"
#include "util/Util4_gui.h"
#include "util/Util5.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Rows 0 .. count-1 stand for the values 1 .. count; anything else chooses no row.
void SelectNumberRow(QComboBox* menu, qint64 value) {
    // With five rows, value 3 selects row 2, while 0 or 6 gives -1 and clears the choice.
    menu->setCurrentIndex(value >= 1 && value <= menu->count() ? int(value - 1) : -1);
}

// The quality spot has no edge of its own: the edge takes the fill's colour.
void FillSpot(QWidget* spot, const QColor& colour) {
    // The palette is copied, changed and set back, so the spot's other colour roles stay as they
    // are.
    QPalette p = spot->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, colour);
    spot->setPalette(p);
    spot->update();
}

}  // namespace

// Fills the window in one pass: the joined event row first, then the chain, the activity's
// defaults and the bunks, each through its own query. The O_ members keep what was loaded beside
// what the fields show. A failed query returns at once, so the steps after it do not run and their
// fields keep their earlier contents.
void frmEvent::UpdateForm() {
    Freeze = true;
    // However the loading ends, the activity-location list answers the user again.
    const auto thaw = qScopeGuard([this] { Freeze = false; });
    // Reset before the first query, so a load that ends early does not leave the department of the
    // event shown before.
    loadedDeptID_ = -1;

    // The returned value is not read, and rs is reused by the next query. WriteEvent deletes the
    // event's evq row and the query below joins evq with INNER JOIN, which yields nothing without
    // such a row, so keep this call ahead of it.
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT GetEventQuality(?) AS EventQuality"), {EventID})) return;
    // The LEFT JOINs let an event load that has no live check, no preparation marks or no matching
    // activity, as a custom event stored with ActID 0.
    if (!Data::DBSelect(
            rs,
            QStringLiteral(
                "SELECT event.*, act.DeptID, evq.EvQuality, evq.Info AS EvQualInfo, livecheck.LiveCheckUserID, "
                "livecheck.LiveCheckDate, medprep.MedPrepUserID, mealprep.MealPrepUserID FROM event INNER JOIN evq "
                "ON event.EventID=evq.EventID LEFT JOIN livecheck ON event.EventID=livecheck.EventID LEFT JOIN "
                "medprep ON event.EventID=medprep.EventID LEFT JOIN mealprep ON event.EventID=mealprep.EventID LEFT "
                "JOIN act ON event.ActID=act.ActID WHERE event.EventID=?"),
            {EventID}))
        return;
    if (rs.AtEnd()) {
        // Deleted since the editor was asked for.
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database Error: Could not get Event information"),
                          QStringLiteral("EventID=") + QString::number(EventID), Util5::ButtonSet::OK);
        close();
        return;
    }

    loadedDeptID_ = rs.IntegerValue(QStringLiteral("DeptID"));
    const bool otherDept = OtherDepartment();

    // Both lists start with no choice because the custom branch below selects nothing in them; on
    // a reload they would otherwise still show the previous rows.
    cbxActLoc->setCurrentIndex(-1);
    cbxEType->setCurrentIndex(-1);

    // Cleared on every load, because ShowPreparationWarnings writes only for marks that are set
    // and appends to what is there. For another department's event the warnings stay empty.
    lblWarnings->hide();
    lblWarnings->clear();
    WarningMsg.clear();
    if (!otherDept) {
        const qint64 liveCheckUser = rs.IntegerValue(QStringLiteral("LiveCheckUserID"));
        if (liveCheckUser > 0)
            txtLiveCheck->setText(DispUtil::GetUserFullname(liveCheckUser) + QStringLiteral("  ") +
                                  Util5::ShortDateTime(rs.DateTimeValue(QStringLiteral("LiveCheckDate"))));
        ShowPreparationWarnings(rs.IntegerValue(QStringLiteral("MedPrepUserID")),
                                rs.IntegerValue(QStringLiteral("MealPrepUserID")));
        // WarningMsg stays set after this box: SaveEventRows shows it again and asks before it
        // saves.
        if (!WarningMsg.isEmpty()) Util5::MessageBox(Util5::Icon::Caution, WarningMsg, QString(), Util5::ButtonSet::OK);
    }

    const QString custom = rs.StringValue(QStringLiteral("Custom"));
    // The stored text alone decides the mode. Empty means the event is described by the two lists,
    // anything else by the text, and the loaded values of the unused mode are emptied or zeroed.
    if (custom.isEmpty()) {
        O_Custom.clear();
        chCustom->setChecked(false);
        txtCustom->clear();
        txtCustom->setEnabled(false);
        cbxActLoc->setEnabled(true);
        cbxEType->setEnabled(true);
        O_ActLocID = rs.IntegerValue(QStringLiteral("ActLocID"));
        PopupTags::SelectTag(cbxActLoc, QVariant(O_ActLocID));
        O_ETypeID = rs.IntegerValue(QStringLiteral("ETypeID"));
        PopupTags::SelectTag(cbxEType, QVariant(O_ETypeID));
    } else {
        chCustom->setChecked(true);
        txtCustom->setText(custom);
        O_Custom = custom;
        // WriteEvent likewise stores 0 as ActLocID when it writes a new custom text.
        O_ActLocID = 0;
        O_ETypeID = 0;
        txtCustom->setEnabled(true);
        cbxActLoc->setEnabled(false);
        cbxEType->setEnabled(false);
    }

    O_Week = rs.IntegerValue(QStringLiteral("Week"));
    // Week 1 is row 0, and saving reverses this with currentIndex() + 1. A stored 0 chooses no
    // row, and SaveEventRows then asks for a week.
    SelectNumberRow(cbxWeek, O_Week);
    O_Day = rs.IntegerValue(QStringLiteral("Day"));
    SelectNumberRow(cbxDay, O_Day);
    // The week and day handlers show the date only when a row changed; a reload may choose the same rows.
    ShowEventDate();
    // The stored day, not what the week and day handlers worked out meanwhile.
    O_DayOfCamp = rs.IntegerValue(QStringLiteral("DayOfCamp"));
    DayOfCamp = O_DayOfCamp;

    O_PeriodID = rs.IntegerValue(QStringLiteral("PeriodID"));
    PopupTags::SelectTag(cbxPeriod, QVariant(O_PeriodID));

    // LoadChain and LoadActivityDefaults query through row sets of their own, so rs still stands
    // on the event row for the columns read after them.
    if (!LoadChain(rs.IntegerValue(QStringLiteral("ChainEventID")))) return;

    chHidden->setChecked(rs.BooleanValue(QStringLiteral("HiddenEvent")));
    // Read back from the box, so the loaded value and the shown state start out equal.
    O_HiddenEvent = chHidden->isChecked();
    chTemporary->setChecked(rs.BooleanValue(QStringLiteral("TempEvent")));
    O_TempEvent = chTemporary->isChecked();
    chSecretSignup->setChecked(rs.BooleanValue(QStringLiteral("SecretSignup")));
    O_SecretSignup = chSecretSignup->isChecked();

    GroupID = rs.IntegerValue(QStringLiteral("GroupID"));
    O_GroupID = GroupID;
    cmdOKGroup->setEnabled(GroupID != 0 && Data::PrivUpdate);
    cmdDeleteEventGroup->setEnabled(GroupID != 0 && Data::PrivUpdate);

    // A description no row carries leaves the choice as it was.
    const int descRow = PopupTags::IndexOfTag(cbxSignupDesc, QVariant(rs.IntegerValue(QStringLiteral("SignupDescID"))));
    if (descRow >= 0) cbxSignupDesc->setCurrentIndex(descRow);

    // Must run before the three SetAssignmentVisual calls, which take the activity's default along
    // with the event's own count.
    if (!LoadActivityDefaults(rs.IntegerValue(QStringLiteral("ActID")))) return;
    O_MinCampers = rs.IntegerValue(QStringLiteral("MinCampers"));
    O_MaxCampers = rs.IntegerValue(QStringLiteral("MaxCampers"));
    O_TargetCampers = rs.IntegerValue(QStringLiteral("TargetCampers"));
    SetAssignmentVisual(txtMinCampers, D_MinCampers, O_MinCampers);
    SetAssignmentVisual(txtMaxCampers, D_MaxCampers, O_MaxCampers);
    SetAssignmentVisual(txtTargetCampers, D_TargetCampers, O_TargetCampers);

    // QButtonGroup::button returns null for an id without a segment, and ids it assigns itself are
    // negative, hence the range test as well. A stored 3 or -1 leaves no segment chosen.
    O_GenderCamper = rs.IntegerValue(QStringLiteral("GenderCamper"));
    // Chosen by code: the gender handler answers the user's press only.
    if (QAbstractButton* segment = segGenderSegments->button(int(O_GenderCamper));
        segment && O_GenderCamper >= 0 && O_GenderCamper <= 2)
        segment->setChecked(true);
    else
        Util4::DeselectAllSegments(segGenderSegments);

    // 0 is red, 1 yellow and 2 green; any other value leaves the spot's colour as it is.
    switch (rs.IntegerValue(QStringLiteral("EvQuality"))) {
        case 0:
            FillSpot(EvQualColor, QColor(255, 0, 0));
            break;
        case 1:
            FillSpot(EvQualColor, QColor(255, 255, 0));
            break;
        case 2:
            FillSpot(EvQualColor, QColor(0, 255, 0));
            break;
        default:
            break;
    }
    const QString qualityInfo = rs.StringValue(QStringLiteral("EvQualInfo"));
    lblQualityInfo->setText(qualityInfo.isEmpty() ? QStringLiteral("Event OK") : qualityInfo);

    txtNotes->setPlainText(rs.StringValue(QStringLiteral("Notes")));
    // Taken from the editor rather than from the row, since QPlainTextEdit may change line
    // endings; a later comparison then sees only real edits.
    O_Notes = txtNotes->toPlainText();
    SetPageCaption(PageNotes, QStringLiteral("Notes"), !O_Notes.isEmpty());
    UpdateInfo->setText(DispUtil::FormatWhoWhen(rs.IntegerValue(QStringLiteral("UpdateBy")),
                                                rs.DateTimeValue(QStringLiteral("UpdateDate"))));
    // The version that SaveEventRows hands to SaveWithRows. It has to come from the same read as
    // the fields shown, or a save by another user in between would go unnoticed.
    Seq = rs.IntegerValue(QStringLiteral("Seq"));
    rs.Close();

    if (!LoadBunks()) return;
    UpdateBunkList(-1);
    UpdateStkt();
    UpdateCtkt();

    // Last, so that the marks the handlers set while the fields were filled are undone.
    for (QCheckBox* box : ModifyBoxes()) box->setChecked(false);
    // WriteEvent calls SaveSignupUnits without testing a box, so this mark is cleared separately.
    ModSignupUnits = false;

    UpdateFormGroup();
    UpdateFormSignup();

    // Built from the rows now chosen, so it has to follow the selections above; a list without a
    // choice adds an empty part.
    setWindowTitle(QStringList({cbxActLoc->currentText(), cbxEType->currentText(), cbxWeek->currentText(),
                                cbxDay->currentText(), cbxPeriod->currentText()})
                       .join(QLatin1Char(' ')));
    ApplyDepartmentRule();
}

// Relies on the caller having emptied the label and WarningMsg. With both marks set, the label has
// two lines and WarningMsg holds the medication text followed directly by the meal text.
void frmEvent::ShowPreparationWarnings(qint64 medPrepUserID, qint64 mealPrepUserID) {
    if (medPrepUserID > 0) {
        lblWarnings->setText(QStringLiteral("Medications already prepared!\n"));
        lblWarnings->show();
        // The text is kept in Data after the first read, so later events reuse it; an empty
        // parameter is asked for again each time.
        if (Data::MedPrepWarning.isEmpty())
            Data::MedPrepWarning = Data::GetDatabaseParam(QStringLiteral("MedPrepWarning"), QString());
        WarningMsg = Data::MedPrepWarning;
    }
    if (mealPrepUserID > 0) {
        lblWarnings->setText(lblWarnings->text() + QStringLiteral("Special Meals already prepared!"));
        lblWarnings->show();
        if (Data::MealPrepWarning.isEmpty())
            Data::MealPrepWarning = Data::GetDatabaseParam(QStringLiteral("MealPrepWarning"), QString());
        WarningMsg += Data::MealPrepWarning;
    }
}

// Looks both ways along the chain: the count finds events that continue into this one, the
// argument is the event this one continues into. False means only that the count query failed.
bool frmEvent::LoadChain(qint64 storedChainEventID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(EventID) AS ChainCount FROM event WHERE ChainEventID=?"),
                        {EventID}))
        return false;
    // Exactly one: an event that two claim to continue from is no plain continuation.
    chChain->setChecked(!rs.AtEnd() && rs.IntegerValue(QStringLiteral("ChainCount")) == 1);

    chContinues->setChecked(storedChainEventID != 0);
    O_ChainEventID = storedChainEventID;
    // Without a stored link this holds the candidate from EventCanContinue. If that is 41, the box
    // is unticked but enabled, and ticking it makes WriteEvent store 41. O_ChainEventID still says
    // 0.
    ChainEventID = storedChainEventID != 0 ? storedChainEventID : Events::EventCanContinue(EventID, false);
    const bool next = ChainEventID != 0;
    txtNextEvent->setText(next ? Events::GetEventDesc(ChainEventID, 2, true, true) : QString());
    chContinues->setEnabled(next);
    cmdEditContinued->setEnabled(next);
    return true;
}

// An activity that is not found, as for ActID 0, gives zero defaults and still returns true; only
// a failed query returns false.
bool frmEvent::LoadActivityDefaults(qint64 actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM act WHERE `ActID`=?"), {actID})) return false;
    const bool found = !rs.AtEnd();
    D_MinCampers = found ? rs.IntegerValue(QStringLiteral("MinCampers")) : 0;
    D_MaxCampers = found ? rs.IntegerValue(QStringLiteral("MaxCampers")) : 0;
    D_TargetCampers = found ? rs.IntegerValue(QStringLiteral("TargetCampers")) : 0;
    return true;
}

bool frmEvent::LoadBunks() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT btkt.*, bunk.Name FROM btkt INNER JOIN bunk ON btkt.BunkID = "
                                       "bunk.BunkID WHERE EventID=? ORDER BY DisplayOrder"),
                        {EventID}))
        return false;
    // The array holds every row the event has; it grows as rows arrive rather than trusting a stored bound.
    Btkt.clear();
    // Runs parallel to Btkt: entry i is the update time of ticket i, so both are cleared and
    // appended together.
    BtktUpdated.clear();
    for (; !rs.AtEnd(); rs.MoveNext()) {
        Events::BtktRecord b;
        // A stored ticket's ID; WriteEvent takes 0 to mean a row added in the window and never
        // stored.
        b.BtktID = rs.IntegerValue(QStringLiteral("BtktID"));
        b.BunkID = rs.IntegerValue(QStringLiteral("BunkID"));
        b.BunkName(rs.StringValue(QStringLiteral("Name")));
        b.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
        // WriteEvent skips rows that are not Changed, so freshly loaded tickets are not written
        // back.
        b.Changed = false;
        b.Deleted = false;
        Btkt.append(b);
        BtktUpdated.append(rs.DateTimeValue(QStringLiteral("UpdateDate")));
    }
    // The last index, not a count: three rows give 2, and none gives -1, with which the saving
    // loop does not run at all.
    LastBtkt = Btkt.size() - 1;
    return true;
}
