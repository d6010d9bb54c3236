// Deleting the open activity, with its skill rows, its location names and the event-set members naming them.
#include "facilities/frmActivity.h"

#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"
#include "util/Util5.h"

#include <QLineEdit>

#include <vector>

namespace {

std::vector<qint64> IDs(const QString& sql, const QString& column, qint64 id, bool& ok) {
    std::vector<qint64> ids;
    Data::RowSet rs;
    ok = Data::DBSelect(rs, sql, {id});
    if (!ok) return ids;
    for (; !rs.AtEnd(); rs.MoveNext()) ids.push_back(rs.IntegerValue(column));
    rs.Close();
    return ids;
}

}  // namespace

void frmActivity::cmdDelete_Action() {
    // The button may have been enabled under an earlier login.
    if (!MayChangeActivities()) return;
    const qint64 actID = ActID;
    // What the field shows now, an unsaved edit included.
    const QString name = txtName->text();

    {
        // Any event counts, hidden or not, on any day: one is enough to refuse.
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT `EventID` FROM event WHERE `ActID`=? LIMIT 1"), {actID})) return;
        if (!rs.AtEnd()) {
            Util5::MessageBox(Util5::Icon::Stop,
                              QStringLiteral("This Activity cannot be deleted because it is scheduled in events."),
                              QString(), Util5::ButtonSet::OK);
            return;
        }
    }

    bool ok = false;
    const std::vector<qint64> skills =
        IDs(QStringLiteral("SELECT `SkillID` FROM skill WHERE `ActID`=?"), QStringLiteral("SkillID"), actID, ok);
    if (!ok) return;

    const QString question = skills.empty()
                                 ? QStringLiteral("Really delete Activity ") + name + QStringLiteral(" ?")
                                 : QStringLiteral("There are Skills for ") + name + QStringLiteral(". If you delete ") +
                                       name + QStringLiteral(", these skills will also be deleted.");
    if (Util5::MessageBox(Util5::Icon::Question, question, QString(), Util5::ButtonSet::DeleteCancel) !=
        Util5::Button::First)
        return;

    // The row is read before anything goes: when it cannot be read, or another user removed it meanwhile,
    // nothing is deleted and nothing is logged.
    {
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT `ActID` FROM act WHERE `ActID`=?"), {actID}) || rs.AtEnd())
            return;
    }

    for (qint64 skillID : skills) People::DeleteSkill(skillID);
    Log::LogItem(Log::Phase::Delete, RecordCode::Activity, Log::Action::Delete, actID,
                 name + QStringLiteral(" Deleted"));

    // Set members and location names are logged one by one while the activity's name can still be read for
    // their texts; members go first, so none is left pointing at a removed location name.
    const std::vector<qint64> members =
        IDs(QStringLiteral("SELECT s.`ETypeSetID` FROM etypeset s JOIN actloc a ON a.`ActLocID`=s.`ActLocID` "
                           "WHERE a.`ActID`=? ORDER BY s.`ETypeSetID`"),
            QStringLiteral("ETypeSetID"), actID, ok);
    for (qint64 memberID : members) Events::DeleteETypeSet(memberID);
    {
        Data::RowSet rs;
        if (Data::DBSelect(rs,
                           QStringLiteral("SELECT `ActLocID`,`Name` FROM actloc WHERE `ActID`=? ORDER BY `ActLocID`"),
                           {actID})) {
            std::vector<std::pair<qint64, QString>> locNames;
            for (; !rs.AtEnd(); rs.MoveNext())
                locNames.emplace_back(rs.IntegerValue(QStringLiteral("ActLocID")),
                                      rs.StringValue(QStringLiteral("Name")));
            rs.Close();
            for (const auto& [actLocID, locName] : locNames) {
                Log::LogItem(Log::Phase::Delete, RecordCode::ActivityLocation, Log::Action::Delete, actLocID,
                             (locName.isEmpty() ? QStringLiteral("(Blank)") : locName) + QStringLiteral(" Deleted"));
                Data::DBExecute(QStringLiteral("DELETE FROM actloc WHERE `ActLocID`=?"), {actLocID});
                if (Events::GetActLocNameActLocID == actLocID) Events::GetActLocNameActLocID = 0;
            }
        }
    }

    Data::DBExecute(QStringLiteral("DELETE FROM act WHERE `ActID`=?"), {actID});
    Modified = false;
    UpdateList();
    EnableForm(false);
}
