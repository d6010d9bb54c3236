// Special Processing: deleting chosen staff or campers, every person of the camper side, and every temporary
// event, each with the rows that refer to it.
#include "events/frmSpecial.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "people/People.h"
#include "people/People_gui.h"
#include "people/frmStaffSelect.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QPointer>

namespace {

// The camper side: campers and the CIT and CA kinds.
constexpr qint64 kFirstCamperKind = 10;

const QString kCamperSide = QStringLiteral("StaffID IN (SELECT StaffID FROM staff WHERE StaffType>=?)");
const QString kTempEvents = QStringLiteral("EventID IN (SELECT EventID FROM event WHERE TempEvent<>0)");

}  // namespace

void frmSpecial::DeleteChosen(bool staff) {
    if (!MayAct()) return;
    if (People::SelectStaff(true, staff ? 1 : 3, false) == 0) return;
    frmStaffSelect* picker = frmStaffSelect::Existing();
    if (!picker || picker->Cancelled) return;
    const QList<qint64> chosen = picker->SelectedStaffIDs;
    for (qint64 id : chosen) {
        People::DeletePerson(id);
        Yield();
    }
    if (!staff || chosen.isEmpty()) return;
    if (frmStaffSelect* p = frmStaffSelect::Existing()) p->ListStale = true;
    Util5::MessageBox(Util5::Icon::Note,
                      QStringLiteral("Deleted ") + QString::number(chosen.size()) + QStringLiteral(" Staff"));
}

void frmSpecial::cmdDeleteStaff_Action() {
    DeleteChosen(true);
}

void frmSpecial::cmdDeleteCampers_Action() {
    DeleteChosen(false);
}

void frmSpecial::cmdDeleteAllCampers_Action() {
    if (!MayAct()) return;
    // Removing the medications of every camper-side person takes the right that deleting one person takes.
    if (!Data::PrivMedical) {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(*) AS N FROM medication WHERE ") + kCamperSide,
                            {kFirstCamperKind}))
            return;
        if (!rs.AtEnd() && rs.IntegerValue(QStringLiteral("N")) > 0) {
            Util5::MessageBox(Util5::Icon::Stop,
                              QStringLiteral("You cannot delete all Campers because there are medications and you "
                                             "are not authorized to change medications."));
            return;
        }
    }
    // Every row that names a camper-side person goes before the persons: CITs and CAs hold staff tickets and
    // skills too. The statements stop at a failure, so no person goes while a row still names it.
    Run({QStringLiteral("cmdDeleteAllCampers"),
         QStringLiteral("Really delete all Campers?"),
         QStringLiteral("Delete all Campers"),
         {QStringLiteral("DELETE FROM evq WHERE EventID>0"), QStringLiteral("DELETE FROM gowith"),
          QStringLiteral("DELETE FROM request"), QStringLiteral("DELETE FROM ctkt"),
          QStringLiteral("DELETE FROM missingperson WHERE ") + kCamperSide,
          QStringLiteral("DELETE FROM skill WHERE Permission<>0"),
          QStringLiteral("DELETE FROM medication WHERE ") + kCamperSide,
          QStringLiteral("DELETE FROM stkt WHERE ") + kCamperSide,
          QStringLiteral("DELETE FROM skill WHERE ") + kCamperSide,
          QStringLiteral("DELETE FROM outofcamp WHERE ") + kCamperSide,
          QStringLiteral("DELETE FROM slackmsg WHERE SentToStaffID IN (SELECT StaffID FROM staff WHERE StaffType>=?)"),
          QStringLiteral("DELETE FROM staff WHERE StaffType>=?")},
         QStringLiteral("Complete: Delete all Campers"),
         Special::Order::BoxOnSuccess,
         false,
         {kFirstCamperKind}});
}

void frmSpecial::cmdDelTempEvents_Action() {
    if (!MayAct()) return;
    if (!Confirm(QStringLiteral("Really delete all Temporary Events?"))) return;
    Globals::WaitCursor();
    Log::LogItem(Log::Phase::Before, RecordCode::MessageNote, Log::Action::Note, 0,
                 QStringLiteral("Delete all Temporary Events"));
    // The requests, go-with rows, signup units and missing-person records go too, as a single event's deletion
    // takes them: none may name an event that no longer exists.
    const QStringList dependents = {
        QStringLiteral("DELETE FROM btkt WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM stkt WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM ctkt WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM livecheck WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM medprep WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM evq WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM request WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM gowith WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM signupunit WHERE ") + kTempEvents,
        QStringLiteral("DELETE FROM missingperson WHERE ") + kTempEvents,
    };
    for (const QString& sql : dependents) {
        if (!Data::DBExecute(sql)) {
            Globals::ReadyCursor();
            return;
        }
    }
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT EventID,ChainEventID FROM event WHERE ChainEventID<>0 AND "
                                           "TempEvent=0 AND ChainEventID IN (SELECT EventID FROM event WHERE "
                                           "TempEvent<>0)"))) {
        Globals::ReadyCursor();
        return;
    }
    for (; !rs.AtEnd(); rs.MoveNext()) {
        if (!Data::DBExecute(QStringLiteral("UPDATE event SET ChainEventID=0 WHERE EventID=?"),
                             {rs.IntegerValue(QStringLiteral("EventID"))})) {
            Globals::ReadyCursor();
            return;
        }
        Yield();
    }
    Globals::ReadyCursor();
    if (Data::DBExecute(QStringLiteral("DELETE FROM event WHERE TempEvent<>0")))
        Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Complete: Deleted all Temporary Events"));
}
