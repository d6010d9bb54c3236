#include "people/People_Missing_gui.h"

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "people/People_Missing.h"
#include "util/WindowDoors.h"

namespace People {

void ShowMissingPersons(bool forced) {
    if (MissingPersonsFormVisible) return;
    // Nobody logged in may see the reports, so nothing opens for them.
    if (Data::Session.CurUser == 0) return;
    // Without a database nothing can be counted; the connection has already said so.
    if (!forced && !Data::DatabaseConnected) return;
    // Unforced, this runs after every drawing of the main grid: one aggregate query and nothing else.
    if (!forced && CountMissingPersons() <= 0) return;
    WindowDoors::ShowMissingPersons();
    MissingPersonsFormVisible = true;
}

}  // namespace People
