// The medical reports: the trips of a day that need medications, the counselors' medication times, all
// medications by bunk or without names, and the persons with medications by dose time.
#include "ReportFixture.h"
#include "support/FailingRead.h"

#include "data/Data_Calendar.h"
#include "data/Data_Cipher.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "people/People.h"
#include "reports/Reporting_Medical.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Reporting::MedicalPeriodText;
using Reporting::MedTimeWords;

TEST(MedicalPeriodText, SpanOfAnEventAndItsChain) {
    // Weekdays 1 = Sunday .. 7.
    struct Case {
        qint64 day, period, lastDay, lastPeriod;
        const char* text;
    };
    const Case cases[] = {
        {2, 10, 2, 10, "Period A"},
        {2, 10, 2, 12, "Periods A through C"},
        {2, 10, 3, 10, "Period A through Tuesday Period C"},
        {7, 12, 1, 10, "Period A through Sunday Period C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MedicalPeriodText(c.day, c.period, "A", c.lastDay, c.lastPeriod, "C"), c.text) << c.text;
}

TEST(MedTimeWords, FlagsInTheOrderOfTheDay) {
    struct Case {
        bool b, l, d, bt, prn;
        const char* words;
    };
    const Case cases[] = {
        {false, false, false, false, false, ""},
        {true, false, true, false, false, "Breakfast    Dinner    "},
        {false, true, false, true, false, "Lunch    Bedtime    "},
        {false, false, false, false, true, "PRN  "},
        {true, true, true, true, true, "Breakfast    Lunch    Dinner    Bedtime    PRN  "},
    };
    for (const Case& c : cases) EXPECT_EQ(MedTimeWords(c.b, c.l, c.d, c.bt, c.prn), c.words) << c.words;
}

// Text destination: 80 columns; tabs pad with blanks.
QString Centred(const QString& t) {
    return QString((80 - t.length()) / 2, QLatin1Char(' ')) + t;
}
QString Pad(const QString& text, int column) {
    return text + QString(qMax(0, column - int(text.length())), QLatin1Char(' '));
}
const QString kRule = QStringLiteral("\n") + QString(80, QLatin1Char('-')) + QStringLiteral("\n\n");
const QString kFooter = QStringLiteral("Printed Friday, July 4, 2025 3:04:05 PM");

class MedicalReports : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivMedical = true;
    }
    void TearDown() override {
        Data::Session.PrivMedical = false;
        Data::Session.ShowDebugInfo = Data::Session.ShowDebugSQL = false;
        ReportTest::TearDown();
    }

    struct Med {
        Med(const QString& n, const QString& d, const QString& s = "2025-06-28", const QString& e = "2025-07-04",
            bool b = false, bool l = false, bool dn = false, bool bt = false)
            : name(n), dose(d), start(s), end(e), breakfast(b), lunch(l), dinner(dn), bedTime(bt) {}
        QString name;
        QString dose;
        QString start;
        QString end;
        bool breakfast = false, lunch = false, dinner = false, bedTime = false, prn = false;
        QString prnInfo;
        QString notes;
    };
    // A medication with its texts stored enciphered under the person's key.
    void AddMed(qint64 person, const Med& m) {
        const QString key = People::GetMEK(person);
        const qint64 id = Data::AllocItem(RecordCode::Medication, "StaffID", person);
        ASSERT_GT(id, 0);
        Exec(
            "UPDATE medication SET Medication=?, Dose=?, StartDate=?, EndDate=?, Breakfast=?, Lunch=?, Dinner=?, "
            "BedTime=?, PRN=?, PRNInfo=?, Notes=? WHERE MedID=?",
            {Data::SaveMedData(m.name, key, true), Data::SaveMedData(m.dose, key, false), m.start, m.end,
             m.breakfast ? 1 : 0, m.lunch ? 1 : 0, m.dinner ? 1 : 0, m.bedTime ? 1 : 0, m.prn ? 1 : 0,
             m.prnInfo.isEmpty() ? QString("") : Data::SaveMedData(m.prnInfo, key, false),
             m.notes.isEmpty() ? QString("") : Data::SaveMedData(m.notes, key, false), id});
    }
    static Params Range(ReportRoutine routine, const QString& begin = "2025-06-30", const QString& end = "2025-07-02") {
        return Make(std::move(routine), {{"BeginDate", begin}, {"EndDate", end}});
    }
};

// ---- Medical events ----

class MedicalEvents : public MedicalReports {
protected:
    void SetUp() override {
        MedicalReports::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const char* names[] = {"A", "B", "C"};
        for (int p = 0; p < 3; ++p)
            Exec("UPDATE period SET `Name`=? WHERE PeriodID=?", {names[p], season.activityPeriod[p]});
        trip = AddActivity("Canoe Trip", true);
        art = AddActivity("Pottery", false);
        dock = AddPlace(trip, "Dock", "Lake", false);
        studio = AddPlace(art, "Studio", "Clinic", true);
    }
    qint64 AddActivity(const char* description, bool meds) {
        const qint64 id = Data::AllocItem(RecordCode::Activity);
        EXPECT_NE(id, 0);
        Exec("UPDATE act SET `Name`=?, Description=?, MedsNeeded=? WHERE ActID=?",
             {QString(description), QString(description), meds ? 1 : 0, id});
        return id;
    }
    qint64 AddPlace(qint64 act, const char* name, const char* location, bool meds) {
        const qint64 loc = Data::AllocItem(RecordCode::Location);
        EXPECT_NE(loc, 0);
        Exec("UPDATE loc SET `Name`=?, MedsNeeded=? WHERE LocID=?", {QString(location), meds ? 1 : 0, loc});
        const qint64 id = Data::AllocItem(RecordCode::ActivityLocation, "ActID", act);
        EXPECT_NE(id, 0);
        Exec("UPDATE actloc SET `Name`=?, LocID=? WHERE ActLocID=?", {QString(name), loc, id});
        return id;
    }
    qint64 Event(qint64 day, int period, qint64 act, qint64 actLoc) {
        return AddEvent(day, season.activityPeriod[period], actLoc, act, season.etypeTrip);
    }
    void Chain(qint64 from, qint64 to) { Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {to, from}); }
    static Params Day(qint64 day, bool showStaff) {
        return Make(&Reporting::EventsWithMeds, {{"DayOfCamp", day}, {"ShowStaff", showStaff}});
    }
    // One event's page up to its camper list.
    static QString Page(const QString& what, qint64 day, const QString& periods) {
        return kRule + Centred("Test Season") + "\n" + Centred("Medications Needed: " + what) + "\n" +
               Centred(Data::DayInfo(day)) + "\n" + Centred(periods) + "\n\n";
    }
    static QString PageEnd() { return QStringLiteral("\n\n\n"); }

    qint64 trip = 0, art = 0, dock = 0, studio = 0;
};

TEST_F(MedicalEvents, DayWithoutSuchEventsDrawsNothing) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    // The season's own activities need no medications; a hidden trip is not listed.
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {Event(2, 0, trip, dock)});
    EXPECT_EQ(RunText(Day(2, true)), QString());
}

TEST_F(MedicalEvents, ChainsOnceUnderTheirFirstEventWithStaffAndCampers) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    // A trip over the whole day, with a counselor and one camper.
    const qint64 first = Event(2, 0, trip, dock);
    const qint64 second = Event(2, 1, trip, dock);
    const qint64 third = Event(2, 2, trip, dock);
    Chain(first, second);
    Chain(second, third);
    AddStaff(first, season.counselor[0]);
    AddCamper(first, season.camper[0]);
    // Only the location needs medications; nobody goes.
    Event(2, 1, art, studio);
    // Into the next morning.
    const qint64 late = Event(2, 2, trip, dock);
    const qint64 morning = Event(3, 0, trip, dock);
    Chain(late, morning);
    AddCamper(late, season.camper[0]);
    AddCamper(late, season.camper[1]);
    const QString names = Events::GetEventCamperList(late, "|");
    const QStringList two = names.split('|');
    ASSERT_EQ(two.size(), 2) << names.toStdString();
    const QStringList staff = Events::GetEventStaffListDesc(first, true, true, false);
    ASSERT_EQ(staff.size(), 1);

    const QString expected = Page("Canoe Trip Dock", 2, "Periods A through C") + Pad("Staff:", 12) + staff[0] + "\n\n" +
                             Pad("1 Camper:", 12) + "Camper1 Bunk1 (Bunk 1)\n" + PageEnd() +  //
                             Page("Pottery Studio", 2, "Period B") + "No staff\n" + "0 Campers" + PageEnd() +
                             Page("Canoe Trip Dock", 2, "Period C through Tuesday Period A") + "No staff\n" +
                             Pad("2 Campers:", 12) + two[0] + "\n" + Pad("", 12) + two[1] + "\n" + PageEnd() + "\n" +
                             kFooter;
    EXPECT_EQ(RunText(Day(2, true)).toStdString(), expected.toStdString());

    // Without staff: not even "No staff"; the count follows the heading.
    const QString plain = RunText(Day(2, false));
    EXPECT_FALSE(plain.contains("staff", Qt::CaseInsensitive)) << plain.toStdString();
    EXPECT_TRUE(plain.contains(Centred("Period B") + "\n\n0 Campers")) << plain.toStdString();

    // The chain's last event is not listed on its own day.
    EXPECT_EQ(RunText(Day(3, true)), QString());
    // One page per event.
    EXPECT_EQ(PageCount(RunPdf(Day(2, true))), 3);
}

TEST_F(MedicalEvents, AnEventGoneMeanwhileEndsItsPageAndAFailedReadEndsTheReport) {
    Event(2, 0, trip, dock);
    const qint64 gone = Event(2, 1, art, studio);
    Event(2, 2, trip, dock);
    const QString first = Page("Canoe Trip Dock", 2, "Period A") + "0 Campers" + PageEnd();
    const QString last = Page("Canoe Trip Dock", 2, "Period C") + "0 Campers" + PageEnd();
    {
        // Another user deletes the second event after the day's events were read, before its chain end is.
        const std::unique_ptr<MySQL::Connection> other = TestDb::Connect(dbName);
        int chainReads = 0;
        Debug::SetListener([&](const QString& line) {
            if (line.contains("Sql: ") && line.contains("EventChainLast") && ++chainReads == 2)
                other->Run(QStringLiteral("DELETE FROM event WHERE EventID=%1").arg(gone));
        });
        Data::Session.ShowDebugSQL = true;
        const QString text = RunText(Day(2, false));
        Data::Session.ShowDebugSQL = false;
        Debug::SetListener(nullptr);
        ASSERT_EQ(chainReads, 3);
        EXPECT_EQ(text.toStdString(), (first + last + "\n" + kFooter).toStdString());
    }
    // The second chain end's read fails: the door tells, the first page stays, nothing follows, no footer.
    ui.ExpectBox(1, "Database error ");
    FailingRead failing(dbName, "event", "EventChainLast", 2);
    const QString text = RunText(Day(2, false));
    EXPECT_EQ(failing.Failed(), 1);
    EXPECT_EQ(text.toStdString(), first.toStdString());
}

// ---- Medication times for counselors ----

TEST_F(MedicalReports, CounselorListsByBunkAndTime) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    const qint64 b1 = season.bunk[0];
    const qint64 ada = season.camper[0], bo = season.camper[1], cy = season.camper[2];
    SetPerson(bo, "Bo", "Bunk1", "Bobo", true, Day(0), Day(6));
    // Two breakfast medications list Ada once; Bo is listed at breakfast and before bedtime.
    AddMed(ada, {"Alpha", "1", "2025-06-20", "2025-06-30", true});  // ends on the first day
    AddMed(ada, {"Beta", "1", "2025-07-02", "2025-07-09", true});   // starts on the last day
    Med both{"Gamma", "1"};
    both.breakfast = both.bedTime = true;
    AddMed(bo, both);
    // Left out: outside the range, an inactive camper, the bunk's counselor.
    AddMed(cy, {"Early", "1", "2025-06-01", "2025-06-29", true});
    AddMed(cy, {"Late", "1", "2025-07-03", "2025-07-09", true});
    AddMed(season.counselor[0], {"Staff", "1", "2025-06-28", "2025-07-04", true});
    AddMed(season.camper[3], {"Other", "1", "2025-06-28", "2025-07-04", false, true});
    // The birth date column takes no NULL; a date never set is the zero date.
    Exec("UPDATE staff SET BirthDate='0000-00-00' WHERE StaffID=?", {season.camper[3]});
    AddMed(season.camper[4], {"Inactive", "1", "2025-06-28", "2025-07-04", true});
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[4]});

    const QString list = QStringLiteral("%1,x,%2,%3").arg(b1).arg(season.bunk[2]).arg(season.bunk[1]);
    Params params = Make(&Reporting::MedListCounselors,
                         {{"BunkList", list}, {"BeginDate", "2025-06-30"}, {"EndDate", "2025-07-02"}});
    const QString expected = kRule + Centred("Test Season") + "\n" + Centred("Bunk Bunk 1") + "\n\n" +
                             "\nAfter Breakfast\n" + Pad("", 16) + Pad("Bo Bunk1 (Bobo)", 28) + "7/5/2013\n" +
                             Pad("", 16) + Pad("Camper1 Bunk1", 28) + "7/4/2013\n" + "\nBefore Bedtime\n" +
                             Pad("", 16) + Pad("Bo Bunk1 (Bobo)", 28) + "7/5/2013\n" + "\n" + kFooter +  //
                             kRule + Centred("Test Season") + "\n" + Centred("Bunk Bunk 2") + "\n\n" +
                             "\nAfter Lunch\n" + Pad("", 16) + Pad("Camper1 Bunk2", 28) + "\n" + "\n" + kFooter;
    EXPECT_EQ(RunText(params).toStdString(), expected.toStdString());

    // Nothing to list for an empty list or a piece that is no number.
    for (const char* bunks : {"", "x", " , "}) {
        params->SetValue("BunkList", QString(bunks));
        EXPECT_EQ(RunText(params), QString()) << bunks;
    }
}

// ---- All medications by bunk ----

TEST_F(MedicalReports, AllMedicationsByBunk) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    const qint64 spec = season.specialist[0];
    Exec("UPDATE staff SET BirthDate='0000-00-00' WHERE StaffID=?", {spec});
    Med prn{"Ibuprofen", "200 mg"};
    prn.prn = true;
    prn.prnInfo = "for pain";
    prn.notes = "with food";
    AddMed(spec, prn);
    AddMed(season.counselor[0], {"Zyrtec", "10 mg", "2025-06-30", "2025-06-30", true});
    Med two{"Insulin", "5 u", "2025-07-02", "2025-07-09"};
    two.breakfast = two.dinner = true;
    AddMed(season.camper[0], two);
    // Long enough to push its dates to the next line, short enough for the stored enciphered form.
    const QString longName = QString("Amoxicillin ear infection");
    AddMed(season.camper[0], {longName, "250 mg", "2025-06-20", "2025-06-30", false, false, false, true});
    // Left out: inactive, and outside the range.
    AddMed(season.camper[1], {"Gone", "1", "2025-06-28", "2025-07-04", true});
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[1]});
    AddMed(season.camper[2], {"Later", "1", "2025-07-03", "2025-07-04", true});

    Data::Session.ShowDebugInfo = Data::Session.ShowDebugSQL = true;
    Debug::Clear();
    const QString text = RunText(Range(&Reporting::MedsByBunk));
    const QString heading = kRule + Centred("Test Season") + "\n";
    // The camper's two medications come in no set order.
    const QString insulin = Pad("", 8) + Pad("Insulin    5 u    Breakfast    Dinner    ", 48) + "7/2/2025 - 7/9/2025\n";
    const QString amox =
        Pad("", 8) + longName + "    250 mg    Bedtime    \n" + Pad("", 56) + "6/20/2025 - 6/30/2025\n";
    // A person line longer than the birth date's column puts the date on the next line; no birth date, no date.
    const QString before =
        heading + Centred("Bunk ") + "\n\n" + "\n" + "Spec1 Specialist    (Department Specialist)\n" + Pad("", 28) +
        "\n" + Pad("", 8) + Pad("Ibuprofen    200 mg    PRN  for pain", 48) + "6/28/2025 - 7/4/2025\n" + Pad("", 24) +
        "with food\n" + heading + Centred("Bunk Bunk 1") + "\n\n" + "\n" + Pad("Camper1 Bunk1", 28) + "7/4/2013\n";
    const QString after = QString("\nCoun1 Bunk1    (Bunk Counselor)\n") + Pad("", 28) + "3/14/2000\n" + Pad("", 8) +
                          Pad("Zyrtec    10 mg    Breakfast    ", 48) + "6/30/2025 - 6/30/2025\n" + "\n" + kFooter;
    EXPECT_TRUE(text == before + insulin + amox + after || text == before + amox + insulin + after)
        << text.toStdString();
    for (const QString& line : Debug::Lines())
        EXPECT_FALSE(line.contains("Insulin") || line.contains("for pain") || line.contains("with food"))
            << line.toStdString();

    EXPECT_EQ(RunText(Range(&Reporting::MedsByBunk, "2025-08-01", "2025-08-02")), QString());
    Data::Session.PrivMedical = false;
    EXPECT_EQ(RunText(Range(&Reporting::MedsByBunk)), QString());
}

// ---- Persons by dose time ----

TEST_F(MedicalReports, PersonsByDoseTime) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    // Only lunch and bedtime have persons. Two namesakes of one bunk make one line; two lunch medications too.
    SetPerson(season.camper[1], "Camper1", "Bunk1", "", false, Day(0), Day(6));
    AddMed(season.camper[0], {"A", "1", "2025-07-02", "2025-07-09", false, true});
    AddMed(season.camper[0], {"B", "1", "2025-06-20", "2025-06-30", false, true});
    AddMed(season.camper[1], {"C", "1", "2025-06-28", "2025-07-04", false, true, false, true});
    AddMed(season.specialist[0], {"D", "1", "2025-06-28", "2025-07-04", false, false, false, true});
    AddMed(season.camper[3], {"E", "1", "2025-06-28", "2025-07-04", false, true});
    // Outside the range.
    AddMed(season.camper[2], {"F", "1", "2025-07-03", "2025-07-04", true});

    const auto page = [](const char* time) {
        return kRule + Centred("Test Season") + "\n" + Centred(QString("Campers with %1 Medications").arg(time)) +
               "\n" + Centred("6/30/2025 - 7/2/2025") + "\n\n";
    };
    const QString expected = page("Lunch") + Pad("", 8) + "Camper1 Bunk1 (Bunk 1)\n" + Pad("", 8) +
                             "Camper1 Bunk2 (Bunk 2)\n" + page("BedTime") + Pad("", 8) + "Spec1 Specialist ()\n" +
                             Pad("", 8) + "Camper1 Bunk1 (Bunk 1)\n" + "\n" + kFooter;
    EXPECT_EQ(RunText(Range(&Reporting::MedsByTime)).toStdString(), expected.toStdString());
    EXPECT_EQ(PageCount(RunPdf(Range(&Reporting::MedsByTime))), 2);

    Data::Session.PrivMedical = false;
    EXPECT_EQ(RunText(Range(&Reporting::MedsByTime)), QString());
}

// ---- All medications without names ----

TEST_F(MedicalReports, AllMedicationsWithoutNames) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    Med prn{"Ibuprofen", "200 mg", "2025-06-29", "2025-07-04"};
    prn.lunch = prn.prn = true;
    prn.prnInfo = "for pain";
    prn.notes = "secret note";
    AddMed(season.camper[0], prn);
    AddMed(season.camper[1], {"Zyrtec", "10 mg", "2025-06-29", "2025-07-01"});
    AddMed(season.counselor[0], {"Insulin", "5 u", "2025-07-02", "2025-07-02", true, false, true});
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.counselor[0]});
    AddMed(season.camper[2], {"Early", "1", "2025-06-01", "2025-06-29", true});

    // On 80 columns a date (eight characters at least) reaches the next tab column, so the last day and the
    // medication name each start a line of their own.
    const auto days = [](const QString& first, const QString& last) {
        return first + "\n" + Pad("", 8) + last + "\n" + Pad("", 16);
    };
    const QString expected = days("6/29/2025", "7/1/2025") + Pad("Zyrtec", 20) + Pad("10 mg", 20) + "\n" +
                             days("6/29/2025", "7/4/2025") + Pad("Ibuprofen", 20) + Pad("200 mg", 20) +
                             "Lunch    PRN  for pain\n" + days("7/2/2025", "7/2/2025") + Pad("Insulin", 20) +
                             Pad("5 u", 20) + "Breakfast    Dinner    \n" + "\n" + kFooter;
    const QString text = RunText(Range(&Reporting::MedListAll));
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    EXPECT_FALSE(text.contains("Camper") || text.contains("secret")) << text.toStdString();

    Data::Session.PrivMedical = false;
    EXPECT_EQ(RunText(Range(&Reporting::MedListAll)), QString());
}

// ---- Files ----

TEST_F(MedicalReports, FilesAreTheOwnersAlone) {
    AddMed(season.camper[0], {"Zyrtec", "10 mg", "2025-06-29", "2025-07-01", true});
    Params params = Range(&Reporting::MedListAll);
    params->SetValue(vlp::kOwnerOnlyFile, true);
    const auto others = [](const QString& path) { return QFile::permissions(path) & 0x0077; };
    for (const qint64 dest : {vlp::Destination::TextFile, vlp::Destination::CSVFile, vlp::Destination::PDFFile}) {
        SCOPED_TRACE(dest);
        Data::Session.PrintTo = dest;
        const QString name = QString("meds%1").arg(dest);
        // A file it replaces had wider rights.
        QFile old(Path(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.close();
        ASSERT_TRUE(QFile::setPermissions(Path(name), QFile::permissions(Path(name)) | QFileDevice::ReadOther));
        const QString path = RunToFile(name, params);
        EXPECT_EQ(others(path), 0);
        EXPECT_GT(QFileInfo(path).size(), 0);
        QFile::remove(path);
        EXPECT_EQ(others(RunToFile(name, params)), 0) << "new file";
    }
}

}  // namespace
