/*
 * Builds the event type editor, loads a stored type into its controls and keeps the working copy
 * of that type's event set. Set holds the members and LastSet the index of the last one, so the
 * two must change together. The list widget is redrawn from them in the same order, which lets a
 * list row serve directly as an index into Set. Edits stay in the controls and the buffer, with
 * Modified raised, until a save writes them; loading another type replaces the buffer or, if the
 * read fails, empties it.
 */
#include "eventeditor/frmEType.h"

#include "data/Data_Calendar.h"
#include "data/Data_Fit_gui.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "util/Data_gui.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "events/EventTypeStore.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "options/Globals_Ini.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <map>
#include <set>
#include <tuple>

namespace {

void Centred(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}

void Hidden(QWidget* control) {
    control->setVisible(false);
}

void HiddenDisabled(QWidget* control) {
    control->setVisible(false);
    control->setEnabled(false);
}

// Hidden together with the number field it describes; nothing here shows either of them again.
void GenderLabel(QLabel* label) {
    label->setWordWrap(true);
    label->setVisible(false);
}

// Single selection suits Remove from Set, which marks one row at a time. The list starts disabled
// and is enabled with the other record fields.
void SetListStyle(QListWidget* list) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setEnabled(false);
}

}  // namespace

// ---- The set member's name ----

QString frmEType::SetRecord::ActLocName() const {
    // The length is passed because a name that fills all 64 bytes has no terminating zero, and
    // shorter text may be followed by bytes of an earlier name.
    return QString::fromUtf8(name_.data(), length_);
}

void frmEType::SetRecord::SetActLocName(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    // The first guess is a plain cut at 64 bytes. With 63 ASCII letters followed by a two-byte
    // character, 65 bytes are cut to 64; the byte at index 64 is a continuation byte, so the loop
    // steps back to 63 and drops the character whole. A name that fits skips the loop, which would
    // otherwise look past its end.
    int length = int(qMin<qsizetype>(bytes.size(), qsizetype(name_.size())));
    // Never end inside a character: step back over continuation bytes to the start of the cut one.
    if (length < bytes.size())
        while (length > 0 && (uchar(bytes[length]) & 0xC0) == 0x80) --length;
    std::copy_n(bytes.constData(), length, name_.data());
    length_ = length;
}

// ---- Opening ----

frmEType* frmEType::ShowWindow() {
    frmEType* w = Instance();
    w->Present();
    return w;
}

frmEType::frmEType(QWidget* parent)
    : Form(parent, {.name = "frmEType",
                    .title = "Event Types",
                    .size = {750, 490},
                    .slot = 14,
                    .layoutVersion = 5,
                    .minimum = {750, 490},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::EventType,
                         .listQuery = Events::EventTypeStore::ListQuery(),
                         .nameColumn = "Name",
                         .recordQuery = Events::EventTypeStore::RecordQuery(),
                         .inUseQuery = Events::EventTypeStore::InUseQuery(),
                         .inUseMessage = "This Event Type cannot be deleted because there are events in it.",
                         .kindWord = "Event Type",
                         .listColumn = "Description"},
                        ETypeID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmEType;
    const QString shortName = "Short name or abbreviation, up to 15 characters";
    const QString upTo50 = "Up to 50 characters";
    // The control pointers are null until this call fills them, so everything below that touches a
    // control has to come after it.
    BuildControls({
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 380, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 389, 145, 34}, LB, UpdateInfoStyle},
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Event Type:", {20, 7, 151, 17}, LT},
        {&W::lstEType, Kind::ListBox, "lstEType", "", {20, 25, 157, 334}, LTRB, ListStyle},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {200, 7, 100, 17}, TR},
        {&W::txtName, Kind::Field, "txtName", "", {200, 25, 261, 22}, TR},
        {&W::Label3, Kind::Label, "Label3", "Name on <bunk> schedules:", {200, 52, 210, 17}, TR},
        {&W::txtNameOnBunkSched, Kind::Field, "txtNameOnBunkSched", "", {200, 70, 261, 22}, TR},
        {&W::StaticText3, Kind::Label, "StaticText3", "Description:", {200, 98, 100, 17}, TR},
        {&W::txtDesc, Kind::Field, "txtDesc", "", {200, 115, 261, 22}, TR},
        {&W::cbxParent, Kind::Popup, "cbxParent", "", {200, 414, 261, 20}, TR, HiddenDisabled},
        {&W::StaticText1, 1, Kind::Label, "Sub-Type of:", {200, 417, 96, 17}, TR, Hidden},
        {&W::chSchedCampersForGroup,
         Kind::Check,
         "chSchedCampersForGroup",
         "Schedule campers for event group",
         {200, 145, 261, 20},
         TR},
        {&W::chCamperSignup, Kind::Check, "chCamperSignup", "Campers signup for these events", {200, 165, 261, 20}, TR},
        {&W::chOverlay, Kind::Check, "chOverlay", "Precedence (over other events)", {200, 185, 261, 21}, TR},
        {&W::chNoStaff, Kind::Check, "chNoStaff", "Staff not required", {200, 205, 261, 21}, TR},
        {&W::Labels,
         26,
         Kind::Label,
         "Minimum each gender in mixed events:\n(Set to 0 or 1 to disable this rule)",
         {200, 230, 217, 52},
         TR,
         GenderLabel},
        {&W::txtMinGenderMixedCampers,
         Kind::Field,
         "txtMinGenderMixedCampers",
         "",
         {426, 230, 35, 22},
         TR,
         [](QLineEdit* f) {
             // The field is never shown, yet LoadFields fills it and RecordFields reads it back,
             // so the stored minimum passes through a save unchanged.
             Centred(f);
             HiddenDisabled(f);
         }},
        {&W::Label1, Kind::Label, "Label1", "Signup Description:", {200, 335, 210, 17}, TR},
        {&W::txtSignupDesc, Kind::Field, "txtSignupDesc", "", {200, 355, 261, 22}, TR},
        {&W::Label2, Kind::Label, "Label2", "Signup Display Order:", {200, 385, 196, 17}, TR},
        {&W::txtSignupDisplayOrder, Kind::Field, "txtSignupDisplayOrder", "", {401, 385, 60, 22}, TR},
        {&W::lblSelect1, Kind::Label, "lblSelect1", "Event Set:", {482, 7, 151, 17}, TR},
        {&W::lstEventSet, Kind::List, "lstEventSet", "", {482, 26, 248, 319}, TRB, SetListStyle},
        {&W::cmdAddToSet, Kind::Button, "cmdAddToSet", "Add to Set", {482, 354, 90, 22}, RB, StartDisabled},
        {&W::cmdRemoveFromSet,
         Kind::Button,
         "cmdRemoveFromSet",
         "Remove from Set",
         {590, 354, 140, 22},
         RB,
         StartDisabled},
        {&W::cmdScheduleSet, Kind::Button, "cmdScheduleSet", "Schedule Set <>", {482, 384, 248, 22}, RB, StartDisabled},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 448, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 448, 65, 22}, LB},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {356, 448, 80, 22}, LB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {473, 448, 80, 22}, LB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {590, 448, 80, 22}, LB},
        {&W::cbxSignupStyle, Kind::Popup, "cbxSignupStyle", "", {200, 305, 261, 20}, TR},
        {&W::StaticText1, 2, Kind::Label, "Signup Style:", {200, 285, 96, 17}, TR},
        {&W::cmdShowSet, Kind::Button, "cmdShowSet", "Show Activities in Set", {482, 414, 248, 22}, RB, StartDisabled},
    });
    txtName->setToolTip(shortName);
    txtNameOnBunkSched->setToolTip(shortName);
    txtDesc->setToolTip(upTo50);
    txtSignupDesc->setToolTip(upTo50);
    txtSignupDisplayOrder->setToolTip(upTo50);
    cbxParent->setToolTip("Used for more flexible schedules, normally should be set to itself");
    txtNameOnBunkSched->setMaxLength(15);
    txtDesc->setMaxLength(50);
    txtSignupDesc->setMaxLength(50);
    txtSignupDisplayOrder->setMaxLength(50);
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    AttachFrame({lstEType, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    txtName->setMaxLength(15);
    Data::SayWhenFull(txtName, QStringLiteral("Name"));
    Data::SayWhenFull(txtNameOnBunkSched,
                      QStringLiteral("Name on ") + Data::Days.BunkWord + QStringLiteral(" Schedules"));
    // Qt emits these signals for changes made by code as well as by the user, so filling the form
    // also reaches the handlers. That is why the popups' resets to no row are done with signals
    // blocked.
    connect(chSchedCampersForGroup, &QCheckBox::toggled, this, &W::chSchedCampersForGroup_Action);
    connect(txtDesc, &QLineEdit::textChanged, this, &W::txtDesc_TextChange);
    connect(chOverlay, &QCheckBox::toggled, this, &W::chOverlay_Action);
    connect(chCamperSignup, &QCheckBox::toggled, this, &W::chCamperSignup_Action);
    connect(chNoStaff, &QCheckBox::toggled, this, &W::chNoStaff_Action);
    connect(cbxParent, &QComboBox::currentIndexChanged, this, &W::cbxParent_Change);
    connect(txtSignupDesc, &QLineEdit::textChanged, this, &W::txtSignupDesc_TextChange);
    connect(txtSignupDisplayOrder, &QLineEdit::textChanged, this, &W::txtSignupDisplayOrder_TextChange);
    connect(cbxSignupStyle, &QComboBox::currentIndexChanged, this, &W::cbxSignupStyle_Change);
    connect(txtMinGenderMixedCampers, &QLineEdit::textChanged, this, &W::txtMinGenderMixedCampers_TextChange);
    connect(txtNameOnBunkSched, &QLineEdit::textChanged, this, &W::txtNameOnBunkSched_TextChange);
    connect(cmdAddToSet, &QPushButton::clicked, this, &W::cmdAddToSet_Action);
    connect(cmdRemoveFromSet, &QPushButton::clicked, this, &W::cmdRemoveFromSet_Action);
    connect(cmdShowSet, &QPushButton::clicked, this, &W::cmdShowSet_Action);
    connect(cmdScheduleSet, &QPushButton::clicked, this, &W::cmdScheduleSet_Action);
    // Comes last, when the controls and their connections exist. Both base classes are complete by
    // now, so virtual calls made from here reach this class's overrides.
    Event_Open();
}

void frmEType::OpenExtra() {
    // Replaces the <bunk> placeholder in the built caption with the word in use for bunks.
    Label3->setText(QStringLiteral("Name on ") + Data::Days.BunkWord + QStringLiteral(" schedules:"));
    FillParent();
    // Stays in force to the end of the method. Without it, adding the first item to the empty
    // popup would select it and mark the form changed.
    const QSignalBlocker quiet(cbxSignupStyle);
    cbxSignupStyle->clear();
    for (qint64 code = 0; code < qint64(std::size(kSignupStyles)); ++code)
        cbxSignupStyle->addItem(QString::fromLatin1(kSignupStyles[code]), code);
    // No row is chosen until a type is loaded. SelectedTag then gives -1, which a save takes as
    // "keep the stored style".
    cbxSignupStyle->setCurrentIndex(-1);
}

// Also runs after a successful save, so a changed description appears in the popup. It leaves no
// row chosen, and a save made in that state logs no change of parent.
void frmEType::FillParent() {
    Lists::UpdateChoice(cbxParent, RecordCode::EventType, false, 0, QStringLiteral("Description"));
    const QSignalBlocker quiet(cbxParent);
    cbxParent->setCurrentIndex(-1);
}

// Activation is only observed here; the event still goes on to the base class, which needs it for
// its own handling.
bool frmEType::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return Form::event(e);
}

void frmEType::Event_Activate() {
    // While Schedule Set runs the button shows its count.
    if (scheduling_) return;
    // Rebuilt at each activation, so the caption follows the active days if they changed while
    // another window was in front.
    cmdScheduleSet->setText(QStringLiteral("Schedule Set ") + Data::DaysInfo(0, 0));
}

// ---- Loading ----

void frmEType::EnableRecordFields(bool enabled) {
    // The parent popup is left out, so it stays disabled as it was built.
    for (QWidget* field : std::initializer_list<QWidget*>{
             txtName, txtNameOnBunkSched, txtDesc, chSchedCampersForGroup, chCamperSignup, chOverlay, chNoStaff,
             txtMinGenderMixedCampers, lstEventSet, cmdAddToSet, cmdRemoveFromSet, cmdShowSet, cbxSignupStyle,
             txtSignupDesc, txtSignupDisplayOrder})
        field->setEnabled(enabled);
    // Scheduling creates events, so this button needs the update privilege on top of a loaded
    // record.
    cmdScheduleSet->setEnabled(enabled && Data::Session.PrivUpdate);
}

void frmEType::ClearRecordFields() {
    for (QLineEdit* field :
         {txtName, txtNameOnBunkSched, txtDesc, txtMinGenderMixedCampers, txtSignupDesc, txtSignupDisplayOrder})
        field->clear();
    for (QCheckBox* box : {chSchedCampersForGroup, chCamperSignup, chOverlay, chNoStaff}) box->setChecked(false);
    ClearSet();
}

// LastSet has to be reset before the list is redrawn, because UpdateSetList runs up to LastSet and
// would index into the emptied vector.
void frmEType::ClearSet() {
    Set.clear();
    LastSet = -1;
    SetListModified = false;
    UpdateSetList();
}

void frmEType::LoadFields(const Data::RowSet& rs) {
    const Events::EventTypeRecord type = Events::EventTypeStore::FromRow(rs);
    txtName->setText(type.Name);
    txtNameOnBunkSched->setText(type.NameOnBunkSched);
    txtDesc->setText(type.Description);
    // Any nonzero stored value counts as checked, here and for the three flags below.
    chSchedCampersForGroup->setChecked(type.SchedCampersForGroup != 0);
    chCamperSignup->setChecked(type.CamperSignup != 0);
    chOverlay->setChecked(type.Overlay != 0);
    chNoStaff->setChecked(type.NoStaffRequired != 0);
    txtMinGenderMixedCampers->setText(QString::number(type.MinGenderMixedCampers));
    // ETypeID must already be that of the type being loaded, because a parent of 0 is resolved
    // through it.
    SetParent(type.ParentETypeID);
    SetSignupStyle(type.SignupStyle);
    txtSignupDesc->setText(type.SignupDescription);
    txtSignupDisplayOrder->setText(QString::number(type.SignupDisplayOrder));
}

void frmEType::LoadDone() {
    // A set that cannot be read leaves none: the previous type's members must never be saved under this one.
    if (!LoadSet()) ClearSet();
    // LoadSet fills the buffer without touching this flag, so it is cleared here for a set that
    // was read successfully.
    SetListModified = false;
}

bool frmEType::LoadSet() {
    // The rows are read into a local first, so a failed read returns with the old buffer intact
    // and leaves the caller to decide what happens to it.
    const std::optional<QList<Events::EventTypeSetMember>> stored = Events::EventTypeStore::LoadSet(ETypeID);
    if (!stored) return false;
    Set.clear();
    for (const Events::EventTypeSetMember& row : *stored) {
        SetRecord member;
        member.ETypeSetID = row.ETypeSetID;
        member.ActLocID = row.ActLocID;
        // The two limits count different things: this one UTF-16 units, the buffer bytes. A name
        // of 54 ASCII letters fits whole, but 54 two-byte letters need 108 bytes and are cut to 32
        // letters.
        member.SetActLocName(row.ActLocName.left(kLoadedNameLength));
        // Changed and Delete are still false here, so SaveRows skips the member until an edit
        // marks it.
        Set.push_back(member);
    }
    // The size is made signed before the subtraction, so an empty set gives -1 instead of wrapping
    // round to a huge number.
    LastSet = qint64(Set.size()) - 1;
    UpdateSetList();
    return true;
}

// Compares the code stored with each row, not the row's position. A code that no row carries
// leaves the selection as it was.
void frmEType::SetSignupStyle(qint64 style) {
    for (int row = 0; row < cbxSignupStyle->count(); ++row)
        if (cbxSignupStyle->itemData(row).toLongLong() == style) {
            cbxSignupStyle->setCurrentIndex(row);
            return;
        }
}

void frmEType::SetParent(qint64 eTypeID) {
    // A stored parent of 0 is shown as the type itself: type 7 with parent 0 selects the row of
    // type 7. This agrees with saving, which writes the type's own id as its parent.
    if (eTypeID == 0) eTypeID = ETypeID;
    for (int row = 0; row < cbxParent->count(); ++row)
        if (cbxParent->itemData(row).toLongLong() == eTypeID) {
            cbxParent->setCurrentIndex(row);
            return;
        }
}

// Members marked for deletion stay listed with a suffix; leaving them out would shift the rows
// below and break the match between row and index. Clearing the list also drops the selection, so
// each removal needs a fresh choice.
void frmEType::UpdateSetList() {
    lstEventSet->clear();
    for (qint64 i = 0; i <= LastSet; ++i) {
        const SetRecord& member = Set[size_t(i)];
        lstEventSet->addItem(member.ActLocName() + (member.Delete ? QStringLiteral(" (Delete)") : QString()));
    }
}

// ---- Change events: each only marks the form changed ----

void frmEType::chSchedCampersForGroup_Action() {
    Modified = true;
}
void frmEType::txtDesc_TextChange() {
    Modified = true;
}
void frmEType::chOverlay_Action() {
    Modified = true;
}
void frmEType::chCamperSignup_Action() {
    Modified = true;
}
void frmEType::chNoStaff_Action() {
    Modified = true;
}
// The popup is hidden and disabled, so this is reached when code selects a row, as SetParent does
// during a load.
void frmEType::cbxParent_Change() {
    Modified = true;
}
void frmEType::txtSignupDesc_TextChange() {
    Modified = true;
}
// The text is not checked while it is typed; it is turned into a number only when the record is
// saved.
void frmEType::txtSignupDisplayOrder_TextChange() {
    Modified = true;
}
void frmEType::cbxSignupStyle_Change() {
    Modified = true;
}
void frmEType::txtMinGenderMixedCampers_TextChange() {
    Modified = true;
}
void frmEType::txtNameOnBunkSched_TextChange() {
    Modified = true;
}

// The probe refers to the vector itself, so it stays usable as members are added, but references a
// test takes to single members can dangle once the vector grows or is reloaded.
frmEType::Probe frmEType::TestProbe() {
    return Probe{ETypeID, Set, LastSet, SetListModified};
}

// The events module's door to this window, for the windows of other folders.
void Events::ShowEventTypes() {
    // The window pointer is dropped, so callers need only the events header and not this class.
    frmEType::ShowWindow();
}
