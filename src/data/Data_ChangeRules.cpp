#include "data/Data_ChangeRules.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "platform/Clock.h"

namespace Data {

bool VersionedTable(const QString& table) {
    const RecordCode::Entry* entry = RecordCode::FindTable(table);
    if (!entry) return false;
    const qint64 code = qint64(entry->code);
    if (code == RecordCode::BunkTicket || code == RecordCode::StaffTicket || code == RecordCode::CamperTicket)
        return false;
    return FindSchemaColumn(code, GetKeyFieldName(code)) != nullptr;
}

VersionStamp TakeVersion(const Update& update, const std::source_location&) {
    VersionStamp stamp;
    if (update.KeepsVersion() || update.Assigns(QStringLiteral("Seq")) || !VersionedTable(update.Table())) return stamp;
    const RowChoice& rows = update.Rows();
    if (!rows.keyColumn.isEmpty() && !rows.byKeys) NoteNewVersion(update.Table(), rows.keyValue.toLongLong());
    stamp.raise = true;
    stamp.updateBy = Session.CurUser;
    stamp.updateDate = Clock::Now();
    return stamp;
}

bool RefusedUnversioned(const Update&, const std::source_location&) {
    return false;  // the execute door's own check refuses it
}

void NoteDelete(const QString&, const QString&, const std::source_location&) {}

bool SendChange(const QString& sql, const QVariantList& values, const QStringList&, const std::source_location& where) {
    return DBExecute(sql, values, where);
}

}  // namespace Data
