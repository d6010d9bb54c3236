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
}
