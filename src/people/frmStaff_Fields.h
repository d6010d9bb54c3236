// The person editor's fields read into the person's record, as a save compares, lists and writes them.
#pragma once

#include "people/PersonStore.h"

class frmStaff;

namespace StaffFields {

// The form's values over loaded: a popup with no row chosen keeps the loaded value; popups and numbers are
// listed in the change text as the form shows them. The skills are not read.
People::PersonRecord ReadForm(const frmStaff& w, const People::PersonRecord& loaded);

}  // namespace StaffFields
