/*
 * Checks the colours page of the Options window by reading pixels from its two preview canvases
 * and by comparing the window's working colours with the program-wide ones in Data::Display. The
 * window opens with working copies; the colour buttons and the two reset buttons change those
 * copies, and OK hands them to Data::Display and writes the options file. A ScriptedUi answers the
 * colour dialogs, so an answer has to be queued before the click that asks for it.
 */
#include "options/OptionsWindowFixture.h"

#include "data/Data_Display.h"
#include "support/ScriptedUi.h"

#include <QColor>
#include <QImage>

#include <array>

namespace {

class OptionsColors : public ::testing::Test, public OptionsWindowFixture {
protected:
    void SetUp() override { StartOptions(); }
    void TearDown() override { EndOptions(); }

    // The canvas's page is brought to the front first, so the picture is taken of a canvas that is
    // on show. Sample positions count from the canvas's top left corner.
    QImage Preview(const char* name) {
        QWidget* canvas = Find<QWidget>(name);
        ShowPageOf(canvas);
        return canvas->grab().toImage();
    }
};

// The program-wide colours, in the order the fields below name them.
std::array<quint32*, 18> GlobalColors() {
    // The nine light colours come first and the nine dark ones follow in the same order, so index
    // i + 9 is the dark partner of index i: 7 is the light meal background and 16 the dark one.
    // The preview test relies on that. These are addresses of the live settings, so writing
    // through them changes the program's colours.
    return {&Data::Display.GridColorNormal,      &Data::Display.GridColorWarning,  &Data::Display.GridColorError,
            &Data::Display.GridColorDefault,     &Data::Display.GridColorSmudge,   &Data::Display.GridColorGroup,
            &Data::Display.GridColorActivityBG,  &Data::Display.GridColorMealBG,   &Data::Display.GridColorSearch,
            &Data::Display.GridColorNormalD,     &Data::Display.GridColorWarningD, &Data::Display.GridColorErrorD,
            &Data::Display.GridColorDefaultD,    &Data::Display.GridColorSmudgeD,  &Data::Display.GridColorGroupD,
            &Data::Display.GridColorActivityBGD, &Data::Display.GridColorMealBGD,  &Data::Display.GridColorSearchD};
}

// Eighteen colours no two alike and none black or white, so every sample names its role.
void DistinctColors() {
    quint32 c = 0x102030;
    for (quint32* colour : GlobalColors()) {
        *colour = c;
        // No channel carries into the next one: after seventeen steps red is 0x10 + 17 * 0x0B =
        // 0xCB, and the last colour is 0xCBB9A7.
        c += 0x0B0907;
    }
}

// A QColor built from a QRgb ignores the alpha byte and is opaque, so plain 0xRRGGBB values
// compare equal to opaque pixels.
QColor C(quint32 rgb) {
    return QColor(QRgb(rgb));
}

// One exact match is enough, since smoothed edges of text can have blended colours. The bottom and
// right of a QRect are the last row and column inside it, hence the <= in both loops.
bool Holds(const QImage& image, const QRect& area, quint32 rgb) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == C(rgb)) return true;
    return false;
}

}  // namespace

TEST_F(OptionsColors, EachPreviewDrawsItsSetOfWorkingColours) {
    DistinctColors();
    ScriptedUi ui;
    Open();
    struct Set {
        const char* canvas;
        bool dark;
    };
    for (const Set& s : {Set{"Grid", false}, Set{"GridD", true}}) {
        const QImage img = Preview(s.canvas);
        const int R = int(w->TestProbe().RowHeight);
        // The samples below are counted from grid lines at x = 10, 85 and 160 and at y = 5 + R, 5
        // + 2R and 5 + 3R. The connector's area starts at row R - 9, which would lie above the
        // image if R were 8 or less.
        ASSERT_GT(R, 8) << s.canvas;
        const auto role = [&](int i) { return *GlobalColors()[size_t(i + (s.dark ? 9 : 0))]; };
        const quint32 normal = role(0), warning = role(1), error = role(2), fallback = role(3), smudge = role(4),
                      group = role(5), activity = role(6), meal = role(7), search = role(8);
        const QColor line = s.dark ? QColor(Qt::white) : QColor(Qt::black);
        SCOPED_TRACE(s.canvas);

        // Backgrounds: the activity colour everywhere, the meal cell and the search-hit cell.
        EXPECT_EQ(img.pixelColor(3, 2), C(activity));
        EXPECT_EQ(img.pixelColor(120, 2 * R + 20), C(activity));  // column 2, row 3 has no text
        // Both special cells are sampled two pixels in from their lower right corner, clear of the
        // lines: (158, 2R + 3) belongs to the crossing at (160, 2R + 5).
        EXPECT_EQ(img.pixelColor(158, 2 * R + 3), C(meal));
        EXPECT_EQ(img.pixelColor(83, 3 * R + 3), C(search));
        // The grid lines: white on the dark preview, black on the light one, cut off 10 and 5 pixels out.
        EXPECT_EQ(img.pixelColor(10, 1), line);
        EXPECT_EQ(img.pixelColor(160, 3 * R + 10), line);
        EXPECT_EQ(img.pixelColor(170, 5 + R), line);
        EXPECT_EQ(img.pixelColor(171, 5 + R), C(activity));
        EXPECT_EQ(img.pixelColor(10, 3 * R + 11), C(activity));
        // The group marks: the foot of the padlock.
        EXPECT_EQ(img.pixelColor(151, 38), C(group));
        // The connector across the line between rows 1 and 2 of column 1, and each cell's texts in their colour.
        EXPECT_TRUE(Holds(img, QRect(33, R - 9, 30, 30), smudge));
        EXPECT_TRUE(Holds(img, QRect(11, 6, 74, R - 1), normal));
        EXPECT_TRUE(Holds(img, QRect(11, R + 6, 74, R - 1), warning));
        EXPECT_TRUE(Holds(img, QRect(11, 2 * R + 6, 74, R - 1), normal));
        EXPECT_TRUE(Holds(img, QRect(86, 6, 74, R - 1), fallback));
        EXPECT_TRUE(Holds(img, QRect(86, R + 6, 74, R - 1), error));
        // The cell to the left uses the warning colour, so this catches a text drawn in its
        // neighbour's role.
        EXPECT_FALSE(Holds(img, QRect(86, R + 6, 74, R - 1), warning));
    }
    EXPECT_TRUE(ui.Boxes().isEmpty());
}

TEST_F(OptionsColors, AColourButtonChangesOnlyItsOwnSet) {
    ScriptedUi ui;
    Open();
    const quint32 light = w->TestProbe().ColorNormal;
    // The flag says how the next colour dialog ends: true accepts it with the given colour, false
    // cancels it.
    ui.NextColor(true, 0x123456);
    Click("cmdNormalColorD");
    EXPECT_EQ(w->TestProbe().ColorNormalD, 0x123456u);
    EXPECT_EQ(w->TestProbe().ColorNormal, light);
    EXPECT_TRUE(Holds(Preview("GridD"), QRect(0, 0, 172, 126), 0x123456));
    EXPECT_FALSE(Holds(Preview("Grid"), QRect(0, 0, 172, 130), 0x123456));

    // A cancelled dialog keeps the colour.
    ui.NextColor(false);
    Click("cmdNormalColorD");
    EXPECT_EQ(w->TestProbe().ColorNormalD, 0x123456u);
    // A click on a preview changes nothing and asks nothing.
    QTest::mouseClick(Find<QWidget>("GridD"), Qt::LeftButton, {}, QPoint(47, 20));
    EXPECT_EQ(w->TestProbe().ColorNormalD, 0x123456u);
    EXPECT_EQ(Data::Display.GridColorNormalD, 0xFFFFFFu);  // nothing reaches the program before OK
}

TEST_F(OptionsColors, RecommendedColoursLeaveTheSearchHitColour) {
    DistinctColors();
    ScriptedUi ui;
    Open();
    ui.NextColor(true, 0xABCDEF);
    // The search colour is chosen before both resets, so the checks can tell a colour that was
    // left alone from one that was set back.
    Click("cmdSearchColor");
    Click("cmdResetColors");
    Click("cmdResetColorsD");
    EXPECT_EQ(w->TestProbe().ColorSearch, 0xABCDEFu);
    EXPECT_EQ(w->TestProbe().ColorSearchD, Data::Display.GridColorSearchD);

    // A named copy taken after both resets. The table below holds references into it, so it has to
    // outlive the loop.
    const frmOptions::Probe p = w->TestProbe();
    struct Expected {
        const quint32& colour;
        quint32 value;
    };
    // Sixteen of the eighteen colours; the two search colours are checked above. The first entry
    // names its type, which the bare braces after it take on.
    for (const Expected& e : {Expected{p.ColorNormal, 0x000000},
                              {p.ColorWarning, 0x555555},
                              {p.ColorError, 0xFF0000},
                              {p.ColorDefault, 0x0000FF},
                              {p.ColorSmudge, 0xFFFFBB},
                              {p.ColorGroup, 0x009900},
                              {p.ColorActivityBG, 0xFFFFFF},
                              {p.ColorMealBG, 0xFFFFFF},
                              {p.ColorNormalD, 0xFFFFFF},
                              {p.ColorWarningD, 0xBB77FF},
                              {p.ColorErrorD, 0xFF0000},
                              {p.ColorDefaultD, 0x80FFFF},
                              {p.ColorSmudgeD, 0x888800},
                              {p.ColorGroupD, 0x55FF55},
                              {p.ColorActivityBGD, 0x000000},
                              {p.ColorMealBGD, 0x4A4A4A}})
        EXPECT_EQ(e.colour, e.value) << QString::number(e.value, 16).toStdString();

    // The light meal cell now looks like any other cell; the dark preview keeps them apart.
    const QImage light = Preview("Grid");
    const int R = int(w->TestProbe().RowHeight);
    // The point (3, 2) is left of and above the grid, where the canvas shows the activity
    // background. After the reset both light backgrounds are 0xFFFFFF.
    EXPECT_EQ(light.pixelColor(158, 2 * R + 3), light.pixelColor(3, 2));
    const QImage dark = Preview("GridD");
    EXPECT_EQ(dark.pixelColor(158, 2 * R + 3), C(0x4A4A4A));
    EXPECT_EQ(dark.pixelColor(3, 2), C(0x000000));
    EXPECT_EQ(light.pixelColor(83, 3 * R + 3), C(0xABCDEF));
}

TEST_F(OptionsColors, OkMakesTheWorkingColoursTheProgramsAndWritesThem) {
    ScriptedUi ui;
    Open();
    ui.NextColor(true, 0xABCDEF);
    Click("cmdSearchColor");
    ui.NextColor(true, 0x010203);
    Click("cmdMealBGColorD");
    Click("cmdOK");
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Data::Display.GridColorSearch, 0xABCDEFu);
    EXPECT_EQ(Data::Display.GridColorMealBGD, 0x010203u);
    // The light partner of the dark colour just changed, which has to keep its value.
    EXPECT_EQ(Data::Display.GridColorMealBG, 0xF2F2F2u);
    const QByteArray file = OptionsText();
    // Colours are written as &h and eight hex digits, so 0xABCDEF becomes &h00ABCDEF.
    EXPECT_TRUE(file.contains("\nGridColorSearch\t&h00ABCDEF\n")) << file.data();
    EXPECT_TRUE(file.contains("\nGridColorMealBGD\t&h00010203\n"));

    // Read back as the next start reads it.
    Data::Display.GridColorSearch = 0;
    // Both are zeroed first, so the values checked below can only have come from the file.
    Data::Display.GridColorMealBGD = 0;
    Globals::ReadIni();
    EXPECT_EQ(Data::Display.GridColorSearch, 0xABCDEFu);
    EXPECT_EQ(Data::Display.GridColorMealBGD, 0x010203u);
}
