// The weights of the request score, kept in the schedule as the parameter `CamperScheduleParameters`: one text of
// comma-separated fields (version, nine choice points, base, previous trip, permission, age factor, no-show, first
// choices and, from version 2, a cutoff date). One reader for every window that scores requests.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <array>

namespace CamperScoreParams {

inline const QString kParamName = QStringLiteral("CamperScheduleParameters");

struct Weights {
    std::array<qint64, 10> ScoreChoice{};  // by choice number; index 0 stays 0
    qint64 BaseScore = 0;
    qint64 PreviousTrip = 0;
    qint64 Permission = 0;
    double AgeFactor = 0.0;
    qint64 NoShow = 0;
    qint64 FirstChoices = 0;
};

// Who reads: the wizard takes weights from versions up to 2 and counts trips from a cutoff day; the requests
// window of one event takes them from versions 1 and 2 only and reads no cutoff.
enum class Policy { Wizard, PerEvent };

// The text used when the schedule holds no parameter: a whole version-2 text ending with the opening date for the
// wizard, the version-1 text for the per-event window.
QString DefaultText(Policy policy);

// Reads text into weights and cutoffDay. A version the policy does not take leaves weights as they are. A field
// that is missing takes its default; one that is not a number reads by its leading number (whole fields cut
// toward zero), so no stored text stops the reader. cutoffDay is the camp day of field 16 for a version-2 text
// read by the wizard (today when the field holds no date), else 0.
void Parse(const QString& text, Policy policy, Weights& weights, qint64& cutoffDay);

// Parse of the stored parameter, or of DefaultText when the schedule has none.
void Read(Policy policy, Weights& weights, qint64& cutoffDay);

// The fifteen weights as the configuration window shows and writes them: fields 1 to 15 at their own index
// (index 0 unused), as typed.
using FieldTexts = std::array<QString, 16>;

// The texts of a stored value for editing: versions up to 2 give fields 1 to 15 unchanged (a field missing from
// a short value takes its default), a later version gives none. The cutoff is field 16 of a version-2 value when
// it is an SQL date, else the opening date.
void ReadTexts(const QString& text, FieldTexts& texts, QDate& cutoff);

// The version-2 value of the texts and the cutoff, the one form ever written.
QString Compose(const FieldTexts& texts, const QDate& cutoff);

}  // namespace CamperScoreParams
