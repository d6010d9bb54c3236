// Display options, the grid colours, display helpers and the whole-number entry check.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Data {

// The display options and the grid colours: one object, read and written on the main thread; the reset gives a test a
// fresh one.
struct DisplayOptions {
    // ---- Display options ----
    qint64 SearchTimerPeriod = 500;
    qint64 GridHoverTimer = 750;
    // Wide enough for a period name such as "Afternoon" in the system font, and still eight day columns in the
    // main window at its design size.
    qint64 GridMarginWidth = 70;
    qint64 GridColumnWidth = 95;
    qint64 GridRowHeight = 0;
    qint64 GridHeadingHeight = 12;
    bool ShowMeals = false;
    bool ShowHidden = false;
    bool ShowGroup = false;
    bool AutoRefresh = false;
    bool TabsShowClose = true;
    bool RestoreTabs = true;
    bool DarkMode = false;
    bool DarkModeSystem = true;
    bool ShowOutOfCamp = false;

    // ---- Grid colours, light and dark (0xRRGGBB) ----
    quint32 GridColorActivityBG = 0xFFFFFF;
    quint32 GridColorActivityBGD = 0x000000;
    quint32 GridColorMealBG = 0xF2F2F2;
    quint32 GridColorMealBGD = 0x4A4A4A;
    quint32 GridColorNormal = 0x000000;
    quint32 GridColorNormalD = 0xFFFFFF;
    quint32 GridColorDefault = 0x0000FF;
    quint32 GridColorDefaultD = 0x80FFFF;
    quint32 GridColorWarning = 0x555555;
    quint32 GridColorWarningD = 0xBB77FF;
    quint32 GridColorError = 0xFF0000;
    quint32 GridColorErrorD = 0xFF0000;
    quint32 GridColorSmudge = 0xFFFFBB;
    quint32 GridColorSmudgeD = 0x888800;
    quint32 GridColorGroup = 0x009900;
    quint32 GridColorGroupD = 0x55FF55;
    quint32 GridColorSearch = 0xFFB878;
    quint32 GridColorSearchD = 0x7B593A;
};
inline DisplayOptions Display;
inline void ResetDisplay() {
    Display = DisplayOptions{};
}

// True when the grid draws with its dark colours: the system's appearance while DarkModeSystem is set,
// else the DarkMode option.
bool IsDarkMode();
// The grid colour (0xRRGGBB) of a colour role in the current light or dark palette; black for unknown roles.
quint32 GetColor(qint64 role);

// Every "&" doubled, so a caption shows the ampersand instead of taking it as a shortcut mark.
// Where it applies: captions of menus, menu-like popups and buttons take the doubled form; items of combo boxes
// and list boxes carry the plain text, since Qt shows "&" there as it is.
QString MenuAmpersand(const QString& text);

// A person's short name of at most 20 characters: "J.Smith", "J.Smith (Pine)", shortened step by step.
QString GetPName(const QString& first, const QString& last, const QString& paren);

// True when the text starts with a whole number from low to high (no number reads as 0); otherwise tells the user
// "<label> must be a whole number between <low> and <high>" and returns False.
bool ValidateInteger(const QString& text, const QString& label, qint64 low, qint64 high);

}  // namespace Data

namespace DispUtil {

// The user's Fullname; "(Unknown)" when the query fails or no user has the ID.
QString GetUserFullname(qint64 userID);
// The user's full name, a line end and the short date and time: the "changed by" text of the record editors.
QString FormatWhoWhen(qint64 userID, const QDateTime& date);

}  // namespace DispUtil
