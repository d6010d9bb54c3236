// Display helpers and the whole-number entry check. Part of the Data module; include app/Data.h.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Data {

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
