// What the request entry windows list: the events of one type on offer, the requests entered for them, the
// campers who can make requests, and the removal of one request. The windows put the rows into their controls.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace RequestLists {

// One row of a popup: its text and its tag (the record's ID).
struct Choice {
    QString text;
    qint64 tag = 0;
};

// One row of the request list.
struct Request {
    qint64 requestID = 0;
    QString camper;    // "First Last (Bunk)"
    QString choice;    // the choice number
    QString activity;  // activity and location
    QString time;      // week, day and period
};

// The short list shows this many of the newest requests.
inline constexpr int kShortListRows = 51;

// The events of the type in the active day range that a camper can ask for: the first event of a chain and
// every unchained one, by activity, location, day and period. False when the read failed (the door reported it).
bool Events(qint64 etypeID, QList<Choice>& out);

// Every camper's requests for events of the type in the active day range, newest first; at most kShortListRows
// with shortList. A request whose camper has no bunk, or whose event lacks its period, activity or location, is
// not listed. False when the read failed.
bool Requests(qint64 etypeID, bool shortList, QList<Request>& out);

// The active campers who are in camp on every day of the active day range: by last name ("Last, First (Nick)
// (Bunk)"), or by first name, bunk and last name ("First Last (Nick) (Bunk)"). A camper without a bunk ends in
// " ()". False when the read failed.
bool Campers(bool byFirstName, QList<Choice>& out);

// What became of a request to store.
struct Added {
    qint64 requestID = 0;   // the stored request; 0 when nothing is stored (the user has been told why)
    bool existing = false;  // the same request was stored before (by anybody): nothing was written now
    qint64 seq = 0;         // the stored request's version, who wrote it and when
    qint64 updateBy = 0;
    QDateTime updateDate;
};

// Stores a new request of the camper for the event with its go-with campers, as one unit: the row is allocated,
// written under its version and followed by its go-with rows, or nothing is stored. logText is the change-log
// text. A camper has one request for an event: when one is stored already, nothing is written; it is given back
// when it has the same choice and every one of the go-with campers, and otherwise the user is told of it and
// nothing is stored. Two users entering the same camper's requests take turns (the camper's row is held while a
// request is checked and stored), so they cannot both store one.
Added Add(qint64 camperID, qint64 eventID, qint64 choice, const QList<qint64>& goWith, const QString& logText);

// Removes a request with its go-with rows as one unit, logged with the camper and activity as the list shows them.
// A request already gone is neither logged nor deleted. False when a read or the deletion failed.
[[nodiscard]] bool Remove(qint64 requestID, const QString& camper, const QString& activity);

}  // namespace RequestLists
