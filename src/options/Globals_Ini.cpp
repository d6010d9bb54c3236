#include "options/Globals.h"

#include "options/Connections.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Display.h"
#include "data/Data_Calendar.h"
#include "data/Data_Cipher.h"
#include "data/DispUtil.h"
#include "options/PrintSettings.h"
#include "platform/Paths.h"
#include "util/Util5.h"
#include "util/Util5_VersionCheck.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace Globals {

namespace {

// Ranges the grid, the timers and the report pages can live with; a hand-edited file may hold anything.
constexpr qint64 kGridMarginWidthMin = 10;
constexpr qint64 kGridMarginWidthMax = 150;
constexpr qint64 kGridColumnWidthMin = 10;
constexpr qint64 kGridColumnWidthMax = 300;
constexpr qint64 kFontSizeMin = 8;
constexpr qint64 kFontSizeMax = 36;
constexpr qint64 kTimerMin = 200;
// Report destinations 1 printer .. 6 PDF file; 7, a canvas, exists only for the call that hands one over, so a
// remembered 7 would send the next report nowhere. Orientations: 10 automatic, 11 portrait, 12 landscape.
constexpr qint64 kPrintToFirst = 1;
constexpr qint64 kPrintToLast = 6;
constexpr qint64 kPrintToScreen = 2;
constexpr qint64 kOrientationAutomatic = 10;
constexpr qint64 kOrientationLandscape = 12;
// Only written back, never used: the bounds just keep a damaged file from carrying absurd numbers forward.
constexpr qint64 kMaxDisplaysMax = 100;
constexpr qint64 kDisplayHoldTimeMax = 86400;
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();
// Camp days and weeks far beyond any season; keeps the week arithmetic away from overflow.
constexpr qint64 kDayLimit = 100000;
constexpr double kDefaultMargin = 0.5;
constexpr qsizetype kSetDaysRows = 18;

// B Boolean, N number at the start of the text, I whole decimal integer, C colour, D date, M margin, T text.
enum class Form { B, N, I, C, D, M, T };
using Target = std::variant<bool*, qint64*, quint32*, QDateTime*, double*, QString*>;

struct Key {
    const char* name;  // as written; read without regard to letter case
    Form form;
    Target target;
    qint64 low = -kNoLimit;
    qint64 high = kNoLimit;
    // Outside low..high the line is taken as damaged and passed over, instead of being held to the range.
    bool skipOutside = false;
    // For a code, a value outside low..high means nothing, and the nearest end would be a guess: it becomes this.
    std::optional<qint64> outsideAs = std::nullopt;
};

// The keys of [Options], in the order written.
const std::vector<Key>& OptionsKeys() {
    static const std::vector<Key> keys = {
        {"SearchTimerPeriod", Form::N, &Data::Display.SearchTimerPeriod, kTimerMin},
        {"PrintTo", Form::N, &Data::Session.PrintTo, kPrintToFirst, kPrintToLast, false, kPrintToScreen},
        {"Orientation", Form::N, &Globals::Print.PreferredOrientation, kOrientationAutomatic, kOrientationLandscape,
         false, kOrientationAutomatic},
        {"MaxDisplays", Form::N, &DispUtil::display.MaxDisplays, 1, kMaxDisplaysMax},
        {"DisplayHoldTime", Form::N, &DispUtil::display.DisplayHoldTime, 0, kDisplayHoldTimeMax},
        {"GridMarginWidth", Form::N, &Data::Display.GridMarginWidth, kGridMarginWidthMin, kGridMarginWidthMax},
        {"GridColumnWidth", Form::N, &Data::Display.GridColumnWidth, kGridColumnWidthMin, kGridColumnWidthMax},
        {"GridHoverTimer", Form::N, &Data::Display.GridHoverTimer, kTimerMin},
        {"AutoRefresh", Form::B, &Data::Display.AutoRefresh},
        {"ShowGroup", Form::B, &Data::Display.ShowGroup},
        {"DarkMode", Form::B, &Data::Display.DarkMode},
        {"DarkModeSystem", Form::B, &Data::Display.DarkModeSystem},
        {"TabsShowClose", Form::B, &Data::Display.TabsShowClose},
        {"GridColorActivityBG", Form::C, &Data::Display.GridColorActivityBG},
        {"GridColorMealBG", Form::C, &Data::Display.GridColorMealBG},
        {"GridColorNormal", Form::C, &Data::Display.GridColorNormal},
        {"GridColorDefault", Form::C, &Data::Display.GridColorDefault},
        {"GridColorWarning", Form::C, &Data::Display.GridColorWarning},
        {"GridColorError", Form::C, &Data::Display.GridColorError},
        {"GridColorSmudge", Form::C, &Data::Display.GridColorSmudge},
        {"GridColorGroup", Form::C, &Data::Display.GridColorGroup},
        {"GridColorSearch", Form::C, &Data::Display.GridColorSearch},
        {"GridColorActivityBGD", Form::C, &Data::Display.GridColorActivityBGD},
        {"GridColorMealBGD", Form::C, &Data::Display.GridColorMealBGD},
        {"GridColorNormalD", Form::C, &Data::Display.GridColorNormalD},
        {"GridColorDefaultD", Form::C, &Data::Display.GridColorDefaultD},
        {"GridColorWarningD", Form::C, &Data::Display.GridColorWarningD},
        {"GridColorErrorD", Form::C, &Data::Display.GridColorErrorD},
        {"GridColorSmudgeD", Form::C, &Data::Display.GridColorSmudgeD},
        {"GridColorGroupD", Form::C, &Data::Display.GridColorGroupD},
        {"GridColorSearchD", Form::C, &Data::Display.GridColorSearchD},
        {"ShowDebugInfo", Form::B, &Data::Session.ShowDebugInfo},
        {"ShowDebugSQL", Form::B, &Data::Session.ShowDebugSQL},
        {"ShowDebugLog", Form::B, &Data::Session.ShowDebugLog},
        {"ShowOutOfCamp", Form::B, &Data::Display.ShowOutOfCamp},
        {"RestoreTabs", Form::B, &Data::Display.RestoreTabs},
        {"UpdatesChecked", Form::D, &Data::Session.UpdatesChecked},
    };
    return keys;
}

// The keys of [Context], in the order written.
const std::vector<Key>& ContextKeys() {
    static const std::vector<Key> keys = {
        {"DayBegin", Form::I, &Data::Days.DayBegin, -kDayLimit, kDayLimit, true},
        {"DayEnd", Form::I, &Data::Days.DayEnd, -kDayLimit, kDayLimit, true},
        {"ShowMeals", Form::B, &Data::Display.ShowMeals},
        {"ShowHiddenEvents", Form::B, &Data::Display.ShowHidden},
        {"SkillSourceIndex", Form::N, &Data::Session.SkillSourceIndex},
        {"StaffSelect_radActive", Form::N, &Data::Session.StaffSelect_radActive_Value},
        {"StaffSelect_radContract", Form::N, &Data::Session.StaffSelect_radContract_Value},
        {"StaffSelect_radUpdate", Form::N, &Data::Session.StaffSelect_radUpdate_Value},
        {"StaffSelect_ByFirst", Form::B, &Data::Session.StaffSelect_ByFirst},
    };
    return keys;
}

// The keys of [Print] (and of [Margins] in older files), in the order written.
const std::vector<Key>& PrintKeys() {
    static const std::vector<Key> keys = {
        {"Top", Form::M, &Globals::Print.MarginTop},
        {"Bottom", Form::M, &Globals::Print.MarginBottom},
        {"Left", Form::M, &Globals::Print.MarginLeft},
        {"Right", Form::M, &Globals::Print.MarginRight},
        {"FontName", Form::T, &Globals::Print.PrinterFontName},
        {"FontSize", Form::I, &Globals::Print.PrinterFontSize, kFontSizeMin, kFontSizeMax},
        {"LabelsInbox", Form::T, &Globals::Print.LabelsInbox},
    };
    return keys;
}

const Key* FindKey(const std::vector<Key>& keys, const QString& upperName) {
    for (const Key& k : keys)
        if (upperName.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

bool ReadBool(const QString& value) {
    return value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

// A whole decimal integer and nothing else (blanks around it aside).
std::optional<qint64> ReadStrict(const QString& value) {
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

double SoundMargin(double margin) {
    // A margin of 0 or less leaves the report no room to print in.
    return std::isfinite(margin) && margin > 0 ? margin : kDefaultMargin;
}

// A value holds no tab or line break: either would split it into fields or lines of their own.
QString OneField(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return out;
}

qint64 Bounded(const Key& k, qint64 n) {
    if (n >= k.low && n <= k.high) return n;
    return k.outsideAs ? *k.outsideAs : std::clamp(n, k.low, k.high);
}

// Sets the key's property from its value; a value that does not fit the form leaves the property as it was.
void ReadKey(const Key& k, const QString& value) {
    switch (k.form) {
        case Form::B:
            *std::get<bool*>(k.target) = ReadBool(value);
            break;
        case Form::N:
            *std::get<qint64*>(k.target) = Bounded(k, Util5::ValInteger(value));
            break;
        case Form::I:
            if (const auto n = ReadStrict(value)) {
                if (k.skipOutside && (*n < k.low || *n > k.high)) break;
                *std::get<qint64*>(k.target) = Bounded(k, *n);
            }
            break;
        case Form::C:
            *std::get<quint32*>(k.target) = quint32(Util5::ValInteger(value));
            break;
        case Form::D: {
            const QString text = value.trimmed();
            QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!when.isValid()) {
                const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
                if (day.isValid()) when = QDateTime(day, QTime(0, 0));
            }
            if (when.isValid()) *std::get<QDateTime*>(k.target) = when;
            break;
        }
        case Form::M:
            *std::get<double*>(k.target) = SoundMargin(Util5::Val(value));
            break;
        case Form::T:
            *std::get<QString*>(k.target) = value;
            break;
    }
}

QString MarginText(double margin) {
    // Negative margins go out as the default; 0 is kept, the reader turns it into the default itself.
    if (!std::isfinite(margin) || margin < 0) margin = kDefaultMargin;
    if (margin == 0) margin = 0;  // no "-0"
    // Fixed notation: the reader takes no exponent.
    return QString::number(margin, 'f', QLocale::FloatingPointShortest);
}

QString ColourText(quint32 colour) {
    return QStringLiteral("&h") + QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

QString WriteKey(const Key& k) {
    switch (k.form) {
        case Form::B:
            return *std::get<bool*>(k.target) ? QStringLiteral("True") : QStringLiteral("False");
        case Form::N:
        case Form::I:
            return QString::number(Bounded(k, *std::get<qint64*>(k.target)));
        case Form::C:
            return ColourText(*std::get<quint32*>(k.target));
        case Form::D:
            return std::get<QDateTime*>(k.target)->date().toString(QStringLiteral("yyyy-MM-dd"));
        case Form::M:
            return MarginText(*std::get<double*>(k.target));
        case Form::T:
            return OneField(*std::get<QString*>(k.target));
    }
    return QString();
}

// The maker's site as the version check joins names to it: with its closing "/".
QString SiteAddress(const QString& value) {
    const QString site = value.trimmed();
    return site.isEmpty() || site.endsWith(QLatin1Char('/')) ? site : site + QLatin1Char('/');
}

// ---- The automatic-login values: enciphered under the empty key, the form older files and the signup
// application share ----

QString EncipherAutologin(const QString& value) {
    return QStringLiteral("==") + QString::fromLatin1(Data::rc4(value.toUtf8(), QString()).toBase64());
}

QString DecipherAutologin(const QString& value) {
    // Files written before the values were enciphered hold them as they are.
    if (!value.startsWith(QStringLiteral("=="))) return value;
    return QString::fromUtf8(Data::rc4(QByteArray::fromBase64(value.mid(2).toLatin1()), QString()));
}

// ---- Reading, section by section ----

struct Reader {
    static void Autologin(const QString& key, const QString& value) {
        if (key == QLatin1String("USERNAME")) Data::Session.AutologinUsername = value;
        if (key == QLatin1String("PASSWORD")) Data::Session.AutologinPassword = DecipherAutologin(value);
        if (key == QLatin1String("VALIDATION")) Data::Session.AutologinValidate = DecipherAutologin(value);
    }

    static void FirstTime(const QString& key, const QString& value) {
        if (key == QLatin1String("RUN")) Data::Session.FirstTimeRun = ReadBool(value);
        if (key == QLatin1String("UNDO INFO")) Data::Session.FirstTimeUndoInfo = ReadBool(value);
        if (key == QLatin1String("OPTIONS INFO")) Data::Session.FirstTimeOptions = ReadBool(value);
    }

    static void Tabs(const QString& key, const QString& value) {
        if (key == QLatin1String("DBID")) Data::Session.RestoreTabsDBID = value;
        if (key == QLatin1String("USERID"))
            if (const auto n = ReadStrict(value)) Data::Session.RestoreTabsUser = *n;
        if (key == QLatin1String("TAB")) Data::Session.TabSaveInfo.append(value);
    }

    static void Context(const QString& key, const QString& value) {
        const Key* k = FindKey(ContextKeys(), key);
        if (!k) return;
        ReadKey(*k, value);
        if (key == QLatin1String("DAYBEGIN")) Data::Days.WeekBegin = Data::CampWeek(Data::Days.DayBegin);
        if (key == QLatin1String("DAYEND")) Data::Days.WeekEnd = Data::CampWeek(Data::Days.DayEnd);
    }

    void Database(const QString& key, const QString& value) {
        if (key == QLatin1String("CONNECT")) {
            App::DatabaseConnectionIndex = Util5::ValInteger(value);
            return;
        }
        if (key == QLatin1String("CAFILE")) {
            App::DatabaseCAFile = value;
            return;
        }
        // Each marked entry is enciphered under the key of its own slot, whatever entries come before it.
        const qint64 slot = Util5::ValInteger(key);
        if (slot < 1 || slot > App::MaxConnections) return;
        App::DatabaseConnection[size_t(slot)] = App::DecodeConnectionEntry(slot, value);
    }

    static void SetDays(const QStringList& fields) {
        if (fields.size() < 3) return;
        const auto row = ReadStrict(fields[0]);
        const auto first = ReadStrict(fields[1]);
        const auto last = ReadStrict(fields[2]);
        if (!row || !first || !last || *row < 0 || *row >= kSetDaysRows) return;
        if (qAbs(*first) > kDayLimit || qAbs(*last) > kDayLimit) return;
        Data::Days.SetDaysValues[size_t(*row)] = {*first, *last};
        if (fields.size() >= 4) Data::Days.SetDaysLabels[size_t(*row)] = fields[3];
    }

    // Older files remembered ranges as weeks, "2-3"; they become the camp days of those weeks.
    static void SetWeeks(const QString& key, const QString& value) {
        const auto row = ReadStrict(key);
        const qsizetype dash = value.indexOf(QLatin1Char('-'));
        if (!row || *row < 0 || *row >= kSetDaysRows || dash < 0) return;
        const auto firstWeek = ReadStrict(value.left(dash));
        const auto lastWeek = ReadStrict(value.mid(dash + 1));
        if (!firstWeek || !lastWeek || qAbs(*firstWeek) > kDayLimit || qAbs(*lastWeek) > kDayLimit) return;
        Data::Days.SetDaysValues[size_t(*row)] = {(*firstWeek - 1) * 7, (*lastWeek - 1) * 7 + 6};
    }

    void Line(const QString& section, const QStringList& fields) {
        const QString key = fields[0].toUpper();
        const QString value = fields.value(1);
        if (section == QLatin1String("AUTOLOGIN")) {
            Autologin(key, value);
        } else if (section == QLatin1String("FIRST TIME")) {
            FirstTime(key, value);
        } else if (section == QLatin1String("OPTIONS")) {
            if (key == QLatin1String("UPDATESITE")) {
                Util5::UpdateSite = SiteAddress(value);
                return;
            }
            if (const Key* k = FindKey(OptionsKeys(), key)) ReadKey(*k, value);
        } else if (section == QLatin1String("TABS")) {
            Tabs(key, value);
        } else if (section == QLatin1String("CONTEXT")) {
            Context(key, value);
        } else if (section == QLatin1String("DATABASE")) {
            Database(key, value);
        } else if (section == QLatin1String("MARGINS") || section == QLatin1String("PRINT")) {
            if (const Key* k = FindKey(PrintKeys(), key)) ReadKey(*k, value);
        } else if (section == QLatin1String("SET DAYS")) {
            SetDays(fields);
        } else if (section == QLatin1String("SET WEEKS")) {
            SetWeeks(key, value);
        }
    }
};

// ---- Writing ----

struct Writer {
    QByteArray text;

    void Line(const QString& line) { text += line.toUtf8() + '\n'; }
    void Header(const QString& name, bool blankBefore = true) {
        if (blankBefore) text += '\n';
        Line(QLatin1Char('[') + name + QLatin1Char(']'));
    }
    void Pair(const QString& key, const QString& value) { Line(key + QLatin1Char('\t') + value); }
    void Keys(const std::vector<Key>& keys) {
        for (const Key& k : keys) Pair(QLatin1String(k.name), WriteKey(k));
    }
};

QByteArray OptionsText(bool sort) {
    Writer w;
    if (!Data::Session.AutologinUsername.isEmpty()) {
        w.Header(QStringLiteral("Autologin"), false);
        w.Pair(QStringLiteral("Username"), OneField(Data::Session.AutologinUsername));
        w.Pair(QStringLiteral("Password"), EncipherAutologin(Data::Session.AutologinPassword));
        w.Pair(QStringLiteral("Validation"), EncipherAutologin(Data::Session.AutologinValidate));
    }

    w.Header(QStringLiteral("First Time"));
    w.Pair(QStringLiteral("Run"), QStringLiteral("False"));
    w.Pair(QStringLiteral("Undo Info"),
           Data::Session.FirstTimeUndoInfo ? QStringLiteral("True") : QStringLiteral("False"));
    w.Pair(QStringLiteral("Options Info"),
           Data::Session.FirstTimeOptions ? QStringLiteral("True") : QStringLiteral("False"));

    w.Header(QStringLiteral("Options"));
    w.Keys(OptionsKeys());
    // Most installations have no update site: their files stay without the key.
    if (!Util5::UpdateSite.isEmpty()) w.Pair(QStringLiteral("UpdateSite"), OneField(Util5::UpdateSite));

    if (Data::Display.RestoreTabs) {
        w.Header(QStringLiteral("Tabs"));
        w.Pair(QStringLiteral("DBID"), OneField(Data::DBID));
        w.Pair(QStringLiteral("UserID"), QString::number(Data::Session.CurUser));
        for (const QString& tab : Data::Session.TabSaveInfo) w.Pair(QStringLiteral("Tab"), OneField(tab));
    }

    w.Header(QStringLiteral("Context"));
    w.Keys(ContextKeys());

    w.Header(QStringLiteral("Database"));
    if (sort) App::SortConnections();
    w.Pair(QStringLiteral("Connect"), QString::number(App::DatabaseConnectionIndex));
    // Every slot up to the last saved one, an empty one among them included, so a connection after a gap (a
    // hand-edited or older file) is kept.
    qint64 lastSaved = 0;
    for (qint64 slot = 1; slot <= App::MaxConnections; ++slot)
        if (!App::DatabaseConnection[size_t(slot)].isEmpty()) lastSaved = slot;
    for (qint64 slot = 1; slot <= lastSaved; ++slot)
        w.Pair(QString::number(slot), App::EncodeConnectionEntry(slot, App::DatabaseConnection[size_t(slot)]));
    if (!App::DatabaseCAFile.isEmpty()) w.Pair(QStringLiteral("CAFile"), OneField(App::DatabaseCAFile));

    w.Header(QStringLiteral("Set Days"));
    for (qsizetype row = 0; row < kSetDaysRows; ++row) {
        const auto& days = Data::Days.SetDaysValues[size_t(row)];
        if (days[0] == -1) continue;
        w.Line(QStringList{QString::number(row), QString::number(days[0]), QString::number(days[1]),
                           OneField(Data::Days.SetDaysLabels[size_t(row)])}
                   .join(QLatin1Char('\t')));
    }

    w.Header(QStringLiteral("Print"));
    w.Keys(PrintKeys());
    return w.text;
}

}  // namespace

QString OptionsFile() {
    return Paths::PreferencesFolder() + QStringLiteral("/Options.ini");
}

void ReadIni() {
    for (qsizetype row = 0; row < kSetDaysRows; ++row) {
        Data::Days.SetDaysValues[size_t(row)] = {-1, -1};
        Data::Days.SetDaysLabels[size_t(row)].clear();
    }

    QFile file(OptionsFile());
    if (file.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        Reader reader;
        QString section;
        for (const QString& raw : text.split(lineEnd)) {
            const QString line = raw.trimmed();
            if (line.isEmpty()) continue;
            if (line.startsWith(QLatin1Char('['))) {
                section = line.mid(1, line.size() - 2).toUpper();
                continue;
            }
            reader.Line(section, line.split(QLatin1Char('\t')));
        }
    }

    for (double* margin : {&Globals::Print.MarginTop, &Globals::Print.MarginBottom, &Globals::Print.MarginLeft,
                           &Globals::Print.MarginRight})
        *margin = SoundMargin(*margin);
}

bool WriteIni(bool sort) {
    if (!Data::Session.AppInitComplete) return true;
    const QByteArray text = OptionsText(sort);

    // Written beside the old file and renamed over it: a failed write never costs the saved connections. The
    // file holds credentials, so it is the owner's alone before anything is written into it.
    QSaveFile file(OptionsFile());
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(text) == text.size() && file.commit();
    if (written) return true;
    const QString reason = file.errorString();
    file.cancelWriting();
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to save the options file."), reason,
                      Util5::ButtonSet::OK);
    return false;
}

quint8 CBoolByte(bool value) {
    return value ? 1 : 0;
}

QString YesNo(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

}  // namespace Globals
