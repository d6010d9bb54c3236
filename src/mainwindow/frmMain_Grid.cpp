// Drawing the main window's schedule grid: one paint makes a new picture of the grid's record and makes it the
// canvas's backdrop, and with it rewrites the Information and Errors pages and the quality face.
//
// The statements come from GridQuery, the cell map from GridCells and the drawing from GridPainter; this file
// runs the steps in order and stops quietly at the first failed read (the database door has told the user).
#include "mainwindow/frmMain.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/Images.h"
#include "controls/TabStrip.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "mainwindow/GridCells.h"
#include "mainwindow/GridPainter.h"
#include "mainwindow/GridQuery.h"
#include "options/Globals.h"
#include "people/People.h"
#include "people/People_Missing_gui.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/PagePanel.h"
#include "util/Util4.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace {

constexpr int kErrorsPage = 1;
constexpr qint64 kNotJudged = -2;

const QString kEol = QStringLiteral("\n");

QPixmap Face(qint64 quality) {
    switch (quality) {
        case -1:
            return Images::sad();
        case 0:
            return Images::mild();
        case 1:
            switch (Random::InRange(0, 4)) {
                case 0:
                    return Images::smiley();
                case 1:
                    return Images::smiley1();
                case 2:
                    return Images::smiley2();
                case 3:
                    return Images::smiley3();
                default:
                    return Images::smiley4();
            }
        default:
            return QPixmap();
    }
}

}  // namespace

void frmMain::ClearAllGrids() {
    tabMain->RemoveAllTabs();
    ShowTabBunk(0);
    GridRecordID = 0;
    GridItemType = 0;
    UpdateGrid();
}

void frmMain::UpdateGrid() {
    if (Data::FreezeDraw || resizing_) return;
    // A finished picture as the canvas's backdrop: a repaint of the canvas never draws the schedule again.
    QImage picture(Grid->size(), QImage::Format_ARGB32_Premultiplied);
    if (!picture.isNull()) {
        picture.fill(Qt::transparent);
        QPainter g(&picture);
        DrawGrid(g);
    }
    Grid->SetBackdrop(QPixmap::fromImage(picture));
}

void frmMain::DrawGrid(QPainter& g) {
    if (Data::Session.CurUser == 0 || Data::FreezeDraw || !Data::DatabaseConnected) return;
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("Starting DrawGrid; GridItemType=") + QString::number(GridItemType) +
                     QStringLiteral("; GridRecordID=") + QString::number(GridRecordID));
    Globals::WaitCursor();
    const auto ready = qScopeGuard([] { Globals::ReadyCursor(); });
    imgSmile->SetBackdrop(QPixmap());

    // ---- The Information page ----
    const bool asStaff = radCamper(0)->isChecked();
    const bool asCamper = radCamper(1)->isChecked();
    switch (GridItemType) {
        case RecordCode::Bunk:
            txtInfo->setPlainText(Util5::E8(Data::Days.BunkWord + QLatin1Char(' ') + Events::GetBunkName(GridRecordID) +
                                            kEol + People::GetCounselorNames(GridRecordID)));
            break;
        case RecordCode::Person:
            if (asStaff) {
                QString page;
                if (!GridQuery::StaffInfo(GridRecordID, page)) return;
                txtInfo->setPlainText(Util5::E8(page));
            } else {
                txtInfo->clear();
            }
            break;
        case RecordCode::ActivityLocationView:
            txtInfo->clear();
            break;
        default:
            break;
    }

    // ---- The frame ----
    const QSize size(g.device()->width(), g.device()->height());
    GridPainter::Background(g, size);
    QFont upright = g.font();
    upright.setItalic(false);
    g.setFont(upright);
    GridPainter::Layout layout;
    layout.lineHeight = GridPainter::LineHeight(g);
    layout.margin = Data::Display.GridMarginWidth;
    layout.column = Data::Display.GridColumnWidth;
    qint64 n = layout.column > 0 ? (Grid->width() - layout.margin) / layout.column : 0;
    n = qMax<qint64>(0, qMin(n, Data::Days.DayEnd - Data::Days.DayBegin + 1));
    layout.columns = n;

    qint64 p = 0;
    if (!GridQuery::ReadPeriodCount(Data::Display.ShowMeals, p)) return;
    layout.rows = p;
    // The rows share what the old heading leaves; with no periods there are no rows to share it.
    layout.row = p > 0 ? qMax<qint64>(0, (size.height() - Data::Display.GridHeadingHeight - 1) / p) : 0;
    Data::Display.GridRowHeight = layout.row;
    // The white band under the tab strip lies over the canvas's top rows: the heading begins below it, or the
    // tops of the day headings would be cut off.
    const int covered = Rectangle3 && Rectangle3->isVisible() && Rectangle3->geometry().intersects(Grid->geometry())
                            ? Rectangle3->geometry().bottom() + 1 - Grid->geometry().top()
                            : 0;
    Data::Display.GridHeadingHeight = layout.lineHeight + 2 + std::max(0, covered);
    layout.heading = Data::Display.GridHeadingHeight;

    GridCol1Day = scrGrid->value() + Data::Days.DayBegin;
    GridLastColDay = GridCol1Day + n - 1;
    QStringList headings;
    int todayColumn = -1;
    const QDate today = Clock::Now().date();
    for (qint64 k = 0; k < n; ++k) {
        headings << GetColumnHeading(GridCol1Day + k);
        if (todayColumn < 0 && Data::CampDate(0, GridCol1Day + k).date() == today) todayColumn = int(k);
    }
    GridPainter::Columns(g, layout, headings, todayColumn);

    {
        // A new maximum may pull the value back: that must not paint again inside this paint, so the repaint for
        // the moved columns follows once this one is done.
        const int before = scrGrid->value();
        const QSignalBlocker quiet(scrGrid);
        scrGrid->setMaximum(int(Data::Days.DayEnd + 1 - Data::Days.DayBegin - n));
        if (scrGrid->value() != before) {
            const QPointer<frmMain> self = this;
            QTimer::singleShot(0, this, [self] {
                if (self) self->UpdateGrid();
            });
        }
    }

    GridRowToPerID = QVector<qint64>(p, 0);
    QVector<qint64> rowTypes(p, 0);
    GridCells::Context context;
    QList<GridQuery::PeriodRow> periods;
    if (!GridQuery::ReadPeriods(Data::Display.ShowMeals, p, periods)) return;
    for (qint64 r = 0; r < periods.size(); ++r) {
        const GridQuery::PeriodRow& period = periods.at(r);
        GridPainter::PeriodRow(g, layout, r, period.name);
        GridRowToPerID[r] = period.periodID;
        context.periodRow.insert(period.periodID, r);
        rowTypes[r] = period.periodType;
    }

    GridCells::Map map{CEvents, CEventsHidden, CEventsSearch, CEventsContinues, CEventsGroupStatus};
    // Until a session has its last day the season's weeks hold the events, or a new camp's grid draws none.
    const qint64 seasonDays = Data::LastCampDay() + 1;
    GridCells::Reset(map, seasonDays, p, Data::Display.ShowGroup);

    // ---- The grid's record ----
    GridQuery::Inputs query;
    query.itemType = GridItemType;
    query.recordID = GridRecordID;
    query.col1Day = GridCol1Day;
    query.lastColDay = GridLastColDay;
    query.dayEnd = Data::Days.DayEnd;
    query.showHidden = Data::Display.ShowHidden;
    query.searching = !SearchCriteria.isEmpty();
    query.asStaff = asStaff;
    query.asCamper = asCamper;
    query.allEvents = chAllEvents->isChecked();
    query.allDept = chAllDept->isChecked();
    query.excludeNoStaff = chExcludeNoStaff->isChecked();
    const QString sql = GridQuery::Statement(query);
    if (sql.isEmpty()) {
        if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Finished DrawGrid (empty grid)"));
        return;
    }
    context.searchCriteria = SearchCriteria;
    context.itemType = GridItemType;
    context.recordID = GridRecordID;
    context.showGroup = Data::Display.ShowGroup;
    GridCells::Displays displays;
    if (!GridQuery::ReadCells(sql, context, map, displays)) return;

    GridPainter::CellSource cells;
    cells.col1Day = GridCol1Day;
    cells.rowTypes = rowTypes;
    cells.showGroup = Data::Display.ShowGroup;
    cells.displays = &displays;
    GridPainter::Cells(g, layout, cells, map);

    // ---- Quality face, Errors page, missing persons ----
    Events::QualityInfo.clear();
    qint64 quality = kNotJudged;
    if (GridItemType == RecordCode::Bunk)
        quality = Events::BunkQuality(GridRecordID, Data::Days.DayBegin, Data::Days.DayEnd);
    else if (GridItemType == RecordCode::Person)
        quality = asCamper ? Events::CamperQuality(GridRecordID, Data::Days.DayBegin, Data::Days.DayEnd)
                           : Events::StaffQuality(GridRecordID, Data::Days.DayBegin, Data::Days.DayEnd);
    txtErrorInfo->setPlainText(Util5::E8(Events::QualityInfo));
    if (!Events::QualityInfo.isEmpty()) tabEventInfo->SetValue(kErrorsPage);
    imgSmile->SetBackdrop(Face(quality));
    People::ShowMissingPersons(false);
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Finished DrawGrid"));
}

QString frmMain::GetColumnHeading(qint64 dayOfCamp) {
    const QDate date = Data::CampDate(0, dayOfCamp).date();
    if (!date.isValid()) return QString();
    return QString::number(Data::CampWeek(dayOfCamp)) + QLatin1Char(' ') +
           Util4::GetDayName(date.dayOfWeek() % 7 + 1, 1) + QLatin1Char(' ') + QString::number(date.month()) +
           QLatin1Char('/') + QString::number(date.day());
}
