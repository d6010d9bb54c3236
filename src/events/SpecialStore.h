// Special Processing's records: the season-wide actions that cannot be undone, as statement lists with their log
// lines, staff promotion, and the deletion of every camper-side person and every temporary event.
#pragma once

#include "data/Data_Change.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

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

// Where a like action writes its log line among its statements. Each action is one unit: a failure stops it, stores
// none of it and drops its line, and the completion box comes only after success.
enum class Order {
    Common,         // log, every statement
    LogAfter,       // the first statement, log, the others
    SuccessOnly,    // every statement, then log
    BoxOnSuccess,   // as Common
    CursorAfterBox  // as Common, the wait cursor standing until the completion box is answered
};

// One statement of a like action: a change of a record table, or the program's own text (bound to the action's
// values when it has a "?").
struct ActionStep {
    // NOLINTBEGIN(google-explicit-constructor): an action lists its steps as they are
    ActionStep(const char* text) : sql(QString::fromUtf8(text)) {}
    ActionStep(QString text) : sql(std::move(text)) {}
    ActionStep(Data::Update change) : update(std::move(change)) {}
    ActionStep(Data::Delete change) : removal(std::move(change)) {}
    // NOLINTEND(google-explicit-constructor)
    QString sql;
    std::optional<Data::Update> update;
    std::optional<Data::Delete> removal;
};

// One like action: its question, log title, statements and completion message. "<unit>" in the texts stands for
// the camp's unit word.
struct LikeAction {
    QString button;
    QString question;
    QString logTitle;
    QList<ActionStep> statements;
    QString completion;
    Order order = Order::Common;
    bool medical = false;
    QVariantList values{};
    // The action removes tickets: every event is locked first, then the persons lockedPersons selects (bound to
    // values; none when empty), in the order every ticket writer locks them.
    bool locksEvents = false;
    QString lockedPersons{};
};
// The nineteen like actions, by button name.
const QList<LikeAction>& LikeActions();

// Runs the action's statements with its log line titled logTitle, in the action's order, as one unit: true when
// every statement was stored (the completion box is due); false when one failed and none of it is stored.
[[nodiscard]] bool RunStatements(const LikeAction& action, const QString& logTitle);

// Deleting every camper-side person (campers, CITs and CAs) with every row that names one.
const LikeAction& DeleteAllCampersAction();
// How many medications camper-side persons hold; nullopt when the read failed (the door has told the user).
std::optional<qint64> CamperSideMedications();

// Deletes every temporary event with the rows that name one, after its log line; chain links of other events to
// one are cleared first. True when the events were deleted; false when a door failed (it stops there).
[[nodiscard]] bool DeleteTempEvents();

// The number of persons promotion takes on: active, and not default staff; nullopt when the read failed.
std::optional<qint64> PromotionCount();
// Promotes them with the log line as one unit, a few statements for all, each row versioned; step is told, inside
// the unit, how many are written so far, as each part of them is (it may not turn the event loop). False when the
// unit could not be stored (none of it is).
[[nodiscard]] bool PromoteStaff(const std::function<void(qint64 promoted)>& step);

}  // namespace Events::Special
