// The main window's layout, its life cycle, opening a database and the user line.
#include "util/Openers.h"
#include "mainwindow/frmMain.h"
#include "platform/QuitClose.h"

#include "util/WindowDoors.h"
#include "data/Data_Calendar.h"
#include "app/Data_Connect.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "controls/Images.h"
#include "controls/SwitchButton.h"
#include "controls/TabButton.h"
#include "controls/TabStrip.h"
#include "util/Debug.h"
#include "log/Debug_gui.h"
#include "calendar/Calendar_gui.h"
#include "facilities/Facilities_gui.h"
#include "log/Log_gui.h"
#include "options/Globals_Login.h"
#include "options/Globals_Login_gui.h"
#include "platform/KeepOpen.h"
#include "platform/WindowGeometry.h"
#include "options/OptionsWindow_gui.h"
#include "output/vlp.h"
#include "reports/ReportKit.h"
#include "people/People_Missing_gui.h"
#include "people/People_gui.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/FitLabel_gui.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "platform/RestartTimer.h"
#include "platform/WindowPlace.h"
#include "platform/WidgetUi.h"
#include "users/StartScreens_gui.h"
#include "users/UserStore.h"
#include "util/Util5.h"
#include "util/Util5_VersionCheck.h"
#include "util/Util5_gui.h"
#include "util/MainWindowDoor.h"
#include "util/Yield.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <optional>

namespace {

// Where a table row's control lives. Rectangles are always the window's content coordinates, as the design gives
// them; the builder turns them into the holder's own.
enum class In { Window, Selector, EventInfo, Toolbar, Frame1 };

constexpr QSize kContentSize(870, 468);
constexpr QSize kMinimumSize(830, 350);
constexpr QSize kMaximumSize(32000, 32000);
constexpr QPoint kToolbarAt(5, 0);  // tbCanvas
constexpr QPoint kFrame1At(8, 2);   // Rectangle1, in the window's coordinates like every row
constexpr int kResizeRestMs = 150;

const QString kGeometryName = QStringLiteral("frmMain");
constexpr qint64 kGeometrySlot = 0;
constexpr qint64 kLayoutVersion = 2;

// The two thicknesses of the window's rectangles.
const ControlKind<Controls::RoundRect> kFrame{
    [](QWidget* parent, const QString&) { return new Controls::RoundRect(QString(), 0, 1, parent); }};
const ControlKind<Controls::RoundRect> kThickFrame{
    [](QWidget* parent, const QString&) { return new Controls::RoundRect(QString(), 0, 5, parent); }};
const ControlKind<QScrollBar> kHorizontalScrollBar{
    [](QWidget* parent, const QString&) { return new QScrollBar(Qt::Horizontal, parent); }};
const ControlKind<QSlider> kVerticalSlider{
    [](QWidget* parent, const QString&) { return new QSlider(Qt::Vertical, parent); }};

// A label's press, handed to a handler that answers whether it took the press.
class PressFilter final : public QObject {
public:
    PressFilter(QWidget* watched, std::function<bool(int x, int y)> handler)
        : QObject(watched), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        return handler_(p.x(), p.y());
    }

private:
    std::function<bool(int, int)> handler_;
};

// A list about to be looked at: pressed (its popup opens) or reached by the keyboard. Lists of records that other
// windows make are filled again then, so what was made since shows without a trip through Select.
class BeforeLookFilter final : public QObject {
public:
    BeforeLookFilter(QWidget* watched, std::function<void()> refill) : QObject(watched), refill_(std::move(refill)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // The focus the list's own popup gives back as it closes ends a look rather than starting one: a refill then
        // would clear the list under the row just picked.
        if (event->type() == QEvent::MouseButtonPress ||
            (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason))
            refill_();
        return false;
    }

private:
    std::function<void()> refill_;
};

// While a long job asks whether to stop, the user's input goes to nothing but that question: Escape asks the job
// to stop, every other key and click is dropped, so no second command starts in the middle of the first.
class StopKeyFilter final : public QObject {
public:
    bool escape = false;
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) escape = true;
                return true;
            case QEvent::ShortcutOverride:
                // Taken as the focus widget's own key, so no menu shortcut runs.
                event->accept();
                return true;
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

// ---- The windows below ----

void frmMain::ChooseActiveDays() {
    Calendar::ChooseActiveDays();
}

qint64 frmMain::PickPersons(bool multiple, qint64 kind, bool slackRequired, QList<qint64>& chosen) {
    chosen.clear();
    const qint64 result = People::SelectStaff(multiple, kind, slackRequired);
    if (result == -1) chosen = People::PickedStaffIDs();
    return result;
}

void frmMain::ShowActivityEditor(qint64 actID) {
    Facilities::OpenActivity(actID, this, [this] { RenameActivityTabs(); });
}

void frmMain::SetProgress(double percent) {
    if (pbarMain) pbarMain->setValue(int(percent));
}

void frmMain::SetStatus(const QString& text) {
    // A job starts and ends by setting the status: a stop asked for an earlier one does not stop it.
    stopAsked_ = false;
    if (lblStatus) lblStatus->setText(text);
}

QString frmMain::Status() const {
    return lblStatus ? lblStatus->text() : QString();
}

bool frmMain::StopRequested() {
    if (stopAsked_) return true;
    StopKeyFilter filter;
    qApp->installEventFilter(&filter);
    // The window may be closed meanwhile, and is then deleted at the job's next turn: its job stops.
    const QPointer<frmMain> self(this);
    // The job's own turns leave the user's input waiting (Yield): on X11 it waits in the window system's queue, which
    // a turn only reads when woken by new input. Woken here, the Escape pressed during those turns is read now.
    if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher()) dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&filter);
    if (!self) return true;
    stopAsked_ = filter.escape;
    return stopAsked_;
}

void frmMain::ShowNow() {
    repaint();
}

// ---- Building ----

struct frmMain::Row {
    In in = In::Window;
    int page = 0;  // the page of a page panel, from 0
    std::optional<Control<frmMain>> control;
    std::function<void(frmMain&)> member;  // a member without a place on screen
};

frmMain* frmMain::Instance() {
    frmMain* w = Form::Instance();
    if (!w->opened_) w->Event_Open();
    return w;
}

void frmMain::InstallOpener() {
    MainWindowDoor::SetConfigurationSavedOpener([] { ConfigurationSaved(); });
    MainWindowDoor::SetGridTabsOpener([](qint64 recordType, const QList<qint64>& ids, bool yieldBetween) {
        frmMain* main = Instance();
        // The tabs open with a yield each: a close of the main window meanwhile waits for them.
        const KeepOpen hold(main);
        const QPointer<frmMain> guard = main;
        // A tab closed during a Yield is gone: the last one is held guarded like the window.
        QPointer<TabButton> last;
        for (qint64 id : ids) {
            last = main->FindTab(recordType, id);
            if (!yieldBetween) continue;
            Yield();
            if (!guard) return;
        }
        main->tabMain->SetCurrentButton(last);
    });
    MainWindowDoor::SetCopyEventOpener([](qint64 eventID) {
        frmMain* main = Instance();
        main->CopyEventID = eventID;
        main->CutEventID = 0;
    });
    MainWindowDoor::SetProgressBarOpener([]() -> QProgressBar* {
        frmMain* main = Existing();
        return main ? main->pbarMain : nullptr;
    });
    ReportKit::SetProgressSink([]() -> ProgressSink* { return Existing(); });
    MainWindowDoor::SetShowOpener([] {
        frmMain* w = Instance();
        w->show();
        w->raise();
        w->activateWindow();
    });
}

frmMain::frmMain(QWidget* parent)
    : Form(parent, {.name = "frmMain", .title = "Vellinor", .size = kContentSize, .quitOnClose = true}) {
    Build();
    BuildMenuBar();
    ConnectHandlers();
    // Where the doors say that a save waits for another user's change.
    Ui::SetStatusLine(lblStatus);
}

frmMain::~frmMain() = default;

frmMain::Probe frmMain::TestProbe() {
    return Probe{GridDayOfCamp,
                 GridPeriodID,
                 CutEventID,
                 CopyEventID,
                 GridItemType,
                 GridRecordID,
                 GridRow,
                 GridPositionValid,
                 GridX,
                 GridY,
                 GridCol1Day,
                 GridLastColDay,
                 GridRowToPerID,
                 CEvents,
                 CEventsHidden,
                 CEventsContinues,
                 CEventsDefault,
                 CEventsSearch,
                 CEventsGroupStatus,
                 QuickModeEnabled,
                 QuickModeActLocID,
                 FindTimeActID,
                 SearchCriteria};
}

void frmMain::Build() {
    using namespace Anchor;
    const auto win = [](Control<frmMain> c) { return Row{In::Window, 0, std::move(c), {}}; };
    const auto selector = [](int page, Control<frmMain> c) { return Row{In::Selector, page, std::move(c), {}}; };
    const auto info = [](int page, Control<frmMain> c) { return Row{In::EventInfo, page, std::move(c), {}}; };
    const auto bar = [](Control<frmMain> c) { return Row{In::Toolbar, 0, std::move(c), {}}; };
    const auto frame1 = [](Control<frmMain> c) { return Row{In::Frame1, 0, std::move(c), {}}; };
    const auto member = [](std::function<void(frmMain&)> make) { return Row{In::Window, 0, std::nullopt, make}; };

    // Bevel buttons: picture, toggle or push, flat on the toolbar; hidden and disabled where the design says so.
    struct Look {
        bool toggle = false;
        bool flat = false;
        bool hidden = false;
        bool disabled = false;
    };
    const auto bevel = [](QPixmap picture, Look look = {}) {
        return [=](BevelButton* b) {
            b->SetPicture(picture);
            b->SetToggle(look.toggle);
            b->SetFlat(look.flat);
            if (look.hidden) b->setVisible(false);
            if (look.disabled) b->setEnabled(false);
        };
    };
    const Look toolToggle{.toggle = true, .flat = true};
    const Look toolPush{.flat = true};
    const auto frameColours = [](quint32 border, quint32 fill, bool hidden = false) {
        return [=](Controls::RoundRect* r) {
            QPalette p = r->palette();
            p.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(border)));
            p.setColor(QPalette::Window, QColor::fromRgb(QRgb(fill)));
            r->setPalette(p);
            if (hidden) {
                r->setVisible(false);
                r->setEnabled(false);
            }
        };
    };
    const auto tip = [](const char* text) { return [=](QWidget* w) { w->setToolTip(QString::fromUtf8(text)); }; };
    const auto hiddenTip = [](const char* text) {
        return [=](QWidget* w) {
            w->setToolTip(QString::fromUtf8(text));
            w->setVisible(false);
        };
    };
    const auto textArea = [](QPlainTextEdit* t) {
        t->setReadOnly(true);
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        t->setFrameShape(QFrame::NoFrame);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        t->setPalette(p);
    };

    const auto progress = [](QProgressBar* b) {
        b->setRange(0, 100);
        b->setValue(0);
    };
    const auto quickModeText = [](QLineEdit* f) {
        f->setReadOnly(true);
        f->setFrame(false);
        QPalette p = f->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        f->setPalette(p);
    };
    const auto levels = [](QSlider* s) {
        s->setRange(1, 3);
        s->setValue(1);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setTracking(true);
        s->setTickPosition(QSlider::NoTicks);
        s->setToolTip(QStringLiteral("<help>"));
    };
    const auto days = [](QScrollBar* s) {
        s->setRange(0, 100);
        s->setValue(0);
        s->setSingleStep(1);
        s->setPageStep(7);
        // The grid is drawn once the thumb is let go, not while it is dragged.
        s->setTracking(false);
    };
    const auto topLeft = [](QLabel* l) { l->setAlignment(Qt::AlignLeft | Qt::AlignTop); };
    const auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    const auto noFocus = [](Canvas* c) { c->setFocusPolicy(Qt::NoFocus); };
    const auto stripColours = [](TabStrip* t) {
        t->SetBGColor(0xDDDDDD);
        t->SetBGActiveColor(0xFFFFFF);
        t->SetBorderColor(0x757575);
        t->SetTextColor(0x000000);
    };
    const auto hoverTimer = [](frmMain& w) {
        w.timGrid = new RestartTimer(&w, 750, RestartTimer::Mode::Off);
        w.timGrid->setObjectName(QStringLiteral("timGrid"));
    };
    const auto webConnection = [](frmMain& w) {
        w.urlVersion = new QNetworkAccessManager(&w);
        w.urlVersion->setObjectName(QStringLiteral("urlVersion"));
    };
    const Look pdf{.toggle = true, .flat = true, .hidden = true, .disabled = true};
    const Look medical{.flat = true, .hidden = true};
    const QString excludeCaption = QStringLiteral("Exclude \"Staff not Required\"");
    const char* excludeTip = "Exclude Event Types tagged \"Staff not Required\"";

    // In the order the window builds them; rectangles in the content area's coordinates wherever they are held.
    const Row table[] = {
        win({&frmMain::cmdPrevWeek,
             Kind::Bevel,
             "cmdPrevWeek",
             "Previous Week",
             {295, 141, 35, 35},
             LT,
             bevel(Images::LeftArrow16())}),
        win({&frmMain::cmdNextWeek,
             Kind::Bevel,
             "cmdNextWeek",
             "Next Week",
             {340, 141, 35, 35},
             LT,
             bevel(Images::RightArrow16())}),
        win({&frmMain::pbarMain, Kind::Custom<QProgressBar>, "pbarMain", "", {738, 448, 132, 20}, RB, progress}),
        win({&frmMain::tabSelector,
             Kind::Pages,
             "tabSelector",
             "<bunks>\nPeople\nActivities\nSets",
             {10, 57, 273, 119},
             LT}),
        selector(0, {&frmMain::cbxSelectBunk, Kind::Popup, "cbxSelectBunk", "", {20, 125, 175, 20}, LT}),
        selector(1, {&frmMain::cmdSelectPeople, Kind::Button, "cmdSelectPeople", "Select", {20, 90, 80, 22}, LT}),
        selector(2, {&frmMain::cmdSelectActLoc, Kind::Button, "cmdSelectActLoc", "Select", {20, 90, 80, 22}, LT}),
        selector(2, {&frmMain::cmdActLocSched, Kind::Button, "cmdActLocSched", "Schedule", {110, 90, 80, 22}, LT}),
        selector(
            2,
            {&frmMain::chAllEvents, Kind::Check, "chAllEvents", "All Events on this Location", {20, 114, 220, 20}, LT}),
        selector(0, {&frmMain::cmdSelectBunk, Kind::Button, "cmdSelectBunk", "Select", {20, 90, 80, 22}, LT}),
        selector(1, {&frmMain::cmdFace,
                     Kind::Bevel,
                     "cmdFace",
                     "Show person's record",
                     {115, 92, 33, 48},
                     LT,
                     bevel(Images::user())}),
        selector(1, {&frmMain::radCamper, 0, Kind::Radio, "Staff", {25, 118, 85, 20}, LT}),
        selector(1, {&frmMain::radCamper, 1, Kind::Radio, "Camper", {25, 138, 85, 20}, LT}),
        selector(1, {&frmMain::txtQuickMode, Kind::Field, "txtQuickMode", "", {115, 145, 160, 20}, LT, quickModeText}),
        selector(1, {&frmMain::cmdBunk,
                     Kind::Bevel,
                     "cmdBunk",
                     "<schedule with bunk>",
                     {202, 92, 38, 48},
                     LT,
                     bevel(Images::staff_follow())}),
        selector(1, {&frmMain::slLevel, kVerticalSlider, "slLevel", "", {245, 92, 30, 48}, LT, levels}),
        selector(2, {&frmMain::chExcludeNoStaff,
                     Kind::Check,
                     "chExcludeNoStaff",
                     excludeCaption,
                     {20, 150, 220, 20},
                     LT,
                     tip(excludeTip)}),
        selector(2, {&frmMain::cmdLiveBunkActSum,
                     Kind::Bevel,
                     "cmdLiveBunkActSum",
                     "",
                     {222, 90, 46, 22},
                     LT,
                     bevel(Images::gridflat())}),
        selector(0, {&frmMain::cmdFindTime,
                     Kind::Button,
                     "cmdFindTime",
                     "Find Time",
                     {140, 90, 125, 22},
                     LT,
                     tip("Find a time to do an activity")}),
        selector(1, {&frmMain::rectQuickMode,
                     kThickFrame,
                     "rectQuickMode",
                     "",
                     {154, 87, 43, 57},
                     LT,
                     frameColours(0xFF8000, 0xFFFFFF, true)}),
        selector(1, {&frmMain::cmdQuick,
                     Kind::Bevel,
                     "cmdQuick",
                     "Lightning mode",
                     {159, 92, 33, 48},
                     LT,
                     bevel(Images::bolt(), {.toggle = true})}),
        selector(1, {&frmMain::cmdSignups,
                     Kind::Bevel,
                     "cmdSignups",
                     "Show signup requests",
                     {202, 92, 38, 48},
                     LT,
                     bevel(Images::signup(), {.hidden = true})}),
        selector(0, {&frmMain::cmdFindTimeAct,
                     Kind::Button,
                     "cmdFindTimeAct",
                     "Find Time",
                     {230, 90, 40, 22},
                     LT,
                     hiddenTip("Find a time to do this activity")}),
        selector(
            2,
            {&frmMain::chAllDept, Kind::Check, "chAllDept", "All Events in this Department", {20, 132, 220, 20}, LT}),
        selector(3, {&frmMain::cbxSelectEType, Kind::Popup, "cbxSelectEType", "", {100, 95, 170, 20}, LT}),
        selector(2, {&frmMain::cmdEditAct,
                     Kind::Bevel,
                     "cmdEditAct",
                     "Edit Activity",
                     {243, 137, 30, 30},
                     LT,
                     bevel(Images::pencil_24())}),
        selector(3, {&frmMain::cbxSelectDept, Kind::Popup, "cbxSelectDept", "", {100, 130, 170, 20}, LT}),
        selector(3, {&frmMain::Label1, Kind::Label, "Label1", "Event Type:", {20, 95, 80, 20}, LT}),
        selector(3, {&frmMain::Label2, Kind::Label, "Label2", "Department:", {20, 130, 80, 20}, LT}),
        win({&frmMain::tabEventInfo,
             Kind::Pages,
             "tabEventInfo",
             "Event Detail\nErrors\nInformation",
             {387, 57, 473, 119},
             LTR}),
        info(0, {&frmMain::txtEventDetail, Kind::TextArea, "txtEventDetail", "", {393, 90, 457, 78}, LTRB, textArea}),
        info(1, {&frmMain::txtErrorInfo, Kind::TextArea, "txtErrorInfo", "", {395, 90, 457, 76}, LTRB, textArea}),
        info(2, {&frmMain::txtInfo, Kind::TextArea, "txtInfo", "", {392, 90, 457, 76}, LTRB, textArea}),
        win({&frmMain::imgSmile, Kind::Canvas, "imgSmile", "", {300, 64, 70, 70}, LT}),
        win({&frmMain::lblStatus, Kind::Custom<FitLabel>, "lblStatus", "", {5, 448, 500, 20}, LRB}),
        win({&frmMain::tbCanvas, Kind::Canvas, "tbCanvas", "", {5, 0, 855, 50}, LTR}),
        bar({&frmMain::Rectangle2, kFrame, "Rectangle2", "", {195, 2, 130, 46}, LT, frameColours(0x808080, 0xFFFFFF)}),
        bar({&frmMain::Rectangle1, kFrame, "Rectangle1", "", {8, 2, 163, 46}, LT, frameColours(0x808080, 0xFFFFFF)}),
        frame1(
            {&frmMain::tbPDF, Kind::Bevel, "tbPDF", "Save to PDF", {170, 5, 40, 40}, LT, bevel(Images::PDF_32(), pdf)}),
        bar({&frmMain::tbScreen,
             Kind::Bevel,
             "tbScreen",
             "View on Screen",
             {50, 5, 40, 40},
             LT,
             bevel(Images::print2screen(), toolToggle)}),
        bar({&frmMain::tbText,
             Kind::Bevel,
             "tbText",
             "Save to Text File",
             {90, 5, 40, 40},
             LT,
             bevel(Images::text1(), toolToggle)}),
        bar({&frmMain::tbMeals,
             Kind::Bevel,
             "tbMeals",
             "Show Mealtimes",
             {350, 5, 40, 40},
             LT,
             bevel(Images::food(), toolToggle)}),
        bar({&frmMain::tbHidden,
             Kind::Bevel,
             "tbHidden",
             "Show Hidden Events",
             {400, 5, 30, 40},
             LT,
             bevel(Images::hidden_event(), toolToggle)}),
        bar({&frmMain::tbWeeks,
             Kind::Bevel,
             "tbWeeks",
             "Set Active Days",
             {440, 5, 40, 40},
             LT,
             bevel(Images::calendar1(), toolPush)}),
        bar({&frmMain::lblWeeks, Kind::Label, "lblWeeks", "Weeks 0 - 0", {485, 8, 120, 35}, LT, topLeft}),
        bar({&frmMain::tbPeople,
             Kind::Bevel,
             "tbPeople",
             "People",
             {610, 5, 40, 40},
             LT,
             bevel(Images::staff(), toolPush)}),
        bar({&frmMain::tbReports,
             Kind::Bevel,
             "tbReports",
             "Reports & Schedules",
             {660, 5, 40, 40},
             LT,
             bevel(Images::reports1(), toolPush)}),
        bar({&frmMain::tbPrinter,
             Kind::Bevel,
             "tbPrinter",
             "Print to Printer",
             {10, 5, 40, 40},
             LT,
             bevel(Images::printer(), toolToggle)}),
        bar({&frmMain::tbMedical,
             Kind::Bevel,
             "tbMedical",
             "Medical",
             {810, 5, 40, 40},
             LT,
             bevel(Images::medical(), medical)}),
        bar({&frmMain::tbSignups,
             Kind::Bevel,
             "tbSignups",
             "Prepare Signups",
             {710, 5, 40, 40},
             LT,
             bevel(Images::signup(), toolPush)}),
        bar({&frmMain::tbCSV,
             Kind::Bevel,
             "tbCSV",
             "Save to Spreadsheet",
             {130, 5, 40, 40},
             LT,
             bevel(Images::grid(), toolToggle)}),
        bar({&frmMain::tbMealPrep,
             Kind::Bevel,
             "tbMealPrep",
             "Meal Preparation",
             {760, 5, 40, 40},
             LT,
             bevel(Images::Chef(), toolPush)}),
        bar({&frmMain::tbPortrait,
             Kind::Bevel,
             "tbPortrait",
             "Portrait Orientation",
             {199, 5, 40, 40},
             LT,
             bevel(Images::orientportrait(), toolToggle)}),
        bar({&frmMain::tbLandscape,
             Kind::Bevel,
             "tbLandscape",
             "Landscape Orientation",
             {239, 5, 40, 40},
             LT,
             bevel(Images::orientlandscape(), toolToggle)}),
        bar({&frmMain::tbAutoOrient,
             Kind::Bevel,
             "tbAutoOrient",
             "Automatic Orientation",
             {279, 5, 40, 40},
             LT,
             bevel(Images::orientauto(), toolToggle)}),
        win({&frmMain::scrGrid, kHorizontalScrollBar, "scrGrid", "", {10, 419, 850, 20}, LRB, days}),
        win({&frmMain::Grid, Kind::Canvas, "Grid", "", {10, 500, 222, 44}, LTRB, noFocus}),
        // Wide enough for "Wed 12/30/2027 Period" and a period name of the usual length.
        win({&frmMain::lblWDP, Kind::Custom<FitLabel>, "lblWDP", "", {512, 448, 220, 20}, RB, right}),
        member(hoverTimer),
        win({&frmMain::tabMain, Kind::Custom<TabStrip>, "tabMain", "", {10, 185, 850, 24}, LTR, stripColours}),
        win({&frmMain::Rectangle3, kFrame, "Rectangle3", "", {10, 209, 850, 5}, LTR, frameColours(0xFFFFFF, 0xFFFFFF)}),
        member(webConnection),
    };
    for (const Row& row : table) BuildRow(row);

    // The window's limits are its content area's: a menu bar above it adds to the window, not to the content.
    FormCore::Surface(this)->setMinimumSize(kMinimumSize);
    setMaximumSize(kMaximumSize);

    resizeTimer_ = new QTimer(this);
    resizeTimer_->setSingleShot(true);
    resizeTimer_->setInterval(kResizeRestMs);
    switchTimer_ = new QTimer(this);
    switchTimer_->setSingleShot(true);
    switchTimer_->setInterval(0);
}

void frmMain::BuildRow(const Row& row) {
    if (row.member) {
        row.member(*this);
        return;
    }
    Control<frmMain> control = *row.control;
    switch (row.in) {
        case In::Window:
            BuildControls({control});
            break;
        case In::Selector:
            BuildControls(tabSelector->widget(row.page), Design().size, {control});
            break;
        case In::EventInfo:
            BuildControls(tabEventInfo->widget(row.page), Design().size, {control});
            break;
        case In::Toolbar:
            control.rect.translate(-kToolbarAt);
            BuildControls(tbCanvas, {control});
            break;
        case In::Frame1:
            control.rect.translate(-kFrame1At);
            BuildControls(Rectangle1, {control});
            break;
    }
}

void frmMain::ConnectHandlers() {
    connect(tabMain, &TabStrip::Action, this, &frmMain::tabMain_Action);
    connect(tabMain, &TabStrip::SearchChanged, this, &frmMain::tabMain_SearchChanged);
    connect(tabMain, &TabStrip::TabRemoved, this, &frmMain::tabMain_TabRemoved);
    connect(tabMain, &TabStrip::NoCurrentTab, this, &frmMain::tabMain_NoCurrentTab);
    // The strip has no drop event of its own: a drop on its empty part lands on its tab canvas.
    tabMain->cvTabs->AcceptRawDataType(QStringLiteral("text"));
    tabMain->cvTabs->DropObject = [this](const QMimeData&, int, int) { tabMain_DropObject(); };

    connect(tabSelector, &PagePanel::Change, this, &frmMain::tabSelector_Change);
    connect(cbxSelectBunk, &QComboBox::currentIndexChanged, this, &frmMain::cbxSelectBunk_Change);
    new BeforeLookFilter(cbxSelectBunk, [this] { FillBunkList(); });
    connect(cmdSelectBunk, &QPushButton::clicked, this, &frmMain::cmdSelectBunk_Action);
    connect(cmdSelectPeople, &QPushButton::clicked, this, &frmMain::cmdSelectPeople_Action);
    connect(cmdSelectActLoc, &QPushButton::clicked, this, &frmMain::cmdSelectActLoc_Action);
    connect(cmdActLocSched, &QPushButton::clicked, this, &frmMain::cmdActLocSched_Action);
    connect(cbxSelectEType, &QComboBox::currentIndexChanged, this, &frmMain::cbxSelectEType_Change);
    connect(cbxSelectDept, &QComboBox::currentIndexChanged, this, &frmMain::cbxSelectDept_Change);
    // toggled: by the user and by code alike, and only on a real change; the handlers are safe to run again.
    connect(chAllEvents, &QCheckBox::toggled, this, &frmMain::chAllEvents_Action);
    connect(chAllDept, &QCheckBox::toggled, this, &frmMain::chAllDept_Action);
    connect(chExcludeNoStaff, &QCheckBox::toggled, this, &frmMain::chExcludeNoStaff_Action);
    // Both members report a change; the handler runs once, for the member now selected.
    radCamper.Connect(&QRadioButton::toggled, [this](int index) {
        if (radCamper(index) && radCamper(index)->isChecked()) radCamper_Action(index);
    });
    connect(cmdEditAct, &BevelButton::Action, this, &frmMain::cmdEditAct_Pressed);

    connect(cmdFindTime, &QPushButton::clicked, this, &frmMain::cmdFindTime_Action);
    connect(cmdFindTimeAct, &QPushButton::clicked, this, &frmMain::cmdFindTimeAct_Action);
    connect(cmdQuick, &BevelButton::Action, this, &frmMain::cmdQuick_Action);
    connect(cmdSignups, &BevelButton::Action, this, &frmMain::cmdSignups_Action);
    Toggles().Connect(this);
    connect(tbMeals, &BevelButton::Action, this, &frmMain::tbMeals_Action);
    connect(tbHidden, &BevelButton::Action, this, &frmMain::tbHidden_Action);
    connect(tbWeeks, &BevelButton::Action, this, &frmMain::tbWeeks_Action);
    connect(tbPeople, &BevelButton::Action, this, &frmMain::tbPeople_Action);
    connect(tbReports, &BevelButton::Action, this, &frmMain::tbReports_Action);
    connect(tbMedical, &BevelButton::Action, this, &frmMain::tbMedical_Action);
    connect(tbSignups, &BevelButton::Action, this, &frmMain::tbSignups_Action);
    connect(tbMealPrep, &BevelButton::Action, this, &frmMain::tbMealPrep_Action);
    new PressFilter(lblWeeks, [this](int x, int y) { return lblWeeks_MouseDown(x, y); });
    connect(cmdPrevWeek, &BevelButton::Action, this, &frmMain::cmdPrevWeek_Action);
    connect(cmdNextWeek, &BevelButton::Action, this, &frmMain::cmdNextWeek_Action);
    connect(slLevel, &QSlider::valueChanged, this, &frmMain::slLevel_ValueChanged);
    slLevel_Open();
    connect(scrGrid, &QScrollBar::valueChanged, this, &frmMain::scrGrid_ValueChanged);
    connect(cmdFace, &BevelButton::Action, this, &frmMain::cmdFace_Action);
    connect(cmdBunk, &BevelButton::Action, this, &frmMain::cmdBunk_Action);
    connect(cmdLiveBunkActSum, &BevelButton::Action, this, &frmMain::cmdLiveBunkActSum_Action);
    imgSmile->Paint = [this](QPainter& g) { imgSmile_Paint(g); };

    Grid->MouseMove = [this](int x, int y) { Grid_MouseMove(x, y); };
    // A click opens an editor or a list: a double click must not open a second one.
    Grid->DoubleClickIsOneClick = true;
    Grid->MouseDown = [this](int x, int y, Qt::MouseButton button) {
        return Grid_MouseDown(x, y, button == Qt::RightButton);
    };
    Grid->ConstructContextualMenu = [this](QMenu& menu, int x, int y) {
        return Grid_ConstructContextualMenu(menu, x, y);
    };
    Grid->ContextualMenuAction = [this](QAction* item) { return Grid_ContextualMenuAction(item); };
    Grid->MouseEnter = [this] { Grid_MouseEnter(); };
    Grid->MouseExit = [this] { Grid_MouseExit(); };
    connect(timGrid, &RestartTimer::Action, this, &frmMain::timGrid_Action);

    connect(resizeTimer_, &QTimer::timeout, this, &frmMain::Event_Resized);
    connect(switchTimer_, &QTimer::timeout, this, &frmMain::RunPendingSwitch);
}

// ---- Life cycle ----

void frmMain::PlaceGrid() {
    auto* layout = dynamic_cast<AnchorLayout*>(FormCore::Surface(this)->layout());
    if (!layout) return;
    const QRect strip = layout->designRect(tabMain);
    // Measured at the design size, which the window still has: the anchors then keep these margins.
    layout->setDesignRect(
        Grid, QRect(strip.left(), strip.top() + strip.height(), strip.width() - 20, Design().size.height() - 260));
}

void frmMain::Event_Open() {
    opened_ = true;
    const QDateTime opening = Clock::Now();
    PlaceGrid();
    Globals::GetGeometry(kGeometryName, kGeometrySlot, kLayoutVersion, this);
    Util5::AdjustControls(this);
    timGrid->SetPeriod(int(Data::Display.GridHoverTimer));
    tbMeals->SetValue(Data::Display.ShowMeals);
    tbHidden->SetValue(Data::Display.ShowHidden);
    tbMedical->setVisible(Data::Session.PrivMedical);
    tbWeeks->setVisible(Data::Session.PrivSetWeeks);
    tabSelector->SetCaption(0, Data::Days.BunkWordPlural);
    cmdLiveBunkActSum->setToolTip(Data::Days.BunkWord + QStringLiteral(" Activity Summary"));
    if (Data::DatabaseConnected) FillBunkList();
    cmdBunk->setToolTip(QStringLiteral("Schedule with ") + Data::Days.BunkWord);
    UpdateLevelSlider();
    ShowUserInfo();
    StartUpdateCheck(opening);
    Data::Session.AppInitComplete = true;

    // The links other parts of the program keep to the main window, for the one the program means.
    if (Existing() == this) {
        const QPointer<frmMain> self = this;
        Globals::SetOptionsMainWindowLink(
            [self](qint64 milliseconds) {
                if (self) self->timGrid->SetPeriod(int(milliseconds));
            },
            [self] {
                if (self) self->tabMain->Redraw();
            });
        Globals::SetPrintDestinationsListener([self] {
            if (self) self->ShowPrintDestinations();
        });
    }
    // A login before this window existed left the destinations it allows.
    ShowPrintDestinations();

    if (Data::Display.RestoreTabs && Data::Session.RestoreTabsDBID == Data::DBID &&
        Data::Session.RestoreTabsUser == Data::Session.CurUser)
        RestoreTabs();
    People::ShowMissingPersons(false);
}

void frmMain::StartUpdateCheck(const QDateTime& opening) {
    if (Data::Session.UpdatesChecked.isValid() && Data::Session.UpdatesChecked.addDays(7) >= opening) return;
    // Recorded whatever the outcome, so a failing check is tried again only a week later.
    Data::Session.UpdatesChecked = opening;
    // Once the window is up, and without waiting for the site: an offer to download shows when the reply comes.
    const QPointer<QNetworkAccessManager> connection = urlVersion;
    QTimer::singleShot(0, this, [connection] {
        if (connection) Util5::StartVersionCheck(connection, false);
    });
}

void frmMain::Event_Activate() {
    lblWeeks->setText(Data::WeeksInfo(0, 0) + QLatin1Char('\n') + Data::DaysInfo(0, 0));
    ShowOutputToggles();
    UpdateGrid();
}

void frmMain::ShowOutputToggles() {
    Toggles().Show();
}

void frmMain::ShowPrintDestinations() {
    tbPrinter->setEnabled(Globals::PrinterAndTextEnabled);
    tbText->setEnabled(Globals::PrinterAndTextEnabled);
    ShowOutputToggles();
}

void frmMain::Event_Resizing() {
    resizing_ = true;
    resizeTimer_->start();
}

void frmMain::Event_Resized() {
    resizeTimer_->stop();
    resizing_ = false;
    UpdateGrid();
}

bool frmMain::Event_KeyDown(QKeyEvent* event) {
    const QString text = event->text();
    qint64 code = text.isEmpty() ? 0 : text.at(0).unicode();
    // A control key's character, as the keyboard gives it (Ctrl+Z is 26), also where the platform gives the letter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        code = event->key() - Qt::Key_A + 1;
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Key down in window: ") + QString::number(code));
    if (code == 26) Log::ShowLog();
    return false;
}

bool frmMain::Event_CancelClose() {
    // The program ends with this window: a regrouping under way ends or is waited for, every other window closes
    // first, and one that stays keeps this one.
    return !Events::SettleAutoGroupAll() || !QuitClose::CloseOthers(this);
}

void frmMain::Event_Close() {
    if (Data::Display.RestoreTabs) {
        Data::Session.TabSaveInfo.clear();
        for (const TabButton* t : tabMain->Buttons()) Data::Session.TabSaveInfo.append(SavedTabLine(t));
    }
    Globals::SaveGeometry(kGeometryName, kGeometrySlot, kLayoutVersion, this);
    if (Existing() == this) {
        Globals::SetOptionsMainWindowLink({}, {});
        Globals::SetPrintDestinationsListener({});
    }
    Debug::CloseWindow();
    // Closed by the other main window's quit: that one ends the program once every window is closed.
    if (!QuitClose::Running()) StartScreens::Quit();
}

bool frmMain::event(QEvent* event) {
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) WindowPlace::RaiseOthersOver(this);
    activation_.Event(event, [this] { Event_Activate(); });
    return result;
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    if (!Event_KeyDown(event)) Form::keyPressEvent(event);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Before the window is up its size is only being set, not changed by the user.
    if (isVisible()) Event_Resizing();
}

// ---- Opening a database and the user line ----

void frmMain::FillBunkList() {
    // Without a database there are no bunks to list, and asking would only add a database error to the
    // connection's own message.
    if (!Data::DatabaseConnected) {
        const QSignalBlocker quiet(cbxSelectBunk);
        cbxSelectBunk->clear();
        return;
    }
    // Filled again while a bunk is shown (the list is looked at again): that bunk stays shown.
    const qint64 shown = cbxSelectBunk->currentIndex() < 0 ? -1 : PopupTags::SelectedID(cbxSelectBunk);
    const QSignalBlocker quiet(cbxSelectBunk);
    Lists::UpdateChoice(cbxSelectBunk, RecordCode::Bunk, false, 0);
    cbxSelectBunk->setCurrentIndex(shown < 0 ? -1 : PopupTags::IndexOfTag(cbxSelectBunk, QVariant(shown)));
}

void frmMain::FreezeResultWindows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
    for (const QPointer<QWidget>& w : windows) {
        if (!w) continue;
        const bool viewer = w->objectName() == QLatin1String("frmViewer");
        if (!viewer && w->objectName() != QLatin1String("frmErrors")) continue;
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("lblAutoRefresh"))) label->clear();
        if (auto* sw = w->findChild<SwitchButton*>(QStringLiteral("swAutoRefresh"))) {
            sw->SetValue(false);
            sw->setEnabled(false);
        }
        if (!w) continue;  // the switch's handler may have closed it
        QStringList buttons{QStringLiteral("cmdRefresh"), QStringLiteral("cmdDays")};
        if (viewer) buttons << QStringLiteral("cmdPrint");
        for (const QString& name : buttons)
            if (auto* b = w->findChild<QWidget*>(name)) b->setEnabled(false);
    }
}

void frmMain::OpenDatabase() {
    // A regrouping under way belongs to the schedule open now.
    if (!Events::SettleAutoGroupAll()) return;
    // Cancel in the connection dialog keeps the open schedule and its login: nothing was asked for, and the tabs
    // and the result windows stay as they were. Only a connect that goes ahead clears them, before it connects.
    bool kept = false;
    WindowDoors::ConnectSchedule(Data::DatabaseConnected && Data::Session.CurUser != 0 ? &kept : nullptr, [this] {
        ClearAllGrids();
        FreezeResultWindows();
    });
    if (kept) {
        ShowUserInfo();
        return;
    }
    // Logs out, tries the remembered automatic login, and asks for a login when that did not log anybody in.
    Globals::LoginAtStart();
    tbMeals->SetValue(Data::Display.ShowMeals);
    tbHidden->SetValue(Data::Display.ShowHidden);
    tbMedical->setVisible(Data::Session.PrivMedical);
    tbWeeks->setVisible(Data::Session.PrivSetWeeks);
    tabSelector->SetCaption(0, Data::Days.BunkWordPlural);
    FillBunkList();
    cmdBunk->setToolTip(QStringLiteral("Schedule with ") + Data::Days.BunkWord);
    UpdateLevelSlider();
    ShowUserInfo();
    People::ShowMissingPersons(false);
}

void frmMain::ConfigurationSaved() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = dynamic_cast<frmMain*>(top);
        if (!w || !w->opened_) continue;
        w->tabSelector->SetCaption(0, Data::Days.BunkWordPlural);
        w->cmdBunk->setToolTip(QStringLiteral("Schedule with ") + Data::Days.BunkWord);
        w->cmdLiveBunkActSum->setToolTip(Data::Days.BunkWord + QStringLiteral(" Activity Summary"));
        w->UpdateLevelSlider();
        w->ShowUserInfo();
        w->UpdateGrid();
    }
}

void frmMain::SessionChanged() {
    if (!opened_) return;
    // A logout (File > Login, another schedule) says so at once: the line must not name the user of before, nor
    // the newly connected schedule's title beside that user, while the login window waits. Nothing is read for it.
    if (Data::Session.CurUser == 0) {
        ShowUserInfo();
        return;
    }
    // A failed connect tells too, before its logout: nothing may be read then.
    if (!Data::DatabaseConnected) return;
    tbMedical->setVisible(Data::Session.PrivMedical);
    tbWeeks->setVisible(Data::Session.PrivSetWeeks);
    ShowUserInfo();
}

void frmMain::ShowUserInfo() {
    lblStatus->setText(Users::UserStore::StatusLine());
}

void frmMain::UpdateLevelSlider() {
    QString word;
    switch (slLevel->value()) {
        case 1:
            word = Data::Days.StktLevel1Word;
            break;
        case 2:
            word = Data::Days.StktLevel2Word;
            break;
        case 3:
            word = Data::Days.StktLevel3Word;
            break;
        default:
            return;
    }
    slLevel->setToolTip(QStringLiteral("Schedule with ") + Data::Days.BunkWord + QLatin1Char(' ') + word);
}

void frmMain::SetWeeks() {
    ChooseActiveDays();
    FillBunkList();
    scrGrid->setValue(0);
    UpdateGrid();
}

// ---- The File menu's Print item ----

void frmMain::SetPrintItemText(const QString& text) {
    printItemText_ = text;
    if (printItem_) printItem_->setText(text);
}

void frmMain::SetPrintItem(QAction* item) {
    printItem_ = item;
    if (item && !printItemText_.isEmpty()) item->setText(printItemText_);
}
