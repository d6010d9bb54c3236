// The open activity's location names, held in memory from one load to the next and edited on the "Location
// Names" page.
#include "facilities/frmActivity.h"

#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "facilities/ActivityStore.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <tuple>

namespace {

QString RowText(const Lists::ActLocRecord& entry) {
    QString text = entry.Name().isEmpty() ? QStringLiteral("(Blank)") : entry.Name();
    if (entry.Modified) text += entry.Deleted ? QStringLiteral(" (Delete)") : QStringLiteral(" (Update)");
    return text;
}

}  // namespace

// Room for what the database holds and 101 entries more, so that entries can be added up to the next save
// without moving the ones the page and the list point at.
void frmActivity::ResetLocNames(qint64 storedCount) {
    const auto room = size_t(std::max<qint64>(storedCount, 0) + 101);
    LocNames.assign(room, Lists::ActLocRecord());
    LocNamesUpdateDate.assign(room, QDateTime());
    LastActLoc = -1;
}

void frmActivity::UpdateActLocList(qint64 row) {
    {
        // One selection change for the whole refill, run below whether or not the selection moved.
        const QSignalBlocker quiet(lstLocNames);
        lstLocNames->DeleteAllRows();
        for (qint64 i = 0; i <= LastActLoc; ++i) lstLocNames->AddRow({RowText(LocNames[size_t(i)])});
        lstLocNames->SetListIndex(int(row));
    }
    lstLocNames_Change();
}

void frmActivity::ShowSavedLocNames() {
    // The entries the save removed leave the list; the others lose their marks. The fields of the page keep what
    // they show, and the row selected stays selected.
    const int selected = lstLocNames->ListIndex();
    int keptSelected = -1;
    qint64 keptShown = -1;
    qint64 kept = -1;
    for (qint64 i = 0; i <= LastActLoc; ++i) {
        const Lists::ActLocRecord& e = LocNames[size_t(i)];
        if (e.Deleted && !e.Modified) continue;
        ++kept;
        if (kept != i) {
            LocNames[size_t(kept)] = e;
            LocNamesUpdateDate[size_t(kept)] = LocNamesUpdateDate[size_t(i)];
        }
        if (i == selected) keptSelected = int(kept);
        if (i == ActLocIndex) keptShown = kept;
    }
    for (qint64 i = kept + 1; i <= LastActLoc; ++i) {
        LocNames[size_t(i)] = Lists::ActLocRecord();
        LocNamesUpdateDate[size_t(i)] = QDateTime();
    }
    LastActLoc = kept;
    ActLocIndex = keptShown;
    ActLocID = keptShown >= 0 ? LocNames[size_t(keptShown)].ActLocID : 0;
    const QSignalBlocker quiet(lstLocNames);
    lstLocNames->DeleteAllRows();
    for (qint64 i = 0; i <= LastActLoc; ++i) lstLocNames->AddRow({RowText(LocNames[size_t(i)])});
    lstLocNames->SetListIndex(keptSelected);
}

void frmActivity::lstLocNames_Change() {
    const int row = lstLocNames->ListIndex();
    if (row < 0 || row > LastActLoc) {
        ActLocIndex = -1;
        ActLocID = 0;
        return;
    }
    ActLocIndex = row;
    ActLocID = LocNames[size_t(row)].ActLocID;
    UpdateActLocForm();
}

void frmActivity::UpdateActLocForm() {
    if (ActLocIndex < 0 || ActLocIndex > LastActLoc) return;
    const Lists::ActLocRecord& e = LocNames[size_t(ActLocIndex)];
    txtLocName->setText(e.Name().isEmpty() ? QStringLiteral("(Blank)") : e.Name());
    PopupTags::SelectTag(cbxLoc, QVariant(e.LocID));
    cbxQuality->setCurrentIndex(
        e.LocationQuality >= 0 && e.LocationQuality < cbxQuality->count() ? int(e.LocationQuality) : -1);
    chRainyDay->setChecked(e.RainyDay);
    chHotDay->setChecked(e.HotDay);
    chFindable->setChecked(e.Findable);
    UpdateInfoActLoc->setText(DispUtil::FormatWhoWhen(e.UpdateBy, LocNamesUpdateDate[size_t(ActLocIndex)]));
    // The fields are the entry's now: only what the user changes after this counts as typed.
    ActLocModified = false;
}

bool frmActivity::LocNameTyped() const {
    const int row = lstLocNames->ListIndex();
    return ActLocModified && row >= 0 && row <= LastActLoc;
}

void frmActivity::cmdAddActLoc_Action() {
    // No activity loaded: the arrays are empty, and the test below refuses as well.
    if (LastActLoc >= qint64(LocNames.size()) - 1) {
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Cannot add any more Location Names at this time."),
                          QStringLiteral("Click Apply to save these, then you will be able to create more."),
                          Util5::ButtonSet::OK);
        return;
    }
    // Values typed on the page since an entry was shown there (not given to it by Update, or with no entry shown)
    // are the new entry's, not dropped by showing a blank one over them. Fields that still show an entry, also one
    // just deleted or restored and no longer selected, are no values of a new one.
    const bool typed = ActLocModified;
    const bool shown = ActLocIndex >= 0 && ActLocIndex <= LastActLoc;
    QString typedName = txtLocName->text().trimmed();
    if (typedName.compare(QStringLiteral("(Blank)"), Qt::CaseInsensitive) == 0) typedName.clear();
    const qint64 typedLoc = cbxLoc->currentIndex() < 0 ? 0 : PopupTags::SelectedID(cbxLoc);

    const QDateTime now = Clock::Now();
    ++LastActLoc;
    Lists::ActLocRecord e;
    e.SetName(QStringLiteral("[New]"));
    e.Findable = true;
    if (typed) {
        if (!typedName.isEmpty()) e.SetName(typedName);
        e.LocID = typedLoc;
        e.RainyDay = chRainyDay->isChecked();
        e.HotDay = chHotDay->isChecked();
        if (shown) e.Findable = chFindable->isChecked();
        e.LocationQuality = std::max(cbxQuality->currentIndex(), 0);
    }
    e.UpdateBy = Data::Session.CurUser;
    e.Modified = true;
    LocNames[size_t(LastActLoc)] = e;
    LocNamesUpdateDate[size_t(LastActLoc)] = now;
    UpdateActLocList(LastActLoc);
    Modified = true;
}

void frmActivity::cmdUpdateActLoc_Action() {
    const QDateTime now = Clock::Now();
    const int row = lstLocNames->ListIndex();
    if (row < 0 || row > LastActLoc) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a Location Name"), QString(), Util5::ButtonSet::OK);
        return;
    }
    ActLocIndex = row;
    if (cbxLoc->currentIndex() < 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a Location"), QString(), Util5::ButtonSet::OK);
        return;
    }
    Lists::ActLocRecord& e = LocNames[size_t(row)];
    QString name = txtLocName->text().trimmed();
    if (name.compare(QStringLiteral("(Blank)"), Qt::CaseInsensitive) == 0) name.clear();
    e.SetName(name);
    e.LocID = PopupTags::SelectedID(cbxLoc);
    e.RainyDay = chRainyDay->isChecked();
    e.HotDay = chHotDay->isChecked();
    e.LocationQuality = std::max(cbxQuality->currentIndex(), 0);
    e.Findable = chFindable->isChecked();
    e.UpdateBy = Data::Session.CurUser;
    LocNamesUpdateDate[size_t(row)] = now;
    // The deletion mark stays: only Restore takes it back.
    e.Modified = true;
    UpdateActLocList(ActLocIndex);
    Modified = true;
}

void frmActivity::cmdDeleteActLoc_Action() {
    const int row = lstLocNames->ListIndex();
    if (row < 0 || row > LastActLoc) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a Location Name."), QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    Lists::ActLocRecord& e = LocNames[size_t(row)];
    if (e.ActLocID != 0) {
        // Every event counts, hidden ones and those of other days too.
        const std::optional<qint64> used = Facilities::ActivityStore::LocNameEvents(e.ActLocID);
        if (!used) return;
        if (*used > 0) {
            Util5::MessageBox(Util5::Icon::Stop, Facilities::kLocNameInUse, QString(), Util5::ButtonSet::OK);
            return;
        }
    }
    ActLocIndex = row;
    e.Modified = true;
    e.Deleted = true;
    UpdateActLocList(-1);
    Modified = true;
}

void frmActivity::cmdRestoreActLoc_Action() {
    const int row = lstLocNames->ListIndex();
    if (row < 0 || row > LastActLoc) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a Location Name"), QString(), Util5::ButtonSet::OK);
        UpdateActLocList(-1);
        return;
    }
    ActLocIndex = row;
    Lists::ActLocRecord& e = LocNames[size_t(row)];
    ActLocID = e.ActLocID;
    if (ActLocID != 0) {
        // A row another user deleted meanwhile has nothing to restore from: the entry stays as it is.
        if (const std::optional<Facilities::LocNameEntry> stored = Facilities::ActivityStore::LoadLocName(ActLocID))
            std::tie(LocNames[size_t(row)], LocNamesUpdateDate[size_t(row)]) = *stored;
    } else {
        // A new entry is dropped: it will not be stored.
        e.Deleted = true;
    }
    UpdateActLocList(ActLocIndex);
}
