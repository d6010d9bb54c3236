// Doors up to windows of higher folders, for code below them: the login window and quitting, the database
// dialogs, the date picker, the sessions editor, the day-range dialog, the event editor, the missing-persons window
// and the camper-scheduling settings.
//
// Each window registers how it opens at start-up (its InstallOpener, called from app/App_gui.cpp), so nothing
// down here includes a window header. A door whose window has not registered reports it (util/Openers.h) and does
// nothing else; a door that answers then answers as if the user had cancelled. Each Set… returns the opener it
// replaces; an empty function unregisters.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;
class QWidget;

namespace WindowDoors {

// ---- Logging in and quitting ----

// The login window (frmLogin): modally, waiting for it (start-up, after another database was connected), or
// without waiting as the program's window (File > Login).
using LoginOpener = std::function<void(bool modal)>;
LoginOpener SetLoginOpener(LoginOpener opener);
void ShowLogin(bool modal);

// Quitting the program from a window that cannot go on without a log or a login (the start screens' quit).
using ProgramQuitter = std::function<void()>;
ProgramQuitter SetProgramQuitter(ProgramQuitter quitter);
void QuitProgram();

// ---- The database dialogs ----

// How the saved-connections window (frmDBConnect) is shown.
enum class ConnectionsShow {
    Modeless,  // the one window, made when none is open, shown without waiting
    Modal,     // the one window shown modally, then discarded
    // As Modal, but a modeless window showing is hidden first, so that it is the one shown modally with what was
    // typed into it.
    ModalAfterModeless,
};
// Answers the modal run's result (QDialog::DialogCode); 0 for a modeless one.
using ConnectionsOpener = std::function<int(ConnectionsShow how)>;
ConnectionsOpener SetConnectionsOpener(ConnectionsOpener opener);
// Without a registered window: 0, as a cancelled dialog.
int ShowConnections(ConnectionsShow how);

// The new-database window (frmDBNew): the one window, shown, raised and activated.
using NewDatabaseOpener = std::function<void()>;
NewDatabaseOpener SetNewDatabaseOpener(NewDatabaseOpener opener);
void ShowNewDatabase();

// Choosing and connecting a schedule database from a window's menu (Data::ConnectSchedule): True when connected.
// With kept given, Cancel while a schedule is connected keeps that connection and sets *kept. leaving runs only
// when the connect goes ahead, before it: what the window keeps of the open schedule goes then.
using ScheduleConnector = std::function<bool(bool* kept, const std::function<void()>& leaving)>;
ScheduleConnector SetScheduleConnector(ScheduleConnector connector);
// Without a registered connector: False, kept stays as it is, and leaving does not run.
bool ConnectSchedule(bool* kept = nullptr, const std::function<void()>& leaving = {});

// ---- Calendar windows ----

// A new date picker asked once (frmCalendar::PickDate): the day clicked, or initial when cancelled.
using DatePicker = std::function<QDateTime(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected)>;
DatePicker SetDatePicker(DatePicker picker);
// Without a registered picker: initial, and *selected (when given) False, as a cancelled picker.
QDateTime PickDate(const QDateTime& initial, bool inCamp, QWidget* parent, bool* selected = nullptr);

// The sessions editor (frmSession): the one window, opened when it is not open. With an owner, onChange runs
// whenever sessions are added, renamed or deleted there, while owner lives.
using SessionsOpener = std::function<void(QObject* owner, std::function<void()> onChange)>;
SessionsOpener SetSessionsOpener(SessionsOpener opener);
void ShowSessions(QObject* owner = nullptr, std::function<void()> onChange = {});

// The day-range dialog (frmSetDays), modally: selectMode 1 chooses the active range, 2 one report's range, titled
// after caption (the report's title).
using DayRangeChooser = std::function<void(qint64 selectMode, const QString& caption)>;
DayRangeChooser SetDayRangeChooser(DayRangeChooser chooser);
void ChooseDays(qint64 selectMode, const QString& caption = QString());

// ---- Other windows ----

// A new event editor on the event (Events::EditEvent), for windows below the events folder.
using EventEditorOpener = std::function<void(qint64 eventID)>;
EventEditorOpener SetEventEditorOpener(EventEditorOpener opener);
void EditEvent(qint64 eventID);

// The missing-persons window (frmMissingPersons): the one window, shown and raised.
using MissingPersonsOpener = std::function<void()>;
MissingPersonsOpener SetMissingPersonsOpener(MissingPersonsOpener opener);
void ShowMissingPersons();

// The database settings on their camper-scheduling scoring tab (frmDB), for administrators.
using ScoringOpener = std::function<void()>;
ScoringOpener SetScoringOpener(ScoringOpener opener);
void ShowScoring();

}  // namespace WindowDoors
