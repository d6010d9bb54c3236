/*
 * Builds a window listing one camper's requests and sums up how many of each choice are scheduled.
 * The constructor makes the controls and starts the closing timer, but leaves the camper at 0,
 * which UpdateList ignores, so ShowFor sets the camper before the first fill. When activation_
 * reports an activation, UpdateList reads the requests again, so the view can pick up changes made
 * in other windows. Each row's tag ties the steps together: it holds the event of a scheduled
 * request or 0, and both the bold font and the double-click go by it.
 */
#include "campers/frmCamperRequests.h"
#include "events/Events.h"

#include "data/Data_Calendar.h"
#include "campers/RequestStore.h"
#include "controls/Images.h"
#include "events/Events_gui.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>

#include <array>

namespace {

// The view closes itself this long after it opened, whatever the user does meanwhile.
constexpr int kLifetimeMs = 120000;

}  // namespace

frmCamperRequests::frmCamperRequests(QWidget* parent)
    : Form(parent,
           {.name = "frmCamperRequests",
            .title = "Camper Requests",
            .size = {420, 380},
            .slot = 59,
            .layoutVersion = 1,
            .minimum = {420, 380},
            .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint}) {
    using namespace Anchor;
    using W = frmCamperRequests;
    // The control pointers are null until this call fills them, so the connections below have to
    // come after it.
    BuildControls({
        {&W::cmdHelp,
         Kind::Bevel,
         "cmdHelp",
         "",
         {370, 5, 30, 30},
         LT,
         [](BevelButton* b) { b->SetPicture(Images::help24()); }},
        {&W::lblHeader, Kind::Label, "lblHeader", "", {20, 14, 338, 20}, LTR},
        {&W::lstRequests,
         Kind::ListBox,
         "lstRequests",
         "",
         {20, 40, 380, 282},
         LTRB,
         [](ListBox* l) {
             l->SetHeadings({QStringLiteral("Day/Time"), QStringLiteral("Activity"), QStringLiteral("Choice")});
             l->SetColumnWidths(QStringLiteral("40%,45%,15%"));
             l->setSelectionMode(QAbstractItemView::SingleSelection);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
         }},
        {&W::lblInfo, Kind::Label, "lblInfo", "", {20, 334, 288, 20}, LRB},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {320, 338, 80, 22}, RB},
    });
    SetEscapeHandler(&W::cmdClose_Action);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &W::Timer1_Action);
    connect(cmdHelp, &BevelButton::clicked, this, &W::cmdHelp_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    connect(lstRequests, &QTreeWidget::itemDoubleClicked, this, &W::lstRequests_DoubleClick);
    // Comes last because it starts Timer1, which has to exist and be connected by then.
    Event_Open();
}

frmCamperRequests* frmCamperRequests::ShowFor(qint64 camperStaffID) {
    auto* w = new frmCamperRequests();
    w->camperStaffID_ = camperStaffID;
    w->UpdateList();
    w->show();
    return w;
}

void frmCamperRequests::Event_Open() {
    // The geometry slot is restored by the window kit when the window is made.
    Timer1->setInterval(kLifetimeMs);
    Timer1->start();
}

// The base class handles the event first and its result is returned unchanged; the activation
// filter only looks on and may trigger a refresh.
bool frmCamperRequests::event(QEvent* e) {
    const bool result = Form::event(e);
    activation_.Event(e, [this] { Event_Activate(); });
    return result;
}

void frmCamperRequests::Event_Activate() {
    UpdateList();
}

void frmCamperRequests::UpdateList() {
    // Indexed by the choice itself, 1 to 3; slot 0 stays unused.
    std::array<qint64, 4> requested{};
    std::array<qint64, 4> scheduled{};
    if (camperStaffID_ == 0) return;
    const std::optional<QList<RequestStore::CamperRequest>> rows = RequestStore::CamperRequests(camperStaffID_);
    // Rows are deleted only after the read has succeeded, so a failed one leaves the former list
    // on screen.
    if (!rows) return;
    lstRequests->DeleteAllRows();
    if (rows->isEmpty()) return;
    lblHeader->setText(rows->first().firstName + QLatin1Char(' ') + rows->first().lastName);
    for (const RequestStore::CamperRequest& r : *rows) {
        const int row =
            lstRequests->AddRow({Events::DayPeriodInfo(r.dayOfCamp, 0, r.periodName),
                                 Util5::ActivityWithType(r.actName, r.etypeName), QString::number(r.choice)},
                                r.scheduled ? r.eventID : qint64(0));
        // Must follow AddRow, as the font is chosen from the tag that AddRow has just stored.
        lstRequests_CellTextPaint(row);
        // Other choices are still listed but not counted; the test also keeps the index inside the
        // four-element arrays.
        if (r.choice >= 1 && r.choice <= 3) {
            ++requested[size_t(r.choice)];
            if (r.scheduled) ++scheduled[size_t(r.choice)];
        }
    }
    QString info;
    for (size_t n = 1; n <= 3; ++n) {
        // A choice nobody requested is left out, which also avoids a division by zero. With 3
        // second choices of which 2 are scheduled, the share is 66.67 and the text reads "2: 67%".
        if (requested[n] <= 0) continue;
        const double share = double(scheduled[n]) * 100.0 / double(requested[n]);
        info +=
            QString::number(n) + QStringLiteral(": ") + QString::number(qRound64(share)) + QStringLiteral("%      ");
    }
    // Drops the spacing that follows the last share.
    lblInfo->setText(info.trimmed());
}

void frmCamperRequests::lstRequests_CellTextPaint(int row) {
    // A scheduled row (tagged with its event) is bold in every cell.
    QTreeWidgetItem* item = lstRequests->topLevelItem(row);
    if (!item) return;
    QFont font = lstRequests->font();
    font.setBold(lstRequests->RowTag(row).toLongLong() != 0);
    for (int column = 0; column < lstRequests->columnCount(); ++column) item->setFont(column, font);
}

void frmCamperRequests::lstRequests_DoubleClick() {
    const int row = lstRequests->ListIndex();
    if (row < 0) return;
    const qint64 event = lstRequests->RowTag(row).toLongLong();
    // Tag 0 marks an unscheduled request, which has no event to open here.
    if (event != 0) Events::EditEvent(event);
}

void frmCamperRequests::cmdHelp_Action() {
    Util5::MessageBox(Util5::Icon::Note, QStringLiteral("This screen shows all camper's requests."),
                      QStringLiteral("Entries in bold are scheduled.  Double-click a bold entry to edit the event.\n"
                                     "Bottom of screen shows ratio of choices that are scheduled."));
}

void frmCamperRequests::cmdClose_Action() {
    close();
}

void frmCamperRequests::Timer1_Action() {
    close();
}
