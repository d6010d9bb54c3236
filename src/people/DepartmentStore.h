// Departments: the statements the shared record editor runs for them, and what keeps one from being deleted.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace People::DepartmentStore {

// The list (key, name, "name - description" as ListName) by name, and one department by its key.
QString ListQuery();
QString RecordQuery();

// The names of the department's activities, joined with ", "; nullopt when the read failed.
// locked (for both): read inside the department's deletion, the rows held so that none comes into it before the
// deletion ends.
std::optional<QString> ActivityNames(qint64 deptID, bool locked = false);
// The full names of the persons who hold the department in one of their three slots, joined with ", "; nullopt
// when the read failed.
std::optional<QString> PersonNames(qint64 deptID, bool locked = false);

}  // namespace People::DepartmentStore
