// Whether a camper may be placed into an event, with the reasons when not.
#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"
#include "events/Events.h"
#include "events/Persons.h"

namespace Events {

// Decides whether one camper fits one event and leaves the reasons for a refusal in the shared
// QualityInfo, one per line. It reads the person first, then the event, and gives up at once when
// either is absent or the person has no bunk or is not a camper. The later rules (clash, stay,
// gender, permission, age, bunk slot) each add their own line and let the rest run. QualityInfo is
// cleared on entry, so a caller must use the reasons of one check before starting the next. A
// failed read also returns false, and adds no line of its own.
bool CamperQualified(qint64 camperID, qint64 eventID, bool allowOverlap) {
    const QString eol = QStringLiteral("\n");
    QualityInfo.clear();

    Data::RowSet person;
    if (!Data::DBSelect(person,
                        QStringLiteral("SELECT StaffType, Gender, StartDate, EndDate, BirthDate, BunkID FROM staff "
                                       "WHERE StaffID=?"),
                        {camperID}) ||
        person.AtEnd())
        return false;
    const qint64 bunkID = person.IntegerValue(QStringLiteral("BunkID"));
    if (bunkID == 0) {
        QualityInfo += QStringLiteral("Camper is not in a ") + Data::Days.BunkWord + eol;
        return false;
    }
    if (person.IntegerValue(QStringLiteral("StaffType")) < 10) {
        QualityInfo += QStringLiteral("Not a Camper") + eol;
        return false;
    }

    Data::RowSet event;
    if (!Data::DBSelect(event,
                        QStringLiteral("SELECT event.DayOfCamp, event.PeriodID, event.GenderCamper, event.ActID, "
                                       "event.MinAgeCamper AS MinAgeCamperEvent, act.MinAgeCamper AS MinAgeCamperAct, "
                                       "etype.Overlay, etype.Description FROM event "
                                       "LEFT JOIN act ON act.ActID=event.ActID "
                                       "LEFT JOIN etype ON etype.ETypeID=event.ETypeID WHERE event.EventID=?"),
                        {eventID}) ||
        event.AtEnd())
        return false;
    const qint64 day = event.IntegerValue(QStringLiteral("DayOfCamp"));
    const qint64 periodID = event.IntegerValue(QStringLiteral("PeriodID"));
    const bool overlay = event.IntegerValue(QStringLiteral("Overlay")) > 0;

    // From here a broken rule only lowers the result instead of returning, so the user sees all
    // the reasons together. Only a failed read still ends the check early.
    bool result = true;
    // An overlay event may share its period with others, so it skips this test and the bunk slot
    // test below; allowOverlap skips this one alone.
    if (!allowOverlap && !overlay) {
        Data::RowSet clash;
        if (!Data::DBSelect(
                clash,
                QStringLiteral("SELECT ctkt.CtktID FROM ctkt INNER JOIN event ON event.EventID=ctkt.EventID "
                               "WHERE ctkt.CamperStaffID=? AND ctkt.Hidden=0 AND event.EventID<>? "
                               "AND event.DayOfCamp=? AND event.PeriodID=? LIMIT 1"),
                {camperID, eventID, day, periodID}))
            return false;
        // The query leaves out the event itself, so a camper already placed in it does not clash
        // with his own ticket, and hidden tickets do not count.
        if (!clash.AtEnd()) {
            QualityInfo += QStringLiteral("Camper is already scheduled at this time") + eol;
            result = false;
        }
    }

    // The stay and the age are both judged on the day of the event, not on today's date.
    const QDate date = Data::CampDate(0, day).date();
    const QDateTime start = person.DateTimeValue(QStringLiteral("StartDate"));
    const QDateTime end = person.DateTimeValue(QStringLiteral("EndDate"));
    // Only dates are compared, and strictly, so the arrival and departure days belong to the stay:
    // for July 1 to 14, events on July 1 and 14 pass and one on July 15 fails.
    if (!StayDateMissing(start) && start.date() > date) {
        QualityInfo += QStringLiteral("Event occurs before camper arrives") + eol;
        result = false;
    }
    if (!StayDateMissing(end) && end.date() < date) {
        QualityInfo += QStringLiteral("Event occurs after camper departs") + eol;
        result = false;
    }

    // Rule 0 admits everyone. With any other rule the camper's normalized gender must equal it, so
    // a camper whose gender normalizes to 0 is refused.
    const quint8 rule = NormalGender(event.IntegerValue(QStringLiteral("GenderCamper")));
    if (rule != 0 && rule != NormalGender(person.IntegerValue(QStringLiteral("Gender")))) {
        QualityInfo +=
            (rule == 1 ? QStringLiteral("Event is for boys only") : QStringLiteral("Event is for girls only")) + eol;
        result = false;
    }

    if (!People::CheckPermission(camperID, event.IntegerValue(QStringLiteral("ActID")))) {
        QualityInfo += QStringLiteral("Camper is not qualified") + eol;
        result = false;
    }

    // The event's own minimum age wins, and 0 there falls back to the activity's. With a minimum
    // of 10, a camper born 10 July 2015 fails for an event on 9 July 2025 and passes on 10 July.
    qint64 minAge = event.IntegerValue(QStringLiteral("MinAgeCamperEvent"));
    if (minAge == 0) minAge = event.IntegerValue(QStringLiteral("MinAgeCamperAct"));
    const QDateTime birth = person.DateTimeValue(QStringLiteral("BirthDate"));
    // An unreadable birth date tells nothing about age, so it fails no age test.
    if (birth.isValid() && birth.date().addYears(int(minAge)) > date) {
        QualityInfo += QStringLiteral("Camper is not old enough") + eol;
        result = false;
    }

    if (!overlay) {
        Data::RowSet slot;
        if (!Data::DBSelect(slot,
                            QStringLiteral("SELECT event.EventID FROM event "
                                           "INNER JOIN etype ON etype.ETypeID=event.ETypeID "
                                           "INNER JOIN btkt ON btkt.EventID=event.EventID "
                                           "INNER JOIN bunk ON bunk.BunkID=btkt.BunkID "
                                           "INNER JOIN staff ON staff.BunkID=bunk.BunkID "
                                           "WHERE staff.StaffID=? AND event.DayOfCamp=? AND event.PeriodID=? "
                                           "AND event.HiddenEvent=0 LIMIT 1"),
                            {camperID, day, periodID}))
            return false;
        if (slot.AtEnd()) {
            // The helper returns its sentence without a line end, so it is added separately.
            QualityInfo += NoBunkEventReason(event.StringValue(QStringLiteral("Description")));
            QualityInfo += eol;
            result = false;
        }
    }
    return result;
}

QString NoBunkEventReason(const QString& typeDescription) {
    if (typeDescription.isEmpty())
        return Data::Days.BunkWord + QStringLiteral(" does not have a signup event at this time");
    // The article follows the description's first letter: "an Activity", "a Trip".
    const QString text = typeDescription.trimmed();
    // The trimmed copy serves only to pick the article; the sentence keeps the description as
    // given. The emptiness test must come first, because a description of blanks alone trims to
    // nothing and front() needs a character.
    const bool vowel = !text.isEmpty() && QStringLiteral("aeiou").contains(text.front().toLower());
    return Data::Days.BunkWord + (vowel ? QStringLiteral(" does not have an ") : QStringLiteral(" does not have a ")) +
           typeDescription + QStringLiteral(" at this time");
}

}  // namespace Events
