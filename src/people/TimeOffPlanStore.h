// Time-off plans: the statements the shared record editor runs for them, the plans' dated entries, and what a
// plan's deletion checks and removes.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace People {

// One entry of a time-off plan as the editor holds it.
struct TimeOffEntryRecord {
    qint64 TimeOffEntryID = 0;  // 0 while never stored
    qint64 ActLocID = 0;        // 0: none chosen
    qint64 DayOfCamp = 0;
    qint64 PeriodID = 0;  // 0: none chosen
    qint64 UpdateBy = 0;
    bool Modified = false;  // the next save writes or deletes it
    bool Delete = false;    // the next save deletes it
};

namespace TimeOffPlanStore {

// The list (key, name) by name, and one plan by its key.
QString ListQuery();
QString RecordQuery();

// The activity-locations of time-off activities an entry can name.
struct ActLocChoice {
    qint64 actLocID = 0;
    QString name;
};
// nullopt when the read failed.
std::optional<std::vector<ActLocChoice>> OffActivityLocations();

// The one description of an entry: activity and location, day and date, period.
QString DescribeEntry(qint64 actLocID, qint64 dayOfCamp, qint64 periodID);

// An entry as stored, with the time it was written.
struct StoredEntry {
    TimeOffEntryRecord entry;
    QDateTime updateDate;
};
// How many entries the plan has, its entries whose period still exists by day and period order (at most limit);
// nullopt when a read failed.
std::optional<qint64> EntryCount(qint64 planID);
std::optional<std::vector<StoredEntry>> LoadEntries(qint64 planID, qsizetype limit);
// The entry as stored now; nullopt when it is gone or the read failed.
std::optional<StoredEntry> LoadEntry(qint64 entryID);
// What became of an entry's save: written (e's marks are cleared then); not written, as it names no slot (no
// activity-location or no period) or as another user removed its row meanwhile (their removal stands); or a door
// failed and has told the user.
enum class EntrySave { Stored, NoSlot, Gone, Failed };
// Writes the entry of the plan inside the caller's unit, allocating its row first when it has none (its key is kept
// in e from then on), and logs what differs from the stored row, which is held until the unit ends.
[[nodiscard]] EntrySave SaveEntry(qint64 planID, TimeOffEntryRecord& e, const QDateTime& updateDate);
// Deletes the entry's row, logged with its description, when it still exists; e's mark is cleared unless the
// deletion failed.
[[nodiscard]] bool DeleteEntry(TimeOffEntryRecord& e);

// How many persons follow the plan; nullopt when the read failed. locked: read inside the plan's deletion, the
// persons held so that none is put on the plan before the deletion's unit ends.
std::optional<qint64> PersonsOnPlan(qint64 planID, bool locked = false);
// Deletes the plan's entries inside the plan's deletion unit, each logged with its image first so an undo brings the
// plan back whole.
[[nodiscard]] bool DeleteEntries(qint64 planID);

}  // namespace TimeOffPlanStore
}  // namespace People
