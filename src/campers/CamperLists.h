// The bunk and camper lists the camper windows choose from. Every read returns nullopt when it failed (the door
// has told the user).
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace CamperLists {

// One row of a list: the record's ID and the name it shows.
struct Item {
    qint64 id = 0;
    QString name;
};

// The bunks with a session that meets the camp days dayBegin to dayEnd, in display order.
std::optional<QList<Item>> BunksMeeting(qint64 dayBegin, qint64 dayEnd);
// The bunks with a session covering every camp day from dayBegin to dayEnd, in display order.
std::optional<QList<Item>> BunksCovering(qint64 dayBegin, qint64 dayEnd);
// The bunk's active campers in camp on some day from first to last, by kind and name; names read "First Last".
std::optional<QList<Item>> CampersOfBunk(qint64 bunkID, const QDate& first, const QDate& last);
// Every event type by description.
std::optional<QList<Item>> EventTypes();

}  // namespace CamperLists
