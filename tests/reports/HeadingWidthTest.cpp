// Report headings against the paper: every report that prints a heading, run with a long camp title (and, for the
// trip list, a long trip description), keeps each word of the long line inside the printable width of A4 and of
// letter paper, the last one included.
#include "SignupFixture.h"

#include "reports/CamperIssueSql.h"
#include "reports/Events_MedReports.h"
#include "reports/Events_Report.h"
#include "reports/ReportLaunch.h"
#include "reports/ReportQueries.h"
#include "reports/Reporting_Campers.h"
#include "reports/Reporting_Issues.h"
#include "reports/Reporting_Labels.h"
#include "reports/Reporting_Medical.h"
#include "reports/Reporting_Summaries.h"

#include <QLocale>

namespace {

// Prints each report to a PDF, once with a British and once with an American default locale, and
// reads back where the words of its long heading line landed. Fill first puts rows into the test
// database so that the reports have something to print, and the test then builds one table of
// reports whose parameters carry the ids of those rows. Each table entry is run to a file, and the
// words on page one are ticked off against the long line while their left and right edges are
// measured. The medical privilege, the print destination, the page title and the default locale
// are shared state outside the fixture, so they have to be set before a report runs.
class HeadingWidth : public SignupTest {
protected:
    // Runs also when an assertion has ended the test early, so the privilege and the locale do not
    // reach the next test in the same process. Both are put back before the base class takes down
    // its own part.
    void TearDown() override {
        Data::Session.PrivMedical = false;
        QLocale::setDefault(saved);
        ReportTest::TearDown();
    }
    // A default-constructed QLocale takes the default of that moment. The fixture object is built
    // before the test body runs, so this holds the locale from before the paper loop changes it.
    QLocale saved;

    // What the reports find: a trip that needs medications with a camper on it, a camper's medication, signup
    // events with requests, a missing person, a counselor's time off and skill.
    void Fill() {
        // The medical lists draw for medical users only; without this they would have no heading
        // to measure.
        Data::Session.PrivMedical = true;
        Exec("UPDATE period SET MedicationTime=1 WHERE PeriodID=?", {season.activityPeriod[0]});
        // The trip is on day 2 and in the period just marked as a medication time. The reports
        // below that take a single day ask for the same day 2, so moving the trip means changing
        // them too.
        trip = AddEvent(2, season.activityPeriod[0], season.actLoc[2], season.actLocActivity[2], season.etypeTrip);
        // The long description is stored on the activity, not on the event. It has to be the
        // activity the trip was made with, index 2 in both places, or the trip's heading would
        // show some other text.
        Exec("UPDATE act SET MedsNeeded=1, Description=? WHERE ActID=?", {kTripDescription, season.actLocActivity[2]});
        // The same camper is on the trip and owns the medication added below, which is what gives
        // the two trip lists a person and a dose to show.
        AddCamper(trip, season.camper[0]);
        AddStaff(trip, season.counselor[0]);
        // AllocItem makes the row and returns its id, with 0 meaning failure; the columns are
        // filled by the update that follows. The dates, June 28 to July 4, are those the
        // medication reports are given as BeginDate and EndDate.
        const qint64 med = Data::AllocItem(RecordCode::Medication, "StaffID", season.camper[0]);
        // A failure returns from Fill at once, so the update is never run with an id of 0. The
        // ASSERT macros need a function that returns void, which Fill therefore has to stay.
        ASSERT_NE(med, 0);
        Exec(
            "UPDATE medication SET Medication='Aspirin', Dose='1', Breakfast=1, Lunch=1, StartDate='2025-06-28', "
            "EndDate='2025-07-04' WHERE MedID=?",
            {med});
        signup = AddSignup(1, 0, 0, 0, 1, 9, QStringLiteral("Sailing"));
        AddRequest(season.camper[0], signup, 1);
        AddRequest(season.camper[1], signup, 1);
        // Day 2 again, the day the missing people report is asked for.
        AddMissing(season.camper[1], season.BunkEvent(0, 2, 0), false, QDateTime(Day(2), QTime(10, 0)), "Gone");
        // A heading over no skill, plan or birthday says the report found nothing instead: each gets its row.
        const qint64 skill = Data::AllocItem(RecordCode::Skill);
        ASSERT_NE(skill, 0);
        // The skill is for activity 1, the one that the staff skills report names in its
        // SkillList. Its level of 5 is also above the MinLevel of 0 given to the minimum skill
        // report.
        Exec("UPDATE skill SET StaffID=?, ActID=?, Level=5, Permission=0 WHERE SkillID=?",
             {season.counselor[0], season.activity[1], skill});
        // The id is not kept, because the new row is used just as it was allocated.
        ASSERT_NE(Data::AllocItem(RecordCode::TimeOffPlan), 0);
        Exec("UPDATE staff SET BirthDate='2014-06-30' WHERE StaffID=?", {season.camper[0]});
    }

    // Both ids are 0 until Fill has run.
    qint64 trip = 0;
    qint64 signup = 0;
    // The words are parted by single spaces because the test splits the line at each space: a
    // double space would give an empty word that no word on the page can match.
    static inline const QString kTripDescription = QStringLiteral(
        "Overnight Canoe Trip Down the Saco River from Fryeburg to the Old Covered Bridge at Conway and Back");
};

TEST_F(HeadingWidth, EveryHeadingStaysInsideThePrintableWidthOnA4AndLetter) {
    // Has to come before the report table, which copies the trip and signup ids into parameters
    // and SQL text as it is built. Built earlier, the table would ask for event 0.
    Fill();
    // The summaries of a season without their rows print their frame and say they found nothing.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    // Well past the printable width at the headings' size, also across landscape A4.
    vlp::page.ReportTitle = QStringLiteral(
        "Camp Whispering Pines on Lake Winnipesaukee, Summer Season Weeks One to Eight, the Camp "
        "Office and Health Center with the Waterfront and Trip Programs of the Lakes Region Office.");
    const QString bunk0 = QString::number(season.bunk[0]);
    // Lists of ids are passed as one string with commas and no spaces.
    const QString bunks = bunk0 + QLatin1Char(',') + QString::number(season.bunk[1]);
    const QString depts = QString::number(season.dept[0]) + QLatin1Char(',') + QString::number(season.dept[1]);
    const QString camper0 = QString::number(season.camper[0]);
    const QString staff0 = QString::number(season.counselor[0]);
    const QString signupSql = QStringLiteral(
                                  "SELECT firstevents.EventID, firstevents.DayOfCamp, firstevents.Week, "
                                  "firstevents.Day, firstevents.PeriodID, period.`Name` AS PeriodName FROM firstevents "
                                  "INNER JOIN period ON firstevents.PeriodID=period.PeriodID WHERE HiddenEvent=0 AND "
                                  "ETypeID=") +
                              QString::number(season.etypeSignup);
    // Builds parameters for a report known by its launch name, where Make takes the routine
    // itself. The values are set on top of what NewParams returns for that name.
    const auto named = [](const char* name, std::initializer_list<std::pair<const char*, QVariant>> values) {
        Params p = ReportLaunch::NewParams(QString::fromLatin1(name));
        for (const auto& [key, value] : values) p->SetValue(QString::fromLatin1(key), value);
        return p;
    };
    // The statements of this report come as a map, so they are copied in one by one, each key
    // becoming the parameter's name.
    Params camperIssues = Make(&Reporting::CamperIssues, {});
    const QVariantMap issueSql = CamperIssueSql::Build(0, 6, Day(0), Day(6), 7);
    for (auto it = issueSql.cbegin(); it != issueSql.cend(); ++it) camperIssues->SetValue(it.key(), it.value());
    const qint64 Portrait = vlp::Orientation::Portrait, Landscape = vlp::Orientation::Landscape;
    struct Report {
        // More than a label: names that start with "trip list", and the exact name "event sheet",
        // decide below that the trip's description is looked for instead of the camp title.
        // Renaming such an entry changes what is checked.
        const char* name;
        // Built once and used for both papers, first for the A4 run and then for the letter run.
        Params params;
        // Goes to the run and also picks which side of the paper counts as its width, so the two
        // cannot disagree.
        qint64 orientation;
    };
    // One report (or more) for each heading routine of src/reports (the unit activity summary, the counselor coverage
    // and the department mix print theirs through the bunk activity summary's); the long line is the camp title
    // unless the heading has none.
    const QList<Report> reports = {
        {"bunk list barcodes", Make(&Reporting::PrepBunkList, {{"BunkList", bunk0}, {"DayBegin", 0}, {"DayEnd", 0}}),
         Portrait},
        {"bunk activity summary", Make(&Reporting::BunkActSum, {{"DayBegin", 0}, {"DayEnd", 6}, {"ActID", 0}}),
         Landscape},
        {"trip list by person", Make(&Events::ReportMedsByPerson, {{"EventID", trip}}), Portrait},
        {"trip list by time", Make(&Events::ReportMedsByTime, {{"EventID", trip}}), Portrait},
        {"event sheet", Make(&Events::ReportEvent, {{"EventID", trip}}), Portrait},
        {"events with medications", Make(&Reporting::EventsWithMeds, {{"DayOfCamp", 2}, {"ShowStaff", true}}),
         Portrait},
        {"counselors' medication times",
         Make(&Reporting::MedListCounselors,
              {{"BunkList", bunk0}, {"BeginDate", "2025-06-28"}, {"EndDate", "2025-07-04"}}),
         Portrait},
        {"medications by bunk", Make(&Reporting::MedsByBunk, {{"BeginDate", "2025-06-28"}, {"EndDate", "2025-07-04"}}),
         Portrait},
        {"medications by time", Make(&Reporting::MedsByTime, {{"BeginDate", "2025-06-28"}, {"EndDate", "2025-07-04"}}),
         Portrait},
        {"active staff list", named("ActiveStaffList", {{"sql", ReportQueries::ActiveStaffList()}}), Portrait},
        {"staff skills", named("StaffSkills", {{"SkillList", QString::number(season.activity[1])}, {"DeptID", -1}}),
         Portrait},
        {"minimum skill level", named("MinimumSkillLevel", {{"MinLevel", 0}}), Portrait},
        {"staff lacking a detail", named("NoSlackID", {}), Portrait},
        {"counselor bunking",
         named("CounselorBunking", {{"UnitList", QString::number(season.unit[0])}, {"TimeOffNotes", false}}), Portrait},
        {"staff by time off", named("StaffListByTimeOff", {}), Portrait},
        {"department staff list", named("DepartmentStaffList", {{"DeptList", depts}}), Portrait},
        {"time off conflicts", named("TimeOffConflicts", {}), Portrait},
        {"time off day and night", Make(&Reporting::TimeOffDayNight, {{"AdjustPartTime", false}}), Landscape},
        {"time off plans", Make(&Reporting::TimeOffPlans, {{"AdjustPartTime", false}}), Landscape},
        {"bunk schedule", ScheduleParams(Reporting::BunkSchedules, "BunkList", bunk0, 0, 6), Landscape},
        {"camper schedule", ScheduleParams(Reporting::CamperSchedules, "StaffList", camper0, 0, 6), Landscape},
        {"activity master schedule",
         ScheduleParams(Reporting::ActivitySchedules, "List", QString::number(season.actLoc[0]), 0, 6), Landscape},
        {"department master schedule", ScheduleParams(Reporting::DeptScheduleTime, "DeptList", depts, 0, 6), Landscape},
        {"department staff grid", ScheduleParams(Reporting::DeptByStaff, "DeptList", depts, 0, 6), Landscape},
        {"bunk's campers grid", ScheduleParams(Reporting::CamperBunkSchedules, "BunkList", bunk0, 0, 6), Landscape},
        {"camper signup grid", ScheduleParams(Reporting::SignupSheets, "StaffList", camper0, 0, 6), Landscape},
        {"bunk list", Make(&Reporting::BunkList, {{"BunkList", bunks}, {"DayBegin", 0}, {"DayEnd", 6}}), Portrait},
        {"missing people",
         Make(&Reporting::MissingPeople, {{"sql", ReportQueries::MissingPeople(2, {season.activityPeriod[0]})}}),
         Portrait},
        {"available facilities",
         Make(&Reporting::AvailableFacilities,
              {{"Heading", QStringLiteral("Mon 6/30")},
               {"sql", QStringLiteral("SELECT 'Swim' AS ActName, 'Pool' AS ActLocName")}}),
         Portrait},
        {"events without counselors", Make(&Reporting::NoBunkCounselor, {{"sql", Reporting::NoBunkCounselorSql(0, 6)}}),
         Portrait},
        {"unused activity-locations", Make(&Reporting::UnusedAct, {{"sql", Reporting::UnusedActSql()}}), Portrait},
        {"event list",
         Make(&Reporting::EventList,
              {{"sql", QStringLiteral("SELECT EventID, HiddenEvent FROM event WHERE DayOfCamp=2")},
               {"RainyDay", false},
               {"HotDay", false},
               {"ShowStaff", true},
               {"IncludeCampers", true},
               {"EventsWithCampers", false}}),
         Portrait},
        {"department activity list",
         Make(&Reporting::DepartmentActivityList, {{"DeptList", depts},
                                                   {"DayOfCamp", 2},
                                                   {"EType", -1},
                                                   {"ShowStaff", true},
                                                   {"IncludeCampers", true},
                                                   {"Chains", false},
                                                   {"PageBreaks", false}}),
         Portrait},
        {"department activity summary",
         Make(&Reporting::DepartmentActivitySummary, {{"DeptList", depts}, {"DayBegin", 0}, {"DayEnd", 6}}), Portrait},
        {"camper list",
         Make(&Reporting::CamperList,
              {{"sql", Reporting::CamperListSql(0, 6, false)}, {"DaysInfo", Data::ReportDaysInfo(0, 6)}}),
         Portrait},
        {"birthdays", Make(&Reporting::BirthDays, {{"DayBegin", 0}, {"DayEnd", 6}}), Portrait},
        {"campers qualified",
         Make(&Reporting::PermissionsByBunk,
              {{"ActList", QString::number(season.activity[1])}, {"BunkList", bunk0}, {"DayBegin", 0}, {"DayEnd", 6}}),
         Portrait},
        {"campers disappointed",
         Make(&Reporting::CampersDisappointed, {{"SQL", Reporting::CampersDisappointedSql(0, 6)}}), Portrait},
        {"camper schedule scores", Make(&Reporting::CamperSchedScores, {{"DayBegin", 0}, {"DayEnd", 6}}), Portrait},
        {"sociograms",
         Make(&Reporting::CamperSociograms,
              {{"BunkList", bunk0}, {"Counselors", true}, {"DayBegin", 0}, {"DayEnd", 0}}),
         Portrait},
        {"camper issues", camperIssues, Portrait},
        {"bunk issues", Make(&Reporting::BunkIssues, {{"DayBegin", 0}, {"DayEnd", 6}}), Portrait},
        {"overloaded locations",
         Make(&Reporting::OverloadedLocations, {{"DayBegin", 0}, {"DayEnd", 6}, {"NoStaff", true}}), Portrait},
        {"signup sheet",
         Make(&Reporting::PrepSignupSheets,
              {{"SQL", QStringLiteral("SELECT event.*, act.Description FROM event LEFT JOIN act ON "
                                      "event.ActID=act.ActID WHERE EventID=") +
                           QString::number(signup)},
               {"ETypeID", season.etypeSignup},
               {"DaysInfo", QStringLiteral("Week 1")}}),
         Portrait},
        {"signup event list", Make(&Reporting::PrepEventList, {{"SQL", signupSql}, {"ETypeDesc", "Signups"}}),
         Landscape},
        {"signup event list with choices",
         Make(&Reporting::PrepEventListChoices, {{"SQL", signupSql}, {"ETypeDesc", "Signups"}}), Portrait},
    };
    // Width and height are in points, 72 to the inch, for the sheet held upright. Letter is 8.5 by
    // 11 inches, which gives 612 by 792.
    struct Paper {
        const char* name;
        QLocale locale;
        double width;
        double height;
    };
    const Paper papers[] = {{"A4", QLocale(QLocale::English, QLocale::UnitedKingdom), 595.3, 841.9},
                            {"Letter", QLocale(QLocale::English, QLocale::UnitedStates), 612, 792}};
    for (const Paper& paper : papers) {
        // The paper is not handed to the run: the default locale is all that is changed between
        // the two rounds, so it must be set before the reports of that round.
        QLocale::setDefault(paper.locale);
        for (const Report& r : reports) {
            // Puts the paper and the report in front of each failure message of this turn, such as
            // "A4 trip list by time".
            SCOPED_TRACE(std::string(paper.name) + " " + r.name);
            // Set again for each run, so that none depends on what the one before left in the
            // shared session.
            Data::Session.PrintTo = vlp::Destination::PDFFile;
            // The counter gives each run its own file name, so a PDF from an earlier report or
            // paper is not read in place of this one.
            const QString pdf = RunToFile(QStringLiteral("heading%1.pdf").arg(++runs), r.params, r.orientation);
            // On its side the sheet is as wide as it is high upright. With half an inch, 36
            // points, off each side and one point of tolerance, A4 allows 35 to 560.3 upright and
            // 35 to 806.9 on its side; letter allows 35 to 577 and 35 to 757.
            const double across = r.orientation == Landscape ? paper.height : paper.width;
            // Printable from 0.5 in to 0.5 in short of the paper's right edge.
            const double left = 36 - 1, right = across - 36 + 1;
            // The trip list's and the event sheet's headings have no camp title: their long line holds the trip's
            // description.
            const QString line = QString::fromLatin1(r.name).startsWith(QStringLiteral("trip list")) ||
                                         r.name == std::string("event sheet")
                                     ? kTripDescription
                                     : vlp::page.ReportTitle;
            // Repeated words stay in the list as often as they occur: the camp title has "the"
            // three times, so three of them must be found. Punctuation stays on its word, which
            // keeps the closing "Office." apart from the "Office" in the middle.
            QStringList missing = line.split(QLatin1Char(' '));
            for (const Word& w : Words(pdf)) {
                // Text must match exactly, so a word cut in the middle does not count as found.
                // Words on later pages, words that are not in the line and repeats beyond the
                // number expected are passed over without being measured.
                if (w.page != 1 || !missing.contains(w.text)) continue;
                // Taken off before the edges are checked, so a word that sticks out is reported
                // for its position and not a second time as missing.
                missing.removeOne(w.text);
                EXPECT_GE(w.left, left) << w.text.toStdString();
                EXPECT_LE(w.right, right) << w.text.toStdString();
            }
            // Every word of the long line is on the page: none was cut at the paper's edge.
            EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString() << "\n"
                                           << Run("pdftotext", {"-layout", pdf, "-"}).left(400).toStdString();
        }
    }
}

}  // namespace
