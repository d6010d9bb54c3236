// The contents of a new schedule database: support tables, record tables, views, functions, parameters and
// the administrator.
#include "schema/BackupRestore.h"
#include "schema/SqlObjects.h"

#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "platform/Clock.h"
#include "schema/Upgrade.h"
#include "platform/Guards.h"

#include <utility>

namespace BackupRestore {

namespace {

// Each step's statements run in order; a refused one has shown the door's box and the build goes on with
// the next step, as the server would with a refused statement of a batch.
void Run(const QStringList& statements) {
    (void)Data::DBExecuteAll(statements);
}

QString DropText(const QString& table) {
    return QStringLiteral("DROP TABLE IF EXISTS `") + table + QStringLiteral("`;");
}

// A support table: its column definitions, then its key, one fragment a line.
QString CreateText(const QString& table, const QStringList& columns, const QString& key) {
    QStringList lines{QStringLiteral("CREATE TABLE `") + table + QStringLiteral("` (")};
    lines += columns;
    lines << QStringLiteral("PRIMARY KEY  (`") + key + QStringLiteral("`)")
          << QStringLiteral(") ENGINE=InnoDB DEFAULT CHARSET=latin1;");
    return lines.join(QLatin1Char('\n'));
}

void CreateSupportTables() {
    Run({DropText("none")});
    Run({CreateText("none",
                    {"`ID` int(10) unsigned NOT NULL,", "`Value` varchar(10) NOT NULL,",
                     "`Value2` varchar(10) NOT NULL,", "`DisplayOrder` int(10) unsigned NOT NULL,"},
                    "ID")});
    Run({"INSERT INTO `none` (`ID`,`Value`,`Value2`,`DisplayOrder`) VALUES (0,'(None)','(None)',0);"});

    Run({DropText("db"), CreateText("db",
                                    {"`ID` int(10) unsigned NOT NULL auto_increment,",
                                     "`ParamName` varchar(50) NOT NULL,", "`ParamValue` varchar(100) NOT NULL,"},
                                    "ID")});
    Run({"ALTER TABLE db ADD INDEX ParamName(ParamName);"});

    Run({DropText("log"),
         CreateText("log",
                    {"`ID` int(10) unsigned NOT NULL auto_increment,", "`LogInfo` varchar(255) NOT NULL,",
                     "`Journal` tinyint(3) unsigned NOT NULL,", "`LogData` blob NOT NULL,"},
                    "ID")});

    Run({DropText("login"), CreateText("login",
                                       {"`UserID` int(10) unsigned NOT NULL,", "`Login` datetime NOT NULL,",
                                        "`Disconnect` datetime default NULL,", "`IP` varchar(45) NOT NULL,",
                                        "`ComputerName` varchar(45) NOT NULL,"},
                                       "UserID")});

    Run({DropText("autosched"),
         CreateText("autosched", {"`ID` int(10) unsigned NOT NULL,", "`Method` varchar(30) NOT NULL,"}, "ID")});
    Run(
        {"INSERT INTO `autosched` (`ID`,`Method`) VALUES (80,'Scanned Camper Barcode'),(90,'Replicate Event'),"
         "(101,'Phase 1'),(102,'Phase 2'),(103,'Phase 3'),(104,'Phase 4');"});
    Run({"INSERT INTO `autosched` (ID, Method) VALUES (60, 'Event Group');"});
    Run({"INSERT INTO `autosched` (ID, Method) VALUES (70, 'Event continues');"});

    // The event quality cache is the one table kept in memory.
    Run({DropText("evq")});
    Run(
        {"CREATE TABLE `evq` (`EventID` INT NOT NULL, `EvQuality` INT NOT NULL, `Info` varchar(100) DEFAULT NULL, "
         "PRIMARY KEY (`EventID`)) ENGINE=MEMORY DEFAULT CHARSET=utf8;"});
}

// Record tables, in the order they are made; request's UpdateDate index comes between the two groups.
constexpr qint64 kRecordTablesFirst[] = {
    // clang-format off
    RecordCode::Activity, RecordCode::ActivityLocation, RecordCode::Area, RecordCode::BunkTicket, RecordCode::Bunk,
    RecordCode::CamperTicket, RecordCode::Department, RecordCode::EventType, RecordCode::Event, RecordCode::EventGroup,
    RecordCode::Location, RecordCode::ParamSet, RecordCode::Period, RecordCode::Skill, RecordCode::Person,
    RecordCode::StaffTicket, RecordCode::TravelRule, RecordCode::Unit, RecordCode::User, RecordCode::CamperRequest,
    // clang-format on
};
constexpr qint64 kRecordTablesSecond[] = {
    // clang-format off
    RecordCode::GoWith, RecordCode::ActivityCategory, RecordCode::TimeOffPlan, RecordCode::TimeOffEntry,
    RecordCode::Rule, RecordCode::EventTypeSet, RecordCode::Medication, RecordCode::MissingPerson, RecordCode::Session,
    RecordCode::BunkSession, RecordCode::MedicationPrep, RecordCode::MealPrep, RecordCode::LiveCheck,
    RecordCode::OutOfCamp, RecordCode::SignupDescription, RecordCode::SignupUnit, RecordCode::SlackMessage,
    // clang-format on
};

}  // namespace

qint64 InitDatabase() {
    // A new database is built statement by statement before anyone uses it: its tables are made by statements that
    // end any unit, and its first rows are held by no editor.
    const Guards::Excepted building(Guards::Kind::ChangeOutsideUnit, "new-database");
    const Guards::Excepted first(Guards::Kind::UnversionedUpdate, "new-database");
    const QString today = Clock::Now().date().toString(QStringLiteral("yyyy-MM-dd"));

    CreateSupportTables();

    for (const qint64 code : kRecordTablesFirst) CreateTable(code, true);
    Run({QStringLiteral("ALTER TABLE request ADD INDEX `UpdateDate`(`UpdateDate`);")});
    for (const qint64 code : kRecordTablesSecond) CreateTable(code, true);
    // The schedule checks look for other events in one location slot; without this they read every event of
    // the location over the whole season.
    Run({QStringLiteral("ALTER TABLE event ADD INDEX `%1` (`ActLocID`, `Week`, `Day`, `PeriodID`);")
             .arg(QLatin1String(kLocationSlotIndex))});
    Run({QStringLiteral("ALTER TABLE ctkt ADD INDEX `%1` (`EventID`, `Hidden`);")
             .arg(QLatin1String(kCamperTicketEventIndex))});

    InitViews(true);
    InitProcedures(true);

    const std::pair<const char*, QString> params[] = {
        {"DBVersion", QStringLiteral("41")},
        {"MaxWeek", QStringLiteral("1")},
        {"PublishWeekBegin", QStringLiteral("1")},
        {"PublishWeekEnd", QStringLiteral("1")},
        {"DefaultStaff", QStringLiteral("0")},
        {"CurParam", QStringLiteral("0")},
        {"DayOffBegins", QStringLiteral("1")},
        {"NitOffBegins", QStringLiteral("1")},
        {"FreePeriods", QStringLiteral("0")},
        {"MaxSkillLevel", QStringLiteral("99")},
        {"SchedMeals", QStringLiteral("0")},
        {"ShowHidden", QStringLiteral("0")},
        {"CampName", QStringLiteral("[New]")},
        {"DatabaseTitle", QStringLiteral("[New]")},
        {"OpenDate", today},
        {"TimeOffBegins", today},
        {"TimeOffEnds", today},
        {"UnitWord", QStringLiteral("Unit")},
        {"UnitWordPlural", QStringLiteral("Units")},
        {"BunkWord", QStringLiteral("Bunk")},
        {"BunkWordPlural", QStringLiteral("Bunks")},
        {"CITWord", QStringLiteral("CIT")},
        {"CAWord", QStringLiteral("CA")},
        {"CALWord", QStringLiteral("Counselor at Large")},
        // Read as camp words everywhere; a missing one would show the door's not-found text as a caption.
        {"CAL2Word", QString()},
        {"StktLevel1Word", QStringLiteral("Primary")},
        {"StktLevel1Indicator", QString()},
        {"StktLevel2Word", QStringLiteral("Secondary")},
        {"StktLevel2Indicator", QString()},
        {"StktLevel3Word", QStringLiteral("Assist")},
        {"StktLevel3Indicator", QString()},
        {"STktFlaggedWord", QStringLiteral("Flagged")},
        {"LoginBanner", QStringLiteral("[New Scheduling Database]")},
        {"SkillSources", QString()},
        {"MagicNumber", QStringLiteral("147")},
        // The time-off places and periods, none chosen yet: time off reads them as numbers, and a missing one
        // would stop every staff member's reset.
        {"DayOffActLocID", QStringLiteral("0")},
        {"NitOffActLocID", QStringLiteral("0")},
        {"DayOffPeriodID", QStringLiteral("0")},
        {"NitOffPeriodID", QStringLiteral("0")},
        {"DayOffEndPeriodID", QStringLiteral("0")},
    };
    // A parameter not written leaves a database that is not whole: no user is made in it (the user has been told).
    for (const auto& [name, value] : params)
        if (!Data::SetDatabaseParam(QString::fromLatin1(name), value)) return 0;
    // Every day-log line carries the database's identity: a new database has its own from the start.
    if (!Data::SetDatabaseParam(QStringLiteral("DBID"), Data::UpgradeSteps::NewIdentity(Clock::Now()))) return 0;

    const qint64 admin = Data::AllocItem(RecordCode::User);
    if (admin == 0) return 0;
    // Without its name and rights the first user cannot log in: no user was made (the user has been told).
    if (!Data::DBExecute(
            QStringLiteral("UPDATE `user` SET `Username` = 'Admin', `Fullname` = 'Database Administrator', "
                           "`Enabled` = 1, `AdminPriv` = 1 WHERE UserID=?;"),
            {admin}))
        return 0;
    return admin;
}

}  // namespace BackupRestore
