/*
 * Builds the five-page scheduling window and fills the event and request lists of its second page.
 * A chosen event type leads to UpdateEventList, a selected event to UpdateRequestList, which
 * scores the requests with freshly read weights and shows the highest first. UpdateEventList
 * yields to the event loop between events, so busy_ refuses a second rebuild meanwhile and
 * KeepOpen holds back a close. Signals are blocked wherever code clears or fills a list, so that
 * the change handlers answer to the user and not to the rebuild. The event shown and its limit
 * stay in eventID_ and maxCampers_ for the other handlers.
 */
#include "campers/frmCamperSched.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "data/Lists_gui.h"
#include "data/RecordCodes.h"
#include "campers/CamperScheduleStore.h"
#include "campers/RequestScore.h"
#include "controls/SwitchButton.h"
#include "events/Events.h"
#include "options/Globals.h"
#include "platform/KeepOpen.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/WindowDoors.h"
#include "util/Yield.h"

#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Page values count from 0 while the captions count from 1: "(2) Select Campers" is 1 and "(5)
// Close" is 4. Adding or moving a page in the constructor means changing these too.
enum Page : int { kPage2 = 1, kPage5 = 4 };

// Passed to BuildControls as the setup step of the log and info boxes: the user can read and copy
// the text but not edit it.
void ReadOnly(QPlainTextEdit* t) {
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

}  // namespace

frmCamperSched::frmCamperSched(QWidget* parent)
    : Form(parent,
           {.name = "frmCamperSched",
            .title = "Camper Scheduling",
            .size = {600, 650},
            .slot = 36,
            .layoutVersion = 4,
            .minimum = {600, 550},
            .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint}) {
    using namespace Anchor;
    // Adds the five pages while the panel itself is being set up, so that widget(0) to widget(4)
    // exist for the later BuildControls calls. The order of the captions fixes the index of each
    // page.
    const auto pages = [this](PagePanel* tabs) {
        for (const char* caption :
             {"(1) 1st Choices", "(2) Select Campers", "(3) 2nd Choices", "(4) Fill Holes", "(5) Close"})
            tabs->AddPage(QString::fromLatin1(caption), Design().size);
    };
    const auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    // Keeps a switch from taking the keyboard focus, so clicking or tabbing never moves the focus
    // to it.
    const auto oneWay = [](SwitchButton* s) { s->setFocusPolicy(Qt::NoFocus); };
    // Returns a setup function for a list box. The widths and the selection mode are captured by
    // value, since the parameters are gone by the time BuildControls runs the inner function. True
    // for several allows extended selection, which only lstClose uses here.
    const auto list = [](const QString& widths, bool several) {
        return [widths, several](ListBox* l) {
            l->SetColumnWidths(widths);
            l->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        };
    };
    BuildControls({
        {&frmCamperSched::lblEventType, Kind::Label, "lblEventType", "Select Event Type:", {19, 16, 125, 20}},
        {&frmCamperSched::cbxEType,
         Kind::Popup,
         "cbxEType",
         "",
         {150, 14, 170, 20},
         LT,
         [](QComboBox* c) {
             // Must come before the completer calls: Qt gives a combo box its line edit, and with
             // it a completer, only once it is editable.
             c->setEditable(true);
             // Typed text never becomes a row of its own, so the rows stay those filled in by
             // Event_Open, each with its record number as data.
             c->setInsertPolicy(QComboBox::NoInsert);
             c->completer()->setCompletionMode(QCompleter::InlineCompletion);
             c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
         }},
        {&frmCamperSched::lblWeeksInfo, Kind::Label, "lblWeeksInfo", "<Weeks>", {337, 16, 242, 20}, LTR, right},
        {&frmCamperSched::tabCamperSched, Kind::Pages, "tabCamperSched", "", {20, 48, 559, 550}, LTRB, pages},
        {&frmCamperSched::cmdClose, Kind::Button, "cmdClose", "Close", {499, 610, 80, 22}, RB},
    });
    // The pages are filled after the call above, because tabCamperSched and its page widgets are
    // made there. Positions on a page are given against the same design size that the pages were
    // added with.
    BuildControls(tabCamperSched->widget(0), Design().size,
                  {
                      {&frmCamperSched::cmdPhase1, Kind::Button, "cmdPhase1", "Schedule", {40, 83, 100, 22}},
                      {&frmCamperSched::StaticText5,
                       Kind::Label,
                       "StaticText5",
                       "Schedule 1st Choices for events with capacity for all requests",
                       {152, 83, 408, 20},
                       TR,
                       right},
                      {&frmCamperSched::txtLog1, Kind::TextArea, "txtLog1", "", {40, 114, 520, 464}, LTRB, ReadOnly},
                  });
    BuildControls(
        tabCamperSched->widget(1), Design().size,
        {
            {&frmCamperSched::StaticText6,
             Kind::Label,
             "StaticText6",
             "Manually select campers for events with insufficient capacity",
             {40, 83, 392, 20}},
            {&frmCamperSched::swShowAll, Kind::Custom<SwitchButton>, "swShowAll", "", {441, 83, 36, 20}, LT, oneWay},
            {&frmCamperSched::lblCamperWeeks1, Kind::Label, "lblCamperWeeks1", "Show All", {483, 83, 76, 20}, TR},
            {&frmCamperSched::lstEvents,
             Kind::ListBox,
             "lstEvents",
             "",
             {40, 114, 520, 120},
             LTR,
             list(QStringLiteral("0,8*,2*,2*"), false)},
            {&frmCamperSched::StaticText8, Kind::Label, "StaticText8", "Requests:", {40, 241, 93, 20}},
            {&frmCamperSched::lblSelectionInfo,
             Kind::Label,
             "lblSelectionInfo",
             "0 Selected",
             {152, 241, 106, 20},
             TR,
             right},
            {&frmCamperSched::swShowAllChoices,
             Kind::Custom<SwitchButton>,
             "swShowAllChoices",
             "",
             {441, 239, 36, 20},
             LT,
             oneWay},
            {&frmCamperSched::lblCamperWeeks2, Kind::Label, "lblCamperWeeks2", "Show All", {483, 239, 76, 20}, TR},
            {&frmCamperSched::lstRequests,
             Kind::ListBox,
             "lstRequests",
             "",
             {40, 262, 520, 189},
             LTRB,
             list(QStringLiteral("70,0,0,0,0,0,40,50,40,140,30,*"), false)},
            {&frmCamperSched::cmdSchedule, Kind::Button, "cmdSchedule", "Schedule Selected", {39, 463, 150, 22}, LB},
            {&frmCamperSched::cmdSelectTop, Kind::Button, "cmdSelectTop", "Select Top", {210, 463, 120, 22}, LB},
            {&frmCamperSched::cmdParams, Kind::Button, "cmdParams", "Scoring Parameters", {410, 463, 150, 22}, RB},
            {&frmCamperSched::txtInfo, Kind::TextArea, "txtInfo", "", {38, 498, 522, 80}, LRB, ReadOnly},
        });
    BuildControls(tabCamperSched->widget(2), Design().size,
                  {
                      {&frmCamperSched::cmdPhase3, Kind::Button, "cmdPhase3", "Schedule", {40, 83, 100, 22}},
                      {&frmCamperSched::StaticText9,
                       Kind::Label,
                       "StaticText9",
                       "Schedule Campers' 2nd, 3rd, ... choices",
                       {160, 83, 395, 20},
                       LT,
                       right},
                      {&frmCamperSched::txtLog3, Kind::TextArea, "txtLog3", "", {40, 114, 520, 464}, LTRB, ReadOnly},
                  });
    BuildControls(tabCamperSched->widget(3), Design().size,
                  {
                      {&frmCamperSched::cmdPhase4, Kind::Button, "cmdPhase4", "Schedule", {40, 83, 100, 22}},
                      {&frmCamperSched::lblPhase11,
                       Kind::Label,
                       "lblPhase11",
                       "Fill remaining holes in camper schedules",
                       {264, 83, 296, 20},
                       TR,
                       right},
                      {&frmCamperSched::txtLog4, Kind::TextArea, "txtLog4", "", {40, 115, 520, 464}, LTRB, ReadOnly},
                  });
    BuildControls(tabCamperSched->widget(4), Design().size,
                  {
                      {&frmCamperSched::StaticText12,
                       Kind::Label,
                       "StaticText12",
                       "Hide Under-filled Events (then repeat steps 3 & 4)",
                       {39, 83, 521, 20}},
                      {&frmCamperSched::lstClose,
                       Kind::ListBox,
                       "lstClose",
                       "",
                       {40, 114, 520, 437},
                       LTRB,
                       list(QStringLiteral("0,7*,2*,3*"), true)},
                      {&frmCamperSched::cmdUpdateCloseList,
                       Kind::Button,
                       "cmdUpdateCloseList",
                       "Update List",
                       {39, 563, 100, 22},
                       LB},
                      {&frmCamperSched::cmdHideEvent,
                       Kind::Button,
                       "cmdHideEvent",
                       "Hide Selected Events",
                       {176, 563, 150, 22},
                       LB,
                       [](QPushButton* b) { b->setEnabled(false); }},
                      {&frmCamperSched::cmdEditEvent,
                       Kind::Button,
                       "cmdEditEvent",
                       "Edit Event",
                       {363, 563, 100, 22},
                       LB,
                       [](QPushButton* b) { b->setEnabled(false); }},
                  });
    // Set before tabCamperSched_Change is connected below, so choosing the first page here cannot
    // run that handler.
    tabCamperSched->SetValue(0);
    lstRequests->SetCompareRows(
        [this](int a, int b, int column, int& result) { return lstRequests_CompareRows(a, b, column, result); });

    connect(cmdClose, &QPushButton::clicked, this, &frmCamperSched::cmdClose_Action);
    connect(tabCamperSched, &PagePanel::Change, this, &frmCamperSched::tabCamperSched_Change);
    // Fires on typing as well as on picking a row, so the handler has to cope with text that
    // matches no type yet.
    connect(cbxEType, &QComboBox::currentTextChanged, this, &frmCamperSched::cbxEType_Change);
    connect(cmdPhase1, &QPushButton::clicked, this, &frmCamperSched::cmdPhase1_Action);
    connect(lstEvents, &ListBox::Change, this, &frmCamperSched::lstEvents_Change);
    connect(swShowAll, &SwitchButton::Action, this, &frmCamperSched::swShowAll_Action);
    connect(swShowAllChoices, &SwitchButton::Action, this, &frmCamperSched::swShowAllChoices_Action);
    connect(lstRequests, &ListBox::Change, this, &frmCamperSched::lstRequests_Change);
    connect(lstRequests, &ListBox::CellAction, this, &frmCamperSched::lstRequests_CellAction);
    connect(cmdSchedule, &QPushButton::clicked, this, &frmCamperSched::cmdSchedule_Action);
    connect(cmdSelectTop, &QPushButton::clicked, this, &frmCamperSched::cmdSelectTop_Action);
    connect(cmdParams, &QPushButton::clicked, this, &frmCamperSched::cmdParams_Action);
    connect(cmdPhase3, &QPushButton::clicked, this, &frmCamperSched::cmdPhase3_Action);
    connect(cmdPhase4, &QPushButton::clicked, this, &frmCamperSched::cmdPhase4_Action);
    connect(cmdUpdateCloseList, &QPushButton::clicked, this, &frmCamperSched::cmdUpdateCloseList_Action);
    connect(cmdHideEvent, &QPushButton::clicked, this, &frmCamperSched::cmdHideEvent_Action);
    connect(cmdEditEvent, &QPushButton::clicked, this, &frmCamperSched::cmdEditEvent_Action);
    // Several rows are selected at once: every change of the selection counts, not only of its first row.
    connect(lstClose, &QTreeWidget::itemSelectionChanged, this, &frmCamperSched::lstClose_Change);
    lstClose->SetCompareRows(
        [this](int a, int b, int column, int& result) { return lstClose_CompareRows(a, b, column, result); });
    lstClose->header()->setSectionsClickable(true);
    lstClose->header()->setSortIndicatorShown(true);
    // Section -1 means that no column carries the sort arrow until a heading is clicked.
    lstClose->header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(lstClose->header(), &QHeaderView::sectionClicked, this, &frmCamperSched::lstClose_HeadingClick);
}

// Whether a window exists has to be asked before Instance is called, as afterwards there is one in
// either case. Event_Open runs only for a new window, so calling this again keeps the chosen type
// and the lists as the user left them.
frmCamperSched* frmCamperSched::ShowWizard() {
    const bool fresh = Existing() == nullptr;
    frmCamperSched* w = Instance();
    w->show();
    if (fresh) w->Event_Open();
    w->raise();
    w->activateWindow();
    return w;
}

// One-time setup of a new window, run by ShowWizard after show. It fills the type choice, sets the
// headings and enables the scheduling buttons according to the user's right to update.
void frmCamperSched::Event_Open() {
    Util5::AdjustControls(this);
    lblWeeksInfo->setText(QStringLiteral("Signups for ") + Data::DaysInfo(0, 0));
    {
        // Filling the box and clearing its text would otherwise run cbxEType_Change for a type
        // that nobody chose. The block covers the clearing too, and ends with this scope.
        const QSignalBlocker block(cbxEType);
        Lists::UpdateChoice(cbxEType, RecordCode::EventType, false, 0, QStringLiteral("Description"));
        // The refill leaves Qt's first row current; no type is chosen until the user chooses one.
        cbxEType->setCurrentIndex(-1);
        cbxEType->clearEditText();
    }
    // The first heading is empty because that column has width 0: it carries the event number,
    // which the handlers read back with Cell(row, 0).
    lstEvents->SetHeadings({QString(), QStringLiteral("Event"), QStringLiteral("Campers"), QStringLiteral("Requests")});
    lstClose->SetHeadings(
        {QString(), QStringLiteral("Event"), QStringLiteral("Campers"), QStringLiteral("Min/Target/Max")});
    // Placing campers writes the schedule; browsing and ticking stay open to everyone.
    for (QPushButton* b : {cmdPhase1, cmdSchedule, cmdPhase3, cmdPhase4}) b->setEnabled(Data::Session.PrivUpdate);
}

// MatchFixedString compares the whole text without regard to case, so a half-typed name finds no
// row and gives 0, as an empty box does. Callers treat 0 as no type chosen.
qint64 frmCamperSched::SelectedEType() const {
    const QString typed = cbxEType->currentText();
    if (typed.isEmpty()) return 0;
    const int row = cbxEType->findText(typed, Qt::MatchFixedString);
    return row < 0 ? 0 : cbxEType->itemData(row).toLongLong();
}

void frmCamperSched::cmdClose_Action() {
    close();
}

// Entering page 2 or page 5 rebuilds its list, so placements made on another page show up there.
// The other pages need no refresh on entry.
void frmCamperSched::tabCamperSched_Change() {
    // Closes asked for while a list fills wait for it: the page panel whose signal started it goes on after.
    const KeepOpen hold(this);
    if (tabCamperSched->Value() == kPage2) UpdateEventList();
    if (tabCamperSched->Value() == kPage5) UpdateEventsToClose();
}

// Text that names no type returns before anything is touched, so the lists keep their rows while
// the user is still typing. Once a type matches, both event lists are rebuilt whichever page is
// showing, and the selection count and "Select Top" go back to their state without an event.
void frmCamperSched::cbxEType_Change() {
    const qint64 etype = SelectedEType();
    if (etype == 0) return;
    // A type deleted since the list was filled changes nothing, as a failed read does.
    const std::optional<bool> group = CamperScheduleStore::ScheduleForGroup(etype);
    if (!group) return;
    scheduleGroup_ = *group;
    const KeepOpen hold(this);
    UpdateEventList();
    UpdateEventsToClose();
    lblSelectionInfo->setText(QStringLiteral("0 Selected"));
    cmdSelectTop->setText(QStringLiteral("Select Top"));
    cmdSelectTop->setEnabled(false);
}

void frmCamperSched::UpdateEventList() {
    // A rebuild asked for while one yields is refused: the list holds the rows of one rebuild only.
    if (busy_) return;
    {
        // Clearing the rows may change the current row, which would run lstEvents_Change in the
        // middle of the rebuild.
        const QSignalBlocker block(lstEvents);
        lstEvents->DeleteAllRows();
    }
    const qint64 etype = SelectedEType();
    // The list is already cleared here, so with no type chosen it stays empty.
    if (etype == 0) return;
    const KeepOpen hold(this);
    // Holds busy_ for the rest of this method, including every early return, so the test at the
    // top refuses calls that arrive during Yield.
    const WindowFlag<frmCamperSched> busy(this, &frmCamperSched::busy_);
    Globals::WaitCursor();
    const std::optional<QList<CamperScheduleStore::OpenEvent>> events =
        CamperScheduleStore::EventsWithOpenRequests(etype, Data::Days.DayBegin, Data::Days.DayEnd);
    if (!events) {
        Globals::ReadyCursor();
        return;
    }
    // Events handled during Yield may destroy the window; this pointer turns null then, and the
    // loop stops before it touches another member.
    const QPointer<frmCamperSched> self(this);
    // Read once before the loop, so that a switch flipped during Yield cannot make one list follow
    // two different rules.
    const bool showAll = swShowAll->Value();
    for (const CamperScheduleStore::OpenEvent& e : *events) {
        const qint64 n = Events::GetEventCamperCount(e.eventID);
        // Normally only events with no campers yet and at least one first-choice request are
        // listed. With 12 first choices an event shows at 0 campers but not at 3, unless Show All
        // is on.
        if ((n == 0 && e.firstChoiceRequestCount > 0) || showAll) {
            // The block lasts for this one row and is lifted before Yield, so a selection the user
            // makes while the list is still filling reaches lstEvents_Change.
            const QSignalBlocker block(lstEvents);
            lstEvents->AddRow({QString::number(e.eventID), Events::GetEventDesc(e.eventID, 1, true, true),
                               QString::number(n) + QLatin1Char('/') + QString::number(e.maxCampers),
                               QString::number(e.requestCount)});
        }
        Yield();
        // Leaves the loop rather than returning, so the wait cursor is reset even when the window
        // is gone.
        if (!self) break;
    }
    Globals::ReadyCursor();
}

void frmCamperSched::swShowAll_Action() {
    const KeepOpen hold(this);
    UpdateEventList();
}

// UpdateRequestList has to run first, because it reads the event's limit into maxCampers_, which
// the "Select Top" caption shows further down. An event for 12 campers gives "Select Top 12". The
// info box gets the number of requests for each choice, or is emptied when no event is selected.
void frmCamperSched::lstEvents_Change() {
    UpdateRequestList();
    const int selected = lstEvents->ListIndex();
    QString info;
    if (selected >= 0) {
        const std::optional<QList<QPair<qint64, qint64>>> counts =
            CamperScheduleStore::RequestCountsByChoice(lstEvents->Cell(selected, 0).toLongLong());
        // A failed count leaves the info box, the selection count and the button as they were.
        if (!counts) return;
        for (const auto& [choice, count] : *counts)
            info += Util5::Ordinal(choice) + QStringLiteral(": ") + QString::number(count) + QStringLiteral("    ");
    }
    txtInfo->setPlainText(info);
    lblSelectionInfo->setText(QStringLiteral("0 Selected"));
    cmdSelectTop->setText(QStringLiteral("Select Top ") + QString::number(maxCampers_));
    cmdSelectTop->setEnabled(true);
}

// Fills the weights and the cutoff day together through the two reference arguments. It runs again
// before each request list is built, so changed scoring parameters take effect at the next
// rebuild.
void frmCamperSched::GetParams() {
    CamperScoreParams::Read(CamperScoreParams::Policy::Wizard, weights_, previousCutoffDay_);
}

// Rebuilds the request list for the selected event: reads the weights, then the event, then scores
// the requests and adds the rows. It does not yield, so unlike UpdateEventList it needs no busy
// flag.
void frmCamperSched::UpdateRequestList() {
    const int selected = lstEvents->ListIndex();
    if (selected < 0) return;
    GetParams();
    {
        const QSignalBlocker block(lstRequests);
        lstRequests->DeleteAllRows();
    }
    // Column 0 is the hidden event number, not the description the user sees.
    eventID_ = lstEvents->Cell(selected, 0).toLongLong();
    Globals::WaitCursor();
    RequestScore::EventInfo event;
    // A failed read and an event that no longer exists end alike: the list stays empty and the
    // cursor is reset.
    if (!RequestScore::ReadEvent(eventID_, event) || !event.found) {
        Globals::ReadyCursor();
        return;
    }
    maxCampers_ = event.MaxCampers;
    categoryID_ = event.CategoryID;
    RequestScore::SetListHeadings(lstRequests);
    QList<RequestScore::Row> rows;
    // The Show All switch beside the request list decides whether all choices are taken in, and
    // the cutoff day read by GetParams goes along with the trip policy. Rows are collected apart
    // from the list box, so a failed build adds none.
    const bool built = RequestScore::BuildList(event, weights_,
                                               {.allChoices = swShowAllChoices->Value(),
                                                .trips = RequestScore::TripPolicy::VisibleSinceCutoff,
                                                .cutoffDay = previousCutoffDay_},
                                               rows);
    if (built) {
        // Covers adding, sorting and clearing the selection, so lstRequests_Change does not run
        // for the intermediate states.
        const QSignalBlocker block(lstRequests);
        for (const RequestScore::Row& r : std::as_const(rows)) {
            // A request without a ticket has number 0 and gets an empty cell instead of a zero.
            RequestScore::AddListRow(lstRequests, r, r.Scheduled,
                                     r.CtktID != 0 ? QString::number(r.CtktID) : QString());
        }
        lstRequests->Sort(kScore, Qt::DescendingOrder);
        // Clears the current row after the sort, so the user starts with nothing selected, in line
        // with the "0 Selected" text that lstEvents_Change sets.
        lstRequests->SetListIndex(-1);
    }
    Globals::ReadyCursor();
}

// Installed as the list's row comparison in the constructor. It hands on both the outcome in
// result and the return value of CompareListRows, so the order is defined in RequestScore alone.
bool frmCamperSched::lstRequests_CompareRows(int row1, int row2, int column, int& result) {
    return RequestScore::CompareListRows(lstRequests, row1, row2, column, result);
}

// Builds the request list anew, since the switch is read there; the event list does not depend on
// it.
void frmCamperSched::swShowAllChoices_Action() {
    UpdateRequestList();
}

void frmCamperSched::cmdParams_Action() {
    WindowDoors::ShowScoring();
}
