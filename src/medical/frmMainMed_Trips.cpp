// The medical main window's trip list: the trips of the active days that need medications, in two views.
#include "medical/frmMainMed.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "events/Events.h"
#include "medical/TripStore.h"
#include "options/Globals.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "platform/KeepOpen.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Carries no alpha byte. QColor::fromRgb ignores alpha, so the fill still comes out opaque.
constexpr QRgb kPrepared = 0x88FF88;

// Hands each cell's background to the window's paint handler before the cell's text is drawn.
class TripCellPainter final : public QStyledItemDelegate {
public:
    TripCellPainter(frmMainMed* window, QObject* parent) : QStyledItemDelegate(parent), window_(window) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (window_) {
            // The handler may change pen, brush or clip. Saving and restoring around it keeps
            // those changes out of the text drawing that follows.
            painter->save();
            window_->lstTrips_CellBackgroundPaint(*painter, option.rect, index.row(), index.column());
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    // Turns null when the window is destroyed, so a paint that comes late draws the plain cell
    // instead of calling into freed memory.
    QPointer<frmMainMed> window_;
};

}  // namespace

// setItemDelegate does not take ownership. The list is given as parent, so the painter is freed
// together with it.
void frmMainMed::InstallTripPainter() {
    lstTrips->setItemDelegate(new TripCellPainter(this, lstTrips));
}

// Rebuilds the rows from the store and selects the trip eventID when it is listed; 0 is passed to
// select none. Freeze is up from here to the return, which turns away a second fill and silences
// lstTrips_Change while rows come and go.
void frmMainMed::UpdateTripList(qint64 eventID) {
    if (Freeze) return;
    const QPointer<frmMainMed> self = this;
    int select = -1;
    // Closes asked for while the list fills wait for it (the switch and the timer start fills of their own).
    const KeepOpen hold(this);
    // Freeze and the cursor as they were before the fill, on every way out.
    const WindowFlag<frmMainMed> filling(this, &frmMainMed::Freeze);
    Globals::WaitCursor();
    const auto ready = qScopeGuard([] { Globals::ReadyCursor(); });
    // Read once for the whole fill. Yield below lets events run, and a switch turned meanwhile
    // must not mix the two views in one list.
    const bool allTrips = swTrips->Value();

    QList<Medical::TripRecord> trips;
    // The trips are read before the list is touched, so a failed read leaves the old rows and
    // their buttons as they were.
    if (!Medical::TripStore::List(allTrips, Data::Days.DayBegin, Data::Days.DayEnd, trips)) return;

    for (BevelButton* b : {cmdMedPrep, cmdMedsByPerson, cmdMedsByTime, cmdLabels}) b->setEnabled(false);
    lstTrips->DeleteAllRows();
    lstTrips->SetHeadings({QStringLiteral("Activity"), QStringLiteral("Time")});
    lblStatus->setText(QStringLiteral("Updating trip list ..."));
    lblStatus->repaint();

    const bool any = !trips.isEmpty();
    for (const Medical::TripRecord& trip : trips) {
        const qint64 id = trip.eventID;
        const QString time = Events::GetEventTime(id, true);
        const int row = lstTrips->AddRow({trip.name});
        // In the other view the tag stays unset. RowMark then reads 0, so those rows get no green
        // and count as not yet prepared.
        if (allTrips) lstTrips->SetCellTag(row, 0, trip.prepMarkBy);
        lstTrips->SetCell(row, 1, time);
        lstTrips->SetRowTag(row, id);
        if (id == eventID) select = row;
        Yield();
        // Events handled inside Yield can destroy the window. Past that point no member may be
        // touched, not even to write the status line.
        if (!self) return;
    }

    if (!any) {
        const int row = lstTrips->AddRow(
            {allTrips ? QStringLiteral("No trips scheduled") : QStringLiteral("All medications prepared")});
        // Nothing can be done with the placeholder: it carries no trip.
        // Its text runs across both columns rather than being cut in the first.
        if (QTreeWidgetItem* item = lstTrips->topLevelItem(row)) {
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
            item->setFirstColumnSpanned(true);
        }
    } else if (select >= 0) {
        lstTrips->SetListIndex(select);
    }
    lblStatus->setText(QStringLiteral("Trip list refreshed ") + Util5::ShortDateTime(Clock::Now()));
}

// Gives 0 both when no row is selected and when the row has no trip tag, so callers need a single
// test for "no trip".
qint64 frmMainMed::SelectedTrip() const {
    const int row = lstTrips->ListIndex();
    return row < 0 ? 0 : lstTrips->RowTag(row).toLongLong();
}

qint64 frmMainMed::RowMark(int row) const {
    return lstTrips->CellTag(row, 0).toLongLong();
}

// Brings the text and the buttons in line with the selected trip. The two preparation buttons are
// set as opposites from the row's mark: a tag of 17 turns cmdMedPrep off and cmdMedPrepCancel on,
// a tag of 0 the reverse.
void frmMainMed::lstTrips_Change() {
    if (Freeze) return;
    const qint64 trip = SelectedTrip();
    if (trip == 0) {
        txtEventInfo->clear();
        for (BevelButton* b : {cmdMedPrep, cmdMedsByPerson, cmdMedsByTime, cmdLabels, cmdTripList})
            b->setEnabled(false);
        return;
    }
    const qint64 campers = Events::GetEventCamperCount(trip);
    txtEventInfo->setPlainText(Events::GetEventDesc(trip, 4, false, false) + QLatin1Char('\n') +
                               QString::number(campers) + QLatin1Char(' ') +
                               Util5::Plural(QStringLiteral("Camper"), campers));
    const bool prepared = RowMark(lstTrips->ListIndex()) != 0;
    cmdMedPrep->setEnabled(!prepared);
    cmdMedPrepCancel->setEnabled(prepared);
    for (BevelButton* b : {cmdMedsByPerson, cmdMedsByTime, cmdLabels, cmdTripList}) b->setEnabled(true);
}

bool frmMainMed::lstTrips_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int /*column*/) {
    if (row < 0 || row >= lstTrips->RowCount()) return true;
    // The mark sits on column 0 but is looked up for whichever column is being painted, so the
    // whole row turns green.
    if (RowMark(row) > 0) g.fillRect(cell, QColor::fromRgb(kPrepared));
    return true;
}

void frmMainMed::cmdRefresh_Action() {
    UpdateTripList(0);
}

// A tick that arrives while a fill is running is dropped by Freeze inside UpdateTripList.
void frmMainMed::Timer1_Action() {
    UpdateTripList(0);
}

void frmMainMed::swTrips_Action() {
    Timer1->stop();
    UpdateTripList(0);
}
