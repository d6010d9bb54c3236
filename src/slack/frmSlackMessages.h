// The window in which the signed-in user writes short direct messages to staff through Slack, follows the
// messages queued today and asks for their reactions.
#pragma once

#include "platform/Form.h"
#include "slack/Slack.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class ListBox;
class PagePanel;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class SpellArea;

class frmSlackMessages : public Form<frmSlackMessages> {
public:
    // What the "Send Slack Message" menu item does: shows the one window without waiting.
    static frmSlackMessages* ShowWindow();

    explicit frmSlackMessages(QWidget* parent = nullptr);
    ~frmSlackMessages() override;

    // The window's working state, for tests.
    struct Probe {
        bool& AuthOK;
        qint64& MessageID;
    };
    Probe TestProbe();

    // ---- Controls ----
    PagePanel* tabMessages = nullptr;
    ListBox* lstMessages = nullptr;
    QPushButton* cmdReaction = nullptr;
    SpellArea* txtViewMessage = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdToStaff = nullptr;
    QPushButton* cmdToCamper = nullptr;
    QPushButton* cmdRemoveTo = nullptr;
    ListBox* lstTo = nullptr;
    QLabel* lblAdd = nullptr;
    SpellArea* txtNewMessage = nullptr;
    QLabel* lblMsgLength = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdClose = nullptr;
    Slack::Connector* SlackConnector = nullptr;

    // ---- Message list ----
    void UpdateMessageList();
    // The sort key of a row: "2000-01-01 00:00:00" for a message not yet sent, else its SentDate.
    static QString SortKey(qint64 status, const QDateTime& sentDate);
    // The "Sent" cell of a row.
    static QString SentText(qint64 status, const QDateTime& sentDate);
    bool lstMessages_RowComparison(int row1, int row2, int column, int& result) const;
    void lstMessages_HeaderPressed(int column);
    void lstMessages_SelectionChanged();
    void tabMessages_PanelChanged();

    // ---- Recipients and composition ----
    void AddRecipient(qint64 staffID, QString slackID);
    bool AddCounselors(qint64 camperID, bool withUnitLeaders);
    void UpdateCC();
    // The message text with its recipient header made for these names (none for fewer than two).
    static QString UpdateCC(const QString& text, const QStringList& names);
    // The counter's text for a message text.
    static QString LengthText(const QString& text);
    // Moves a recipient row as a drag would; rows outside the list move nothing.
    void MoveRecipient(int from, int to);
    void cmdToStaff_Pressed();
    void cmdToCamper_Pressed();
    void cmdRemoveTo_Pressed();
    void txtNewMessage_TextChanged();
    void txtNewMessage_ConstructContextualMenu(QMenu& menu);
    void txtNewMessage_ContextualMenuItemSelected(const QString& item);
    void txtViewMessage_ConstructContextualMenu(QMenu& menu);
    void txtViewMessage_ContextualMenuItemSelected(const QString& item);

    // ---- Sending and reactions: one Slack request at a time, through MessageID ----
    void cmdSend_Pressed();
    void MessageSender();
    void SlackConnector_PostMessageResponse(const Slack::MessageResponse& response);
    void cmdReaction_Pressed();
    void RequestReactions();
    void SlackConnector_ReactionsResponse(const QStringList& names);
    // The stored reactions text: each name and a line end, cut after the last whole name that fits the column.
    static QString ReactionsText(const QStringList& names);
    // What the user is told of a failed request: Slack's "error" value, else the transport's reason.
    static QString FailureReason(qint64 code, const QString& text);

    // ---- Window ----
    void cmdClose_Pressed();
    void SlackConnector_AuthResponse(const QVariantMap& reply);
    void SlackConnector_APIError(qint64 code, const QString& text);

    static constexpr int kMaxLength = 255;

protected:
    void Event_Close() override;

private:
    bool AuthOK = true;
    qint64 MessageID = 0;  // the slackmsg row whose Slack request is in flight, 0 when none

    void Event_Opening();
    void BuildList();
    void BuildRecipients();

    enum class Request { None, Post, Reactions };
    // Which chain the request of MessageID belongs to, so a failure or a late reply reaches the right one.
    Request inFlight_ = Request::None;
    // Until the token check answers, an error reply could be its own; no chain starts before then.
    bool authPending_ = false;
    // Failures of the running chain, told in one box at its end.
    QStringList sendFailures_;
    QStringList reactionFailures_;
    void FailRequest(const QString& reason);
    void EndSending();
    void EndReactions();
    bool UserHasRows(qint64 status);

    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    qint64 logoutKey_ = 0;
};
