// Edits a user made in a window and has not saved, settled before the program ends or a logout takes the rights
// their save needs: the window's close, and a logout, would otherwise drop them without a word.
#pragma once

#include <QStringList>

#include <functional>

namespace QuitClose {

// A window that can hold unsaved edits derives from this as well as from its Form.
class UnsavedEdits {
public:
    virtual ~UnsavedEdits() = default;
    virtual bool HasUnsavedEdits() const = 0;
    // Asks the window's question and saves or drops the edits as answered; False when the user keeps them
    // (Cancel) or their save failed, which stops the quit or the logout.
    virtual bool SettleUnsavedEdits() = 0;

protected:
    UnsavedEdits() = default;
    UnsavedEdits(const UnsavedEdits&) = default;
    UnsavedEdits& operator=(const UnsavedEdits&) = default;
};

// A window that shows nothing of the open schedule's records, so it stays open when the schedule goes: the main
// windows, the windows that choose or make a connection or a login, the log, a printed report. Every other window
// holds the schedule's keys (a list of its events, a person, a report being filled) and closes first.
class OutlivesSchedule {
public:
    virtual ~OutlivesSchedule() = default;

protected:
    OutlivesSchedule() = default;
    OutlivesSchedule(const OutlivesSchedule&) = default;
    OutlivesSchedule& operator=(const OutlivesSchedule&) = default;
};

// The record windows open now, by name: every open window but the modal ones (the one that started the way out, or
// its box) and those that outlive the schedule, each holding the schedule's keys.
QStringList OpenRecordWindows();
// Before the schedule goes (another schedule, a logout): every open window's field is settled and each unsaved
// window asks its question (QuitClose::SettleUnsaved), then every record window closes. False as soon as one keeps
// its edits or stays open: the caller does not go on.
bool CloseRecordWindows();
// The windows live above the code that closes a schedule: the window kit installs what the two above do
// (InstallRecordWindows, in QuitClose.h); without it there is no record window to list or close.
void SetRecordWindows(std::function<QStringList()> open, std::function<bool()> close);

}  // namespace QuitClose
