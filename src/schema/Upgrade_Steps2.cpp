// Version steps 21 to 41 of the schema upgrade. Step V runs when the stored version is below V.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "schema/Upgrade.h"
#include "util/Util5.h"

#include <QDebug>

namespace Data::UpgradeSteps {

namespace {

// With no DEFAULT clause, strict mode refuses an INSERT that leaves such a column out, so code
// adding rows must name it.
constexpr const char* kUnsigned = "INTEGER UNSIGNED NOT NULL";
// The range is 0 to 255, whatever the display width says.
constexpr const char* kSmallFlag = "TINYINT(3) UNSIGNED NOT NULL";

// Step 39's record types, in the order their key columns are redefined: every record table but slackmsg.
constexpr qint64 kAutoKeyTables[] = {
    // clang-format off
    RecordCode::Activity, RecordCode::ActivityLocation, RecordCode::Area, RecordCode::BunkTicket, RecordCode::Bunk,
    RecordCode::CamperTicket, RecordCode::Department, RecordCode::EventType, RecordCode::Event, RecordCode::EventGroup,
    RecordCode::Location, RecordCode::ParamSet, RecordCode::Period, RecordCode::Skill, RecordCode::Person,
    RecordCode::StaffTicket, RecordCode::TravelRule, RecordCode::Unit, RecordCode::User, RecordCode::CamperRequest,
    RecordCode::GoWith, RecordCode::ActivityCategory, RecordCode::TimeOffPlan, RecordCode::TimeOffEntry,
    RecordCode::Rule, RecordCode::EventTypeSet, RecordCode::Medication, RecordCode::MissingPerson, RecordCode::Session,
    RecordCode::BunkSession, RecordCode::MedicationPrep, RecordCode::MealPrep, RecordCode::LiveCheck,
    RecordCode::OutOfCamp, RecordCode::SignupDescription, RecordCode::SignupUnit,
    // clang-format on
};

// Steps 33 and 37 both call this after adding their DayOfCamp columns, whose defaults are only
// placeholders for existing rows. A database below version 33 therefore shows the reminder twice
// in one upgrade.
void DaysOfCampReminder() {
    Util5::MessageBox(Util5::Icon::Caution,
                      QStringLiteral("Reminder - After this upgrade you need to fix the 'days of camp'."));
}

// The plural is the singular with an s; a camp without the singular word gets no plural made from nothing.
void WritePlural(Run& run, const QString& singularName, const QString& pluralName) {
    // Should the parameter have more than one row, the one with the lowest ID supplies the word.
    RowSet rs;
    if (!DBSelect(rs, QStringLiteral("SELECT ParamValue FROM db WHERE ParamName=? ORDER BY ID LIMIT 1"),
                  {singularName})) {
        ++run.failed;
        return;
    }
    if (rs.AtEnd()) return;
    const QString singular = rs.StringValue("ParamValue");
    rs.Close();
    // A singular of "Bunk" gives "Bunks". This writes over a plural that is already there, unlike
    // WriteNewParam, so repeating the step derives it again from the current singular.
    if (!SetDatabaseParam(pluralName, singular + QStringLiteral("s"))) ++run.failed;
}

// The session's SQL mode is saved, extended for the loop and put back afterwards. Both the mode
// and the variable that keeps it belong to one server connection, so all these statements must go
// through the same one. A refused ALTER is counted without leaving the loop, so the last statement
// is still reached.
void MakeKeysAutoIncrement(Run& run) {
    // A row whose key is 0 would otherwise be given a new number when its column becomes AUTO_INCREMENT,
    // and every row that refers to it would lose it.
    Execute(run, QStringLiteral("SET @vellinor_upgrade_sql_mode = @@SESSION.sql_mode"));
    // NULLIF turns an empty mode into NULL, which CONCAT_WS skips, so no stray comma is left in
    // front. A mode of STRICT_TRANS_TABLES becomes STRICT_TRANS_TABLES,NO_AUTO_VALUE_ON_ZERO, and
    // an empty one becomes just NO_AUTO_VALUE_ON_ZERO.
    Execute(run, QStringLiteral("SET SESSION sql_mode = "
                                "CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), 'NO_AUTO_VALUE_ON_ZERO')"));
    for (const qint64 code : kAutoKeyTables) {
        const QString table = GetTableName(code);
        // The only sign of progress through a long step, whatever the debug options: the system's debug log.
        qInfo().noquote() << QStringLiteral("Upgrading ") + table;
        const QString key = GetKeyFieldName(code);
        // CHANGE COLUMN takes the old name and the new one, so giving the key twice keeps its name
        // and alters only its definition. There is no look-up first: a repeated run sends the same
        // definition again, which the server accepts.
        Execute(run, QStringLiteral("ALTER TABLE `%1` CHANGE COLUMN `%2` `%2` INT UNSIGNED NOT NULL AUTO_INCREMENT")
                         .arg(table, key));
    }
    // Without this, later inserts on the connection that pass 0 for a key would store 0 instead of
    // drawing the next number.
    Execute(run, QStringLiteral("SET SESSION sql_mode = @vellinor_upgrade_sql_mode"));
}

}  // namespace

// These steps build on those up to 20, so for an older database StepsUpTo20 must have run first:
// step 23, for instance, places a column after MedsNeeded in loc, which step 19 adds. A database
// at version 35 runs only steps 36 to 41. As before, failures are counted and do not stop the
// steps that follow.
void StepsUpTo41(Run& run) {
    const qint64 v = run.storedVersion;

    if (v < 21) {
        // The column admits NULL, so existing staff start without a value rather than all sharing
        // 0.
        AddColumns(run, "staff", {{"ExternalID", "INTEGER UNSIGNED", "Barcode"}});
        AddIndex(run, "staff", "ExternalID", "ExternalID");
    }

    if (v < 22) {
        AddColumns(run, "act", {{"AltSkillActID", kUnsigned, "SpecialTimeOff"}});
        run.resetViews = true;
    }

    if (v < 23) {
        AddColumns(run, "act", {{"SpecialMeals", kSmallFlag, "MedsNeeded"}});
        AddColumns(run, "loc", {{"SpecialMeals", kSmallFlag, "MedsNeeded"}});
        CreateRecordTable(run, RecordCode::MealPrep);
        WriteNewParam(run, QStringLiteral("MealPrepWarning"),
                      QStringLiteral("Special Meals have already been prepared, contact kitchen if you make changes!"));
    }

    if (v < 24) AddColumns(run, "user", {{"MealPrepPriv", kSmallFlag, "SetWeeksPriv"}});

    // Columns that admit NULL get their first value wherever they still hold NULL, which also finishes a run
    // that was interrupted between the addition and the update. Columns without NULL get theirs only from
    // the run that added them, so values entered since are kept.
    if (v < 25) {
        AddColumns(run, "bunk", {{"ExternalName", "VARCHAR(50)", "Description"}});
        Execute(run, QStringLiteral("UPDATE `bunk` SET `ExternalName`=`Name` WHERE `ExternalName` IS NULL"));
    }

    if (v < 26) {
        // Rows already there would otherwise hold 0, the implicit value, so each is set to 1.
        // AddColumns returns true only when it has just added the column, which protects a 0
        // entered later.
        if (AddColumns(run, "actloc", {{"Findable", "TINYINT(3) UNSIGNED Not NULL", "LocationQuality"}}))
            Execute(run, QStringLiteral("UPDATE `actloc` SET `Findable`=1"));
        if (AddColumns(run, "missingperson", {{"Extra", "TINYINT(3) UNSIGNED Not NULL", "StaffID"}}))
            Execute(run, QStringLiteral("UPDATE `missingperson` SET `Extra`=0"));
    }

    if (v < 27) {
        DropColumns(run, "travel",
                    {"FromPeriodID", "ToPeriodID", "FromAreaID", "ToAreaID", "Reverse", "ChainTravelID"});
        // Whether PeriodIDs was added in this run is what tells old rules from new ones. It has to
        // be noted before AreaIDs is added, whose result is not used.
        const bool newRules = AddColumns(run, "travel", {{"PeriodIDs", "VARCHAR(50)", "Name"}});
        AddColumns(run, "travel", {{"AreaIDs", "VARCHAR(50)", "PeriodIDs"}});
        // Rules in the old form lost their periods and areas; rules made in the new form stay as they are.
        if (newRules) Execute(run, QStringLiteral("UPDATE `travel` SET `Enabled`=0 WHERE `TravelID`>0"));
        AddColumns(run, "act", {{"SameGenderStaff", "TinyInt(3) UNSIGNED NOT NULL", "AltSkillActID"}});
        // A rename carries the old numbers along, and a target is not a minimum, so each activity
        // starts again at 1. A second run finds the rename done and keeps what was entered since.
        if (RenameColumn(run, "act", "TargetStaff", "MinSkilledStaff", "INT(10) UNSIGNED NOT NULL"))
            Execute(run, QStringLiteral("UPDATE `act` SET `MinSkilledStaff`=1"));
        // An old maximum of 3 staff would otherwise be read as a ratio of 3, so all activities
        // start at 10.
        if (RenameColumn(run, "act", "MaxStaff", "StaffRatio", "INT(10) UNSIGNED NOT NULL"))
            Execute(run, QStringLiteral("UPDATE `act` SET `StaffRatio`=10"));
        // The three functions are only dropped here. A database in this step also passes step 36,
        // which asks for the procedures to be reset.
        Execute(run, QStringLiteral("DROP FUNCTION IF EXISTS `GetCITCount`"));
        Execute(run, QStringLiteral("DROP FUNCTION IF EXISTS `GetCACount`"));
        Execute(run, QStringLiteral("DROP FUNCTION IF EXISTS `GetCamperCount`"));
        // Each index bears the name of its column. TimeOffPlanID comes from step 13 and ExternalID
        // from step 21, so both are there by now.
        for (const char* column : {"StaffType", "StartDate", "EndDate", "TimeOffPlanID", "ExternalID"})
            AddIndex(run, "staff", column, column);
        AddIndex(run, "db", "ParamName", "ParamName");
        // A MEMORY table keeps its definition but loses its rows when the server restarts, so
        // nothing may be stored here that cannot be worked out again.
        CreateTableText(run, "evq",
                        QStringLiteral("CREATE TABLE `evq` (`EventID` INT NOT NULL, `EvQuality` INT NOT NULL, "
                                       "PRIMARY KEY (`EventID`)) ENGINE=MEMORY"));
    }

    if (v < 28) {
        Execute(run, QStringLiteral("DROP TABLE IF EXISTS `future`"));
        CreateRecordTable(run, RecordCode::OutOfCamp);
    }

    if (v < 29) {
        // The result is kept because the index is added between the new column and its first
        // values. Each event type then becomes its own parent: type 7 gets ParentETypeID 7.
        const bool added = AddColumns(run, "etype", {{"ParentETypeID", kUnsigned, "NoStaffRequired"}});
        AddIndex(run, "etype", "ParentETypeID", "ParentETypeID");
        if (added) Execute(run, QStringLiteral("UPDATE `etype` SET `ParentETypeID`=`ETypeID`"));
    }

    if (v < 30) {
        // evq is only a cache that the quality function refills, so an evq without Info is simply replaced.
        const std::optional<bool> cache = HasTable(run, "evq");
        // A table that is not there counts as one without Info, so it is created below, where the
        // DROP then does nothing. A table with Info stays as it is. If either look-up fails, the
        // table is left alone, since its state is unknown.
        const std::optional<bool> info = cache && *cache ? HasColumn(run, "evq", "Info") : std::optional<bool>(false);
        if (cache && info && !*info) {
            Execute(run, QStringLiteral("DROP TABLE IF EXISTS `evq`"));
            Execute(run, QStringLiteral("CREATE TABLE `evq` (`EventID` INT NOT NULL, `EvQuality` INT NOT NULL, "
                                        "`Info` varchar(100) DEFAULT NULL, PRIMARY KEY (`EventID`)) ENGINE=MEMORY "
                                        "DEFAULT CHARSET=utf8"));
        }
    }

    if (v < 31) {
        WritePlural(run, QStringLiteral("BunkWord"), QStringLiteral("BunkWordPlural"));
        WritePlural(run, QStringLiteral("UnitWord"), QStringLiteral("UnitWordPlural"));
        CreateRecordTable(run, RecordCode::SignupDescription);
        CreateRecordTable(run, RecordCode::SignupUnit);
        AddColumns(run, "etype",
                   {{"SignupStyle", "INT UNSIGNED Not NULL DEFAULT 0", "ParentETypeID"},
                    {"SignupDescription", "VARCHAR(50) Not NULL", "SignupStyle"},
                    {"SignupDisplayOrder", "INT UNSIGNED Not NULL DEFAULT 0", "SignupDescription"}});
        // Notes starts at 150 characters here and step 32 widens it to 2000, so a database passing
        // both steps ends with the wider column.
        AddColumns(
            run, "event",
            {{"SignupDescID", "INT NOT NULL DEFAULT 0", "Barcode"}, {"Notes", "VARCHAR(150) NOT NULL", "Custom"}});
        AddColumns(run, "act", {{"SignupName", "VarChar(20)", "Name"}});
        Execute(run, QStringLiteral("UPDATE `act` SET `SignupName`=`Name` WHERE `SignupName` IS NULL"));
        // NOT NULL can come only after the update has filled the existing rows. Adding the column
        // that way at once would give them empty text, and the update would find no NULL to
        // replace.
        ModifyColumn(run, "act", "SignupName", "VarChar(20) NOT NULL");
        AddColumns(run, "staff", {{"SignupComplete", "TinyInt(3) UNSIGNED NOT NULL DEFAULT 0", "ContractIn"}});
    }

    if (v < 32) {
        if (AddColumns(run, "event", {{"SecretSignup", "TINYINT(3) UNSIGNED Not NULL", "SignupDescID"}}))
            Execute(run, QStringLiteral("UPDATE `event` SET `SecretSignup`=0"));
        ModifyColumn(run, "event", "Notes", "VARCHAR(2000) NOT NULL");
    }

    if (v < 33) {
        ModifyColumn(run, "autosched", "Method", "VARCHAR(30) NOT NULL");
        // IDs 60 and 70 lie outside those that step 11 inserts, and IGNORE leaves a row with the
        // same ID untouched.
        Execute(run, QStringLiteral("INSERT IGNORE INTO `autosched` (`ID`,`Method`) VALUES (60,'Event Group')"));
        Execute(run, QStringLiteral("INSERT IGNORE INTO `autosched` (`ID`,`Method`) VALUES (70,'Event continues')"));
        // Events already in the table hold -1 until their day is set, which is why the step ends
        // with the reminder.
        AddColumns(run, "event", {{"DayOfCamp", "INT NOT NULL DEFAULT -1", "ETypeID"}});
        AddIndex(run, "event", "DayOfCamp", "DayOfCamp");
        AddColumns(
            run, "session",
            {{"DayBegin", "INT NOT NULL DEFAULT -1", "WeekEnd"}, {"DayEnd", "INT NOT NULL DEFAULT -1", "DayBegin"}});
        DaysOfCampReminder();
    }

    if (v < 34) {
        AddColumns(run, "etype", {{"MinGenderMixedCampers", "INT NOT NULL DEFAULT 0", "SignupDisplayOrder"}});
        AddColumns(run, "act", {{"SignupDescription", "VARCHAR(2048)", "Description"}});
        AddColumns(run, "act", {{"MinGenderMixedCampers", "INT NOT NULL DEFAULT 0", "SameGenderStaff"}});
        // Cached qualities worked out before this step's new columns would otherwise stay in use.
        // The condition on the key also satisfies a session with sql_safe_updates on, which
        // refuses a DELETE without one.
        Execute(run, QStringLiteral("DELETE FROM `evq` WHERE `EventID`>0"));
    }

    if (v < 35) {
        // SQL is a reserved word in MySQL and needs backquotes wherever it names a column. The
        // rename keeps the stored text.
        RenameColumn(run, "rule", "SQL", "SQL_Statement", "VARCHAR(2048) NOT NULL");
        // No first value is written, so rules already in the table start with Enabled at 0.
        AddColumns(run, "rule", {{"Enabled", "TINYINT NOT NULL", "Name"}});
    }

    if (v < 36) {
        run.resetViews = true;
        run.resetProcedures = true;
    }

    if (v < 37) {
        // A timeoffentry table that step 13 made in this same run has the column already, and
        // nothing is added.
        AddColumns(run, "timeoffentry", {{"DayOfCamp", "INT NOT NULL DEFAULT 0", "ActLocID"}});
        DaysOfCampReminder();
    }

    if (v < 38) {
        if (RenameColumn(run, "act", "ActType", "Spare", "INT UNSIGNED NOT NULL"))
            Execute(run, QStringLiteral("UPDATE `act` SET `Spare`=0"));
        // The old permission numbers mean nothing as a count of bunks, so each activity starts at
        // 1. Step 12 looks for the new name to avoid adding PermissionSet again.
        if (RenameColumn(run, "act", "PermissionSet", "MaxBunks", "INT UNSIGNED NOT NULL"))
            Execute(run, QStringLiteral("UPDATE `act` SET `MaxBunks`=1"));
        // The rows were worked out with the old activity settings, so they go once the two columns
        // have changed.
        Execute(run, QStringLiteral("DELETE FROM `evq` WHERE `EventID`>0"));
        run.resetProcedures = true;
    }

    if (v < 39) {
        // The notice has to come before the key changes, because each of them may rebuild a whole
        // table.
        Util5::MessageBox(Util5::Icon::Caution,
                          QStringLiteral("This part of the database upgrade will take several minutes."),
                          QStringLiteral("Do not interrupt the upgrade, let it finish."));
        MakeKeysAutoIncrement(run);
        run.resetProcedures = true;
        AddColumns(run, "act", {{"NameOnSchedules", "VarChar(20)", "SignupName"}});
        Execute(run, QStringLiteral("UPDATE `act` SET `NameOnSchedules`=`Name` WHERE `NameOnSchedules` IS NULL"));
        // As with SignupName in step 31, the column is filled while it still admits NULL and only
        // then closed to it.
        ModifyColumn(run, "act", "NameOnSchedules", "VarChar(20) NOT NULL");
        AddColumns(run, "act", {{"MaxCampersHardLimit", "TINYINT UNSIGNED NOT NULL", "TargetCampers"}});
        AddColumns(run, "etype", {{"NameOnBunkSched", "VarChar(20)", "Name"}});
        Execute(run, QStringLiteral("UPDATE `etype` SET `NameOnBunkSched`=`Name` WHERE `NameOnBunkSched` IS NULL"));
        ModifyColumn(run, "etype", "NameOnBunkSched", "VarChar(20) NOT NULL");
    }

    if (v < 40) {
        AddColumns(run, "staff", {{"SlackID", "VARCHAR(32) NOT NULL", "YearsOfService"}});
        AddIndex(run, "staff", "SlackID", "SlackID");
        WriteNewParam(run, QStringLiteral("SlackAuthToken"), QString());
        // This table first appears here, after step 39 has redefined the keys, and is built
        // straight from the column schema.
        CreateRecordTable(run, RecordCode::SlackMessage);
        run.resetViews = true;
    }

    if (v < 41) {
        AddColumns(run, "staff", {{"Diet", "VARCHAR(255) NOT NULL", "SlackID"}});
        AddColumns(run, "medication", {{"ExternalMedID", "INT NOT NULL DEFAULT 0", "StaffID"}});
        // The index is called ExternalID although its column is ExternalMedID, so a search by the
        // column's name will not find it.
        AddIndex(run, "medication", "ExternalID", "ExternalMedID");
        // These last two calls add indexes only, so a refusal leaves the data complete and the
        // queries slower, and is counted like any other.
        AddLocationSlotIndex(run);
        AddCamperTicketEventIndex(run);
    }
}

}  // namespace Data::UpgradeSteps
