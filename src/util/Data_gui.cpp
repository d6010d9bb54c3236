#include "util/Data_gui.h"
#include "data/RecordCodes.h"

#include "data/Data_Calendar.h"
#include "data/Data_Session.h"
#include "platform/WidgetUi.h"
#include "util/frmSelect.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace Data {

namespace {

// What the list holds, shown in the empty search field: a report that asks for its bunks and then for its
// activities shows the same title and prompt both times.
QString ListedKind(qint64 itemType) {
    switch (itemType) {
        case RecordCode::Bunk:
            return Days.BunkWordPlural;
        case RecordCode::Activity:
        case RecordCode::FindableActivities:
            return QStringLiteral("Activities");
        case RecordCode::Department:
            return QStringLiteral("Departments");
        case RecordCode::Location:
            return QStringLiteral("Locations");
        default:
            return QString();
    }
}

}  // namespace

qint64 SelectItem(qint64 itemType, bool multiple, qint64 preSelectedID) {
    QPointer<frmSelect> w = frmSelect::Instance();
    w->lblSelect->setText(multiple ? QStringLiteral("Select one or more:") : QStringLiteral("Select one:"));
    w->Multiple = multiple;
    w->cmdSelectAll->setEnabled(multiple);
    w->cmdInvert->setEnabled(multiple);
    w->ItemType = itemType;
    if (itemType == RecordCode::FreeActivityLocations) {
        // A location is free when it takes several events at once or holds no event that is not hidden there.
        w->SQL = QStringLiteral(
            "SELECT actloc.ActLocID, Concat(act.Name, ' ', actloc.Name) AS Name FROM actloc INNER JOIN act ON "
            "actloc.ActID=act.ActID INNER JOIN loc ON actloc.LocID=loc.LocID WHERE actloc.Findable <> 0 AND "
            "(loc.MultipleEvents <> 0 OR loc.LocID NOT IN  (SELECT loc.LocID FROM event INNER JOIN actloc ON "
            "event.ActLocID=actloc.ActLocID INNER JOIN loc ON actloc.LocID=loc.LocID WHERE HiddenEvent=0 AND "
            "DayOfCamp=? AND PeriodID=?  ) ) ORDER BY act.Name, actloc.Name");
        w->SQLValues = {MainGrid::DayOfCamp, MainGrid::PeriodID};
    } else if (itemType == RecordCode::FindableActivities) {
        w->SQL = QStringLiteral(
            "SELECT DISTINCT act.ActID, act.`Name` FROM actloc INNER JOIN act ON actloc.ActID=act.ActID  WHERE "
            "actloc.Findable <> 0 ORDER BY `Name`");
        w->SQLValues.clear();
    }
    w->PreSelectedID = preSelectedID;
    w->UpdateList();
    w->txtInput->clear();
    w->txtInput->setPlaceholderText(ListedKind(itemType));
    Ui::RunModal(*w);
    if (Session.SelectCancelled) return 0;
    if (multiple) return -1;
    // The close box deletes the window, but it also cancels, so a window gone by now never gets here.
    return w ? w->SelectedID : 0;
}

QList<qint64> SelectedIDs() {
    return ChosenIDs().value_or(QList<qint64>());
}

std::optional<QList<qint64>> ChosenIDs() {
    const frmSelect* w = frmSelect::Existing();
    if (!w) return std::nullopt;
    return w->SelectedIDs;
}

}  // namespace Data
