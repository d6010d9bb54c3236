// The medical windows, opened for the windows of other folders, which never include them.
#pragma once

namespace Medical {

// The medical main window, as the login and the office main window's medical button show it.
void ShowMedical();
// The one meal preparation window, made on first use.
void ShowMealPrep();
// The one medications window, made on first use, shown, raised and activated.
void EditMedications();

}  // namespace Medical
