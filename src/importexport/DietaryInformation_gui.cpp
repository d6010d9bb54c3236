// The export's person picker: the part of the dietary export that opens a window.
#include "data/Data_Doors.h"
#include "importexport/DietaryInformation.h"
#include "people/People_gui.h"

namespace DietaryExport {

bool Run() {
    // Open to every user, as the person editor shows the diet to all: the file is made for the kitchen.
    if (People::SelectStaff(true, 2, false) == 0) return true;
    // The picked IDs themselves, bound one by one, never the picker's text list.
    return Write(People::PickedStaffIDs());
}

}  // namespace DietaryExport
