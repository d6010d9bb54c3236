#include "data/Data_ReadsAhead.h"
#include "data/Data_OwnReader.h"
#include "data/Data_UnitState.h"

#include <system_error>
#include <utility>

namespace Data {

using namespace Internal;

namespace {

bool sendAhead = true;

// What the select door would refuse or tell as a broken rule is left for it to tell, once, at Take.
bool MaySendAhead(const QString& sql, const std::source_location& where) {
    if (!sendAhead || Unit().Open()) return false;
    const std::shared_ptr<const StatementAnalysis> analysis = StatementAt(sql, where);
    return analysis->hidden.isEmpty() && !analysis->change && analysis->removedTables.isEmpty();
}

}  // namespace

bool SendReadsAhead(bool on) {
    return std::exchange(sendAhead, on);
}

ReadsAhead::~ReadsAhead() {
    for (Read& read : reads_)
        if (read.rows.valid()) read.rows.wait();
}

int ReadsAhead::Start(const QString& sql, const QVariantList& values, std::source_location where) {
    Read read{sql, values, where, {}};
    if (!OffThread(where) && MaySendAhead(sql, where)) {
        Echo(sql);
        // The worker has its copies of everything it reads; it touches its reader and its own result only.
        try {
            read.rows = std::async(std::launch::async, [settings = ConnectionSettings(), sql, values] {
                OwnReader reader(settings);
                return reader.Read(sql, values);
            });
        } catch (const std::system_error&) {
            // No thread to be had: the read waits for Take.
        }
    }
    reads_.push_back(std::move(read));
    return int(reads_.size()) - 1;
}

bool ReadsAhead::Take(int n, MySQL::RowSet& rs, std::source_location where) {
    if (OffThread(where)) return false;
    Read& read = reads_.at(std::size_t(n));
    if (read.rows.valid()) {
        try {
            rs = read.rows.get();
            return true;
        } catch (const MySQL::DatabaseError&) {
            // Sent again below, where the door tells its failure as it would any read's.
        }
    }
    return DBSelect(rs, read.sql, read.values, read.where);
}

}  // namespace Data
