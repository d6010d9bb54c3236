// Scoring the free staff members of one event with a weight set (a `param` row): how many more staff the event
// needs, who is free at its camp day and period, and each one's score, best first. No widgets: the "Schedule
// Events" window shows what this gives, and the benchmark runs it alone.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>

namespace MySQL {
class RowSet;
}

namespace StaffScore {

// ---- The weight set ----

struct Weights {
    qint64 Available = 0;
    qint64 NoFree = 0;
    qint64 Bunk = 0;
    qint64 Unit = 0;
    qint64 AdjacentUnit = 0;
    // EGroup and BusySecondary are kept with the set but score nothing: nobody who is busy in the event's period
    // is ever a candidate, and event groups take no part in the score.
    qint64 EGroup = 0;
    qint64 BusySecondary = 0;
    double Skill = 0;
    qint64 Dept = 0;
    qint64 Veteran = 0;
    qint64 XCIT = 0;
    double Interest = 0;
};
// The weights of a `param` row.
Weights ReadWeights(const MySQL::RowSet& rs);

// ---- The event ----

struct EventFacts {
    qint64 EventID = 0;
    qint64 DeptID = 0;
    qint64 ActID = 0;
    qint64 EventStaffCount = 0;  // staff tickets of staff kinds (GetStaffCount)
    qint64 MinStaff = 0;
    qint64 TargetStaff = 0;
    qint64 MaxStaff = 0;
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;
};

// The facts of a row with the columns above (EventStaffCount from GetStaffCount).
EventFacts EventFactsOf(const MySQL::RowSet& rs);

// Which staff number the need counts up to; the window's "How Many" buttons carry these numbers.
enum HowMany : int { NoChoice = 0, Minimum = 1, Target = 2, Maximum = 3 };
// How many more staff the event wants for the choice; 0 without a choice.
qint64 Need(const EventFacts& event, int howMany);

// ---- Candidates and their terms ----

struct Candidate {
    qint64 StaffID = 0;
    qint64 Score = 0;
    qint64 UnitID = 0;
    qint64 BunkID = 0;
    qint64 Dept1ID = 0;
    qint64 Dept2ID = 0;
    qint64 Dept3ID = 0;
    bool Veteran = false;
    bool XCIT = false;
    qint64 Level = 0;     // 0 for a candidate of the fallback (no skill row)
    qint64 Interest = 0;  // 0 for a candidate of the fallback
};

// A candidate from a row of the candidate statements (the person's columns with Level and Interest), its score
// starting at the weight Available.
Candidate CandidateOf(const MySQL::RowSet& rs, qint64 available);

// factor × weight added to the score in floating point, the sum cut toward zero (10 + 3 × 1.5 = 14, -10 + 4.5 = -5).
qint64 AddScaled(qint64 score, qint64 factor, double weight);
// The free-period allowance: the parameter "FreePeriods" read as a number cut toward zero; 0 for no number.
qint64 FreePeriodAllowance(const QString& parameter);
// True when the staff member's counted tickets that day leave no free period.
bool NoFreePeriod(qint64 busyCount, qint64 allowance, qint64 periodCount);

// A unit of the event's bunks with its display order, in the order the units were read.
struct UnitOrder {
    qint64 UnitID = 0;
    qint64 DisplayOrder = 0;
};
// The one display order all the units share; -1 when they differ, 0 for no unit (or a first unit at order 0,
// which the next one then replaces). Neighbouring units count only when this is above 0.
qint64 SharedDisplayOrder(const QList<UnitOrder>& units);

// Skill, department, veteran, former CIT and interest, in that order.
void AddPersonalTerms(Candidate& c, const Weights& w, qint64 eventDeptID);

// What the terms of one scoring look at besides the candidates themselves.
struct Surroundings {
    qint64 periodCount = 0;                // periods of the activity type
    qint64 allowance = 0;                  // FreePeriodAllowance
    QHash<qint64, qint64> busyCounts;      // counted staff tickets on the event's day, by staff member
    QList<qint64> bunks;                   // the bunk of each of the event's bunk tickets
    QList<UnitOrder> units;                // the distinct units of those bunks
    qint64 higherUnit = 0, lowerUnit = 0;  // the neighbours of a shared display order above 0, else 0
};
// Adds every term to the candidates' scores (each starting at the weight Available).
void AddTerms(QVector<Candidate>& candidates, const Weights& w, qint64 eventDeptID, const Surroundings& s);

// The score as the list shows it: at least four digits, a minus sign in front of a negative score.
QString ScoreText(qint64 score);
// The skill level, " / " and the interest mark.
QString SkillText(qint64 level, qint64 interest);

// Best first; equal scores keep their order.
void SortBestFirst(QVector<Candidate>& candidates);

// ---- One scoring ----

struct Result {
    enum Outcome {
        Failed,       // a select failed: the door has told the user, nothing else is shown
        NoWeightSet,  // "No parameters selected."
        NoEvent,      // "No event selected."
        NoNeed,       // "No staff needed for this event."
        NoStaff,      // "No staff available."
        Scored,
    };
    Outcome outcome = Failed;
    qint64 need = 0;
    QVector<Candidate> candidates;  // in the candidate query's order, one per staff member
};

// The label text of an outcome that lists nobody; empty for Failed and Scored.
QString OutcomeText(Result::Outcome outcome);

// Scores every free staff member for the event with the weight set. Statements: a fixed number per call, none per
// candidate.
Result Score(qint64 eventID, qint64 paramID, int howMany);

// ---- The automatic run over many events ----

// What scoring a run's events and scheduling their staff asks for, read once in a few statements. Each event is
// then scored in memory as Score scores it, with the staff the run has scheduled so far counted as if their tickets
// stood; the run's tickets are written together, as one step, when it ends.
class Run {
public:
    // Reads the weight set and what the events ask for. False when a read failed (the user has been told); the
    // run then answers every event it was given as a failed read.
    bool Read(const QList<qint64>& eventIDs, qint64 paramID);
    bool Covers(qint64 eventID) const { return events_.contains(eventID) || (failed_ && given_.contains(eventID)); }
    bool Failed() const { return failed_; }
    qint64 ParamID() const { return paramID_; }

    // GetEventDesc(eventID, 3, true, true) as it read when the run started.
    QString Description(qint64 eventID) const;
    // The event's staff numbers with its activity's minimum; False when the event has no row with its activity.
    struct StaffNumbers {
        qint64 MinStaff = 0, TargetStaff = 0, MaxStaff = 0, ActMinStaff = 0;
    };
    bool Numbers(qint64 eventID, StaffNumbers& out) const;
    // Score(eventID, ParamID(), howMany) as it would give it with the run's tickets written.
    Result Score(qint64 eventID, int howMany) const;
    // The display names of the candidates, as ReadStaffNames gives them.
    QString Name(qint64 staffID) const { return persons_.value(staffID).name; }

    // Adds the staff to the event as AddStaffTickets would: nobody twice, each checked as it checks (asking, for
    // one who fails, whether to schedule anyway). The tickets are noted for Write.
    void Schedule(qint64 eventID, const QList<qint64>& staffIDs);
    // Writes the noted tickets with their change lines and images in one transaction, in the order they were
    // noted. False when nothing could be stored (the user has been told).
    bool Write();

private:
    struct Event {
        EventFacts facts;
        bool scored = false;   // the event has its activity and department, as Score reads it
        bool numbers = false;  // the event has its activity, as the captions read it
        bool counted = false;  // its tickets count toward the day's free periods
        StaffNumbers staffNumbers;
        QString description, logDescription;
        QList<qint64> bunks;
        QList<UnitOrder> units;
        QSet<qint64> holders;
    };
    struct Person {
        qint64 staffType = 0;
        QDateTime start, end;
        QString name;
    };
    bool ReadAll(const QList<qint64>& eventIDs);

    qint64 paramID_ = 0;
    bool failed_ = false;
    bool weightSet_ = false;
    Weights weights_;
    qint64 periodCount_ = 0;
    qint64 allowance_ = 0;
    QSet<qint64> given_;
    QHash<qint64, Event> events_;
    QHash<qint64, QVector<Candidate>> skilled_;  // by activity, in skill-row order
    QVector<Candidate> staff_;                   // every active staff member, the fallback
    QHash<qint64, Person> persons_;
    QHash<QPair<qint64, qint64>, QSet<qint64>> busy_;  // by camp day and period
    QHash<qint64, QHash<qint64, qint64>> busyCounts_;  // by camp day, then staff member
    QList<UnitOrder> allUnits_;                        // by display order
    QList<QPair<qint64, qint64>> tickets_;             // event and staff member, as noted
};

// ---- Names ----

// The display names of staff-kind persons in one read, as People::GetPersonName gives them without its flags.
// A person who is not found is missing from the map; False when the read failed.
bool ReadStaffNames(const QVector<qint64>& staffIDs, QHash<qint64, QString>& names);

}  // namespace StaffScore
