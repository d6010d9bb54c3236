// Whether a person may be scheduled as staff, and the one rule for stay dates that attendance shares.
#include "events/Events.h"
#include "events/Events_Meanwhile.h"
#include "events/Events_Sets.h"

#include "data/Data_Doors.h"
#include "data/Data_Calendar.h"

namespace Events {

bool StayDateMissing(const QDateTime& date) {
    // The reader gives NULL and the zero date alike as no date; a year below 1000 cannot be a real stay.
    return !date.isValid() || date.date().year() < 1000;
}

QString StaySqlCondition() {
    return QStringLiteral(
        "(staff.StartDate IS NULL OR staff.StartDate < '1000-01-01' OR DATE(staff.StartDate) <= ?) AND "
        "(staff.EndDate IS NULL OR staff.EndDate < '1000-01-01' OR DATE(staff.EndDate) >= ?)");
}

bool StaffQualifiedOn(qint64 staffType, const QDateTime& start, const QDateTime& end, const QDate& day) {
    const QString eol = QStringLiteral("\n");
    QualityInfo.clear();
    if (staffType == 14) {
        QualityInfo += QStringLiteral("Cannot schedule Camper as Staff") + eol;
        return false;
    }
    bool result = true;
    if (!StayDateMissing(start) && start.date() > day) {
        QualityInfo += QStringLiteral("Event occurs before staff arrives") + eol;
        result = false;
    }
    if (!StayDateMissing(end) && end.date() < day) {
        QualityInfo += QStringLiteral("Event occurs after staff departs") + eol;
        result = false;
    }
    return result;
}

namespace {

// What the last StaffQualified could not judge, for the question that follows it.
struct Unjudged {
    qint64 staffID = 0, eventID = 0;
    QString gone;  // what another user deleted, as DeletedMeanwhile names it; empty: a read failed
    bool set = false;
} unjudged;

bool NotJudged(qint64 staffID, qint64 eventID, const QString& gone) {
    unjudged = {staffID, eventID, gone, true};
    return false;
}

}  // namespace

bool StaffQualified(qint64 staffID, qint64 eventID) {
    QualityInfo.clear();
    unjudged = {};
    Data::RowSet person;
    if (!Data::DBSelect(person, QStringLiteral("SELECT StaffType, StartDate, EndDate FROM staff WHERE StaffID=?"),
                        {staffID}))
        return NotJudged(staffID, eventID, QString());
    if (person.AtEnd()) return NotJudged(staffID, eventID, QStringLiteral("The staff member"));
    // A camper is refused before the event is looked at.
    const qint64 staffType = person.IntegerValue(QStringLiteral("StaffType"));
    if (staffType == 14) return StaffQualifiedOn(staffType, {}, {}, {});
    Data::RowSet event;
    if (!Data::DBSelect(event, QStringLiteral("SELECT DayOfCamp FROM event WHERE EventID=?"), {eventID}))
        return NotJudged(staffID, eventID, QString());
    if (event.AtEnd()) return NotJudged(staffID, eventID, DeletedEvent(QString()));
    return StaffQualifiedOn(staffType, person.DateTimeValue(QStringLiteral("StartDate")),
                            person.DateTimeValue(QStringLiteral("EndDate")),
                            Data::CampDate(0, event.IntegerValue(QStringLiteral("DayOfCamp"))).date());
}

std::optional<QString> StaffNotJudged(qint64 staffID, qint64 eventID) {
    if (!unjudged.set || unjudged.staffID != staffID || unjudged.eventID != eventID) return std::nullopt;
    return unjudged.gone;
}

}  // namespace Events
