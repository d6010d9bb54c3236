// Another user's unit as the server reports it to a writer, forced: a trigger fails the program connection's next
// statement of one kind on a table once, with the number of a deadlock's victim (1213) or of a lock wait given up
// (1205), and the writer is expected to run its unit again.
#pragma once

#include "data/Data_Doors.h"

#include <QString>

#include <gtest/gtest.h>

namespace ForcedConflict {

// The trigger to create (with the fixture's Exec): before each `statement` (INSERT, UPDATE or DELETE) on table.
inline QString Trigger(const QString& table, const QString& statement) {
    return QString(
               "CREATE TRIGGER forced BEFORE %1 ON %2 FOR EACH ROW "
               "IF @vt_conflict = 1213 THEN SET @vt_conflict = 0; "
               "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found'; "
               "ELSEIF @vt_conflict = 1205 THEN SET @vt_conflict = 0; "
               "SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1205, MESSAGE_TEXT = 'Lock wait timeout exceeded'; "
               "END IF")
        .arg(statement, table);
}
inline const char* kDrop = "DROP TRIGGER forced";

// The next statement the trigger sees on the program's connection fails with number.
inline void Arm(int number) {
    EXPECT_TRUE(Data::DBExecute(QString("SET @vt_conflict=%1").arg(number)));
}
// 0 once the forced failure came.
inline qint64 Armed() {
    Data::RowSet rs;
    EXPECT_TRUE(Data::DBSelect(rs, "SELECT COALESCE(@vt_conflict, 0) AS n"));
    return rs.IntegerValue("n");
}

}  // namespace ForcedConflict
