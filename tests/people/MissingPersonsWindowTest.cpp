// The missing-persons window: which reports it lists and how, its colours, resolving a report under the row
// version with its log text, and the refresh timer handing pending edits to the autosave.
#include "people/CheckInOutTest.h"

#include "medical/frmMissingPersons.h"
#include "people/People_Missing.h"
#include "people/People_Missing_gui.h"
#include "support/EndWindows.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

namespace {

class MissingPersonsWindow : public CheckInOutTest {
protected:
    void SetUp() override {
        CheckInOutTest::SetUp();
        frmMissingPersons::InstallOpener();
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmMissingPersons::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        People::MissingPersonsFormVisible = false;
        CheckInOutTest::TearDown();
    }
    frmMissingPersons* Open() {
        frmMissingPersons* w = frmMissingPersons::Instance();
        w->show();
        driver.emplace(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    ListBox* List() { return driver->control<ListBox>("lstMissing"); }
    // Column 3 of every row.
    QStringList Names() {
        QStringList out;
        for (int row = 0; row < List()->RowCount(); ++row) out << List()->Cell(row, 3);
        return out;
    }
    int Row(qint64 id) {
        for (int row = 0; row < List()->RowCount(); ++row)
            if (List()->RowTag(row).toLongLong() == id) return row;
        return -1;
    }
    void Pick(qint64 id) {
        const int row = Row(id);
        ASSERT_GE(row, 0);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          List()->visualItemRect(List()->topLevelItem(row)).center());
    }
    qint64 Report(qint64 person, int extra = 0, const QDateTime& when = kNow) {
        return Add(RecordCode::MissingPerson,
                   "UPDATE missingperson SET StaffID=?, Extra=?, ReportDate=?, ReportByUserID=?, Seq=1 WHERE MPID=?",
                   {person, extra, when, admin});
    }
    void CheckIn(qint64 out, const QDateTime& when) {
        Exec("UPDATE outofcamp SET InByUserID=?, InDate=? WHERE ID=?", {admin, when, out});
    }
    QPlainTextEdit* Notes1() { return driver->control<QPlainTextEdit>("txtNotes1"); }

    std::optional<WindowDriver> driver;
};

}  // namespace

TEST_F(MissingPersonsWindow, NoReportShowsTheRedPlaceholderAndAnEmptyDisabledForm) {
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    EXPECT_EQ(w->windowTitle(), "Missing Persons");
    ASSERT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(List()->Cell(0, 3), "No Missing Campers or Staff");
    EXPECT_EQ(List()->RowTag(0).toString(), "0");
    EXPECT_EQ(frmMissingPersons::SwatchColor(*List(), 0), QColor(Qt::red));
    // The swatch is painted inset into column 0.
    const QRect cell = List()->visualRect(List()->model()->index(0, 0));
    const QImage shot = List()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(cell.center()), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(cell.topLeft()), QColor(Qt::red));
    // Its text, wider than its column, runs on into the empty last column instead of being cut.
    const QRect last = List()->visualRect(List()->model()->index(0, 4));
    int ink = 0;
    for (int y = last.top(); y <= last.bottom(); ++y)
        for (int x = last.left(); x <= last.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 128) ++ink;
    EXPECT_GT(ink, 20);
    Pick(0);
    EXPECT_EQ(w->TestProbe().MPID, 0);
    for (const char* name : {"txtNotes1", "chResolved", "txtNotes2", "cmdSave"}) EXPECT_FALSE(driver->isEnabled(name));
    EXPECT_EQ(driver->text("txtName"), "");
}

TEST_F(MissingPersonsWindow, StatusComesFromTheNewestOpenRecordAndEachReportIsOneRow) {
    const qint64 bare = Report(cole, 0, kNow.addSecs(-50));
    const qint64 inCamp = Report(dana1, 1, kNow.addSecs(-40));
    AddOut(dana1, kNow.addSecs(-7200), "Old note", 1);
    AddOut(dana1, kNow.addSecs(-3600), "Nurse", 1);
    const qint64 outside = Report(dana2, 0, kNow.addSecs(-30));
    AddOut(dana2, kNow.addSecs(-60), "Dentist", 0);
    // A closed record from long before the report hides nothing.
    const qint64 oldAbsence = Report(nick, 0, kNow.addSecs(-20));
    CheckIn(AddOut(nick, kNow.addDays(-3), "Home"), kNow.addDays(-2));
    // Checked back in after the report: settled.
    Report(ivy, 0, kNow.addSecs(-600));
    CheckIn(AddOut(ivy, kNow.addSecs(-900), "Lost"), kNow.addSecs(-300));
    ScriptedUi ui;
    Open();
    EXPECT_EQ(Names(), QStringList({"Cole Smith", "Dana Twin (Not at Cabin or Activities: Nurse)",
                                    "Dana Twin (Out of camp: Dentist)", "Bobby (Robert Hale)"}));
    EXPECT_EQ(Row(bare), 0);
    EXPECT_EQ(Row(inCamp), 1);
    EXPECT_EQ(Row(outside), 2);
    EXPECT_EQ(Row(oldAbsence), 3);
    EXPECT_EQ(List()->Cell(0, 2), "Missing");
    EXPECT_EQ(List()->Cell(1, 2), "Extra");
    EXPECT_EQ(List()->Cell(0, 1), Util5::ShortTime(kNow.addSecs(-50)));
    EXPECT_EQ(frmMissingPersons::SwatchColor(*List(), 0), QColor(Qt::red));
    EXPECT_EQ(frmMissingPersons::SwatchColor(*List(), 1), QColor(Qt::yellow));
    // The automatic opening counts the same reports.
    EXPECT_EQ(People::CountMissingPersons(), 4);
}

TEST_F(MissingPersonsWindow, ResolvedReportsStayListedGreenForTwoHoursOfTheServersDay) {
    const int hour = Value("SELECT HOUR(NOW())").toInt();
    if (hour < 3) GTEST_SKIP() << "the server's day is too young for the cases";
    const qint64 open = Report(cole);
    const qint64 recent = Report(dana1);
    const qint64 older = Report(dana2);
    const qint64 yesterday = Report(nick);
    const auto resolve = [&](qint64 id, const QString& when) {
        Exec("UPDATE missingperson SET Resolved=1, ResolvedDate=" + when + " WHERE MPID=?", {id});
    };
    // Two hours back from the current hour is still listed, three hours is not.
    resolve(recent, "DATE_FORMAT(NOW() - INTERVAL 2 HOUR, '%Y-%m-%d %H:10:00')");
    resolve(older, "DATE_FORMAT(NOW() - INTERVAL 3 HOUR, '%Y-%m-%d %H:59:00')");
    resolve(yesterday, "NOW() - INTERVAL 1 DAY");
    ScriptedUi ui;
    Open();
    EXPECT_EQ(Row(open), 0);
    EXPECT_EQ(Row(recent), 1);
    EXPECT_EQ(Row(older), -1);
    EXPECT_EQ(Row(yesterday), -1);
    EXPECT_EQ(frmMissingPersons::SwatchColor(*List(), 1), QColor(Qt::green));
    EXPECT_EQ(People::CountMissingPersons(), 1);
}

TEST_F(MissingPersonsWindow, TickUntickAndSaveLogsAnEmptyDateAndStoresTheTimeOfTheSave) {
    const qint64 id = Report(cole);
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    Pick(id);
    EXPECT_EQ(w->TestProbe().MPID, id);
    EXPECT_EQ(driver->text("lblName"), "Missing");
    EXPECT_TRUE(driver->isEnabled("cmdSave"));
    driver->click("chResolved");
    EXPECT_EQ(driver->text("txtResolvedBy"), DispUtil::GetUserFullname(admin));
    driver->click("chResolved");
    EXPECT_EQ(driver->text("txtResolvedDate"), "");
    EXPECT_TRUE(w->TestProbe().Modified);
    driver->click("cmdSave");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', Resolved, ResolvedByUserID, ResolvedDate, Seq, UpdateBy) FROM "
                    "missingperson WHERE MPID=?",
                    {id}),
              QString("0|%1|%2|2|%1").arg(admin).arg(kNow.toString("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(Texts().last(), "Updated Missing Person Cole Smith; Resolved by: " + DispUtil::GetUserFullname(admin) +
                                  "; Resolved Date: ");
    // The saved report is selected and loaded again.
    EXPECT_EQ(w->TestProbe().MPID, id);
    EXPECT_EQ(w->TestProbe().Seq, 2);

    // Ticked and saved with notes: stored, logged, and shown again as resolved.
    driver->click("chResolved");
    Notes1()->setPlainText("Found at the lake");
    driver->click("cmdSave");
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', Resolved, ReportNotes) FROM missingperson WHERE MPID=?", {id}),
              "1|Found at the lake");
    EXPECT_EQ(Texts().last(), "Updated Missing Person Cole Smith; Report Notes; Resolved: True; Resolved Date: " +
                                  Util5::ShortDateTime(kNow));
}

TEST_F(MissingPersonsWindow, SecondSaverIsRefusedAndKeepsTheEditsAndTheSelection) {
    const qint64 id = Report(cole);
    const qint64 other = Report(dana1, 1);
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    Pick(id);
    Notes1()->setPlainText("Mine");
    Exec("UPDATE missingperson SET Seq=Seq+1, UpdateBy=? WHERE MPID=?", {bea, id});
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdSave");
    EXPECT_EQ(Value("SELECT ReportNotes FROM missingperson WHERE MPID=?", {id}), "");
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(Notes1()->toPlainText(), "Mine");
    // Bea saves again: leaving the row, "Save" is refused again and the edited report stays selected with its edits.
    Exec("UPDATE missingperson SET Seq=Seq+1, UpdateBy=? WHERE MPID=?", {bea, id});
    ui.ExpectBox(1, "Do you want to save the updated record?");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    Pick(other);
    EXPECT_EQ(List()->ListIndex(), Row(id));
    EXPECT_EQ(w->TestProbe().MPID, id);
    EXPECT_EQ(Notes1()->toPlainText(), "Mine");
    // Close with a refused save stays open.
    Exec("UPDATE missingperson SET Seq=Seq+1, UpdateBy=? WHERE MPID=?", {bea, id});
    ui.ExpectBox(1, "Do you want to save the updated record?");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdClose");
    Settle();
    EXPECT_TRUE(frmMissingPersons::Existing());
    // Cancel drops the edits and shows the row clicked.
    ui.ExpectBox(3, "Do you want to save the updated record?");
    Pick(other);
    EXPECT_EQ(w->TestProbe().MPID, other);
    EXPECT_EQ(driver->text("lblName"), "Extra");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(ui.Boxes().size(), 6);
}

TEST_F(MissingPersonsWindow, UnstorableNotesAreRefusedBeforeTheWrite) {
    const qint64 id = Report(cole);
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    Pick(id);
    Notes1()->setPlainText(QString::fromUtf8("Seen near \u6e56"));
    ui.ExpectBox(1, "Notes holds characters that cannot be stored");
    driver->click("cmdSave");
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(Value("SELECT Seq FROM missingperson WHERE MPID=?", {id}), "1");
}

TEST_F(MissingPersonsWindow, RefreshTickWithEditsHandsOverToTheAutosave) {
    const qint64 id = Report(cole);
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_TRUE(w->Timer2->isSingleShot());
    Pick(id);
    driver->control<QPlainTextEdit>("txtNotes2")->setPlainText("Back at the bunk");
    w->Timer1_Action();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(w->Timer2->isActive());
    w->Timer2_Action();
    EXPECT_EQ(Value("SELECT ResolvedNotes FROM missingperson WHERE MPID=?", {id}), "Back at the bunk");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().MPID, id);
    EXPECT_TRUE(w->Timer1->isActive());
    // A tick without edits refreshes: another computer's report appears.
    const qint64 later = Report(dana2);
    w->Timer1_Action();
    EXPECT_GE(Row(later), 0);
    EXPECT_EQ(w->TestProbe().MPID, id);
}

// Notes being typed survive the window coming to the front, and an autosave refused for another user's save: the
// refresh timer goes on refreshing the list, no further autosave stores over her save, and the user's Save does.
TEST_F(MissingPersonsWindow, PendingEditsSurviveActivationAndARefusedAutosaveWaitsForTheUsersSave) {
    const qint64 id = Report(cole);
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    Pick(id);
    Notes1()->setPlainText("Seen at the lake");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_EQ(Notes1()->toPlainText(), "Seen at the lake");
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().MPID, id);

    // Bea resolves the report meanwhile.
    Exec("UPDATE missingperson SET Resolved=1, Seq=Seq+1, UpdateBy=? WHERE MPID=?", {bea, id});
    w->Timer1_Action();
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    w->Timer2_Action();
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_TRUE(ui.Boxes().first().explanation.startsWith("Your changes are still here. Save again to store them"));
    EXPECT_EQ(Notes1()->toPlainText(), "Seen at the lake");
    EXPECT_TRUE(w->TestProbe().Modified);
    // Two further cycles store nothing over her save: the edits wait on the form for the user's own Save, while the
    // list still shows a report made meanwhile on another computer.
    w->Timer2->stop();
    const qint64 later = Report(dana2);
    for (int cycle = 0; cycle < 2; ++cycle) {
        w->Timer1_Action();
        EXPECT_FALSE(w->Timer2->isActive());
        w->Timer2_Action();
    }
    EXPECT_GE(Row(later), 0);
    EXPECT_EQ(List()->ListIndex(), Row(id));
    EXPECT_EQ(w->TestProbe().MPID, id);
    EXPECT_EQ(Value("SELECT Resolved FROM missingperson WHERE MPID=?", {id}), "1");
    EXPECT_EQ(Value("SELECT ReportNotes FROM missingperson WHERE MPID=?", {id}), "");
    EXPECT_EQ(Notes1()->toPlainText(), "Seen at the lake");
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(ui.Boxes().size(), 1);

    // The user's Save stores them over hers, as the box said; the autosave runs again after it.
    driver->click("cmdSave");
    EXPECT_EQ(Value("SELECT ReportNotes FROM missingperson WHERE MPID=?", {id}), "Seen at the lake");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(ui.Boxes().size(), 1);
    Notes1()->setPlainText("Back at the cabin");
    w->Timer1_Action();
    EXPECT_TRUE(w->Timer2->isActive());
    w->Timer2_Action();
    EXPECT_EQ(Value("SELECT ReportNotes FROM missingperson WHERE MPID=?", {id}), "Back at the cabin");
}

// Refresh asks before it drops pending edits: a refused save keeps them on show, Save stores them, Cancel drops them.
TEST_F(MissingPersonsWindow, RefreshAsksBeforeDroppingPendingEdits) {
    const qint64 id = Report(cole);
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    Pick(id);
    Notes1()->setPlainText("Mine");
    Exec("UPDATE missingperson SET Seq=Seq+1, UpdateBy=? WHERE MPID=?", {bea, id});
    ui.ExpectBox(1, "Do you want to save the updated record?");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdRefresh");
    EXPECT_EQ(Notes1()->toPlainText(), "Mine");
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().MPID, id);
    EXPECT_EQ(ui.Boxes().size(), 2);

    ui.ExpectBox(1, "Do you want to save the updated record?");
    driver->click("cmdRefresh");
    EXPECT_EQ(Value("SELECT ReportNotes FROM missingperson WHERE MPID=?", {id}), "Mine");
    EXPECT_FALSE(w->TestProbe().Modified);

    Notes1()->setPlainText("Dropped");
    ui.ExpectBox(3, "Do you want to save the updated record?");
    driver->click("cmdRefresh");
    EXPECT_EQ(Notes1()->toPlainText(), "Mine");
    EXPECT_FALSE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().MPID, id);
    EXPECT_EQ(ui.Boxes().size(), 4);
}

// An autosave that failed (the report deleted by another user) tells once; later cycles try no further save and
// show no further box, while each tick still brings other users' new reports, the pending edits on show.
TEST_F(MissingPersonsWindow, AFailedAutosaveTellsOnceAndTheListStillRefreshes) {
    const qint64 id = Report(cole);
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    Pick(id);
    Notes1()->setPlainText("Seen at the gate");
    Exec("DELETE FROM missingperson WHERE MPID=?", {id});
    w->Timer1_Action();
    ui.ExpectBox(1);
    w->Timer2_Action();
    ASSERT_EQ(ui.Boxes().size(), 1);
    w->Timer2->stop();
    const qint64 later = Report(dana2);
    for (int cycle = 0; cycle < 2; ++cycle) {
        w->Timer1_Action();
        EXPECT_FALSE(w->Timer2->isActive());
        w->Timer2_Action();
    }
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_GE(Row(later), 0);
    EXPECT_EQ(Notes1()->toPlainText(), "Seen at the gate");
    EXPECT_TRUE(w->TestProbe().Modified);
    EXPECT_EQ(w->TestProbe().MPID, id);
}

TEST_F(MissingPersonsWindow, NobodyLoggedInSeesAndOpensNothing) {
    Report(cole);
    Data::Session.CurUser = 0;
    ScriptedUi ui;
    People::ShowMissingPersons(true);
    EXPECT_FALSE(frmMissingPersons::Existing());
    Open();
    EXPECT_EQ(List()->RowCount(), 0);
}

TEST_F(MissingPersonsWindow, ClosingClearsTheVisibleFlag) {
    Report(cole);
    ScriptedUi ui;
    People::ShowMissingPersons(false);
    ASSERT_TRUE(frmMissingPersons::Existing());
    EXPECT_TRUE(People::MissingPersonsFormVisible);
    frmMissingPersons::Existing()->cmdClose_Action();
    Settle();
    EXPECT_FALSE(frmMissingPersons::Existing());
    EXPECT_FALSE(People::MissingPersonsFormVisible);
}

// The columns are cut at the window's first size ("15:08:… Mis… Hope Hayes (Ca…"): a heading row names them and
// the user widens one by dragging its edge there; the widths the user left follow the window when it grows.
TEST_F(MissingPersonsWindow, UserWidensAColumnInTheHeadingRowAndTheWidthsFollowTheWindow) {
    Report(cole);
    ScriptedUi ui;
    frmMissingPersons* w = Open();
    ListBox* list = List();
    QHeaderView* header = list->header();
    ASSERT_FALSE(list->isHeaderHidden());
    QStringList captions;
    for (int c = 0; c < 5; ++c) captions << list->headerItem()->text(c);
    EXPECT_EQ(captions, QStringList({"", "Time", "Type", "Person", "Event"}));
    const int person = list->columnWidth(3);
    EXPECT_NEAR(person, list->viewport()->width() * 0.30, 2);
    // A drag of the edge between Person and Event, 80 pixels to the right.
    const int edge = header->sectionViewportPosition(3) + header->sectionSize(3) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge, y));
    for (int dx = 10; dx <= 80; dx += 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + dx, y),
                         header->viewport()->mapToGlobal(QPointF(edge + dx, y)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &move);
    }
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge + 80, y));
    const int widened = list->columnWidth(3);
    EXPECT_GE(widened, person + 70);
    const double share = double(widened) / list->viewport()->width();
    // The window grows: the user's column keeps its share of the wider list instead of going back to 30%.
    w->resize(w->width() + 300, w->height());
    QCoreApplication::processEvents();
    EXPECT_NEAR(list->columnWidth(3), share * list->viewport()->width(), 2);
    EXPECT_GT(list->columnWidth(3), list->viewport()->width() * 0.30 + 40);
}
