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

// A marker whose tag is listed for its file under another rule excepts nothing, and says so naming itself, even
// while another exception of its rule is open around it (which then still excepts what it covers). The rule is
// given at run time, as a marker made for the wrong rule would reach the constructor.
TEST(GuardsTest, AMarkerUnderARuleItsRowDoesNotNameExceptsNothingAndIsNamed) {
    struct Case {
        const char* name;
        Guards::Kind kind;
        bool outerOpen;  // a listed exception of the rule is open around the marker
    };
    const Case cases[] = {
        {"a rule no exception is open for", Guards::Kind::TurnInUnit, false},
        {"the deletion rule", Guards::Kind::DeleteOutsideDoor, false},
        {"a rule another exception is open for", Guards::Kind::ChangeOutsideUnit, true},
    };
    const QString named = QStringLiteral("the marker other-test-place in ") + QString::fromUtf8(__FILE__) +
                          " is not listed for this rule";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Guards::Capture capture;
        const auto plant = [&] {
            const Guards::Excepted wrong(c.kind, "other-test-place");
            EXPECT_EQ(Guards::IsExcepted(c.kind), c.outerOpen);
            Guards::Fault(c.kind, QStringLiteral("planted"));
        };
        if (c.outerOpen) {
            const Guards::Excepted outer(Guards::Kind::ChangeOutsideUnit, "test-place");
            plant();
        } else {
            plant();
        }
        ASSERT_FALSE(capture.Caughts().empty());
        EXPECT_EQ(capture.Caughts()[0].kind, c.kind);
        EXPECT_TRUE(capture.Caughts()[0].what.startsWith(named)) << capture.Caughts()[0].what.toStdString();
        // The planted fault is caught unless the listed exception around covers it.
        EXPECT_EQ(capture.Caughts().size(), c.outerOpen ? 1u : 2u) << capture.Faults().join("\n").toStdString();
        EXPECT_FALSE(Guards::IsExcepted(c.kind));
    }
    // Under the rule its row names, the same tag excepts.
    Guards::Capture capture;
    {
        const Guards::Excepted right(Guards::Kind::UnversionedUpdate, "other-test-place");
        Guards::Fault(Guards::Kind::UnversionedUpdate, QStringLiteral("excepted"));
    }
    EXPECT_TRUE(capture.Caughts().empty()) << capture.Faults().join("\n").toStdString();
}
