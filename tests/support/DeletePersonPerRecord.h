// Deleting a person row by row, table after table, each ticket and skill through its own deletion: the reference
// the set deletion of one and of many persons is compared with (tests) and timed against (benchmarks).
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"
#include "util/Util5.h"
#include "data/Data_Transaction.h"
#include "platform/Guards.h"

#include <QList>
#include <QString>

#include <functional>

namespace DeletePersonPerRecord {

// One table of the cascade whose rows are logged one by one and then removed in one statement.
struct BulkStep {
    const char* table;
    const char* personColumn;
    const char* keyColumn;
    qint64 code;
};

// Logs every selected row, then removes all of the person's rows of the table. False when the cascade must stop:
// a failed select (the rows were never seen) or a failed delete.
inline bool LogAndRemove(const BulkStep& step, qint64 personID, const std::function<QString(const Data::RowSet&)>& text,
                         const std::function<bool(const Data::RowSet&)>& beforeLogging = {}) {
    const QString table = QString::fromLatin1(step.table);
    const QString column = QString::fromLatin1(step.personColumn);
    Data::RowSet rs;
    if (!Data::DBSelect(
            rs, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral("=?"),
            {personID}))
        return false;
    if (rs.AtEnd()) return true;
    if (beforeLogging && !beforeLogging(rs)) return false;
    const QString key = QString::fromLatin1(step.keyColumn);
    for (; !rs.AtEnd(); rs.MoveNext())
        Log::LogItem(Log::Phase::Delete, step.code, Log::Action::Delete, rs.IntegerValue(key), text(rs));
    rs.Close();
    return Data::RunUnit("The rows' removal", [&] {
        const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "per-record-reference");
        return Data::DBExecute(
            QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral("=?"),
            {personID});
    });
}

// The keys of the person's rows of a table whose rows go through their own deletion; false on a failed select.
inline bool Keys(const QString& sql, const QString& key, qint64 personID, QList<qint64>& out) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {personID})) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) out << rs.IntegerValue(key);
    return true;
}

// A person deleted with every row that refers to it, table by table, each ticket and skill through its own
// deletion in a unit of its own: a failed read stops it before the person's row, keeping what went before.
inline void DeletePerson(qint64 personID) {
    const QString name = People::GetPersonName(personID, false, false);
    auto fixed = [](const char* text) { return [t = QString::fromLatin1(text)](const Data::RowSet&) { return t; }; };
    auto eventText = [&name](const char* middle) {
        return [&name, m = QString::fromLatin1(middle)](const Data::RowSet& rs) {
            return name + m + Events::GetEventDesc(rs.IntegerValue(QStringLiteral("EventID")), 1, false, true);
        };
    };
    // Medications are first so that the refusal changes nothing.
    auto mayChangeMedications = [&name](const Data::RowSet&) {
        if (Data::Session.PrivMedical) return true;
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("You cannot delete ") + name +
                              QStringLiteral(" because there are medications and you are not authorized to change "
                                             "medications."));
        return false;
    };
    // A failed select stops the cascade before the person's row: going on would leave rows (medications above
    // all) that refer to a person who no longer exists.
    if (!LogAndRemove({"medication", "StaffID", "MedID", RecordCode::Medication}, personID, fixed("Medication Deleted"),
                      mayChangeMedications))
        return;
    if (!LogAndRemove({"missingperson", "StaffID", "MPID", RecordCode::MissingPerson}, personID,
                      fixed("Missing Person Record")))
        return;
    if (!LogAndRemove({"outofcamp", "StaffID", "ID", RecordCode::OutOfCamp}, personID, fixed("Out of Camp Record")))
        return;
    if (!LogAndRemove({"gowith", "CamperStaffID", "GoWithID", RecordCode::GoWith}, personID,
                      eventText(" Deleted GoWith for ")))
        return;
    if (!LogAndRemove({"request", "CamperStaffID", "RequestID", RecordCode::CamperRequest}, personID,
                      eventText(" Removed request for ")))
        return;
    const QString slackText = QStringLiteral("Removed slack message for ") + name;
    if (!LogAndRemove({"slackmsg", "SentToStaffID", "MessageID", RecordCode::SlackMessage}, personID,
                      [&slackText](const Data::RowSet&) { return slackText; }))
        return;

    // Tickets and skills go through their own deletions, which log them and keep the events' cached quality right.
    // A chain's tickets are rows of the same select, so each is deleted once, in its own turn.
    QList<qint64> ctkts, stkts, skills;
    if (!Keys(QStringLiteral("SELECT CtktID FROM ctkt WHERE CamperStaffID=?"), QStringLiteral("CtktID"), personID,
              ctkts))
        return;
    // The reference's rows are what the tests compare: a failure here shows there.
    for (qint64 id : ctkts) (void)Events::DeleteCamperTicket(id, false);
    if (!Keys(QStringLiteral("SELECT StktID FROM stkt WHERE StaffID=?"), QStringLiteral("StktID"), personID, stkts))
        return;
    for (qint64 id : stkts) (void)Events::DeleteStaffTicket(id);
    if (!Keys(QStringLiteral("SELECT SkillID FROM skill WHERE StaffID=?"), QStringLiteral("SkillID"), personID, skills))
        return;
    for (qint64 id : skills) (void)People::DeleteSkill(id);

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE StaffID=?"), {personID}) || rs.AtEnd())
        return;
    rs.Close();
    Log::LogItem(Log::Phase::Delete, RecordCode::Person, Log::Action::Delete, personID,
                 People::GetPersonName(personID, false, false) + QStringLiteral(" Deleted"));
    (void)Data::RunUnit("The person's removal", [&] {
        const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "per-record-reference");
        return Data::DBExecute(QStringLiteral("DELETE FROM staff WHERE StaffID=?"), {personID});
    });
}

}  // namespace DeletePersonPerRecord
