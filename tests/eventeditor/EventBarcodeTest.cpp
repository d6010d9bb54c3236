// Campers entered on the Campers page by scanned barcode or imported list, and the reports of missing and extra
// persons and the requests window, on the small season.
#include "EventEditorFixture.h"

#include "data/Data_Doors.h"
#include "medical/frmMissingPersons.h"
#include "people/People.h"
#include "people/People_Barcode.h"
#include "people/People_Missing.h"
#include "people/frmStaffSelect.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "support/EndWindows.h"

#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Drives the event editor's Campers page with real key presses and clicks, then compares two
// places: the window's unsaved copy of the camper tickets and the missingperson table. Scans and
// imports change only the copy, so CopyCampers reads them there, while missing and extra reports
// are written at once, so MissingRecords queries the database. SetUp gives four persons known
// numbers that the scans and import lines then use. TearDown removes the windows a test leaves
// open, so that the next test starts without them.
class EventBarcode : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the updates below would run on a season that was never prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // Only the persons named here carry these numbers; nobody carries the external ID 0.
        Exec("UPDATE staff SET Barcode=StaffID+500000, ExternalID=StaffID+500000");
        // Must follow the blanket update, which would overwrite these numbers. That update lifts
        // everybody else above 500000, so 99999 and 88123 in the tests below have no holder.
        Exec("UPDATE staff SET Barcode=1042, ExternalID=1042 WHERE StaffID=?", {season.camper[0]});
        Exec("UPDATE staff SET Barcode=1043, ExternalID=1043 WHERE StaffID=?", {season.camper[1]});
        Exec("UPDATE staff SET Barcode=1044, ExternalID=1044 WHERE StaffID=?", {season.camper[2]});
        Exec("UPDATE staff SET Barcode=2001, ExternalID=2001 WHERE StaffID=?", {season.counselor[0]});
    }
    void TearDown() override {
        if (frmStaffSelect* w = frmStaffSelect::Existing()) TestSupport::DeleteDroppingEdits(w);
        if (frmMissingPersons* w = frmMissingPersons::Existing()) TestSupport::DeleteDroppingEdits(w);
        // This flag is static and outlives the window, so it is reset by hand for the next test.
        People::MissingPersonsFormVisible = false;
        // The list comes back by value, so closing windows does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmCamperSchedEvent") w->close();
        // Objects released with deleteLater wait for an event loop, which no longer runs here.
        // Delivering these events now destroys them before the base class tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EventEditorTest::TearDown();
    }
    // Passes on a null from Edit, so callers assert the result before using it.
    frmEvent* Open() {
        frmEvent* w = Edit(swim);
        if (w) w->tabEvent->SetValue(frmEvent::PageCampers);
        return w;
    }
    // The persons of the window's copy, not marked for removal, in the copy's order.
    static QList<qint64> CopyCampers(frmEvent& w) {
        // LastCtkt is the index of the last ticket, not a count, hence the inclusive loop.
        QList<qint64> ids;
        for (qint64 i = 0; i <= w.TestProbe().LastCtkt; ++i)
            if (!w.TestProbe().Ctkt[i].Deleted) ids << w.TestProbe().Ctkt[i].CamperStaffID;
        return ids;
    }
    // Types the code key by key and ends it with Return. For an empty code only the Return is
    // sent.
    static void Scan(frmEvent& w, const QString& code) {
        QTest::keyClicks(w.txtScanCamper, code);
        QTest::keyClick(w.txtScanCamper, Qt::Key_Return);
    }
    // Gives one "event person extra user" string per record, in the order of MPID. Record builds
    // the same format, so the two must be changed together.
    QStringList MissingRecords() {
        Data::RowSet rs;
        EXPECT_TRUE(
            Data::DBSelect(rs, "SELECT EventID, StaffID, Extra, ReportByUserID FROM missingperson ORDER BY MPID"));
        QStringList rows;
        for (; !rs.AtEnd(); rs.MoveNext())
            rows << QString("%1 %2 %3 %4")
                        .arg(rs.IntegerValue(0))
                        .arg(rs.IntegerValue(1))
                        .arg(rs.IntegerValue(2))
                        .arg(rs.IntegerValue(3));
        return rows;
    }
    QString Record(qint64 person, int extra) const {
        return QString("%1 %2 %3 %4").arg(swim).arg(person).arg(extra).arg(Data::Session.CurUser);
    }
};

TEST(PersonBarcode, LookupFindsTheHolderOfAnyKindAndNobodyForZero) {
    // Without a database the number 0 still answers at once: it runs no query.
    EXPECT_EQ(People::LookupBarcode(0), 0);
}

TEST_F(EventBarcode, LookupFindsInactiveHoldersAndNobodyForUnknownNumbers) {
    // Makes the holder of 1043 inactive: a lookup that filtered on Active would now return 0 for
    // that number.
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {season.camper[1]});
    EXPECT_EQ(People::LookupBarcode(1042), season.camper[0]);
    EXPECT_EQ(People::LookupBarcode(1043), season.camper[1]);
    EXPECT_EQ(People::LookupBarcode(2001), season.counselor[0]);
    EXPECT_EQ(People::LookupBarcode(99999), 0);
}

TEST_F(EventBarcode, ScannedCodesAddTheirCamperBeepOrEndScanning) {
    // Added puts the camper in the copy and Beeped leaves the copy alone; scanning goes on after
    // both. Nobody ends scanning without a beep and hides the scan area.
    enum Outcome { Added, Beeped, Nobody };
    struct Case {
        QString code;
        Outcome outcome;
    };
    // The C is optional and may be in either case, but the rest must be a number as a whole:
    // "1042abc" finds nobody although 1042 has a holder. The import is more lenient and reads
    // leading digits.
    const QList<Case> cases = {
        {"C1042", Added},
        {"c1042", Added},
        {"1042", Added},
        {"X12", Beeped},
        {"", Beeped},
        // A person code that holds no whole number belongs to nobody.
        {"C", Nobody},
        {"C12ab", Nobody},
        {"12ab", Nobody},
        {"1234567890123456789", Nobody},
        {"0", Nobody},
        {"C0", Nobody},
        {"99999", Nobody},
        {"1042abc", Nobody},
        {QString(25, '7'), Nobody},
    };
    // Each pass has its own ScriptedUi, so beeps do not add up, and expects none of the campers
    // added in earlier passes, which were never saved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        ScriptedUi ui;
        frmEvent* w = Open();
        ASSERT_TRUE(w);
        WindowDriver form(w);
        form.click("cmdScanCampers");
        EXPECT_TRUE(w->TestProbe().CamperScanningActive);
        EXPECT_TRUE(form.isVisible("cvScan"));
        Scan(*w, c.code);
        // The box has to be emptied after every code, or the next scan would be appended to the
        // last one.
        EXPECT_EQ(w->txtScanCamper->text(), "");
        EXPECT_EQ(ui.Beeps(), c.outcome == Beeped ? 3 : 0);
        EXPECT_EQ(CopyCampers(*w), c.outcome == Added ? QList<qint64>{season.camper[0]} : QList<qint64>{});
        EXPECT_EQ(w->TestProbe().CamperScanningActive, c.outcome != Nobody);
        EXPECT_EQ(form.isVisible("cvScan"), c.outcome != Nobody);
        // The tick is also set when the code belongs to nobody, although the copy stays empty.
        EXPECT_EQ(w->chModCampers->isChecked(), c.outcome != Beeped);
        if (c.outcome == Added) {
            EXPECT_EQ(form.rows("lstCampers").size(), 1);
        }
    }
}

TEST_F(EventBarcode, TheSameCamperScannedAgainIsAddedOnceAndEnterWorksLikeReturn) {
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    w->cmdScanCampers_Action();
    Scan(*w, "C1042");
    QTest::keyClicks(w->txtScanCamper, "1042");
    // The keypad's Enter arrives as Key_Enter, a different key from the Key_Return that Scan
    // sends, so it is pressed here directly.
    QTest::keyClick(w->txtScanCamper, Qt::Key_Enter, Qt::KeypadModifier);
    Scan(*w, "1043");
    EXPECT_EQ(CopyCampers(*w), QList<qint64>({season.camper[0], season.camper[1]}));
    EXPECT_EQ(WindowDriver(w).rows("lstCampers").size(), 2);
    EXPECT_TRUE(w->TestProbe().CamperScanningActive);
}

TEST_F(EventBarcode, TheScanAreaShowsTheSmudgeColourPausesWithoutFocusAndComesBackOnActivation) {
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    WindowDriver form(w);
    // The window's own activation first: it comes after the opening.
    QCoreApplication::processEvents();
    form.click("cmdScanCampers");
    EXPECT_EQ(form.focusedName(), "txtScanCamper");
    EXPECT_EQ(w->cvScan->grab().toImage().pixelColor(2, 2), QColor(0xFF, 0xFF, 0xBB));
    w->chShowHiddenCampers->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible("cvScan"));
    // The control the user went to keeps the focus.
    EXPECT_EQ(form.focusedName(), "chShowHiddenCampers");
    // Losing the focus only pauses: the area is hidden but the mode stays on, which is what lets
    // the next activation bring the area back.
    EXPECT_TRUE(w->TestProbe().CamperScanningActive);
    // Calls the handler directly, so the check does not depend on the window system activating the
    // window.
    w->Event_Activate();
    EXPECT_TRUE(form.isVisible("cvScan"));
    EXPECT_EQ(form.focusedName(), "txtScanCamper");
}

TEST_F(EventBarcode, ARefusedPersonIsShownWithTheReasonsAndNotAdded) {
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    w->cmdScanCampers_Action();
    // Boxes are announced before the action, because they are answered while the key press is
    // still being handled.
    ui.ExpectBox(1, People::GetPersonName(season.counselor[0]));
    Scan(*w, "2001");
    ASSERT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(ui.Boxes()[0].icon, 1);
    EXPECT_TRUE(ui.Boxes()[0].explanation.contains("Not a Camper"));
    EXPECT_TRUE(CopyCampers(*w).isEmpty());
    EXPECT_TRUE(w->TestProbe().CamperScanningActive);
    // Nothing reaches the database before the save.
    Data::RowSet rs;
    ASSERT_TRUE(Data::DBSelect(rs, "SELECT COUNT(*) FROM ctkt WHERE EventID=?", {swim}));
    EXPECT_EQ(rs.IntegerValue(0), 0);
}

TEST_F(EventBarcode, ImportReadsLeadingNumbersCountsEveryFoundLineAndListsInvalidIDs) {
    QTemporaryDir dir;
    const QString path = dir.filePath("campers.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A header, an empty line, a quoted number, CSV columns after the number, a fraction, a duplicate, a staff
    // member the check refuses, an unknown number; mixed line ends.
    f.write("CamperID\r\n1042\r\n\r\n\"1043\"\n1044,Smith,John\r1042.7\n2001\n88123\n");
    // Closing flushes the buffered text, so the import reads the complete file.
    f.close();
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    ui.ExpectBox(1, "Ready to import? Your CSV or TXT needs to be a list of Camper ID numbers, 1 number in each row.");
    ui.NextFile(path);
    ui.ExpectBox(1, People::GetPersonName(season.counselor[0]));
    // The header has no leading digits and reads as 0, while the empty line is passed over and
    // adds no second 0. 88123 reads well but has no holder.
    ui.ExpectBox(1, "Invalid IDs: 0, 88123");
    // Counts lines, not campers: 1042, 1043, 1044 and 1042.7 make four, though the last one reads
    // as 1042 again and the copy ends with three. The refused 2001 is not counted.
    ui.ExpectBox(1, "Imported 4 campers");
    w->cmdImport_Action();
    EXPECT_EQ(ui.Messages().last(), "Imported 4 campers");
    EXPECT_EQ(ui.Messages()[ui.Messages().size() - 2], "Invalid IDs: 0, 88123");
    ASSERT_EQ(ui.FileRequests().size(), 1);
    EXPECT_EQ(ui.FileRequests()[0].title, "Select the import file");
    EXPECT_EQ(CopyCampers(*w), QList<qint64>({season.camper[0], season.camper[1], season.camper[2]}));
    EXPECT_TRUE(w->chModCampers->isChecked());
    EXPECT_EQ(ui.WaitCursors(), 1);
}

TEST_F(EventBarcode, ImportOfAnEmptyFileOrACancelledQuestionChangesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    // Answer 3 cancels before any file is asked for. The expected text is only the start of the
    // full question.
    ui.ExpectBox(3, "Ready to import?");
    w->cmdImport_Action();
    EXPECT_TRUE(ui.FileRequests().isEmpty());
    ui.ExpectBox(1, "Ready to import?");
    ui.NextFile(path);
    ui.ExpectBox(1, "Imported 0 campers");
    w->cmdImport_Action();
    EXPECT_FALSE(w->chModCampers->isChecked());
}

TEST_F(EventBarcode, MissingCampersAreReportedByTheRowsShownAndTheWindowOpens) {
    // A hidden camper first in the copy, not shown: the rows name the campers after it.
    Ctkt(swim, season.camper[0], 1);
    Ctkt(swim, season.camper[1]);
    Ctkt(swim, season.camper[2]);
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    ASSERT_EQ(WindowDriver(w).rows("lstCampers").size(), 2);
    w->lstCampers->topLevelItem(0)->setSelected(true);
    // Answer 2 declines, so neither a record nor the window may appear.
    ui.ExpectBox(2, "Report selected camper as missing?");
    w->cmdMissingCamper_Action();
    EXPECT_TRUE(MissingRecords().isEmpty());
    EXPECT_FALSE(frmMissingPersons::Existing());
    // Row 0 is still selected, so this makes two rows and the question turns to the plural.
    w->lstCampers->topLevelItem(1)->setSelected(true);
    ui.ExpectBox(1, "Report selected campers as missing?");
    w->cmdMissingCamper_Action();
    // CamperListIndex leads from a shown row to its place in the copy. With the hidden camper at
    // index 0, row 0 stands for index 1; using the row number itself would report the hidden
    // camper.
    const qint64 first = w->TestProbe().Ctkt[w->TestProbe().CamperListIndex[0]].CamperStaffID;
    const qint64 second = w->TestProbe().Ctkt[w->TestProbe().CamperListIndex[1]].CamperStaffID;
    EXPECT_NE(first, season.camper[0]);
    EXPECT_EQ(MissingRecords(), QStringList({Record(first, 0), Record(second, 0)}));
    EXPECT_TRUE(frmMissingPersons::Existing());
    // Cancelling the editor leaves the reports.
    w->cmdCancel_Action();
    EXPECT_EQ(MissingRecords().size(), 2);
}

TEST_F(EventBarcode, MissingStaffAndExtraPersonsAreWrittenAtOnce) {
    Stkt(swim, season.counselor[0], 1);
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    w->tabEvent->SetValue(frmEvent::PageStaff);
    w->lstStaff->topLevelItem(0)->setSelected(true);
    ui.ExpectBox(1, "Report selected staff as missing?");
    w->cmdMissingStaff_Action();
    EXPECT_EQ(MissingRecords(), QStringList({Record(season.counselor[0], 0)}));
    EXPECT_TRUE(frmMissingPersons::Existing());

    // Extra campers: the camper side in the picker, one record each, no window and no tick.
    ui.ExpectModal([&](QDialog& d) {
        // The handler shows the dialog itself and waits until it is exposed. The click on cmdOK
        // sets the result that is returned at the end.
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        WindowDriver picker(&d);
        auto* list = picker.control<ListBox>("lstStaff");
        for (int row = 0; row < list->RowCount(); ++row)
            if (QStringList({"Bunk1, Camper1", "Bunk1, Camper2", "Bunk2, Camper1"}).contains(list->Cell(row, 2)))
                list->topLevelItem(row)->setSelected(true);
        picker.click("cmdOK");
        return d.result();
    });
    w->cmdExtraCamper_Action();
    const QStringList records = MissingRecords();
    // One record for the staff member reported above plus three extra campers. The loop skips the
    // first, whose Extra is 0.
    ASSERT_EQ(records.size(), 4);
    for (const QString& r : records.mid(1))
        EXPECT_TRUE(r.endsWith(QString(" 1 %1").arg(Data::Session.CurUser))) << r.toStdString();
    EXPECT_FALSE(w->chModCampers->isChecked());
    EXPECT_FALSE(w->chModStaff->isChecked());
}

TEST_F(EventBarcode, RequestsOpensOneWindowForEveryEditor) {
    ScriptedUi ui;
    frmEvent* w = Open();
    ASSERT_TRUE(w);
    // Counts visible windows only, since a closed one can stay among the top-level widgets until
    // it is deleted.
    const auto requestWindows = [] {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmCamperSchedEvent" && top->isVisible()) ++n;
        return n;
    };
    w->cmdRequests_Action();
    EXPECT_EQ(requestWindows(), 1);
    w->cmdRequests_Action();
    EXPECT_EQ(requestWindows(), 1);
}

}  // namespace
