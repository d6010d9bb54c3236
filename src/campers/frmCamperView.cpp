#include "campers/frmCamperView.h"

#include "data/Data_Calendar.h"
#include "campers/CamperLists.h"
#include "output/ReportParams.h"
#include "output/vlp.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/ListBox.h"
#include "platform/RestartTimer.h"
#include "reports/Reporting.h"
#include "users/StartScreens_gui.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>

namespace {

// A resize draws once it pauses this long; a report holding the pen is waited for as long.
constexpr int kRedrawPauseMs = 100;

void OneColumn(ListBox* list) {
    list->setColumnCount(1);
    list->SetHeadings({});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

}  // namespace

frmCamperView* frmCamperView::ShowWindow() {
    frmCamperView* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmCamperView::frmCamperView(QWidget* parent)
    : Form(parent, {.name = "frmCamperView",
                    .title = "Camper Schedule",
                    .size = {600, 400},
                    .minimum = {64, 64},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    // The page colour of the drawing; the window itself is not filled with it.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    using namespace Anchor;
    using W = frmCamperView;
    BuildControls({
        {&W::lstBunks, Kind::ListBox, "lstBunks", "", {0, 0, 70, 400}, LTB, OneColumn},
        {&W::lstCampers, Kind::ListBox, "lstCampers", "", {70, 0, 125, 400}, LTB, OneColumn},
        {&W::cvSchedule, Kind::Canvas, "cvSchedule", "", {195, 0, 405, 400}, LTRB},
    });
    cvSchedule->setFocusPolicy(Qt::NoFocus);
    cvSchedule->Paint = [this](QPainter& g) { cvSchedule_Paint(g); };
    cvSchedule->installEventFilter(this);
    redraw_ = new RestartTimer(this, kRedrawPauseMs);
    connect(redraw_, &RestartTimer::Action, this, [this] {
        DrawSchedule();
        cvSchedule->update();
    });
    connect(lstBunks, &ListBox::Change, this, &W::lstBunks_SelectionChanged);
    connect(lstCampers, &ListBox::Change, this, &W::lstCampers_SelectionChanged);
    // The report engine lays the schedule out across the canvas as wide as it is now.
    vlp::SetCanvasWidthSource([this] { return qint64(cvSchedule->width()); });
    Event_Opening();
}

frmCamperView::~frmCamperView() {
    vlp::SetCanvasWidthSource({});
}

// ---- Opening and closing ----

void frmCamperView::Event_Opening() {
    // The destination stays the user's: the drawing holds the canvas destination for itself (DrawSchedule).
    const std::optional<QList<CamperLists::Item>> bunks =
        CamperLists::BunksMeeting(Data::Days.DayBegin, Data::Days.DayEnd);
    if (!bunks) return;
    lstBunks->DeleteAllRows();
    refilling_ = true;
    lstCampers->DeleteAllRows();
    refilling_ = false;
    for (const CamperLists::Item& b : *bunks) lstBunks->AddRow({b.name}, b.id);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmCamperView::Event_Close() {
    Event_Closing();
}

void frmCamperView::Event_Closing() {
    StartScreens::Quit();
}

// ---- The lists ----

void frmCamperView::lstBunks_SelectionChanged() {
    refilling_ = true;
    lstCampers->DeleteAllRows();
    refilling_ = false;
    // No camper is chosen any more: the next paint shows a white page, but none is asked for here.
    picture_ = QImage();
    const int row = lstBunks->ListIndex();
    if (row < 0) return;
    const qint64 bunk = lstBunks->RowTag(row).toLongLong();
    const QDate first = Data::CampDate(0, Data::Days.DayBegin).date();
    const QDate last = Data::CampDate(0, Data::Days.DayEnd).date();
    const std::optional<QList<CamperLists::Item>> campers = CamperLists::CampersOfBunk(bunk, first, last);
    if (!campers) return;
    refilling_ = true;
    for (const CamperLists::Item& c : *campers) lstCampers->AddRow({c.name}, c.id);
    refilling_ = false;
}

void frmCamperView::lstCampers_SelectionChanged() {
    if (refilling_) return;
    DrawSchedule();
    cvSchedule->update();
}

qint64 frmCamperView::SelectedCamper() const {
    const int row = lstCampers->ListIndex();
    return row < 0 ? 0 : lstCampers->RowTag(row).toLongLong();
}

// ---- The canvas ----

void frmCamperView::DrawSchedule() {
    const qint64 camper = SelectedCamper();
    if (camper == 0) {
        picture_ = QImage();
        return;
    }
    if (vlp::ReportOpen()) {
        redraw_->RunOnce();
        return;
    }
    const QSize size = cvSchedule->size();
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(palette().color(QPalette::Window));
    {
        auto g = std::make_shared<Graphics>(&picture);
        Surface surface = g;
        // The canvas destination holds for this drawing only; the user's choice is back once it ends.
        vlp::RunGuard guard(vlp::Destination::Canvas);
        if (vlp::ClaimReport()) {
            Params params = MakeParams(Reporting::CamperSchedules);
            params->SetValue(QStringLiteral("StaffList"), QString::number(camper));
            params->SetValue(QStringLiteral("DayBegin"), Data::Days.DayBegin);
            params->SetValue(QStringLiteral("DayEnd"), Data::Days.DayEnd);
            vlp::page.x = 0;
            vlp::page.y = 0;
            Reporting::CamperSchedules(surface, *params, nullptr);
        }
        g->End();
    }
    picture_ = picture;
}

void frmCamperView::cvSchedule_Paint(QPainter& g) {
    // Only the picture: a repaint asks the database nothing.
    g.fillRect(QRect(QPoint(0, 0), cvSchedule->size()), palette().color(QPalette::Window));
    if (!picture_.isNull()) g.drawImage(0, 0, picture_);
}

bool frmCamperView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cvSchedule && event->type() == QEvent::Resize && SelectedCamper() != 0) redraw_->RunOnce();
    return Form::eventFilter(watched, event);
}
