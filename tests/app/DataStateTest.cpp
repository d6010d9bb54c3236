#include "data/Data_Doors.h"
#include "options/Globals.h"
#include "data/Data_Session.h"
#include "data/Data_Display.h"
#include "data/Data_Calendar.h"

#include <gtest/gtest.h>

// Each test runs in a process of its own, so these are the values the program starts with.
TEST(DataState, StartValuesBeforeAnyOptionsFile) {
    EXPECT_EQ(Data::Session.PrintTo, 2);
    EXPECT_TRUE(Data::Display.DarkModeSystem);
    EXPECT_TRUE(Data::Display.RestoreTabs);
    EXPECT_TRUE(Data::Display.TabsShowClose);
    EXPECT_TRUE(Data::Session.FirstTimeRun);
    EXPECT_EQ(Data::Days.DayBegin, -1);
    EXPECT_EQ(Data::Days.DayEnd, -1);
    EXPECT_EQ(Data::Session.CurUser, 0);
    EXPECT_FALSE(Data::Session.PrivAdmin || Data::Session.PrivPrint || Data::Session.PrivUpdate ||
                 Data::Session.PrivStaff || Data::Session.PrivActivity || Data::Session.PrivPermission ||
                 Data::Session.PrivBanker || Data::Session.PrivMedical || Data::Session.PrivSetWeeks ||
                 Data::Session.PrivMealPrep);
    EXPECT_EQ(Data::Session.StaffSelect_radContract_Value, 3);
    EXPECT_EQ(Data::Display.GridColorSearchD, 0x7B593Au);
    EXPECT_FALSE(Data::HasConnection());
    // 18 remembered ranges of two days each, not 18 by 1; no saved tabs; 63 geometry slots.
    EXPECT_EQ(Data::Days.SetDaysValues.size(), 18u);
    EXPECT_EQ(Data::Days.SetDaysValues[17].size(), 2u);
    EXPECT_TRUE(Data::Session.TabSaveInfo.isEmpty());
    EXPECT_EQ(Globals::Geo.size(), 63u);
}
