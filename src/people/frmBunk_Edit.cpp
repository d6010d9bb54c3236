// The bunk editor's Add, Delete, Copy and Merge.
#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "util/Data_gui.h"
#include "data/DispUtil.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "events/Events_Sets.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "people/BunkStore.h"
#include "people/People.h"
#include "people/frmBunk.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "util/Util5.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {

const QString kCopySuffix = QStringLiteral(" - Copy");

}  // namespace

bool frmBunk::BunkOnForm() {
    if (RecordLoaded() && BunkID > 0) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a ") + Data::Days.BunkWord, QString(),
                      Util5::ButtonSet::OK);
    return false;
}

bool frmBunk::NotInSession(const QString& refusedFor) {
    const std::optional<bool> inSession = People::BunkStore::InSession(BunkID, Removing());
    if (!inSession) return false;
    if (*inSession)
        RefuseRemoval(QStringLiteral("This ") + Data::Days.BunkWord + QStringLiteral(" cannot be ") + refusedFor +
                      QStringLiteral(" because it is in one or more Sessions."));
    return !*inSession;
}

bool frmBunk::NobodyIn() {
    const std::optional<QStringList> names = People::BunkStore::Residents(BunkID, Removing());
    if (!names) return false;
    if (!names->isEmpty())
        RefuseRemoval(QStringLiteral("This ") + Data::Days.BunkWord +
                          QStringLiteral(" cannot be deleted because the following people are in it."),
                      names->join(QStringLiteral(", ")));
    return names->isEmpty();
}

// ---- Add ----

qint64 frmBunk::AddBunk(qint64* allocated, bool* notStored) {
    return AddRecord(allocated, notStored);
}

void frmBunk::cmdAdd_Action() {
    if (!MayChange()) return;
    // A bunk made but not listed (the list's refill failed) is logged all the same, so the log window finds it.
    qint64 added = 0;
    AddBunk(&added);
    if (added <= 0) return;
    Log::LogItem(Log::Phase::After, RecordCode::Bunk, Log::Action::Insert, added,
                 QStringLiteral("Added ") + Data::Days.BunkWord + QLatin1Char(' ') + Events::GetBunkName(added));
}

// ---- Delete ----

void frmBunk::cmdDelete_Action() {
    if (!BunkOnForm()) return;
    if (!MayChange()) return;
    if (!NotInSession(QStringLiteral("deleted"))) return;
    if (!NobodyIn()) return;
    const QString name = txtName->text();
    if (Util5::MessageBox(
            Util5::Icon::Question,
            QStringLiteral("Really delete ") + Data::Days.BunkWord + QLatin1Char(' ') + name + QStringLiteral("?"),
            QString(), Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    // The tickets and the row go in one unit, so that no other user's writer adds the bunk to an event between them.
    // The events and the bunk are locked first, in the order every ticket writer takes them, before the deletion
    // locks the bunk's row again and checks it; a refusal is told once the unit has let them go.
    const qint64 bunk = BunkID;
    RemoveRecord(name + QStringLiteral(" Deleted"),
                 [this] {
                     // Another user may have put the bunk into a session, or a person into it, while the question was
                     // open.
                     if (!NotInSession(QStringLiteral("deleted")) || !NobodyIn()) return false;
                     return People::BunkStore::DeleteTickets(BunkID);
                 },
                 {[bunk] { return People::BunkStore::LockForRemoval({bunk}); },
                  QStringLiteral("The deletion of the ") + Data::Days.BunkWord.toLower()});
}

void frmBunk::DeleteEnded(bool removed) {
    Q_UNUSED(removed);
    // Nothing later can store into, copy, merge or delete a bunk that is gone.
    BunkID = 0;
    SessionsModified = false;
}

// ---- Copy ----

void frmBunk::CopyEnded() {
    setEnabled(true);
    txtCopying->setVisible(false);
    Globals::ReadyCursor();
}

void frmBunk::cmdCopy_Action() {
    const std::optional<CopyStart> started = StartCopy();
    if (!started) return;
    // One unit for every event: a few statements whatever their number; a failure stores no ticket.
    const bool added = Events::AddBunkTickets(started->events, started->copy);
    if (added) {
        const QString total = QString::number(started->events.size());
        txtCopying->setText(started->progress + QStringLiteral(" %1 of %2").arg(total, total));
    }
    EndCopy(started->copy, added);
}

std::optional<frmBunk::CopyStart> frmBunk::StartCopy() {
    if (!BunkOnForm()) return std::nullopt;
    if (!MayChange()) return std::nullopt;
    Globals::WaitCursor();
    CopyBunkID = BunkID;
    const QDateTime now = Clock::Now();
    const QString progress = QStringLiteral("Adding new ") + Data::Days.BunkWord + QStringLiteral(" to Events...");
    txtCopying->setText(progress);
    QPalette p = txtCopying->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(Data::Display.GridColorSmudge & 0xFFFFFF));
    txtCopying->setPalette(p);
    txtCopying->setVisible(true);
    // Every way out before the tickets ends the copy.
    const auto ended = [this] {
        CopyEnded();
        return std::nullopt;
    };

    // The row made counts, listed or not: after a failed refill of the list the copy still fills it, adds its
    // tickets and logs it, rather than leaving a "[New]" bunk nobody was told of. When the source's edits were not
    // stored the form keeps them, as their refusal said: the copy stops there, before anything reloads the source.
    qint64 copy = 0;
    bool notStored = false;
    AddBunk(&copy, &notStored);
    if (copy <= 0 || notStored) return ended();

    const std::optional<bool> stored = People::BunkStore::CopyFields(CopyBunkID, copy, kCopySuffix, now);
    if (!stored) return ended();
    if (!*stored) {
        CopyEnded();
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to set values in new ") + Data::Days.BunkWord,
                          QString(), Util5::ButtonSet::OK);
        return std::nullopt;
    }
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, now));

    const std::optional<QList<qint64>> ticketEvents = People::BunkStore::TicketEvents(CopyBunkID);
    if (!ticketEvents) return ended();
    return CopyStart{copy, *ticketEvents, progress};
}

void frmBunk::EndCopy(qint64 copy, bool ticketsAdded) {
    CopyEnded();

    UpdateForm();
    UpdateList();
    const QString source = Events::GetBunkName(CopyBunkID);
    const QString copied = QStringLiteral("Copied ") + Data::Days.BunkWord + QLatin1Char(' ') + source +
                           QStringLiteral(" to ") + Events::GetBunkName(copy);
    // The new bunk and its values are stored either way; the line says no more than that.
    Log::LogItem(Log::Phase::After, RecordCode::Bunk, Log::Action::Note, copy,
                 ticketsAdded ? copied : copied + QStringLiteral(" without its events"));
    if (ticketsAdded) {
        Util5::MessageBox(Util5::Icon::Note, copied, QString(), Util5::ButtonSet::OK);
        return;
    }
    Util5::MessageBox(Util5::Icon::Stop,
                      QStringLiteral("Unable to add new ") + Data::Days.BunkWord + QStringLiteral(" to Events"),
                      Events::GetBunkName(copy) + QStringLiteral(" is stored with the values of ") + source +
                          QStringLiteral(", but it is on none of its events."),
                      Util5::ButtonSet::OK);
}

// ---- Merge ----

void frmBunk::cmdMerge_Action() {
    if (!BunkOnForm()) return;
    if (!MayChange()) return;
    if (!NotInSession(QStringLiteral("merged"))) return;
    const qint64 target = Data::SelectItem(RecordCode::AllBunks, false, 0);
    // The bunk itself as its own target would be deleted under its persons and tickets: as good as cancelled.
    if (target <= 0 || target == BunkID) return;
    const QString name = txtName->text();
    const QString targetName = Events::GetBunkName(target);
    if (Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Really merge ") + Data::Days.BunkWord + QLatin1Char(' ') + name +
                              QStringLiteral(" into ") + Data::Days.BunkWord + QLatin1Char(' ') + targetName +
                              QStringLiteral("?"),
                          QStringLiteral("Caution: You cannot undo this action!"), "Merge", "", "Cancel",
                          Util5::Button::First) != Util5::Button::First)
        return;
    Globals::WaitCursor();
    const bool merged = MergeInto(target);
    Globals::ReadyCursor();
    if (merged)
        Util5::MessageBox(Util5::Icon::Note,
                          QStringLiteral("Merged ") + Data::Days.BunkWord + QLatin1Char(' ') + name +
                              QStringLiteral(" into ") + Data::Days.BunkWord + QLatin1Char(' ') +
                              Events::GetBunkName(target),
                          QString(), Util5::ButtonSet::OK);
}

bool frmBunk::MergeInto(qint64 target) {
    const qint64 merged = BunkID;
    // The merge and the merged bunk's row go in one unit: no other user's writer adds the bunk between them. Both
    // bunks' events and rows are locked first; a refusal is told once the unit has let them go.
    return RemoveRecord(txtName->text() + QStringLiteral(" Deleted"),
                        [this, merged, target] {
                            // Another user may have put the bunk into a session while the questions were open.
                            if (!NotInSession(QStringLiteral("merged"))) return false;
                            return People::BunkStore::MergeInto(merged, target);
                        },
                        {[merged, target] {
                             return People::BunkStore::LockForRemoval({qMin(merged, target), qMax(merged, target)});
                         },
                         QStringLiteral("The merge")});
}
