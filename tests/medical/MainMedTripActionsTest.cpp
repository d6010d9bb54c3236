// The buttons beside the medical window's trip list: the selection test, the preparation marks and the three
// trip reports.
#include "medical/MainMedFixture.h"

#include "reports/ReportLaunch.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Presses the six buttons beside the trip list for one trip made of two chained events on day 1.
// The list shows such a chain as a single row, while preparation marks are stored for each event,
// so one click has to change two records. Report launches are caught by a recorder that the tests
// install, and TearDown removes it because it refers to local variables of the finished test.
// OpenList comes first in each test and leaves nothing selected, so a test chooses its own row.
class TripActionsTest : public MainMedTest {
protected:
    void SetUp() override {
        MainMedTest::SetUp();
        // Stops here when the base has no season to offer, since the events below are taken from
        // it.
        if (IsSkipped() || HasFatalFailure()) return;
        const qint64 place = MedicalPlace("Hike", "Ridge");
        first = season.BunkEvent(0, 1, 0);
        second = season.BunkEvent(0, 1, 1);
        MakeTrip(first, place);
        MakeTrip(second, place);
        Chain(first, second);
        // The active days are narrowed to day 1, the day of both events, before a test opens the
        // window and fills the list.
        Data::Days.DayBegin = 1;
        Data::Days.DayEnd = 1;
        Data::Session.CurUser = season.admin;
    }
    void TearDown() override {
        ReportLaunch::SetLaunchRecorder({});
        MainMedTest::TearDown();
    }
    // The window with the trip list filled and nothing selected.
    void OpenList() {
        ASSERT_TRUE(Open());
        w->Timer1->stop();
        w->swTrips->SetValue(true);
        w->UpdateTripList(0);
        // Two events but one row: this also confirms that the chain was made.
        ASSERT_EQ(w->lstTrips->RowCount(), 1);
        w->lstTrips->SetListIndex(-1);
    }
    // Counts the stored marks of both events: 0 for an open trip and 2 for a prepared one. A
    // result of 1 would show a chain that was only half marked.
    qint64 Marks() { return Count("SELECT COUNT(*) FROM medprep WHERE EventID IN (?, ?)", {first, second}); }

    qint64 first = 0, second = 0;
};

}  // namespace

TEST_F(TripActionsTest, EveryTripButtonWithoutASelectionSaysSelectATrip) {
    ScriptedUi ui;
    OpenList();
    // The handlers are called directly, since a button can be disabled and a mouse click on it
    // would then never reach the selection test.
    const std::pair<const char*, void (frmMainMed::*)()> buttons[] = {
        {"cmdMedPrep", &frmMainMed::cmdMedPrep_Action},
        {"cmdMedPrepCancel", &frmMainMed::cmdMedPrepCancel_Action},
        {"cmdMedsByPerson", &frmMainMed::cmdMedsByPerson_Action},
        {"cmdMedsByTime", &frmMainMed::cmdMedsByTime_Action},
        {"cmdLabels", &frmMainMed::cmdLabels_Action},
        {"cmdTripList", &frmMainMed::cmdTripList_Action},
    };
    int launches = 0;
    ReportLaunch::SetLaunchRecorder([&](const ReportLaunch::LaunchRecord&) { ++launches; });
    for (const auto& [name, handler] : buttons) {
        SCOPED_TRACE(name);
        ui.ExpectBox(1, "Select a trip");
        (w.data()->*handler)();
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().last().icon, 2);
        EXPECT_EQ(ui.Boxes().last().message, "Select a trip");
        EXPECT_TRUE(ui.Boxes().last().explanation.isEmpty());
    }
    EXPECT_EQ(ui.Boxes().size(), 6);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(Marks(), 0);

    // Without the medical privilege (a logout while the window stayed open) the buttons do nothing at all.
    w->lstTrips->SetListIndex(0);
    // A row is selected now, so the selection test would let the handlers go on; only the missing
    // privilege can stop them. The box count therefore stays at the six from the loop above.
    Data::Session.PrivMedical = false;
    for (const auto& [name, handler] : buttons) (w.data()->*handler)();
    EXPECT_EQ(ui.Boxes().size(), 6);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(Marks(), 0);
}

TEST_F(TripActionsTest, MarkingThenCancellingChangesTheRowTheButtonsAndEveryChainEvent) {
    ScriptedUi ui;
    OpenList();
    w->lstTrips->SetListIndex(0);
    ASSERT_TRUE(w->cmdMedPrep->isEnabled());
    ASSERT_FALSE(w->cmdMedPrepCancel->isEnabled());

    QTest::mouseClick(w->cmdMedPrep, Qt::LeftButton);
    EXPECT_EQ(Marks(), 2);
    // The row's mark is the id of the user who prepared the trip, here the administrator signed in
    // by SetUp; 0 means not prepared.
    EXPECT_EQ(w->RowMark(0), season.admin);
    EXPECT_FALSE(w->cmdMedPrep->isEnabled());
    EXPECT_TRUE(w->cmdMedPrepCancel->isEnabled());

    QTest::mouseClick(w->cmdMedPrepCancel, Qt::LeftButton);
    EXPECT_EQ(Marks(), 0);
    EXPECT_EQ(w->RowMark(0), 0);
    EXPECT_TRUE(w->cmdMedPrep->isEnabled());
    EXPECT_FALSE(w->cmdMedPrepCancel->isEnabled());
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

// A removal the server refuses is told by the door, and the trip still shows prepared, as it is stored.
TEST_F(TripActionsTest, ACancelThatIsRefusedLeavesTheTripPrepared) {
    ScriptedUi ui;
    OpenList();
    w->lstTrips->SetListIndex(0);
    QTest::mouseClick(w->cmdMedPrep, Qt::LeftButton);
    ASSERT_EQ(Marks(), 2);
    // Makes the server itself refuse every delete from the table, so the click runs its normal way
    // up to the failing statement.
    Exec(
        "CREATE TRIGGER refuse_cancel BEFORE DELETE ON medprep FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT='refused'");
    ui.ExpectBox(1, "Database error");
    QTest::mouseClick(w->cmdMedPrepCancel, Qt::LeftButton);
    // Dropped right after the click, so that later deletes from this table are not refused as
    // well.
    Exec("DROP TRIGGER refuse_cancel");
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Marks(), 2);
    // Row and buttons have to follow what is stored: with both marks still there, the trip keeps
    // its mark and offers only cancelling.
    EXPECT_EQ(w->RowMark(0), season.admin);
    EXPECT_FALSE(w->cmdMedPrep->isEnabled());
    EXPECT_TRUE(w->cmdMedPrepCancel->isEnabled());
}

TEST_F(TripActionsTest, ReportsOpenInPortraitUnderTheirTitlesAndMedicationFilesAreOwnerOnly) {
    ScriptedUi ui;
    OpenList();
    w->lstTrips->SetListIndex(0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QList<ReportLaunch::LaunchRecord> launched;
    ReportLaunch::SetLaunchRecorder([&](const ReportLaunch::LaunchRecord& r) { launched << r; });
    // An empty mode means that the file's permissions are not checked, as for the event report.
    struct Case {
        BevelButton* button;
        const char* title;
        const char* routine;
        QFile::Permissions mode;
    };
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const Case cases[] = {
        {w->cmdMedsByPerson, "Medications", "ReportMedsByPerson", ownerOnly},
        {w->cmdMedsByTime, "Medications", "ReportMedsByTime", ownerOnly},
        {w->cmdTripList, "Event Report", "ReportEvent", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        // A cancelled save dialog: nothing drawn, no file, the output not left open.
        Data::Session.PrintTo = vlp::Destination::TextFile;
        ui.NextFile(QString());
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_FALSE(vlp::ReportOpen());

        const QString path = dir.filePath(QStringLiteral("trip%1.txt").arg(++n));
        // The same button is pressed again, now with a real file name, which also shows that the
        // cancelled run did not block the next one.
        ui.NextFile(path);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_FALSE(vlp::ReportOpen());
        ASSERT_TRUE(QFile::exists(path));
        if (c.mode) {
            // The mask picks the read and write bits of owner, group and others, because Qt may
            // also report bits for the current user, which would spoil the comparison. What is
            // left must be read and write for the owner alone.
            EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                  QFile::WriteOther | QFile::ReadOwner | QFile::WriteOwner),
                      c.mode);
        }
        // The cancelled run is recorded as well, so each case adds two launches: 2 after the
        // first, 4 after the second and 6 after the third.
        ASSERT_EQ(launched.size(), 2 * n);
        const ReportLaunch::LaunchRecord& r = launched.last();
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.orientation, vlp::Orientation::Portrait);
        EXPECT_FALSE(r.force);
        EXPECT_EQ(r.routine, c.routine);
        // The report gets the first event of the chain, which stands for the whole trip. No
        // DayBegin is passed, although the active days are set, so the parameters name the trip
        // and not a range of days.
        EXPECT_EQ(r.params->IntegerValue("EventID"), first);
        EXPECT_FALSE(r.params->HasKey("DayBegin"));
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}
