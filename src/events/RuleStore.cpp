/*
 * Supplies the SELECT statements for the custom rules and turns a full row into a RuleRecord.
 */
#include "events/RuleStore.h"

namespace Events {

QString RuleStore::ListQuery() {
    return QStringLiteral("SELECT `RuleID`,`Name`,`Description` FROM rule ORDER BY `Name`");
}

QString RuleStore::RecordQuery() {
    return QStringLiteral("SELECT * FROM rule WHERE `RuleID`=?");
}

// Needs a row of RecordQuery: ListQuery leaves out Enabled, RuleRecordType and SQL_Statement,
// which are read here.
RuleRecord RuleStore::FromRow(const Data::RowSet& rs) {
    RuleRecord r;
    r.Name = rs.StringValue(QStringLiteral("Name"));
    r.Enabled = rs.IntegerValue(QStringLiteral("Enabled")) != 0;
    r.RuleRecordType = rs.IntegerValue(QStringLiteral("RuleRecordType"));
    r.Description = rs.StringValue(QStringLiteral("Description"));
    r.SQL_Statement = rs.StringValue(QStringLiteral("SQL_Statement"));
    return r;
}

}  // namespace Events
