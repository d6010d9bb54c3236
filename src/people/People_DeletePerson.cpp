// Deleting a person with every row that refers to it, each removal logged so it can be undone row by row.
#include "data/Data_Change.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Batch.h"
#include "data/Data_Transaction.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log_Batch.h"
#include "log/Log.h"
#include "people/People.h"
#include "people/People_Sets.h"
#include "util/Util5.h"
#include "platform/Guards.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace People {

namespace {

// One table of the set deletion: its rows of all the persons read in one select, their lines added person by
// person, then all their rows of the table removed in one statement. events: the rows name an event, described in
// one read.
struct SetStep {
    const char* table;
    const char* personColumn;
    const char* keyColumn;
    qint64 code;
    bool events = false;
};

using Texts = QHash<qint64, QString>;
// A row's change line from the row's person (its name) and, for an event step, the events' descriptions.
using LineText = std::function<QString(const QString& name, qint64 eventID, const Texts& descs)>;

// The rows of one table for many persons, by person in key order, and their events in the order first met.
struct PersonRows {
    QHash<qint64, QList<QPair<qint64, qint64>>> byPerson;  // key, event
    QList<qint64> keys, events;
};

bool ReadRows(const QString& sql, const QString& key, const QString& person, const QString& event,
              const QList<qint64>& persons, PersonRows& out) {
    QSet<qint64> seen;
    return Data::DBSelectIn(sql, persons, [&](Data::RowSet& rs) {
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const qint64 id = rs.IntegerValue(key);
            const qint64 e = event.isEmpty() ? 0 : rs.IntegerValue(event);
            out.byPerson[rs.IntegerValue(person)].append({id, e});
            out.keys << id;
            if (!event.isEmpty() && !seen.contains(e)) {
                seen.insert(e);
                out.events << e;
            }
        }
    });
}

// False when the deletion must stop (and roll back): a failed read or write.
bool TakeAndRemove(const SetStep& step, const QList<qint64>& persons, const Texts& names, Log::Batch& images,
                   QHash<qint64, Log::Batch>& lines, const LineText& text) {
    const QString table = QString::fromLatin1(step.table);
    const QString column = QString::fromLatin1(step.personColumn);
    const QString key = QString::fromLatin1(step.keyColumn);
    PersonRows rows;
    if (!ReadRows(
            QStringLiteral("SELECT %1, %2%3 FROM %4 WHERE %2 IN (%5) ORDER BY %1")
                .arg(key, column, step.events ? QStringLiteral(", EventID") : QString(), table, QStringLiteral("%1")),
            key, column, step.events ? QStringLiteral("EventID") : QString(), persons, rows))
        return false;
    if (rows.keys.isEmpty()) return true;
    const Texts descs = step.events ? Events::GetEventDescs(rows.events, 1, false, true) : Texts{};
    if (!images.TakeImages(step.code, rows.keys)) return false;
    for (qint64 p : persons)
        for (const auto& [id, event] : rows.byPerson.value(p))
            lines[p].Add(Log::Phase::Delete, step.code, Log::Action::Delete, id, text(names.value(p), event, descs));
    return Data::DBChange(Data::Delete(table).KeyIn(column, persons));
}

}  // namespace

bool DeletePerson(qint64 personID) {
    return DeletePersons({personID}).has_value();
}

std::optional<qsizetype> DeletePersons(const QList<qint64>& personIDs) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "set-job");
    QList<qint64> persons;
    {
        QSet<qint64> seen;
        for (qint64 id : personIDs)
            if (id != 0 && !seen.contains(id)) {
                seen.insert(id);
                persons << id;
            }
    }
    if (persons.isEmpty()) return 0;
    const Texts names = GetPersonNames(persons);
    auto fixed = [](const char* text) {
        return [t = QString::fromLatin1(text)](const QString&, qint64, const Texts&) { return t; };
    };
    auto eventText = [](const char* middle) {
        return [m = QString::fromLatin1(middle)](const QString& name, qint64 event, const Texts& descs) {
            return name + m + descs.value(event);
        };
    };

    Log::Batch images;                // the images of every row removed
    QHash<qint64, Log::Batch> lines;  // each person's lines, written person after person
    QList<QPair<qint64, qint64>> counts;
    qsizetype deleted = 0;
    // A run the server rolls back for a deadlock is run again from nothing.
    const QList<qint64> asked = persons;
    QStringList refusals;  // told once the unit has ended, so that no box waits on the user while rows are held
    const bool stored = Data::RunUnit(QStringLiteral("The deletion"), [&] {
        images = Log::Batch();
        lines.clear();
        counts.clear();
        persons = asked;
        refusals.clear();
        deleted = 0;
        // The lock order: the events of the persons' tickets, then the persons, then the tickets. A ticket another
        // user's writer adds meanwhile waits for the persons' locks and then finds them gone.
        QList<qint64> ticketEvents;
        for (const char* sql : {"SELECT DISTINCT EventID FROM stkt WHERE StaffID IN (%1)",
                                "SELECT DISTINCT EventID FROM ctkt WHERE CamperStaffID IN (%1)"})
            if (!Data::DBSelectIn(QString::fromLatin1(sql), persons, [&](Data::RowSet& rs) {
                    for (; !rs.AtEnd(); rs.MoveNext()) ticketEvents << rs.IntegerValue(QStringLiteral("EventID"));
                }))
                return false;
        Events::LockedEvents locked;
        if (!Events::LockForTickets({ticketEvents, persons, {}, true, {}}, locked)) return false;
        // Medications are first so that a person refused for them keeps every row. Read under the persons' locks
        // with shared locks of their own, so none is added for a person between the check and the deletion.
        if (!Data::Session.PrivMedical) {
            QSet<qint64> holders;
            if (!Data::DBSelectIn(
                    QStringLiteral("SELECT StaffID FROM medication WHERE StaffID IN (%1) LOCK IN SHARE MODE"), persons,
                    [&](Data::RowSet& rs) {
                        for (; !rs.AtEnd(); rs.MoveNext()) holders.insert(rs.IntegerValue(QStringLiteral("StaffID")));
                    }))
                return false;
            QList<qint64> allowed;
            for (qint64 p : std::as_const(persons)) {
                if (!holders.contains(p)) {
                    allowed << p;
                    continue;
                }
                refusals << QStringLiteral("You cannot delete ") + names.value(p) +
                                QStringLiteral(
                                    " because there are medications and you are not authorized to "
                                    "change medications.");
            }
            persons = allowed;
            if (persons.isEmpty()) return true;
        }
        const QString slackText = QStringLiteral("Removed slack message for ");
        if (!TakeAndRemove({"medication", "StaffID", "MedID", RecordCode::Medication}, persons, names, images, lines,
                           fixed("Medication Deleted")) ||
            !TakeAndRemove({"missingperson", "StaffID", "MPID", RecordCode::MissingPerson}, persons, names, images,
                           lines, fixed("Missing Person Record")) ||
            !TakeAndRemove({"outofcamp", "StaffID", "ID", RecordCode::OutOfCamp}, persons, names, images, lines,
                           fixed("Out of Camp Record")) ||
            !TakeAndRemove({"gowith", "CamperStaffID", "GoWithID", RecordCode::GoWith, true}, persons, names, images,
                           lines, eventText(" Deleted GoWith for ")) ||
            !TakeAndRemove({"request", "CamperStaffID", "RequestID", RecordCode::CamperRequest, true}, persons, names,
                           images, lines, eventText(" Removed request for ")) ||
            !TakeAndRemove({"slackmsg", "SentToStaffID", "MessageID", RecordCode::SlackMessage}, persons, names, images,
                           lines, [&slackText](const QString& name, qint64, const Texts&) { return slackText + name; }))
            return false;

        // Tickets as the event data layer removes them, each line worded and imaged as there, then handed to its
        // person.
        PersonRows stkts;
        if (!ReadRows(QStringLiteral("SELECT StktID, StaffID FROM stkt WHERE StaffID IN (%1) ORDER BY StktID"),
                      QStringLiteral("StktID"), QStringLiteral("StaffID"), QString(), persons, stkts))
            return false;
        Events::StaffTicketStep staffTickets;
        for (qint64 p : std::as_const(persons))
            for (const auto& t : stkts.byPerson.value(p)) staffTickets.Remove(t.first);
        Log::Batch ticketLines;
        QHash<qint64, qint64> camperOf;
        if (!Events::RemoveCamperTickets(persons, ticketLines, counts, &camperOf) || !staffTickets.Write(&ticketLines))
            return false;
        QHash<QPair<qint64, qint64>, qint64> owner;  // (code, ticket) -> person
        for (auto at = camperOf.cbegin(); at != camperOf.cend(); ++at)
            owner.insert({RecordCode::CamperTicket, at.key()}, at.value());
        for (auto at = stkts.byPerson.cbegin(); at != stkts.byPerson.cend(); ++at)
            for (const auto& t : at.value()) owner.insert({RecordCode::StaffTicket, t.first}, at.key());
        QHash<qint64, Log::Batch> ticketsOf = ticketLines.Split([&owner](qint64 code, qint64 id) {
            return owner.value({code, id});
        });
        for (qint64 p : std::as_const(persons)) lines[p].AddLines(std::move(ticketsOf[p]));

        // Skills with their activities' names from one read, as DeleteSkill words each.
        QHash<qint64, QList<QPair<qint64, QString>>> skills;
        QList<qint64> skillIDs;
        if (!Data::DBSelectIn(QStringLiteral("SELECT skill.SkillID, skill.StaffID, act.`Name` AS ActName FROM skill "
                                             "LEFT JOIN act ON skill.ActID=act.ActID WHERE skill.StaffID IN (%1) "
                                             "ORDER BY skill.SkillID"),
                              persons, [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext()) {
                                      const qint64 id = rs.IntegerValue(QStringLiteral("SkillID"));
                                      skillIDs << id;
                                      skills[rs.IntegerValue(QStringLiteral("StaffID"))].append(
                                          {id, rs.StringValue(QStringLiteral("ActName"))});
                                  }
                              }))
            return false;
        if (!skillIDs.isEmpty()) {
            if (!images.TakeImages(RecordCode::Skill, skillIDs) ||
                !Data::DBChange(Data::Delete(QStringLiteral("skill")).KeyIn(QStringLiteral("SkillID"), skillIDs)))
                return false;
            for (qint64 p : std::as_const(persons))
                for (const auto& [id, act] : skills.value(p))
                    lines[p].Add(Log::Phase::Delete, RecordCode::Skill, Log::Action::Delete, id,
                                 names.value(p) + QStringLiteral(" Deleted Skill/Qualification ") + act);
        }

        QSet<qint64> present;
        if (!Data::DBSelectIn(QStringLiteral("SELECT StaffID FROM staff WHERE StaffID IN (%1)"), persons,
                              [&](Data::RowSet& rs) {
                                  for (; !rs.AtEnd(); rs.MoveNext())
                                      present.insert(rs.IntegerValue(QStringLiteral("StaffID")));
                              }))
            return false;
        QList<qint64> gone;
        for (qint64 p : std::as_const(persons))
            if (present.contains(p)) gone << p;
        if (!gone.isEmpty()) {
            if (!images.TakeImages(RecordCode::Person, gone)) return false;
            for (qint64 p : std::as_const(gone))
                lines[p].Add(Log::Phase::Delete, RecordCode::Person, Log::Action::Delete, p,
                             names.value(p) + QStringLiteral(" Deleted"));
            if (!Data::DBChange(Data::Delete(QStringLiteral("staff")).KeyIn(QStringLiteral("StaffID"), gone)))
                return false;
            deleted = gone.size();
        }
        return true;
    });
    for (const QString& refusal : std::as_const(refusals)) Util5::MessageBox(Util5::Icon::Stop, refusal);
    if (!stored) return std::nullopt;
    if (persons.isEmpty()) return 0;
    for (qint64 p : std::as_const(persons)) images.AddLines(std::move(lines[p]));
    images.Write();
    return deleted;
}

}  // namespace People
