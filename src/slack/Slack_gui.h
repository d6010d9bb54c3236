// The Slack windows, opened for the windows of other folders, which never include them.
#pragma once

namespace Slack {

// The windows, one of each, shown and brought to the front.
void ShowSlackIDs();
void ShowSlackMessages();

}  // namespace Slack
