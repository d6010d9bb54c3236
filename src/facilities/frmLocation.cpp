/*
 * Edits one location at a time: the list picks a record, the fields show it, and the shared record
 * frame runs the editing, relying on the overrides here for what is particular to locations. LocID
 * is the key they share; the code here only reads it. A change in the area popup or a check box
 * sets Modified. The used-by list is no part of the record: it is read from the store by LocID.
 * Both pencil buttons open other editors and hand over a callback that refreshes what this window
 * shows.
 */
#include "facilities/frmLocation.h"

#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "controls/Images.h"
#include "facilities/Facilities_gui.h"
#include "facilities/LocationStore.h"
#include "options/Globals_Ini.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace {

void EditButton(BevelButton* button) {
    button->SetPicture(Images::pencil_24());
}

void UsedByStyle(ListBox* list) {
    list->setColumnCount(1);
    list->SetHeadings({});
    // One row at a time, because cmdEditAct opens a single activity.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Stored flags are 0 or 1, but any other byte counts as set when loaded and as differing from either box state.
qint64 StoredByte(const Data::StoredRow& row, const QString& column) {
    // The mask keeps the low byte alone: a stored -1 reads as 255 and so counts as set, while 256
    // reads as 0.
    return row.IntegerValue(column) & 0xFF;
}

}  // namespace

frmLocation* frmLocation::ShowWindow() {
    frmLocation* w = Instance();
    w->Present();
    return w;
}

// The in-use message is left empty because the refusal text for a location is built in
// InUseRefusalRows, which names the activities.
frmLocation::frmLocation(QWidget* parent)
    : Form(parent, {.name = "frmLocation",
                    .title = "Locations",
                    .size = {485, 350},
                    .slot = 12,
                    .layoutVersion = 2,
                    .minimum = {485, 350},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint,
                    .geometryName = "frmLoc"}),
      RecordEditorFrame(
          this,
          WithTable({.code = RecordCode::Location, .nameColumn = "Name", .inUseMessage = "", .kindWord = "Location"},
                    Facilities::LocationStore::Table()),
          LocID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmLocation;
    // In focus order; the frame of the last-change box comes first so the text lies above it.
    BuildControls({
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 204, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 213, 145, 34}, LB, UpdateInfoStyle},
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Location:", {20, 7, 151, 17}, LT},
        {&W::lstLocation, Kind::ListBox, "lstLocation", "", {20, 25, 157, 166}, LTRB, ListStyle},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 25, 100, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {204, 42, 261, 22}, TR},
        {&W::lblArea, Kind::Label, "lblArea", "Area:", {204, 70, 84, 17}, TR},
        {&W::cbxArea, Kind::Popup, "cbxArea", "", {204, 87, 225, 20}, TR},
        {&W::cmdEditArea, Kind::Bevel, "cmdEditArea", "Edit Areas", {437, 83, 30, 30}, TR, EditButton},
        {&W::chMultiple, Kind::Check, "chMultiple", "Allow multiple/simultaneous events", {204, 120, 261, 20}, TR},
        {&W::chMeds, Kind::Check, "chMeds", "Medications Needed", {204, 140, 261, 20}, TR},
        {&W::chMeals, Kind::Check, "chMeals", "Special Meals", {204, 160, 261, 20}, TR},
        {&W::Label1, Kind::Label, "Label1", "In use by:", {204, 190, 100, 17}, TR},
        {&W::lstUsedBy, Kind::ListBox, "lstUsedBy", "", {204, 210, 221, 85}, TRB, UsedByStyle},
        {&W::cmdEditAct, Kind::Bevel, "cmdEditAct", "Edit Selected Activity", {437, 266, 30, 30}, RB, EditButton},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {91, 308, 80, 22}, RB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {208, 308, 80, 22}, RB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {325, 308, 80, 22}, RB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 274, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 274, 65, 22}, LB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Pressed);
    // The frame gets the controls that every record editor has. The area popup, the flags and the
    // edit buttons are this window's own, so they are connected below, once BuildControls has
    // filled their pointers.
    AttachFrame({lstLocation, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    connect(cbxArea, &QComboBox::currentIndexChanged, this, &W::cbxArea_SelectionChanged);
    connect(chMultiple, &QCheckBox::toggled, this, &W::chMultiple_ValueChanged);
    connect(chMeds, &QCheckBox::toggled, this, &W::chMeds_ValueChanged);
    connect(chMeals, &QCheckBox::toggled, this, &W::chMeals_ValueChanged);
    connect(cmdEditAct, &BevelButton::Action, this, &W::cmdEditAct_Pressed);
    connect(cmdEditArea, &BevelButton::Action, this, &W::cmdEditArea_Pressed);
    // Comes last, as the opening works on controls that have to be built and attached by then.
    Event_Opening();
}

// The areas are read once, when the window opens: areas added or renamed later show after it is opened again.
void frmLocation::OpenExtra() {
    Lists::UpdateChoice(cbxArea, RecordCode::Area, false, 0);
    // Putting the popup back to no choice would otherwise reach cbxArea_SelectionChanged and set
    // Modified before the user has touched anything.
    const QSignalBlocker quiet(cbxArea);
    cbxArea->setCurrentIndex(-1);
}

// ---- The record fields ----

void frmLocation::EnableRecordFields(bool enabled) {
    // The list type is spelled out because the pointers are of different classes, from which no
    // common type can be deduced. The used-by list and the two edit buttons are not switched here.
    for (QWidget* field : std::initializer_list<QWidget*>{txtName, cbxArea, chMultiple, chMeds, chMeals})
        field->setEnabled(enabled);
}

// Clearing a popup or box that held something runs its change handler, unless the caller blocks
// signals, and so sets Modified; this method does not put Modified back.
void frmLocation::ClearRecordFields() {
    txtName->clear();
    cbxArea->setCurrentIndex(-1);
    chMultiple->setChecked(false);
    chMeds->setChecked(false);
    chMeals->setChecked(false);
    lstUsedBy->DeleteAllRows();
}

void frmLocation::LoadRecord(const Data::StoredRow& row) {
    txtName->setText(row.StringValue(QStringLiteral("Name")));
    // A location with no area yet, or one whose area is gone, loads with none chosen.
    const qint64 areaID = row.IntegerValue(QStringLiteral("AreaID"));
    // The reset comes first because the loop sets nothing when no row matches, and the area of the
    // record shown before would stay chosen. With rows tagged 3, 7 and 9, an AreaID of 7 picks
    // index 1.
    cbxArea->setCurrentIndex(-1);
    for (int i = 0; i < cbxArea->count(); ++i) {
        if (cbxArea->itemData(i).toLongLong() != areaID) continue;
        cbxArea->setCurrentIndex(i);
        break;
    }
    chMultiple->setChecked(StoredByte(row, QStringLiteral("MultipleEvents")) != 0);
    chMeds->setChecked(StoredByte(row, QStringLiteral("MedsNeeded")) != 0);
    chMeals->setChecked(StoredByte(row, QStringLiteral("SpecialMeals")) != 0);
}

// The activities are looked up by LocID and not taken from the loaded row, so LocID has to hold
// the new record's key by the time this runs.
void frmLocation::LoadDone() {
    FillUsedBy();
}

void frmLocation::FillUsedBy() {
    // Emptied before the query, so a read that fails shows no activities instead of those of
    // another location.
    lstUsedBy->DeleteAllRows();
    const std::optional<QList<Facilities::LocationUse>> uses = Facilities::LocationStore::UsedBy(LocID);
    if (!uses) return;
    for (const Facilities::LocationUse& use : *uses)
        lstUsedBy->AddRow({use.actName + QLatin1Char(' ') + use.actLocName}, use.actID);
}

// The popup and check box signals report changes made by code as well as by the user, so this
// handler and the three below also run when a record is loaded with signals unblocked.
void frmLocation::cbxArea_SelectionChanged() {
    Modified = true;
}

void frmLocation::chMultiple_ValueChanged() {
    Modified = true;
}

void frmLocation::chMeds_ValueChanged() {
    Modified = true;
}

void frmLocation::chMeals_ValueChanged() {
    Modified = true;
}

// ---- The edit buttons ----

void frmLocation::cmdEditAct_Pressed() {
    const int row = lstUsedBy->ListIndex();
    if (row < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Activity"), QString(), Util5::ButtonSet::OK);
        return;
    }
    // The activity editor asks about its own unsaved changes before it loads this one. An activity renamed, given
    // another place or deleted there is listed here as it is stored.
    Facilities::OpenActivity(lstUsedBy->RowTag(row).toLongLong(), this, [this] {
        // The form may have moved to another location, or to none, before this runs. FillUsedBy
        // takes LocID as it is then, and without a loaded record there is nothing to ask for.
        if (RecordLoaded()) FillUsedBy();
    });
}

void frmLocation::cmdEditArea_Pressed() {
    // An area added or renamed there is offered here at once; the chosen area stays chosen and the form unchanged.
    Facilities::ShowAreas(this, [this] { Lists::RefillChoice(cbxArea, RecordCode::Area, false); });
}

// ---- Saving and deleting ----

bool frmLocation::CheckRecord() {
    // A location whose stored area is gone loads with index -1, so it does not pass until an area
    // is picked, even if just its name was changed.
    if (cbxArea->currentIndex() >= 0) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You must select an Area"), QString(), Util5::ButtonSet::OK);
    return false;
}

// Each field is appended whether it changed or not; the last value of the entry tells if it
// differs from the stored row. With no area chosen, currentData() is empty and AreaID compares as
// 0.
void frmLocation::CompareRecord(const Data::StoredRow& stored, QList<Field>& fields) {
    const qint64 areaID = cbxArea->currentData().toLongLong();
    fields.append({QStringLiteral("AreaID"), QStringLiteral("Area"), areaID, cbxArea->currentText(),
                   areaID != stored.IntegerValue(QStringLiteral("AreaID"))});
    const std::pair<QCheckBox*, const char*> flags[] = {
        {chMultiple, "MultipleEvents"}, {chMeds, "MedsNeeded"}, {chMeals, "SpecialMeals"}};
    const char* labels[] = {"Multiple Events", "Medications Needed", "Special Meals"};
    // Flags and labels are matched by position and 3 is the length of both arrays, so a further
    // flag needs an entry in each and a higher count. A stored 2 loads as ticked but differs from
    // the byte of either box state, so it is reported as changed even when untouched.
    for (int i = 0; i < 3; ++i) {
        const bool on = flags[i].first->isChecked();
        const QString column = QString::fromLatin1(flags[i].second);
        const qint64 byte = Globals::CBoolByte(on);
        fields.append(
            {column, QString::fromLatin1(labels[i]), byte, Globals::YesNo(on), byte != StoredByte(stored, column)});
    }
}

// A joined text of exactly 50 characters stays whole; one of 51 becomes 53, the first 50 and the
// dots. The cut can fall inside a name.
QString frmLocation::InUseList(const QStringList& entries) {
    const QString list = entries.join(QStringLiteral(", "));
    return list.size() > 50 ? list.left(50) + QStringLiteral("...") : list;
}

// The rows must carry ActName and ActLocName, which are joined with a space as in the used-by
// list, so the user can find the same entries there.
QString frmLocation::InUseRefusalRows(const QList<Data::StoredRow>& used) {
    QStringList entries;
    for (const Data::StoredRow& row : used)
        entries << row.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                       row.StringValue(QStringLiteral("ActLocName"));
    return QStringLiteral("This Location cannot be deleted because these Activities are in it: ") + InUseList(entries);
}

bool frmLocation::DeleteLocking() {
    return Facilities::LocationStore::LockPlaces(LocID);
}

frmLocation::Probe frmLocation::TestProbe() {
    return Probe{LocID};
}
