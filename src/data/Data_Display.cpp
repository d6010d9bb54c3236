#include "data/Data_Doors.h"
#include "data/Data_Display.h"

#include "util/Util5.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace Data {

namespace {

// Qt 6.4 cannot ask the system for its colour scheme; a dark appearance shows as text lighter than its window.
bool SystemIsDark() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

}  // namespace

bool IsDarkMode() {
    return Display.DarkModeSystem ? SystemIsDark() : Display.DarkMode;
}

quint32 GetColor(qint64 role) {
    const bool dark = IsDarkMode();
    switch (role) {
        case 100:
            return dark ? 0xFFFFFF : 0x000000;
        case 101:
            return dark ? Display.GridColorActivityBGD : Display.GridColorActivityBG;
        case 102:
            return dark ? Display.GridColorMealBGD : Display.GridColorMealBG;
        case 103:
            return dark ? Display.GridColorSearchD : Display.GridColorSearch;
        case 200:
            return dark ? Display.GridColorNormalD : Display.GridColorNormal;
        case 204:
            return dark ? Display.GridColorWarningD : Display.GridColorWarning;
        case 205:
            return dark ? Display.GridColorDefaultD : Display.GridColorDefault;
        case 206:
            return dark ? Display.GridColorErrorD : Display.GridColorError;
        case 307:
            return dark ? Display.GridColorSmudgeD : Display.GridColorSmudge;
        case 308:
            return dark ? Display.GridColorGroupD : Display.GridColorGroup;
        default:
            return 0x000000;
    }
}

QString MenuAmpersand(const QString& text) {
    QString s = text;
    return s.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString GetPName(const QString& first, const QString& last, const QString& paren) {
    constexpr qsizetype kMax = 20;
    const QString initial = first.left(1) + QLatin1Char('.');
    QString name = initial + last;
    if (!paren.isEmpty()) name += QStringLiteral(" (") + paren + QLatin1Char(')');
    if (name.size() <= kMax) return name;
    name.remove(QLatin1Char(' '));
    if (name.size() <= kMax) return name;
    name.remove(QLatin1Char('-')).remove(QLatin1Char('\''));
    if (name.size() <= kMax) return name;
    if (paren.isEmpty()) return initial + last.left(18);
    // A parenthesis of more than 16 characters leaves no room for the last name; it is cut itself so the name
    // still fits the 20 characters of PName.
    const QString shownParen = paren.left(16);
    return initial + last.left(16 - shownParen.size()) + QLatin1Char('(') + shownParen + QLatin1Char(')');
}

bool ValidateInteger(const QString& text, const QString& label, qint64 low, qint64 high) {
    const double value = Util5::Val(text);
    if (value == std::floor(value) && value >= double(low) && value <= double(high)) return true;
    Util5::MessageBox(Util5::Icon::Stop, label + QStringLiteral(" must be a whole number between ") +
                                             QString::number(low) + QStringLiteral(" and ") + QString::number(high));
    return false;
}

}  // namespace Data

namespace DispUtil {

QString GetUserFullname(qint64 userID) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `Fullname` FROM user WHERE `UserID`=?"), {userID}) || rs.AtEnd())
        return QStringLiteral("(Unknown)");
    return rs.StringValue("Fullname");
}

QString FormatWhoWhen(qint64 userID, const QDateTime& date) {
    return GetUserFullname(userID) + QLatin1Char('\n') + Util5::ShortDateTime(date);
}

}  // namespace DispUtil
