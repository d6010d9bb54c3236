/*
 * Edits named HTML descriptions and lists the events that use the one on the form.
 * RecordEditorFrame runs the record cycle from the queries and wording given in the constructor,
 * and calls back here to enable, clear, load and compare the fields. Once a record is loaded,
 * LoadDone refills the event list, and picking an event there opens it for editing. SDID ties the
 * two halves together: it is handed to the frame and is also the key for the event list.
 */
#include "campers/frmSignupDesc.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"
#include "data/RecordCodes.h"
#include "campers/SignupDescStore.h"
#include "events/Events_gui.h"
#include "options/Globals_Login.h"
#include "platform/ListBox.h"
#include "platform/SpellArea.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// The HTML source exactly as typed: plain text, never rendered; its tags are not spell-checked.
void HtmlSource(SpellArea* area) {
    area->SetHtmlSource(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

// What the area holds, character for character: the plain-text reader would turn no-break spaces into spaces.
QString SourceText(const QPlainTextEdit* area) {
    // toRawText marks paragraph and line breaks with Unicode separators instead of newlines, so
    // both are turned into "\n" here. Two paragraphs "a" and "b" come out as "a\nb", and a
    // no-break space between words survives.
    QString text = area->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void EventsStyle(ListBox* list) {
    list->setColumnCount(1);
    list->SetHeadings({});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

}  // namespace

frmSignupDesc* frmSignupDesc::ShowWindow() {
    frmSignupDesc* w = Instance();
    w->Present();
    return w;
}

frmSignupDesc::frmSignupDesc(QWidget* parent)
    : Form(parent, {.name = "frmSignupDesc",
                    .title = "Signup Descriptions",
                    .size = {689, 272},
                    .slot = 56,
                    .layoutVersion = 1,
                    .minimum = {689, 272},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::SignupDescription,
                         .listQuery = SignupDescStore::kListQuery,
                         .nameColumn = "Name",
                         .recordQuery = SignupDescStore::kRecordQuery,
                         .inUseQuery = SignupDescStore::kInUseQuery,
                         .inUseMessage = "This Description cannot be deleted because there are events using it.",
                         .kindWord = "Signup Description",
                         .listColumn = "",
                         .addFocusesName = true},
                        SDID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmSignupDesc;
    BuildControls({
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 126, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 135, 145, 34}, LB, UpdateInfoStyle},
        {&W::lblSelect, Kind::Label, "lblSelect", "Select:", {20, 7, 151, 17}, LT},
        {&W::lstSD, Kind::ListBox, "lstSD", "", {20, 25, 157, 88}, LTB, ListStyle},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 25, 100, 17}, LT},
        {&W::txtName, Kind::Field, "txtName", "", {204, 42, 200, 22}, LTR},
        {&W::Label1, Kind::Label, "Label1", "Description (HTML):", {204, 74, 200, 17}, LTR},
        {&W::txtDesc, Kind::Custom<SpellArea>, "txtDesc", "", {204, 92, 200, 126}, LTRB, HtmlSource},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {55, 230, 80, 22}, LB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {172, 230, 80, 22}, LB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {289, 230, 80, 22}, LB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 196, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 196, 65, 22}, LB},
        {&W::lstEvents, Kind::ListBox, "lstEvents", "", {426, 42, 243, 176}, TRB, EventsStyle},
        {&W::Label2, Kind::Label, "Label2", "Events:", {426, 25, 100, 17}, TR},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    // The frame receives the control pointers by position, so their order matters, and they are
    // null until BuildControls has run.
    AttachFrame({lstSD, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    // txtDesc is not among the controls handed to the frame, so its changes are connected here.
    connect(txtDesc, &QPlainTextEdit::textChanged, this, &W::txtDesc_TextChange);
    connect(lstEvents, &ListBox::Change, this, &W::lstEvents_Change);
    // The rights that opened the window go with a logout; so does the window.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
    // Comes last, when the controls exist, the frame is attached and the handlers are connected.
    Event_Open();
}

frmSignupDesc::~frmSignupDesc() {
    Globals::RemoveLogoutListener(logoutKey_);
}

void frmSignupDesc::Event_Close() {
    // Once closed, the window must not be called at a later logout. The zeroed key keeps the
    // destructor from passing the used one again.
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
}

// ---- The record fields ----

void frmSignupDesc::EnableRecordFields(bool enabled) {
    txtName->setEnabled(enabled);
    txtDesc->setEnabled(enabled);
}

void frmSignupDesc::ClearRecordFields() {
    txtName->clear();
    txtDesc->clear();
}

void frmSignupDesc::LoadFields(const Data::RowSet& rs) {
    const SignupDescStore::SignupDescRecord loaded = SignupDescStore::FromRow(rs);
    txtName->setText(loaded.name);
    txtDesc->setPlainText(loaded.description);
}

void frmSignupDesc::LoadDone() {
    // Runs after a record is loaded, so the list follows the description now on the form.
    UpdateEventList();
}

void frmSignupDesc::txtDesc_TextChange() {
    // setPlainText and clear raise textChanged just as typing does, so filling or emptying the
    // form also passes through here.
    Modified = true;
}

// Letter case alone is no change to name in the change text, nor a reason to refill the list; the text as
// typed is written all the same.
void frmSignupDesc::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    const SignupDescStore::SignupDescRecord loaded = SignupDescStore::FromRow(stored);
    const QString name = txtName->text();
    // The list arrives with the name already at index 0. Its flag is set again here without regard
    // to case: "Canoe" changed to "canoe" does not count as a change.
    fields[0].changed = name.compare(loaded.name, Qt::CaseInsensitive) != 0;
    // Read through SourceText, so that a no-break space in the HTML is neither lost in the saved
    // text nor reported as a change.
    const QString desc = SourceText(txtDesc);
    fields.append({QStringLiteral("Description"), QStringLiteral("Description"), desc, desc,
                   desc.compare(loaded.description, Qt::CaseInsensitive) != 0});
}

// ---- The events using the description ----

void frmSignupDesc::UpdateEventList() {
    const std::optional<QList<SignupDescStore::UsingEvent>> events = SignupDescStore::EventsUsing(SDID);
    // A failed read leaves the rows as they were; a read that finds no events goes on and empties
    // the list.
    if (!events) return;
    lstEvents->DeleteAllRows();
    for (const SignupDescStore::UsingEvent& e : *events)
        lstEvents->AddRow({e.actName + QLatin1Char(' ') + Events::DayPeriodInfo(e.dayOfCamp, 0, e.periodName)},
                          e.eventID);
}

void frmSignupDesc::lstEvents_Change() {
    // The index is negative when no row is selected. Otherwise the row's tag is the event ID that
    // UpdateEventList stored with it.
    const int row = lstEvents->ListIndex();
    if (row < 0) return;
    Events::EditEvent(lstEvents->RowTag(row).toLongLong());
}
