// Edits a user made in a window and has not saved, settled before the program ends or a logout takes the rights
// their save needs: the window's close, and a logout, would otherwise drop them without a word.
#pragma once

#include <QStringList>

#include <functional>

class QObject;

namespace QuitClose {

// A window that can hold unsaved edits derives from this as well as from its Form. Its edits end with its close
// (the window's question) or a way out that settles them; a window ended past its close (delete, deleteLater, hide)
// with edits unsaved is a broken rule (Guards EditsEnded): the kit reports a deleteLater and a hide, and the class
// that answers HasUnsavedEdits reports a delete by calling EndEdits first in its destructor, where its answer is
// still its own. A class that does not is reported when it is destroyed.
class UnsavedEdits {
public:
    virtual ~UnsavedEdits();
    virtual bool HasUnsavedEdits() const = 0;
    // Asks the window's question and saves or drops the edits as answered; False when the user keeps them
    // (Cancel) or their save failed, which stops the quit or the logout.
    virtual bool SettleUnsavedEdits() = 0;

protected:
    UnsavedEdits() = default;
    UnsavedEdits(const UnsavedEdits&) = default;
    UnsavedEdits& operator=(const UnsavedEdits&) = default;
    // The destructor's check: window (the Form) destroyed with unsaved edits, neither closed through its close
    // protocol nor reported already, is reported.
    void EndEdits(const QObject* window);

private:
    bool endChecked_ = false;
};

// The window kit's marks on a window: it went through its close protocol; its end past the close was reported.
inline constexpr char kClosedMark[] = "vellinorClosed";
inline constexpr char kEndToldMark[] = "vellinorEndTold";
// Reports window ended past its close by how ("delete", "deleteLater", "hide") when it holds unsaved edits and has
// not been closed or reported; edits is the window as UnsavedEdits, or nullptr for a window without edits.
void ReportEndedWithEdits(QObject* window, const UnsavedEdits* edits, const char* how);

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
