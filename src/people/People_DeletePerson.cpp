// Deleting a person with every row that refers to it, each removal logged so it can be undone row by row.
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Batch.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log_Batch.h"
#include "log/Log.h"
#include "people/People.h"
#include "util/Util5.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace People {

namespace {

// One table of the cascade whose rows are logged one by one and then removed in one statement.
struct BulkStep {
    const char* table;
    const char* personColumn;
    const char* keyColumn;
    qint64 code;
};

// Logs every selected row, then removes all of the person's rows of the table. False when the cascade must stop:
// a failed select (the rows were never seen) or a failed delete.
bool LogAndRemove(const BulkStep& step, qint64 personID, const std::function<QString(const Data::RowSet&)>& text,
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
    return Data::DBExecute(
        QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral("=?"), {personID});
}

// The keys of the person's rows of a table whose rows go through their own deletion; false on a failed select.
bool Keys(const QString& sql, const QString& key, qint64 personID, QList<qint64>& out) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {personID})) return false;
    for (; !rs.AtEnd(); rs.MoveNext()) out << rs.IntegerValue(key);
    return true;
}

}  // namespace

void DeletePersonOneByOne(qint64 personID) {
    const QString name = GetPersonName(personID, false, false);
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
    for (qint64 id : ctkts) Events::DeleteCamperTicket(id, false);
    if (!Keys(QStringLiteral("SELECT StktID FROM stkt WHERE StaffID=?"), QStringLiteral("StktID"), personID, stkts))
        return;
    for (qint64 id : stkts) Events::DeleteStaffTicket(id);
    if (!Keys(QStringLiteral("SELECT SkillID FROM skill WHERE StaffID=?"), QStringLiteral("SkillID"), personID, skills))
        return;
    for (qint64 id : skills) DeleteSkill(id);

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID FROM staff WHERE StaffID=?"), {personID}) || rs.AtEnd())
        return;
    rs.Close();
    Log::LogItem(Log::Phase::Delete, RecordCode::Person, Log::Action::Delete, personID,
                 GetPersonName(personID, false, false) + QStringLiteral(" Deleted"));
    Data::DBExecute(QStringLiteral("DELETE FROM staff WHERE StaffID=?"), {personID});
}

namespace {

// One table of the set deletion: its rows read in one select, their lines added to the job's, then all the
// person's rows of the table removed in one statement. events: the rows name an event, described in one read.
struct SetStep {
    const char* table;
    const char* personColumn;
    const char* keyColumn;
    qint64 code;
    bool events = false;
};

// False when the deletion must stop (and roll back): a failed read or write, or a refusal by beforeLogging.
bool TakeAndRemove(const SetStep& step, qint64 personID, Log::Batch& lines,
                   const std::function<QString(const Data::RowSet&, const QHash<qint64, QString>&)>& text,
                   const std::function<bool()>& beforeLogging = {}) {
    const QString table = QString::fromLatin1(step.table);
    const QString column = QString::fromLatin1(step.personColumn);
    const QString key = QString::fromLatin1(step.keyColumn);
    QList<qint64> ids, events;
    QSet<qint64> seen;
    QHash<qint64, QString> texts;
    const QString select =
        QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral("=?");
    {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, select, {personID})) return false;
        if (rs.AtEnd()) return true;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 id = rs.IntegerValue(key);
            ids << id;
            if (!step.events) {
                texts.insert(id, text(rs, {}));
                continue;
            }
            const qint64 event = rs.IntegerValue(QStringLiteral("EventID"));
            if (!seen.contains(event)) {
                seen.insert(event);
                events << event;
            }
        }
    }
    if (beforeLogging && !beforeLogging()) return false;
    if (step.events) {
        // The texts from a second pass over the rows, once their events are described in one read.
        const QHash<qint64, QString> descs = Events::GetEventDescs(events, 1, false, true);
        Data::RowSet rs;
        if (!Data::DBSelect(rs, select, {personID})) return false;
        for (; !rs.AtEnd(); rs.MoveNext()) texts.insert(rs.IntegerValue(key), text(rs, descs));
    }
    if (!lines.TakeImages(step.code, ids)) return false;
    for (qint64 id : std::as_const(ids)) lines.Add(Log::Phase::Delete, step.code, Log::Action::Delete, id, texts[id]);
    return Data::DBExecute(
        QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral("=?"), {personID});
}

}  // namespace

void DeletePerson(qint64 personID) {
    const QString name = GetPersonName(personID, false, false);
    using Texts = QHash<qint64, QString>;
    auto fixed = [](const char* text) {
        return [t = QString::fromLatin1(text)](const Data::RowSet&, const Texts&) { return t; };
    };
    auto eventText = [&name](const char* middle) {
        return [&name, m = QString::fromLatin1(middle)](const Data::RowSet& rs, const Texts& descs) {
            return name + m + descs.value(rs.IntegerValue(QStringLiteral("EventID")));
        };
    };
    auto mayChangeMedications = [&name] {
        if (Data::Session.PrivMedical) return true;
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("You cannot delete ") + name +
                              QStringLiteral(" because there are medications and you are not authorized to change "
                                             "medications."));
        return false;
    };
    const QString slackText = QStringLiteral("Removed slack message for ") + name;

    Log::Batch lines;
    QList<QPair<qint64, qint64>> counts;
    {
        Data::Transaction unit;
        if (unit.Failed()) return;
        // Medications are first so that the refusal changes nothing.
        if (!TakeAndRemove({"medication", "StaffID", "MedID", RecordCode::Medication}, personID, lines,
                           fixed("Medication Deleted"), mayChangeMedications) ||
            !TakeAndRemove({"missingperson", "StaffID", "MPID", RecordCode::MissingPerson}, personID, lines,
                           fixed("Missing Person Record")) ||
            !TakeAndRemove({"outofcamp", "StaffID", "ID", RecordCode::OutOfCamp}, personID, lines,
                           fixed("Out of Camp Record")) ||
            !TakeAndRemove({"gowith", "CamperStaffID", "GoWithID", RecordCode::GoWith, true}, personID, lines,
                           eventText(" Deleted GoWith for ")) ||
            !TakeAndRemove({"request", "CamperStaffID", "RequestID", RecordCode::CamperRequest, true}, personID, lines,
                           eventText(" Removed request for ")) ||
            !TakeAndRemove({"slackmsg", "SentToStaffID", "MessageID", RecordCode::SlackMessage}, personID, lines,
                           [&slackText](const Data::RowSet&, const Texts&) { return slackText; }))
            return;

        // Tickets as the event data layer removes them, each line worded and imaged as there.
        QList<qint64> ctkts, stkts;
        if (!Keys(QStringLiteral("SELECT CtktID FROM ctkt WHERE CamperStaffID=? ORDER BY CtktID"),
                  QStringLiteral("CtktID"), personID, ctkts) ||
            !Events::RemoveCamperTickets(ctkts, lines, counts) ||
            !Keys(QStringLiteral("SELECT StktID FROM stkt WHERE StaffID=? ORDER BY StktID"), QStringLiteral("StktID"),
                  personID, stkts))
            return;
        Events::StaffTicketStep staffTickets;
        for (qint64 id : std::as_const(stkts)) staffTickets.Remove(id);
        if (!staffTickets.Write(&lines)) return;

        // Skills with their activities' names from one read, as DeleteSkill words each.
        QList<qint64> skills;
        QHash<qint64, QString> skillTexts;
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT skill.SkillID, act.`Name` AS ActName FROM skill LEFT JOIN act ON "
                                           "skill.ActID=act.ActID WHERE skill.StaffID=? ORDER BY skill.SkillID"),
                            {personID}))
            return;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 id = rs.IntegerValue(QStringLiteral("SkillID"));
            skills << id;
            skillTexts.insert(
                id, name + QStringLiteral(" Deleted Skill/Qualification ") + rs.StringValue(QStringLiteral("ActName")));
        }
        rs.Close();
        if (!skills.isEmpty()) {
            if (!lines.TakeImages(RecordCode::Skill, skills) ||
                !Data::DBExecuteIn(QStringLiteral("DELETE FROM skill WHERE SkillID IN (%1)"), skills))
                return;
            for (qint64 id : std::as_const(skills))
                lines.Add(Log::Phase::Delete, RecordCode::Skill, Log::Action::Delete, id, skillTexts[id]);
        }

        QList<qint64> person;
        if (!Keys(QStringLiteral("SELECT StaffID FROM staff WHERE StaffID=?"), QStringLiteral("StaffID"), personID,
                  person))
            return;
        if (!person.isEmpty()) {
            if (!lines.TakeImages(RecordCode::Person, person)) return;
            lines.Add(Log::Phase::Delete, RecordCode::Person, Log::Action::Delete, personID,
                      name + QStringLiteral(" Deleted"));
            if (!Data::DBExecute(QStringLiteral("DELETE FROM staff WHERE StaffID=?"), {personID})) return;
        }
        if (!unit.Commit()) return;
    }
    Events::DropCamperCounts(counts);
    lines.Write();
}

}  // namespace People
