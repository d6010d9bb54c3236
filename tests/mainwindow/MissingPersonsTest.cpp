// Missing and extra persons: recording reports and bringing the missing-persons window up.
#include "mainwindow/MainWindowFixture.h"

#include "data/Data_Records.h"
#include "log/Log.h"
#include "platform/Paths.h"
#include "medical/frmMissingPersons.h"
#include "people/People_Missing_gui.h"

#include <QFile>

namespace {

// Stores missing and extra reports through People::AddMissingPerson and checks when
// People::ShowMissingPersons turns them into a visible window. The tests arrange rows in
// missingperson and outofcamp, call the program's own functions, then compare the table, the
// change log or the window with what is expected. The window and the flag
// People::MissingPersonsFormVisible are shared by the whole program, so a test that shows the
// window repeatedly has to close it in between.
class MissingPersons : public MainWindowTest {
protected:
    qint64 Reports() { return Count("SELECT COUNT(*) FROM missingperson"); }
    // A window that exists but is hidden counts as not shown.
    bool WindowShown() const {
        const frmMissingPersons* mp = frmMissingPersons::Existing();
        return mp && mp->isVisible();
    }
    void CloseWindow() {
        if (frmMissingPersons* mp = frmMissingPersons::Existing()) mp->close();
        Settle();
    }
    // AllocItem makes the row and the update fills it. InDate is set either way, so only
    // InByUserID tells the cases apart: a user's ID means the person is back, 0 means still out.
    void CheckOut(qint64 person, qint64 inBy) {
        const qint64 id = Data::AllocItem(RecordCode::OutOfCamp);
        Exec("UPDATE outofcamp SET StaffID=?, InByUserID=?, InDate=? WHERE ID=?", {person, inBy, Clock::Now(), id});
    }
};

}  // namespace

TEST_F(MissingPersons, AReportIsOneRowByTheCurrentUserNow) {
    const qint64 event = season.BunkEvent(0, 1, 0);
    EXPECT_TRUE(People::AddMissingPerson(event, season.camper[1], false));
    EXPECT_TRUE(People::AddMissingPerson(event, season.counselor[0], true));
    // The same person twice for the same event: two reports.
    EXPECT_TRUE(People::AddMissingPerson(event, season.camper[1], false));
    auto rs = Other()->Run(
        "SELECT EventID, StaffID, Extra, ReportByUserID, ReportDate, Resolved FROM missingperson "
        "ORDER BY MPID");
    ASSERT_TRUE(rs);
    QStringList rows;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i) cells << rs->StringValue(i);
        rows << cells.join(',');
    }
    const QString by = QString::number(season.admin);
    // The clock is read again after the reports and compared to the second, so it has to give the
    // same second throughout.
    const QString when = Clock::Now().toString("yyyy-MM-dd HH:mm:ss");
    const QString e = QString::number(event);
    EXPECT_EQ(rows, QStringList({e + "," + QString::number(season.camper[1]) + ",0," + by + "," + when + ",0",
                                 e + "," + QString::number(season.counselor[0]) + ",1," + by + "," + when + ",0",
                                 e + "," + QString::number(season.camper[1]) + ",0," + by + "," + when + ",0"}));
}

// A report is made and filled in one unit: refused, no empty report of nobody stays behind; stored or not, it
// writes no change-log line (the report itself names who made it and when).
TEST_F(MissingPersons, AReportIsStoredWholeOrNotAtAll) {
    const QString log = Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log";
    // Closes the log before reading the file and reopens it afterwards, so the log is open after
    // each call. A file that can't be opened counts as 0.
    const auto lines = [&] {
        Log::CloseLog();
        QFile f(log);
        const QString all = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        EXPECT_TRUE(Log::OpenLog());
        return all.count("Missing Person");
    };
    const int before = lines();
    const qint64 event = season.BunkEvent(0, 1, 0);
    // Only updates are refused, so the failure strikes once the report's row has been inserted; a
    // count of 0 afterwards shows that the insert was undone too.
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON missingperson FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT = 'refused'");
    {
        ScriptedUi boxes;
        boxes.ExpectBox(1, "Unable to save record");
        EXPECT_FALSE(People::AddMissingPerson(event, season.camper[1], false));
    }
    EXPECT_EQ(Reports(), 0);
    EXPECT_EQ(lines(), before);
    Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(People::AddMissingPerson(event, season.camper[1], false));
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(lines(), before);
    Log::CloseLog();
}

TEST_F(MissingPersons, OnlyUnresolvedReportsOfPersonsInCampOpenTheWindow) {
    const qint64 event = season.BunkEvent(0, 1, 0);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool opens;
    };
    const qint64 camper = season.camper[0];
    const auto report = [&] { EXPECT_TRUE(People::AddMissingPerson(event, camper, false)); };
    const Case cases[] = {
        {"no report", [] {}, false},
        {"resolved",
         [&] {
             report();
             Exec("UPDATE missingperson SET Resolved=1");
         },
         false},
        {"checked out and back",
         [&] {
             report();
             CheckOut(camper, season.admin);
         },
         false},
        {"never checked out", [&] { report(); }, true},
        {"checked out now",
         [&] {
             report();
             CheckOut(camper, 0);
         },
         true},
        {"an extra person", [&] { EXPECT_TRUE(People::AddMissingPerson(event, camper, true)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied so that no report or check-out of the previous case decides this
        // one.
        Exec("DELETE FROM missingperson");
        Exec("DELETE FROM outofcamp");
        c.arrange();
        People::ShowMissingPersons(false);
        EXPECT_EQ(WindowShown(), c.opens);
        EXPECT_EQ(People::MissingPersonsFormVisible, c.opens);
        // A window left open would make the next ShowMissingPersons do nothing, and the next case
        // would see the old window.
        CloseWindow();
        EXPECT_FALSE(People::MissingPersonsFormVisible);
    }
}

TEST_F(MissingPersons, TheWindowOpensOnceAndAgainAfterItWasClosed) {
    // This test has stored no report so far; true opens the window without one.
    People::ShowMissingPersons(true);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(frmMissingPersons::Existing()->windowTitle(), "Missing Persons");
    frmMissingPersons* first = frmMissingPersons::Existing();
    // While it is open every call does nothing, forced or not; not even a query (a broken one would say so).
    first->hide();
    People::ShowMissingPersons(true);
    People::ShowMissingPersons(false);
    EXPECT_FALSE(first->isVisible());
    first->close();
    Settle();
    EXPECT_FALSE(People::MissingPersonsFormVisible);

    // The main window asks as it opens.
    EXPECT_TRUE(People::AddMissingPerson(season.BunkEvent(1, 0, 0), season.camper[3], false));
    Open();
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(People::MissingPersonsFormVisible);
}
