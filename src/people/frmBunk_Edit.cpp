// The bunk editor's Add, Delete, Copy and Merge.
#include "app/Data_Calendar.h"
#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Records.h"
#include "app/Data_Session.h"
#include "app/Data_gui.h"
#include "app/DispUtil.h"
#include "app/RecordCodes.h"
#include "events/Events.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "people/People.h"
#include "people/frmBunk.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>

namespace {

const QString kCopySuffix = QStringLiteral(" - Copy");

}  // namespace

bool frmBunk::BunkOnForm() {
    if (RecordLoaded() && BunkID > 0) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select a ") + Data::BunkWord, QString(), Util5::ButtonSet::OK);
    return false;
}

bool frmBunk::NotInSession(const QString& refusedFor) {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM bunksession WHERE `BunkID`=?"), {BunkID})) return false;
    const bool inSession = !rs.AtEnd();
    rs.Close();
    if (inSession)
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("This ") + Data::BunkWord + QStringLiteral(" cannot be ") + refusedFor +
                              QStringLiteral(" because it is in one or more Sessions."),
                          QString(), Util5::ButtonSet::OK);
    return !inSession;
}

bool frmBunk::NobodyIn() {
    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT `StaffID` FROM staff WHERE `BunkID`=?"), {BunkID})) return false;
    QStringList names;
    for (; !rs.AtEnd(); rs.MoveNext()) names << People::GetPersonName(rs.IntegerValue(0), false, false);
    rs.Close();
    if (!names.isEmpty())
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("This ") + Data::BunkWord +
                              QStringLiteral(" cannot be deleted because the following people are in it."),
                          names.join(QStringLiteral(", ")), Util5::ButtonSet::OK);
    return names.isEmpty();
}

// ---- Add ----

qint64 frmBunk::AddBunk() {
    return AddRecord();
}

void frmBunk::cmdAdd_Action() {
    if (!MayChange()) return;
    const qint64 added = AddBunk();
    if (added <= 0) return;
    Log::LogItem(Log::Phase::After, RecordCode::Bunk, Log::Action::Insert, added,
                 QStringLiteral("Added ") + Data::BunkWord + QLatin1Char(' ') + Events::GetBunkName(added));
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
            QStringLiteral("Really delete ") + Data::BunkWord + QLatin1Char(' ') + name + QStringLiteral("?"),
            QString(), Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;
    RemoveRecord(name + QStringLiteral(" Deleted"), [this] {
        // Another user may have put the bunk into a session, or a person into it, while the question was open.
        if (!NotInSession(QStringLiteral("deleted")) || !NobodyIn()) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT * FROM btkt WHERE `BunkID`=?"), {BunkID})) return false;
        QList<qint64> tickets;
        for (; !rs.AtEnd(); rs.MoveNext()) tickets << rs.IntegerValue(QStringLiteral("BtktID"));
        rs.Close();
        for (qint64 id : std::as_const(tickets)) Events::DeleteBunkTicket(id);
        return true;
    });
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
    if (!BunkOnForm()) return;
    if (!MayChange()) return;
    Globals::WaitCursor();
    CopyBunkID = BunkID;
    const QDateTime now = Clock::Now();
    const QString progress = QStringLiteral("Adding new ") + Data::BunkWord + QStringLiteral(" to Events...");
    txtCopying->setText(progress);
    QPalette p = txtCopying->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(Data::GridColorSmudge & 0xFFFFFF));
    txtCopying->setPalette(p);
    txtCopying->setVisible(true);

    const qint64 copy = AddBunk();
    if (copy <= 0) return CopyEnded();

    Data::RowSet source;
    if (!Data::DBSelect(source, QStringLiteral("SELECT * FROM bunk WHERE `BunkID`=?"), {CopyBunkID}) || source.AtEnd())
        return CopyEnded();
    Data::RowSet target;
    if (!Data::DBSelect(target, QStringLiteral("SELECT * FROM bunk WHERE `BunkID`=?"), {copy}) || target.AtEnd())
        return CopyEnded();
    // The suffix stays whole; the source's name gives way so the copy's name fits its column.
    QString name = source.StringValue(QStringLiteral("Name"));
    if (const BackupRestore::FieldInfo* f = Data::FindSchemaColumn(RecordCode::Bunk, QStringLiteral("Name")))
        if (f->FieldSize > 0) name.truncate(qMax<qint64>(0, f->FieldSize - kCopySuffix.size()));
    target.Edit();
    target.SetValue(QStringLiteral("Name"), name + kCopySuffix);
    target.SetValue(QStringLiteral("Description"), source.StringValue(QStringLiteral("Description")));
    target.SetValue(QStringLiteral("ExternalName"), QString());
    target.SetValue(QStringLiteral("Gender"), source.IntegerValue(QStringLiteral("Gender")));
    target.SetValue(QStringLiteral("UnitID"), source.IntegerValue(QStringLiteral("UnitID")));
    target.SetValue(QStringLiteral("Trainee"), source.IntegerValue(QStringLiteral("Trainee")));
    target.SetValue(QStringLiteral("DisplayOrder"), source.IntegerValue(QStringLiteral("DisplayOrder")) + 1);
    target.SetValue(QStringLiteral("UpdateBy"), Data::CurUser);
    target.SetValue(QStringLiteral("UpdateDate"), now);
    source.Close();
    const bool stored = Data::DBSaveRecord(target);
    target.Close();
    if (!stored) {
        CopyEnded();
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Unable to set values in new ") + Data::BunkWord, QString(),
                          Util5::ButtonSet::OK);
        return;
    }
    UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::CurUser, now));

    Data::RowSet tickets;
    if (!Data::DBSelect(tickets, QStringLiteral("SELECT * FROM btkt WHERE `BunkID`=?"), {CopyBunkID}))
        return CopyEnded();
    QList<qint64> events;
    for (; !tickets.AtEnd(); tickets.MoveNext()) events << tickets.IntegerValue(QStringLiteral("EventID"));
    tickets.Close();
    // The window takes no input while the loop lets it repaint.
    setEnabled(false);
    QPointer<frmBunk> alive(this);
    YieldTimer yield;
    const QString total = QString::number(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        Events::AddBunkTicket(events[i], copy);
        txtCopying->setText(progress + QStringLiteral(" %1 of %2").arg(i + 1).arg(total));
        if (yield() && !alive) return Globals::ReadyCursor();
    }
    CopyEnded();

    UpdateForm();
    UpdateList();
    const QString text = QStringLiteral("Copied ") + Data::BunkWord + QLatin1Char(' ') +
                         Events::GetBunkName(CopyBunkID) + QStringLiteral(" to ") + Events::GetBunkName(copy);
    Log::LogItem(Log::Phase::After, RecordCode::Bunk, Log::Action::Note, copy, text);
    Util5::MessageBox(Util5::Icon::Note, text, QString(), Util5::ButtonSet::OK);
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
                          QStringLiteral("Really merge ") + Data::BunkWord + QLatin1Char(' ') + name +
                              QStringLiteral(" into ") + Data::BunkWord + QLatin1Char(' ') + targetName +
                              QStringLiteral("?"),
                          QStringLiteral("Caution: You cannot undo this action!"), "Merge", "", "Cancel",
                          Util5::Button::First) != Util5::Button::First)
        return;
    Globals::WaitCursor();
    const bool merged = MergeInto(target);
    Globals::ReadyCursor();
    if (merged)
        Util5::MessageBox(Util5::Icon::Note,
                          QStringLiteral("Merged ") + Data::BunkWord + QLatin1Char(' ') + name +
                              QStringLiteral(" into ") + Data::BunkWord + QLatin1Char(' ') +
                              Events::GetBunkName(target),
                          QString(), Util5::ButtonSet::OK);
}

bool frmBunk::MergeInto(qint64 target) {
    const qint64 merged = BunkID;
    return RemoveRecord(txtName->text() + QStringLiteral(" Deleted"), [this, merged, target] {
        // Another user may have put the bunk into a session while the questions were open.
        if (!NotInSession(QStringLiteral("merged"))) return false;
        Data::RowSet rs;
        if (!Data::DBSelect(rs, QStringLiteral("SELECT `UnitID` FROM bunk WHERE `BunkID`=?"), {target})) return false;
        // A target deleted meanwhile: nothing changes.
        if (rs.AtEnd()) return false;
        const qint64 unit = rs.IntegerValue(QStringLiteral("UnitID"));
        rs.Close();
        // An event that holds both bunks keeps the target's ticket alone. The server refuses a subquery on the
        // table being changed, but not a derived table that it has to materialise (DISTINCT makes sure of it).
        return Data::DBExecute(QStringLiteral("DELETE b FROM btkt b INNER JOIN (SELECT DISTINCT `EventID` FROM btkt "
                                              "WHERE `BunkID`=?) t ON t.EventID=b.EventID WHERE b.`BunkID`=?"),
                               {target, merged}) &&
               Data::DBExecute(QStringLiteral("UPDATE staff SET `BunkID`=?,`UnitID`=? WHERE `BunkID`=?"),
                               {target, unit, merged}) &&
               Data::DBExecute(QStringLiteral("UPDATE btkt SET `BunkID`=? WHERE `BunkID`=?"), {target, merged});
    });
}
