// Reaching the main window through the openers it registers.
#include "util/MainWindowDoor.h"

#include "util/Openers.h"

#include <utility>

namespace MainWindowDoor {

namespace {

// All five start empty, and a call through an empty one goes to Openers::Missing.
ConfigurationSavedOpener configurationSaved;
GridTabsOpener gridTabs;
CopyEventOpener copyEvent;
ProgressBarOpener progressBar;
ShowOpener show;

// The doors share this name, and the default report comes once per name, so after one missing door
// has been reported the others add no line of their own.
const QString kWindow = QStringLiteral("the main window");

}  // namespace

ConfigurationSavedOpener SetConfigurationSavedOpener(ConfigurationSavedOpener opener) {
    // Handing back the former opener lets the caller put it back later.
    return std::exchange(configurationSaved, std::move(opener));
}

GridTabsOpener SetGridTabsOpener(GridTabsOpener opener) {
    return std::exchange(gridTabs, std::move(opener));
}

CopyEventOpener SetCopyEventOpener(CopyEventOpener opener) {
    return std::exchange(copyEvent, std::move(opener));
}

ProgressBarOpener SetProgressBarOpener(ProgressBarOpener opener) {
    return std::exchange(progressBar, std::move(opener));
}

ShowOpener SetShowOpener(ShowOpener opener) {
    return std::exchange(show, std::move(opener));
}

void ConfigurationSaved() {
    Openers::Call(configurationSaved, kWindow);
}

void ShowGridTabs(qint64 recordType, const QList<qint64>& ids, bool yieldBetween) {
    Openers::Call(gridTabs, kWindow, recordType, ids, yieldBetween);
}

void CopyEvent(qint64 eventID) {
    Openers::Call(copyEvent, kWindow, eventID);
}

QProgressBar* ProgressBar() {
    // Without an opener Call answers with an empty pointer, the same answer as for no open main
    // window, so callers must test for null.
    return Openers::Call(progressBar, kWindow);
}

void Show() {
    Openers::Call(show, kWindow);
}

}  // namespace MainWindowDoor
