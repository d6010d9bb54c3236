// The program-wide state of this session: who is logged in with which privileges, the automatic login, the output
// choice, debug switches, remembered choices and start-up housekeeping, held in one typed object.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace Data {

// Who is logged in with which privileges, the output choice, debug switches, remembered choices and start-up
// housekeeping: one object, read and written on the main thread; the reset gives a test a fresh one.
struct SessionState {
    // ---- Current user and privileges ----
    qint64 CurUser = 0;
    qint64 CurUserDeptID = 0;
    bool PrivAdmin = false;
    bool PrivPrint = false;
    bool PrivUpdate = false;
    bool PrivStaff = false;
    bool PrivActivity = false;
    bool PrivPermission = false;
    bool PrivBanker = false;
    bool PrivMedical = false;
    bool PrivSetWeeks = false;
    bool PrivMealPrep = false;

    // ---- Automatic login (options file "[Autologin]") ----
    QString AutologinUsername;
    QString AutologinPassword;
    QString AutologinValidate;

    // ---- Output ----
    qint64 PrintTo = 2;

    // ---- Debug switches ----
    bool ShowDebugInfo = false;
    bool ShowDebugSQL = false;
    bool ShowDebugLog = false;

    // ---- First-time flags ----
    bool FirstTimeRun = true;
    bool FirstTimeUndoInfo = false;
    bool FirstTimeOptions = false;

    // ---- Remembered choices and dialog results ----
    qint64 SkillSourceIndex = 0;
    bool StaffSelect_ByFirst = false;
    qint64 StaffSelect_radActive_Value = 1;
    qint64 StaffSelect_radContract_Value = 3;
    qint64 StaffSelect_radUpdate_Value = 3;
    qint64 QuickModeSelectedActLocID = 0;
    qint64 CurrentParamID = 0;
    bool SelectCancelled = false;

    // ---- Tabs to restore ----
    QStringList TabSaveInfo;
    QString RestoreTabsDBID;
    qint64 RestoreTabsUser = 0;

    // ---- Work in progress and staleness ----
    qint64 ProgressBarValue = 0;
    // Background jobs under way (they run in slices between events): while any runs, debug lines go to the debug
    // log only, not to the debug window.
    qint64 ActiveThreadCount = 0;
    bool EventStaffListStale = false;
    bool EventCamperListStale = false;

    // ---- Start-up housekeeping ----
    bool AppInitComplete = false;
    QDateTime UpdatesChecked;

    // ---- Loaded on first use ----
    QString SlackAuthToken;  // a secret: never printed, logged or written to the options file
    QString MedPrepWarning;
    QString MealPrepWarning;
};
inline SessionState Session;
inline void ResetSession() {
    Session = SessionState{};
}

}  // namespace Data
