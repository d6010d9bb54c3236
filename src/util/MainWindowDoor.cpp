// Reaching the main window through the openers it registers.
#include "util/MainWindowDoor.h"

#include "util/Openers.h"

#include <utility>

namespace MainWindowDoor {

namespace {

ConfigurationSavedOpener configurationSaved;
GridTabsOpener gridTabs;
CopyEventOpener copyEvent;
ProgressBarOpener progressBar;
ShowOpener show;

void Missing() {
    Openers::Missing(QStringLiteral("the main window"));
}

}  // namespace

ConfigurationSavedOpener SetConfigurationSavedOpener(ConfigurationSavedOpener opener) {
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

// Each call runs a copy, so an opener that registers another one while it runs is not destroyed under its feet.

void ConfigurationSaved() {
    if (const ConfigurationSavedOpener open = configurationSaved)
        open();
    else
        Missing();
}

void ShowGridTabs(qint64 recordType, const QList<qint64>& ids, bool yieldBetween) {
    if (const GridTabsOpener open = gridTabs)
        open(recordType, ids, yieldBetween);
    else
        Missing();
}

void CopyEvent(qint64 eventID) {
    if (const CopyEventOpener open = copyEvent)
        open(eventID);
    else
        Missing();
}

QProgressBar* ProgressBar() {
    if (const ProgressBarOpener open = progressBar) return open();
    Missing();
    return nullptr;
}

void Show() {
    if (const ShowOpener open = show)
        open();
    else
        Missing();
}

}  // namespace MainWindowDoor
