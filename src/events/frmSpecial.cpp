// The Special Processing window: its control tables, opening, Confirm, the like actions, regrouping and the two
// lists of unused facilities.
#include "events/frmSpecial.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/ReportButton.h"
#include "events/Events.h"
#include "events/SpecialStore.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "output/ReportParams.h"
#include "output/vlp.h"
#include "output/vlp_gui.h"
#include "platform/KeepOpen.h"
#include "platform/PagePanel.h"
#include "reports/Reporting.h"
#include "util/Util5.h"

#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// How often the progress bar reads how far a run has come.
constexpr int kProgressMilliseconds = 200;

using Table = std::initializer_list<Control<frmSpecial>>;
using namespace Anchor;

// Builds a button that takes no keyboard focus, by click or by Tab. The text argument is unnamed
// and dropped, so a table row using this kind passes an empty string and a Label row beside it
// carries the wording.
constexpr ControlKind<ReportButton> kReport{[](QWidget* parent, const QString&) {
    auto* b = new ReportButton(parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}};
constexpr ControlKind<QProgressBar> kProgress{[](QWidget* parent, const QString&) {
    auto* bar = new QProgressBar(parent);
    // The range matches the clamp to 0 to 100 in ShowAutoGroupProgress. Its value is a percentage
    // drawn as a bare bar, since the text is switched off.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}};

// Used as the setup step of a table row. QLabel::font() cannot be changed in place, so the copy is
// altered and set back.
void Bold(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}
// Top alignment makes a short text start at the label's upper edge; a QLabel centres its text
// vertically by default, which would leave a gap under the heading above it.
void WordWrap(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// A row's label stands 6 pixels below its button's top.
QRect Button(int top) {
    // Rows on the pages mostly stand 35 pixels apart, so a button of 32 leaves 3 free: Button(59)
    // ends at 91 and the next row starts at 94.
    return {40, top, 32, 32};
}
// The left edge is 8 pixels past the button, which ends at 40 + 32 = 72. With 6 above and a height
// of 20, 6 remain below, so the text is centred on the button: Label(94) gives {80, 100, 333, 20}.
// A longer text needs its own width.
QRect Label(int top, int width = 333) {
    return {80, top + 6, width, 20};
}

}  // namespace

// The constructor decides refused_, so the test comes after Instance() and before anything is
// shown. A caller must expect nullptr.
frmSpecial* frmSpecial::ShowWindow() {
    frmSpecial* w = Instance();
    if (w->refused_) {
        w->close();
        return nullptr;
    }
    // The window may already be open behind others or minimized to the background; show() alone
    // would not bring a visible window forward, hence raise and activate.
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// The minimum equals the design size, so the window can grow but not shrink, and the anchors in
// the tables only have to deal with growth. The order in the body matters: the controls must exist
// before they are connected or given texts, and the timer must exist before ShowAutoGroupProgress
// uses it.
frmSpecial::frmSpecial(QWidget* parent)
    : Form(parent, {.name = "frmSpecial",
                    .title = "Special Processing",
                    .size = {627, 347},
                    .slot = 27,
                    .layoutVersion = 2,
                    .minimum = {627, 347},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    BuildLayout();
    ConnectHandlers();
    // The refusal is only noted here, as a constructor cannot return a result; ShowWindow reads it
    // and closes the window.
    refused_ = !Event_Open();
    // The window owns the timer as its parent, so no tick can reach a deleted window. It is not
    // started here: ShowAutoGroupProgress starts it when it finds a run going on and stops it when
    // none does.
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(kProgressMilliseconds);
    QObject::connect(progressTimer_, &QTimer::timeout, this, &frmSpecial::ShowAutoGroupProgress);
    // Opened again while a run goes on: its progress shows at once.
    if (!refused_) ShowAutoGroupProgress();
}

// Builds the window's own controls first and then one table per page. Each row names the member
// that receives the control, so these pointers are null until their table has been built.
void frmSpecial::BuildLayout() {
    const auto firstPage = [](PagePanel* panel) { panel->SetValue(0); };
    BuildControls({
        {&frmSpecial::TabPanel1,
         Kind::Pages,
         "TabPanel1",
         "Events\nStaff\nCampers\nActivities\nOther\nMedical",
         {20, 14, 587, 260},
         LTRB,
         firstPage},
        {&frmSpecial::StaticText2,
         Kind::Label,
         "StaticText2",
         "Caution! You can't undo these actions.",
         {20, 284, 400, 20},
         LB,
         Bold},
        {&frmSpecial::StaticText5,
         Kind::Label,
         "StaticText5",
         "These actions are for all days and weeks.",
         {20, 306, 400, 20},
         LB},
        {&frmSpecial::cmdClose, Kind::Button, "cmdClose", "Close", {527, 284, 80, 22}, RB},
        {&frmSpecial::pbarSpecial, kProgress, "pbarSpecial", "", {527, 314, 80, 14}, RB},
    });
    // Valid only after the table above has set TabPanel1. The index follows the order of the
    // captions in that row: 0 is Events, 1 Staff, 2 Campers, 3 Activities, 4 Other and 5 Medical.
    // Moving a caption means renumbering the calls below.
    const auto page = [this](int n) { return TabPanel1->widget(n); };

    // The last label is given a width of 496 in place of the usual 333 because its text is longer.
    BuildControls(
        page(0), Design().size,
        {
            {&frmSpecial::cmdUnHide, kReport, "cmdUnHide", "", Button(59)},
            {&frmSpecial::StaticText3, Kind::Label, "StaticText3", "Un-Hide all Hidden Events", Label(59)},
            {&frmSpecial::cmdClearLiveCheck, kReport, "cmdClearLiveCheck", "", Button(94)},
            {&frmSpecial::StaticText31, Kind::Label, "StaticText31", "Clear Attendance on all Events", Label(94)},
            {&frmSpecial::cmdClearMealPrep, kReport, "cmdClearMealPrep", "", Button(129)},
            {&frmSpecial::Label2, Kind::Label, "Label2", "Clear Meal Preparation on all Events", Label(129)},
            {&frmSpecial::cmdDelTempEvents, kReport, "cmdDelTempEvents", "", Button(164)},
            {&frmSpecial::StaticText4, Kind::Label, "StaticText4", "Delete all Temporary Events", Label(164)},
            {&frmSpecial::cmdAutoGroup, kReport, "cmdAutoGroup", "", Button(199)},
            {&frmSpecial::StaticText11, Kind::Label, "StaticText11", "Auto-Group all Events", Label(199)},
            {&frmSpecial::cmdResetMinMax, kReport, "cmdResetMinMax", "", Button(234)},
            {&frmSpecial::StaticText111, Kind::Label, "StaticText111", "Reset Camper Min - Target - Max on all Events",
             Label(234, 496)},
        });

    // The promotion text takes the place of a normal step: it starts at 116 and is 53 high, so it
    // ends at 169, where the next button begins. Its text is empty until Event_Open fills it. Note
    // that cmdRemoveUnitLeaders1 belongs to the Slack ID row, despite its name.
    BuildControls(
        page(1), Design().size,
        {
            {&frmSpecial::cmdUnscheduleStaff, kReport, "cmdUnscheduleStaff", "", Button(59)},
            {&frmSpecial::lblUnscheduleStaff, Kind::Label, "lblUnscheduleStaff", "Unschedule all Staff", Label(59)},
            {&frmSpecial::cmdPromoteStaff, kReport, "cmdPromoteStaff", "", Button(94)},
            {&frmSpecial::lblPromoteStaff, Kind::Label, "lblPromoteStaff", "Promote active Staff:", Label(94)},
            {&frmSpecial::lblPromote, Kind::Label, "lblPromote", "", {100, 116, 483, 53}, LTR, WordWrap},
            {&frmSpecial::cmdRemoveDeptHeads, kReport, "cmdRemoveDeptHeads", "", Button(169)},
            {&frmSpecial::lblRemoveDept, Kind::Label, "lblRemoveDept", "Remove Department Heads and Assistants",
             Label(169)},
            {&frmSpecial::cmdRemoveUnitLeaders, kReport, "cmdRemoveUnitLeaders", "", Button(204)},
            {&frmSpecial::lblRemoveUnit, Kind::Label, "lblRemoveUnit", "Remove Unit Leaders and Assistants",
             Label(204)},
            {&frmSpecial::cmdRemoveUnitLeaders1, kReport, "cmdRemoveUnitLeaders1", "", Button(239)},
            {&frmSpecial::lblRemoveSlackID, Kind::Label, "lblRemoveSlackID", "Remove Slack IDs", Label(239)},
            {&frmSpecial::cmdDeleteStaff, Kind::Button, "cmdDeleteStaff", "Delete...", {497, 240, 90, 22}},
        });

    // Two ways of deleting stand here: cmdDeleteAllCampers takes the whole camper side, while the
    // plain button cmdDeleteCampers first lets the user pick persons.
    BuildControls(
        page(2), Design().size,
        {
            {&frmSpecial::cmdUnscheduleCampers, kReport, "cmdUnscheduleCampers", "", Button(59)},
            {&frmSpecial::lblUnscheduleCampers, Kind::Label, "lblUnscheduleCampers", "Unschedule all Campers",
             Label(59)},
            {&frmSpecial::cmdClearSignupsComplete, kReport, "cmdClearSignupsComplete", "", Button(94)},
            {&frmSpecial::lblUnscheduleCampers3, Kind::Label, "lblUnscheduleCampers3", "Clear Signups Complete",
             Label(94)},
            {&frmSpecial::cmdDeleteRequests, kReport, "cmdDeleteRequests", "", Button(129)},
            {&frmSpecial::lblDeleteRequests, Kind::Label, "lblDeleteRequests", "Delete all Requests", Label(129)},
            {&frmSpecial::cmdDeletePermissions, kReport, "cmdDeletePermissions", "", Button(164)},
            {&frmSpecial::lblDeletePermissions, Kind::Label, "lblDeletePermissions", "Delete all Parent Permissions",
             Label(164)},
            {&frmSpecial::cmdDeleteAllCampers, kReport, "cmdDeleteAllCampers", "", Button(199)},
            {&frmSpecial::lblDeleteAllCampers, Kind::Label, "lblDeleteAllCampers", "Delete all Campers", Label(199)},
            {&frmSpecial::cmdDeleteCampers, Kind::Button, "cmdDeleteCampers", "Delete...", {40, 240, 90, 22}},
        });

    // Both rows only produce a list through ShowUnused and change no data. Their labels are
    // anchored left and right, so they widen with the window.
    BuildControls(page(3), Design().size,
                  {
                      {&frmSpecial::cmdUnusedActLoc, kReport, "cmdUnusedActLoc", "", Button(59)},
                      {&frmSpecial::lblCamperIssues, Kind::Label, "lblCamperIssues",
                       "Show Unused Activity Locations (No Events)", Label(59, 507), LTR},
                      {&frmSpecial::cmdUnusedAct, kReport, "cmdUnusedAct", "", Button(94)},
                      {&frmSpecial::lblCamperIssues1, Kind::Label, "lblCamperIssues1",
                       "Show Unused Activities (No Locations)", Label(94, 507), LTR},
                  });

    // The names lblUnscheduleCampers1 and lblUnscheduleCampers2 say nothing about their rows; go
    // by the captions and by the button in the row above each.
    BuildControls(
        page(4), Design().size,
        {
            {&frmSpecial::cmdClearMissing, kReport, "cmdClearMissing", "", Button(59)},
            {&frmSpecial::lblUnscheduleCampers1, Kind::Label, "lblUnscheduleCampers1", "Delete Missing Person Records",
             Label(59)},
            {&frmSpecial::cmdClearOutOfCamp, kReport, "cmdClearOutOfCamp", "", Button(94)},
            {&frmSpecial::lblUnscheduleCampers2, Kind::Label, "lblUnscheduleCampers2", "Delete Out of Camp Records",
             Label(94)},
            {&frmSpecial::cmdClearBarcodes, kReport, "cmdClearBarcodes", "", Button(129)},
            {&frmSpecial::lblClearBarcodes, Kind::Label, "lblClearBarcodes", "Clear all Barcodes", Label(129)},
            {&frmSpecial::cmdRemoveUnusedGroups, kReport, "cmdRemoveUnusedGroups", "", Button(164)},
            {&frmSpecial::lblRemoveUnusedGroups, Kind::Label, "lblRemoveUnusedGroups", "Delete unused Event Groups",
             Label(164)},
            {&frmSpecial::cmdDeleteSlackMsg, kReport, "cmdDeleteSlackMsg", "", Button(199)},
            {&frmSpecial::lblRemoveUnusedGroups1, Kind::Label, "lblRemoveUnusedGroups1", "Delete Slack Message History",
             Label(199)},
        });

    BuildControls(
        page(5), Design().size,
        {
            {&frmSpecial::cmdClearMedPrep, kReport, "cmdClearMedPrep", "", Button(59)},
            {&frmSpecial::lblClearMedPrep, Kind::Label, "lblClearMedPrep", "Clear Medication Preparation on all Events",
             Label(59)},
            {&frmSpecial::cmdDeleteAllMeds, kReport, "cmdDeleteAllMeds", "", Button(94)},
            {&frmSpecial::lblDeleteAllMeds, Kind::Label, "lblDeleteAllMeds", "Delete all Medications", Label(94)},
        });
    // Hidden until Event_Open has looked at the medical right. If it refuses the user it returns
    // before that step, and they stay hidden. The casts give the list one element type, as buttons
    // and labels differ.
    for (QWidget* w : {static_cast<QWidget*>(cmdClearMedPrep), static_cast<QWidget*>(lblClearMedPrep),
                       static_cast<QWidget*>(cmdDeleteAllMeds), static_cast<QWidget*>(lblDeleteAllMeds)})
        w->setVisible(false);
}

// Must run after BuildLayout, because the table copies the button pointers as they are at this
// moment. A new ReportButton needs a row here, or its click does nothing.
void frmSpecial::ConnectHandlers() {
    const std::pair<ReportButton*, void (frmSpecial::*)()> actions[] = {
        {cmdUnHide, &frmSpecial::cmdUnHide_Action},
        {cmdClearLiveCheck, &frmSpecial::cmdClearLiveCheck_Action},
        {cmdClearMealPrep, &frmSpecial::cmdClearMealPrep_Action},
        {cmdDelTempEvents, &frmSpecial::cmdDelTempEvents_Action},
        {cmdAutoGroup, &frmSpecial::cmdAutoGroup_Action},
        {cmdResetMinMax, &frmSpecial::cmdResetMinMax_Action},
        {cmdUnscheduleStaff, &frmSpecial::cmdUnscheduleStaff_Action},
        {cmdPromoteStaff, &frmSpecial::cmdPromoteStaff_Action},
        {cmdRemoveDeptHeads, &frmSpecial::cmdRemoveDeptHeads_Action},
        {cmdRemoveUnitLeaders, &frmSpecial::cmdRemoveUnitLeaders_Action},
        {cmdRemoveUnitLeaders1, &frmSpecial::cmdRemoveUnitLeaders1_Action},
        {cmdUnscheduleCampers, &frmSpecial::cmdUnscheduleCampers_Action},
        {cmdClearSignupsComplete, &frmSpecial::cmdClearSignupsComplete_Action},
        {cmdDeleteRequests, &frmSpecial::cmdDeleteRequests_Action},
        {cmdDeletePermissions, &frmSpecial::cmdDeletePermissions_Action},
        {cmdDeleteAllCampers, &frmSpecial::cmdDeleteAllCampers_Action},
        {cmdUnusedActLoc, &frmSpecial::cmdUnusedActLoc_Action},
        {cmdUnusedAct, &frmSpecial::cmdUnusedAct_Action},
        {cmdClearMissing, &frmSpecial::cmdClearMissing_Action},
        {cmdClearOutOfCamp, &frmSpecial::cmdClearOutOfCamp_Action},
        {cmdClearBarcodes, &frmSpecial::cmdClearBarcodes_Action},
        {cmdRemoveUnusedGroups, &frmSpecial::cmdRemoveUnusedGroups_Action},
        {cmdDeleteSlackMsg, &frmSpecial::cmdDeleteSlackMsg_Action},
        {cmdClearMedPrep, &frmSpecial::cmdClearMedPrep_Action},
        {cmdDeleteAllMeds, &frmSpecial::cmdDeleteAllMeds_Action},
    };
    // Most actions yield as they run: a close asked for meanwhile waits for the action.
    for (const auto& [button, handler] : actions)
        QObject::connect(button, &ReportButton::Action, this, KeepOpen::Held(this, handler));
    // These three are QPushButtons, which report a click through clicked and not through Action,
    // so they do not fit the table above.
    QObject::connect(cmdClose, &QPushButton::clicked, this, &frmSpecial::cmdClose_Action);
    QObject::connect(cmdDeleteStaff, &QPushButton::clicked, this, &frmSpecial::cmdDeleteStaff_Action);
    QObject::connect(cmdDeleteCampers, &QPushButton::clicked, this, &frmSpecial::cmdDeleteCampers_Action);
}

// Returns false before touching any control when the rights are missing; the constructor stores
// the opposite in refused_.
bool frmSpecial::Event_Open() {
    if (!MayAct()) return false;
    // The words are read once, at opening, so a word changed while the window is open shows here
    // only after it is opened anew.
    lblPromote->setText(Events::Special::PromotionText(Data::Days.CAWord, Data::Days.CITWord, Data::Days.BunkWord,
                                                       Data::Days.UnitWord));
    // This settles only what is visible. Run tests the same right again for actions marked
    // medical, since the session can change while the window stays open.
    const bool medical = Data::Session.PrivMedical;
    for (QWidget* w : {static_cast<QWidget*>(cmdClearMedPrep), static_cast<QWidget*>(lblClearMedPrep),
                       static_cast<QWidget*>(cmdDeleteAllMeds), static_cast<QWidget*>(lblDeleteAllMeds)})
        w->setVisible(medical);
    return true;
}

// Both rights are needed: an administrator without the update right is refused as well. The
// session is read at each call and nothing is remembered.
bool frmSpecial::MayAct() {
    return Data::Session.PrivAdmin && Data::Session.PrivUpdate;
}

// True only for the first button, Continue; any other answer counts as no. The caution line is
// fixed here, so a caller gives just its question.
bool frmSpecial::Confirm(const QString& question) {
    return Util5::MessageBox(Util5::Icon::Caution, question, QStringLiteral("CAUTION: You cannot undo this action!"),
                             QStringLiteral("Continue"), QString(), QStringLiteral("Cancel"),
                             Util5::Button::First) == Util5::Button::First;
}

void frmSpecial::cmdClose_Action() {
    close();
}

// Finds the action whose button field equals the given name and runs the first match. A name with
// no match falls through the loop and nothing happens, without a message, so a misspelt name shows
// up only as a dead button.
void frmSpecial::RunLike(const QString& button) {
    for (const Events::Special::LikeAction& a : Events::Special::LikeActions())
        if (a.button == button) return Run(a);
}

// The common path of the like actions, also used by cmdDeleteAllCampers_Action with an action of
// its own. The rights come first, then the question, and only then the statements, so a refusal or
// a Cancel leaves the data and the cursor untouched.
void frmSpecial::Run(const Events::Special::LikeAction& a) {
    if (!MayAct()) return;
    if (a.medical && !Data::Session.PrivMedical) return;
    // Takes the text by value, so the shared action entry stays unchanged. For example, with the
    // unit word "Cabin", "Remove <unit> Leaders" becomes "Remove Cabin Leaders".
    const auto worded = [](QString text) { return text.replace(QStringLiteral("<unit>"), Data::Days.UnitWord); };
    if (!Confirm(worded(a.question))) return;
    Globals::WaitCursor();
    // When this is false the completion message is left out, but the cursor is still put back
    // below.
    const bool done = Events::Special::RunStatements(a, worded(a.logTitle));
    // An action chooses whether the ready cursor returns before or after the completion box. The
    // two tests below are opposites, so ReadyCursor runs exactly once on either path, also when no
    // box is shown.
    const bool cursorAfterBox = a.order == Events::Special::Order::CursorAfterBox;
    if (!cursorAfterBox) Globals::ReadyCursor();
    if (done) Util5::MessageBox(Util5::Icon::Note, worded(a.completion));
    if (cursorAfterBox) Globals::ReadyCursor();
}

// clang-format off
void frmSpecial::cmdUnHide_Action() { RunLike(QStringLiteral("cmdUnHide")); }
// Like its neighbours, this handler only passes a key. The string must equal the button field of
// an entry in LikeActions(), so change both together.
void frmSpecial::cmdClearLiveCheck_Action() { RunLike(QStringLiteral("cmdClearLiveCheck")); }
void frmSpecial::cmdClearMealPrep_Action() { RunLike(QStringLiteral("cmdClearMealPrep")); }
void frmSpecial::cmdResetMinMax_Action() { RunLike(QStringLiteral("cmdResetMinMax")); }
void frmSpecial::cmdUnscheduleStaff_Action() { RunLike(QStringLiteral("cmdUnscheduleStaff")); }
void frmSpecial::cmdRemoveDeptHeads_Action() { RunLike(QStringLiteral("cmdRemoveDeptHeads")); }
void frmSpecial::cmdRemoveUnitLeaders_Action() { RunLike(QStringLiteral("cmdRemoveUnitLeaders")); }
// The key of the row captioned "Remove Slack IDs"; the trailing 1 is all that separates it from
// the unit leader action above.
void frmSpecial::cmdRemoveUnitLeaders1_Action() { RunLike(QStringLiteral("cmdRemoveUnitLeaders1")); }
void frmSpecial::cmdUnscheduleCampers_Action() { RunLike(QStringLiteral("cmdUnscheduleCampers")); }
void frmSpecial::cmdClearSignupsComplete_Action() { RunLike(QStringLiteral("cmdClearSignupsComplete")); }
void frmSpecial::cmdDeleteRequests_Action() { RunLike(QStringLiteral("cmdDeleteRequests")); }
void frmSpecial::cmdDeletePermissions_Action() { RunLike(QStringLiteral("cmdDeletePermissions")); }
void frmSpecial::cmdClearMissing_Action() { RunLike(QStringLiteral("cmdClearMissing")); }
void frmSpecial::cmdClearOutOfCamp_Action() { RunLike(QStringLiteral("cmdClearOutOfCamp")); }
void frmSpecial::cmdClearBarcodes_Action() { RunLike(QStringLiteral("cmdClearBarcodes")); }
void frmSpecial::cmdRemoveUnusedGroups_Action() { RunLike(QStringLiteral("cmdRemoveUnusedGroups")); }
void frmSpecial::cmdDeleteSlackMsg_Action() { RunLike(QStringLiteral("cmdDeleteSlackMsg")); }
void frmSpecial::cmdClearMedPrep_Action() { RunLike(QStringLiteral("cmdClearMedPrep")); }
void frmSpecial::cmdDeleteAllMeds_Action() { RunLike(QStringLiteral("cmdDeleteAllMeds")); }
// clang-format on

void frmSpecial::cmdAutoGroup_Action() {
    if (!MayAct()) return;
    // A run outlives the click that began it, and even the window, so a second click can arrive
    // while it is still going. This test keeps that click from starting another run.
    if (Events::AutoGroupAllRunning()) {
        Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Auto-Group all Events is already running."),
                          QStringLiteral("A message says what it did when it has ended."));
        return;
    }
    // Asked with its own box and not through Confirm, because the second line and the caption of
    // the first button differ. Anything but the first button leaves without starting.
    if (Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Really Auto-Group all Events? This can take a very long time to run."),
                          QStringLiteral("You cannot undo this action.  Also it may cause conflicts if other people "
                                         "are working on this schedule."),
                          QStringLiteral("Re-group All"), QString(), QStringLiteral("Cancel"),
                          Util5::Button::First) != Util5::Button::First)
        return;
    // Not undone in this handler: AutoGroupEnded puts the ready cursor back when the run ends.
    Globals::WaitCursor();
    // The run goes on in slices after this handler, also when the window closes; what it did is told when it ends.
    Events::AutoGroupAll(&frmSpecial::AutoGroupEnded);
    // Called after the start, because it starts the timer only if it finds a run going on; called
    // earlier, it would leave the bar empty and the timer stopped.
    ShowAutoGroupProgress();
}

// Static because the run can end after the window has closed, when there is no object to call. A
// stopped run ends silently, a failed one gives its reason, and a stored one is logged and then
// reported.
void frmSpecial::AutoGroupEnded(const Events::AutoGroupOutcome& outcome) {
    using End = Events::AutoGroupOutcome::End;
    // Answers the WaitCursor of cmdAutoGroup_Action. It stands before the first return so that a
    // stopped or failed run restores the cursor too.
    Globals::ReadyCursor();
    // Existing() gives the window only if there is one, so the end of a run does not open it
    // again.
    if (frmSpecial* w = Existing()) w->ShowAutoGroupProgress();
    // The user who stopped it knows; every other end is told.
    if (outcome.end == End::Stopped) return;
    if (outcome.end != End::Stored) {
        // The last branch takes whatever is neither a logout nor another schedule, so a new End
        // value would be reported as a database failure until it gets a branch here. The reason is
        // the first half of a sentence: "Another schedule was opened, so the groups stay as they
        // were."
        const QString why = outcome.end == End::LoggedOut       ? QStringLiteral("The user who started it logged out")
                            : outcome.end == End::OtherSchedule ? QStringLiteral("Another schedule was opened")
                                                                : QStringLiteral("A database step failed");
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Auto-Group all Events ended: nothing was stored."),
                          why + QStringLiteral(", so the groups stay as they were."));
        return;
    }
    // Logged once the groups are stored: the line names a change that stands.
    Log::LogItem(Log::Phase::Note, RecordCode::MessageNote, Log::Action::Note, 0,
                 QStringLiteral("Auto-Group all Events"));
    // Adds an s for every number but 1: 1 gives "1 group", 3 gives "3 groups" and 0 gives "0
    // groups". It suits only words with a regular plural.
    const auto counted = [](qsizetype n, const char* word) {
        return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(word) +
               (n == 1 ? QString() : QStringLiteral("s"));
    };
    // With 4 groups and 12 grouped events the text reads "Made 4 groups of 12 events."; with one
    // of each, "Made 1 group of 1 event." A run that made no group still counts as stored, so it
    // has been logged above and gets its own sentence.
    Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Complete: Auto-Group all Events"),
                      outcome.groups == 0
                          ? QStringLiteral("No events matched, so no group was made.")
                          : QStringLiteral("Made ") + counted(outcome.groups, "group") + QStringLiteral(" of ") +
                                counted(outcome.grouped, "event") + QStringLiteral("."));
}

// Serves both as the timer's tick and as a direct call from the constructor, the start and the end
// of a run. It works out everything from the present state, so an extra call does no harm.
void frmSpecial::ShowAutoGroupProgress() {
    const bool running = Events::AutoGroupAllRunning();
    // The clamp works on 64 bits before the cast to int, so a huge value becomes 100 and does not
    // wrap; -5 becomes 0. Without a run the bar shows 0, whatever value the session still holds.
    pbarSpecial->setValue(running ? int(std::clamp<qint64>(Data::Session.ProgressBarValue, 0, 100)) : 0);
    // Starting an active QTimer begins its interval anew, so it is started only when idle. The
    // stop below ends the ticks by the first one that finds no run.
    if (running && !progressTimer_->isActive()) progressTimer_->start();
    if (!running) progressTimer_->stop();
}

// True keeps the window open, hence the negation: the close goes on only when SettleAutoGroupAll
// returns true.
bool frmSpecial::Event_CancelClose() {
    // A run keeps going without the window, but the program's end or a logout would drop it: asked here too, as
    // every quit closes this window first.
    return !Events::SettleAutoGroupAll();
}

// Runs one of two reports into a result list. The flag picks the routine and its statement
// separately, so both choices must stay in step.
void frmSpecial::ShowUnused(const QString& title, bool locations) {
    if (!MayAct()) return;
    // Wrapping both routines in ReportRoutine gives the two arms of the conditional one type.
    Params params =
        MakeParams(locations ? ReportRoutine(&Reporting::UnusedActLoc) : ReportRoutine(&Reporting::UnusedAct));
    params->SetValue(QStringLiteral("sql"), locations ? Reporting::UnusedActLocSql() : Reporting::UnusedActSql());
    // The guard holds the result list as the destination and puts the user's destination back however it ends.
    vlp::RunGuard guard(vlp::Destination::ResultList);
    // OpenItemList sets this pointer, and the report routine then receives the opened list, so the
    // opening has to come before the callback.
    frmErrors* list = nullptr;
    vlp::OpenItemList(list, title, params, true);
    Surface g;
    params->Callback(g, *params, list);
    // Closes the output while the guard is still alive; the guard gives back the user's
    // destination afterwards, on leaving the function.
    vlp::CloseOutput();
}

// True selects the locations without events.
void frmSpecial::cmdUnusedActLoc_Action() {
    ShowUnused(QStringLiteral("Unused Activity Locations"), true);
}

// False selects the activities without locations.
void frmSpecial::cmdUnusedAct_Action() {
    ShowUnused(QStringLiteral("Unused Activities"), false);
}
