#include "eventeditor/frmFindTime.h"

#include "data/Data_ConnectionLost.h"
#include "events/CellEventStore.h"
#include "events/EventRights.h"
#include "events/Events.h"
#include "mainwindow/FindTime.h"
#include "platform/KeepOpen.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

void frmFindTime::InstallOpener() {
    FindTime::SetWindow(
        [](qint64 bunkID, const QString& label, const QList<FindTime::Slot>& found) { Open(bunkID, label, found); });
}

frmFindTime* frmFindTime::Open(qint64 bunkID, const QString& label, const QList<FindTime::Slot>& found) {
    auto* w = new frmFindTime();
    w->lblSelect->setText(label);
    w->lstSelect->SetHeadings({QStringLiteral("Time"), QStringLiteral("Location")});
    w->BunkID = bunkID;
    for (const FindTime::Slot& slot : found) {
        const int row = w->lstSelect->AddRow({slot.Time, slot.Location}, slot.Tag);
        w->lstSelect->SetCellTag(row, 1, slot.ActLocID);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmFindTime::frmFindTime(QWidget* parent)
    : Form(parent, {.name = "frmFindTime",
                    .title = "Find Time",
                    .size = {275, 350},
                    .slot = 51,
                    .layoutVersion = 1,
                    .minimum = {275, 350},
                    .flags = Qt::Window}) {
    using namespace Anchor;
    const auto wrapped = [](QLabel* l) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    const auto list = [](ListBox* l) {
        l->setColumnCount(2);
        l->SetColumnWidths(QStringLiteral("60%,40%"));
        l->SetHeadings({QStringLiteral("Time"), QString()});
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    };
    BuildControls({
        {&frmFindTime::lblSelect, Kind::Label, "lblSelect", "Select...", {10, 8, 255, 40}, LTR, wrapped},
        {&frmFindTime::lstSelect, Kind::ListBox, "lstSelect", "", {10, 52, 255, 256}, LTRB, list},
        {&frmFindTime::cmdOK, Kind::Button, "cmdOK", "OK", {10, 318, 80, 22}, LB},
        {&frmFindTime::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {185, 318, 80, 22}, RB},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&frmFindTime::cmdCancel_Action);
    connect(cmdOK, &QPushButton::clicked, this, &frmFindTime::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindTime::cmdCancel_Action);
    connect(lstSelect, &QTreeWidget::itemDoubleClicked, this, [this] { lstSelect_DoubleClick(); });
}

frmFindTime::~frmFindTime() = default;

void frmFindTime::OK() {
    QList<int> rows;
    for (int row = 0; row < lstSelect->RowCount(); ++row)
        if (lstSelect->topLevelItem(row)->isSelected()) rows << row;
    const qint64 n = rows.size();
    // Asked only of a user who may create the events.
    if (n > 0 && !EventRights::MayUpdate()) return;
    if (n > 1) {
        const QString count = QString::number(n);
        if (Util5::MessageBox(Util5::Icon::Question,
                              QStringLiteral("Really create ") + count + QStringLiteral(" Events?"), QString(),
                              QStringLiteral("Create ") + count + QStringLiteral(" Events"), QString(),
                              QStringLiteral("Cancel"), Util5::Button::First) != Util5::Button::First)
            return;
    }
    QPointer<frmFindTime> self = this;
    {
        // The making yields per event: a close asked for meanwhile waits; the window's own close follows it.
        const KeepOpen hold(this);
        for (int row : rows) {
            const QStringList dayPeriod = lstSelect->RowTag(row).toString().split(QLatin1Char(','));
            const qint64 day = dayPeriod.value(0).toLongLong();
            const qint64 period = dayPeriod.value(1).toLongLong();
            const qint64 actLoc = lstSelect->CellTag(row, 1).toLongLong();
            const qint64 event = Events::CellEventStore::NewEvent(actLoc, day, period);
            // A slot refused has been told by its door (no ticket for an event not made) and the other slots still
            // go; a lost connection ends the run.
            const bool stored = event != 0 && Events::AddBunkTicket(event, BunkID);
            if (!stored && Data::ConnectionLost()) break;
            Yield();
            if (!self) return;
        }
    }
    close();
}

void frmFindTime::cmdOK_Action() {
    OK();
}

void frmFindTime::cmdCancel_Action() {
    close();
}

void frmFindTime::lstSelect_DoubleClick() {
    OK();
}
