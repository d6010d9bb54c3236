// Bringing the missing-persons window up. Part of the People module; the core never includes this.
#pragma once

namespace People {

// Does nothing while the window this opened is open. Forced: shows the window. Otherwise shows it only when
// unresolved reports of persons in camp exist (People::CountMissingPersons).
void ShowMissingPersons(bool forced);

}  // namespace People
