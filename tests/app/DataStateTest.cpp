#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Display.h"
#include "data/Data_Calendar.h"

#include <gtest/gtest.h>

// Each test runs in a process of its own, so these are the values the program starts with.
TEST(DataState, StartValuesBeforeAnyOptionsFile) {
    EXPECT_EQ(Data::PrintTo, 2);
    EXPECT_TRUE(Data::DarkModeSystem);
    EXPECT_TRUE(Data::RestoreTabs);
    EXPECT_TRUE(Data::TabsShowClose);
    EXPECT_TRUE(Data::FirstTimeRun);
    EXPECT_EQ(Data::DayBegin, -1);
    EXPECT_EQ(Data::DayEnd, -1);
    EXPECT_EQ(Data::CurUser, 0);
    EXPECT_FALSE(Data::PrivAdmin || Data::PrivPrint || Data::PrivUpdate || Data::PrivStaff || Data::PrivActivity ||
                 Data::PrivPermission || Data::PrivBanker || Data::PrivMedical || Data::PrivSetWeeks ||
                 Data::PrivMealPrep);
    EXPECT_EQ(Data::StaffSelect_radContract_Value, 3);
    EXPECT_EQ(Data::GridColorSearchD, 0x7B593Au);
    EXPECT_FALSE(Data::db);
    // 18 remembered ranges of two days each, not 18 by 1; no saved tabs; 63 geometry slots.
    EXPECT_EQ(Data::SetDaysValues.size(), 18u);
    EXPECT_EQ(Data::SetDaysValues[17].size(), 2u);
    EXPECT_TRUE(Data::TabSaveInfo.isEmpty());
    EXPECT_EQ(Globals::Geo.size(), 63u);
}
