// The Options window's Colors page: the eighteen colour buttons, the recommended colours and the two previews.
#include "options/frmOptions.h"

#include "mainwindow/GridMarks.h"
#include "mainwindow/GridPainter.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QColor>
#include <QPainter>
#include <QPen>

#include <array>

namespace {

// Ties one colour button pair to its data: the dialog prompt, the light and dark working colours
// as member pointers, and the value recommended for each set. Because the members are reached
// through pointers, EditColor and UseRecommendedColors need no branch per colour.
struct ColorRole {
    const char* prompt;
    quint32 frmOptions::*light;
    quint32 frmOptions::*dark;
    quint32 recommendedLight;
    quint32 recommendedDark;
    bool recommended;  // "Use Recommended Colors" sets it
};

// The order must match the rows in ColorRoles::Roles(), because EditColor uses the value as an
// index. RoleCount sizes that array; a role added here without a row would still compile and leave
// a row of null pointers at the end.
enum Role { Normal, Warning, Error, Default, Smudge, Group, ActivityBG, MealBG, Search, RoleCount };

// Drops whatever is above the 24 colour bits; QColor takes a plain QRgb as fully opaque, so a
// working value with a zero top byte is not transparent.
QColor Rgb(quint32 colour) {
    return QColor(QRgb(colour & 0xFFFFFF));
}

// Text at a baseline, shortened rather than wrapped when wider than a grid cell leaves room for.
void DrawCellText(QPainter& g, const QString& text, int x, int y) {
    // Cell lines are 75 apart and text starts 2 past its line, so 73 ends at the next line: 12 +
    // 73 = 85 and 87 + 73 = 160.
    constexpr int kWidth = 73;
    GridPainter::DrawText(g, text, x, y, kWidth, true);
}

}  // namespace

// The roles name the working colours, which only the window reaches.
struct frmOptions::ColorRoles {
    static const std::array<ColorRole, RoleCount>& Roles() {
        static const std::array<ColorRole, RoleCount> roles = {{
            {"Select color for normal events", &frmOptions::ColorNormal, &frmOptions::ColorNormalD, 0x000000, 0xFFFFFF,
             true},
            {"Select color for events with warnings", &frmOptions::ColorWarning, &frmOptions::ColorWarningD, 0x555555,
             0xBB77FF, true},
            {"Select color for events with errors", &frmOptions::ColorError, &frmOptions::ColorErrorD, 0xFF0000,
             0xFF0000, true},
            {"Select color for default events", &frmOptions::ColorDefault, &frmOptions::ColorDefaultD, 0x0000FF,
             0x80FFFF, true},
            {"Select color for event connector", &frmOptions::ColorSmudge, &frmOptions::ColorSmudgeD, 0xFFFFBB,
             0x888800, true},
            {"Select color for group indicator", &frmOptions::ColorGroup, &frmOptions::ColorGroupD, 0x009900, 0x55FF55,
             true},
            // The recommended meal background is white, unlike the default light grey of a new options file.
            {"Select background color for activity", &frmOptions::ColorActivityBG, &frmOptions::ColorActivityBGD,
             0xFFFFFF, 0x000000, true},
            {"Select background color for meal", &frmOptions::ColorMealBG, &frmOptions::ColorMealBGD, 0xFFFFFF,
             0x4A4A4A, true},
            {"Select background color for search hit", &frmOptions::ColorSearch, &frmOptions::ColorSearchD, 0, 0,
             false},
        }};
        return roles;
    }
};

// Changes a working colour only. The program-wide colour follows when cmdOK_Action copies the
// working set over, so Cancel drops the choice. The role is not range-checked and must be below
// RoleCount.
void frmOptions::EditColor(int role, bool dark) {
    const ColorRole& r = ColorRoles::Roles()[size_t(role)];
    quint32& working = this->*(dark ? r.dark : r.light);
    // The dialog gets a copy, so the working colour stays as it was unless the choice is accepted.
    quint32 colour = working;
    // Keeps the stored form 0xRRGGBB: a returned 0xFF80FFFF becomes 0x80FFFF.
    if (Ui::Current().ChooseColor(QString::fromLatin1(r.prompt), colour)) working = colour & 0xFFFFFF;
    (dark ? GridD : Grid)->repaint();
}

// Resets one set and leaves the other alone. The search colour keeps the user's choice, since its
// row is not marked as recommended and its zeros are mere fillers.
void frmOptions::UseRecommendedColors(bool dark) {
    for (const ColorRole& r : ColorRoles::Roles())
        if (r.recommended) this->*(dark ? r.dark : r.light) = dark ? r.recommendedDark : r.recommendedLight;
    (dark ? GridD : Grid)->repaint();
}

// This handler and the ones below differ only in role and set; false edits the light colours, true
// the dark ones.
void frmOptions::cmdNormalColor_Action() {
    EditColor(Normal, false);
}
void frmOptions::cmdWarningColor_Action() {
    EditColor(Warning, false);
}
void frmOptions::cmdErrorColor_Action() {
    EditColor(Error, false);
}
void frmOptions::cmdDefaultColor_Action() {
    EditColor(Default, false);
}
void frmOptions::cmdSmudgeColor_Action() {
    EditColor(Smudge, false);
}
void frmOptions::cmdGroupColor_Action() {
    EditColor(Group, false);
}
void frmOptions::cmdActBGColor_Action() {
    EditColor(ActivityBG, false);
}
void frmOptions::cmdMealBGColor_Action() {
    EditColor(MealBG, false);
}
void frmOptions::cmdSearchColor_Action() {
    EditColor(Search, false);
}
void frmOptions::cmdNormalColorD_Action() {
    EditColor(Normal, true);
}
void frmOptions::cmdWarningColorD_Action() {
    EditColor(Warning, true);
}
void frmOptions::cmdErrorColorD_Action() {
    EditColor(Error, true);
}
void frmOptions::cmdDefaultColorD_Action() {
    EditColor(Default, true);
}
void frmOptions::cmdSmudgeColorD_Action() {
    EditColor(Smudge, true);
}
void frmOptions::cmdGroupColorD_Action() {
    EditColor(Group, true);
}
void frmOptions::cmdActBGColorD_Action() {
    EditColor(ActivityBG, true);
}
void frmOptions::cmdMealBGColorD_Action() {
    EditColor(MealBG, true);
}
void frmOptions::cmdSearchColorD_Action() {
    EditColor(Search, true);
}

void frmOptions::cmdResetColors_Action() {
    UseRecommendedColors(false);
}

void frmOptions::cmdResetColorsD_Action() {
    UseRecommendedColors(true);
}

// Following the system rules out a manual choice, so ticking this box clears and disables the
// dark-mode box. Unticking enables it again but does not bring back the earlier tick. Event_Open
// calls this before it sets the dark-mode tick, so the stored value is what the window shows at
// first.
void frmOptions::chDarkModeSystem_Action() {
    if (chDarkModeSystem->isChecked()) chDarkMode->setChecked(false);
    chDarkMode->setEnabled(!chDarkModeSystem->isChecked());
}

void frmOptions::Grid_Paint(QPainter& g) {
    UpdateGrid(g, false);
}

void frmOptions::GridD_Paint(QPainter& g) {
    UpdateGrid(g, true);
}

bool frmOptions::Grid_MouseDown(int, int) {
    return false;
}

bool frmOptions::GridD_MouseDown(int, int) {
    return false;
}

// Paints from the working colours, so a choice shows before OK stores it. Later drawing covers
// earlier: background, lines, cell fills, then marks and text.
void frmOptions::UpdateGrid(QPainter& g, bool dark) {
    const auto colour = [&](quint32 frmOptions::*light, quint32 frmOptions::*darkRole) {
        return Rgb(this->*(dark ? darkRole : light));
    };
    const QColor activity = colour(&frmOptions::ColorActivityBG, &frmOptions::ColorActivityBGD);
    const QColor meal = colour(&frmOptions::ColorMealBG, &frmOptions::ColorMealBGD);
    const QColor search = colour(&frmOptions::ColorSearch, &frmOptions::ColorSearchD);
    const QColor normal = colour(&frmOptions::ColorNormal, &frmOptions::ColorNormalD);
    const QColor warning = colour(&frmOptions::ColorWarning, &frmOptions::ColorWarningD);
    const QColor error = colour(&frmOptions::ColorError, &frmOptions::ColorErrorD);
    const QColor fallback = colour(&frmOptions::ColorDefault, &frmOptions::ColorDefaultD);
    const QColor smudge = colour(&frmOptions::ColorSmudge, &frmOptions::ColorSmudgeD);
    const QColor group = colour(&frmOptions::ColorGroup, &frmOptions::ColorGroupD);

    const int width = g.device() ? g.device()->width() : 0;
    const int height = g.device() ? g.device()->height() : 0;
    g.fillRect(0, 0, width, height, activity);
    g.setPen(QPen(dark ? QColor(Qt::white) : QColor(Qt::black), 1));

    const int h = int(GridPainter::LineHeight(g));
    // Two text lines plus 8. With h = 15, R is 38: the top row lies between the lines at 5 and 43,
    // its baselines fall at 20 and 35, and 8 remain below the second for descenders.
    const int R = 2 * h + 8;
    RowHeight = R;

    for (int x : {10, 85, 160}) g.drawLine(x, 0, x, 3 * R + 10);
    for (int y : {5, 5 + R, 5 + 2 * R, 5 + 3 * R}) g.drawLine(0, y, 170, y);

    // Each fill starts one past its lines and stops one short of the next, so the lines stay
    // visible. With R = 38 this one covers x 86 to 159 and y 44 to 80, between lines at 85, 160,
    // 43 and 81.
    g.fillRect(86, R + 6, 74, R - 1, meal);
    g.fillRect(11, 2 * R + 6, 74, R - 1, search);

    // A search hit changes the background only; its text keeps the normal colour.
    g.setPen(normal);
    DrawCellText(g, QStringLiteral("Archery"), 12, 2 * R + 5 + h);
    DrawCellText(g, QStringLiteral("(Search Hit)"), 12, 2 * R + 5 + 2 * h);

    // The connector joins the two cells of a continued event across the line between them.
    GridMarks::BottomSmudge(g, QPointF(32.5, R - 9), smudge);

    g.setPen(normal);
    DrawCellText(g, QStringLiteral("Basketball"), 12, h + 5);
    DrawCellText(g, QStringLiteral("(Normal)"), 12, 2 * h + 5);

    // Uses the same x as the mark above, so the two halves line up, and is drawn before the
    // warning text so that the text stays on top.
    GridMarks::TopSmudge(g, QPointF(32.5, R + 5), smudge);

    g.setPen(warning);
    DrawCellText(g, QStringLiteral("Basketball"), 12, R + h + 5);
    DrawCellText(g, QStringLiteral("(Warning)"), 12, R + 2 * h + 5);

    g.setPen(fallback);
    DrawCellText(g, QStringLiteral("Movie"), 87, h + 5);
    DrawCellText(g, QStringLiteral("(Default)"), 87, 2 * h + 5);

    // This cell lies on the meal fill, so the preview also shows how error text reads against that
    // background.
    g.setPen(error);
    DrawCellText(g, QStringLiteral("Food Fight"), 87, R + h + 5);
    DrawCellText(g, QStringLiteral("(Error)"), 87, R + 2 * h + 5);

    GridMarks::Group(g, QPointF(143, 12), group, true);
}
