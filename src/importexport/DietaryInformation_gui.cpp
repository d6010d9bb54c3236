// The export's person picker: the part of the dietary export that opens a window.
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "importexport/DietaryInformation.h"
#include "people/People_gui.h"
#include "people/frmStaffSelect.h"

namespace DietaryExport {

bool Run() {
    // Dietary texts are medical information.
    if (!Data::DatabaseConnected || Data::Session.CurUser == 0 || !Data::Session.PrivMedical) return false;
    if (People::SelectStaff(true, 2, false) == 0) return true;
    // The picked IDs themselves, bound one by one, never the picker's text list.
    const frmStaffSelect* picker = frmStaffSelect::Existing();
    return Write(picker ? picker->SelectedStaffIDs : QList<qint64>());
}

}  // namespace DietaryExport
