// The Prepare Signups window: its control tables, opening, activation, closing and the Barcodes tab.
#include "campers/frmPrepSignup.h"

#include "data/Data_Calendar.h"
#include "campers/CamperLists.h"
#include "campers/PrepSignupStore.h"
#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "data/Data_ConnectionLost.h"
#include "controls/ReportButton.h"
#include "options/Globals_Login.h"
#include "platform/KeepOpen.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util5_gui.h"
#include "util/Yield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using Table = std::initializer_list<Control<frmPrepSignup>>;
using namespace Anchor;

// A control kind of its own for the tables below: the lambda makes the ReportButton and leaves its
// second argument unused, so the text in a row of this kind has no effect. NoFocus keeps a press
// on the button, or the Tab key, from taking the keyboard focus away from the control that has it.
constexpr ControlKind<ReportButton> kReport{[](QWidget* parent, const QString&) {
    auto* b = new ReportButton(parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}};

// Two columns, the first (the record's key) hidden; several rows may be chosen.
void KeyedList(ListBox* list) {
    list->setColumnCount(2);
    // The zero width hides the key but its cells can still be read, and SelectedIDs takes the ids
    // from this first column. Swapping the columns would put names where ids are expected.
    list->SetColumnWidths(QStringLiteral("0,*"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
}
void Centred(QLineEdit* field) {
    field->setAlignment(Qt::AlignCenter);
}
void Checked(QCheckBox* box) {
    box->setChecked(true);
}
void WordWrap(QLabel* label) {
    label->setWordWrap(true);
}

// Sets text and colour together, with black written out as well as red: a label that was red for
// an earlier status must lose the colour when the next one is good. Only WindowText changes in the
// copied palette, the rest of the label's colours stay.
void Status(QLabel* label, const QString& text, bool alarm) {
    label->setText(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, alarm ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x00, 0x00));
    label->setPalette(palette);
}

}  // namespace

// Serves both the first opening and a later call: show() alone does not bring a window that is
// already visible to the front, so raise() and activateWindow() follow.
frmPrepSignup* frmPrepSignup::ShowWindow() {
    frmPrepSignup* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmPrepSignup::frmPrepSignup(QWidget* parent)
    : Form(parent, {.name = "frmPrepSignup",
                    .title = "Prepare Signups",
                    .size = {568, 300},
                    .slot = 32,
                    .layoutVersion = 2,
                    .minimum = {568, 300},
                    .fixedSize = true,
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    // The order matters: the control pointers are null until BuildLayout has run, and
    // ConnectHandlers and Event_Open both use them.
    BuildLayout();
    ConnectHandlers();
    // The barcode buttons change persons: the window goes with the login that opened it.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
    Event_Open();
    // Offscreen and on some desktops the first activation comes late or not at all.
    Event_Activate();
}

frmPrepSignup::~frmPrepSignup() {
    // The listener holds this window's pointer, so it has to go with the window; otherwise the
    // next logout would call close() on a deleted object.
    Globals::RemoveLogoutListener(logoutKey_);
}

// Builds the frame first and the pages after it, because the tab panel's pages are the parents of
// the later controls. The four caption lines make pages 0 to 3. Texts such as "<Bunks>", "<Weeks>"
// and "Advance..." are placeholders that Event_Open replaces.
void frmPrepSignup::BuildLayout() {
    const auto firstTab = [](PagePanel* panel) { panel->SetValue(0); };
    BuildControls({
        {&frmPrepSignup::tabSignups,
         Kind::Pages,
         "tabSignups",
         "Barcodes\nSignups\n<Bunks>\nScanning Sheets",
         {20, 13, 528, 235},
         LT,
         firstTab},
        {&frmPrepSignup::lblWeeksInfo, Kind::Label, "lblWeeksInfo", "<Weeks>", {20, 261, 436, 20}},
        {&frmPrepSignup::cmdClose, Kind::Button, "cmdClose", "Close", {467, 260, 80, 22}},
    });
    // Looks the page up in tabSignups, so it can be called only after the first table has made the
    // panel.
    const auto page = [this](int n) { return tabSignups->widget(n); };

    BuildControls(
        page(0), Design().size,
        {
            {&frmPrepSignup::lblMissingBarcodes,
             Kind::Label,
             "lblMissingBarcodes",
             "Some campers are missing barcodes!",
             {175, 52, 353, 20}},
            {&frmPrepSignup::cmdAssignBarcodes,
             Kind::Button,
             "cmdAssignBarcodes",
             "Assign Barcodes",
             {40, 51, 120, 22}},
            {&frmPrepSignup::cmdFixDupBarcodes, Kind::Button, "cmdFixDupBarcodes", "Fix Duplicates", {40, 84, 120, 22}},
            {&frmPrepSignup::lblDuplicateBarcodes,
             Kind::Label,
             "lblDuplicateBarcodes",
             "Duplicate barcodes found!",
             {175, 85, 353, 20}},
        });

    BuildControls(
        page(1), Design().size,
        {
            {&frmPrepSignup::lblSelect, Kind::Label, "lblSelect", "Select Event Type:", {40, 49, 151, 17}},
            {&frmPrepSignup::lstEType, Kind::ListBox, "lstEType", "", {40, 69, 228, 160}, LT, KeyedList},
            {&frmPrepSignup::cmdSignupSheet, Kind::Button, "cmdSignupSheet", "Signup Sheets", {280, 69, 130, 22}},
            {&frmPrepSignup::StaticText1,
             Kind::Label,
             "StaticText1",
             "(One sheet for each Event Group)",
             {280, 97, 247, 20},
             LT,
             WordWrap},
            {&frmPrepSignup::cmdActivityList, Kind::Button, "cmdActivityList", "Activity List", {280, 145, 130, 22}},
            {&frmPrepSignup::cmdRequests, Kind::Button, "cmdRequests", "Camper Requests", {280, 187, 130, 22}},
        });

    // The defaults are one label for each camper and a skipped label between campers. The rows of
    // cbxIdentify are not set here: Event_Open adds them.
    BuildControls(
        page(2), Design().size,
        {
            {&frmPrepSignup::lblBunkSelect, Kind::Label, "lblBunkSelect", "Select <bunks>", {40, 49, 151, 17}},
            {&frmPrepSignup::lstBunks, Kind::ListBox, "lstBunks", "", {40, 69, 126, 160}, LT, KeyedList},
            {&frmPrepSignup::lblCount,
             Kind::Label,
             "lblCount",
             "Number of labels for each camper:",
             {190, 51, 290, 20}},
            {&frmPrepSignup::txtCount, Kind::Field, "txtCount", "1", {492, 51, 30, 22}, LT, Centred},
            {&frmPrepSignup::chAdvance, Kind::Check, "chAdvance", "Advance...", {190, 76, 332, 20}},
            {&frmPrepSignup::chSkip, Kind::Check, "chSkip", "Skip...", {190, 101, 332, 20}, LT, Checked},
            {&frmPrepSignup::lblCount1, Kind::Label, "lblCount1", "Identify each label:", {190, 126, 222, 20}},
            {&frmPrepSignup::cbxIdentify, Kind::Popup, "cbxIdentify", "", {424, 123, 98, 20}},
            {&frmPrepSignup::lblCount2,
             Kind::Label,
             "lblCount2",
             "Custom identity sequence (1,2,A,B,C):",
             {190, 155, 332, 20}},
            {&frmPrepSignup::txtCustomSequence, Kind::Field, "txtCustomSequence", "", {190, 175, 332, 22}},
            {&frmPrepSignup::cmdLabels, Kind::Button, "cmdLabels", "Labels", {190, 207, 80, 22}},
            {&frmPrepSignup::cmdList, Kind::Button, "cmdList", "List with barcodes", {372, 207, 150, 22}},
        });

    BuildControls(
        page(3), Design().size,
        {
            {&frmPrepSignup::cbxEType, Kind::Popup, "cbxEType", "", {152, 58, 170, 20}},
            {&frmPrepSignup::StaticText2, Kind::Label, "StaticText2", "Event Type:", {40, 58, 100, 20}},
            {&frmPrepSignup::cmdPrintEventList, kReport, "cmdPrintEventList", "", {89, 99, 32, 32}},
            {&frmPrepSignup::StaticText3,
             Kind::Label,
             "StaticText3",
             "Event list with 1st, 2nd and 3rd choices",
             {126, 105, 273, 20}},
            {&frmPrepSignup::cmdPrintEventListChoices, kReport, "cmdPrintEventListChoices", "", {89, 134, 32, 32}},
            {&frmPrepSignup::StaticText4,
             Kind::Label,
             "StaticText4",
             "Event list with 1st through 9th choices",
             {126, 140, 273, 20}},
        });
}

void frmPrepSignup::ConnectHandlers() {
    // The plain buttons share one signal, so a table pairs each with its handler. The handlers
    // take no argument; Qt drops the checked flag that clicked carries. The two report buttons are
    // connected apart because they announce a press through their own Action signal.
    const std::pair<QPushButton*, void (frmPrepSignup::*)()> buttons[] = {
        {cmdClose, &frmPrepSignup::cmdClose_Action},
        {cmdAssignBarcodes, &frmPrepSignup::cmdAssignBarcodes_Action},
        {cmdFixDupBarcodes, &frmPrepSignup::cmdFixDupBarcodes_Action},
        {cmdSignupSheet, &frmPrepSignup::cmdSignupSheet_Action},
        {cmdActivityList, &frmPrepSignup::cmdActivityList_Action},
        {cmdRequests, &frmPrepSignup::cmdRequests_Action},
        {cmdLabels, &frmPrepSignup::cmdLabels_Action},
        {cmdList, &frmPrepSignup::cmdList_Action},
    };
    for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, handler);
    connect(cmdPrintEventList, &ReportButton::Action, this, &frmPrepSignup::cmdPrintEventList_Action);
    connect(cmdPrintEventListChoices, &ReportButton::Action, this, &frmPrepSignup::cmdPrintEventListChoices_Action);
}

// Fills the window once, from the constructor. A read that fails ends the opening at that point,
// and everything after it, down to the barcode status, keeps its laid-out state.
void frmPrepSignup::Event_Open() {
    Util5::AdjustControls(this);
    lblWeeksInfo->setText(QStringLiteral("Signups for ") + Data::WeeksInfo(0, 0));
    // Until a status is known the buttons stand as laid out.
    missing_ = duplicated_ = true;
    // With both flags set, only the right to update decides here. The flags start out false in the
    // class, so without this step a status that cannot be read would leave both buttons off.
    EnableBarcodeButtons();

    const std::optional<QList<CamperLists::Item>> etypes = CamperLists::EventTypes();
    if (!etypes) return;
    // Filled without yielding: this runs in the constructor, where a window closed at a Yield (by a logout) would be
    // deleted half made; the rows are read already and few.
    lstEType->DeleteAllRows();
    for (const CamperLists::Item& t : *etypes) lstEType->AddRow({QString::number(t.id), t.name});

    // Index 2 is the third caption, the "<Bunks>" tab.
    tabSignups->SetCaption(2, Data::Days.BunkWordPlural);
    lblBunkSelect->setText(QStringLiteral("Select ") + Data::Days.BunkWordPlural);
    chAdvance->setText(QStringLiteral("Advance to new sheet after each ") + Data::Days.BunkWord);
    chSkip->setText(QStringLiteral("Skip a label between each Camper"));

    // Bunks with a session covering the whole active range.
    const std::optional<QList<CamperLists::Item>> bunks =
        CamperLists::BunksCovering(Data::Days.DayBegin, Data::Days.DayEnd);
    if (!bunks) return;
    lstBunks->DeleteAllRows();
    for (const CamperLists::Item& b : *bunks) lstBunks->AddRow({QString::number(b.id), b.name});

    {
        const QSignalBlocker quiet(cbxIdentify);
        cbxIdentify->clear();
        const char* const rows[] = {"(None)", "Number", "Letter", "Custom"};
        // The tag equals the row's index, and LabelCheck reads the chosen row by that number:
        // "Letter" is 2, "Custom" is 3. Reordering the texts would change what a choice means.
        for (int tag = 0; tag < 4; ++tag) cbxIdentify->addItem(QString::fromLatin1(rows[tag]), tag);
        cbxIdentify->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quiet(cbxEType);
        Lists::UpdateChoice(cbxEType, RecordCode::EventType, false, 0, QStringLiteral("Description"));
        // Clears whatever row filling the box may have chosen, so that the user starts without an
        // event type. It stays inside the blocker's scope, so the change is silent too.
        cbxEType->setCurrentIndex(-1);
    }

    UpdateBarcodeStatus();
}

// Runs at the end of the constructor and again whenever the window becomes active, so weeks or
// days changed while another window was in front show up on return. It replaces the text
// Event_Open has set.
void frmPrepSignup::Event_Activate() {
    lblWeeksInfo->setText(Data::WeeksInfo(0, 0) + QStringLiteral("   ") + Data::DaysInfo(0, 0));
}

bool frmPrepSignup::event(QEvent* e) {
    // The event still goes on to the base class: this only adds to the normal activation handling.
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return Form::event(e);
}

void frmPrepSignup::cmdClose_Action() {
    close();
}

// A button is on only when there is something to repair and the login may update. Call it after
// either flag changes, and when a press finds the right gone.
void frmPrepSignup::EnableBarcodeButtons() {
    cmdAssignBarcodes->setEnabled(missing_ && Data::Session.PrivUpdate);
    cmdFixDupBarcodes->setEnabled(duplicated_ && Data::Session.PrivUpdate);
}

// Two separate reads, each setting its flag, its label and the buttons. A count of 3 gives a red
// "3 active campers are missing barcodes" and leaves assigning possible; 0 gives the black text
// and turns that button off. A failed read returns and leaves the earlier status standing, and if
// the first fails the second is not tried.
void frmPrepSignup::UpdateBarcodeStatus() {
    const std::optional<qint64> count = PrepSignupStore::MissingBarcodes();
    if (!count) return;
    missing_ = *count != 0;
    if (missing_)
        Status(lblMissingBarcodes, QString::number(*count) + QStringLiteral(" active campers are missing barcodes"),
               true);
    else
        Status(lblMissingBarcodes, QStringLiteral("All active campers have barcodes"), false);
    // Done here as well as at the end, because the second read may fail and return before the
    // buttons reflect the new count.
    EnableBarcodeButtons();

    const std::optional<bool> duplicated = PrepSignupStore::DuplicateBarcodes();
    if (!duplicated) return;
    duplicated_ = *duplicated;
    if (duplicated_)
        Status(lblDuplicateBarcodes, QStringLiteral("Duplicate barcodes founed"), true);
    else
        Status(lblDuplicateBarcodes, QStringLiteral("No duplicate barcodes"), false);
    EnableBarcodeButtons();
}

void frmPrepSignup::cmdAssignBarcodes_Action() {
    // The window can outlive the login that enabled the button.
    if (!Data::Session.PrivUpdate) {
        // Brings the buttons into line with the present login, so the one just pressed goes grey
        // instead of seeming to do nothing.
        EnableBarcodeButtons();
        return;
    }
    // Not stored: the door has told the user, and the status as shown still holds.
    if (!PrepSignupStore::AssignMissingBarcodes()) return;
    // The status is read afresh instead of being taken as zero, so the label and button show what
    // the store really holds now.
    UpdateBarcodeStatus();
}

void frmPrepSignup::cmdFixDupBarcodes_Action() {
    if (!Data::Session.PrivUpdate) {
        EnableBarcodeButtons();
        return;
    }
    // Renumber by the shared number itself: a joined list of holders would be cut at the server's length limit.
    const std::optional<QList<qint64>> numbers = PrepSignupStore::DuplicatedNumbers();
    // An empty list is not a failure: the loop then does nothing and the status is still
    // refreshed.
    if (!numbers) return;
    // The renumbering needs no window: one closed meanwhile is only not shown the new status.
    // The renumbering yields per number: a close asked for meanwhile waits for it and the new status.
    const KeepOpen hold(this);
    // Becomes null by itself if the window is destroyed during a Yield. The loop uses only the
    // local list and calls outside the window, so it can run on without it.
    const QPointer<frmPrepSignup> self(this);
    for (qint64 number : *numbers) {
        // One not stored has been told by its door and the others still go; a lost connection ends the run.
        if (!PrepSignupStore::Renumber(number) && Data::ConnectionLost()) break;
        // Pending events are handled between two numbers, so the program keeps responding during a
        // long run.
        Yield();
    }
    // Reached after a break too, so numbers already renumbered before a lost connection can still
    // be reflected if the status can be read.
    if (self) UpdateBarcodeStatus();
}
