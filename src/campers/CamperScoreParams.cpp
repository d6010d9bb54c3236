/*
 * Turns the stored comma-separated text into score weights and back. Read fetches the text, or the
 * default, and passes it to Parse, which gives numbers for scoring; ReadTexts gives the raw fields
 * for editing, and Compose joins them again. Both readers fill missing fields from the same
 * default list.
 */
#include "campers/CamperScoreParams.h"

#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "util/Util5.h"

#include <QStringList>

namespace CamperScoreParams {

namespace {

// Fields 0 to 15 of the default text; field 16 is the opening date.
const QStringList kDefaults = QStringLiteral("2,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5").split(QLatin1Char(','));

constexpr int kCutoffField = 16;

// Only a field past the end takes a default; an empty one between two commas stays empty. The text
// "1,60" gives 60 for choice 1 and the default 35 for choice 2.
QString Field(const QStringList& fields, int index) {
    return index < fields.size() ? fields[index] : kDefaults.value(index);
}

qint64 Whole(const QStringList& fields, int index) {
    return Util5::ValInteger(Field(fields, index));
}

QString SqlDate(const QDateTime& date) {
    return date.date().toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

QString DefaultText(Policy policy) {
    if (policy == Policy::PerEvent) return QStringLiteral("1,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5");
    return QStringLiteral("2,50,35,20,10,9,8,4,6,5,100,-50,100,1.5,-50,-5,") + SqlDate(Data::Days.OpenDate);
}

void Parse(const QString& text, Policy policy, Weights& weights, qint64& cutoffDay) {
    const QStringList fields = text.split(QLatin1Char(','));
    const qint64 version = Util5::ValInteger(fields.value(0));
    // A version of 0 or below passes for the wizard but not for the per-event window.
    const bool take = policy == Policy::Wizard ? version <= 2 : (version == 1 || version == 2);
    if (take) {
        for (int choice = 1; choice <= 9; ++choice) weights.ScoreChoice[size_t(choice)] = Whole(fields, choice);
        weights.BaseScore = Whole(fields, 10);
        weights.PreviousTrip = Whole(fields, 11);
        weights.Permission = Whole(fields, 12);
        weights.AgeFactor = Util5::Val(Field(fields, 13));
        weights.NoShow = Whole(fields, 14);
        weights.FirstChoices = Whole(fields, 15);
    }
    cutoffDay = 0;
    if (policy == Policy::Wizard && version == 2) {
        // A version-2 text cut short lacks its cutoff: the opening date, as in the default text.
        const QDateTime cutoff =
            fields.size() > kCutoffField ? Util5::GetDate(fields[kCutoffField]) : Data::Days.OpenDate;
        cutoffDay = Data::CampDay(0, 0, cutoff);
    }
}

void Read(Policy policy, Weights& weights, qint64& cutoffDay) {
    Parse(Data::GetDatabaseParam(kParamName, DefaultText(policy)), policy, weights, cutoffDay);
}

void ReadTexts(const QString& text, FieldTexts& texts, QDate& cutoff) {
    const QStringList fields = text.split(QLatin1Char(','));
    const qint64 version = Util5::ValInteger(fields.value(0));
    texts.fill(QString());
    if (version <= 2)
        for (int i = 1; i < int(texts.size()); ++i) texts[size_t(i)] = Field(fields, i);
    // Set first, so that a value of another version, a short one or one with an unreadable date
    // keeps it.
    cutoff = Data::Days.OpenDate.date();
    if (version == 2 && fields.size() > kCutoffField) {
        const QDate stored = QDate::fromString(fields[kCutoffField], QStringLiteral("yyyy-MM-dd"));
        if (stored.isValid()) cutoff = stored;
    }
}

// Index 0 is skipped, as the leading 2 takes the version's place. Fifteen texts, each with its
// comma, put the date at field 16, where the readers look for it. A text must hold no comma, or
// the fields behind it shift by one.
QString Compose(const FieldTexts& texts, const QDate& cutoff) {
    QString value = QStringLiteral("2,");
    for (int i = 1; i < int(texts.size()); ++i) value += texts[size_t(i)] + QLatin1Char(',');
    return value + cutoff.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace CamperScoreParams
