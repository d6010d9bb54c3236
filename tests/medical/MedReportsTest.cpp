// The trip medication lists, by person and by time: the chain's due doses under their date test, the as-needed
// medications without one, and the texts deciphered under each person's key.
#include "reports/ReportFixture.h"

#include "data/Data_Calendar.h"
#include "data/Data_Cipher.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "reports/Events_MedReports.h"
#include "util/Debug.h"
#include "people/People.h"
#include "util/Util5.h"

#include <gtest/gtest.h>

namespace {

// Text destination: 80 columns; tabs pad with blanks.
QString Centred(const QString& t) {
    // Integer division drops the odd blank: the 35 characters of "Medications Needed During This
    // Trip" get (80 - 35) / 2 = 22 blanks, and an empty text still gives a line of 40 blanks.
    return QString((80 - t.length()) / 2, QLatin1Char(' ')) + t;
}
// The line so far, then the pen at column: a line that already reaches it is ended first.
QString Pad(const QString& text, int column) {
    // Without a line break lastIndexOf gives -1, so start is the whole length; right after a break
    // it is 0.
    const int start = int(text.length() - text.lastIndexOf(QLatin1Char('\n')) - 1);
    // A pen exactly at the column also moves to a new line, so the next text never joins the one
    // before.
    if (start >= column) return text + "\n" + QString(column, QLatin1Char(' '));
    return text + QString(column - start, QLatin1Char(' '));
}
const QString kFooter = QStringLiteral("Printed Friday, July 4, 2025 3:04:05 PM");

// Sets up one trip of two chained events with three campers. The tests put people on the events,
// give them medications and compare the printed text with one built from the same season data.
class MedReports : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so it is asked for
        // here; going on could use season ids that were never set.
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivMedical = true;
        // Breakfast in the first period, nothing in the second, dinner in the third.
        Exec("UPDATE period SET MedicationTime=1 WHERE PeriodID=?", {season.activityPeriod[0]});
        Exec("UPDATE period SET MedicationTime=3 WHERE PeriodID=?", {season.activityPeriod[2]});
        act = Data::AllocItem(RecordCode::Activity);
        // The heading prints the Description, not the Name; the two differ so that a mix-up shows.
        Exec("UPDATE act SET `Name`='Canoe', Description='Canoe Trip', MedsNeeded=1 WHERE ActID=?", {act});
        actLoc = Data::AllocItem(RecordCode::ActivityLocation, "ActID", act);
        Exec("UPDATE actloc SET `Name`='Dock', LocID=? WHERE ActLocID=?", {season.location[0], actLoc});
        morning = AddEvent(2, season.activityPeriod[0], actLoc, act, season.etypeTrip);
        evening = AddEvent(2, season.activityPeriod[2], actLoc, act, season.etypeTrip);
        // The link is stored only on the earlier event. Both events lie on the same day, so
        // breakfast and dinner doses pass or fail the date test against one date.
        Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {evening, morning});
        tripDay = Data::CampDate(0, 2).date();
        Person(ann, season.camper[0], "Ann", "Able", "Annie");
        Person(cal, season.camper[3], "Cal", "Cole");
        Person(dee, season.camper[4], "Dee", "Dunn");
    }
    void TearDown() override {
        // Session outlives the test, so a flag left on could change what later tests print or log.
        Data::Session.PrivMedical = false;
        Data::Session.ShowDebugInfo = Data::Session.ShowDebugSQL = false;
        ReportTest::TearDown();
    }

    struct Who {
        qint64 id = 0;
        QString name;  // as printed, with the birth date
        QString bunk;
    };
    // Rewrites the camper's row and keeps the texts expected in print: "Ann Able (Annie)
    // 5/6/2014" with a nickname, "Cal Cole  5/6/2014" without one.
    void Person(Who& who, qint64 id, const QString& first, const QString& last, const QString& nick = QString()) {
        Exec(
            "UPDATE staff SET Firstname=?, Lastname=?, UseNickname=?, Nickname=?, BirthDate='2014-05-06' WHERE "
            "StaffID=?",
            {first, last, nick.isEmpty() ? 0 : 1, nick, id});
        who.id = id;
        who.name = first + " " + last + (nick.isEmpty() ? QString() : " (" + nick + ")") + "  5/6/2014";
        who.bunk = People::GetPersonTypeName(14) + " " +
                   Text(
                       "SELECT bunk.`Name` AS v FROM staff INNER JOIN bunk ON staff.BunkID=bunk.BunkID WHERE "
                       "staff.StaffID=?",
                       {id});
    }
    // The query must name its result column v. No row gives an empty string; a failed select fails
    // the test but lets it run on.
    QString Text(const QString& sql, const QVariantList& values) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql, values));
        return rs.AtEnd() ? QString() : rs.StringValue(QStringLiteral("v"));
    }

    struct Med {
        // The defaults let a braced list stop early, but the flags go by position: after the dates
        // come breakfast, dinner and prn, so "false, true" means dinner only.
        Med(const QString& n, const QString& d, const QDate& s, const QDate& e, bool b, bool dn = false, bool p = false,
            const QString& pi = QString(), const QString& no = QString(), bool r = false)
            : name(n), dose(d), start(s), end(e), breakfast(b), dinner(dn), prn(p), prnInfo(pi), notes(no), raw(r) {}
        QString name, dose;
        QDate start, end;
        bool breakfast, dinner, prn;
        QString prnInfo, notes;
        bool raw;  // the name stored as written, not enciphered
    };
    void AddMed(qint64 person, const Med& m) {
        // The texts are enciphered under this person's own key, so a report over several people
        // has to change keys with the person.
        const QString key = People::GetMEK(person);
        const qint64 id = Data::AllocItem(RecordCode::Medication, "StaffID", person);
        ASSERT_GT(id, 0);
        Exec(
            "UPDATE medication SET Medication=?, Dose=?, StartDate=?, EndDate=?, Breakfast=?, Dinner=?, PRN=?, "
            "PRNInfo=?, Notes=? WHERE MedID=?",
            {m.raw ? m.name : Data::SaveMedData(m.name, key, true), Data::SaveMedData(m.dose, key, false), m.start,
             m.end, m.breakfast ? 1 : 0, m.dinner ? 1 : 0, m.prn ? 1 : 0,
             m.prnInfo.isEmpty() ? QString("") : Data::SaveMedData(m.prnInfo, key, false),
             m.notes.isEmpty() ? QString("") : Data::SaveMedData(m.notes, key, false), id});
    }

    // The trip's people and medications of the goldens.
    void Fill() {
        // Ann twice on the morning event: her own ticket and her bunk's.
        AddCamper(morning, ann.id);
        AddBunk(morning, season.camperBunk[0]);
        AddCamper(evening, cal.id);
        AddCamper(evening, dee.id);
        // The end date is included: this dose ends on the trip day itself and is still printed.
        // The next one starts a day later and is in neither golden.
        AddMed(ann.id, {"Ibuprofen", "200 mg", tripDay.addDays(-3), tripDay, true, false, false, "", "with food"});
        AddMed(ann.id, {"Zyrtec", "10 mg", tripDay.addDays(1), tripDay.addDays(5), true});
        // Cal's dose lies before the trip; his as-needed one is listed whatever its dates.
        AddMed(cal.id, {"Melatonin", "3 mg", tripDay.addDays(-9), tripDay.addDays(-1), false, true});
        AddMed(cal.id, {"Inhaler", "2 puffs", tripDay.addDays(-9), tripDay.addDays(-1), false, false, true,
                        "when wheezing", "blue case"});
        // This name cannot be deciphered, so the goldens expect 23 asterisks in its place, while
        // the enciphered dose still prints as "1 tab".
        AddMed(dee.id, {"not enciphered", "1 tab", tripDay, tripDay, false, true, false, "", "", true});
    }
    Params Trip(ReportRoutine routine, qint64 eventID) const {
        return Make(std::move(routine), {{"EventID", eventID}});
    }
    // Fits only a run given the morning event, whose date and time it shows; the run given the
    // evening event builds its own heading.
    QString Heading() const {
        return Centred("Medications Needed During This Trip") + "\n" + Centred("Canoe Trip") + "\n" +
               Centred(Events::GetEventDate(morning)) + "\n" + Centred(Events::GetEventTime(morning, false)) + "\n\n";
    }

    qint64 act = 0, actLoc = 0, morning = 0, evening = 0;
    QDate tripDay;
    Who ann, cal, dee;
};

TEST_F(MedReports, ByPersonGolden) {
    Fill();
    // Any event of the chain names the trip; the heading is the given event's.
    const QString out = RunText(Trip(&Events::ReportMedsByPerson, morning));
    const QString breakfast = Util5::LongDate(tripDay) + " After Breakfast";
    const QString dinner = Util5::LongDate(tripDay) + " After Dinner";
    // The slot reaches column 24 whatever the date: 8 blanks and the 16 characters of " After
    // Breakfast" are 24 already. So the medication goes on a new line at column 24, with the notes
    // below it.
    const QString annDose = Pad(Pad("", 8) + breakfast, 24) + "Ibuprofen    200 mg\n" + Pad("", 24) + "with food\n";
    // The first part holds only people with a due dose, so Cal appears just under PRN. Ann's name
    // takes 26 characters, so her bunk still fits on the same line at column 28.
    const QString expected = Heading() + "\n" + Pad(ann.name, 28) + ann.bunk + "\n" + annDose + annDose + "\n" +
                             Pad(dee.name, 28) + dee.bunk + "\n" + Pad(Pad("", 8) + dinner, 24) + QString(23, '*') +
                             "    1 tab\n" + "\n\n" + "PRN\n\n" + Pad(cal.name, 28) + cal.bunk + "\n" + Pad("", 24) +
                             "Inhaler    2 puffs    when wheezing\n" + Pad("", 24) + "blue case\n" + "\n\n" + kFooter;
    EXPECT_EQ(out.toStdString(), expected.toStdString());
}

TEST_F(MedReports, ByTimeGolden) {
    Fill();
    // Started from the evening event, to which the morning one points, so the report must also
    // find the events that come before the given one.
    const QString out = RunText(Trip(&Events::ReportMedsByTime, evening));
    // With the indent of 4, Ann's 26 characters end at 30, past column 24, so her bunk drops to
    // the next line; Cal and Dee end at 22 and keep theirs beside the name.
    const QString annLine =
        Pad(Pad(Pad("", 4) + ann.name, 24) + ann.bunk, 36) + "Ibuprofen    200 mg\n" + Pad("", 36) + "with food\n";
    const QString expected = Centred("Medications Needed During This Trip") + "\n" + Centred("Canoe Trip") + "\n" +
                             Centred(Events::GetEventDate(evening)) + "\n" +
                             Centred(Events::GetEventTime(evening, false)) + "\n\n" + "\nAfter Breakfast " +
                             Events::GetEventDate(morning) + "\n\n" + annLine + annLine +
                             // The slot is headed although Cal's dose does not pass the date test.
                             "\nAfter Dinner " + Events::GetEventDate(evening) + "\n\n" +
                             Pad(Pad(Pad("", 4) + dee.name, 24) + dee.bunk, 36) + QString(23, '*') + "    1 tab\n" +
                             "\n\n" + "PRN\n\n" + Pad(Pad(Pad("", 4) + cal.name, 24) + cal.bunk, 36) +
                             "Inhaler    2 puffs    when wheezing\n" + Pad("", 36) + "blue case\n" + "\n\n" + kFooter;
    EXPECT_EQ(out.toStdString(), expected.toStdString());
}

TEST_F(MedReports, NoPrnAndNoActivityRow) {
    AddCamper(morning, ann.id);
    AddMed(ann.id, {"Ibuprofen", "200 mg", tripDay, tripDay, true});
    // The event keeps its place in the chain and its camper, so the dose must still be printed.
    Exec("UPDATE event SET ActID=0 WHERE EventID=?", {morning});
    for (ReportRoutine routine :
         {ReportRoutine(&Events::ReportMedsByPerson), ReportRoutine(&Events::ReportMedsByTime)}) {
        const QString out = RunText(Trip(routine, morning));
        // The missing activity leaves its heading line empty.
        EXPECT_TRUE(out.startsWith(Centred("Medications Needed During This Trip") + "\n" + Centred("") + "\n" +
                                   Centred(Events::GetEventDate(morning)) + "\n"))
            << out.toStdString();
        // One check serves both reports, because they differ only in what stands before the dose.
        // A single line takes the place of the PRN heading.
        EXPECT_TRUE(out.contains("Ibuprofen    200 mg\n\n\nNo PRN medications\n\n" + kFooter)) << out.toStdString();
    }
}

TEST_F(MedReports, SlotHeadedAgainWhenAdjacentRowsChangeEvent) {
    // A second breakfast event of the same day in the chain: the rows interleave by name.
    const qint64 other = AddEvent(2, season.activityPeriod[0], actLoc, act, season.etypeTrip);
    Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {other, evening});
    AddCamper(morning, ann.id);
    AddCamper(other, cal.id);
    AddCamper(morning, dee.id);
    // By name the rows are Ann, Cal, Dee, on the events morning, other, morning. The event changes
    // at each step, so the slot is headed 3 times; one heading per event would give 2, one per
    // slot 1.
    for (const Who& w : {ann, cal, dee}) AddMed(w.id, {"Aspirin", "1 tab", tripDay, tripDay, true});
    const QString out = RunText(Trip(&Events::ReportMedsByTime, morning));
    EXPECT_EQ(out.count("After Breakfast " + Events::GetEventDate(morning)), 3) << out.toStdString();
}

TEST_F(MedReports, NothingWithoutThePrivilegeAndNoTextsInTheDebugLog) {
    // A run that finds nothing to print says so.
    ui.AnswerAll(QStringLiteral("Nothing to print"), 1);
    Fill();
    // The medications are already stored, so an empty output comes from the missing privilege and
    // not from missing data.
    Data::Session.PrivMedical = false;
    EXPECT_EQ(RunText(Trip(&Events::ReportMedsByPerson, morning)), QString());
    EXPECT_EQ(RunText(Trip(&Events::ReportMedsByTime, morning)), QString());

    Data::Session.PrivMedical = true;
    Data::Session.ShowDebugInfo = Data::Session.ShowDebugSQL = true;
    // Drops the lines logged so far, so only the two report runs below are searched.
    Debug::Clear();
    RunText(Trip(&Events::ReportMedsByPerson, morning));
    RunText(Trip(&Events::ReportMedsByTime, morning));
    for (const QString& line : Debug::Lines())
        for (const char* text : {"Ibuprofen", "200 mg", "with food", "Inhaler", "wheezing", "blue case"})
            EXPECT_FALSE(line.contains(QString::fromLatin1(text))) << line.toStdString();
}

}  // namespace
