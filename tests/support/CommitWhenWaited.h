// Another user's unit that holds rows the program's next unit needs: the test opens it on a connection of its own
// and changes rows there; a thread commits it once the program's connection has waited on a lock for a second, so
// the program's unit goes on only after the other user's change is stored, as when two users press at once.
#pragma once

#include "data/Data_Doors.h"
#include "platform/MySQL.h"
#include "support/TestDatabase.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

class CommitWhenWaited {
public:
    // theirs has START TRANSACTION and its changes run already.
    CommitWhenWaited(std::unique_ptr<MySQL::Connection> theirs, const QString& dbName)
        : theirs_(std::move(theirs)), mine_(ConnectionID()) {
        thread_ = std::thread([this, dbName] {
            std::unique_ptr<MySQL::Connection> look = TestDb::Connect(dbName);
            for (int i = 0; i < 800 && !waited_; ++i) {
                try {
                    auto rs = look->Run(
                        "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=? AND COMMAND IN ('Query', "
                        "'Execute') AND TIME_MS>=1000",
                        {mine_});
                    waited_ = rs && !rs->AtEnd() && rs->IntegerValue(0) > 0;
                } catch (const MySQL::DatabaseError&) {
                }
                if (!waited_) QThread::msleep(10);
            }
            theirs_->Commit();
        });
    }
    ~CommitWhenWaited() { Join(); }
    CommitWhenWaited(const CommitWhenWaited&) = delete;
    CommitWhenWaited& operator=(const CommitWhenWaited&) = delete;

    // Waits for the commit; whether the program's connection waited for the other user's rows before it.
    bool Join() {
        if (thread_.joinable()) thread_.join();
        return waited_;
    }

private:
    static qint64 ConnectionID() {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT CONNECTION_ID() AS ID"));
        return rs.IntegerValue("ID");
    }

    std::unique_ptr<MySQL::Connection> theirs_;
    qint64 mine_;
    std::atomic<bool> waited_{false};
    std::thread thread_;
};
