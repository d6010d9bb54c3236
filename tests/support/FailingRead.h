// One statement of the doors refused by the server, for the paths a failed read takes in the middle of a job: when
// the nth statement that contains marker is about to be sent, a connection of its own renames table away, and the
// next statement (or the end of this object) brings it back. The statement fails as it would on a real server.
#pragma once

#include "support/TestDatabase.h"

#include "data/Data_ReadsAhead.h"
#include "data/Data_Session.h"
#include "util/Debug.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

class FailingRead {
public:
    FailingRead(const QString& database, const QString& table, const QString& marker, int nth = 1)
        : other_(TestDb::Connect(database)),
          table_(table),
          marker_(marker),
          nth_(nth),
          // The statement met next must be the one sent next on the doors' connection.
          sentAhead_(Data::SendReadsAhead(false)) {
        // A table held by an open unit of the doors would make the rename wait for ever.
        other_->Run(QStringLiteral("SET SESSION lock_wait_timeout=5"));
        Debug::SetListener([this](const QString& line) {
            if (!line.contains(QStringLiteral("Sql: "))) return;
            Restore();
            if (!line.contains(marker_) || ++seen_ != nth_) return;
            Rename(table_, Away());
            away_ = true;
            ++failed_;
        });
        Data::Session.ShowDebugSQL = true;
    }
    ~FailingRead() {
        Data::Session.ShowDebugSQL = false;
        Debug::SetListener(nullptr);
        Restore();
        Data::SendReadsAhead(sentAhead_);
    }
    FailingRead(const FailingRead&) = delete;
    FailingRead& operator=(const FailingRead&) = delete;

    // How many statements met the table away.
    int Failed() const { return failed_; }

private:
    QString Away() const { return table_ + QStringLiteral("_away"); }
    void Restore() {
        if (!away_) return;
        away_ = false;
        Rename(Away(), table_);
    }
    void Rename(const QString& from, const QString& to) {
        try {
            other_->Run(QStringLiteral("RENAME TABLE `%1` TO `%2`").arg(from, to));
        } catch (const MySQL::DatabaseError& e) {
            ADD_FAILURE() << "Could not rename " << from.toStdString() << ": " << e.message.toStdString();
        }
    }

    std::unique_ptr<MySQL::Connection> other_;
    QString table_, marker_;
    int nth_ = 1, seen_ = 0, failed_ = 0;
    bool away_ = false;
    bool sentAhead_ = true;
};
