#include "mainwindow/GridMenu.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "events/Events.h"

#include <QAction>

namespace GridMenu {

QVariant Data(const Item& item) {
    return QVariantList{qint64(item.command), item.code, item.id, item.checked};
}

Item ItemOf(const QAction* action) {
    if (!action) return {};
    const QVariantList v = action->data().toList();
    if (v.size() != 4) return {};
    return {Command(v[0].toLongLong()), v[1].toLongLong(), v[2].toLongLong(), v[3].toBool()};
}

bool DepartmentAllows(qint64 code, qint64 id) {
    return Data::CurUserDeptID == 0 || Events::GetDeptID(id, code) == Data::CurUserDeptID;
}

bool ReadIDs(const QString& sql, const QVariantList& values, const QString& column, QList<qint64>& ids) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, values)) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(column);
    return true;
}

}  // namespace GridMenu
