// Deleting the open activity, with its skill rows, its location names and the event-set members naming them.
#include "facilities/frmActivity.h"

#include "facilities/ActivityStore.h"
#include "util/Util5.h"

#include <QLineEdit>

#include <vector>

void frmActivity::cmdDelete_Action() {
    // The button may have been enabled under an earlier login.
    if (!MayChangeActivities()) return;
    const qint64 actID = ActID;
    // What the field shows now, an unsaved edit included.
    const QString name = txtName->text();

    {
        // Any event counts, hidden or not, on any day: one is enough to refuse.
        const std::optional<bool> scheduled = Facilities::ActivityStore::HasEvents(actID);
        if (!scheduled) return;
        if (*scheduled) {
            Util5::MessageBox(Util5::Icon::Stop,
                              QStringLiteral("This Activity cannot be deleted because it is scheduled in events."),
                              QString(), Util5::ButtonSet::OK);
            return;
        }
    }

    const std::optional<std::vector<qint64>> found = Facilities::ActivityStore::SkillIDs(actID);
    if (!found) return;
    const std::vector<qint64>& skills = *found;

    const QString question = skills.empty()
                                 ? QStringLiteral("Really delete Activity ") + name + QStringLiteral(" ?")
                                 : QStringLiteral("There are Skills for ") + name + QStringLiteral(". If you delete ") +
                                       name + QStringLiteral(", these skills will also be deleted.");
    if (Util5::MessageBox(Util5::Icon::Question, question, QString(), Util5::ButtonSet::DeleteCancel) !=
        Util5::Button::First)
        return;

    // The deletion checks the events again under the activity's lock: an event added while the question was up
    // refuses it, told by the door.
    const RecordRemoval::Result result = Facilities::ActivityStore::Delete(actID, name);
    if (!result.RecordGone()) return;
    Modified = false;
    UpdateList();
    EnableForm(false);
    if (!result.Removed()) {
        // Another user deleted it already: the list no longer shows it and the form is off, as after a deletion.
        Util5::MessageBox(Util5::Icon::Stop, RecordRemoval::kNoLongerExists, QString(), Util5::ButtonSet::OK);
        return;
    }
    listeners_.Tell();
}
