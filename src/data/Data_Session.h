// The program-wide state of this session: who is logged in with which privileges, the automatic login, the output
// choice, debug switches, remembered choices and window places, and start-up housekeeping. Every window and module
// reads and writes these properties directly, on the main thread.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace Data {

// ---- Current user and privileges ----
inline qint64 CurUser = 0;
inline qint64 CurUserDeptID = 0;
inline bool PrivAdmin = false;
inline bool PrivPrint = false;
inline bool PrivUpdate = false;
inline bool PrivStaff = false;
inline bool PrivActivity = false;
inline bool PrivPermission = false;
inline bool PrivBanker = false;
inline bool PrivMedical = false;
inline bool PrivSetWeeks = false;
inline bool PrivMealPrep = false;

// ---- Automatic login (options file "[Autologin]") ----
inline QString AutologinUsername;
inline QString AutologinPassword;
inline QString AutologinValidate;

// ---- Output ----
inline qint64 PrintTo = 2;

// ---- Debug switches ----
inline bool ShowDebugInfo = false;
inline bool ShowDebugSQL = false;
inline bool ShowDebugLog = false;

// ---- First-time flags ----
inline bool FirstTimeRun = true;
inline bool FirstTimeUndoInfo = false;
inline bool FirstTimeOptions = false;

// ---- Remembered choices and dialog results ----
inline qint64 SkillSourceIndex = 0;
inline bool StaffSelect_ByFirst = false;
inline qint64 StaffSelect_radActive_Value = 1;
inline qint64 StaffSelect_radContract_Value = 3;
inline qint64 StaffSelect_radUpdate_Value = 3;
inline qint64 QuickModeSelectedActLocID = 0;
inline qint64 CurrentParamID = 0;
inline bool SelectCancelled = false;

// ---- Tabs to restore ----
inline QStringList TabSaveInfo;
inline QString RestoreTabsDBID;
inline qint64 RestoreTabsUser = 0;

// ---- Work in progress and staleness ----
inline qint64 ProgressBarValue = 0;
inline bool EventStaffListStale = false;
inline bool EventCamperListStale = false;

// ---- Start-up housekeeping ----
inline bool AppInitComplete = false;
inline QDateTime UpdatesChecked;

// ---- Loaded on first use ----
inline QString SlackAuthToken;  // a secret: never printed, logged or written to the options file
inline QString MedPrepWarning;
inline QString MealPrepWarning;

}  // namespace Data
