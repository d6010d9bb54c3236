// Reads started at once and taken later, for a job whose long selects need not wait on one another: each runs on a
// worker thread with a reader of its own while the window's thread goes on. Part of the Data module.
#pragma once

#include "platform/MySQL.h"

#include <QString>
#include <QVariantList>

#include <future>
#include <source_location>
#include <vector>

namespace Data {

// Made, used and ended on the window's thread. A read is sent ahead on its own read-only connection (OwnReader,
// opened on Data::ConnectionSettings()); one that failed there (a connection refused, the server's error, a
// statement the reader refuses) is sent again through DBSelect when it is taken, so the user hears of it as of any
// read. Inside a unit, or for a statement the select door would refuse, nothing is sent ahead: Take runs it through
// DBSelect, which sees the unit's own changes and tells the refusal. The end waits for reads still running.
// Whether reads are sent ahead at all (on, the start); returns the setting it replaces. Off, each read runs at its
// take through DBSelect, in the order the doors send every other statement: a test that fails the next statement
// the doors send needs them sent in that order.
bool SendReadsAhead(bool on);

class ReadsAhead {
public:
    ReadsAhead() = default;
    ~ReadsAhead();
    ReadsAhead(const ReadsAhead&) = delete;
    ReadsAhead& operator=(const ReadsAhead&) = delete;

    // Starts the select and returns its number for Take.
    int Start(const QString& sql, const QVariantList& values = {},
              std::source_location where = std::source_location::current());
    // Waits for read n and gives its rows; on failure the door has told the user and rs keeps what it held.
    [[nodiscard]] bool Take(int n, MySQL::RowSet& rs, std::source_location where = std::source_location::current());

private:
    struct Read {
        QString sql;
        QVariantList values;
        std::source_location where;
        std::future<MySQL::RowSet> rows;  // not valid when nothing was sent ahead, or once taken
    };
    std::vector<Read> reads_;
};

}  // namespace Data
