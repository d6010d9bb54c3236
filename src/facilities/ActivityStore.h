// The activities' store: an activity's row and its location names, their load, their save as one unit with the
// change-log lines, the list of activities and the deletion of an activity with what hangs on it.
#pragma once

#include "data/Data_Fit.h"
#include "data/Data_Save.h"
#include "log/RecordRemoval.h"
#include "data/Lists.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace Facilities {

// An activity's fields as the editor shows them: numbers as their fields show them (the stored numbers written
// out, or what was typed), a menu's choice as its tag (nullopt: no row chosen, the column keeps what it holds)
// with the chosen row's text, and the cost as the server writes the stored float.
struct ActivityRecord {
    QString name;
    QString abbrev;
    QString nameOnSchedules;
    QString description;
    QString signupName;
    QString signupDescription;
    QString cost;

    std::optional<qint64> deptID;
    std::optional<qint64> categoryID;
    std::optional<qint64> altSkillActID;
    QString deptText;
    QString categoryText;
    QString altSkillText;

    bool bunkNameOnBunkSched = false;
    bool bunkNameOnStaffSched = false;
    bool showRecurring = false;
    bool staffNameOnBunkSched = false;
    bool eTypeNameOnBunkSched = false;
    bool staffNameOnStaffSched = false;
    bool selectWithAll = false;
    bool countAsSched = false;
    bool off = false;
    bool specialTimeOff = false;
    bool masterCalendar = false;
    bool medsNeeded = false;
    bool specialMeals = false;
    bool consecutiveBunk = false;
    bool sameGenderStaff = false;
    bool permissionRequired = false;
    bool maxCampersHardLimit = false;

    QString maxPerDayBunk;
    QString maxBunks;
    QString skillReq;
    QString maxPerDayStaff;
    QString minStaff;
    QString staffRatio;
    QString minSkilledStaff;
    QString minAgeCamper;
    QString maxPerDayCamper;
    QString precedenceCampers;
    QString minCampers;
    QString maxCampers;
    QString targetCampers;
    QString minGenderMixedCampers;

    // Loaded only: who saved the row last, when, and its version.
    qint64 updateBy = 0;
    QDateTime updateDate;
    qint64 seq = 0;
};

// A location name and the time of its last change.
using LocNameEntry = std::pair<Lists::ActLocRecord, QDateTime>;

struct ActivityLoad {
    ActivityRecord record;
    std::vector<LocNameEntry> locNames;  // by name
    qint64 storedCount = 0;              // the activity's location names as counted before they were read
};

// A row of the activity list.
struct ActivityListRow {
    qint64 actID = 0;
    QString name;
    QString abbrev;
};

// What a save did besides its result: the location names it stored lost their marks and new ones took their
// row's ID (given back whatever the result, the window keeps them only when saved), and the time of the last
// location name written, when one was.
struct ActivitySave {
    Data::SaveResult result;
    std::vector<Lists::ActLocRecord> locNames;
    std::optional<QDateTime> locNameWritten;
    std::optional<qint64> lastActLocID;  // the last location name the save wrote or made; 0: making one failed
    // Why the save was refused when a location name marked for deletion is used by an event by then, and that
    // name's text; told by the window once the save's unit has ended.
    QString refusal, refusalName;
    // Another activity carries the name or the abbreviation by now (read under the names' guard): nothing stored.
    bool nameTaken = false;
};

// Why a location name cannot be deleted: when Delete is pressed, and again at the save that deletes it.
inline const QString kLocNameInUse =
    QStringLiteral("You cannot delete this Location Name because it is used in scheduled events.");

struct ActivityStore {
    // Every activity by name; nullopt when the read failed (the door has told the user).
    static std::optional<QList<ActivityListRow>> List();
    // Everything is read before anything is given back: nullopt when a read failed or the row is gone.
    static std::optional<ActivityLoad> Load(qint64 actID);
    // One location name as stored; nullopt when it is gone or the read failed.
    static std::optional<LocNameEntry> LoadLocName(qint64 actLocID);
    // Events scheduled at the location name, hidden ones and those of every day; nullopt when the read failed.
    static std::optional<qint64> LocNameEvents(qint64 actLocID);

    // The change-log text of the activity's row: edit held against the row as stored now.
    static QString ChangeText(const ActivityRecord& edit, const ActivityRecord& stored);
    // Every column the save writes, as written, with the caption of its field: what the value check is given.
    static QList<Data::FitField> FitFields(const ActivityRecord& edit);
    // Writes the activity's row unless another user saved it since seq, with the location names 0 to lastEntry
    // (with their update times) that are marked, in index order, as one unit. The quality cache of the activity's
    // events is emptied first.
    [[nodiscard]] static ActivitySave Save(qint64 actID, qint64 seq, const ActivityRecord& edit,
                                           const std::vector<Lists::ActLocRecord>& locNames,
                                           const std::vector<QDateTime>& locNamesUpdateDate, qint64 lastEntry);

    // Whether any event, hidden or not, on any day, is of the activity; nullopt when the read failed.
    static std::optional<bool> HasEvents(qint64 actID);
    // The activity's skill rows; nullopt when the read failed.
    static std::optional<std::vector<qint64>> SkillIDs(qint64 actID);
    // Deletes the activity, logged as name, with its skills, its location names and the event-set members naming
    // them, as one unit through the deletion's door: refused (and told) when an event uses it by then; Gone when
    // another user removed it already (nothing deleted or logged).
    static RecordRemoval::Result Delete(qint64 actID, const QString& name);
};

}  // namespace Facilities
