// The main window's grid under the mouse: hit testing, pointer tracking, hover details, clicks and lightning mode.
#include "mainwindow/frmMain.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "util/Data_gui.h"
#include "data/RecordCodes.h"
#include "data/Data_ConnectionLost.h"
#include "events/Events.h"
#include "events/Events_gui.h"
#include "util/Debug.h"
#include "mainwindow/GridCells.h"
#include "mainwindow/GridDialogs.h"
#include "mainwindow/GridHit.h"
#include "mainwindow/GridMenu.h"
#include "mainwindow/GridQuery.h"
#include "options/Globals.h"
#include "people/People.h"
#include "platform/KeepOpen.h"
#include "platform/Canvas.h"
#include "platform/PagePanel.h"
#include "platform/RestartTimer.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace {

constexpr int kEventDetailPage = 0;
constexpr qint64 kScheduleWithBunk = -1;
constexpr qint64 kUnschedule = -2;

const QString kEol = QStringLiteral("\n");

using GridMenu::DepartmentAllows;

}  // namespace

// The clicks' steps that work on the window's state.
struct frmMain::GridInputSteps {
    static bool ShowsCamper(const frmMain& w) {
        return w.GridItemType == RecordCode::Person && w.radCamper(1)->isChecked();
    }

    // An empty cell of a bunk's grid: the bunk joins an event of an activity the user chooses.
    static bool JoinBunkToActivity(frmMain& w) {
        const qint64 act = Data::SelectItem(RecordCode::Activity, false, 0);
        if (act == 0) return true;
        if (!DepartmentAllows(RecordCode::Activity, act)) return true;
        qint64 count = 0;
        if (!GridMenu::CountActivityEvents(w.GridDayOfCamp, w.GridPeriodID, act, count)) return false;
        if (count == 0) {
            Util5::MessageBox(Util5::Icon::Note,
                              QStringLiteral("No ") + Events::GetActName(act) + QStringLiteral(" events found"));
            return true;
        }
        GridDialogs::OpenJoinEvent({.ItemType = RecordCode::Bunk,
                                    .RecordID = w.GridRecordID,
                                    .ActID = act,
                                    .ActLocID = 0,
                                    .DayOfCamp = w.GridDayOfCamp,
                                    .PeriodID = w.GridPeriodID});
        return true;
    }

    // Lightning mode's unschedule: one of the staff member's tickets on the cell's event goes.
    static bool QuickUnschedule(frmMain& w) {
        const qint64 event = w.GridCellValue();
        if (!DepartmentAllows(RecordCode::Event, event)) return true;
        QList<qint64> tickets;
        if (!GridMenu::StaffTickets(event, w.GridRecordID, tickets)) return false;
        // Not removed: the door has told the user, and the grid stays as it is.
        if (!tickets.isEmpty() && !Events::DeleteStaffTicket(tickets.first())) return true;
        w.UpdateGrid();
        return true;
    }

    // Lightning mode with an activity-location: the staff member joins its one visible event at the cell's time, a
    // new one when there is none, or chooses among several.
    static bool QuickAssign(frmMain& w, qint64 actLocID) {
        if (!DepartmentAllows(RecordCode::ActivityLocation, actLocID)) return true;
        // Counted, and made when there is none, under the slot's lock: of two users clicking the slot at once the
        // second joins the first one's event.
        const Events::SlotEvents slot = Events::MakeEventIfEmpty(actLocID, w.GridDayOfCamp, w.GridPeriodID, true, true);
        if (!slot.stored) return false;
        const qint64 level = w.slLevel->value();
        if (slot.made != 0) {
            // Not stored: the door has told the user; the new event is drawn all the same.
            (void)Events::AddStaffTicket(slot.made, w.GridRecordID, level, false, false);
        } else if (slot.events.size() == 1) {
            // Nothing of it stored: the door has told the user, and the grid stays as it is.
            if (!Events::AddStaffTicket(slot.events.first(), w.GridRecordID, level, false, false)) return true;
        } else {
            GridDialogs::OpenJoinEvent({.ItemType = w.GridItemType,
                                        .RecordID = w.GridRecordID,
                                        .ActID = 0,
                                        .ActLocID = actLocID,
                                        .DayOfCamp = w.GridDayOfCamp,
                                        .PeriodID = w.GridPeriodID});
        }
        w.UpdateGrid();
        return true;
    }
};

// ---- Hit test ----

bool frmMain::GridDP(qint64 x, qint64 y) {
    if (Data::Session.CurUser == 0 || GridRecordID == 0) {
        GridPositionValid = false;
        return false;
    }
    const GridHit::Geometry geometry{.margin = Data::Display.GridMarginWidth,
                                     .heading = Data::Display.GridHeadingHeight,
                                     .column = Data::Display.GridColumnWidth,
                                     .row = Data::Display.GridRowHeight,
                                     .col1Day = GridCol1Day,
                                     .seasonDays = Data::Days.MaxWeek * 7,
                                     .rows = GridRowToPerID.size()};
    GridHit::Cell cell{GridDayOfCamp, GridRow};
    const GridHit::Hit hit = GridHit::Locate(geometry, x, y, cell);
    GridDayOfCamp = cell.day;
    GridRow = cell.row;
    if (hit.rowIn) GridPeriodID = GridRowToPerID[GridRow];
    GridPositionValid = hit.Valid();
    // The selection of free activity-locations reads the cell from here.
    Data::MainGrid::DayOfCamp = GridDayOfCamp;
    Data::MainGrid::PeriodID = GridPeriodID;

    QString day;
    QString period;
    if (GridPositionValid) {
        const QDate date = Data::CampDate(0, GridDayOfCamp).date();
        day = Util4::GetDayName(date.dayOfWeek() % 7 + 1, 1) + QLatin1Char(' ') + Util5::ShortDate(date);
        period = Events::GetPeriodName(GridPeriodID);
        lblWDP->setText(day + QStringLiteral(" Period ") + period);
    } else {
        lblWDP->clear();
    }
    if (Data::Session.ShowDebugInfo && hit.changed)
        Debug::Print(GridPositionValid ? QStringLiteral("Mouse position: ") + day + QLatin1Char(' ') + period +
                                             QStringLiteral(" (Row ") + QString::number(GridRow) + QLatin1Char(')')
                                       : QStringLiteral("Mouse position: out of grid"));
    return hit.changed;
}

QString frmMain::GetLevel(qint64 level) const {
    switch (level) {
        case 0:
        case 1:
            return Data::Days.StktLevel1Word;
        case 2:
            return Data::Days.StktLevel2Word;
        case 3:
            return Data::Days.StktLevel3Word;
        default:
            return QString();
    }
}

qint64 frmMain::GridCellValue() const {
    // Days past the season's last one, or a row the last drawing did not have, hold no event.
    return GridCells::At(CEvents, GridDayOfCamp, GridRow);
}

// ---- Hover details ----

void frmMain::HoverTimer() {
    if (!GridDP(GridX, GridY)) return;
    if (!GridPositionValid) return;

    const qint64 value = GridCellValue();
    const QString head = GetColumnHeading(GridDayOfCamp) + QLatin1Char(' ') + Events::GetPeriodName(GridPeriodID);
    QString text;
    if (value > 0) {
        const qint64 campers = Events::GetEventCamperCount(value);
        text = head + kEol + Events::GetEventDesc(value, 4, false, true) + kEol + QString::number(campers) +
               QLatin1Char(' ') + Util5::Plural(QStringLiteral("Camper"), campers);
    } else if (value == 0) {
        text = head + QStringLiteral(": no events");
        if (GridItemType == RecordCode::Person) {
            qint64 bunk = 0;
            if (!GridQuery::BunkOf(GridRecordID, bunk)) return;
            if (bunk != 0) {
                // Hidden events of the bunk are listed too.
                QList<qint64> events;
                if (!GridMenu::BunkEventsAt(GridDayOfCamp, GridPeriodID, bunk, false, events)) return;
                if (!events.isEmpty())
                    text +=
                        kEol + Data::Days.BunkWord + QLatin1Char(' ') + Events::GetBunkName(bunk) + QLatin1Char(':');
                for (const qint64 event : events) text += kEol + Events::GetEventDesc(event, 3, false, true);
            }
        }
    } else {
        GridMenu::CellQuery query;
        query.itemType = GridItemType;
        query.recordID = GridRecordID;
        query.day = GridDayOfCamp;
        query.periodID = GridPeriodID;
        query.asStaff = radCamper(0)->isChecked();
        query.allEvents = chAllEvents->isChecked();
        query.allDept = chAllDept->isChecked();
        query.showHidden = Data::Display.ShowHidden;
        QList<qint64> events;
        // A kind the grid does not show has no details.
        if (!GridMenu::CellEvents(query, events)) return;
        text = head + kEol;
        for (const qint64 event : events) text += Events::GetEventDesc(event, 2, false, true) + kEol;
    }
    txtEventDetail->setPlainText(Util5::E8(text));
    tabEventInfo->SetValue(kEventDetailPage);
}

// ---- Pointer tracking ----

void frmMain::Grid_MouseMove(int x, int y) {
    GridX = x;
    GridY = y;
    timGrid->RunOnce();
}

void frmMain::Grid_MouseEnter() {
    // The pointing hand shows where a click assigns at once: a staff member's grid in lightning mode.
    if (QuickModeEnabled && GridItemType == RecordCode::Person && !radCamper(1)->isChecked())
        Grid->setCursor(Qt::PointingHandCursor);
    else if (!Globals::TabMoveInProgress)
        Grid->setCursor(Qt::ArrowCursor);
}

void frmMain::Grid_MouseExit() {
    if (!Globals::TabMoveInProgress) Grid->setCursor(Qt::ArrowCursor);
}

void frmMain::timGrid_Action() {
    timGrid->SetRunMode(RestartTimer::Mode::Off);
    HoverTimer();
}

// ---- Click ----

bool frmMain::Grid_MouseDown(int x, int y, bool contextual) {
    // A click that assigns or offers a choice may yield: a close asked for meanwhile waits for it.
    const KeepOpen hold(this);
    Grid_MouseMove(x, y);
    GridDP(GridX, GridY);
    if (!GridPositionValid) return true;
    // The context menu acts on the cell just found.
    if (contextual) return false;
    const bool camper = GridInputSteps::ShowsCamper(*this);
    if (Data::Session.PrivUpdate && GridItemType == RecordCode::Person && !camper && QuickModeEnabled)
        return QuickModeClick();

    const qint64 value = GridCellValue();
    if (value > 0) {
        if (camper)
            return GridDialogs::ChooseSignupEvent({.CamperStaffID = GridRecordID,
                                                   .DayOfCamp = GridDayOfCamp,
                                                   .PeriodID = GridPeriodID,
                                                   .EventID = value});
        Events::EditEvent(value);
        return true;
    }
    if (value < 0) {
        if (camper)
            Events::ShowMultipleEvents(RecordCode::Camper, GridRecordID, GridDayOfCamp, GridPeriodID, false);
        else
            Events::ShowMultipleEvents(GridItemType, GridRecordID, GridDayOfCamp, GridPeriodID, chAllDept->isChecked());
        return true;
    }
    if (GridItemType == RecordCode::Bunk && Data::Session.PrivUpdate) return GridInputSteps::JoinBunkToActivity(*this);
    return true;
}

// ---- Lightning mode and scheduling with the bunk ----

bool frmMain::QuickModeClick() {
    if (QuickModeActLocID == kScheduleWithBunk) return ScheduleWithBunk();
    if (QuickModeActLocID == kUnschedule) return GridInputSteps::QuickUnschedule(*this);
    if (QuickModeActLocID > 0) return GridInputSteps::QuickAssign(*this, QuickModeActLocID);
    return true;
}

bool frmMain::ScheduleWithBunk() {
    // The menu and the mode may outlive the login that offered them.
    if (!Data::Session.PrivUpdate) return true;
    if (Data::Session.CurUserDeptID != 0 && !People::InDepartment(GridRecordID, Data::Session.CurUserDeptID))
        return true;
    // A person deleted since the grid was drawn has no bunk either.
    qint64 bunk = 0;
    if (!GridQuery::BunkOf(GridRecordID, bunk)) return false;
    if (bunk == 0) {
        Util5::MessageBox(Util5::Icon::Stop, People::GetPersonName(GridRecordID, false, false) +
                                                 QStringLiteral(" is not in a ") + Data::Days.BunkWord);
        return true;
    }
    QList<qint64> events;
    if (!GridMenu::BunkEventsAt(GridDayOfCamp, GridPeriodID, bunk, true, events)) return false;
    const qint64 level = slLevel->value();
    // A ticket not stored has been told by its door and the other events still get theirs; a lost connection ends
    // the run.
    for (const qint64 event : events)
        if (!Events::AddStaffTicket(event, GridRecordID, level, false, false) && Data::ConnectionLost()) break;
    UpdateGrid();
    return true;
}

void frmMain::UnscheduleCell() {
    const qint64 event = GridCellValue();
    if (!Data::Session.PrivUpdate || event <= 0 || !DepartmentAllows(RecordCode::Event, event)) return;
    QList<qint64> tickets;
    if (GridItemType == RecordCode::Bunk) {
        if (!GridMenu::BunkTickets(event, GridRecordID, tickets)) return;
        if (!tickets.isEmpty() && !Events::DeleteBunkTicket(tickets.first())) return;
    } else if (GridItemType == RecordCode::Person && !radCamper(1)->isChecked()) {
        if (!GridMenu::StaffTickets(event, GridRecordID, tickets)) return;
        if (!tickets.isEmpty() && !Events::DeleteStaffTicket(tickets.first())) return;
    } else if (GridItemType == RecordCode::Person) {
        if (!GridMenu::CamperTickets(event, GridRecordID, tickets)) return;
        if (!tickets.isEmpty() && !Events::DeleteCamperTicket(tickets.first(), true)) return;
    } else {
        return;
    }
    UpdateGrid();
}

void frmMain::DeleteCellEvent() {
    const qint64 event = GridCellValue();
    if (!Data::Session.PrivUpdate || event <= 0 || !DepartmentAllows(RecordCode::Event, event)) return;
    // Not deleted: the door has told the user, and the grid still shows it as stored.
    if (!Events::DeleteEvent(event)) return;
    UpdateGrid();
}
