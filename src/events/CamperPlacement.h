// Placing many campers into events as one job step: everything the placements can read is read in a few set
// statements, every placement is decided in memory by the same rules as CamperQualified, AddCamperTicket,
// AddCamperTicketGroup and DeleteCamperTicket (the single forms), and the tickets, their change-log lines and
// record images are written at the end, in one transaction. A step that fails or is abandoned writes nothing.
#pragma once

#include "data/Data_Transaction.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

namespace Log {
class Batch;
}

namespace Events {

class CamperPlacement {
public:
    // Reads what placing the campers into the events can touch: the events with their groups (when group is set,
    // inside the active day range) and continuations, the tickets of those events and of the campers and of the
    // campers of the events' bunks, those persons, their permissions and their bunks' signup periods, and the
    // events' descriptions. False when a read failed (the user has been told).
    bool Load(const QList<qint64>& events, const QList<qint64>& campers, bool group);

    // As the single forms answer with what is written so far: GetEventCamperCount, CamperInEvent != 0, and
    // whether the camper holds a visible ticket on a visible event at that time.
    qint64 CamperCount(qint64 eventID) const;
    bool InEvent(qint64 eventID, qint64 camperID) const;
    bool BusyInVisibleEvent(qint64 camperID, qint64 day, qint64 periodID) const;

    // CamperQualified: the reasons stand in QualityInfo.
    bool Qualified(qint64 camperID, qint64 eventID, bool allowOverlap) const;
    // AddCamperTicketGroup when group is set, AddCamperTicket otherwise. A placement that checked the event's room
    // (Room::Checked) is judged again when written, against the campers stored then; the placement's number says
    // afterwards whether it was left out (LeftOut).
    enum class Room { Unchecked, Checked };
    // A placement decided by Qualified and the camper's time (Busy::AnyEvent as the clash test of Qualified sees
    // it, Busy::VisibleEvent as BusyInVisibleEvent does) is judged again when written, under the locks of the
    // event and the camper, on the rows as other users stored them by then: a ticket another user gave the camper
    // meanwhile on another event of that day and period, and every rule of Qualified on the camper's row, his
    // permissions, the event's row and his bunk's signup periods as read then. A placement that fails is left out
    // with its reasons (Refused). For Busy::AnyEvent the overlay rule stands as in Qualified: nothing clashes with
    // an overlay event; Busy::VisibleEvent leaves a camper busy at that time out whatever either event's type, as
    // BusyInVisibleEvent does. Busy::Allowed is judged on Qualified's rules alone: another ticket at that time does
    // not disqualify.
    enum class Busy { Unchecked, AnyEvent, VisibleEvent, Allowed };
    int Place(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 origin, bool group,
              Room room = Room::Unchecked, Busy busy = Busy::Unchecked);

    // The name the caller shows for a camper, for the sentence when another user deleted the camper before Load
    // could read the row.
    void Named(qint64 camperID, const QString& name) { callerNames_.insert(camperID, name); }
    // GetPersonName(camper, false, false) and GetEventDesc(event, 1, true, true) of the persons and events read.
    QString Name(qint64 camperID) const { return persons_.value(camperID).name; }
    QString Desc(qint64 eventID) const { return descs_.value(eventID); }

    // What an editor does to its event's stored tickets, in its order among the placements: a ticket the caller read
    // itself (Load may not have reached it, e.g. one moved meanwhile; nothing when it is known), DeleteCamperTicket
    // (ticket, false) of a known ticket, and a known ticket written again as the editor holds it, with the editor's
    // change-log text (its before image, the row, then the line with its after image).
    void Know(qint64 ctktID, qint64 eventID, qint64 camperID, bool hidden);
    // With a placement, the removal is its own: given back when the placement is left out; followChain as
    // DeleteCamperTicket's.
    void Remove(qint64 ctktID, int placement = -1, bool followChain = false);
    struct Edit {
        qint64 eventID = 0, camperID = 0, choice = 0;
        bool hidden = false, noShow = false;
        qint64 updateBy = 0;
        QDateTime updateDate;
        QString text;
    };
    // False when the ticket is not known or is gone in this step (nothing to write).
    bool Update(qint64 ctktID, const Edit& edit);
    // After Write: the newest ticket of the camper on the event (0: none), as a read ordered by CtktID finds it.
    qint64 Latest(qint64 eventID, qint64 camperID) const;

    // Change lines of the caller's own that stand at this point among the placements' lines: add puts them into the
    // batch given to Write, once the step is stored and the placements' lines before them are in it.
    void Between(std::function<void()> add);

    // Writes the decided tickets, deletions and cache drops in one transaction, then their change-log lines; with
    // lines given, the lines and their images go into it for the caller to write once its own unit is stored.
    // Under the locks of the events written to, what other users stored meanwhile is read first: a camper who holds
    // a visible ticket there by now keeps that one (nothing is written or logged for the placement's ticket), and
    // an event into which room-checked placements go takes them only while its campers as stored then, with the
    // step's own, stay within its maximum; the latest ones that no longer fit are left out whole. False when
    // nothing was stored (the user has been told).
    // length: a one-click window's step waits on other users as a save does; a job's as a job's step.
    bool Write(Log::Batch* lines = nullptr, Data::UnitLength length = Data::UnitLength::Job);
    // Runs as a write begins, before its unit opens: the seam where a test lets another user work between a job's
    // reads and its write.
    static inline std::function<void()> BeforeWrite;
    // The step's tickets still to be written (none once Write has stored them).
    int Placed() const;
    // After Write: a room-checked placement that no longer fitted and was left out.
    bool LeftOut(int placement) const {
        return placement >= 0 && placement < placements_.size() && placements_[placement].leftOut;
    }
    // After Write: why a placement judged at the write was left out, as QualityInfo gives the reasons (each ending
    // with a line end; "Camper is already scheduled at this time" first for a camper booked meanwhile). Empty when
    // it was not refused.
    QString Refused(int placement) const {
        return placement >= 0 && placement < placements_.size() ? placements_[placement].refused : QString();
    }
    // The step chooses its events as the scheduling wizard does (visible, of a type, at a time): a judged placement
    // whose event another user hid, gave another type or moved to another day or period meanwhile is left out at the
    // write, with no reasons, as the wizard passes over an event it would not have chosen.
    void AsChosen() { asChosen_ = true; }
    // The step places campers from their signup requests (any choice, or first choices only), as the scheduling
    // wizard's phases do: a placement whose request another user removed meanwhile, or entered again for another
    // event or (for first choices) as another choice, is left out at the write with no reasons, as the wizard passes
    // over a camper who did not ask for the event. The requests are read once for the step, under the locks of its
    // events and campers; a request removed and entered again as it was still stands.
    enum class Asked { Unchecked, AnyChoice, FirstChoice };
    void AsRequested(Asked asked) { asked_ = asked; }

private:
    struct Event {
        bool exists = false;
        qint64 day = 0, periodID = 0, chainEventID = 0, groupID = 0, etypeID = 0;
        bool hidden = false;
        qint64 gender = 0, actID = 0, minAgeEvent = 0, minAgeAct = 0;
        bool actExists = false, permissionRequired = false;
        bool etypeExists = false;
        qint64 overlay = 0;
        QString etypeDescription;
        QDate date;
    };
    struct Person {
        bool exists = false;
        qint64 staffType = 0, gender = 0, bunkID = 0;
        bool bunkExists = false;
        QDateTime start, end, birth;
        QString name, pname;
    };
    struct Ticket {
        qint64 id = 0;  // 0 for a ticket of this step, numbered when written
        qint64 eventID = 0, camperID = 0;
        bool hidden = false;
        bool gone = false;
        bool dropped = false;  // a ticket of this step that is not written after all
        int added = -1;        // index in added_ for a ticket of this step
    };
    struct Added {
        int ticket;
        quint8 choice;
        qint64 origin;
        int placement;  // the Place call that made it, -1 for none
    };
    struct Placement {
        qint64 eventID;
        bool room;
        qint64 camperID = 0;
        Busy busy = Busy::Unchecked;
        bool leftOut = false;
        QString refused = QString();
    };
    struct Updated {
        int ticket;
        Edit edit;
    };
    enum class Kind { Insert, Delete, Update, Caller };
    struct LogStep {
        Kind kind;
        int ticket;    // for the caller's lines, their index in between_
        QString text;  // for a deletion, the text before the event's description
    };

    bool ReadEvents(const QList<qint64>& ids);
    // What stands on the events under their locks, applied to the step before it is written.
    bool Recheck();
    void LeaveOut(int placement);
    // Leaves out the judged placements that the rows as stored now refuse (read under the locks).
    bool RecheckJudged();
    // Leaves out the placements whose request is gone (read under the locks).
    bool RecheckRequests();
    // Load's reads of the persons, the campers' permissions and the bunks' signup periods on the days.
    bool ReadPersons(const QList<qint64>& ids);
    bool ReadPermissions(const QList<qint64>& campers);
    bool ReadBunkSlots(const QList<qint64>& bunks, const QList<qint64>& days);
    // Tells of the events and campers that another user deleted before the write (and forgets them).
    void TellGone();
    // CamperCount of the event, or as it stood stored before this step.
    qint64 CountOf(qint64 eventID, bool storedOnly) const;
    bool ReadTickets(const QString& column, const QList<qint64>& ids);
    void AddTicket(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 origin);
    enum class Step { Stop, Continue };
    Step AddOne(qint64 eventID, qint64 camperID, bool hidden, quint8 choice, qint64 origin, qint64& next);
    void Delete(int ticket, bool followChain);
    int FirstVisible(qint64 eventID, qint64 camperID) const;
    int Append(const Ticket& t);
    QList<int> Ordered(QList<int> tickets) const;
    const Event& EventOf(qint64 eventID) const;
    bool InCamp(const Person& p, const QDate& date) const;

    QHash<qint64, Event> events_;
    QHash<qint64, Person> persons_;
    QHash<qint64, QList<qint64>> groups_;                   // group -> its events inside the day range, by EventID
    QHash<qint64, QList<qint64>> bunkCampers_;              // event -> the active campers of its bunks
    QHash<QPair<qint64, qint64>, qint64> permission_;       // (person, activity) -> the best permission held
    QSet<QPair<qint64, QPair<qint64, qint64>>> bunkSlots_;  // (bunk, day, period) with a visible typed bunk event
    QHash<qint64, QString> descs_;
    QVector<Ticket> tickets_;
    QHash<qint64, QList<int>> byEvent_;
    QHash<qint64, QList<int>> byCamper_;
    QHash<qint64, int> byID_;  // stored tickets by CtktID
    QList<Added> added_;
    QList<Updated> updated_;
    QList<int> deleted_;
    QHash<int, int> deletedBy_;  // ticket -> the Place call that removed it
    QList<Placement> placements_;
    int current_ = -1;  // the Place call under way
    int settled_ = 0;   // the Place calls before it were written by an earlier Write
    QList<LogStep> log_;
    QList<std::function<void()>> between_;
    QSet<qint64> goneEvents_, goneCampers_;
    QHash<qint64, QString> callerNames_;
    bool asChosen_ = false;
    Asked asked_ = Asked::Unchecked;
};

}  // namespace Events
