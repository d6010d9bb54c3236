#include "slack/frmSlackID.h"

#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "controls/SwitchButton.h"
#include "slack/SlackStore.h"
#include "platform/KeepOpen.h"
#include "platform/ListBox.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/Yield.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>

namespace {

constexpr int kFirstSlackRequestMs = 2500;
const QString kNoStaff = QStringLiteral("No matching staff found");

void ListStyle(ListBox* list) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setRootIsDecorated(false);
}
void SwitchStyle(SwitchButton* button) {
    button->SetTwoWay(true);
}
void RightAligned(QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

frmSlackID* frmSlackID::ShowWindow() {
    frmSlackID* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmSlackID::frmSlackID(QWidget* parent)
    : Form(parent, {.name = "frmSlackID",
                    .title = "Slack IDs",
                    .size = {600, 400},
                    .slot = 61,
                    .layoutVersion = 1,
                    .minimum = {64, 64},
                    .flags = Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowMaximizeButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    BuildControls({
        {&frmSlackID::lblHeader,
         Kind::Label,
         "lblHeader",
         "Match active Staff with their Slack ID",
         {20, 15, 560, 20},
         LTR},
        {&frmSlackID::lblT2, Kind::Label, "lblT2", "Active", {20, 45, 39, 20}, LT, RightAligned},
        {&frmSlackID::swAllStaff, Kind::Custom<SwitchButton>, "swAllStaff", "", {71, 47, 40, 20}, LT, SwitchStyle},
        {&frmSlackID::lblT1, Kind::Label, "lblT1", "Missing Slack ID", {120, 45, 134, 20}},
        {&frmSlackID::lstStaff, Kind::ListBox, "lstStaff", "Active Staff", {20, 78, 306, 241}, LTB, ListStyle},
        {&frmSlackID::lblS1, Kind::Label, "lblS1", "All", {318, 45, 39, 20}, LT, RightAligned},
        {&frmSlackID::swAllSlack, Kind::Custom<SwitchButton>, "swAllSlack", "", {369, 47, 40, 20}, LT, SwitchStyle},
        {&frmSlackID::lblS2, Kind::Label, "lblS2", "Missing Slack ID", {418, 45, 134, 20}},
        // The layout rule places this list across; the anchors keep its height.
        {&frmSlackID::lstSlackUsers,
         Kind::ListBox,
         "lstSlackUsers",
         "Slack Users",
         {338, 78, 242, 241},
         LTB,
         ListStyle},
        {&frmSlackID::cmdMatch, Kind::Button, "cmdMatch", "Match", {291, 331, 80, 22}},
        {&frmSlackID::cmdClose, Kind::Button, "cmdClose", "Close", {500, 358, 80, 22}, RB},
    });
    SetEscapeHandler(&frmSlackID::cmdClose_Pressed);
    cmdMatch->setEnabled(false);
    // Both filters start on, without running their handlers before the window has opened.
    {
        const QSignalBlocker a(swAllStaff), b(swAllSlack);
        swAllStaff->SetValue(true);
        swAllSlack->SetValue(true);
    }

    SlackConnector = new Slack::Connector(this);
    SlackConnector->setObjectName(QStringLiteral("SlackConnector"));
    timSlack = new QTimer(this);
    timSlack->setObjectName(QStringLiteral("timSlack"));
    timSlack->setSingleShot(true);
    timSlack->setInterval(kFirstSlackRequestMs);

    connect(lstStaff, &ListBox::Change, this, &frmSlackID::lstStaff_SelectionChanged);
    connect(lstSlackUsers, &ListBox::Change, this, &frmSlackID::lstSlackUsers_SelectionChanged);
    connect(swAllStaff, &SwitchButton::Action, this, &frmSlackID::swAllStaff_Action);
    connect(swAllSlack, &SwitchButton::Action, this, &frmSlackID::swAllSlack_Action);
    connect(timSlack, &QTimer::timeout, this, &frmSlackID::timSlack_Action);
    connect(cmdMatch, &QPushButton::clicked, this, &frmSlackID::cmdMatch_Pressed);
    connect(cmdClose, &QPushButton::clicked, this, &frmSlackID::cmdClose_Pressed);
    connect(SlackConnector, &Slack::Connector::AuthResponse, this, &frmSlackID::SlackConnector_AuthResponse);
    connect(SlackConnector, &Slack::Connector::UsersListResponse, this, &frmSlackID::SlackConnector_UsersListResponse);
    connect(SlackConnector, &Slack::Connector::APIError, this, &frmSlackID::SlackConnector_APIError);

    timSlack->start();
    Event_Opening();
}

frmSlackID::~frmSlackID() = default;

// ---- Opening and closing ----

void frmSlackID::Event_Opening() {
    // The remembered place was restored when the window was made.
    Util5::AdjustControls(this);
    SetLists();
    UpdateStaffList();
    if (Data::Session.SlackAuthToken.isEmpty()) {
        const QString name = QStringLiteral("SlackAuthToken");
        const QString token = Data::GetDatabaseParam(name, QString());
        // A missing parameter reads as no token: its error text must never travel as one.
        const QString missing = QStringLiteral("ERROR: Database parameter '") + name + QStringLiteral("' not found");
        Data::Session.SlackAuthToken = token == missing ? QString() : token;
    }
    SlackConnector->AuthTest();
}

void frmSlackID::Event_Close() {
    // A window closed before its first request is due asks for nothing.
    timSlack->stop();
    ++staffFill_;
    ++slackFill_;
}

void frmSlackID::cmdClose_Pressed() {
    close();
}

// ---- Layout ----

void frmSlackID::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    SetLists();
}

void frmSlackID::SetLists() {
    auto* layout = dynamic_cast<AnchorLayout*>(FormCore::Surface(this)->layout());
    if (!layout || !lstStaff) return;
    const int w = (width() - 60) / 2;
    // Across, the rule places these controls at the current width; down, their anchors still hold.
    const auto place = [layout](QWidget* control, int left, int controlWidth = -1) {
        QRect r = layout->designRect(control);
        if (controlWidth >= 0) r.setWidth(controlWidth);
        r.moveLeft(left);
        layout->setDesignRect(control, r);
    };
    place(lstStaff, 20, w);
    place(lstSlackUsers, w + 40, w);
    place(lblS1, w + 40);
    place(swAllSlack, w + 90);
    place(lblS2, w + 140);
    place(cmdMatch, (w + 30) - layout->designRect(cmdMatch).width() / 2);
}

// ---- Staff list ----

void frmSlackID::UpdateStaffList() {
    const int fill = ++staffFill_;
    lstStaff->DeleteAllRows();
    if (swAllStaff->Value())
        lstStaff->SetHeadings({QStringLiteral("Staff missing Slack ID")});
    else
        lstStaff->SetHeadings({QStringLiteral("All Active Staff")});
    QList<Slack::StaffSlackRow> staff;
    if (!Slack::SlackStore::StaffForPairing(swAllStaff->Value(), staff)) return;
    if (staff.isEmpty()) {
        lstStaff->AddRow({kNoStaff});
        return;
    }
    // A close asked for while a list fills waits for it.
    const KeepOpen hold(this);
    const QPointer<frmSlackID> self(this);
    // Not after every row: the list would lay itself out again each time, and a long list take seconds to fill.
    YieldTimer yield;
    for (const Slack::StaffSlackRow& r : staff) {
        QString text = r.firstname + QLatin1Char(' ') + r.lastname;
        if (r.useNickname) text += QStringLiteral(" (") + r.nickname + u')';
        if (!r.slackID.isEmpty()) text += QStringLiteral("  *");
        lstStaff->AddRow({text}, r.staffID);
        if (yield() && (!self || fill != staffFill_)) return;
    }
}

// ---- Slack list ----

void frmSlackID::UpdateSlackList() {
    SlackConnector->UsersList();
}

void frmSlackID::SlackConnector_UsersListResponse(const QList<Slack::User>& users) {
    const KeepOpen hold(this);
    const int fill = ++slackFill_;
    lstSlackUsers->DeleteAllRows();
    // The IDs already held by someone, read once for the whole reply.
    QSet<QString> paired;
    bool pairedRead = false;
    const QPointer<frmSlackID> self(this);
    // Not after every row: the list would lay itself out again each time, and a long list take seconds to fill.
    YieldTimer yield;
    for (const Slack::User& user : users) {
        if (swAllSlack->Value()) {
            if (!pairedRead) {
                if (!Slack::SlackStore::PairedSlackIDs(paired)) return;
                pairedRead = true;
            }
            if (paired.contains(user.ID)) continue;
        }
        const QString key = QStringLiteral("real_name_normalized");
        const QString text = user.Profile.contains(key) ? user.Profile.value(key).toString() : user.Name;
        lstSlackUsers->AddRow({text}, user.ID);
        if (yield() && (!self || fill != slackFill_)) return;
    }
    lstSlackUsers->sortItems(0, Qt::AscendingOrder);
}

void frmSlackID::timSlack_Action() {
    UpdateSlackList();
}

void frmSlackID::swAllStaff_Action() {
    UpdateStaffList();
}

void frmSlackID::swAllSlack_Action() {
    UpdateSlackList();
}

// ---- Token check ----

void frmSlackID::SlackConnector_AuthResponse(const QVariantMap& reply) {
    if (reply.value(QStringLiteral("ok")).toBool()) return;
    lblHeader->setText(QStringLiteral("Invalid Slack Auth Token"));
    QFont font = lblHeader->font();
    font.setBold(true);
    lblHeader->setFont(font);
    QPalette palette = lblHeader->palette();
    palette.setColor(QPalette::WindowText, QColor(0xDD, 0x00, 0x00));
    lblHeader->setPalette(palette);
    cmdMatch->setEnabled(false);
}

void frmSlackID::SlackConnector_APIError(qint64, const QString&) {
    // This window has nothing to say about a failed request: the list just stays as it is.
}

// ---- Matching ----

void frmSlackID::lstStaff_SelectionChanged() {
    CheckLists();
}

void frmSlackID::lstSlackUsers_SelectionChanged() {
    CheckLists();
}

void frmSlackID::CheckLists() {
    cmdMatch->setEnabled(lstStaff->ListIndex() >= 0 && lstSlackUsers->ListIndex() >= 0);
}

void frmSlackID::cmdMatch_Pressed() {
    // The window can outlive the login that opened it, and the medical menu opens it too.
    if (Data::Session.CurUser == 0 || !Data::Session.PrivUpdate) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change Slack IDs"),
                          QStringLiteral("Matching Slack IDs needs the Update privilege."), Util5::ButtonSet::OK);
        return;
    }
    const int staffRow = lstStaff->ListIndex();
    const int slackRow = lstSlackUsers->ListIndex();
    if (staffRow < 0 || slackRow < 0) return;
    const QVariant staffID = lstStaff->RowTag(staffRow);
    const QVariant slackID = lstSlackUsers->RowTag(slackRow);
    // The placeholder row stands for nobody.
    if (!staffID.isValid() || !slackID.isValid()) return;
    // Nothing follows the match: a refused one has been told by the door.
    (void)Slack::SlackStore::SetSlackID(staffID.toLongLong(), slackID.toString());
}
