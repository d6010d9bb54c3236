// The main window's grid context menu: the schedule commands on the hit-tested cell, then the entries that go to
// the grid of a related record. The menu is built from the database on every opening; each item carries its
// command in its data (GridMenu.h).
#include "mainwindow/frmMain.h"

#include "app/Data_Calendar.h"
#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Session.h"
#include "app/Data_gui.h"
#include "app/RecordCodes.h"
#include "controls/TabStrip.h"
#include "events/Events.h"
#include "events/Events_Report.h"
#include "events/Events_gui.h"
#include "mainwindow/GridCells.h"
#include "mainwindow/GridDialogs.h"
#include "mainwindow/GridMenu.h"
#include "output/vlp.h"
#include "people/People.h"
#include "people/frmFindStaff.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "util/frmSelect.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>

using GridMenu::Command;
using GridMenu::DepartmentAllows;
using GridMenu::Item;

namespace {

// Persons below this kind are staff; campers and the like are 10 and above.
constexpr qint64 kStaffKinds = 10;
// An event's bunks or staff are offered only when there are at most this many.
constexpr qint64 kMostTargets = 5;

const QString kNoEventAnyMore = QStringLiteral("The cut or copied event no longer exists.");

// The cell's event may be changed by this user: a real event of the user's department.
bool MayChangeEvent(qint64 event) {
    return Data::PrivUpdate && event > 0 && DepartmentAllows(RecordCode::Event, event);
}

// "New": staff side of a person's grid, and a department user only on an activity-location of the department.
bool MayCreate(const frmMain& w) {
    if (!Data::PrivUpdate) return false;
    if (w.GridItemType == RecordCode::Person && !w.radCamper(0)->isChecked()) return false;
    if (Data::CurUserDeptID == 0) return true;
    return w.GridItemType == RecordCode::ActivityLocationView &&
           Events::GetDeptID(w.GridRecordID, RecordCode::ActivityLocation) == Data::CurUserDeptID;
}

bool Exists(qint64 event, bool& exists) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID FROM event WHERE EventID=?"), {event})) return false;
    exists = !rs.AtEnd();
    return true;
}

// A new event at the activity-location in the cell; 0 when none could be made (nothing is written then).
qint64 NewEventAt(const frmMain& w, qint64 actLocID) {
    const qint64 event = Data::AllocItem(RecordCode::Event);
    if (event == 0) return 0;
    Events::SetEventActLoc(event, actLocID);
    Events::SetEventDP(event, w.GridDayOfCamp, w.GridPeriodID);
    return event;
}

QString NavigationCaption(const QString& target) {
    return QStringLiteral("Go To ") + target;
}

class MenuBuilder {
public:
    explicit MenuBuilder(QMenu& menu) : menu_(menu) {}
    QAction* Add(const QString& caption, Item item, bool enabled) {
        QAction* action = menu_.addAction(caption);
        action->setData(GridMenu::Data(item));
        action->setEnabled(enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        return action;
    }
    void Separator() { menu_.addSeparator(); }

private:
    QMenu& menu_;
};

// The navigation entries of the grid's kind and cell; false when a query failed.
bool AddNavigation(const frmMain& w, qint64 event, MenuBuilder& menu) {
    const auto goTo = [&](const QString& target, qint64 code, qint64 id) {
        menu.Add(NavigationCaption(target), {.command = Command::GoTo, .code = code, .id = id}, true);
    };
    // A count first, then the list only when the count lies within (least, most].
    const auto counted = [](const QString& countSql, const QString& column, const QVariantList& values, qint64 least,
                            qint64 most, bool& within) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, countSql, values)) return false;
        const qint64 count = rs.AtEnd() ? 0 : rs.IntegerValue(column);
        rs.Close();
        within = count > least && (most < 0 || count <= most);
        return true;
    };
    const auto actLocEntry = [&]() {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT actloc.ActLocID, act.`Name` AS ActName, actloc.`Name` AS ActLocName "
                                           "FROM event INNER JOIN act ON event.ActID=act.ActID INNER JOIN actloc ON "
                                           "event.ActLocID=actloc.ActLocID WHERE EventID=?"),
                            {event}))
            return false;
        if (!rs.AtEnd()) {
            const QString name = (rs.StringValue(QStringLiteral("ActName")) + QLatin1Char(' ') +
                                  rs.StringValue(QStringLiteral("ActLocName")))
                                     .trimmed();
            menu.Add(Data::MenuAmpersand(NavigationCaption(name)),
                     {.command = Command::GoTo,
                      .code = RecordCode::ActivityLocationView,
                      .id = rs.IntegerValue(QStringLiteral("ActLocID"))},
                     true);
        }
        return true;
    };
    // The event's bunks within the limit; skip: a bunk not to offer (the grid's own).
    const auto eventBunks = [&](qint64 least, qint64 skip) {
        bool within = false;
        if (!counted(QStringLiteral("SELECT Count(*) AS BunkCount FROM btkt WHERE EventID=?"),
                     QStringLiteral("BunkCount"), {event}, least, kMostTargets, within))
            return false;
        if (!within) return true;
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT btkt.BunkID, bunk.Name FROM btkt INNER JOIN bunk ON "
                                           "btkt.BunkID=bunk.BunkID WHERE EventID=? ORDER BY DisplayOrder"),
                            {event}))
            return false;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 bunk = rs.IntegerValue(QStringLiteral("BunkID"));
            if (bunk == skip) continue;
            goTo(Data::BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Name")), RecordCode::Bunk, bunk);
        }
        return true;
    };
    const auto persons = [&](const QString& countSql, const QString& listSql, const QVariantList& values, qint64 most) {
        bool within = false;
        if (!counted(countSql, QStringLiteral("StaffCount"), values, 0, most, within)) return false;
        if (!within) return true;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, listSql, values)) return false;
        for (; !rs.AtEnd(); rs.MoveNext())
            goTo(People::PersonDisplayName(rs), RecordCode::Person, rs.IntegerValue(QStringLiteral("StaffID")));
        return true;
    };
    const auto bunkStaff = [&]() {
        return persons(QStringLiteral("SELECT Count(*) AS StaffCount FROM staff WHERE StaffType<? AND Active<>0 AND "
                                      "BunkID=?"),
                       QStringLiteral("SELECT StaffID, Firstname, Lastname, UseNickname, Nickname FROM staff WHERE "
                                      "StaffType<? AND Active<>0 AND BunkID=? ORDER BY Lastname, Firstname"),
                       {kStaffKinds, w.GridRecordID}, -1);
    };

    switch (w.GridItemType) {
        case RecordCode::Bunk:
            if (event > 0 && !(actLocEntry() && eventBunks(1, w.GridRecordID))) return false;
            return bunkStaff();
        case RecordCode::Person: {
            Data::RowSet rs;
            if (!Data::DBSelect(rs,
                                QStringLiteral("SELECT bunk.BunkID, bunk.`Name` FROM staff INNER JOIN bunk ON "
                                               "staff.BunkID=bunk.BunkID WHERE `StaffID`=?"),
                                {w.GridRecordID}))
                return false;
            if (!rs.AtEnd())
                goTo(Data::BunkWord + QLatin1Char(' ') + rs.StringValue(QStringLiteral("Name")), RecordCode::Bunk,
                     rs.IntegerValue(QStringLiteral("BunkID")));
            rs.Close();
            return event <= 0 || actLocEntry();
        }
        case RecordCode::ActivityLocationView:
            if (event <= 0) return true;
            return eventBunks(0, 0) &&
                   persons(QStringLiteral("SELECT Count(*) AS StaffCount FROM stkt INNER JOIN staff ON "
                                          "stkt.StaffID=staff.StaffID WHERE StaffType<? AND EventID=?"),
                           QStringLiteral("SELECT staff.StaffID, Firstname, Lastname, UseNickname, Nickname FROM stkt "
                                          "INNER JOIN staff ON stkt.StaffID=staff.StaffID WHERE StaffType<? AND "
                                          "EventID=? ORDER BY Lastname, Firstname"),
                           {kStaffKinds, event}, kMostTargets);
        default:
            return true;
    }
}

}  // namespace

// ---- Building the menu ----

bool frmMain::Grid_ConstructContextualMenu(QMenu& base, int, int) {
    if (!GridPositionValid) return false;
    const qint64 v = GridCellValue();
    const bool update = Data::PrivUpdate;
    const bool hasEvent = v > 0;

    qint64 eventType = 0;
    QString typeDescription;
    {
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT etype.ETypeID, etype.Description FROM event INNER JOIN etype ON "
                                           "event.ETypeID=etype.ETypeID WHERE event.EventID=?"),
                            {v}))
            return false;
        if (!rs.AtEnd()) {
            eventType = rs.IntegerValue(QStringLiteral("ETypeID"));
            typeDescription = rs.StringValue(QStringLiteral("Description"));
        }
    }
    const bool change = MayChangeEvent(v);
    const bool bunkOrPerson = GridItemType == RecordCode::Bunk || GridItemType == RecordCode::Person;

    MenuBuilder menu(base);
    menu.Add(QStringLiteral("Edit"), {.command = Command::Edit}, hasEvent);
    menu.Add(QStringLiteral("New"), {.command = Command::New}, MayCreate(*this));
    menu.Add(QStringLiteral("Group..."), {.command = Command::Group}, hasEvent);
    menu.Add(QStringLiteral("Report"), {.command = Command::Report}, hasEvent);
    menu.Separator();
    menu.Add(QStringLiteral("Cut"), {.command = Command::Cut}, change);
    menu.Add(QStringLiteral("Copy"), {.command = Command::Copy}, change);
    menu.Add(QStringLiteral("Paste"), {.command = Command::Paste}, update && (CutEventID != 0 || CopyEventID != 0));
    menu.Add(QStringLiteral("Paste && Continue"), {.command = Command::PasteContinue}, update && CopyEventID != 0);
    menu.Separator();
    menu.Add(QStringLiteral("Find Event"), {.command = Command::FindEvent}, update && bunkOrPerson);
    if (eventType != 0)
        menu.Add(QStringLiteral("Find ") + typeDescription, {.command = Command::FindType, .id = eventType},
                 update && (GridItemType == RecordCode::ActivityLocationView || GridItemType == RecordCode::Bunk));
    menu.Add(QStringLiteral("Find Staff"), {.command = Command::FindStaff}, update && hasEvent);
    menu.Add(QStringLiteral("Unschedule"), {.command = Command::Unschedule}, change && bunkOrPerson);
    menu.Add(QStringLiteral("Schedule with ") + Data::BunkWord, {.command = Command::ScheduleWithBunk},
             update && GridItemType == RecordCode::Person &&
                 (Data::CurUserDeptID == 0 || People::InDepartment(GridRecordID, Data::CurUserDeptID)));
    menu.Add(QStringLiteral("Delete"), {.command = Command::Delete}, change);
    menu.Separator();
    const bool hidden = update && hasEvent && GridCells::At(CEventsHidden, GridDayOfCamp, GridRow);
    menu.Add(QStringLiteral("Hidden"), {.command = Command::Hidden, .checked = hidden}, change);
    const bool canContinue = change && Events::EventCanContinue(v, false) != 0;
    const bool continues = canContinue && GridCells::At(CEventsContinues, GridDayOfCamp, GridRow);
    menu.Add(QStringLiteral("Continues"), {.command = Command::Continues, .checked = continues}, canContinue);
    menu.Add(QStringLiteral("Continue All"), {.command = Command::ContinueAll}, canContinue && !continues);
    menu.Separator();
    if (GridItemType == RecordCode::ActivityLocationView && hasEvent) {
        menu.Add(QStringLiteral("Show Staff"), {.command = Command::ShowStaff}, true);
        menu.Add(QStringLiteral("Show Campers"), {.command = Command::ShowCampers}, true);
    }
    return AddNavigation(*this, v, menu);
}

// ---- Carrying out a command ----

namespace {

// "New" on a bunk's or staff member's grid: an event at an activity-location the user picks, or the Join Event
// dialog when that place already has events at the cell's time.
void NewAtChosenPlace(frmMain& w) {
    if (w.GridItemType == RecordCode::Person && w.radCamper(1)->isChecked()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You cannot create a new event for a camper"));
        return;
    }
    const qint64 actLoc = Data::SelectItem(RecordCode::ActivityLocationView, false, 0);
    if (actLoc == 0) return;
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT COUNT(event.EventID) AS EventCount FROM event WHERE DayOfCamp=? AND "
                                       "PeriodID=? AND ActLocID=?"),
                        {w.GridDayOfCamp, w.GridPeriodID, actLoc}))
        return;
    const qint64 count = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("EventCount"));
    rs.Close();
    if (count > 0) {
        GridDialogs::OpenJoinEvent({.ItemType = w.GridItemType,
                                    .RecordID = w.GridRecordID,
                                    .ActID = Util5::GetActID(actLoc),
                                    .ActLocID = actLoc,
                                    .DayOfCamp = w.GridDayOfCamp,
                                    .PeriodID = w.GridPeriodID});
        return;
    }
    const qint64 event = NewEventAt(w, actLoc);
    if (event == 0) return;
    if (w.GridItemType == RecordCode::Bunk)
        Events::AddBunkTicket(event, w.GridRecordID);
    else
        Events::AddStaffTicket(event, w.GridRecordID, 1, false, false);
    w.UpdateGrid();
}

void New(frmMain& w) {
    if (!MayCreate(w)) return;
    w.HoverTimer();
    if (w.GridItemType == RecordCode::ActivityLocationView) {
        const qint64 event = NewEventAt(w, w.GridRecordID);
        if (event == 0) return;
        w.UpdateGrid();
        // A bare event at the place says nothing yet: it opens in the editor for its type, bunks and staff.
        Events::EditEvent(event);
    } else if (w.GridItemType == RecordCode::Bunk || w.GridItemType == RecordCode::Person) {
        NewAtChosenPlace(w);
    }
}

void Paste(frmMain& w, bool andContinue) {
    if (!Data::PrivUpdate) return;
    const qint64 marked = w.CutEventID > 0 ? w.CutEventID : w.CopyEventID;
    if (marked <= 0) return;
    bool exists = false;
    if (!Exists(marked, exists)) return;
    if (!exists) {
        w.CutEventID = 0;
        w.CopyEventID = 0;
        w.lblStatus->setText(kNoEventAnyMore);
        return;
    }
    // Not bound to the user's department: the event was one the user could cut or copy.
    qint64 placed = 0;
    if (w.CutEventID > 0) {
        Events::SetEventDP(w.CutEventID, w.GridDayOfCamp, w.GridPeriodID);
        w.CopyEventID = w.CutEventID;
        w.CutEventID = 0;
        w.lblStatus->clear();
        placed = w.CopyEventID;
    } else {
        placed = Events::CopyEvent(w.CopyEventID);
        if (placed == 0) return;
        Events::SetEventDP(placed, w.GridDayOfCamp, w.GridPeriodID);
    }
    if (andContinue) {
        const qint64 previous = Events::EventCanContinue(placed, true);
        if (previous != 0) Events::ContinueEvent(previous, true);
    }
    w.UpdateGrid();
}

void FindEvent(frmMain& w) {
    if (!Data::PrivUpdate) return;
    w.HoverTimer();
    if (w.GridItemType == RecordCode::Person) {
        GridDialogs::OpenJoinEvent({.ItemType = GridDialogs::kFindEventForPerson,
                                    .RecordID = w.GridRecordID,
                                    .DayOfCamp = w.GridDayOfCamp,
                                    .PeriodID = w.GridPeriodID,
                                    .InDeptVisible = true});
    } else if (w.GridItemType == RecordCode::Bunk) {
        const qint64 actLoc = Data::SelectItem(RecordCode::FreeActivityLocations, false, 0);
        if (actLoc == 0) return;
        const qint64 event = NewEventAt(w, actLoc);
        if (event == 0) return;
        Events::AddBunkTicket(event, w.GridRecordID);
        w.UpdateGrid();
    }
}

// The event-type item: one event of the type at each free activity-location the user picks.
void FindType(frmMain& w, qint64 eventType) {
    if (!Data::PrivUpdate) return;
    if (w.GridItemType != RecordCode::ActivityLocationView && w.GridItemType != RecordCode::Bunk) return;
    if (Data::SelectItem(RecordCode::FreeActivityLocations, true, 0) == 0) return;
    const QList<qint64> chosen = frmSelect::Instance()->SelectedIDs;
    QPointer<frmMain> alive(&w);
    qint64 count = 0;
    for (const qint64 actLoc : chosen) {
        const qint64 event = NewEventAt(w, actLoc);
        if (event == 0) break;
        Events::SetEventType(event, eventType);
        ++count;
        Yield();
        if (!alive) return;
    }
    w.UpdateGrid();
    Util5::MessageBox(
        Util5::Icon::Note,
        QStringLiteral("Created ") + QString::number(count) + Util5::Plural(QStringLiteral(" Event"), count), QString(),
        QString(), QString(), QString(), Util5::Button::First);
}

// Opens a tab for each person of the query's rows and makes the last one current; none leaves no tab current.
void ShowPersons(frmMain& w, const QString& sql, const QString& column, qint64 event) {
    QList<qint64> persons;
    if (!GridMenu::ReadIDs(sql, {event}, column, persons)) return;
    QPointer<frmMain> alive(&w);
    QPointer<TabButton> last;
    for (const qint64 person : persons) {
        last = w.FindTab(RecordCode::Person, person);
        Yield();
        if (!alive) return;
    }
    w.tabMain->SetCurrentButton(last);
}

void ContinueAll(frmMain& w, qint64 event) {
    QPointer<frmMain> alive(&w);
    for (qint64 e = event; e != 0;) {
        e = Events::ContinueEvent(e, true);
        Yield();
        if (!alive) return;
    }
    w.UpdateGrid();
}

void Report(qint64 event) {
    const Params params = MakeParams(&Events::ReportEvent);
    params->SetValue(QStringLiteral("EventID"), event);
    vlp::RunReport(QStringLiteral("Event Report"), vlp::Orientation::Portrait, false, params, true);
}

}  // namespace

bool frmMain::Grid_ContextualMenuAction(QAction* action) {
    if (!GridPositionValid) return false;
    const Item item = GridMenu::ItemOf(action);
    const qint64 v = GridCellValue();
    const bool hasEvent = v > 0;
    switch (item.command) {
        case Command::New:
            New(*this);
            break;
        case Command::Edit:
            if (hasEvent) Events::EditEvent(v);
            break;
        case Command::Report:
            if (hasEvent) Report(v);
            break;
        case Command::Cut:
        case Command::Copy:
            if (!MayChangeEvent(v)) break;
            CutEventID = item.command == Command::Cut ? v : 0;
            CopyEventID = item.command == Command::Copy ? v : 0;
            lblStatus->setText(
                (item.command == Command::Cut ? QStringLiteral("Cut Event: ") : QStringLiteral("Copy Event: ")) +
                Events::GetEventDesc(v, 1, true, true));
            break;
        case Command::Paste:
        case Command::PasteContinue:
            Paste(*this, item.command == Command::PasteContinue);
            break;
        case Command::Hidden:
            if (!MayChangeEvent(v)) break;
            Events::HideEvent(v, !item.checked);
            UpdateGrid();
            break;
        case Command::Continues:
            if (!MayChangeEvent(v)) break;
            Events::ContinueEvent(v, !item.checked);
            UpdateGrid();
            break;
        case Command::ContinueAll:
            if (MayChangeEvent(v)) ContinueAll(*this, v);
            break;
        case Command::Group:
            if (hasEvent) Events::ShowEventGroup(v);
            break;
        case Command::FindEvent:
            FindEvent(*this);
            break;
        case Command::FindType:
            if (item.id != 0) FindType(*this, item.id);
            break;
        case Command::FindStaff:
            if (Data::PrivUpdate && hasEvent) frmFindStaff::Open(v);
            break;
        case Command::Unschedule:
            UnscheduleCell();
            break;
        case Command::ScheduleWithBunk:
            if (GridItemType == RecordCode::Person) ScheduleWithBunk();
            break;
        case Command::Delete:
            DeleteCellEvent();
            break;
        case Command::ShowStaff:
            if (hasEvent)
                ShowPersons(*this, QStringLiteral("SELECT StaffID FROM stkt WHERE EventID=?"),
                            QStringLiteral("StaffID"), v);
            break;
        case Command::ShowCampers:
            if (hasEvent)
                ShowPersons(*this, QStringLiteral("SELECT CamperStaffID FROM ctkt WHERE ctkt.Hidden=0 AND EventID=?"),
                            QStringLiteral("CamperStaffID"), v);
            break;
        case Command::GoTo:
            tabMain->SetCurrentButton(FindTab(item.code, item.id));
            break;
        case Command::None:
            break;
    }
    return false;
}
