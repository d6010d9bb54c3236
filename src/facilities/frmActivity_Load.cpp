// Loading the activity of the selected list row into the form.
#include "facilities/frmActivity.h"

#include "app/Data_Doors.h"
#include "app/Data_Session.h"

void frmActivity::UpdateForm() {
    ActID = SelectedActID();
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM act WHERE `ActID`=?"), {ActID})) return;
    if (rs.AtEnd()) {
        // Gone (deleted by another user) or nothing selected: nothing to edit.
        EnableForm(false);
        rs.Close();
        Modified = NameInUse = AbbrevInUse = false;
        return;
    }
    // A user bound to a department may change only that department's activities.
    const bool editable = Data::CurUserDeptID == 0 || rs.IntegerValue(QStringLiteral("DeptID")) == Data::CurUserDeptID;
    // TODO: the fields, the popups, UpdateInfo and the location names.
    Seq = rs.IntegerValue(QStringLiteral("Seq"));
    EnableForm(editable);
    rs.Close();
    // Last: filling the fields raised their change handlers.
    Modified = NameInUse = AbbrevInUse = false;
}
