// Opening the windows of higher folders through the openers they register.
#include "util/WindowDoors.h"

#include "util/Openers.h"

#include <utility>

namespace WindowDoors {

namespace {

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
    return std::exchange(loginOpener, std::move(opener));
}

// Every door calls a copy, so an opener that registers another one while it runs is not destroyed under its own
// feet.
void ShowLogin(bool modal) {
    if (const LoginOpener open = loginOpener)
        open(modal);
    else
        Openers::Missing(QStringLiteral("the login window"));
}

ProgramQuitter SetProgramQuitter(ProgramQuitter quitter) {
    return std::exchange(programQuitter, std::move(quitter));
}

void QuitProgram() {
    if (const ProgramQuitter quit = programQuitter)
        quit();
    else
        Openers::Missing(QStringLiteral("the start screens' quit"));
}

ConnectionsOpener SetConnectionsOpener(ConnectionsOpener opener) {
    return std::exchange(connectionsOpener, std::move(opener));
}

int ShowConnections(ConnectionsShow how) {
    if (const ConnectionsOpener open = connectionsOpener) return open(how);
    Openers::Missing(QStringLiteral("the database connection window"));
    return 0;
}

NewDatabaseOpener SetNewDatabaseOpener(NewDatabaseOpener opener) {
    return std::exchange(newDatabaseOpener, std::move(opener));
}

void ShowNewDatabase() {
    if (const NewDatabaseOpener open = newDatabaseOpener)
        open();
    else
        Openers::Missing(QStringLiteral("the new database window"));
}

ScheduleConnector SetScheduleConnector(ScheduleConnector connector) {
    return std::exchange(scheduleConnector, std::move(connector));
}

bool ConnectSchedule(bool* kept) {
    if (const ScheduleConnector connect = scheduleConnector) return connect(kept);
    Openers::Missing(QStringLiteral("the schedule connection"));
    return false;
}

DatePicker SetDatePicker(DatePicker picker) {
    return std::exchange(datePicker, std::move(picker));
}

QDateTime PickDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected) {
    if (const DatePicker pick = datePicker) return pick(initial, inCamp, parent, selected);
    Openers::Missing(QStringLiteral("the date picker"));
    if (selected) *selected = false;
    return initial;
}

SessionsOpener SetSessionsOpener(SessionsOpener opener) {
    return std::exchange(sessionsOpener, std::move(opener));
}

void ShowSessions() {
    if (const SessionsOpener open = sessionsOpener)
        open();
    else
        Openers::Missing(QStringLiteral("the sessions editor"));
}

DayRangeChooser SetDayRangeChooser(DayRangeChooser chooser) {
    return std::exchange(dayRangeChooser, std::move(chooser));
}

void ChooseDays(qint64 selectMode, const QString& caption) {
    if (const DayRangeChooser choose = dayRangeChooser)
        choose(selectMode, caption);
    else
        Openers::Missing(QStringLiteral("the day range dialog"));
}

EventEditorOpener SetEventEditorOpener(EventEditorOpener opener) {
    return std::exchange(eventEditorOpener, std::move(opener));
}

void EditEvent(qint64 eventID) {
    if (const EventEditorOpener open = eventEditorOpener)
        open(eventID);
    else
        Openers::Missing(QStringLiteral("the event editor"));
}

MissingPersonsOpener SetMissingPersonsOpener(MissingPersonsOpener opener) {
    return std::exchange(missingPersonsOpener, std::move(opener));
}

void ShowMissingPersons() {
    if (const MissingPersonsOpener open = missingPersonsOpener)
        open();
    else
        Openers::Missing(QStringLiteral("the missing persons window"));
}

ScoringOpener SetScoringOpener(ScoringOpener opener) {
    return std::exchange(scoringOpener, std::move(opener));
}

void ShowScoring() {
    if (const ScoringOpener open = scoringOpener)
        open();
    else
        Openers::Missing(QStringLiteral("the database settings"));
}

}  // namespace WindowDoors
