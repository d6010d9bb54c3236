// The window that pairs the camp's active staff with the members of the camp's Slack workspace: one staff
// member, one Slack user, Match writes the member's ID into the person's row.
#pragma once

#include "medical/MainMed_gui.h"
#include "platform/Form.h"
#include "slack/Slack.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class ListBox;
class QLabel;
class QPushButton;
class QResizeEvent;
class QTimer;
class SwitchButton;

class frmSlackID : public Form<frmSlackID> {
public:
    // What the "Slack Integration" menu items do: shows the one window without waiting.
    static frmSlackID* ShowWindow();
    // The medical main window opens it through its door (Medical::ShowSlackID).
    static void InstallOpener() {
        Medical::SetSlackIDOpener([] { ShowWindow(); });
    }

    explicit frmSlackID(QWidget* parent = nullptr);
    ~frmSlackID() override;

    // ---- Controls ----
    QLabel* lblHeader = nullptr;
    QLabel* lblT2 = nullptr;
    SwitchButton* swAllStaff = nullptr;
    QLabel* lblT1 = nullptr;
    ListBox* lstStaff = nullptr;
    QLabel* lblS1 = nullptr;
    SwitchButton* swAllSlack = nullptr;
    QLabel* lblS2 = nullptr;
    ListBox* lstSlackUsers = nullptr;
    QPushButton* cmdMatch = nullptr;
    QPushButton* cmdClose = nullptr;
    Slack::Connector* SlackConnector = nullptr;
    QTimer* timSlack = nullptr;

    // ---- Methods ----
    void UpdateStaffList();
    void UpdateSlackList();
    void SetLists();
    void CheckLists();

    // ---- Handlers ----
    void lstStaff_SelectionChanged();
    void lstSlackUsers_SelectionChanged();
    void swAllStaff_Action();
    void swAllSlack_Action();
    void timSlack_Action();
    void cmdMatch_Pressed();
    void cmdClose_Pressed();
    void SlackConnector_AuthResponse(const QVariantMap& reply);
    void SlackConnector_UsersListResponse(const QList<Slack::User>& users);
    void SlackConnector_APIError(qint64 code, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void Event_Close() override;

private:
    void Event_Opening();

    int staffFill_ = 0;  // raised by each fill: a fill that finds it changed after yielding stops
    int slackFill_ = 0;
};
