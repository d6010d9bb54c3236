// What the windows of the folders below the main window use of it: its grid tabs, its event clipboard, its
// progress bar, bringing it to the front and telling it that the configuration changed. The main window registers
// each at start-up (frmMain::InstallOpener), so these windows need none of its headers. A door the main window has
// not registered reports it (util/Openers.h) and does nothing else.
#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>

class QProgressBar;

namespace MainWindowDoor {

// Every open main window shows the saved configuration (title, camp words).
using ConfigurationSavedOpener = std::function<void()>;
// A tab per record, in order (found or opened), then the last one current; an empty list leaves no current tab.
// yieldBetween lets the program breathe after each tab, and stops when the main window went meanwhile.
using GridTabsOpener = std::function<void(qint64 recordType, const QList<qint64>& ids, bool yieldBetween)>;
// The event becomes the one to paste (copied, not cut).
using CopyEventOpener = std::function<void(qint64 eventID)>;
// The open main window's progress bar; nullptr when no main window is open.
using ProgressBarOpener = std::function<QProgressBar*()>;
// The main window, made when there is none, shown, raised and activated.
using ShowOpener = std::function<void()>;

// Each returns the opener it replaces; an empty function unregisters.
ConfigurationSavedOpener SetConfigurationSavedOpener(ConfigurationSavedOpener opener);
GridTabsOpener SetGridTabsOpener(GridTabsOpener opener);
CopyEventOpener SetCopyEventOpener(CopyEventOpener opener);
ProgressBarOpener SetProgressBarOpener(ProgressBarOpener opener);
ShowOpener SetShowOpener(ShowOpener opener);

void ConfigurationSaved();
void ShowGridTabs(qint64 recordType, const QList<qint64>& ids, bool yieldBetween);
void CopyEvent(qint64 eventID);
QProgressBar* ProgressBar();
void Show();

}  // namespace MainWindowDoor
