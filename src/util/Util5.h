// Message boxes and small shared helpers.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace Util5 {

// The picture of a message box. Plain enumerators, so they pass as the box's number.
namespace Icon {
enum Kind : qint64 { Plain = -1, Note = 0, Caution = 1, Stop = 2, Question = 3 };
}

// The buttons of a message box by position: what MessageBox returns and what defaultButton names.
namespace Button {
enum Number : qint64 { Closed = 0, First = 1, Second = 2, Third = 3 };
}

// The captions of a box's buttons and the one Return presses. An empty caption hides its button, except the
// first, which then reads "OK". The third button answers Escape, so a set puts "Cancel" there when it can.
struct ButtonSet {
    const char* caption1 = "";
    const char* caption2 = "";
    const char* caption3 = "";
    qint64 defaultButton = Button::First;

    static const ButtonSet OK;
    static const ButtonSet YesNo;
    static const ButtonSet SaveCancel;
    static const ButtonSet DeleteCancel;
    static const ButtonSet ScheduleSkip;
    static const ButtonSet UpgradeCancel;
    // "Cancel" the default, so Return cancels: the initialisation destroys data.
    static const ButtonSet InitializeCancel;
    static const ButtonSet QuitNewDatabaseTryAgain;
};
inline constexpr ButtonSet ButtonSet::OK{"OK"};
inline constexpr ButtonSet ButtonSet::YesNo{"Yes", "No"};
inline constexpr ButtonSet ButtonSet::SaveCancel{"Save", "", "Cancel"};
inline constexpr ButtonSet ButtonSet::DeleteCancel{"Delete", "", "Cancel"};
inline constexpr ButtonSet ButtonSet::ScheduleSkip{"Schedule", "Skip"};
inline constexpr ButtonSet ButtonSet::UpgradeCancel{"Upgrade", "Cancel"};
inline constexpr ButtonSet ButtonSet::InitializeCancel{"Initialize Data", "", "Cancel", Button::Third};
inline constexpr ButtonSet ButtonSet::QuitNewDatabaseTryAgain{"Quit", "New Database", "Try Again"};

// Shows a modal message box and returns the Button number pressed, Button::Closed when it closed without one.
// icon: an Icon kind. An empty caption1 gives "OK"; an empty caption2 or caption3 hides that button.
// defaultButton names the button Return presses; button 3 answers Escape unless it is the default.
qint64 MessageBox(qint64 icon, const QString& message, const QString& explanation = QString(),
                  const QString& caption1 = QString(), const QString& caption2 = QString(),
                  const QString& caption3 = QString(), qint64 defaultButton = Button::First);
// The same with one of the button sets.
qint64 MessageBox(qint64 icon, const QString& message, const QString& explanation, const ButtonSet& buttons);
// How many message boxes the program has shown so far: a caller can tell whether the user was told something
// meanwhile.
qint64 BoxesShown();

// The program's version text from its first decimal digit on; empty when it holds no digit.
QString AppVersion();

// ---- Numbers in text ----

// The number a text begins with: optional blanks, an optional sign, digits with an optional fraction, or "&h"
// and hexadecimal digits; 0 when the text does not begin with a number.
double Val(const QString& text);
// Val cut toward zero to a whole number (held to the range of qint64).
qint64 ValInteger(const QString& text);

// ---- Text, list and lookup helpers ----

// The word unchanged for a count of 1, else its English plural ("days", "boxes", "activities").
QString Plural(const QString& word, qint64 count);
// The number with its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 21st, 111th.
QString Ordinal(qint64 number);
// Raw bytes from outside (database, files, network) read as UTF-8; a QString is already decoded and comes back
// unchanged.
QString E8(const QByteArray& bytes);
QString E8(const QString& text);
// An activity's name and its event type's name as a reader sees them: one blank between, none when either is
// empty or the two already meet at a blank ("Canoeing Signup", "Canoeing").
QString ActivityWithType(const QString& activity, const QString& type);
// The IDs of two comma-separated lists whose total count over both lists is not 2, ascending. Elements read as
// their leading number (none: 0); an empty list text has no elements.
QList<qint64> CompareLists(const QString& first, const QString& second);
// The lookups that read the database or the camp calendar are in data/Data_Lookups.h.

// ---- Dates and times ----
// Written from the value's own calendar date and clock time, never converted to another time zone. An invalid
// (absent) date gives an empty text.

// "M/d/yyyy" in every locale, e.g. 7/4/2024.
QString ShortDate(const QDateTime& date);
QString ShortDate(const QDate& date);
// The locale's long date style, without a time.
QString LongDate(const QDateTime& date);
QString LongDate(const QDate& date);
// The locale's short time style, without a date.
QString ShortTime(const QDateTime& date);
// ShortDate, one blank, ShortTime.
QString ShortDateTime(const QDateTime& date);
// "Thu 7/4/2024".
QString ShortDayDate(const QDateTime& date);
QString ShortDayDate(const QDate& date);
// "7/4".
QString MicroDate(const QDateTime& date);
QString MicroDate(const QDate& date);
bool LeapYear(const QDateTime& date);
bool LeapYear(const QDate& date);
// The typed text read as a local date (and time, when one follows the date); the current date and time when it
// reads as no date, the empty text included.
QDateTime GetDate(const QString& text);
// True for an empty text or one that reads as a date. Otherwise False, after telling the user unless quiet.
bool ValidateDate(const QString& text, const QString& label, bool quiet);

}  // namespace Util5
