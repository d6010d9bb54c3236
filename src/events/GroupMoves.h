// Ungroup and Regroup over the events a user chose, told once for all of them.
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace Events {

// Ungroup and Regroup on the events a user chose, one unit each: an event refused goes unsaid while the others are
// moved, and Tell then names it in one box with the reason and says the others were moved. A lost connection is
// told at once and ends the loop.
class GroupMoves {
public:
    // groupID 0 takes the events out of their group.
    explicit GroupMoves(qint64 groupID) : groupID_(groupID) {}
    // False when the loop should end: the connection is gone.
    bool Move(qint64 eventID);
    // The refused events, if any, with what was done with the others.
    void Tell();

private:
    qint64 groupID_;
    qint64 moved_ = 0;
    QStringList refused_;  // the refused events' descriptions
    QStringList reasons_;
};

}  // namespace Events
