// The main window's toolbar and week buttons, Find Time, lightning mode and the quality face.
#include "mainwindow/frmMain.h"

#include "mainwindow/GridQuery.h"

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "people/People_gui.h"
#include "util/Data_gui.h"
#include "data/RecordCodes.h"
#include "campers/Campers_gui.h"
#include "events/Events.h"
#include "mainwindow/FindTime.h"
#include "mainwindow/MainWindow_gui.h"
#include "medical/Medical_gui.h"
#include "output/vlp.h"
#include "platform/AnchorLayout.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "reports/Reporting_Summaries.h"
#include "reports/Reporting_gui.h"
#include "util/Util5.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// How far the week buttons move the grid's scroll bar, in that bar's own units.
constexpr qint64 kWeek = 7;
// Width in pixels that the Find Time button shrinks to once an activity has been chosen.
constexpr int kNarrowFindTime = 90;

}  // namespace

// ---- Output destination and orientation ----

OutputToggles frmMain::Toggles() const {
    // The values are matched by position, so their order here must follow the order in which
    // OutputToggles takes them.
    return {tbPrinter, tbScreen, tbText, tbCSV, tbPDF, tbAutoOrient, tbPortrait, tbLandscape};
}

// ---- Grid filters, active days, weeks ----

void frmMain::tbMeals_Action() {
    Data::Display.ShowMeals = tbMeals->Value();
    UpdateGrid();
}

void frmMain::tbHidden_Action() {
    Data::Display.ShowHidden = tbHidden->Value();
    UpdateGrid();
}

// The active days are chosen from the toolbar button and from the weeks label alike.
void frmMain::tbWeeks_Action() {
    SetWeeks();
}

bool frmMain::lblWeeks_MouseDown(int, int) {
    SetWeeks();
    return false;
}

void frmMain::cmdPrevWeek_Action() {
    // The step stops at 0, so a part week still lands on the start: from 3, 3 - 7 gives -4 and the
    // bar goes to 0. At 0 already, the value does not change and QScrollBar emits no valueChanged.
    scrGrid->setValue(std::max<int>(scrGrid->value() - int(kWeek), 0));
}

void frmMain::cmdNextWeek_Action() {
    // Likewise at the far end: with a maximum of 30, a step from 27 would give 34 and stops at 30.
    scrGrid->setValue(std::min<int>(scrGrid->value() + int(kWeek), scrGrid->maximum()));
}

void frmMain::slLevel_ValueChanged() {
    UpdateLevelSlider();
}

void frmMain::slLevel_Open() {}

// The week buttons only move the scroll bar and do not redraw; the redraw for a changed position
// is made here.
void frmMain::scrGrid_ValueChanged() {
    UpdateGrid();
}

// ---- Companion windows ----

void frmMain::tbPeople_Action() {
    People::OpenStaff(0);
}

void frmMain::tbReports_Action() {
    Reporting::ShowReports();
}

void frmMain::tbMedical_Action() {
    // Without the medical right a press does nothing and gives no message.
    if (!Data::Session.PrivMedical) return;
    Medical::ShowMedical();
}

void frmMain::tbSignups_Action() {
    Campers::ShowSignupMaterials();
}

void frmMain::tbMealPrep_Action() {
    Medical::ShowMealPrep();
}

// ---- Find Time ----

void frmMain::cmdFindTime_Action() {
    // The search needs a bunk on the grid: another kind of item, or record 0, ends in the message
    // before an activity is asked for.
    if (GridItemType != RecordCode::Bunk || GridRecordID == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a ") + Data::Days.BunkWord);
        return;
    }
    // The main window can be destroyed while the selection is open. The guard then turns null, and
    // no member may be touched after that, so it is tested before the result is used.
    const QPointer<frmMain> self = this;
    // The previous activity is passed in. A result of 0 or below counts as no choice and leaves
    // FindTimeActID and both buttons as they were.
    const qint64 act = Data::SelectItem(RecordCode::FindableActivities, false, FindTimeActID);
    if (!self || act <= 0) return;
    FindTimeActID = act;
    // Narrowed for good, also in its layout, so the small button beside it stays clear after a resize.
    if (auto* layout = dynamic_cast<AnchorLayout*>(cmdFindTime->parentWidget()->layout())) {
        QRect r = layout->designRect(cmdFindTime);
        r.setWidth(kNarrowFindTime);
        layout->setDesignRect(cmdFindTime, r);
    }
    cmdFindTime->resize(kNarrowFindTime, cmdFindTime->height());
    cmdFindTimeAct->setText(Events::GetActAbbrev(act));
    cmdFindTimeAct->setVisible(true);
    FindTime();
}

// Repeats the search for the activity already in FindTimeActID without asking again;
// cmdFindTime_Action shows this button after storing that ID. The grid may have moved to another
// item since then, so the bunk is checked afresh.
void frmMain::cmdFindTimeAct_Action() {
    if (GridItemType != RecordCode::Bunk || GridRecordID == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a ") + Data::Days.BunkWord);
        return;
    }
    FindTime();
}

// Takes the bunk from GridRecordID without checking its type, so both callers check first. The
// leading :: reaches the FindTime namespace, which this method's own name would otherwise hide.
void frmMain::FindTime() {
    const qint64 bunk = GridRecordID;
    const ::FindTime::Result found = ::FindTime::Search(FindTimeActID, bunk, Data::Days.DayBegin, Data::Days.DayEnd);
    // A failed search ends here without a message of its own; "No times found" is kept for a
    // search that worked and came back empty.
    if (found.Failed) return;
    if (found.Slots.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("No times found for ") + found.ActName);
        return;
    }
    ::FindTime::OpenWindow(bunk,
                           QStringLiteral("Select time(s) and location(s) for ") + Data::Days.BunkWord +
                               QLatin1Char(' ') + Events::GetBunkName(bunk) + QLatin1Char(' ') + found.ActName,
                           found.Slots);
}

// ---- Lightning mode and signups ----

void frmMain::cmdQuick_Action() {
    // QuickModeActLocID is left alone when the mode goes off, so the chooser is handed the last
    // choice the next time it opens.
    const auto off = [this] {
        QuickModeEnabled = false;
        rectQuickMode->setVisible(false);
        txtQuickMode->clear();
    };
    // The button is a toggle: a false value here means the press has released it, which ends the
    // mode without opening the chooser.
    if (!cmdQuick->Value()) {
        off();
        return;
    }
    const QPointer<frmMain> self = this;
    const qint64 choice = MainWindow::ChooseQuickMode(QuickModeActLocID);
    if (!self) return;
    // 0 means nothing was chosen. The button is already down at this point, so it has to be set
    // back to agree with the mode being off.
    if (choice == 0) {
        off();
        cmdQuick->SetValue(false);
        return;
    }
    QuickModeEnabled = true;
    rectQuickMode->setVisible(true);
    QuickModeActLocID = choice;
    // The two fixed choices are not activity-location IDs, so they are sorted out before the name
    // lookup.
    if (choice == MainWindow::kQuickUnschedule)
        txtQuickMode->setText(QStringLiteral("Unschedule"));
    else if (choice == MainWindow::kQuickWithBunk)
        txtQuickMode->setText(QStringLiteral("With ") + Data::Days.BunkWord);
    else
        txtQuickMode->setText(Events::GetActLocName(choice, true));
}

void frmMain::cmdSignups_Action() {
    // Every press opens another window; the button shows only with a camper's grid.
    Campers::ShowCamperRequests(GridRecordID);
}

// ---- Quality face, person and bunk buttons, live activity summary ----

void frmMain::imgSmile_Paint(QPainter& g) {
    // With a picture set, nothing is drawn here. Otherwise white top and left edges with grey
    // right and bottom edges make a raised frame, and the fill stays inside it: in a 20 by 20 box
    // it covers 2 to 18 both ways.
    if (!imgSmile->Backdrop().isNull()) return;
    const int w = imgSmile->width();
    const int h = imgSmile->height();
    g.setPen(QColor(0xFFFFFF));
    g.drawLine(1, 1, w, 1);
    g.drawLine(1, h - 1, 1, 1);
    g.setPen(QColor(0x8C8C8C));
    g.drawLine(w - 1, 2, w - 1, h);
    g.drawLine(1, h - 1, w, h - 1);
    // The empty face box tells users which database they work in.
    g.fillRect(2, 2, w - 3, h - 3, QColor(QRgb(Data::dbColor & 0xFFFFFF)));
}

void frmMain::cmdFace_Action() {
    if (GridItemType != RecordCode::Person) return;
    People::OpenStaff(GridRecordID);
}

void frmMain::cmdBunk_Action() {
    // Does nothing without the update right, with no person on the grid, or while the camper radio
    // button with index 1 is checked.
    if (!Data::Session.PrivUpdate || GridItemType != RecordCode::Person || radCamper(1)->isChecked()) return;
    People::OpenWithBunk(GridRecordID);
}

void frmMain::cmdLiveBunkActSum_Action() {
    if (GridItemType != RecordCode::ActivityLocationView) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select an Activity"), QString(), Util5::ButtonSet::OK);
        return;
    }
    const Params params = MakeParams(&Reporting::BunkActSum);
    params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
    params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
    bool found = false;
    qint64 actID = 0;
    // A false return means the lookup itself failed; found tells separately whether the record
    // still exists.
    if (!GridQuery::ActivityOf(GridRecordID, found, actID)) return;
    // An activity-location gone since the grid was drawn: nothing to summarise.
    if (!found) return;
    params->SetValue(QStringLiteral("ActID"), actID);
    // Kept so that the session's destination is the same after the summary, whatever the output
    // does to it and whether or not it opens.
    const qint64 destination = Data::Session.PrintTo;
    Surface g;
    if (vlp::OpenOutput(g, Data::Days.BunkWord + QStringLiteral(" Activity Summary"), vlp::Orientation::Landscape, true,
                        params, true)) {
        // The output is closed, and an empty result reported, only after a successful open.
        params->Callback(g, *params, nullptr);
        vlp::CloseOutput();
        vlp::TellIfNothingPrinted();
    }
    Data::Session.PrintTo = destination;
}
