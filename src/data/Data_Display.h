// Display options, the grid colours, display helpers and the whole-number entry check.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Data {

// ---- Display options ----
inline qint64 SearchTimerPeriod = 500;
inline qint64 GridHoverTimer = 750;
// Wide enough for a period name such as "Afternoon" in the system font, and still eight day columns in the
// main window at its design size.
inline qint64 GridMarginWidth = 70;
inline qint64 GridColumnWidth = 95;
inline qint64 GridRowHeight = 0;
inline qint64 GridHeadingHeight = 12;
inline bool ShowMeals = false;
inline bool ShowHidden = false;
inline bool ShowGroup = false;
inline bool AutoRefresh = false;
inline bool TabsShowClose = true;
inline bool RestoreTabs = true;
inline bool DarkMode = false;
inline bool DarkModeSystem = true;
inline bool ShowOutOfCamp = false;

// ---- Grid colours, light and dark (0xRRGGBB) ----
inline quint32 GridColorActivityBG = 0xFFFFFF;
inline quint32 GridColorActivityBGD = 0x000000;
inline quint32 GridColorMealBG = 0xF2F2F2;
inline quint32 GridColorMealBGD = 0x4A4A4A;
inline quint32 GridColorNormal = 0x000000;
inline quint32 GridColorNormalD = 0xFFFFFF;
inline quint32 GridColorDefault = 0x0000FF;
inline quint32 GridColorDefaultD = 0x80FFFF;
inline quint32 GridColorWarning = 0x555555;
inline quint32 GridColorWarningD = 0xBB77FF;
inline quint32 GridColorError = 0xFF0000;
inline quint32 GridColorErrorD = 0xFF0000;
inline quint32 GridColorSmudge = 0xFFFFBB;
inline quint32 GridColorSmudgeD = 0x888800;
inline quint32 GridColorGroup = 0x009900;
inline quint32 GridColorGroupD = 0x55FF55;
inline quint32 GridColorSearch = 0xFFB878;
inline quint32 GridColorSearchD = 0x7B593A;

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
