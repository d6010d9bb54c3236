// Program-wide state and the database doors. Every window, module and report reads and writes these
// properties directly, on the main thread; every SQL statement of the program passes through the doors.
#pragma once

#include "options/Globals.h"
#include "platform/MySQL.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <memory>

namespace Data {

using MySQL::RowSet;

// ---- Connection and database identity ----
inline std::unique_ptr<MySQL::Connection> db;
inline bool DatabaseConnected = false;
inline QString DBID;
inline quint32 dbColor = 0xFFFFFF;
inline bool FreezeDraw = false;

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

// ---- Camp words (database parameters) ----
inline QString UnitWord;
inline QString UnitWordPlural;
inline QString BunkWord;
inline QString BunkWordPlural;
inline QString CAL1Word;
inline QString CAL2Word;
inline QString CITWord;
inline QString CAWord;
inline QString StktFlaggedWord;
inline QString StktLevel1Word;
inline QString StktLevel2Word;
inline QString StktLevel3Word;
inline QString StktLevel1Indicator;
inline QString StktLevel2Indicator;
inline QString StktLevel3Indicator;

// ---- Calendar of the season ----
inline QDateTime OpenDate;
inline QDateTime EndDate;
inline qint64 MaxWeek = 0;
inline qint64 MaxDay = 0;
inline qint64 PublishDayBegin = 0;
inline qint64 PublishDayEnd = 0;

// ---- Day ranges ----
inline qint64 DayBegin = -1;
inline qint64 DayEnd = -1;
inline qint64 WeekBegin = 0;
inline qint64 WeekEnd = 0;
inline qint64 DayBeginPrevious = -1;
inline qint64 DayEndPrevious = -1;
inline qint64 ReportDayBegin = -1;
inline qint64 ReportDayEnd = -1;
// 18 remembered ranges: [i][0] first and [i][1] last camp day; -1 marks an empty slot.
inline std::array<std::array<qint64, 2>, 18> SetDaysValues{};
inline std::array<QString, 18> SetDaysLabels{};

// ---- Output ----
inline qint64 PrintTo = 2;

// ---- Display options ----
inline qint64 SearchTimerPeriod = 500;
inline qint64 GridHoverTimer = 750;
inline qint64 GridMarginWidth = 35;
inline qint64 GridColumnWidth = 95;
inline qint64 GridRowHeight = 0;
inline qint64 GridHeadingHeight = 12;
inline bool ShowMeals = false;
inline bool ShowHidden = false;
inline bool ShowGroup = false;
inline bool AutoRefresh = false;
inline bool TabsShowClose = true;
inline bool RestoreTabs = true;
inline bool DarkMode = false;
inline bool DarkModeSystem = true;
inline bool ShowOutOfCamp = false;

// ---- Grid colours, light and dark (0xRRGGBB) ----
inline quint32 GridColorActivityBG = 0xFFFFFF;
inline quint32 GridColorActivityBGD = 0x000000;
inline quint32 GridColorMealBG = 0xF2F2F2;
inline quint32 GridColorMealBGD = 0x4A4A4A;
inline quint32 GridColorNormal = 0x000000;
inline quint32 GridColorNormalD = 0xFFFFFF;
inline quint32 GridColorDefault = 0x0000FF;
inline quint32 GridColorDefaultD = 0x80FFFF;
inline quint32 GridColorWarning = 0x555555;
inline quint32 GridColorWarningD = 0xBB77FF;
inline quint32 GridColorError = 0xFF0000;
inline quint32 GridColorErrorD = 0xFF0000;
inline quint32 GridColorSmudge = 0xFFFFBB;
inline quint32 GridColorSmudgeD = 0x888800;
inline quint32 GridColorGroup = 0x009900;
inline quint32 GridColorGroupD = 0x55FF55;
inline quint32 GridColorSearch = 0xFFB878;
inline quint32 GridColorSearchD = 0x7B593A;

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

// ---- Window geometry, by fixed slot ----
inline std::array<Globals::ScreenGeometry, 63> Geo{};

// ---- Work in progress and staleness ----
inline qint64 ProgressBarValue = 0;
inline qint64 ActiveThreadCount = 0;
inline bool EventStaffListStale = false;
inline bool EventCamperListStale = false;

// ---- Start-up housekeeping ----
inline bool AppInitComplete = false;
inline QDateTime UpdatesChecked;

// ---- Loaded on first use ----
inline QString SlackAuthToken;  // a secret: never printed, logged or written to the options file
inline QString MedPrepWarning;
inline QString MealPrepWarning;

// ---- Database doors ----

// Runs a statement that returns rows; on success rs holds them. On failure the user has been told and
// rs keeps what the caller passed in.
bool DBSelect(RowSet& rs, const QString& sql, const QVariantList& values = {});
// Runs a statement that changes data or settings and commits it.
bool DBExecute(const QString& sql, const QVariantList& values = {});
// Writes the edited current row of rs back to its table (only the columns set) and commits.
bool DBSaveRecord(RowSet& rs);
// Runs the program's own statement lists (a table's drop and create, say) in order through the execute
// door, stopping at the first failure as the server would.
bool DBExecuteAll(const QStringList& statements);

// ---- Text helpers ----
QString EscapeQuotes(const QString& text);
QString QuoteString(const QString& text);
QString QuoteStringCSV(const QString& text);

}  // namespace Data
#include "app/Data_Records.h"
#include "app/Data_Display.h"
#include "app/Data_Calendar.h"
#include "app/Data_Connect.h"
#include "app/Data_Cipher.h"
