// A reader with a connection of its own, for work on a worker thread: the doors, their connection and their units
// are the window thread's, and a door used from another thread is a broken rule (Guards DoorOffThread). Part of the
// Data module.
#pragma once

#include "platform/MySQL.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace Data {

// Opened on the schedule's settings (Data::ConnectionSettings(), read on the window's thread), in a read-only
// session: it reads only, so a change, or what hides one from the guards, is refused before it is sent, and the
// server refuses any write besides. No unit, no box, no reconnect and no retry: a failure is thrown as
// MySQL::DatabaseError, for the work's owner to tell on the window's thread. One thread uses one reader.
class OwnReader {
public:
    explicit OwnReader(const MySQL::ConnectionSettings& settings);
    ~OwnReader();
    OwnReader(const OwnReader&) = delete;
    OwnReader& operator=(const OwnReader&) = delete;

    MySQL::RowSet Read(const QString& sql, const QVariantList& values = {});

private:
    std::unique_ptr<MySQL::Connection> connection_;
};

}  // namespace Data
