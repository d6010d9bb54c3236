// Special Processing: deleting chosen staff or campers, every person of the camper side, and every temporary
// event, each with the rows that refer to it.
#include "events/frmSpecial.h"

#include "data/Data_Session.h"
#include "options/Globals.h"
#include "people/People.h"
#include "people/People_Sets.h"
#include "events/Events_gui.h"
#include "util/Util5.h"

#include <QPointer>

void frmSpecial::DeleteChosen(bool staff) {
    if (!MayAct()) return;
    const std::optional<QList<qint64>> picked = Events::PickPersons(staff ? 1 : 3);
    if (!picked) return;
    const QList<qint64> chosen = *picked;
    // One unit for all the chosen: a few statements whatever their number, and nothing half done.
    Globals::WaitCursor();
    const std::optional<qsizetype> deleted = People::DeletePersons(chosen);
    Globals::ReadyCursor();
    // Not stored: the door has told the user, and there is no count to give.
    if (!deleted) return;
    if (!staff || chosen.isEmpty()) return;
    Events::PersonListStale();
    Util5::MessageBox(Util5::Icon::Note,
                      QStringLiteral("Deleted ") + QString::number(*deleted) + QStringLiteral(" Staff"));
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
    if (!Data::Session.PrivMedical) {
        const std::optional<qint64> medications = Events::Special::CamperSideMedications();
        if (!medications) return;
        if (*medications > 0) {
            Util5::MessageBox(Util5::Icon::Stop,
                              QStringLiteral("You cannot delete all Campers because there are medications and you "
                                             "are not authorized to change medications."));
            return;
        }
    }
    Run(Events::Special::DeleteAllCampersAction());
}

void frmSpecial::cmdDelTempEvents_Action() {
    if (!MayAct()) return;
    if (!Confirm(QStringLiteral("Really delete all Temporary Events?"))) return;
    Globals::WaitCursor();
    const bool deleted = Events::Special::DeleteTempEvents();
    Globals::ReadyCursor();
    if (deleted) Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Complete: Deleted all Temporary Events"));
}
