// The Prepare Signups window's print buttons: the checks before a print, the parameters each report gets, and
// what the statements they pass select on a real server.
#include "campers/PrepSignupFixture.h"

#include "platform/ListBox.h"
#include "platform/PagePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// The common ending of the two messages about a wrong count. It starts with a blank because it is
// appended to "labels" or "label".
const QString kIdentifiers = " per camper because that is the number of identifiers you have specified";

// LabelCheck works on plain values, so no window or database is needed. It returns the refusal
// text, or an empty text when the labels can be printed.
TEST(PrepSignupLabelCheck, RefusesOnlyWhatCannotBePrinted) {
    struct Case {
        const char* count;
        // As the messages show, 1 identifies labels by number, 2 by letter and 3 by a custom
        // sequence; 0 sets no limit on the count.
        int identify;
        const char* sequence;
        QString message;
    };
    // The count is looked at first, so "abc" is refused for the count even with a valid sequence.
    // Limits work upward alone, which lets -3 pass. For a custom sequence the count must equal the
    // comma-separated pieces: "1,2,A,B,C" has 5, so 4 is refused.
    const Case cases[] = {
        {"0", 0, "", "Enter number of labels for each camper"},
        {"", 1, "", "Enter number of labels for each camper"},
        {"abc", 3, "A,B", "Enter number of labels for each camper"},
        {"99", 1, "", ""},
        {"100", 1, "", "You can print at most 99 labels per camper when identifying by number"},
        {"26", 2, "", ""},
        {"27", 2, "", "You can print at most 26 labels per camper when identifying by letter"},
        {"500", 0, "", ""},
        {"-3", 0, "", ""},
        {"-3", 1, "", ""},
        {"2", 3, "", "Enter your custom label identity sequence"},
        {"5", 3, "1,2,A,B,C", ""},
        {"4", 3, "1,2,A,B,C", "You must print exactly 5 labels" + kIdentifiers},
        {"2", 3, "A", "You must print exactly 1 label" + kIdentifiers},
        // Empty pieces count, and a sequence typed for another identification is not looked at.
        {"3", 3, "A,,", ""},
        {"3", 0, "A", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrepSignup::LabelCheck(c.count, c.identify, c.sequence), c.message)
            << c.count << " " << c.identify << " " << c.sequence;
}

class PrepPrintTest : public PrepSignupTest {
protected:
    // Replaces the earlier selection, so an empty list of rows means nothing is chosen. Each row
    // must exist, since its item is used without a check.
    void Select(ListBox* list, std::initializer_list<int> rows) {
        list->clearSelection();
        for (int row : rows) list->topLevelItem(row)->setSelected(true);
    }
};

TEST_F(PrepPrintTest, LabelsCheckBarcodesFirstAndPassTheOptionsAndTheChosenBunksInRowOrder) {
    // A single camper with barcode 0 is enough to stop the whole print.
    Exec("UPDATE staff SET Barcode=0 WHERE StaffID=?", {season.camper[0]});
    Open();
    w->tabSignups->SetValue(2);
    // A count of 0 would be refused as well. That the barcode box is the one that appears shows
    // which check runs first.
    w->txtCount->setText("0");
    scripted->ExpectBox(1, "Barcodes are not properly assigned");
    w->cmdLabels_Action();
    // The refusal also switches the window back to page 0. The page was set to 2 beforehand so
    // that the change can be seen.
    EXPECT_EQ(w->tabSignups->Value(), 0);
    EXPECT_EQ(scripted->Boxes().last().icon, 2);
    // The bunk lists refuse as well; the request list does not look.
    w->tabSignups->SetValue(2);
    scripted->ExpectBox(1, "Barcodes are not properly assigned");
    w->cmdList_Action();
    EXPECT_EQ(w->tabSignups->Value(), 0);
    EXPECT_TRUE(launches.isEmpty());

    Exec("UPDATE staff SET Barcode=990001 WHERE StaffID=?", {season.camper[0]});
    // A negative count passes the label check and must reach the report unchanged.
    w->txtCount->setText("-3");
    w->cbxIdentify->setCurrentIndex(2);
    w->txtCustomSequence->setText("x, y");
    w->chAdvance->setChecked(true);
    w->chSkip->setChecked(false);
    // Selected out of order on purpose: the report must get rows 2, 5 and 7, whatever the order of
    // selection.
    Select(w->lstBunks, {7, 2, 5});
    // The opposite of what labels need. Labels must still come out as Portrait with force set, so
    // the preference cannot turn them.
    Globals::Print.PreferredOrientation = vlp::Orientation::Landscape;
    w->cmdLabels_Action();
    ASSERT_EQ(launches.size(), 1);
    // Refers to an element of the list that the recorder appends to, so it must not be used after
    // the next launch.
    const ReportLaunch::LaunchRecord& labels = launches[0];
    EXPECT_EQ(labels.title, "Camper Labels");
    EXPECT_EQ(labels.routine, "PrepLabels");
    EXPECT_EQ(labels.orientation, vlp::Orientation::Portrait);
    EXPECT_TRUE(labels.force);
    const QString bunks = QString("%1,%2,%3").arg(season.bunk[2]).arg(season.bunk[5]).arg(season.bunk[7]);
    EXPECT_EQ(labels.params->StringValue("BunkList"), bunks);
    EXPECT_EQ(labels.params->StringValue("CustomSequence"), "x, y");
    EXPECT_EQ(labels.params->IntegerValue("LabelsPerCamper"), -3);
    EXPECT_EQ(labels.params->IntegerValue("Identify"), 2);
    EXPECT_TRUE(labels.params->BooleanValue("Advance"));
    EXPECT_FALSE(labels.params->BooleanValue("Skip"));
    EXPECT_EQ(labels.params->IntegerValue("DayBegin"), Data::Days.DayBegin);
    EXPECT_EQ(labels.params->IntegerValue("DayEnd"), Data::Days.DayEnd);

    // No bunk chosen is no refusal; the bunk lists follow the toolbar's orientation.
    Select(w->lstBunks, {});
    w->cmdList_Action();
    ASSERT_EQ(launches.size(), 2);
    EXPECT_EQ(launches[1].title, "Cabin Lists with Barcodes");
    EXPECT_EQ(launches[1].routine, "PrepBunkList");
    EXPECT_EQ(launches[1].orientation, vlp::Orientation::Portrait);
    EXPECT_FALSE(launches[1].force);
    EXPECT_EQ(launches[1].params->StringValue("BunkList"), "");
    EXPECT_TRUE(launches[1].params->HasKey("DayBegin"));
    // Bunk lists get the day range but none of the label options.
    EXPECT_FALSE(launches[1].params->HasKey("Identify"));
    // A global that the fixture's TearDown does not restore.
    Globals::Print.PreferredOrientation = vlp::Orientation::Automatic;
    // The two barcode refusals are the only boxes: neither the negative count nor the empty bunk
    // selection raised one.
    EXPECT_EQ(scripted->Boxes().size(), 2);
}

TEST_F(PrepPrintTest, LabelRefusalsComeAsStopBoxesAndPrintNothing) {
    Open();
    // No barcode is changed in this test, so the season's own barcodes let the print get as far as
    // the label check.
    w->cbxIdentify->setCurrentIndex(3);
    w->txtCustomSequence->setText("A,B,C,D,E");
    w->txtCount->setText("4");
    scripted->ExpectBox(1, "You must print exactly 5 labels per camper");
    w->cmdLabels_Action();
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_EQ(scripted->Boxes().last().icon, 2);
    // The refusal leaves the typed sequence in place for the user to correct.
    EXPECT_EQ(form->text("txtCustomSequence"), "A,B,C,D,E");
}

// Three chosen types, the middle one without events, show that an empty type raises a box and does
// not stop the types after it.
TEST_F(PrepPrintTest, SignupSheetsAndActivityListPrintEachTypeWithEventsAndNameTheOthers) {
    const qint64 trip = NewEvent(0, season.etypeTrip, 2, season.activityPeriod[0]);
    const qint64 hidden = NewEvent(1, season.etypeTrip, 2, season.activityPeriod[1]);
    Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {hidden});
    // Day 10 lies just outside the range of 2 to 9 set below, so together with the hidden event
    // there are two trips the statements must leave out.
    NewEvent(2, season.etypeTrip, 10, season.activityPeriod[0]);
    Data::Days.DayBegin = 2;
    Data::Days.DayEnd = 9;
    Open();
    // Nothing chosen: nothing at all.
    w->cmdSignupSheet_Action();
    w->cmdActivityList_Action();
    EXPECT_TRUE(launches.isEmpty());

    // Activity, Signup (no events), Trip.
    Select(w->lstEType, {0, 2, 3});
    scripted->ExpectBox(1, "No events found");
    w->cmdSignupSheet_Action();
    scripted->ExpectBox(1, "No Signup events found");
    w->cmdActivityList_Action();
    // Two reports from each button: the first two are the sheets, the last two the lists. Within
    // each pair Activity comes before Trip, so an odd index is Trip.
    ASSERT_EQ(launches.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const ReportLaunch::LaunchRecord& r = launches[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.title, i < 2 ? "Activity Signup Sheets" : "Activity Signup List");
        EXPECT_EQ(r.routine, i < 2 ? "PrepSignupSheets" : "PrepActivityList");
        EXPECT_EQ(r.orientation, vlp::Orientation::Portrait);
        EXPECT_FALSE(r.force);
        EXPECT_EQ(r.params->IntegerValue("ETypeID"), i % 2 ? season.etypeTrip : season.etypeActivity);
        EXPECT_EQ(r.params->StringValue("DaysInfo"), Data::DaysInfo(2, 9));
        EXPECT_FALSE(r.params->HasKey("DayBegin"));
    }
    // The statements hold the range of the press: the visible trip inside it alone.
    Data::Days.DayBegin = 0;
    // The wider range now covers day 10. If the statements read the range when they run, that trip
    // would appear here.
    Data::Days.DayEnd = 13;
    EXPECT_EQ(Run(launches[1].params->StringValue("SQL"), "EventID"), QStringList{QString::number(trip)});
    EXPECT_EQ(Run(launches[3].params->StringValue("SQL"), "EventID"), QStringList{QString::number(trip)});
    // The third launch is the activity list for the Activity type. Its rows come in day order and
    // include both ends of the range.
    const QStringList days = Run(launches[2].params->StringValue("SQL"), "DayOfCamp");
    EXPECT_EQ(days.first(), "2");
    EXPECT_EQ(days.last(), "9");
}

// Closed by its close box while the first chosen type's report runs (and yields): the close waits until every
// chosen type is printed, so the loop never reads the type list of a deleted window (the sanitizer build catches
// that), and then the window closes.
TEST_F(PrepPrintTest, AClosePutOffWhileTheSignupMaterialPrintsRunsOnceEveryTypeIsPrinted) {
    NewEvent(0, season.etypeActivity, 2, season.activityPeriod[0]);
    NewEvent(1, season.etypeTrip, 2, season.activityPeriod[0]);
    Data::Days.DayBegin = 2;
    Data::Days.DayEnd = 9;
    // Both buttons loop over the chosen types, so each is tested with a window of its own.
    for (const bool sheets : {true, false}) {
        SCOPED_TRACE(sheets);
        // The recorder recognizes the first report by an empty list, so launches left from the
        // previous round would keep the close from being requested.
        launches.clear();
        Open();
        // Becomes null when the window is deleted, which lets the end of the round tell a closed
        // window from one that is gone.
        QPointer<frmPrepSignup> window = w;
        Select(w->lstEType, {0, 3});
        // Replaces the fixture's recorder with one that also asks for the close, once, during the
        // first report. TearDown removes it again.
        ReportLaunch::SetLaunchRecorder([this, window](const ReportLaunch::LaunchRecord& r) {
            if (launches.isEmpty()) QTimer::singleShot(0, window, [window] { window->close(); });
            launches.append(r);
        });
        if (sheets)
            window->cmdSignupSheet_Action();
        else
            window->cmdActivityList_Action();
        EXPECT_EQ(launches.size(), 2);
        // The button's handler has just returned with both types launched, and the window must
        // still be there before events are processed again.
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        // The put-off close and the deletion it leads to need event processing. Deferred deletes
        // are not part of that, so they are sent by hand.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(PrepPrintTest, ACancelledFirstOutputStopsTheLaterTypes) {
    Open();
    Select(w->lstEType, {0, 1});
    Data::Session.PrintTo = vlp::Destination::PDFFile;
    Data::Session.PrivPrint = true;
    // An empty file name answers the file dialog as a cancel. The first launch is already recorded
    // by then, so the expected count is 1, not 0.
    scripted->NextFile("");
    w->cmdSignupSheet_Action();
    EXPECT_EQ(launches.size(), 1);
    // TearDown resets the print destination but not this privilege.
    Data::Session.PrivPrint = false;
}

TEST_F(PrepPrintTest, EventListsNeedATypeAndCarryItsDescriptionAndFirstEventsOnly) {
    const qint64 p0 = season.activityPeriod[0];
    const qint64 p1 = season.activityPeriod[1];
    const qint64 second = NewEvent(1, season.etypeTrip, 4, p1);
    // The first event points to the second through its chain ID, so the second must be created
    // before it. The lists are to show the chain once, by its first event.
    const qint64 first = NewEvent(0, season.etypeTrip, 4, p0, second);
    Open();
    w->cmdPrintEventList_Action();
    w->cmdPrintEventListChoices_Action();
    // Without a type both buttons do nothing and stay silent; the check for no boxes at the end
    // covers this too.
    EXPECT_TRUE(launches.isEmpty());

    w->cbxEType->setCurrentIndex(w->cbxEType->findText("Trip"));
    w->cmdPrintEventList_Action();
    w->cmdPrintEventListChoices_Action();
    ASSERT_EQ(launches.size(), 2);
    EXPECT_EQ(launches[0].routine, "PrepEventList");
    EXPECT_EQ(launches[0].orientation, vlp::Orientation::Landscape);
    EXPECT_EQ(launches[1].routine, "PrepEventListChoices");
    EXPECT_EQ(launches[1].orientation, vlp::Orientation::Portrait);
    for (const ReportLaunch::LaunchRecord& r : launches) {
        EXPECT_EQ(r.title, "Events");
        EXPECT_FALSE(r.force);
        EXPECT_EQ(r.params->StringValue("ETypeDesc"), "Trip");
        // These reports get no type ID and no day values, so the statement itself has to carry the
        // selection.
        for (const char* key : {"ETypeID", "DaysInfo", "DayBegin", "DayEnd"}) EXPECT_FALSE(r.params->HasKey(key));
        EXPECT_EQ(Run(r.params->StringValue("SQL"), "EventID"), QStringList{QString::number(first)});
    }
    EXPECT_TRUE(scripted->Boxes().isEmpty());
}

TEST_F(PrepPrintTest, RequestListNeedsATypeAndSelectsRequestsOfTheRangeWithAChoice) {
    const qint64 p0 = season.activityPeriod[0];
    const auto request = [&](qint64 event, qint64 camper, int choice) {
        const qint64 id = Data::AllocItem(10039);
        Exec("UPDATE request SET EventID=?, CamperStaffID=?, Choice=? WHERE RequestID=?", {event, camper, choice, id});
    };
    const qint64 day2 = NewEvent(0, season.etypeSignup, 2, p0);
    const qint64 day3 = NewEvent(1, season.etypeSignup, 3, p0);
    const qint64 day9 = NewEvent(2, season.etypeSignup, 9, p0);
    const qint64 day10 = NewEvent(3, season.etypeSignup, 10, p0);
    const qint64 trip = NewEvent(4, season.etypeTrip, 5, p0);
    const qint64 c0 = season.camper[0], c1 = season.camper[1];
    // With the range 3 to 9 and the Signup type, two requests remain: day 3 for c0 and day 9 for
    // c1. The others fail on day 2, day 10, choice 0 and the Trip type, one reason each.
    request(day2, c0, 1);
    request(day3, c0, 1);
    request(day9, c1, 2);
    request(day10, c1, 1);
    request(day3, c1, 0);
    request(trip, c0, 1);
    // A camper without a bunk or a barcode is still listed.
    Exec("UPDATE staff SET BunkID=0, Barcode=0 WHERE StaffID=?", {c1});
    Data::Days.DayBegin = 3;
    Data::Days.DayEnd = 9;
    Open();
    w->tabSignups->SetValue(1);
    scripted->ExpectBox(1, "Select at least one Event Type");
    w->cmdRequests_Action();
    EXPECT_TRUE(launches.isEmpty());
    // Unlike a barcode refusal, this one leaves the user on the same page.
    EXPECT_EQ(w->tabSignups->Value(), 1);

    Select(w->lstEType, {2});
    w->cmdRequests_Action();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].title, "Requests");
    EXPECT_EQ(launches[0].routine, "PrintRequests");
    EXPECT_FALSE(launches[0].force);
    EXPECT_FALSE(launches[0].params->HasKey("DayBegin"));
    const QString sql = launches[0].params->StringValue("SQL");
    // The statement is run once per column, so the results can be compared row by row: c0 goes
    // with day 3 and c1 with day 9.
    EXPECT_EQ(Run(sql, "StaffID"), QStringList({QString::number(c0), QString::number(c1)}));
    EXPECT_EQ(Run(sql, "DayOfCamp"), QStringList({"3", "9"}));
    // The camper without a bunk keeps a row of its own, with an empty bunk name. A statement that
    // required a matching bunk would lose it.
    EXPECT_EQ(
        Run(sql, "BunkName"),
        QStringList(
            {Run("SELECT Name FROM bunk WHERE BunkID=" + QString::number(season.camperBunk[0]), "Name").value(0), ""}));
}

}  // namespace
