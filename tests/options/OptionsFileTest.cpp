#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Display.h"
#include "data/Data_Calendar.h"
#include "data/Data_Cipher.h"
#include "data/DispUtil.h"
#include "output/vlp.h"
#include "reports/LabelFunctions.h"
#include "options/Globals.h"
#include "platform/Paths.h"
#include "util/Util5_VersionCheck.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

// Readable failures for texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

void WriteOptions(const QByteArray& bytes) {
    QFile f(Globals::OptionsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray ReadOptions() {
    QFile f(Globals::OptionsFile());
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// Every property the options file touches, at the value it has when the program starts.
void ResetOptions() {
    Data::Session.AutologinUsername.clear();
    Data::Session.AutologinPassword.clear();
    Data::Session.AutologinValidate.clear();
    Data::Session.FirstTimeRun = true;
    Data::Session.FirstTimeUndoInfo = false;
    Data::Session.FirstTimeOptions = false;
    Data::Display.SearchTimerPeriod = 500;
    Data::Session.PrintTo = 2;
    Globals::Print.Reset();
    DispUtil::display.Reset();
    Data::Display.GridMarginWidth = 35;
    Data::Display.GridColumnWidth = 95;
    Data::Display.GridHoverTimer = 750;
    Data::Display.AutoRefresh = false;
    Data::Display.ShowGroup = false;
    Data::Display.DarkMode = false;
    Data::Display.DarkModeSystem = true;
    Data::Display.TabsShowClose = true;
    Data::Display.GridColorActivityBG = 0xFFFFFF;
    Data::Display.GridColorMealBG = 0xF2F2F2;
    Data::Display.GridColorNormal = 0x000000;
    Data::Display.GridColorDefault = 0x0000FF;
    Data::Display.GridColorWarning = 0x555555;
    Data::Display.GridColorError = 0xFF0000;
    Data::Display.GridColorSmudge = 0xFFFFBB;
    Data::Display.GridColorGroup = 0x009900;
    Data::Display.GridColorSearch = 0xFFB878;
    Data::Display.GridColorActivityBGD = 0x000000;
    Data::Display.GridColorMealBGD = 0x4A4A4A;
    Data::Display.GridColorNormalD = 0xFFFFFF;
    Data::Display.GridColorDefaultD = 0x80FFFF;
    Data::Display.GridColorWarningD = 0xBB77FF;
    Data::Display.GridColorErrorD = 0xFF0000;
    Data::Display.GridColorSmudgeD = 0x888800;
    Data::Display.GridColorGroupD = 0x55FF55;
    Data::Display.GridColorSearchD = 0x7B593A;
    Data::Session.ShowDebugInfo = false;
    Data::Session.ShowDebugSQL = false;
    Data::Session.ShowDebugLog = false;
    Data::Display.ShowOutOfCamp = false;
    Data::Display.RestoreTabs = true;
    Data::Session.UpdatesChecked = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    Data::DBID.clear();
    Data::Session.CurUser = 0;
    Data::Session.RestoreTabsDBID.clear();
    Data::Session.RestoreTabsUser = 0;
    Data::Session.TabSaveInfo.clear();
    Data::Days.DayBegin = -1;
    Data::Days.DayEnd = -1;
    Data::Days.WeekBegin = 0;
    Data::Days.WeekEnd = 0;
    Data::Display.ShowMeals = false;
    Data::Display.ShowHidden = false;
    Data::Session.SkillSourceIndex = 0;
    Data::Session.StaffSelect_radActive_Value = 1;
    Data::Session.StaffSelect_radContract_Value = 3;
    Data::Session.StaffSelect_radUpdate_Value = 3;
    Data::Session.StaffSelect_ByFirst = false;
    App::DatabaseConnection = {};
    App::DatabaseConnectionIndex = 0;
    App::DatabaseCAFile.clear();
    Util5::UpdateSite.clear();
    for (auto& row : Data::Days.SetDaysValues) row = {5, 5};  // the reader must empty them
    for (auto& label : Data::Days.SetDaysLabels) label = "stale";
}

QString Stored(const QString& name) {
    return App::StoreConnection({name, "db.example.org", "3306", "office", "pw-" + name, "camp2025"});
}

// The autologin values are enciphered under the empty key, as the signup application expects.
QByteArray EmptyKeyEntry(const QString& value) {
    return "==" + Data::rc4(value.toUtf8(), QString()).toBase64();
}

// The file with every key at a value other than its default.
QByteArray FullFile() {
    return "[Autologin]\n"
           "Username\tcounselor\n"
           "Password\t" +
           EmptyKeyEntry("cGFzc3dvcmQtZGlnZXN0") +
           "\n"
           "Validation\t" +
           EmptyKeyEntry("dmFsaWRhdGlvbi1kaWdlc3Q=") +
           "\n"
           "\n[First Time]\n"
           "Run\tFalse\n"
           "Undo Info\tTrue\n"
           "Options Info\tTrue\n"
           "\n[Options]\n"
           "SearchTimerPeriod\t650\n"
           "PrintTo\t6\n"
           "Orientation\t12\n"
           "MaxDisplays\t25\n"
           "DisplayHoldTime\t1200\n"
           "GridMarginWidth\t40\n"
           "GridColumnWidth\t120\n"
           "GridHoverTimer\t900\n"
           "AutoRefresh\tTrue\n"
           "ShowGroup\tTrue\n"
           "DarkMode\tTrue\n"
           "DarkModeSystem\tFalse\n"
           "TabsShowClose\tFalse\n"
           "GridColorActivityBG\t&h00010101\n"
           "GridColorMealBG\t&h00020202\n"
           "GridColorNormal\t&h00030303\n"
           "GridColorDefault\t&h00040404\n"
           "GridColorWarning\t&h00050505\n"
           "GridColorError\t&h00060606\n"
           "GridColorSmudge\t&h00070707\n"
           "GridColorGroup\t&h00080808\n"
           "GridColorSearch\t&h00090909\n"
           "GridColorActivityBGD\t&h00A1A1A1\n"
           "GridColorMealBGD\t&h00A2A2A2\n"
           "GridColorNormalD\t&h00A3A3A3\n"
           "GridColorDefaultD\t&h00A4A4A4\n"
           "GridColorWarningD\t&h00A5A5A5\n"
           "GridColorErrorD\t&h00A6A6A6\n"
           "GridColorSmudgeD\t&h00A7A7A7\n"
           "GridColorGroupD\t&h00A8A8A8\n"
           "GridColorSearchD\t&h00A9A9A9\n"
           "ShowDebugInfo\tTrue\n"
           "ShowDebugSQL\tTrue\n"
           "ShowDebugLog\tTrue\n"
           "ShowOutOfCamp\tTrue\n"
           "RestoreTabs\tTrue\n"
           "UpdatesChecked\t2024-07-04\n"
           "UpdateSite\thttps://updates.example.org/vellinor/\n"
           "\n[Tabs]\n"
           "DBID\tdb-1234\n"
           "UserID\t7\n"
           "Tab\tR|10002|55\n"
           "Tab\tG|3\n"
           "\n[Context]\n"
           "DayBegin\t7\n"
           "DayEnd\t20\n"
           "ShowMeals\tTrue\n"
           "ShowHiddenEvents\tTrue\n"
           "SkillSourceIndex\t2\n"
           "StaffSelect_radActive\t0\n"
           "StaffSelect_radContract\t1\n"
           "StaffSelect_radUpdate\t2\n"
           "StaffSelect_ByFirst\tTrue\n"
           "\n[Database]\n"
           "Connect\t2\n"
           "1\t" +
           App::EncodeConnectionEntry(1, Stored("Lakeside")).toUtf8() +
           "\n"
           "2\t" +
           App::EncodeConnectionEntry(2, Stored("Office")).toUtf8() +
           "\n"
           "CAFile\t/etc/camp/ca.pem\n"
           "\n[Set Days]\n"
           "0\t0\t6\tWeek 1\n"
           "5\t14\t27\t\n"
           "\n[Print]\n"
           "Top\t0.75\n"
           "Bottom\t1\n"
           "Left\t0.25\n"
           "Right\t0.4\n"
           "FontName\tHelvetica\n"
           "FontSize\t12\n"
           "LabelsInbox\t/srv/labels\n";
}

// The file written from the start-up values with no user remembered and no connection saved.
const QByteArray kDefaultFile =
    "\n[First Time]\n"
    "Run\tFalse\n"
    "Undo Info\tFalse\n"
    "Options Info\tFalse\n"
    "\n[Options]\n"
    "SearchTimerPeriod\t500\n"
    "PrintTo\t2\n"
    "Orientation\t10\n"
    "MaxDisplays\t20\n"
    "DisplayHoldTime\t900\n"
    "GridMarginWidth\t35\n"
    "GridColumnWidth\t95\n"
    "GridHoverTimer\t750\n"
    "AutoRefresh\tFalse\n"
    "ShowGroup\tFalse\n"
    "DarkMode\tFalse\n"
    "DarkModeSystem\tTrue\n"
    "TabsShowClose\tTrue\n"
    "GridColorActivityBG\t&h00FFFFFF\n"
    "GridColorMealBG\t&h00F2F2F2\n"
    "GridColorNormal\t&h00000000\n"
    "GridColorDefault\t&h000000FF\n"
    "GridColorWarning\t&h00555555\n"
    "GridColorError\t&h00FF0000\n"
    "GridColorSmudge\t&h00FFFFBB\n"
    "GridColorGroup\t&h00009900\n"
    "GridColorSearch\t&h00FFB878\n"
    "GridColorActivityBGD\t&h00000000\n"
    "GridColorMealBGD\t&h004A4A4A\n"
    "GridColorNormalD\t&h00FFFFFF\n"
    "GridColorDefaultD\t&h0080FFFF\n"
    "GridColorWarningD\t&h00BB77FF\n"
    "GridColorErrorD\t&h00FF0000\n"
    "GridColorSmudgeD\t&h00888800\n"
    "GridColorGroupD\t&h0055FF55\n"
    "GridColorSearchD\t&h007B593A\n"
    "ShowDebugInfo\tFalse\n"
    "ShowDebugSQL\tFalse\n"
    "ShowDebugLog\tFalse\n"
    "ShowOutOfCamp\tFalse\n"
    "RestoreTabs\tTrue\n"
    "UpdatesChecked\t2001-02-03\n"
    "\n[Tabs]\n"
    "DBID\t\n"
    "UserID\t0\n"
    "\n[Context]\n"
    "DayBegin\t-1\n"
    "DayEnd\t-1\n"
    "ShowMeals\tFalse\n"
    "ShowHiddenEvents\tFalse\n"
    "SkillSourceIndex\t0\n"
    "StaffSelect_radActive\t1\n"
    "StaffSelect_radContract\t3\n"
    "StaffSelect_radUpdate\t3\n"
    "StaffSelect_ByFirst\tFalse\n"
    "\n[Database]\n"
    "Connect\t0\n"
    "\n[Set Days]\n"
    "\n[Print]\n"
    "Top\t0.5\n"
    "Bottom\t0.5\n"
    "Left\t0.5\n"
    "Right\t0.5\n"
    "FontName\tArial\n"
    "FontSize\t10\n"
    "LabelsInbox\tC:\\LabelsToPrint\n";

QByteArray Section(const QByteArray& file, const QByteArray& header) {
    const qsizetype start = file.indexOf("[" + header + "]\n");
    if (start < 0) return "<none>";
    const qsizetype end = file.indexOf("\n\n", start);
    return file.mid(start, end < 0 ? -1 : end - start + 1);
}

QList<QString> Names() {
    QList<QString> names;
    for (qint64 slot = 1; slot <= App::MaxConnections; ++slot)
        names << (App::DatabaseConnection[size_t(slot)].isEmpty()
                      ? QString()
                      : App::ConnectionName(App::DatabaseConnection[size_t(slot)]));
    while (!names.isEmpty() && names.back().isEmpty()) names.removeLast();
    return names;
}

// The stored connection of a written "[Database]" slot line, deciphered under that slot's key.
QString WrittenSlot(const QByteArray& file, qint64 slot) {
    const QByteArray prefix = "\n" + QByteArray::number(slot) + "\t==";
    const qsizetype at = file.indexOf(prefix);
    if (at < 0) return "<none>";
    const qsizetype from = at + prefix.size();
    const QByteArray base64 = file.mid(from, file.indexOf('\n', from) - from);
    return QString::fromUtf8(Data::rc4(QByteArray::fromBase64(base64), App::ConnectionSlotKey(slot)));
}

class OptionsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ResetOptions();
        Data::Session.AppInitComplete = true;
        QFile::remove(Globals::OptionsFile());
    }
    void TearDown() override {
        Data::Session.AppInitComplete = false;
        QFile::remove(Globals::OptionsFile());
    }
};

TEST_F(OptionsFile, WithoutAFileEveryPropertyKeepsItsDefault) {
    Globals::ReadIni();
    EXPECT_TRUE(Data::Session.FirstTimeRun);
    for (double m :
         {Globals::Print.MarginTop, Globals::Print.MarginBottom, Globals::Print.MarginLeft, Globals::Print.MarginRight})
        EXPECT_EQ(m, 0.5);
    for (size_t row = 0; row < 18; ++row) {
        EXPECT_EQ(Data::Days.SetDaysValues[row][0], -1) << row;
        EXPECT_EQ(Data::Days.SetDaysValues[row][1], -1) << row;
        EXPECT_EQ(Data::Days.SetDaysLabels[row], "") << row;
    }
    // No user remembered: the file begins with a blank line and holds every default.
    ASSERT_TRUE(Globals::WriteIni(false));
    EXPECT_EQ(ReadOptions(), kDefaultFile);
    ResetOptions();
    Globals::ReadIni();
    EXPECT_FALSE(Data::Session.FirstTimeRun);
    ASSERT_TRUE(Globals::WriteIni(false));
    EXPECT_EQ(ReadOptions(), kDefaultFile);
}

TEST_F(OptionsFile, EveryKeyRoundTripsByteForByte) {
    const QByteArray full = FullFile();
    WriteOptions(full);
    Globals::ReadIni();

    EXPECT_FALSE(Data::Session.FirstTimeRun);
    EXPECT_EQ(Data::Session.AutologinUsername, "counselor");
    EXPECT_EQ(Data::Session.AutologinPassword, "cGFzc3dvcmQtZGlnZXN0");
    EXPECT_EQ(Data::Session.AutologinValidate, "dmFsaWRhdGlvbi1kaWdlc3Q=");
    EXPECT_EQ(Data::Display.GridColorError, 0x060606u);
    EXPECT_EQ(Data::Display.GridColorSearchD, 0xA9A9A9u);
    EXPECT_EQ(Data::Session.UpdatesChecked, QDateTime(QDate(2024, 7, 4), QTime(0, 0)));
    EXPECT_EQ(Util5::UpdateSite, "https://updates.example.org/vellinor/");
    EXPECT_EQ(Data::Session.RestoreTabsDBID, "db-1234");
    EXPECT_EQ(Data::Session.RestoreTabsUser, 7);
    EXPECT_EQ(Data::Session.TabSaveInfo, QStringList({"R|10002|55", "G|3"}));
    EXPECT_EQ(Data::Days.DayBegin, 7);
    EXPECT_EQ(Data::Days.DayEnd, 20);
    EXPECT_EQ(Data::Days.WeekBegin, 2);
    EXPECT_EQ(Data::Days.WeekEnd, 3);
    EXPECT_EQ(App::DatabaseConnectionIndex, 2);
    EXPECT_EQ(Names(), QList<QString>({"Lakeside", "Office"}));
    EXPECT_EQ(App::DatabaseConnection[1], Stored("Lakeside"));
    EXPECT_EQ(App::DatabaseCAFile, "/etc/camp/ca.pem");
    EXPECT_EQ(Data::Days.SetDaysValues[5], (std::array<qint64, 2>{14, 27}));
    EXPECT_EQ(Data::Days.SetDaysLabels[0], "Week 1");
    EXPECT_EQ(Data::Days.SetDaysValues[1][0], -1);
    EXPECT_EQ(Globals::Print.MarginRight, 0.4);
    EXPECT_EQ(Globals::Print.PrinterFontSize, 12);
    EXPECT_EQ(Globals::Print.LabelsInbox, "/srv/labels");

    // The tabs are written from the open database and the logged-in user.
    Data::DBID = "db-1234";
    Data::Session.CurUser = 7;
    QFile::remove(Globals::OptionsFile());
    ASSERT_TRUE(Globals::WriteIni(false));
    EXPECT_EQ(ReadOptions(), full);
}

TEST_F(OptionsFile, LenientReadingOfHandEditedFiles) {
    struct Case {
        const char* file;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"[Options]\nGridMarginWidth\t40 px\n", [] { EXPECT_EQ(Data::Display.GridMarginWidth, 40); }},
        {"[Options]\nGridColorNormal\t&h00FF0000\n", [] { EXPECT_EQ(Data::Display.GridColorNormal, 0xFF0000u); }},
        {"[Options]\nGridColorNormal\t&h000000ff\n", [] { EXPECT_EQ(Data::Display.GridColorNormal, 0x0000FFu); }},
        {"[options]\ngridcolumnwidth\t120\n", [] { EXPECT_EQ(Data::Display.GridColumnWidth, 120); }},
        {"[OPTIONS]\nGRIDCOLUMNWIDTH\t120.9\n", [] { EXPECT_EQ(Data::Display.GridColumnWidth, 120); }},
        {"[Options]\nAutoRefresh\ttRUE\n", [] { EXPECT_TRUE(Data::Display.AutoRefresh); }},
        {"[Options]\nDarkModeSystem\tYes\n", [] { EXPECT_FALSE(Data::Display.DarkModeSystem); }},
        {"[Options]\nTabsShowClose\t1\n", [] { EXPECT_FALSE(Data::Display.TabsShowClose); }},
        {"[Options]\nRestoreTabs\n", [] { EXPECT_FALSE(Data::Display.RestoreTabs); }},
        {"  [first time]  \r\n  run\tfalse \r\n", [] { EXPECT_FALSE(Data::Session.FirstTimeRun); }},
        {"[Options]\nPrintTo\t4\nPrintTo\t6\n", [] { EXPECT_EQ(Data::Session.PrintTo, 6); }},  // the later one wins
        {"[Options]\nupdatesite\t https://updates.example.org/v2 \n",
         [] { EXPECT_EQ(Util5::UpdateSite, "https://updates.example.org/v2/"); }},
        {"[Options]\nUpdatesChecked\tlast week\n",
         [] { EXPECT_EQ(Data::Session.UpdatesChecked, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))); }},
        {"[Context]\nDayBegin\t 12 \nDayEnd\t1x\n",
         [] {
             EXPECT_EQ(Data::Days.DayBegin, 12);
             EXPECT_EQ(Data::Days.WeekBegin, 2);
             EXPECT_EQ(Data::Days.DayEnd, -1);  // not a whole number: the line is passed over
         }},
        // What the grid, the timers and the report pages cannot live with is held to a sound range.
        {"[Options]\nGridMarginWidth\tabc\nGridColumnWidth\t5\n",
         [] {
             EXPECT_EQ(Data::Display.GridMarginWidth, 10);
             EXPECT_EQ(Data::Display.GridColumnWidth, 10);
         }},
        {"[Options]\nGridMarginWidth\t900\nGridColumnWidth\t4000\n",
         [] {
             EXPECT_EQ(Data::Display.GridMarginWidth, 150);
             EXPECT_EQ(Data::Display.GridColumnWidth, 300);
         }},
        {"[Options]\nSearchTimerPeriod\t0\nGridHoverTimer\t-5\n",
         [] {
             EXPECT_EQ(Data::Display.SearchTimerPeriod, 200);
             EXPECT_EQ(Data::Display.GridHoverTimer, 200);
         }},
        // A destination or orientation code that means nothing (7, a canvas, only lives for one call) is not moved
        // to the nearest code: it is the start value again. The counts only written back are held to their ends.
        {"[Options]\nPrintTo\t-999999\nOrientation\t9\nMaxDisplays\t-4\nDisplayHoldTime\t-1\n",
         [] {
             EXPECT_EQ(Data::Session.PrintTo, 2);
             EXPECT_EQ(Globals::Print.PreferredOrientation, 10);
             EXPECT_EQ(DispUtil::display.MaxDisplays, 1);
             EXPECT_EQ(DispUtil::display.DisplayHoldTime, 0);
         }},
        {"[Options]\nPrintTo\t7\nOrientation\t13\nMaxDisplays\t5000000\nDisplayHoldTime\t99999999999\n",
         [] {
             EXPECT_EQ(Data::Session.PrintTo, 2);
             EXPECT_EQ(Globals::Print.PreferredOrientation, 10);
             EXPECT_EQ(DispUtil::display.MaxDisplays, 100);
             EXPECT_EQ(DispUtil::display.DisplayHoldTime, 86400);
         }},
        {"[Options]\nPrintTo\t1\nOrientation\t11\nMaxDisplays\t1\nDisplayHoldTime\t0\n",
         [] {
             EXPECT_EQ(Data::Session.PrintTo, 1);
             EXPECT_EQ(Globals::Print.PreferredOrientation, 11);
             EXPECT_EQ(DispUtil::display.MaxDisplays, 1);
             EXPECT_EQ(DispUtil::display.DisplayHoldTime, 0);
         }},
        {"[Options]\nPrintTo\t6\nOrientation\t12\nMaxDisplays\t100\nDisplayHoldTime\t86400\n",
         [] {
             EXPECT_EQ(Data::Session.PrintTo, 6);
             EXPECT_EQ(Globals::Print.PreferredOrientation, 12);
             EXPECT_EQ(DispUtil::display.MaxDisplays, 100);
             EXPECT_EQ(DispUtil::display.DisplayHoldTime, 86400);
         }},
        {"[Print]\nFontSize\t2\n", [] { EXPECT_EQ(Globals::Print.PrinterFontSize, 8); }},
        {"[Print]\nFontSize\t72\n", [] { EXPECT_EQ(Globals::Print.PrinterFontSize, 36); }},
        {"[Print]\nFontSize\tlarge\n", [] { EXPECT_EQ(Globals::Print.PrinterFontSize, 10); }},
        {"[Print]\nTop\t0\nBottom\t-1\nLeft\t0.3 in\nRight\n",
         [] {
             EXPECT_EQ(Globals::Print.MarginTop, 0.5);
             EXPECT_EQ(Globals::Print.MarginBottom, 0.5);
             EXPECT_EQ(Globals::Print.MarginLeft, 0.3);
             EXPECT_EQ(Globals::Print.MarginRight, 0.5);
         }},
        // Lines outside any known section or key change nothing.
        {"GridColumnWidth\t120\n[Colors]\nGridColumnWidth\t130\n[Options]\nZoom\t3\n[Set Days]\n18\t1\t2\tx\n"
         "-1\t1\t2\tx\n2\t1\n[Database]\n0\tslot zero\n26\tslot 26\n",
         [] {
             EXPECT_EQ(Data::Display.GridColumnWidth, 95);
             for (const auto& row : Data::Days.SetDaysValues) EXPECT_EQ(row[0], -1);
             EXPECT_TRUE(App::DatabaseConnection[0].isEmpty());
             EXPECT_EQ(Names(), QList<QString>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ResetOptions();
        WriteOptions(c.file);
        Globals::ReadIni();
        c.check();
    }
}

TEST_F(OptionsFile, WrittenValuesAreHeldToSoundRanges) {
    Data::Display.GridMarginWidth = 0;
    Data::Display.GridColumnWidth = 100000;
    Data::Display.SearchTimerPeriod = 1;
    Data::Display.GridHoverTimer = 0;
    Globals::Print.PrinterFontSize = 0;
    Globals::Print.MarginTop = -2;
    Globals::Print.MarginBottom = 0;
    Globals::Print.MarginLeft = 0.1 + 0.2;  // shortest form that reads back the same
    Globals::Print.MarginRight = 1.5;
    Data::Session.PrintTo = 0;
    Globals::Print.PreferredOrientation = 99;
    DispUtil::display.MaxDisplays = 0;
    DispUtil::display.DisplayHoldTime = -900;
    ASSERT_TRUE(Globals::WriteIni(false));
    const QByteArray file = ReadOptions();
    for (const char* line : {"\nGridMarginWidth\t10\n", "\nGridColumnWidth\t300\n", "\nSearchTimerPeriod\t200\n",
                             "\nGridHoverTimer\t200\n", "\nFontSize\t8\n", "\nTop\t0.5\n", "\nBottom\t0\n",
                             "\nLeft\t0.30000000000000004\n", "\nRight\t1.5\n", "\nPrintTo\t2\n", "\nOrientation\t10\n",
                             "\nMaxDisplays\t1\n", "\nDisplayHoldTime\t0\n"})
        EXPECT_TRUE(file.contains(line)) << line;
    Globals::ReadIni();
    EXPECT_EQ(Globals::Print.MarginLeft, 0.1 + 0.2);
    EXPECT_EQ(Globals::Print.MarginBottom, 0.5);
}

TEST_F(OptionsFile, TextValuesStayOneFieldOnOneLine) {
    Data::Days.SetDaysValues[2] = {3, 4};
    Data::Days.SetDaysLabels[2] = "Trip\tweek\r\n[Autologin]";
    Globals::Print.PrinterFontName = "Sans\nSerif";
    Data::Session.TabSaveInfo = {"R|1\t2"};
    ASSERT_TRUE(Globals::WriteIni(false));
    const QByteArray file = ReadOptions();
    EXPECT_TRUE(file.contains("\n2\t3\t4\tTrip week  [Autologin]\n"));
    EXPECT_TRUE(file.contains("\nFontName\tSans Serif\n"));
    EXPECT_TRUE(file.contains("\nTab\tR|1 2\n"));
    Data::Session.TabSaveInfo.clear();
    Globals::ReadIni();
    EXPECT_EQ(Data::Days.SetDaysLabels[2], "Trip week  [Autologin]");
    EXPECT_TRUE(Data::Session.AutologinUsername.isEmpty());
}

TEST_F(OptionsFile, OlderSectionsAreReadAndReplaced) {
    WriteOptions(
        "[Margins]\nTop\t0.25\nBottom\t0\n"
        "[Set Weeks]\n3\t2-3\n4\t 1 - 1 \n5\t7\n"
        "[Set Days]\n6\t10\t12\tCanoe trip\n6\t11\t13\n");
    Globals::ReadIni();
    EXPECT_EQ(Globals::Print.MarginTop, 0.25);
    EXPECT_EQ(Globals::Print.MarginBottom, 0.5);
    EXPECT_EQ(Data::Days.SetDaysValues[3], (std::array<qint64, 2>{7, 20}));
    EXPECT_EQ(Data::Days.SetDaysValues[4], (std::array<qint64, 2>{0, 6}));
    EXPECT_EQ(Data::Days.SetDaysValues[5][0], -1);  // no "-": no range
    // Three fields set the days and keep the label.
    EXPECT_EQ(Data::Days.SetDaysValues[6], (std::array<qint64, 2>{11, 13}));
    EXPECT_EQ(Data::Days.SetDaysLabels[6], "Canoe trip");

    ASSERT_TRUE(Globals::WriteIni(false));
    const QByteArray file = ReadOptions();
    EXPECT_EQ(Section(file, "Set Days"), "[Set Days]\n3\t7\t20\t\n4\t0\t6\t\n6\t11\t13\tCanoe trip\n");
    EXPECT_TRUE(file.contains("[Print]\nTop\t0.25\nBottom\t0.5\n"));
    EXPECT_FALSE(file.contains("[Margins]"));
    EXPECT_FALSE(file.contains("[Set Weeks]"));
}

TEST_F(OptionsFile, TabsAreKeptOnlyWhileRestoringIsOn) {
    WriteOptions("[Options]\nRestoreTabs\tFalse\n[Tabs]\nDBID\tx\nUserID\t3\nTab\tfirst\nTab\tsecond\n");
    Globals::ReadIni();
    EXPECT_FALSE(Data::Display.RestoreTabs);
    EXPECT_EQ(Data::Session.TabSaveInfo, QStringList({"first", "second"}));
    ASSERT_TRUE(Globals::WriteIni(false));
    EXPECT_EQ(Section(ReadOptions(), "Tabs"), "<none>");
}

TEST_F(OptionsFile, ClosingSortsTheConnectionsAndFollowsTheCurrentOne) {
    struct Case {
        QList<QString> names;
        qint64 current;
        QList<QString> sorted;
        qint64 currentAfter;
    };
    const Case cases[] = {
        {{"Zeta", "Alpha", "Mid"}, 3, {"Alpha", "Mid", "Zeta"}, 2},
        {{"Zeta", "Alpha", "Mid"}, 0, {"Alpha", "Mid", "Zeta"}, 0},
        {{"~Last", "beta", QString::fromUtf8("\xc3\x89t\xc3\xa9"), "Alpha"},
         1,
         {"Alpha", "beta", "~Last", QString::fromUtf8("\xc3\x89t\xc3\xa9")},
         3},
        {{"Same", "Other", "Same"}, 3, {"Other", "Same", "Same"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join(",").toStdString());
        ResetOptions();
        QList<QString> stored;
        for (const QString& name : c.names) {
            // Same names, different entries: both must survive.
            stored << App::StoreConnection({name, "host" + QString::number(stored.size()), "3306", "u", "p", "d"});
            App::DatabaseConnection[size_t(stored.size())] = stored.back();
        }
        App::DatabaseConnectionIndex = c.current;
        const QString current = c.current ? stored[c.current - 1] : QString();

        // The connection window's saves keep the slots as they are.
        ASSERT_TRUE(Globals::WriteIni(false));
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(WrittenSlot(ReadOptions(), 1), stored[0]);

        ASSERT_TRUE(Globals::WriteIni(true));
        EXPECT_EQ(Names(), c.sorted);
        EXPECT_EQ(App::DatabaseConnectionIndex, c.currentAfter);
        if (c.current) {
            EXPECT_EQ(App::DatabaseConnection[size_t(c.currentAfter)], current);
        }
        QStringList sortedStored(App::DatabaseConnection.begin() + 1,
                                 App::DatabaseConnection.begin() + 1 + c.names.size());
        EXPECT_EQ(QSet<QString>(sortedStored.begin(), sortedStored.end()), QSet<QString>(stored.begin(), stored.end()));

        // On disk in the same order, each slot under its own key, read back to the same slots.
        const QByteArray file = ReadOptions();
        EXPECT_TRUE(file.contains("[Database]\nConnect\t" + QByteArray::number(c.currentAfter) + "\n"));
        for (qint64 slot = 1; slot <= c.names.size(); ++slot)
            EXPECT_EQ(WrittenSlot(file, slot), App::DatabaseConnection[size_t(slot)]);
        EXPECT_EQ(WrittenSlot(file, c.names.size() + 1), "<none>");
        const auto inMemory = App::DatabaseConnection;
        App::DatabaseConnection = {};
        Globals::ReadIni();
        EXPECT_EQ(App::DatabaseConnection, inMemory);
        EXPECT_EQ(App::DatabaseConnectionIndex, c.currentAfter);
    }
}

TEST_F(OptionsFile, UnmarkedOlderValuesAreReadPlainAndWrittenEnciphered) {
    const QString lakeside = Stored("Lakeside");
    const QString office = Stored("Office");
    WriteOptions("[Autologin]\nUsername\tcounselor\nPassword\tcGxhaW4=\nValidation\tdmFs\n[Database]\nConnect\t1\n1\t" +
                 lakeside.toUtf8() + "\n2\t" + office.toUtf8() + "\n4\t" +
                 App::EncodeConnectionEntry(4, Stored("Camp")).toUtf8() + "\n5\t" +
                 App::EncodeConnectionEntry(1, Stored("Hill")).toUtf8() + "\n");
    Globals::ReadIni();
    EXPECT_EQ(Data::Session.AutologinPassword, "cGxhaW4=");
    EXPECT_EQ(Data::Session.AutologinValidate, "dmFs");
    EXPECT_EQ(App::DatabaseConnection[1], lakeside);
    EXPECT_EQ(App::DatabaseConnection[2], office);
    // A marked entry is deciphered under its own slot's key, whatever comes before it: the first marked entry of
    // the file sits in slot 4, and one enciphered under another slot's key does not read back.
    EXPECT_EQ(App::DatabaseConnection[4], Stored("Camp"));
    EXPECT_NE(App::DatabaseConnection[5], Stored("Hill"));

    ASSERT_TRUE(Globals::WriteIni(false));
    const QByteArray file = ReadOptions();
    EXPECT_EQ(Section(file, "Autologin"), "[Autologin]\nUsername\tcounselor\nPassword\t" + EmptyKeyEntry("cGxhaW4=") +
                                              "\nValidation\t" + EmptyKeyEntry("dmFs") + "\n");
    EXPECT_FALSE(file.contains(lakeside.toUtf8()));
    EXPECT_EQ(WrittenSlot(file, 1), lakeside);
    EXPECT_EQ(WrittenSlot(file, 2), office);
    // The empty slot 3 is written too, so the connections after it are kept.
    EXPECT_TRUE(file.contains("\n3\t==\n"));
    EXPECT_EQ(WrittenSlot(file, 4), Stored("Camp"));
}

TEST_F(OptionsFile, AutomaticLogin) {
    // A long digest still goes out as one Base64 line.
    Data::Session.AutologinUsername = "nurse";
    Data::Session.AutologinPassword = QString(600, QLatin1Char('p'));
    Data::Session.AutologinValidate = "v";
    ASSERT_TRUE(Globals::WriteIni(false));
    QByteArray file = ReadOptions();
    EXPECT_TRUE(file.startsWith("[Autologin]\nUsername\tnurse\nPassword\t" +
                                EmptyKeyEntry(Data::Session.AutologinPassword) +
                                "\nValidation\t==" + Data::rc4("v", QString()).toBase64() + "\n\n[First Time]\n"));
    ResetOptions();
    Globals::ReadIni();
    EXPECT_EQ(Data::Session.AutologinUsername, "nurse");
    EXPECT_EQ(Data::Session.AutologinPassword, QString(600, QLatin1Char('p')));
    EXPECT_EQ(Data::Session.AutologinValidate, "v");

    // No longer remembered: no section, and the next start finds no user name.
    Data::Session.AutologinUsername.clear();
    ASSERT_TRUE(Globals::WriteIni(false));
    file = ReadOptions();
    EXPECT_TRUE(file.startsWith("\n[First Time]\n"));
    EXPECT_FALSE(file.contains("Autologin"));
    ResetOptions();
    Globals::ReadIni();
    EXPECT_TRUE(Data::Session.AutologinUsername.isEmpty());
}

TEST_F(OptionsFile, FileIsTheOwnersAloneAndReplacedWhole) {
    WriteOptions(QByteArray(10000, 'x'));
    ASSERT_TRUE(QFile::setPermissions(Globals::OptionsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    Globals::ReadIni();
    ASSERT_TRUE(Globals::WriteIni(false));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(Globals::OptionsFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadOptions(), kDefaultFile);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(Paths::PreferencesFolder()).entryList({"Options*"}, QDir::Files | QDir::Hidden),
              QStringList({"Options.ini"}));
}

TEST_F(OptionsFile, NothingIsWrittenBeforeAStartWindowOpened) {
    WriteOptions("[Options]\nPrintTo\t5\n");
    Data::Session.AppInitComplete = false;
    Data::Session.PrintTo = 3;
    EXPECT_TRUE(Globals::WriteIni(true));
    EXPECT_EQ(ReadOptions(), "[Options]\nPrintTo\t5\n");
    QFile::remove(Globals::OptionsFile());
    EXPECT_TRUE(Globals::WriteIni(false));
    EXPECT_FALSE(QFile::exists(Globals::OptionsFile()));
}

TEST_F(OptionsFile, AFailedWriteIsReportedAndChangesNothing) {
    // A folder where the file should be: neither the temporary file nor the rename can succeed.
    ASSERT_TRUE(QDir().mkpath(Globals::OptionsFile()));
    {
        ScriptedUi ui;
        ui.ExpectBox(1, "Unable to save the options file.");
        EXPECT_FALSE(Globals::WriteIni(false));
    }
    EXPECT_TRUE(QFileInfo(Globals::OptionsFile()).isDir());
    QDir(Globals::OptionsFile()).removeRecursively();
}

}  // namespace
