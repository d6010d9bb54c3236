// The windows of the folders above that the medical main window opens: the report chooser and the Slack pairing
// window. They register how they open (their InstallOpener) at start-up, so the medical window needs none of
// their headers. A door whose window has not registered reports it (util/Openers.h) and does nothing else.
#pragma once

#include <functional>

namespace Medical {

// The report chooser, shown and brought to the front.
using ReportsOpener = std::function<void()>;
// The Slack pairing window, shown without waiting.
using SlackIDOpener = std::function<void()>;

// Each returns the opener it replaces; an empty function unregisters.
ReportsOpener SetReportsOpener(ReportsOpener opener);
SlackIDOpener SetSlackIDOpener(SlackIDOpener opener);

void ShowReports();
void ShowSlackID();

}  // namespace Medical
