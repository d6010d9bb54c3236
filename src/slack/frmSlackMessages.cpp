#include "slack/frmSlackMessages.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "util/Debug.h"
#include "options/Globals_Login.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmSlackMessages* frmSlackMessages::ShowWindow() {
    frmSlackMessages* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmSlackMessages::Probe frmSlackMessages::TestProbe() {
    return Probe{AuthOK, MessageID};
}

frmSlackMessages::frmSlackMessages(QWidget* parent)
    : Form(parent, {.name = "frmSlackMessages",
                    .title = "Slack Messages",
                    .size = {600, 400},
                    .slot = 62,
                    .layoutVersion = 1,
                    .minimum = {500, 300},
                    .flags = Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowMaximizeButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    const auto pages = [](PagePanel* panel) {
        panel->AddPage(QStringLiteral("Today's Messages"), QSize(600, 400));
        panel->AddPage(QStringLiteral("New Message"), QSize(600, 400));
    };
    BuildControls({
        {&frmSlackMessages::tabMessages, Kind::Custom<PagePanel>, "tabMessages", "", {20, 20, 560, 326}, LTRB, pages},
        {&frmSlackMessages::cmdClose, Kind::Button, "cmdClose", "Close", {500, 358, 80, 22}, RB},
    });
    BuildList();
    BuildRecipients();
    SetEscapeHandler(&frmSlackMessages::cmdClose_Pressed);

    SlackConnector = new Slack::Connector(this);
    SlackConnector->setObjectName(QStringLiteral("SlackConnector"));
    connect(cmdClose, &QPushButton::clicked, this, &frmSlackMessages::cmdClose_Pressed);
    connect(tabMessages, &PagePanel::Change, this, &frmSlackMessages::tabMessages_PanelChanged);
    connect(SlackConnector, &Slack::Connector::AuthResponse, this, &frmSlackMessages::SlackConnector_AuthResponse);
    connect(SlackConnector, &Slack::Connector::APIError, this, &frmSlackMessages::SlackConnector_APIError);
    connect(SlackConnector, &Slack::Connector::PostMessageResponse, this,
            &frmSlackMessages::SlackConnector_PostMessageResponse);
    connect(SlackConnector, &Slack::Connector::ReactionsResponse, this,
            &frmSlackMessages::SlackConnector_ReactionsResponse);
    connect(cmdSend, &QPushButton::clicked, this, &frmSlackMessages::cmdSend_Pressed);
    connect(cmdReaction, &QPushButton::clicked, this, &frmSlackMessages::cmdReaction_Pressed);
    // Its messages and its Send belong to the user who opened it.
    logoutKey_ = Globals::AddLogoutListener([this] { close(); });
    Event_Opening();
}

frmSlackMessages::~frmSlackMessages() {
    Globals::RemoveLogoutListener(logoutKey_);
}

// ---- Opening and closing ----

void frmSlackMessages::Event_Opening() {
    // The remembered place was restored when the window was made.
    Util5::AdjustControls(this);
    tabMessages->SetValue(0);
    if (Data::Session.SlackAuthToken.isEmpty()) {
        const QString name = QStringLiteral("SlackAuthToken");
        const QString token = Data::GetDatabaseParam(name, QString());
        // A missing parameter reads as no token: its error text must never travel as one.
        const QString missing = QStringLiteral("ERROR: Database parameter '") + name + QStringLiteral("' not found");
        Data::Session.SlackAuthToken = token == missing ? QString() : token;
    }
    // Without a token the connector answers as Slack would, without asking it.
    authPending_ = true;
    cmdSend->setEnabled(false);
    cmdReaction->setEnabled(false);
    SlackConnector->AuthTest();
    lblAdd->setText(QStringLiteral("Selecting campers will add their counselor(s) and ") + Data::Days.UnitWord +
                    QStringLiteral(" Leader. You cannot send directly to a camper."));
    UpdateMessageList();
}

void frmSlackMessages::Event_Close() {
    Globals::RemoveLogoutListener(logoutKey_);
    logoutKey_ = 0;
}

void frmSlackMessages::cmdClose_Pressed() {
    close();
}

// ---- Token check ----

void frmSlackMessages::SlackConnector_AuthResponse(const QVariantMap& reply) {
    authPending_ = false;
    cmdReaction->setEnabled(true);
    // A reply without "ok" is no acceptance.
    if (reply.value(QStringLiteral("ok")).toBool()) {
        // Nobody signed in: nothing may be queued in the name of user 0.
        cmdSend->setEnabled(Data::Session.CurUser != 0);
        return;
    }
    // Say where the token is set: the office meets this box before anyone has entered one.
    Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Invalid Slack Auth Token"),
                      QStringLiteral("Messages cannot be viewed or sent. The Slack Auth Token is set on the Slack "
                                     "tab of Supporting Data > Configure."),
                      QStringLiteral("OK"));
    AuthOK = false;
    cmdSend->setEnabled(false);
}

void frmSlackMessages::SlackConnector_APIError(qint64 code, const QString& text) {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("Slack API Error: ") + text);
    if (inFlight_ != Request::None) {
        FailRequest(FailureReason(code, text));
    } else if (authPending_) {
        // The token check got no answer it could read: the requests themselves will tell.
        authPending_ = false;
        cmdReaction->setEnabled(true);
        cmdSend->setEnabled(Data::Session.CurUser != 0);
    }
}
