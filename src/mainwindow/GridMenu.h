// The grid's context menu: what each item carries in its data, and the small checks the grid's handlers share.
// Items are recognised by their data, never by their caption, so an event type described "Event" or "Staff" does
// not run the fixed command of that name.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class QAction;

namespace GridMenu {

enum class Command : qint64 {
    None = 0,
    Edit,
    New,
    Group,
    Report,
    Cut,
    Copy,
    Paste,
    PasteContinue,
    FindEvent,
    FindType,  // "Find " and an event type's description: id is the ETypeID
    FindStaff,
    Unschedule,
    ScheduleWithBunk,
    Delete,
    Hidden,  // checked: the check mark the menu was built with
    Continues,
    ContinueAll,
    ShowStaff,
    ShowCampers,
    GoTo,  // code and id name the target record
};

struct Item {
    Command command = Command::None;
    qint64 code = 0;
    qint64 id = 0;
    bool checked = false;
};

QVariant Data(const Item& item);
// An action of another menu, or one without data, reads as Command::None.
Item ItemOf(const QAction* action);

// A user of a department changes only the events of that department's activities (code: the record-type code of
// id, as Events::GetDeptID takes it).
bool DepartmentAllows(qint64 code, qint64 id);
// The IDs of one column of a query's rows, in the order the server gives them; false when it failed.
bool ReadIDs(const QString& sql, const QVariantList& values, const QString& column, QList<qint64>& ids);

}  // namespace GridMenu
