// Out-of-camp records: the one place the check-in and check-out windows read and write them.
#include "people/CheckInStore.h"

#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Fit.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "data/RecordCodes.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util5.h"

#include <QStringList>

namespace People::CheckInStore {

namespace {

OutOfCampRecord FromRow(const Data::RowSet& rs) {
    OutOfCampRecord r;
    r.id = rs.IntegerValue(QStringLiteral("ID"));
    r.personID = rs.IntegerValue(QStringLiteral("StaffID"));
    r.seq = rs.IntegerValue(QStringLiteral("Seq"));
    r.outBy = rs.IntegerValue(QStringLiteral("OutByUserID"));
    r.inBy = rs.IntegerValue(QStringLiteral("InByUserID"));
    r.outDate = rs.DateTimeValue(QStringLiteral("OutDate"));
    r.inCamp = rs.IntegerValue(QStringLiteral("InCamp")) != 0;
    r.notes = rs.StringValue(QStringLiteral("Notes"));
    r.updateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    r.updateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    return r;
}

// The row as stored now, after the "gone / changed by" check against seq; nullopt with result set otherwise.
std::optional<OutOfCampRecord> ReadForSave(qint64 id, qint64 seq, Data::SaveResult& result) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM outofcamp WHERE `ID`=?"), {id})) return std::nullopt;
    if (const auto refused = Data::ReadForSave(rs, seq)) {
        result = *refused;
        return std::nullopt;
    }
    OutOfCampRecord stored = FromRow(rs);
    rs.Close();
    return stored;
}

}  // namespace

QString NotesLabel() {
    return QStringLiteral("Notes and Expected Return");
}

bool CheckNotes(const QString& notes) {
    return Data::CheckColumnFit(RecordCode::OutOfCamp, QStringLiteral("Notes"), notes, NotesLabel());
}

std::optional<std::vector<AwayPerson>> ListAway() {
    // The rows of the staffnames2 view (a person with a nickname listed under both names), built from the away
    // records outward: the view itself is a union the server makes whole, every person of the season, before the
    // join can pick the few who are away, and the list is read again after every check-in.
    const QString from = QStringLiteral(
        " FROM outofcamp INNER JOIN staff ON staff.StaffID=outofcamp.StaffID WHERE outofcamp.InByUserID=0");
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT outofcamp.ID, outofcamp.StaffID, CONCAT(staff.Lastname, ', ', "
                                           "staff.Firstname) AS DisplayName, outofcamp.OutDate") +
                                from +
                                QStringLiteral(" UNION ALL SELECT outofcamp.ID, outofcamp.StaffID, "
                                               "CONCAT(staff.Nickname, ' (', staff.Lastname, ', ', staff.Firstname, "
                                               "')'), outofcamp.OutDate") +
                                from + QStringLiteral(" AND staff.UseNickname<>0 ORDER BY DisplayName;")))
        return std::nullopt;
    std::vector<AwayPerson> away;
    for (; !rs.AtEnd(); rs.MoveNext())
        away.push_back({rs.IntegerValue(QStringLiteral("ID")), rs.IntegerValue(QStringLiteral("StaffID")),
                        rs.StringValue(QStringLiteral("DisplayName")), rs.DateTimeValue(QStringLiteral("OutDate"))});
    return away;
}

std::optional<OutOfCampRecord> Load(qint64 id) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM outofcamp WHERE ID=?"), {id}) || rs.AtEnd())
        return std::nullopt;
    OutOfCampRecord r = FromRow(rs);
    rs.Close();
    return r;
}

std::optional<bool> IsAway(qint64 personID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs,
                        QStringLiteral("SELECT outofcamp.ID, outofcamp.StaffID, OutDate FROM outofcamp WHERE "
                                       "outofcamp.StaffID=? AND InByUserID=0;"),
                        {personID}))
        return std::nullopt;
    const bool away = !rs.AtEnd();
    rs.Close();
    return away;
}

qint64 FindActive(const QString& first, const QString& last) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE Active<>0 AND FirstName=? AND LastName=?"),
                        {first, last}))
        return -1;
    qint64 found = 0;
    if (!rs.AtEnd()) {
        found = rs.IntegerValue(QStringLiteral("StaffID"));
        rs.MoveNext();
        if (!rs.AtEnd()) found = 0;  // namesakes: the name does not say which one
    }
    rs.Close();
    return found;
}

Data::SaveResult Save(const OutOfCampRecord& edit, const OutOfCampRecord& loaded, bool checkIn, bool& alreadyIn) {
    alreadyIn = false;
    Data::SaveResult result;
    // Gone or saved by another user since it was loaded: refused, the form keeps what was typed.
    const std::optional<OutOfCampRecord> stored = ReadForSave(edit.id, loaded.seq, result);
    if (!stored) return result;
    const QString name = People::GetPersonName(edit.personID, false, false);
    if (checkIn && stored->inBy != 0) {
        alreadyIn = true;
        return result;
    }
    const QDateTime now = Clock::Now();
    Data::ChangeText change(QStringLiteral("Out of Camp record for ") + name);
    change.AddIf(edit.inCamp != stored->inCamp, QStringLiteral("InCamp"), Data::ChangeText::TrueFalse(edit.inCamp));
    change.AddFlagIf(edit.notes.compare(stored->notes, Qt::CaseInsensitive) != 0, QStringLiteral("Notes"));
    Data::SaveColumns columns{{QStringLiteral("StaffID"), edit.personID},
                              {QStringLiteral("InCamp"), qint64(Globals::CBoolByte(edit.inCamp))},
                              {QStringLiteral("Notes"), edit.notes}};
    if (checkIn) {
        change.Add(QStringLiteral("In Date/Time"), Util5::ShortDateTime(now));
        change.Add(QStringLiteral("Checked in by"), DispUtil::GetUserFullname(Data::Session.CurUser));
        columns.append({QStringLiteral("InDate"), now});
        columns.append({QStringLiteral("InByUserID"), Data::Session.CurUser});
    }
    const QString text = change.Finish();

    Log::LogItem(Log::Phase::Before, RecordCode::OutOfCamp, Log::Action::Update, edit.id, text);
    result = Data::SaveVersioned(RecordCode::OutOfCamp, edit.id, loaded.seq, columns);
    if (result.Saved()) Log::LogItem(Log::Phase::After, RecordCode::OutOfCamp, Log::Action::Update, edit.id, text);
    return result;
}

Data::SaveResult CheckOut(const OutOfCampRecord& edit, bool& alreadyOut) {
    Data::SaveResult result;
    bool allocated = true;
    QString text;
    qint64 id = 0;
    // Decided under the person's lock, held to the end of the unit: two users checking the same person out at once
    // make one open record, and the second hears that the person is out.
    const bool stored = Data::RunUnit(QStringLiteral("The check-out"), [&] {
        result = Data::SaveResult();
        alreadyOut = false;
        allocated = true;
        Events::LockedEvents locked;
        if (!Events::LockForTickets({{}, {edit.personID}, {}, true, {}}, locked)) return false;
        if (!locked.persons.contains(edit.personID)) {
            result.status = Data::SaveResult::Status::Gone;
            return false;
        }
        const std::optional<bool> away = IsAway(edit.personID);
        if (!away) return false;
        if (*away) {
            alreadyOut = true;
            return false;
        }
        id = Data::AllocItem(RecordCode::OutOfCamp);
        if (id == 0) {
            allocated = false;
            return false;
        }
        // A new row has the version the window starts from.
        const std::optional<OutOfCampRecord> row = ReadForSave(id, edit.seq, result);
        if (!row) return false;
        QStringList parts{QStringLiteral("Created Out of Camp record for ") +
                          People::GetPersonName(edit.personID, false, false)};
        if (row->outBy != Data::Session.CurUser)
            parts << QStringLiteral("Checked out by: ") + DispUtil::GetUserFullname(Data::Session.CurUser);
        parts << QStringLiteral("Out Date/Time: ") + edit.outDate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (row->inCamp != edit.inCamp) parts << QStringLiteral("InCamp: ") + Data::ChangeText::TrueFalse(edit.inCamp);
        if (edit.notes.compare(row->notes, Qt::CaseInsensitive) != 0) parts << QStringLiteral("Notes");
        text = parts.join(QStringLiteral("; "));
        Log::LogItem(Log::Phase::Before, RecordCode::OutOfCamp, Log::Action::Update, id, text);
        result = Data::SaveVersioned(RecordCode::OutOfCamp, id, edit.seq,
                                     {{QStringLiteral("StaffID"), edit.personID},
                                      {QStringLiteral("OutByUserID"), Data::Session.CurUser},
                                      {QStringLiteral("OutDate"), edit.outDate},
                                      {QStringLiteral("InCamp"), qint64(Globals::CBoolByte(edit.inCamp))},
                                      {QStringLiteral("Notes"), edit.notes}});
        return result.Saved();
    });
    if (!allocated) Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to create outofcamp record"));
    if (!stored) {
        // A refusal keeps its reason; a unit that failed after the row's save stored nothing of it.
        if (result.Saved()) result = Data::SaveResult();
        return result;
    }
    Log::LogItem(Log::Phase::After, RecordCode::OutOfCamp, Log::Action::Update, id, text);
    return result;
}

}  // namespace People::CheckInStore
