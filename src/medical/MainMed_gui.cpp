// Opening the windows above the medical main window, through the openers they register.
#include "medical/MainMed_gui.h"

#include "util/Openers.h"

#include <utility>

namespace Medical {

namespace {

ReportsOpener reportsOpener;
SlackIDOpener slackIDOpener;

}  // namespace

ReportsOpener SetReportsOpener(ReportsOpener opener) {
    return std::exchange(reportsOpener, std::move(opener));
}

SlackIDOpener SetSlackIDOpener(SlackIDOpener opener) {
    return std::exchange(slackIDOpener, std::move(opener));
}

void ShowReports() {
    Openers::Call(reportsOpener, QStringLiteral("the report chooser"));
}

void ShowSlackID() {
    Openers::Call(slackIDOpener, QStringLiteral("the Slack pairing window"));
}

}  // namespace Medical
