// Special Processing's records: the season-wide actions that cannot be undone, as statement lists with their log
// lines, staff promotion, and the deletion of every camper-side person and every temporary event.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace Events::Special {

// What promotion makes of a person of a kind: the new kind, the former-CIT and veteran flags where they change
// (-1 keeps the stored value), and whether the person's parents' permissions go.
struct Promotion {
    qint64 kind = 0;
    qint64 xcit = -1;
    qint64 veteran = -1;
    bool dropPermissions = false;
};
Promotion Promote(qint64 kind);

// The explanation beside the promotion button, built from the camp words.
QString PromotionText(const QString& caWord, const QString& citWord, const QString& bunkWord, const QString& unitWord);

// How a like action orders its log line, statements and completion box.
enum class Order {
    Common,       // log, every statement (a failure goes on), box
    LogAfter,     // the first statement, log, the others, box
    SuccessOnly,  // the statements stop at a failure; only after success the log line and the box
    BoxOnSuccess  // log, the statements stop at a failure; the box only after success
};

// One like action: its question, log title, statements (each bound to values) and completion message.
// "<unit>" in the texts stands for the camp's unit word.
struct LikeAction {
    QString button;
    QString question;
    QString logTitle;
    QStringList statements;
    QString completion;
    Order order = Order::Common;
    bool medical = false;
    QVariantList values{};
};
// The nineteen like actions, by button name.
const QList<LikeAction>& LikeActions();

// Runs the action's statements with its log line titled logTitle, in the action's order; true when the completion
// box is due (every statement ran, or the action goes on past a failure).
bool RunStatements(const LikeAction& action, const QString& logTitle);

// Deleting every camper-side person (campers, CITs and CAs) with every row that names one.
const LikeAction& DeleteAllCampersAction();
// How many medications camper-side persons hold; nullopt when the read failed (the door has told the user).
std::optional<qint64> CamperSideMedications();

// Deletes every temporary event with the rows that name one, after its log line; chain links of other events to
// one are cleared first. True when the events were deleted; false when a door failed (it stops there).
bool DeleteTempEvents();

// The number of persons promotion takes on: active, and not default staff; nullopt when the read failed.
std::optional<qint64> PromotionCount();
// Promotes them after the log line, one after the other; step is told the number promoted so far after each.
// False when a door failed (it stops there).
bool PromoteStaff(const std::function<void(qint64 promoted)>& step);

}  // namespace Events::Special
