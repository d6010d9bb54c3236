// Event groups: the group row (its lock and who changed it last) and its member events, read and saved for the
// event group window.
#pragma once

#include "data/Data_Save.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Events {

struct EventGroupRecord {
    qint64 GroupID = 0;
    bool Locked = false;
    // Who saved the row last, and its version; 0 / invalid / 0 when the row is missing.
    qint64 UpdateBy = 0;
    QDateTime UpdateDate;
    qint64 Seq = 0;
    bool Found = false;  // the row exists
};

// One member event as the window lists it.
struct EventGroupMember {
    qint64 EventID = 0;
    bool Hidden = false;
};

class EventGroupStore {
public:
    // The group row; a row deleted meanwhile loads as an unlocked group nobody changed (Found false). nullopt: the
    // read failed and the user has been told.
    static std::optional<EventGroupRecord> Load(qint64 groupID);
    // The member events of every week, by activity, type, day and period; nullopt when the read failed.
    static std::optional<QList<EventGroupMember>> Members(qint64 groupID);
    // A new, empty group: its key, or 0 when none was made (the door has said why).
    static qint64 NewGroup();
    // The change-log line of a save: what edit changes of stored.
    static QString ChangeText(const EventGroupRecord& edit, const EventGroupRecord& stored);
    // Saves the lock when nobody saved the group since loaded was read: the change line before and after the
    // write. Gone or Changed write nothing and log nothing.
    static Data::SaveResult Save(const EventGroupRecord& edit, const EventGroupRecord& loaded);
};

}  // namespace Events
