#include "facilities/ActivityStore.h"

#include "data/Data_Change.h"
#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "options/Globals_Ini.h"
#include "people/People.h"
#include "platform/Clock.h"
#include "util/Util5.h"
#include "platform/Guards.h"

#include <algorithm>

namespace Facilities {

namespace {

// The row of act with the server's own text form of Cost, which the field shows and the save compares with.
const QString kActQuery = QStringLiteral("SELECT *, CONCAT(`Cost`) AS CostText FROM act WHERE `ActID`=?");

using TextField = QString ActivityRecord::*;
using FlagField = bool ActivityRecord::*;
using MenuField = std::optional<qint64> ActivityRecord::*;

// The activity's columns in the order the change text names them; the labels carry the bunk word of the moment.
struct Column {
    enum class Kind { Text, Number, Flag, Menu, Cost } kind;
    const char* column;
    QString label;
    TextField text = nullptr;  // Text, Number, Cost; Menu: the chosen row's text
    FlagField flag = nullptr;
    MenuField menu = nullptr;
};

QList<Column> Columns() {
    using K = Column::Kind;
    using R = ActivityRecord;
    const QString& b = Data::Days.BunkWord;
    auto text = [](const char* c, const QString& l, TextField t) { return Column{K::Text, c, l, t}; };
    auto number = [](const char* c, const QString& l, TextField t) { return Column{K::Number, c, l, t}; };
    auto flag = [](const char* c, const QString& l, FlagField f) { return Column{K::Flag, c, l, nullptr, f}; };
    auto menu = [](const char* c, const QString& l, MenuField m, TextField t) {
        return Column{K::Menu, c, l, t, nullptr, m};
    };
    return {
        text("Name", QStringLiteral("Name"), &R::name),
        text("SignupName", QStringLiteral("Signup Label"), &R::signupName),
        text("NameOnSchedules", QStringLiteral("Name on Schedules"), &R::nameOnSchedules),
        text("Abbrev", QStringLiteral("Abbreviation"), &R::abbrev),
        text("Description", QStringLiteral("Description"), &R::description),
        text("SignupDescription", QStringLiteral("Signups Description"), &R::signupDescription),
        menu("DeptID", QStringLiteral("Department"), &R::deptID, &R::deptText),
        menu("CategoryID", QStringLiteral("Category"), &R::categoryID, &R::categoryText),
        flag("BunkNameOnBunkSched",
             QStringLiteral("Include ") + b + QStringLiteral(" names on ") + b + QStringLiteral(" schedules"),
             &R::bunkNameOnBunkSched),
        flag("BunkNameOnStaffSched", QStringLiteral("Include ") + b + QStringLiteral(" names on Staff schedules"),
             &R::bunkNameOnStaffSched),
        flag("ShowRecurring", QStringLiteral("Show Recurring"), &R::showRecurring),
        flag("StaffNameOnBunkSched", QStringLiteral("Include Staff names on ") + b + QStringLiteral(" schedules"),
             &R::staffNameOnBunkSched),
        flag("ETypeNameOnBunkSched", QStringLiteral("Include Event Types on ") + b + QStringLiteral(" schedules"),
             &R::eTypeNameOnBunkSched),
        flag("StaffNameOnStaffSched", QStringLiteral("Include Staff names on Staff schedules"),
             &R::staffNameOnStaffSched),
        flag("SelectWithAll", QStringLiteral("Select with 'All'"), &R::selectWithAll),
        flag("CountAsSched", QStringLiteral("Scheduled activity (not Unscheduled)"), &R::countAsSched),
        flag("Off", QStringLiteral("Time Off"), &R::off),
        flag("SpecialTimeOff", QStringLiteral("Special Time Off"), &R::specialTimeOff),
        flag("MasterCalendar", QStringLiteral("Master Calendar"), &R::masterCalendar),
        flag("MedsNeeded", QStringLiteral("Medications Needed"), &R::medsNeeded),
        flag("SpecialMeals", QStringLiteral("Special Meals"), &R::specialMeals),
        menu("AltSkillActID", QStringLiteral("Alternate Skills"), &R::altSkillActID, &R::altSkillText),
        number("MaxPerDayBunk", QStringLiteral("Maximum per day (") + b + QStringLiteral(")"), &R::maxPerDayBunk),
        flag("ConsecutiveBunk", QStringLiteral("Allow consecutive periods (") + b + QStringLiteral(")"),
             &R::consecutiveBunk),
        number("MaxBunks", QStringLiteral("Maximum ") + Data::Days.BunkWordPlural + QStringLiteral(" scheduled"),
               &R::maxBunks),
        number("SkillReq", QStringLiteral("Minimum skill level for 1st staff"), &R::skillReq),
        number("MaxPerDayStaff", QStringLiteral("Maximum per day (Staff)"), &R::maxPerDayStaff),
        number("MinStaff", QStringLiteral("Minimum Staff"), &R::minStaff),
        number("StaffRatio", QStringLiteral("Staff Ratio"), &R::staffRatio),
        number("MinSkilledStaff", QStringLiteral("Minimum Skilled Staff"), &R::minSkilledStaff),
        flag("SameGenderStaff", QStringLiteral("Same Gender Staff Required"), &R::sameGenderStaff),
        number("MinAgeCamper", QStringLiteral("Minimum age (Camper)"), &R::minAgeCamper),
        number("MaxPerDayCamper", QStringLiteral("Maximum per day (Camper)"), &R::maxPerDayCamper),
        flag("PermissionRequired", QStringLiteral("Special qualification required"), &R::permissionRequired),
        number("PrecedenceCampers", QStringLiteral("Camper Schedule Precedence"), &R::precedenceCampers),
        Column{K::Cost, "Cost", QStringLiteral("Cost"), &R::cost},
        number("MinCampers", QStringLiteral("Minimum Campers"), &R::minCampers),
        number("MaxCampers", QStringLiteral("Maximum Campers"), &R::maxCampers),
        number("TargetCampers", QStringLiteral("Target Campers"), &R::targetCampers),
        flag("MaxCampersHardLimit", QStringLiteral("Max Campers Limit is Safety or Equipment"),
             &R::maxCampersHardLimit),
        number("MinGenderMixedCampers", QStringLiteral("Minimum Same Gender in Mixed Events"),
               &R::minGenderMixedCampers),
    };
}

ActivityRecord FromRow(const Data::RowSet& rs) {
    ActivityRecord r;
    for (const Column& c : Columns()) {
        const QString column = QString::fromLatin1(c.column);
        switch (c.kind) {
            case Column::Kind::Text:
                r.*c.text = rs.StringValue(column);
                break;
            case Column::Kind::Number:
                r.*c.text = QString::number(rs.IntegerValue(column));
                break;
            case Column::Kind::Flag:
                r.*c.flag = rs.IntegerValue(column) != 0;
                break;
            case Column::Kind::Menu:
                r.*c.menu = rs.IntegerValue(column);
                break;
            case Column::Kind::Cost:
                r.*c.text = rs.StringValue(QStringLiteral("CostText"));
                break;
        }
    }
    r.updateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    r.updateDate = rs.DateTimeValue(QStringLiteral("UpdateDate"));
    r.seq = rs.IntegerValue(QStringLiteral("Seq"));
    return r;
}

// One column as the save compares and writes it: whether it changed, what the change text shows and what is
// written. Nothing for a menu with no row chosen.
struct Compared {
    bool changed = false;
    QString shown;
    QVariant value;
};

std::optional<Compared> Compare(const Column& c, const ActivityRecord& edit, const ActivityRecord& stored) {
    switch (c.kind) {
        case Column::Kind::Text:
        case Column::Kind::Cost: {
            const QString& value = edit.*c.text;
            const QVariant written = c.kind == Column::Kind::Cost ? QVariant(Util5::Val(value)) : QVariant(value);
            return Compared{(stored.*c.text).compare(value, Qt::CaseInsensitive) != 0, value, written};
        }
        case Column::Kind::Number: {
            const QString& typed = edit.*c.text;
            return Compared{Util5::Val(typed) != Util5::Val(stored.*c.text), typed, Util5::ValInteger(typed)};
        }
        case Column::Kind::Flag: {
            const bool on = edit.*c.flag;
            return Compared{on != stored.*c.flag, Data::ChangeText::TrueFalse(on), int(Globals::CBoolByte(on))};
        }
        case Column::Kind::Menu: {
            if (!(edit.*c.menu)) return std::nullopt;
            const qint64 tag = *(edit.*c.menu);
            return Compared{tag != (stored.*c.menu).value_or(0), edit.*c.text, tag};
        }
    }
    return std::nullopt;
}

LocNameEntry ReadLocName(const Data::RowSet& rs) {
    Lists::ActLocRecord e;
    e.ActLocID = rs.IntegerValue(QStringLiteral("ActLocID"));
    e.LocID = rs.IntegerValue(QStringLiteral("LocID"));
    e.SetName(rs.StringValue(QStringLiteral("Name")));
    e.ScheduleMethod = rs.IntegerValue(QStringLiteral("ScheduleMethod"));
    e.ScheduleOrder = rs.IntegerValue(QStringLiteral("ScheduleOrder"));
    e.RainyDay = rs.IntegerValue(QStringLiteral("RainyDay")) != 0;
    e.HotDay = rs.IntegerValue(QStringLiteral("HotDay")) != 0;
    e.Findable = rs.IntegerValue(QStringLiteral("Findable")) != 0;
    e.LocationQuality = rs.IntegerValue(QStringLiteral("LocationQuality"));
    e.UpdateBy = rs.IntegerValue(QStringLiteral("UpdateBy"));
    return {e, rs.DateTimeValue(QStringLiteral("UpdateDate"))};
}

// The location's name as stored now; empty when it cannot be read.
QString LocationName(qint64 locID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Name` FROM loc WHERE `LocID`=?"), {locID}) || rs.AtEnd())
        return QString();
    return rs.StringValue(QStringLiteral("Name"));
}

// Writes the entry into its actloc row, creating the row first when the entry has none. On success the entry
// takes its row's ID and loses its mark, so a later save hands it over no more; a failed step keeps it.
void SaveLocName(qint64 actID, Lists::ActLocRecord& e, const QDateTime& updateDate, ActivitySave& save) {
    qint64 actLocID = e.ActLocID;
    if (actLocID == 0) {
        actLocID = Data::AllocItem(RecordCode::ActivityLocation);
        // Nothing was created (the door has said why): nothing to write.
        if (actLocID <= 0) {
            save.lastActLocID = 0;
            return;
        }
        // Held at once, so a failed write below is retried by the next save into this row, not a second one.
        e.ActLocID = actLocID;
    }
    save.lastActLocID = actLocID;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM actloc WHERE `ActLocID`=?"), {actLocID})) return;
    // Deleted by another user meanwhile: nothing is written into another row.
    if (rs.AtEnd()) return;
    const QDateTime now = Clock::Now();

    const QString storedName = rs.StringValue(QStringLiteral("Name"));
    Data::ChangeText change(QStringLiteral("Location Name ") +
                            (storedName.isEmpty() ? QStringLiteral("(Blank)") : storedName) + QStringLiteral(" for ") +
                            Events::GetActName(actID));
    if (e.LocID != rs.IntegerValue(QStringLiteral("LocID")))
        change.Add(QStringLiteral("Location"), LocationName(e.LocID));
    change.AddIf(e.LocationQuality != rs.IntegerValue(QStringLiteral("LocationQuality")), QStringLiteral("Quality"),
                 QString::number(e.LocationQuality));
    change.AddIf(e.RainyDay != (rs.IntegerValue(QStringLiteral("RainyDay")) != 0),
                 QStringLiteral("Activity runs on rainy day"), Data::ChangeText::TrueFalse(e.RainyDay));
    change.AddIf(e.HotDay != (rs.IntegerValue(QStringLiteral("HotDay")) != 0),
                 QStringLiteral("Activity runs on hot day"), Data::ChangeText::TrueFalse(e.HotDay));
    change.AddIf(e.Findable != (rs.IntegerValue(QStringLiteral("Findable")) != 0), QStringLiteral("Findable"),
                 Data::ChangeText::TrueFalse(e.Findable));
    const QString changeText = change.Finish();

    Log::LogItem(Log::Phase::Before, RecordCode::ActivityLocation, Log::Action::Update, actLocID, changeText);
    rs.Edit();
    rs.SetValue(QStringLiteral("LocID"), e.LocID);
    rs.SetValue(QStringLiteral("Name"), e.Name());
    rs.SetValue(QStringLiteral("ActID"), actID);
    rs.SetValue(QStringLiteral("LocationQuality"), e.LocationQuality);
    rs.SetValue(QStringLiteral("RainyDay"), int(Globals::CBoolByte(e.RainyDay)));
    rs.SetValue(QStringLiteral("HotDay"), int(Globals::CBoolByte(e.HotDay)));
    rs.SetValue(QStringLiteral("Findable"), int(Globals::CBoolByte(e.Findable)));
    rs.SetValue(QStringLiteral("UpdateBy"), e.UpdateBy);
    rs.SetValue(QStringLiteral("UpdateDate"), updateDate);
    const bool written = Data::DBSaveRecord(rs);
    rs.Close();
    if (!written) return;
    save.locNameWritten = now;
    Log::LogItem(Log::Phase::After, RecordCode::ActivityLocation, Log::Action::Update, actLocID, changeText);
    // Stored as it stands: a later save has nothing of it to write again.
    e.Modified = false;
}

// Logs and deletes the entry's row through the deletion's door, inside the save's unit; on success (or when there
// was none) the entry loses its mark. An event that uses the name by now refuses it (and with it the save): the
// refusal is left in the result for the window to tell once the save's unit has ended.
RecordRemoval::Result DeleteLocName(Lists::ActLocRecord& e) {
    RecordRemoval::Result result;
    result.outcome = RecordRemoval::Result::Outcome::Gone;
    // Never stored: there is no row, and nothing to log.
    if (e.ActLocID == 0) {
        e.Modified = false;
        return result;
    }
    RecordRemoval::Request removal;
    removal.code = RecordCode::ActivityLocation;
    removal.key = e.ActLocID;
    removal.logText = (e.Name().isEmpty() ? QStringLiteral("(Blank)") : e.Name()) + QStringLiteral(" Deleted");
    removal.inUseQuery = QStringLiteral("SELECT `EventID` FROM event WHERE `ActLocID`=?");
    removal.inUseMessage = kLocNameInUse;
    result = RecordRemoval::Remove(removal);
    if (!result.RecordGone()) return result;
    // Gone: a later save neither logs nor deletes it again.
    e.Modified = false;
    return result;
}

std::optional<std::vector<qint64>> IDs(const QString& sql, const QString& column, qint64 id) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, sql, {id})) return std::nullopt;
    std::vector<qint64> ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids.push_back(rs.IntegerValue(column));
    rs.Close();
    return ids;
}

// The slot locks of the activity's places, ascending, as every writer into one of them takes them first: an event
// made at one of them meanwhile is stored before the in-use check reads, or waits and then finds its place gone.
bool LockActivitySlots(qint64 actID) {
    const std::optional<std::vector<qint64>> places =
        IDs(QStringLiteral("SELECT `ActLocID` FROM actloc WHERE `ActID`=?"), QStringLiteral("ActLocID"), actID);
    return places && Events::LockSlots(QList<qint64>(places->cbegin(), places->cend()));
}

}  // namespace

std::optional<QList<ActivityListRow>> ActivityStore::List() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `ActID`,`Name`,`Abbrev` FROM act ORDER BY `Name`")))
        return std::nullopt;
    QList<ActivityListRow> rows;
    for (; !rs.AtEnd(); rs.MoveNext())
        rows << ActivityListRow{rs.IntegerValue(QStringLiteral("ActID")), rs.StringValue(QStringLiteral("Name")),
                                rs.StringValue(QStringLiteral("Abbrev"))};
    return rows;
}

std::optional<ActivityLoad> ActivityStore::Load(qint64 actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kActQuery, {actID}) || rs.AtEnd()) return std::nullopt;
    ActivityLoad load;
    load.record = FromRow(rs);
    rs.Close();
    Data::RowSet count;
    if (!Data::DBSelect(count, QStringLiteral("SELECT Count(`ActLocID`) AS ActLocCount FROM actloc WHERE `ActID`=?"),
                        {actID}))
        return std::nullopt;
    load.storedCount = count.AtEnd() ? 0 : count.IntegerValue(QStringLiteral("ActLocCount"));
    count.Close();
    Data::RowSet locs;
    if (!Data::DBSelect(locs, QStringLiteral("SELECT * FROM actloc WHERE `ActID`=? ORDER BY `Name`"), {actID}))
        return std::nullopt;
    for (; !locs.AtEnd(); locs.MoveNext()) load.locNames.push_back(ReadLocName(locs));
    return load;
}

std::optional<LocNameEntry> ActivityStore::LoadLocName(qint64 actLocID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM actloc WHERE `ActLocID`=?"), {actLocID}) || rs.AtEnd())
        return std::nullopt;
    return ReadLocName(rs);
}

std::optional<qint64> ActivityStore::LocNameEvents(qint64 actLocID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT COUNT(`ActLocID`) AS ActLocCount FROM event WHERE `ActLocID`=?"),
                        {actLocID}))
        return std::nullopt;
    return rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("ActLocCount"));
}

QString ActivityStore::ChangeText(const ActivityRecord& edit, const ActivityRecord& stored) {
    Data::ChangeText change(QStringLiteral("Activity ") + stored.name);
    for (const Column& c : Columns())
        if (const auto compared = Compare(c, edit, stored)) change.AddIf(compared->changed, c.label, compared->shown);
    return change.Finish();
}

QList<Data::FitField> ActivityStore::FitFields(const ActivityRecord& edit) {
    QList<Data::FitField> fields;
    for (const Column& c : Columns())
        if (const auto compared = Compare(c, edit, edit))
            fields.append({QString::fromLatin1(c.column), compared->value, c.label});
    return fields;
}

ActivitySave ActivityStore::Save(qint64 actID, qint64 seq, const ActivityRecord& edit,
                                 const std::vector<Lists::ActLocRecord>& locNames,
                                 const std::vector<QDateTime>& locNamesUpdateDate, qint64 lastEntry) {
    ActivitySave save;
    save.locNames = locNames;
    Data::RowSet rs;
    if (!Data::DBSelect(rs, kActQuery, {actID})) return save;
    // Gone or saved by another user since it was loaded: refused.
    if (const auto refused = Data::ReadForSave(rs, seq)) {
        save.result = *refused;
        return save;
    }
    const ActivityRecord stored = FromRow(rs);
    rs.Close();

    Data::SaveColumns values;
    for (const Column& c : Columns())
        if (const auto compared = Compare(c, edit, stored))
            values.append({QString::fromLatin1(c.column), compared->value});
    const QString changeText = ChangeText(edit, stored);

    Log::LogItem(Log::Phase::Before, RecordCode::Activity, Log::Action::Update, actID, changeText);
    // The stored location names this save moves, renames or deletes are places: their slot locks come first, before
    // the activity's row, as every writer into a place takes them; their rows are written in key order, the new
    // ones last in the list's order.
    const qint64 last = std::min(lastEntry, qint64(locNames.size()) - 1);
    QList<qint64> places;
    std::vector<size_t> order;
    for (qint64 i = 0; i <= last; ++i) {
        if (!locNames[size_t(i)].Modified) continue;
        order.push_back(size_t(i));
        if (locNames[size_t(i)].ActLocID != 0) places << locNames[size_t(i)].ActLocID;
    }
    std::stable_sort(order.begin(), order.end(), [&locNames](size_t a, size_t b) {
        const qint64 ka = locNames[a].ActLocID, kb = locNames[b].ActLocID;
        return ka != 0 && (kb == 0 || ka < kb);
    });
    // The location names are stored with the activity's own row as one unit.
    const auto rows = [&] {
        // Each run starts from the names as the window gave them: nothing a run that met another user's unit
        // made (a new row's key) stands.
        save.locNames = locNames;
        save.locNameWritten.reset();
        save.lastActLocID.reset();
        save.refusal.clear();
        save.refusalName.clear();
        save.nameTaken = false;
        // A name or abbreviation typed here is judged against what is stored now, under a guard that a second save
        // of one waits for, not against the window's list as last filled; letter case aside, blanks counting.
        const bool nameChanged = edit.name != stored.name, abbrevChanged = edit.abbrev != stored.abbrev;
        if (nameChanged || abbrevChanged) {
            if (!Data::LockGuard(QStringLiteral("ActivityNameLock"))) return false;
            Data::RowSet taken;
            if (!Data::DBSelect(taken,
                                QStringLiteral("SELECT COUNT(*) AS Taken FROM act WHERE `ActID`<>? AND ((? AND "
                                               "CAST(UPPER(`Name`) AS BINARY)=CAST(UPPER(?) AS BINARY)) OR (? AND "
                                               "CAST(UPPER(`Abbrev`) AS BINARY)=CAST(UPPER(?) AS BINARY)))"),
                                {actID, nameChanged ? 1 : 0, edit.name, abbrevChanged ? 1 : 0, edit.abbrev}) ||
                taken.AtEnd())
                return false;
            save.nameTaken = taken.IntegerValue(QStringLiteral("Taken")) > 0;
            taken.Close();
            if (save.nameTaken) return false;
        }
        // The activity's line goes before its location names', as the rows follow the activity's own.
        Log::LogItem(Log::Phase::After, RecordCode::Activity, Log::Action::Update, actID, changeText);
        for (const size_t i : order) {
            Lists::ActLocRecord& e = save.locNames[i];
            if (e.Deleted) {
                const RecordRemoval::Result removed = DeleteLocName(e);
                if (removed.outcome == RecordRemoval::Result::Outcome::Refused) {
                    save.refusal = removed.refusal;
                    save.refusalName = e.Name();
                }
                if (!removed.RecordGone()) return false;
            } else
                SaveLocName(actID, e, locNamesUpdateDate[i], save);
        }
        return true;
    };
    const bool written = Data::RunUnit(QStringLiteral("The record's changes"), [&] {
        if (!Events::LockSlots(places)) return false;
        save.result = Data::SaveWithRows(RecordCode::Activity, actID, seq, values, rows);
        return save.result.Saved();
    });
    // A refusal of the row stands as it is; a unit that failed after the row was saved stored nothing.
    if (!written && save.result.Saved()) {
        save.result = Data::SaveResult();
        save.result.status = Data::SaveResult::Status::Failed;
    }
    return save;
}

std::optional<bool> ActivityStore::HasEvents(qint64 actID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `EventID` FROM event WHERE `ActID`=? LIMIT 1"), {actID}))
        return std::nullopt;
    return !rs.AtEnd();
}

std::optional<std::vector<qint64>> ActivityStore::SkillIDs(qint64 actID) {
    return IDs(QStringLiteral("SELECT `SkillID` FROM skill WHERE `ActID`=?"), QStringLiteral("SkillID"), actID);
}

RecordRemoval::Result ActivityStore::Delete(qint64 actID, const QString& name) {
    const Guards::Excepted deletes(Guards::Kind::DeleteOutsideDoor, "record-rows");
    RecordRemoval::Request removal;
    removal.code = RecordCode::Activity;
    removal.key = actID;
    removal.logText = name + QStringLiteral(" Deleted");
    // An event of the activity, or of one of its location names, that another user added while the question was
    // up refuses the deletion: the check is made again under the activity's lock.
    removal.inUseQuery = {{QStringLiteral("SELECT `EventID` FROM event WHERE `ActID`=?")},
                          {QStringLiteral("SELECT e.`EventID` FROM event e JOIN actloc a ON a.`ActLocID`=e.`ActLocID` "
                                          "WHERE a.`ActID`=?")}};
    removal.inUseMessage = QStringLiteral("This Activity cannot be deleted because it is scheduled in events.");
    removal.lockFirst = [actID] { return LockActivitySlots(actID); };
    // The skills as they stand now, those another user added since the question included.
    removal.beforeRemoving = [actID] {
        const std::optional<std::vector<qint64>> skills = SkillIDs(actID);
        if (!skills) return false;
        for (qint64 skillID : *skills)
            if (!People::DeleteSkill(skillID)) return false;
        return true;
    };
    // Set members and location names are logged one by one while the activity's name can still be read for
    // their texts; members go first, so none is left pointing at a removed location name.
    removal.afterLine = [actID] {
        const std::optional<std::vector<qint64>> members =
            IDs(QStringLiteral("SELECT s.`ETypeSetID` FROM etypeset s JOIN actloc a ON a.`ActLocID`=s.`ActLocID` "
                               "WHERE a.`ActID`=? ORDER BY s.`ETypeSetID`"),
                QStringLiteral("ETypeSetID"), actID);
        if (!members) return false;
        for (qint64 memberID : *members)
            if (!Events::DeleteETypeSet(memberID)) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs,
                            QStringLiteral("SELECT `ActLocID`,`Name` FROM actloc WHERE `ActID`=? ORDER BY `ActLocID`"),
                            {actID}))
            return false;
        std::vector<std::pair<qint64, QString>> locNames;
        for (; !rs.AtEnd(); rs.MoveNext())
            locNames.emplace_back(rs.IntegerValue(QStringLiteral("ActLocID")), rs.StringValue(QStringLiteral("Name")));
        rs.Close();
        for (const auto& [actLocID, locName] : locNames) {
            Log::LogItem(Log::Phase::Delete, RecordCode::ActivityLocation, Log::Action::Delete, actLocID,
                         (locName.isEmpty() ? QStringLiteral("(Blank)") : locName) + QStringLiteral(" Deleted"));
            if (!Data::DBChange(Data::Delete(QStringLiteral("actloc")).Key(QStringLiteral("`ActLocID`"), actLocID)))
                return false;
        }
        return true;
    };
    return RecordRemoval::Remove(removal);
}

}  // namespace Facilities
