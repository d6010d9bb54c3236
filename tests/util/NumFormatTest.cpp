#include "util/NumFormat.h"

#include <gtest/gtest.h>

TEST(NumFormat, TwoPlacesDropsTheLeadingZeroOnly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.5, ".50"},      {2, "2.00"},     {0, ".00"},      {-0.5, "-.50"},
                 {10.125, "10.13"}, {0.999, "1.00"}, {-0.001, ".00"}, {1.0 / 3, ".33"}};
    for (const auto& c : cases) EXPECT_EQ(NumFormat::TwoPlaces(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(NumFormat, PlainCutsTrailingZerosAndTheLonePoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},          {3, "3"},      {1.0 / 3, "0.33"}, {1.25, "1.25"}, {2.5, "2.5"},
                 {2.0 / 3, "0.67"}, {9.999, "10"}, {-1.5, "-1.5"},    {-0.001, "0"},  {120, "120"}};
    for (const auto& c : cases) EXPECT_EQ(NumFormat::Plain(c.value), QString::fromLatin1(c.text)) << c.value;
}
