// Version steps 1 to 20 of the schema upgrade. Step V runs when the stored version is below V; there is no
// step 15.
#include "schema/Upgrade.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "util/Util5.h"

#include <utility>

namespace Data::UpgradeSteps {

namespace {

// MySQL gives rows that are already there the implicit value 0 when a NOT NULL number is added
// without a DEFAULT, so a step writes first values only where 0 will not do.
constexpr const char* kUnsigned = "INTEGER UNSIGNED NOT NULL";
// The 3 is a display width, not a limit: the column holds 0 to 255.
constexpr const char* kFlag = "TinyInt(3) UNSIGNED NOT NULL";

// Step 16 makes these columns unsigned, in this order.
constexpr std::pair<const char*, const char*> kUnsignedColumns[] = {
    {"staff", "Dept1Target"},
    {"staff", "Dept2Target"},
    {"staff", "Dept3Target"},
    {"staff", "DayOff"},
    {"staff", "NitOff"},
    {"staff", "Gender"},
    {"act", "SkillReq"},
    {"act", "SkillAdd"},
    {"act", "GenderStaff"},
    {"act", "GenderCamper"},
    {"act", "MinAgeStaff"},
    {"act", "MinAgeCamper"},
    {"act", "MaxPerDayStaff"},
    {"act", "MaxPerDayBunk"},
    {"act", "MaxPerDayCamper"},
    {"act", "PrecedenceCampers"},
    {"bunk", "Gender"},
    {"event", "Week"},
    {"event", "Day"},
    {"event", "GenderStaff"},
    {"event", "GenderCamper"},
    {"event", "MinAgeCamper"},
    {"event", "MinAgeStaff"},
    {"actloc", "LocationQuality"},
    {"period", "PeriodType"},
    {"period", "LinesOnSchedule"},
    {"period", "LinesOnMaster"},
    {"stkt", "Level"},
    {"user", "WeekBegin"},
    {"user", "WeekEnd"},
    {"ctkt", "Choice"},
    {"request", "Choice"},
    {"timeoffentry", "Week"},
    {"timeoffentry", "Day"},
};

// The season's first session, with every bunk in it. A database that has sessions already (an upgrade run
// again after an interruption) keeps its own.
void MakeFirstSession(Run& run) {
    // A failed look-up gives nothing and is already counted, so it leaves here without another
    // count. Not knowing is treated like having sessions, which avoids making a second "Full
    // Summer".
    const std::optional<bool> sessions = Any(run, QStringLiteral("SELECT COUNT(*) AS n FROM `session`"));
    if (!sessions || *sessions) return;
    // The key comes first and the UPDATE below then fills the row with that key, so it relies on
    // AllocItem having put the row in the table. A key of 0 means there is no row to fill or to
    // link bunks to.
    const qint64 sessionID = AllocItem(RecordCode::Session);
    if (sessionID == 0) {
        ++run.failed;
        return;
    }
    // A missing or unreadable MaxWeek gives week 0, which the session window shows and lets the user correct.
    const qint64 maxWeek = Util5::ValInteger(GetDatabaseParam(QStringLiteral("MaxWeek"), QString()));
    // With MaxWeek at 8 the session runs from week 1 to week 8. A refusal is counted but does not
    // leave the function, so the bunks are still linked to the session's key.
    if (!DBExecute(QStringLiteral("UPDATE `session` SET `Name`=?, `WeekBegin`=?, `WeekEnd`=? WHERE `SessionID`=?"),
                   {QStringLiteral("Full Summer"), 1, maxWeek, sessionID}))
        ++run.failed;

    RowSet bunks;
    if (!DBSelect(bunks, QStringLiteral("SELECT `BunkID` FROM `bunk`"))) {
        ++run.failed;
        return;
    }
    // One link row is made for each bunk, and a bunk that fails is counted and passed over rather
    // than ending the loop. With 12 bunks and one key refused, 11 bunks are linked and run.failed
    // goes up by 1.
    for (; !bunks.AtEnd(); bunks.MoveNext()) {
        const qint64 bunkID = bunks.IntegerValue("BunkID");
        const qint64 bsID = AllocItem(RecordCode::BunkSession);
        if (bsID == 0) {
            ++run.failed;
            continue;
        }
        if (!DBExecute(QStringLiteral("UPDATE `bunksession` SET `SessionID`=?, `BunkID`=? WHERE `BSID`=?"),
                       {sessionID, bunkID, bsID}))
            ++run.failed;
    }
    bunks.Close();
}

}  // namespace

// The steps are separate tests, not alternatives, so a database at version 10 runs steps 11 to 14
// and then 16 to 20, in that order. The order matters because later steps build on columns and
// tables that earlier ones add. A refused statement is counted in run.failed and the next one
// still runs. The stored version is read once and not changed here, so the caller has to record
// the new one.
void StepsUpTo20(Run& run) {
    const qint64 v = run.storedVersion;

    if (v < 1) CreateRecordTable(run, RecordCode::GoWith);

    if (v < 2) {
        // The entries must stay in this order, since Dept3Target is placed after Dept3ID, which
        // the same list adds just before. Dept2Experience comes last and slips in directly behind
        // Dept2Target, giving Dept2Target, Dept2Experience, Dept3ID, Dept3Target, Dept3Experience.
        AddColumns(run, "staff",
                   {{"Dept3ID", kUnsigned, "Dept2Target"},
                    {"Dept3Target", "TINYINT UNSIGNED NOT NULL", "Dept3ID"},
                    {"Dept3Experience", kUnsigned, "Dept3Target"},
                    {"Dept1Experience", kUnsigned, "Dept1Target"},
                    {"Dept2Experience", kUnsigned, "Dept2Target"}});
        AddIndex(run, "staff", "Dept3ID", "Dept3ID");
        AddColumns(run, "bunk", {{"DisplayOrder", kUnsigned, "Trainee"}});
        AddIndex(run, "bunk", "DisplayOrder", "DisplayOrder");
    }

    if (v < 3) {
        CreateRecordTable(run, RecordCode::ActivityCategory);
        AddColumns(run, "act", {{"CategoryID", kUnsigned, "DeptID"}});
        AddIndex(run, "act", "CategoryID", "CategoryID");
    }

    if (v < 4) {
        // First values go only into a column this run added, never over values the camp has entered since.
        if (AddColumns(run, "ctkt", {{"NoShow", "TINYINT UNSIGNED NOT NULL", "Choice"}}))
            Execute(run, QStringLiteral("UPDATE `ctkt` SET `NoShow`=0"));
        // This stands outside the test on NoShow, so a run interrupted between the two changes
        // still gets its log table the next time.
        CreateTableText(run, "log",
                        QStringLiteral("CREATE TABLE `log` (`ID` int(10) unsigned NOT NULL auto_increment, "
                                       "`LogInfo` text NOT NULL, `Journal` tinyint(3) unsigned NOT NULL, "
                                       "`LogData` blob NOT NULL, PRIMARY KEY (`ID`)) ENGINE=InnoDB "
                                       "DEFAULT CHARSET=latin1"));
    }

    if (v < 5)
        AddColumns(run, "staff",
                   {{"EMail", "VARCHAR(100) NOT NULL", "ToPrint"}, {"YearsOfService", kUnsigned, "EMail"}});

    if (v < 6) {
        // One DBID row only: a second, empty one could be read in place of the identity.
        WriteNewParam(run, QStringLiteral("DBID"), QString());
        // WriteNewParam has made sure that a row exists, and this call then replaces its value
        // even if an earlier run left an identity there.
        if (!SetDatabaseParam(QStringLiteral("DBID"), NewIdentity(run.start))) ++run.failed;
        for (const char* name : {"DayOffActLocID", "NitOffActLocID", "DayOffPeriodID", "NitOffPeriodID"})
            WriteNewParam(run, QString::fromLatin1(name), QStringLiteral("0"));
    }

    if (v < 7) AddColumns(run, "act", {{"ETypeNameOnBunkSched", kFlag, "StaffNameOnStaffSched"}});

    if (v < 8) {
        // The rename has to come first, because ToPeriodID is placed after the column's new name.
        // Step 27 drops both columns again.
        RenameColumn(run, "travel", "PeriodID", "FromPeriodID", kUnsigned);
        AddColumns(run, "travel", {{"ToPeriodID", kUnsigned, "FromPeriodID"}});
    }

    if (v < 9) AddColumns(run, "user", {{"WeekBegin", kFlag, "DeptID"}, {"WeekEnd", kFlag, "WeekBegin"}});

    if (v < 10) {
        AddIndex(run, "request", "UpdateDate", "UpdateDate");
        AddIndex(run, "event", "ETypeID", "ETypeID");
    }

    if (v < 11) {
        // The origin names are the program's own rows: missing ones are added, the table is never dropped.
        CreateTableText(run, "autosched",
                        QStringLiteral("CREATE TABLE `autosched` (`ID` int(10) unsigned NOT NULL, "
                                       "`Method` varchar(30) NOT NULL, PRIMARY KEY (`ID`)) ENGINE=InnoDB "
                                       "DEFAULT CHARSET=latin1"));
        // IGNORE skips an ID that the primary key already holds, so a second run changes no
        // existing name and adds just the ones that are absent.
        Execute(run, QStringLiteral("INSERT IGNORE INTO `autosched` (`ID`,`Method`) VALUES "
                                    "(80,'Scanned Camper Barcode'),(90,'Replicate Event'),(101,'Phase 1'),"
                                    "(102,'Phase 2'),(103,'Phase 3'),(104,'Phase 4')"));
        AddColumns(run, "ctkt", {{"AutoSched", kUnsigned, "NoShow"}});
    }

    if (v < 12) {
        // Step 38 renames this column to MaxBunks; where that is done already, the column is there.
        const std::optional<bool> renamed = HasColumn(run, "act", "MaxBunks");
        // A failed look-up gives nothing and adds no column, because PermissionSet might then end
        // up beside MaxBunks. Step 14 places its own column after PermissionSet, so this has to
        // run before it.
        if (renamed && !*renamed) AddColumns(run, "act", {{"PermissionSet", kUnsigned, "Cost"}});
    }

    if (v < 13) {
        WriteNewParam(run, QStringLiteral("DayOffEndPeriodID"), QStringLiteral("0"));
        CreateRecordTable(run, RecordCode::TimeOffPlan);
        CreateRecordTable(run, RecordCode::TimeOffEntry);
        // Unlike most columns added here this one admits NULL, so staff already in the table hold
        // NULL and not 0.
        AddColumns(run, "staff", {{"TimeOffPlanID", "INTEGER UNSIGNED", "NitChoice"}});
    }

    if (v < 14) AddColumns(run, "act", {{"SpecialTimeOff", kFlag, "PermissionSet"}});

    // Some of these columns come from earlier steps: step 2 adds Dept3Target, step 9 the two week
    // columns of user, and step 13 the timeoffentry table. Those week columns go from a range of 0
    // to 255 to the full unsigned integer range. In strict mode the server refuses a change when a
    // row holds a negative number or NULL.
    if (v < 16)
        for (const auto& [table, column] : kUnsignedColumns) ModifyColumn(run, table, column, kUnsigned);

    if (v < 17) ModifyColumn(run, "bunk", "Trainee", kUnsigned);

    if (v < 18) AddColumns(run, "etype", {{"NoStaffRequired", kFlag, "Overlay"}});

    if (v < 19) {
        // These tables are made from the current column schema, so later steps find their own
        // additions already there. The session table, for example, has DayBegin from the start,
        // and step 33 then leaves it alone.
        for (const qint64 code : {RecordCode::Medication, RecordCode::MedicationPrep, RecordCode::MissingPerson,
                                  RecordCode::Session, RecordCode::BunkSession, RecordCode::LiveCheck})
            CreateRecordTable(run, code);
        AddColumns(run, "user", {{"MedicalPriv", "TINYINT(3) UNSIGNED NOT NULL", "BankerPriv"}});
        AddColumns(run, "user", {{"SetWeeksPriv", "TINYINT(3) UNSIGNED NOT NULL", "MedicalPriv"}});
        AddColumns(run, "user", {{"StartScreen", "INTEGER UNSIGNED", "WeekEnd"}});
        // Only NULL is replaced, so this can run again after an interruption without undoing a
        // start screen chosen since.
        Execute(run, QStringLiteral("UPDATE `user` SET `StartScreen`=0 WHERE `StartScreen` IS NULL"));
        AddColumns(run, "period", {{"MedicationTime", "INTEGER UNSIGNED", "PeriodType"}});
        AddColumns(run, "bunk", {{"Description", "VARCHAR(50)", "Name"}});
        AddColumns(run, "dept", {{"ShowRecurring", kFlag, "PrintDeptRosters"}});
        AddColumns(run, "act", {{"ShowRecurring", kFlag, "ETypeNameOnBunkSched"}});
        AddColumns(run, "loc", {{"MedsNeeded", "TINYINT(3) UNSIGNED NOT NULL", "Off"}});
        WriteNewParam(run, QStringLiteral("PublishWeekBegin"), QStringLiteral("1"));
        WriteNewParam(run, QStringLiteral("PublishWeekEnd"), QStringLiteral("1"));
        WriteNewParam(run, QStringLiteral("MedPrepWarning"),
                      QStringLiteral("Medications have already been prepared, contact Health Center if you make "
                                     "changes!"));
        // The steps set these flags and never clear them. Several later steps may set them again,
        // which still amounts to one request for each kind of reset.
        run.resetProcedures = true;
        run.resetViews = true;
        // This needs both the session and bunksession tables, so it must stay below the loop that
        // creates them.
        MakeFirstSession(run);
    }

    // A database that came through step 19 in this run has the column already and is left
    // unchanged. This serves one stored at version 19 without it.
    if (v < 20) AddColumns(run, "loc", {{"MedsNeeded", "TINYINT(3) UNSIGNED NOT NULL", "AreaID"}});
}

}  // namespace Data::UpgradeSteps
