#include "platform/Guards.h"

#include <gtest/gtest.h>

TEST(GuardsTest, AFaultGoesToTheCaptureUnlessItsKindIsExceptedHere) {
    Guards::Capture capture;
    Guards::Fault(Guards::Kind::ChangeOutsideUnit, QStringLiteral("UPDATE x"));
    {
        Guards::Excepted excepted(Guards::Kind::ChangeOutsideUnit, "test-place");
        Guards::Fault(Guards::Kind::ChangeOutsideUnit, QStringLiteral("excepted"));
        // Another rule is still kept inside the exception of one.
        Guards::Fault(Guards::Kind::TurnInUnit, QStringLiteral("Yield"));
    }
    Guards::Fault(Guards::Kind::ChangeOutsideUnit, QStringLiteral("after"));
    EXPECT_EQ(capture.Faults(), QStringList({Guards::KindName(Guards::Kind::ChangeOutsideUnit) + ": UPDATE x",
                                             Guards::KindName(Guards::Kind::TurnInUnit) + ": Yield",
                                             Guards::KindName(Guards::Kind::ChangeOutsideUnit) + ": after"}));
    EXPECT_TRUE(capture.Has(Guards::Kind::TurnInUnit));
    EXPECT_FALSE(capture.Has(Guards::Kind::UnversionedUpdate));
    ASSERT_EQ(capture.Caughts().size(), 3u);
    EXPECT_EQ(capture.Caughts()[1].kind, Guards::Kind::TurnInUnit);
    EXPECT_EQ(capture.Caughts()[1].what, "Yield");
}

// An exception that covers some columns lets only those through, and a fault it does not cover names it.
TEST(GuardsTest, AnExceptionCoversOnlyWhatItsPlaceListsAndAFaultPastItNamesIt) {
    struct Case {
        const char* name;
        Guards::Scope scope;
        bool excepted;
    };
    const Case cases[] = {
        {"the listed column", {{"event"}, {"event.Notes"}}, true},
        {"the listed column spelt otherwise", {{"EVENT"}, {"event.notes"}}, true},
        {"another column too", {{"event"}, {"event.Notes", "event.Name"}}, false},
        {"another table's column", {{"staff"}, {"staff.Notes"}}, false},
        {"nothing named", {}, false},
    };
    const Guards::Excepted notes(Guards::Kind::UnversionedUpdate, "test-place");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Guards::Capture capture;
        EXPECT_EQ(Guards::IsExcepted(Guards::Kind::UnversionedUpdate, c.scope), c.excepted);
        Guards::Fault(Guards::Kind::UnversionedUpdate, QStringLiteral("UPDATE"), c.scope);
        ASSERT_EQ(capture.Caughts().size(), c.excepted ? 0u : 1u);
        if (!c.excepted) {
            EXPECT_EQ(capture.Caughts()[0].what, "UPDATE [open exception: test-place (tests/platform/GuardsTest.cpp)]");
        }
    }
}

TEST(GuardsTest, EveryRuleHasItsName) {
    for (int k = 0; k < int(Guards::Kind::Count); ++k) EXPECT_NE(Guards::KindName(Guards::Kind(k)), "rule") << k;
}
