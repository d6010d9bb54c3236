// The export's person picker: the part of the dietary export that opens a window.
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "importexport/DietaryInformation.h"
#include "importexport/ImportFrame.h"
#include "people/People_gui.h"

namespace DietaryExport {

bool Run() {
    // Dietary texts are medical information.
    if (!ImportFrame::Permitted(Data::Session.PrivMedical, QStringLiteral("Medical"))) return false;
    if (People::SelectStaff(true, 2, false) == 0) return true;
    // The picked IDs themselves, bound one by one, never the picker's text list.
    return Write(People::PickedStaffIDs());
}

}  // namespace DietaryExport
