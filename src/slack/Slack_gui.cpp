/*
 * Forwards each call to the window class's own static ShowWindow.
 */
#include "slack/Slack_gui.h"

#include "slack/frmSlackID.h"
#include "slack/frmSlackMessages.h"

namespace Slack {

void ShowSlackIDs() {
    frmSlackID::ShowWindow();
}

void ShowSlackMessages() {
    frmSlackMessages::ShowWindow();
}

}  // namespace Slack
