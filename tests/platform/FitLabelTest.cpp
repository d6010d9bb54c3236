// A status line's text: whole where a slightly smaller font lets it fit, cut in the middle only past that.
#include "platform/FitLabel_gui.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(FitLabel, ShrinksALittleBeforeItCutsAndKeepsTheWholeText) {
    const QString text = "Database Administrator logged in to Lakeside 2027 (camp_lakeside on 127.0.0.1)";
    FitLabel label;
    const int natural = QFontMetrics(label.font()).horizontalAdvance(text);
    struct Case {
        const char* what;
        int width;
        bool whole;
    };
    const Case cases[] = {
        {"room to spare", natural + 20, true},
        {"a little short", natural * 95 / 100, true},
        {"far too short", natural / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label.setText(text);
        label.resize(c.width, 20);
        EXPECT_EQ(label.text(), text);
        EXPECT_EQ(label.Whole(), c.whole) << label.ShownText().toStdString();
        if (!c.whole) {
            const QString shown = label.ShownText();
            // The start and the end of the line both stay; the middle gives way.
            EXPECT_TRUE(shown.startsWith("Data")) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith("0.1)")) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        }
    }
}

// A label exactly as wide as its text measures: the rounded advance can be a fraction short of the drawn width,
// which must not cut the text while a smaller size would still hold it.
TEST(FitLabel, ALabelAsWideAsItsTextMeasuresShowsItWhole) {
    FitLabel label;
    for (const QString& text : {QStringLiteral("Login to vt_404c31f7cf534b3c97dc on 127.0.0.1"),
                                QStringLiteral("Login to vt_ba1cb078c6fe4c9d9c49 on 127.0.0.1"),
                                QStringLiteral("Mon 6/28/2027 Period Morning")}) {
        SCOPED_TRACE(text.toStdString());
        label.setText(text);
        label.resize(QFontMetrics(label.font()).horizontalAdvance(text), 20);
        EXPECT_TRUE(label.Whole()) << label.ShownText().toStdString();
    }
}

}  // namespace
