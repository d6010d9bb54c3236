// The main window's grid context menu: the schedule commands on the hit-tested cell, then the entries that go to
// the grid of a related record. The menu is built from the database on every opening; each item carries its
// command in its data (GridMenu.h).
#include "mainwindow/frmMain.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "util/Data_gui.h"
#include "data/RecordCodes.h"
#include "controls/TabStrip.h"
#include "events/Events.h"
#include "events/Events_Meanwhile.h"
#include "reports/Events_Report.h"
#include "platform/KeepOpen.h"
#include "events/Events_gui.h"
#include "mainwindow/GridCells.h"
#include "mainwindow/GridDialogs.h"
#include "mainwindow/GridMenu.h"
#include "output/vlp.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "util/Util5.h"
#include "util/Yield.h"
#include "data/Data_Lookups.h"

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
    return Data::Session.PrivUpdate && event > 0 && DepartmentAllows(RecordCode::Event, event);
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

void Report(qint64 event) {
    const Params params = MakeParams(&Events::ReportEvent);
    params->SetValue(QStringLiteral("EventID"), event);
    vlp::RunReport(QStringLiteral("Event Report"), vlp::Orientation::Portrait, false, params, true);
}

}  // namespace

// The menu's steps that work on the window's state.
struct frmMain::GridMenuSteps {
    // "New": staff side of a person's grid, and a department user only on an activity-location of the department.
    static bool MayCreate(const frmMain& w) {
        if (!Data::Session.PrivUpdate) return false;
        if (w.GridItemType == RecordCode::Person && !w.radCamper(0)->isChecked()) return false;
        if (Data::Session.CurUserDeptID == 0) return true;
        return w.GridItemType == RecordCode::ActivityLocationView &&
               Events::GetDeptID(w.GridRecordID, RecordCode::ActivityLocation) == Data::Session.CurUserDeptID;
    }

    // A new event at the activity-location in the cell; 0 when none could be made (nothing is written then).
    static qint64 NewEventAt(const frmMain& w, qint64 actLocID) {
        return Events::MakeEvent(actLocID, w.GridDayOfCamp, w.GridPeriodID);
    }

    // The navigation entries of the grid's kind and cell; false when a query failed.
    static bool AddNavigation(const frmMain& w, qint64 event, MenuBuilder& menu) {
        const auto goTo = [&](const QString& target, qint64 code, qint64 id) {
            menu.Add(NavigationCaption(target), {.command = Command::GoTo, .code = code, .id = id}, true);
        };
        const auto actLocEntry = [&]() {
            std::optional<GridMenu::Target> place;
            if (!GridMenu::EventPlace(event, place)) return false;
            if (place)
                menu.Add(Data::MenuAmpersand(NavigationCaption(place->name)),
                         {.command = Command::GoTo, .code = RecordCode::ActivityLocationView, .id = place->id}, true);
            return true;
        };
        // The event's bunks within the limit; skip: a bunk not to offer (the grid's own).
        const auto eventBunks = [&](qint64 least, qint64 skip) {
            QList<GridMenu::Target> bunks;
            if (!GridMenu::EventBunks(event, least, kMostTargets, bunks)) return false;
            for (const GridMenu::Target& bunk : bunks) {
                if (bunk.id == skip) continue;
                goTo(Data::Days.BunkWord + QLatin1Char(' ') + bunk.name, RecordCode::Bunk, bunk.id);
            }
            return true;
        };
        const auto persons = [&](bool read, const QList<GridMenu::Target>& staff) {
            if (!read) return false;
            for (const GridMenu::Target& person : staff) goTo(person.name, RecordCode::Person, person.id);
            return true;
        };
        const auto bunkStaff = [&]() {
            QList<GridMenu::Target> staff;
            const bool read = GridMenu::BunkStaff(w.GridRecordID, kStaffKinds, -1, staff);
            return persons(read, staff);
        };

        switch (w.GridItemType) {
            case RecordCode::Bunk:
                if (event > 0 && !(actLocEntry() && eventBunks(1, w.GridRecordID))) return false;
                return bunkStaff();
            case RecordCode::Person: {
                std::optional<GridMenu::Target> bunk;
                if (!GridMenu::PersonBunk(w.GridRecordID, bunk)) return false;
                if (bunk) goTo(Data::Days.BunkWord + QLatin1Char(' ') + bunk->name, RecordCode::Bunk, bunk->id);
                return event <= 0 || actLocEntry();
            }
            case RecordCode::ActivityLocationView:
                if (event <= 0) return true;
                if (!eventBunks(0, 0)) return false;
                {
                    QList<GridMenu::Target> staff;
                    const bool read = GridMenu::EventStaff(event, kStaffKinds, kMostTargets, staff);
                    return persons(read, staff);
                }
            default:
                return true;
        }
    }

    // "New" on a bunk's or staff member's grid: an event at an activity-location the user picks, or the Join Event
    // dialog when that place already has events at the cell's time.
    static void NewAtChosenPlace(frmMain& w) {
        if (w.GridItemType == RecordCode::Person && w.radCamper(1)->isChecked()) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You cannot create a new event for a camper"));
            return;
        }
        const qint64 actLoc = Data::SelectItem(RecordCode::ActivityLocationView, false, 0);
        if (actLoc == 0) return;
        // Counted, and made when there is none, under the slot's lock: of two users making one there at once the
        // second is offered the first one's event to join.
        const Events::SlotEvents slot = Events::MakeEventIfEmpty(actLoc, w.GridDayOfCamp, w.GridPeriodID, false, false);
        if (!slot.stored) return;
        if (slot.made == 0) {
            GridDialogs::OpenJoinEvent({.ItemType = w.GridItemType,
                                        .RecordID = w.GridRecordID,
                                        .ActID = Util5::GetActID(actLoc),
                                        .ActLocID = actLoc,
                                        .DayOfCamp = w.GridDayOfCamp,
                                        .PeriodID = w.GridPeriodID});
            return;
        }
        const qint64 event = slot.made;
        // Not stored: the door has told the user; the new event is drawn all the same.
        (void)(w.GridItemType == RecordCode::Bunk ? Events::AddBunkTicket(event, w.GridRecordID)
                                                  : Events::AddStaffTicket(event, w.GridRecordID, 1, false, false));
        w.UpdateGrid();
    }

    static void New(frmMain& w) {
        if (!MayCreate(w)) return;
        w.HoverTimer();
        if (w.GridItemType == RecordCode::ActivityLocationView) {
            const qint64 event = NewEventAt(w, w.GridRecordID);
            // The bare event stands in its cell; the user opens it with "Edit" to fill it in.
            if (event == 0) return;
            w.UpdateGrid();
        } else if (w.GridItemType == RecordCode::Bunk || w.GridItemType == RecordCode::Person) {
            NewAtChosenPlace(w);
        }
    }

    static void Paste(frmMain& w, bool andContinue) {
        if (!Data::Session.PrivUpdate) return;
        // A copy yields per ticket: a close asked for meanwhile waits for the paste to end.
        const KeepOpen hold(&w);
        const qint64 marked = w.CutEventID > 0 ? w.CutEventID : w.CopyEventID;
        if (marked <= 0) return;
        bool exists = false;
        if (!GridMenu::EventExists(marked, exists)) return;
        if (!exists) {
            w.CutEventID = 0;
            w.CopyEventID = 0;
            w.lblStatus->setText(kNoEventAnyMore);
            return;
        }
        // Not bound to the user's department: the event was one the user could cut or copy.
        qint64 placed = 0;
        if (w.CutEventID > 0) {
            // Not moved: the door has told the user, and the cut mark stays for another try.
            if (!Events::SetEventDP(w.CutEventID, w.GridDayOfCamp, w.GridPeriodID)) return;
            w.CopyEventID = w.CutEventID;
            w.CutEventID = 0;
            w.lblStatus->clear();
            placed = w.CopyEventID;
        } else {
            placed = Events::CopyEventTo(w.CopyEventID, w.GridDayOfCamp, w.GridPeriodID);
            if (placed == 0) return;
        }
        if (andContinue) {
            const qint64 previous = Events::EventCanContinue(placed, true);
            if (previous != 0) Events::ContinueEvent(previous, true);
        }
        w.UpdateGrid();
    }

    static void FindEvent(frmMain& w) {
        if (!Data::Session.PrivUpdate) return;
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
            // Free when the list was shown; judged again as the event is made, after the pick.
            bool taken = false;
            const qint64 event = Events::MakeEventIfFree(actLoc, w.GridDayOfCamp, w.GridPeriodID, taken);
            if (taken)
                Util5::MessageBox(Util5::Icon::Stop, Events::NoLongerFree(actLoc, w.GridDayOfCamp, w.GridPeriodID));
            if (event == 0) {
                if (taken) w.UpdateGrid();
                return;
            }
            // Not stored: the door has told the user; the new event is drawn all the same.
            (void)Events::AddBunkTicket(event, w.GridRecordID);
            w.UpdateGrid();
        }
    }

    // The event-type item: one event of the type at each free activity-location the user picks.
    static void FindType(frmMain& w, qint64 eventType) {
        if (!Data::Session.PrivUpdate) return;
        if (w.GridItemType != RecordCode::ActivityLocationView && w.GridItemType != RecordCode::Bunk) return;
        if (Data::SelectItem(RecordCode::FreeActivityLocations, true, 0) == 0) return;
        const QList<qint64> chosen = Data::SelectedIDs();
        QPointer<frmMain> alive(&w);
        qint64 count = 0;
        QStringList taken;
        QList<qint64> made;
        for (const qint64 actLoc : chosen) {
            // Free when the list was shown; judged again as each event is made, after the pick: taken by another
            // user's event, not by one this run made at another place of the location.
            bool busy = false, gone = false;
            const qint64 event = Events::MakeEventIfFree(actLoc, w.GridDayOfCamp, w.GridPeriodID, busy, made, &gone);
            if (busy) {
                taken << Events::NoLongerFree(actLoc, w.GridDayOfCamp, w.GridPeriodID);
                continue;
            }
            // A place deleted meanwhile has been told; the others are still made.
            if (gone) continue;
            if (event == 0) break;
            made << event;
            // An event left without its type is drawn and counted like the others (the door has told the user).
            (void)Events::SetEventType(event, eventType);
            ++count;
            Yield();
            if (!alive) return;
        }
        w.UpdateGrid();
        if (!taken.isEmpty()) Util5::MessageBox(Util5::Icon::Stop, taken.join(QLatin1Char('\n')));
        Util5::MessageBox(
            Util5::Icon::Note,
            QStringLiteral("Created ") + QString::number(count) + Util5::Plural(QStringLiteral(" Event"), count),
            QString(), QString(), QString(), QString(), Util5::Button::First);
    }

    // Opens a tab for each person of the query's rows and makes the last one current; none leaves no tab current.
    static void ShowPersons(frmMain& w, bool read, const QList<qint64>& persons) {
        if (!read) return;
        QPointer<frmMain> alive(&w);
        QPointer<TabButton> last;
        for (const qint64 person : persons) {
            last = w.FindTab(RecordCode::Person, person);
            Yield();
            if (!alive) return;
        }
        w.tabMain->SetCurrentButton(last);
    }

    static void ContinueAll(frmMain& w, qint64 event) {
        QPointer<frmMain> alive(&w);
        for (qint64 e = event; e != 0;) {
            e = Events::ContinueEvent(e, true);
            Yield();
            if (!alive) return;
        }
        w.UpdateGrid();
    }
};

// ---- Building the menu ----

bool frmMain::Grid_ConstructContextualMenu(QMenu& base, int, int) {
    if (!GridPositionValid) return false;
    const qint64 v = GridCellValue();
    const bool update = Data::Session.PrivUpdate;
    const bool hasEvent = v > 0;

    qint64 eventType = 0;
    QString typeDescription;
    if (!GridMenu::EventTypeOf(v, eventType, typeDescription)) return false;
    const bool change = MayChangeEvent(v);
    const bool bunkOrPerson = GridItemType == RecordCode::Bunk || GridItemType == RecordCode::Person;

    MenuBuilder menu(base);
    menu.Add(QStringLiteral("Edit"), {.command = Command::Edit}, hasEvent);
    menu.Add(QStringLiteral("New"), {.command = Command::New}, GridMenuSteps::MayCreate(*this));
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
    menu.Add(QStringLiteral("Schedule with ") + Data::Days.BunkWord, {.command = Command::ScheduleWithBunk},
             update && GridItemType == RecordCode::Person &&
                 (Data::Session.CurUserDeptID == 0 || People::InDepartment(GridRecordID, Data::Session.CurUserDeptID)));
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
    return GridMenuSteps::AddNavigation(*this, v, menu);
}

// ---- Carrying out a command ----

bool frmMain::Grid_ContextualMenuAction(QAction* action) {
    if (!GridPositionValid) return false;
    // Commands that copy, continue, delete or find yield: a close asked for meanwhile waits for the command.
    const KeepOpen hold(this);
    const Item item = GridMenu::ItemOf(action);
    const qint64 v = GridCellValue();
    const bool hasEvent = v > 0;
    switch (item.command) {
        case Command::New:
            GridMenuSteps::New(*this);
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
            GridMenuSteps::Paste(*this, item.command == Command::PasteContinue);
            break;
        case Command::Hidden:
            if (!MayChangeEvent(v)) break;
            // A change not stored has been told, and the grid still shows what is stored.
            if (!Events::HideEvent(v, !item.checked)) break;
            UpdateGrid();
            break;
        case Command::Continues:
            if (!MayChangeEvent(v)) break;
            Events::ContinueEvent(v, !item.checked);
            UpdateGrid();
            break;
        case Command::ContinueAll:
            if (MayChangeEvent(v)) GridMenuSteps::ContinueAll(*this, v);
            break;
        case Command::Group:
            if (hasEvent) Events::ShowEventGroup(v);
            break;
        case Command::FindEvent:
            GridMenuSteps::FindEvent(*this);
            break;
        case Command::FindType:
            if (item.id != 0) GridMenuSteps::FindType(*this, item.id);
            break;
        case Command::FindStaff:
            if (Data::Session.PrivUpdate && hasEvent) People::OpenFindStaff(v);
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
            if (hasEvent) {
                QList<qint64> persons;
                const bool read = GridMenu::EventStaffIDs(v, persons);
                GridMenuSteps::ShowPersons(*this, read, persons);
            }
            break;
        case Command::ShowCampers:
            if (hasEvent) {
                QList<qint64> persons;
                const bool read = GridMenu::EventCamperIDs(v, persons);
                GridMenuSteps::ShowPersons(*this, read, persons);
            }
            break;
        case Command::GoTo:
            tabMain->SetCurrentButton(FindTab(item.code, item.id));
            break;
        case Command::None:
            break;
    }
    return false;
}
