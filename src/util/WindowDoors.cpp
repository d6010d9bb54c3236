// Opening the windows of higher folders through the openers they register.
#include "util/WindowDoors.h"

#include "util/Openers.h"

#include <utility>

namespace WindowDoors {

namespace {

// Each slot starts empty and is filled by its Set function. The doors read their slot at every
// call, so a replaced opener takes effect from the next call on.
LoginOpener loginOpener;
ProgramQuitter programQuitter;
ConnectionsOpener connectionsOpener;
NewDatabaseOpener newDatabaseOpener;
ScheduleConnector scheduleConnector;
DatePicker datePicker;
SessionsOpener sessionsOpener;
DayRangeChooser dayRangeChooser;
EventEditorOpener eventEditorOpener;
MissingPersonsOpener missingPersonsOpener;
ScoringOpener scoringOpener;

}  // namespace

LoginOpener SetLoginOpener(LoginOpener opener) {
    // exchange stores the new opener and hands back the old one, so a caller can put a temporary
    // replacement back by passing the returned function to the same setter.
    return std::exchange(loginOpener, std::move(opener));
}

void ShowLogin(bool modal) {
    Openers::Call(loginOpener, QStringLiteral("the login window"), modal);
}

ProgramQuitter SetProgramQuitter(ProgramQuitter quitter) {
    return std::exchange(programQuitter, std::move(quitter));
}

void QuitProgram() {
    Openers::Call(programQuitter, QStringLiteral("the start screens' quit"));
}

ConnectionsOpener SetConnectionsOpener(ConnectionsOpener opener) {
    return std::exchange(connectionsOpener, std::move(opener));
}

int ShowConnections(ConnectionsShow how) {
    // The opener's int passes through unchanged. A modeless showing, a cancelled dialog and an
    // unregistered window all answer 0, so a caller cannot tell them apart by the result.
    return Openers::Call(connectionsOpener, QStringLiteral("the database connection window"), how);
}

NewDatabaseOpener SetNewDatabaseOpener(NewDatabaseOpener opener) {
    return std::exchange(newDatabaseOpener, std::move(opener));
}

void ShowNewDatabase() {
    Openers::Call(newDatabaseOpener, QStringLiteral("the new database window"));
}

ScheduleConnector SetScheduleConnector(ScheduleConnector connector) {
    return std::exchange(scheduleConnector, std::move(connector));
}

bool ConnectSchedule(bool* kept, const std::function<void()>& leaving) {
    // Both arguments go on untouched. By default kept is null and leaving is empty, so a connector
    // must test each before using it; calling an empty std::function throws.
    return Openers::Call(scheduleConnector, QStringLiteral("the schedule connection"), kept, leaving);
}

DatePicker SetDatePicker(DatePicker picker) {
    return std::exchange(datePicker, std::move(picker));
}

QDateTime PickDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected) {
    // Runs a local copy, so the function being executed stays alive even if SetDatePicker replaces
    // the slot while the picker is open. The selected pointer may be null here as well.
    if (const DatePicker pick = datePicker) return pick(initial, inCamp, parent, selected);
    Openers::Missing(QStringLiteral("the date picker"));
    // A caller's flag may hold an old value, so it is cleared to keep the returned initial from
    // passing for a choice.
    if (selected) *selected = false;
    return initial;
}

SessionsOpener SetSessionsOpener(SessionsOpener opener) {
    return std::exchange(sessionsOpener, std::move(opener));
}

void ShowSessions(QObject* owner, std::function<void()> onChange) {
    // onChange is handed over by move and must not be used here afterwards. With the default
    // arguments the opener receives a null owner and an empty function.
    Openers::Call(sessionsOpener, QStringLiteral("the sessions editor"), owner, std::move(onChange));
}

DayRangeChooser SetDayRangeChooser(DayRangeChooser chooser) {
    return std::exchange(dayRangeChooser, std::move(chooser));
}

void ChooseDays(qint64 selectMode, const QString& caption) {
    Openers::Call(dayRangeChooser, QStringLiteral("the day range dialog"), selectMode, caption);
}

EventEditorOpener SetEventEditorOpener(EventEditorOpener opener) {
    return std::exchange(eventEditorOpener, std::move(opener));
}

void EditEvent(qint64 eventID) {
    Openers::Call(eventEditorOpener, QStringLiteral("the event editor"), eventID);
}

MissingPersonsOpener SetMissingPersonsOpener(MissingPersonsOpener opener) {
    return std::exchange(missingPersonsOpener, std::move(opener));
}

void ShowMissingPersons() {
    // Nothing comes back to the caller, so an unregistered window shows only through the report
    // made for the name given here.
    Openers::Call(missingPersonsOpener, QStringLiteral("the missing persons window"));
}

ScoringOpener SetScoringOpener(ScoringOpener opener) {
    return std::exchange(scoringOpener, std::move(opener));
}

void ShowScoring() {
    Openers::Call(scoringOpener, QStringLiteral("the database settings"));
}

}  // namespace WindowDoors
