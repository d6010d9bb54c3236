// The medical main window's layout, its life cycle and the user line.
#include "medical/frmMainMed.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "controls/Images.h"
#include "controls/SwitchButton.h"
#include "util/Debug.h"
#include "log/Debug_gui.h"
#include "medical/mnuMed.h"
#include "output/vlp.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/FitLabel_gui.h"
#include "platform/ListBox.h"
#include "platform/MySQL.h"
#include "platform/WindowPlace.h"
#include "users/StartScreens_gui.h"
#include "users/UserStore.h"
#include "util/Util5.h"
#include "util/Util5_VersionCheck.h"
#include "util/Util5_gui.h"
#include "platform/QuitClose.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

namespace {

// The trip list holds trip names such as "Canoeing on the lake" beside their times: wider than the buttons' column
// alone would leave it.
constexpr int kWider = 140;
// Also the smallest size the window can take. The width comes to 720 + 140 = 860.
constexpr QSize kDesignSize(720 + kWider, 500);
// Counted from the end of ConnectHandlers, so from the window's construction and not from when it
// is shown.
constexpr int kFirstFillMs = 1500;
// Qt reports no end of a resize: the size has rested this long.
constexpr int kResizeRestMs = 150;

// Kinds for the control table whose constructors take other arguments than a plain widget's; the
// caption the table passes is ignored.
const ControlKind<Controls::RoundRect> kFrame{
    [](QWidget* parent, const QString&) { return new Controls::RoundRect(QString(), 0, 1, parent); }};
const ControlKind<SwitchButton> kSwitch{[](QWidget* parent, const QString&) { return new SwitchButton(parent); }};

}  // namespace

frmMainMed* frmMainMed::Instance() {
    frmMainMed* w = Form::Instance();
    // The form can exist without having been opened, so opening hangs on this flag and not on the
    // object being new. Event_Open sets it before anything else, so a call to Instance from within
    // the opening returns the window and does not open it twice.
    if (!w->opened_) w->Event_Open();
    return w;
}

void frmMainMed::ShowWindow() {
    const QPointer<frmMainMed> w = Instance();
    // A user without the medical privilege has the flag set during Instance, while the close
    // itself is still waiting in the event loop. Without this test the window would flash up
    // before it closes.
    if (!w || w->closedWhileOpening_) return;
    w->show();
    w->raise();
    w->activateWindow();
}

void frmMainMed::InstallOpener() {
    // Only the call is registered; the window is not created until the start screen is opened.
    StartScreens::SetOpener(StartScreens::MainMed, [] { ShowWindow(); });
}

frmMainMed::frmMainMed(QWidget* parent)
    : Form(parent, {.name = "frmMainMed",
                    .title = "Camp Medications",
                    .size = kDesignSize,
                    .slot = 49,
                    .layoutVersion = 1,
                    .minimum = kDesignSize}) {
    // Wide enough to leave the window freely resizable above its minimum.
    setMaximumSize(32000, 32000);
    setWindowFlags((windowFlags() & ~Qt::WindowFullscreenButtonHint) | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The order matters: the menu bar goes in first, Build then creates the controls and timers,
    // and ConnectHandlers uses their pointers, which are null until then.
    menuBar_ = new mnuMed(*this);
    FormCore::SetMenuBar(this, menuBar_);
    Build();
    ConnectHandlers();
    AddMenuHandlers();
}

frmMainMed::~frmMainMed() = default;

frmMainMed::Probe frmMainMed::TestProbe() {
    // Holds a reference to the member, so a test sees later changes without asking again.
    return Probe{Freeze};
}

// Creates the controls from one table: each row names the member to fill, the kind, object name,
// text, rectangle at the design size, anchors and an optional setup step. Whatever depends on the
// extra width adds kWider: the trip list runs from 20 to 20 + 540 = 560, the trip buttons from 590
// to 840, which leaves a margin of 20 in the 860 wide window. A new control in the right column
// needs the same addition.
void frmMainMed::Build() {
    using namespace Anchor;
    struct Look {
        bool toggle = false;
        bool flat = false;
        bool disabled = false;
        QString caption{};
    };
    const auto bevel = [](QPixmap picture, Look look = {}) {
        // Captures by copy, because the returned step runs after the picture and look passed in
        // here are gone.
        return [=](BevelButton* b) {
            b->SetPicture(picture);
            b->SetToggle(look.toggle);
            b->SetFlat(look.flat);
            if (look.disabled) b->setEnabled(false);
            // The trip buttons show their caption beside the picture; the toolbar only its tooltip.
            if (!look.caption.isEmpty()) {
                b->setText(look.caption);
                b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            }
        };
    };
    // Toggles keep their pressed state and serve the output choices; push buttons open something
    // and spring back.
    const Look toggle{.toggle = true, .flat = true};
    const Look push{.flat = true};
    const auto trip = [](const char* caption, bool disabled) {
        // Buttons given true start disabled; editing medications and refreshing the list are the
        // two that can be pressed from the start.
        return Look{.disabled = disabled, .caption = QString::fromUtf8(caption)};
    };
    const auto grey = [](Controls::RoundRect* r) {
        QPalette p = r->palette();
        // Changes one role in a copy of the frame's own palette, so its other colours stay.
        // fromRgb ignores the alpha byte, so 0x808080 is an opaque grey of 128, 128, 128.
        p.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(0x808080)));
        r->setPalette(p);
    };
    // The weeks label holds two lines of text, the weeks above the days.
    const auto twoLines = [](QLabel* l) { l->setWordWrap(true); };
    const auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };

    BuildControls({
        {&frmMainMed::tbCanvas, Kind::Canvas, "tbCanvas", "", {5, 0, 705 + kWider, 50}, LTR},
        {&frmMainMed::Rectangle1, kFrame, "Rectangle1", "", {8, 2, 205, 46}, LT, grey},
        {&frmMainMed::Rectangle2, kFrame, "Rectangle2", "", {215, 2, 130, 46}, LT, grey},
        {&frmMainMed::tbPrinter,
         Kind::Bevel,
         "tbPrinter",
         "Print to Printer",
         {10, 5, 40, 40},
         LT,
         bevel(Images::printer(), toggle)},
        {&frmMainMed::tbScreen,
         Kind::Bevel,
         "tbScreen",
         "View on Screen",
         {50, 5, 40, 40},
         LT,
         bevel(Images::print2screen(), toggle)},
        {&frmMainMed::tbText,
         Kind::Bevel,
         "tbText",
         "Print to Text File",
         {90, 5, 40, 40},
         LT,
         bevel(Images::text1(), toggle)},
        {&frmMainMed::tbCSV,
         Kind::Bevel,
         "tbCSV",
         "Save to spreadsheet",
         {130, 5, 40, 40},
         LT,
         bevel(Images::grid(), toggle)},
        {&frmMainMed::tbPDF,
         Kind::Bevel,
         "tbPDF",
         "Save to PDF",
         {170, 5, 40, 40},
         LT,
         bevel(Images::PDF_32(), toggle)},
        {&frmMainMed::tbPortrait,
         Kind::Bevel,
         "tbPortrait",
         "Portrait Orientation",
         {220, 5, 40, 40},
         LT,
         bevel(Images::orientportrait(), toggle)},
        {&frmMainMed::tbLandscape,
         Kind::Bevel,
         "tbLandscape",
         "Landscape Orientation",
         {260, 5, 40, 40},
         LT,
         bevel(Images::orientlandscape(), toggle)},
        {&frmMainMed::tbAutoOrient,
         Kind::Bevel,
         "tbAutoOrient",
         "Automatic Orientation",
         {300, 5, 40, 40},
         LT,
         bevel(Images::orientauto(), toggle)},
        {&frmMainMed::tbWeeks,
         Kind::Bevel,
         "tbWeeks",
         "Set Active Days",
         {380, 5, 40, 40},
         LT,
         bevel(Images::calendar1(), push)},
        {&frmMainMed::lblWeeks, Kind::Label, "lblWeeks", "Weeks 0 - 0", {430, 8, 120, 35}, {}, twoLines},
        {&frmMainMed::tbPeople, Kind::Bevel, "tbPeople", "People", {565, 5, 40, 40}, LT, bevel(Images::staff(), push)},
        {&frmMainMed::tbReports,
         Kind::Bevel,
         "tbReports",
         "Reports",
         {610, 5, 40, 40},
         LT,
         bevel(Images::reports1(), push)},
        {&frmMainMed::tbMain,
         Kind::Bevel,
         "tbMain",
         "Main Schedule",
         {655, 5, 40, 40},
         LT,
         bevel(Images::schedule1(), push)},
        {&frmMainMed::Label1, Kind::Label, "Label1", "Trips:", {20, 60, 100, 20}, LT},
        {&frmMainMed::Label2, Kind::Label, "Label2", "Meds to Prep", {169, 60, 87, 20}, LT, right},
        {&frmMainMed::swTrips,
         kSwitch,
         "swTrips",
         "",
         {265, 60, 50, 20},
         LT,
         [](SwitchButton* s) { s->SetTwoWay(true); }},
        {&frmMainMed::Label3, Kind::Label, "Label3", "All Trips", {327, 60, 62, 20}, LT},
        {&frmMainMed::lstTrips,
         Kind::ListBox,
         "lstTrips",
         "Activity\tTime",
         {20, 85, 400 + kWider, 310},
         LTRB,
         [](ListBox* l) {
             // At the design width of 540 this gives about 297 to the activity and 243 to the
             // time, less what the scroll bar takes.
             l->SetColumnWidths(QStringLiteral("55%,45%"));
             // The trip buttons and the marks work on one selected trip, so more than one row must
             // not be selectable.
             l->setSelectionMode(QAbstractItemView::SingleSelection);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
         }},
        {&frmMainMed::txtEventInfo,
         Kind::TextArea,
         "txtEventInfo",
         "",
         {20, 406, 400 + kWider, 62},
         LRB,
         [](QPlainTextEdit* t) { t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); }},
        {&frmMainMed::cmdEditMeds,
         Kind::Bevel,
         "cmdEditMeds",
         "",
         {450 + kWider, 70, 250, 38},
         TR,
         bevel(Images::staff(), trip("Add/Edit/View Medications", false))},
        {&frmMainMed::cmdRefresh,
         Kind::Bevel,
         "cmdRefresh",
         "",
         {450 + kWider, 120, 250, 38},
         TR,
         bevel(Images::refresh(), trip("Refresh Trip List", false))},
        {&frmMainMed::cmdMedPrep,
         Kind::Bevel,
         "cmdMedPrep",
         "",
         {450 + kWider, 180, 250, 38},
         RB,
         bevel(Images::Check(), trip("Medications Prepared", true))},
        {&frmMainMed::cmdMedPrepCancel,
         Kind::Bevel,
         "cmdMedPrepCancel",
         "",
         {450 + kWider, 230, 250, 38},
         RB,
         bevel(Images::undo(), trip("Cancel Meds Prepared", true))},
        {&frmMainMed::cmdMedsByPerson,
         Kind::Bevel,
         "cmdMedsByPerson",
         "",
         {450 + kWider, 280, 250, 38},
         RB,
         bevel(Images::printer(), trip("Medications by Person", true))},
        {&frmMainMed::cmdMedsByTime,
         Kind::Bevel,
         "cmdMedsByTime",
         "",
         {450 + kWider, 330, 250, 38},
         RB,
         bevel(Images::printer(), trip("Medications by Time", true))},
        {&frmMainMed::cmdLabels,
         Kind::Bevel,
         "cmdLabels",
         "",
         {450 + kWider, 380, 250, 38},
         RB,
         bevel(Images::labels(), trip("Medication Labels", true))},
        {&frmMainMed::cmdTripList,
         Kind::Bevel,
         "cmdTripList",
         "",
         {450 + kWider, 430, 250, 38},
         RB,
         bevel(Images::printer(), trip("Trip List", true))},
        {&frmMainMed::lblStatus, Kind::Custom<FitLabel>, "lblStatus", "", {5, 480, 479 + kWider, 20}, LRB},
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once; ConnectHandlers starts it after its handler is connected.
    Timer1->setSingleShot(true);
    Timer1->setInterval(kFirstFillMs);
    // Owned by the window and destroyed with it, so code that runs later must check that it is
    // still there.
    urlVersion = new QNetworkAccessManager(this);
    urlVersion->setObjectName(QStringLiteral("urlVersion"));
    resizeTimer_ = new QTimer(this);
    resizeTimer_->setSingleShot(true);
    resizeTimer_->setInterval(kResizeRestMs);
}

void frmMainMed::ConnectHandlers() {
    // The destination and orientation buttons are wired as a group; the other buttons follow one
    // by one.
    Toggles().Connect(this);
    connect(tbWeeks, &BevelButton::Action, this, &frmMainMed::tbWeeks_Action);
    connect(tbPeople, &BevelButton::Action, this, &frmMainMed::tbPeople_Action);
    connect(tbReports, &BevelButton::Action, this, &frmMainMed::tbReports_Action);
    connect(tbMain, &BevelButton::Action, this, &frmMainMed::tbMain_Action);
    connect(swTrips, &SwitchButton::Action, this, &frmMainMed::swTrips_Action);
    connect(lstTrips, &ListBox::Change, this, &frmMainMed::lstTrips_Change);
    connect(cmdRefresh, &BevelButton::Action, this, &frmMainMed::cmdRefresh_Action);
    connect(cmdEditMeds, &BevelButton::Action, this, &frmMainMed::cmdEditMeds_Action);
    connect(cmdMedPrep, &BevelButton::Action, this, &frmMainMed::cmdMedPrep_Action);
    connect(cmdMedPrepCancel, &BevelButton::Action, this, &frmMainMed::cmdMedPrepCancel_Action);
    connect(cmdMedsByPerson, &BevelButton::Action, this, &frmMainMed::cmdMedsByPerson_Action);
    connect(cmdMedsByTime, &BevelButton::Action, this, &frmMainMed::cmdMedsByTime_Action);
    connect(cmdLabels, &BevelButton::Action, this, &frmMainMed::cmdLabels_Action);
    connect(cmdTripList, &BevelButton::Action, this, &frmMainMed::cmdTripList_Action);
    connect(Timer1, &QTimer::timeout, this, &frmMainMed::Timer1_Action);
    connect(resizeTimer_, &QTimer::timeout, this, &frmMainMed::Event_Resized);
    InstallTripPainter();
    // Keys typed anywhere in this window, before the focused control gets them; other windows' keys never pass.
    installEventFilter(this);
    // Reaches the widgets that exist now, nested ones included. It must come after Build, and a
    // widget added later would need the filter installed on it separately.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    Timer1->start();
}

// ---- Life cycle ----

void frmMainMed::Event_Open() {
    // Set before any other step, so that Instance does not start a second opening while this one
    // runs.
    opened_ = true;
    // The steps after this one run all the same: the close comes once the opening is over.
    if (!Data::Session.PrivMedical) {
        // The flag is set at once for ShowWindow to read, whereas the close is posted to the event
        // loop. Having the window as context drops the posted call if the window is destroyed
        // first.
        closedWhileOpening_ = true;
        QTimer::singleShot(0, this, [this] { close(); });
    }
    Util5::AdjustControls(this);
    // Read once, so the comparison and the stored time of the check agree.
    const QDateTime now = Clock::Now();
    // Without the privilege to set weeks the button is hidden, not just disabled.
    tbWeeks->setVisible(Data::Session.PrivSetWeeks);
    ShowUserInfo();
    // Checks when no earlier time is known or more than seven days have passed. After a check on
    // the 1st at 10:00, an opening on the 8th at exactly 10:00 does not check, but one a second
    // later does. The time is stored before the check starts, so a failed one is not repeated at
    // the next opening either.
    if (!Data::Session.UpdatesChecked.isValid() || Data::Session.UpdatesChecked.addDays(7) < now) {
        Data::Session.UpdatesChecked = now;
        // Once the window is up, and without waiting for the site: an offer to download shows when the reply comes.
        const QPointer<QNetworkAccessManager> connection = urlVersion;
        // Posted calls run after the current handler has returned, when the connection may already
        // be gone; hence the guarded pointer.
        QTimer::singleShot(0, this, [connection] {
            if (connection) Util5::StartVersionCheck(connection, false);
        });
    }
    // Set for a user without the medical privilege as well, since the opening is not cut short.
    Data::Session.AppInitComplete = true;
}

void frmMainMed::Event_Activate() {
    // Read again on activation, so that active days or output choices changed in another window
    // show here when the user comes back.
    lblWeeks->setText(Data::WeeksInfo(0, 0) + QLatin1Char('\n') + Data::DaysInfo(0, 0));
    ShowOutputToggles();
}

void frmMainMed::ShowOutputToggles() {
    Toggles().Show();
}

void frmMainMed::Event_Resizing() {
    // The flag belongs to the whole program, not to this window, so each freeze must be followed
    // by Event_Resized. Starting a running timer restarts it: with size changes at 0, 100 and 200
    // ms, drawing resumes at about 350 ms.
    Data::FreezeDraw = true;
    resizeTimer_->start();
}

void frmMainMed::Event_Resized() {
    // Event_Close calls this directly while the timer still runs; stopping it prevents a second
    // run.
    resizeTimer_->stop();
    Data::FreezeDraw = false;
}

bool frmMainMed::Event_KeyDown(const QString& key) {
    // The text is empty for keys that produce no character, such as Shift.
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Key down in window: ") + key);
    return false;
}

// True keeps the window open. The regrouping is settled first, and if that does not succeed, no
// other window is asked to close.
bool frmMainMed::Event_CancelClose() {
    // The program ends with this window, as with the office main window: every other window closes first, each
    // asking about its own unsaved changes, and one that stays open keeps this one open too.
    return !Events::SettleAutoGroupAll() || !QuitClose::CloseOthers(this);
}

void frmMainMed::Event_Close() {
    // From here on eventFilter passes keys by without handling them.
    closing_ = true;
    // A close in the middle of a resize would leave the whole program's drawing frozen, because
    // the timer that lifts the freeze may not fire any more. The active timer shows that the
    // freeze came from this window; one set elsewhere is left alone.
    if (Data::FreezeDraw && resizeTimer_->isActive()) Event_Resized();
    Debug::CloseWindow();
    // When the program is already quitting, that run closes this window itself, and a second quit
    // must not be started from inside it.
    if (!QuitClose::Running()) StartScreens::Quit();
}

bool frmMainMed::event(QEvent* event) {
    // Qt handles the event first; its answer is returned unchanged, as the steps below only react
    // to the event.
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) WindowPlace::RaiseOthersOver(this);
    activation_.Event(event, [this] { Event_Activate(); });
    return result;
}

bool frmMainMed::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !closing_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Each key once: at the widget it is sent to, when that widget is in this window.
        if (widget && widget->window() == this && (widget == QApplication::focusWidget() || widget == this))
            Event_KeyDown(static_cast<QKeyEvent*>(event)->text());
    }
    // Always false, so the filter only watches and the key still reaches its control.
    return false;
}

void frmMainMed::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Before the window is up its size is only being set, not changed by the user.
    if (isVisible()) Event_Resizing();
}

// ---- The user line and emptying ----

void frmMainMed::ShowUserInfo() {
    // The label does not follow the session by itself: call this again after the login changes, as
    // the menu does after connecting to another schedule.
    lblStatus->setText(Users::UserStore::StatusLine());
}

void frmMainMed::ClearForm() {
    // Also used when another schedule is connected, so that no trips of the previous one stay
    // listed.
    lstTrips->DeleteAllRows();
}

// ---- Menu ----

bool frmMainMed::MenuAction(const QString& item) {
    const auto found = menuHandlers_.constFind(item);
    // False covers both an unknown name and an entry holding an empty function, which would throw
    // when called.
    if (found == menuHandlers_.constEnd() || !*found) return false;
    // A copy: the handler may replace its own entry.
    const MenuHandler handler = *found;
    // The handler's own result is passed on, so false can also come from a handler that was found
    // and run.
    return handler();
}
