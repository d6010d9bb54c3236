// Set forms of the event helpers that jobs over many rows call once per row: one read for all the rows.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace Events {

// The one-line descriptions of many events, as GetEventDesc(id, 1, withTime, ...) gives each (detail 1 shows
// neither chain arrows nor bunks); an event that is not there is missing from the result, as its text is empty.
QHash<qint64, QString> GetEventDescs(const QList<qint64>& eventIDs, bool withTime);
// GetEventDesc(id, detail, withTime, chainArrows) of many events: one read of the events, and from detail 3 on one
// of their staff. Empty when a read failed (the user has been told).
QHash<qint64, QString> GetEventDescs(const QList<qint64>& eventIDs, qint64 detail, bool withTime, bool chainArrows);

// StaffQualified's check on a person's kind and stay dates already read, for an event on that camp date: True when
// the person may be scheduled; the reasons otherwise stand in QualityInfo (cleared first).
bool StaffQualifiedOn(qint64 staffType, const QDateTime& start, const QDateTime& end, const QDate& day);

// CamperQuality of many campers over one range: the result (-1, 0, 1) and the text it leaves in QualityInfo. A
// camper who is not there reads -1 with no text, as the single form answers.
struct CamperQualityResult {
    qint64 quality = -1;
    QString info;
};
QHash<qint64, CamperQualityResult> CamperQualities(const QList<qint64>& camperIDs, qint64 dayBegin, qint64 dayEnd);

// CheckTravel of many persons (itemType Person or Camper) or bunks over one range, by ID; the rules are read once.
QHash<qint64, QString> CheckTravels(qint64 itemType, const QList<qint64>& ids, qint64 dayBegin, qint64 dayEnd);

// AddStaffTicket for several persons on one event: each person is checked as StaffQualified checks (asking, unless
// quiet, whether to schedule one who fails), then the tickets, their change-log lines and images are written in one
// transaction. False when the step could not be written (the user has been told; nothing of it is stored).
bool AddStaffTickets(qint64 eventID, const QList<qint64>& staffIDs, qint64 level, bool flagged, bool quiet);

// The staff of many events as GetEventStaffList gives each, from one read of their tickets.
class EventStaffLists {
public:
    // The events chosen by eventsSql, the program's own statement selecting event IDs (its values bound).
    bool Read(const QString& eventsSql, const QVariantList& values, const QString& separator);
    bool Read(const QList<qint64>& eventIDs, const QString& separator);
    // GetEventStaffList(eventID, separator) of an event read; an event without staff reads as one without.
    QString Of(qint64 eventID) const;

private:
    struct List {
        qint64 count = 0;
        QString names;
    };
    bool Take(const QString& sql, const QList<qint64>* ids, const QVariantList& values);
    QHash<qint64, List> lists_;
    QString separator_;
};

}  // namespace Events
