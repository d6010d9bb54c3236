#include "controls/RecordEditorFrame_gui.h"
#include "data/Data_Placeholders.h"
#include "platform/FocusCheck.h"

#include "data/RecordTable.h"

#include "data/Data_Display.h"
#include "data/Data_Fit.h"
#include "data/Data_Records.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/Data_Transaction.h"
#include "log/Log.h"
#include "log/RecordRemoval.h"
#include "platform/ControlStyles.h"
#include "platform/ListBox.h"
#include "schema/BackupRestore.h"
#include "util/SaveQuestion.h"
#include "util/Util5.h"

#include <utility>
#include "util/Util5_gui.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

// A black border on a white fill, which the control adjustment turns round in dark mode.
const ControlKind<Controls::RoundRect> RecordEditorFrame::UpdateBox{[](QWidget* parent, const QString&) {
    auto* box = new Controls::RoundRect(QString(), 16, 1, parent);
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    box->setPalette(p);
    return box;
}};

void RecordEditorFrame::UpdateInfoStyle(QLabel* label) {
    ControlStyles::UpdateInfoStyle(label);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
}

// Column 0 holds the hidden key, column 1 the name.
void RecordEditorFrame::ListStyle(ListBox* list) {
    list->setColumnCount(2);
    list->SetColumnWidths(QStringLiteral("0,*"));
    list->SetHeadings({});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void RecordEditorFrame::StartDisabled(QWidget* control) {
    control->setEnabled(false);
}

bool RecordEditorFrame::SameText(const QString& formValue, const QString& storedValue) {
    return formValue == storedValue;
}

RecordEditorFrame::Member RecordEditorFrame::WithTable(Member member, const Data::RecordTable& table) {
    member.listQuery = table.listQuery;
    member.recordQuery = table.recordQuery;
    member.inUseQuery = table.inUseQuery;
    return member;
}

RecordEditorFrame::~RecordEditorFrame() {
    EndEdits(window_);
}

RecordEditorFrame::RecordEditorFrame(QWidget* window, Member member, qint64& key)
    : window_(window), member_(std::move(member)), key_(key) {}

void RecordEditorFrame::AttachFrame(const FrameControls& controls) {
    controls_ = controls;
    QWidget* w = window_;
    // The name field holds what its column holds, so the server never cuts or refuses a typed name.
    if (const BackupRestore::FieldInfo* f = Data::FindSchemaColumn(member_.code, member_.nameColumn))
        if (f->FieldSize > 0) controls_.txtName->setMaxLength(int(f->FieldSize));
    QObject::connect(controls_.list, &ListBox::Change, w, [this] { List_Change(); });
    QObject::connect(controls_.txtName, &QLineEdit::textChanged, w, [this] { txtName_TextChange(); });
    QObject::connect(controls_.cmdOK, &QPushButton::clicked, w, [this] { cmdOK_Action(); });
    QObject::connect(controls_.cmdApply, &QPushButton::clicked, w, [this] { cmdApply_Action(); });
    QObject::connect(controls_.cmdCancel, &QPushButton::clicked, w, [this] { cmdCancel_Action(); });
    QObject::connect(controls_.cmdAdd, &QPushButton::clicked, w, [this] { cmdAdd_Action(); });
    QObject::connect(controls_.cmdDelete, &QPushButton::clicked, w, [this] { cmdDelete_Action(); });
    for (QPushButton* b : {controls_.cmdOK, controls_.cmdApply, controls_.cmdAdd, controls_.cmdDelete})
        b->setEnabled(false);
    EnableRecordFields(false);
}

void RecordEditorFrame::Present() {
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool RecordEditorFrame::MayChange() {
    if (Data::Session.PrivUpdate) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change this record"),
                      QStringLiteral("Changing it needs the Update privilege."), Util5::ButtonSet::OK);
    return false;
}

bool RecordEditorFrame::HasRight() const {
    return member_.adminOnly ? Data::Session.PrivAdmin : Data::Session.PrivUpdate;
}

bool RecordEditorFrame::MayWrite() const {
    if (!member_.adminOnly) return MayChange();
    if (Data::Session.PrivAdmin) return true;
    Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("You are not allowed to change this record"),
                      QStringLiteral("Changing it needs the Administrator privilege."), Util5::ButtonSet::OK);
    return false;
}

// ---- Opening ----

void RecordEditorFrame::Event_Open() {
    Util5::AdjustControls(window_);
    if (HasRight())
        for (QPushButton* b : {controls_.cmdOK, controls_.cmdApply, controls_.cmdAdd, controls_.cmdDelete})
            b->setEnabled(true);
    OpenExtra();
    // A failed opening step has told the user; what it would have filled stays empty, the list too.
    if (openStopped_) return;
    UpdateList();
}

// ---- The list ----

void RecordEditorFrame::UpdateList() {
    Freeze = true;
    ListRefilling();
    Data::RowSet rs;
    if (!Data::ReadList(member_.listQuery, rs)) {
        Freeze = false;
        return;
    }
    controls_.list->DeleteAllRows();
    for (; !rs.AtEnd(); rs.MoveNext()) {
        if (member_.keyAsRowTag) {
            controls_.list->AddRow({rs.StringValue(member_.nameColumn)}, rs.IntegerValue(0));
            continue;
        }
        QStringList cells{QString::number(rs.IntegerValue(0)),
                          rs.StringValue(member_.listColumn.isEmpty() ? member_.nameColumn : member_.listColumn)};
        for (const QString& column : std::as_const(member_.moreListColumns)) cells << rs.StringValue(column);
        controls_.list->AddRow(cells);
    }
    rs.Close();
    Freeze = false;
}

qint64 RecordEditorFrame::RowKey(int row) const {
    return member_.keyAsRowTag ? controls_.list->RowTag(row).toLongLong() : controls_.list->Cell(row, 0).toLongLong();
}

qint64 RecordEditorFrame::SelectedKey() const {
    const int row = controls_.list->ListIndex();
    return row < 0 ? 0 : RowKey(row);
}

bool RecordEditorFrame::SelectKey(qint64 key) {
    for (int row = 0; row < controls_.list->RowCount(); ++row) {
        if (RowKey(row) != key) continue;
        const bool wasFrozen = Freeze;
        Freeze = true;
        controls_.list->SetListIndex(row);
        Freeze = wasFrozen;
        return true;
    }
    return false;
}

void RecordEditorFrame::List_Change() {
    if (Freeze) return;
    // The row the user chose; a save in the prompt may refill the list and lose it.
    const qint64 chosen = SelectedKey();
    if (!SaveBeforeLeaving()) {
        StayOnRecord();
        return;
    }
    if (chosen != 0 && SelectedKey() != chosen) SelectKey(chosen);
    UpdateForm();
}

bool RecordEditorFrame::SaveBeforeLeaving() {
    if (!Modified || !HasRight()) return true;
    return SaveQuestion::SaveBeforeGoingOn(window_, QStringLiteral("Do you want to save this record?"),
                                           [this] { return SaveRecord(); });
}

void RecordEditorFrame::StayOnRecord() {
    stayed_ = true;
    if (SelectKey(key_)) return;
    const bool wasFrozen = Freeze;
    Freeze = true;
    controls_.list->SetListIndex(-1);
    Freeze = wasFrozen;
}

// ---- Loading ----

void RecordEditorFrame::UpdateForm() {
    // With no row selected there is nothing to load; the form keeps what it shows.
    const qint64 key = SelectedKey();
    if (key == 0) return;
    Data::RowSet rs;
    const bool read = Data::ReadRecord(member_.recordQuery, key, rs);
    // The door has said why; the form, its key and its changes stay those of the record it shows.
    if (!read && member_.keepOnFailedRead) return;
    EnableRecordFields(true);
    key_ = key;
    // A failed read, or a record deleted since the list was filled, leaves nothing a save could write back.
    if (!read || rs.AtEnd()) {
        NoRecord();
        return;
    }
    LoadFields(rs);
    controls_.UpdateInfo->setText(DispUtil::FormatWhoWhen(rs.IntegerValue(QStringLiteral("UpdateBy")),
                                                          rs.DateTimeValue(QStringLiteral("UpdateDate"))));
    Seq = rs.IntegerValue(QStringLiteral("Seq"));
    rs.Close();
    if (!LoadRows()) {
        NoRecord();
        return;
    }
    loaded_ = true;
    LoadDone();
    // Filling the fields ran their change handlers; what is shown now is what is stored.
    Modified = false;
}

void RecordEditorFrame::NoRecord() {
    loaded_ = false;
    key_ = 0;
    Seq = 0;
    ClearRecordFields();
    controls_.UpdateInfo->clear();
    EnableRecordFields(false);
    Modified = false;
}

void RecordEditorFrame::EnableRecordFields(bool enabled) {
    controls_.txtName->setEnabled(enabled);
}

void RecordEditorFrame::ClearRecordFields() {
    controls_.txtName->clear();
}

void RecordEditorFrame::LoadFields(const Data::RowSet& rs) {
    LoadRecord(Data::StoredRow(rs));
}

void RecordEditorFrame::LoadRecord(const Data::StoredRow& row) {
    controls_.txtName->setText(row.StringValue(member_.nameColumn));
}

void RecordEditorFrame::RecordFields(const Data::RowSet& stored, QList<Field>& fields) {
    CompareRecord(Data::StoredRow(stored), fields);
}

QString RecordEditorFrame::InUseRefusal(Data::RowSet& used) {
    QList<Data::StoredRow> rows;
    for (; !used.AtEnd(); used.MoveNext()) rows << Data::StoredRow(used);
    return InUseRefusalRows(rows);
}

void RecordEditorFrame::txtName_TextChange() {
    Modified = true;
}

// ---- OK, Apply, Cancel ----

void RecordEditorFrame::cmdOK_Action() {
    if (SaveRecord()) window_->close();
}

void RecordEditorFrame::cmdApply_Action() {
    SaveRecord();
}

void RecordEditorFrame::cmdCancel_Action() {
    window_->close();
}

// ---- Saving ----

bool RecordEditorFrame::SaveRecord() {
    if (!Modified) return true;
    // Nothing is on the form to write back: what it shows belongs to no loaded record.
    if (!loaded_) return true;
    // The typed value is checked as leaving its field would check it, whichever window started the save.
    if (!FocusCheck::Settle(window_)) return false;
    if (!MayWrite()) return false;
    if (!CheckRecord()) return false;

    Data::RowSet rs;
    if (!Data::ReadRecord(member_.recordQuery, key_, rs)) return false;
    bool relisted = false;
    const bool saved = SaveRead(rs, relisted);
    SaveEnded(relisted);
    if (saved) TellChanged();
    return saved;
}

void RecordEditorFrame::SetChangeListener(QObject* owner, std::function<void()> listener) {
    listeners_.Set(owner, std::move(listener));
}

void RecordEditorFrame::TellChanged() {
    listeners_.Tell();
}

bool RecordEditorFrame::SaveRead(Data::RowSet& rs, bool& relisted) {
    SaveReading(rs);
    // Gone or saved by another user since it was loaded: refused, the typed values stay, still counted as changed,
    // and the next save goes over the other user's save that the box has named.
    if (const auto refused = Data::ReadForSave(rs, Seq)) return Data::ReportSave(*refused, Seq);
    PrepareSave();

    const QString storedName = rs.StringValue(member_.nameColumn);
    const QString name = controls_.txtName->text();
    const bool sameName =
        member_.nameIgnoresCase ? name.compare(storedName, Qt::CaseInsensitive) == 0 : SameText(name, storedName);
    QList<Field> fields{{member_.nameColumn, member_.nameColumn, name, name, !sameName, true}};
    RecordFields(rs, fields);
    // A description still holding the new row's placeholder would print as "[New]": it takes the name, as the
    // form shows once the save has been read back.
    bool filled = false;
    for (Field& f : fields) {
        if (f.column.compare(member_.nameColumn, Qt::CaseInsensitive) == 0 || f.value.typeId() != QMetaType::QString)
            continue;
        const QString value = Data::NameOverPlaceholder(member_.code, f.column, f.value.toString(), name);
        if (value == f.value.toString()) continue;
        f.value = value;
        f.logged = value;
        f.changed = !SameText(value, rs.StringValue(f.column));
        filled = true;
    }
    const QString changeName = ChangeName(rs);
    rs.Close();
    bool renamed = false;
    for (const Field& f : fields) renamed = renamed || (f.changed && f.relist);

    Data::ChangeText change(changeName);
    Data::SaveColumns columns;
    for (const Field& f : fields) {
        // A text longer than its column would be cut short or refused by the server: refused here, whole.
        const BackupRestore::FieldInfo* info = Data::FindSchemaColumn(member_.code, f.column);
        if (info && info->FieldType == 0 && info->FieldSize > 0 && f.value.typeId() == QMetaType::QString &&
            f.value.toString().size() > info->FieldSize) {
            Util5::MessageBox(Util5::Icon::Stop, f.label + QStringLiteral(" is too long to save"),
                              QStringLiteral("It holds %1 characters; at most %2 fit.")
                                  .arg(f.value.toString().size())
                                  .arg(info->FieldSize),
                              Util5::ButtonSet::OK);
            return false;
        }
        // A control character, a character the latin1 table cannot hold, or a number its column cannot hold would
        // reach the server as typed: refused here with the field's caption, the typed values kept.
        const Data::ColumnFit fit = Data::FitValue(member_.code, f.column, f.value);
        if (!fit.Fits() && fit.status != Data::ColumnFit::Status::NoColumn) {
            const QPair<QString, QString> problem = Data::FitProblem(fit, f.label);
            Util5::MessageBox(Util5::Icon::Stop, problem.first, problem.second, Util5::ButtonSet::OK);
            return false;
        }
        change.AddIf(f.changed, f.label, f.logged);
        columns.append({f.column, f.value});
    }
    const QString text = change.Finish();

    Log::LogItem(Log::Phase::Before, member_.code, Log::Action::Update, key_, text);
    const std::function<void()> restoreRows = KeepRows();
    bool ran = false;
    const Data::SaveResult saved = Data::SaveWithRows(member_.code, key_, Seq, columns, [&] {
        // A run again after another user's unit starts from the rows as they were before the first.
        if (std::exchange(ran, true) && restoreRows) restoreRows();
        // The record's line goes before its rows', as the rows follow the record's own.
        Log::LogItem(Log::Phase::After, member_.code, Log::Action::Update, key_, text);
        return SaveRows();
    });
    // Refused or failed: the form keeps what was typed and stays changed, its rows as they were.
    if (!saved.Saved() && restoreRows) restoreRows();
    if (!Data::ReportSave(saved, Seq)) return false;
    controls_.UpdateInfo->setText(DispUtil::FormatWhoWhen(Data::Session.CurUser, saved.updateDate));
    Modified = false;
    if (renamed) UpdateList();
    relisted = renamed;
    // What the save wrote in place of a placeholder is shown as stored.
    if (filled && SelectKey(key_)) UpdateForm();
    return true;
}

// ---- Before the program ends ----

bool RecordEditorFrame::HasUnsavedEdits() const {
    return (Modified || RowsModified()) && loaded_ && HasRight();
}

bool RecordEditorFrame::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save this record?"), [this] { return SaveRecord(); },
        [this] {
            // The window may stay open (a logout): it shows what is stored, not the dropped edits.
            Modified = false;
            if (loaded_ && SelectedKey() == key_) UpdateForm();
        });
}

// ---- Add and Delete ----

void RecordEditorFrame::cmdAdd_Action() {
    if (!MayWrite()) return;
    if (member_.addSettlesFirst) {
        // Settled before the new record exists, so they never reach it: stored, or dropped on Cancel. A save that
        // did not store keeps them on show and makes no record.
        if (!SaveBeforeLeaving()) return;
        Modified = false;
    }
    AddNew();
    if (member_.addFocusesName) controls_.txtName->setFocus(Qt::OtherFocusReason);
}

qint64 RecordEditorFrame::AddRecord(qint64* allocated, bool* notStored) {
    const qint64 before = key_;
    stayed_ = false;
    const qint64 newKey = AddNew();
    if (allocated) *allocated = newKey;
    if (notStored) *notStored = stayed_;
    return key_ != before ? key_ : 0;
}

qint64 RecordEditorFrame::AddNew() {
    // Held apart: the record on the form keeps its key until the new one is loaded, so a change to it is still
    // offered for saving under its own key.
    const qint64 newKey = Data::AllocItem(member_.code);
    if (newKey <= 0) return 0;
    UpdateList();
    for (int row = 0; row < controls_.list->RowCount(); ++row) {
        if (RowKey(row) != newKey) continue;
        // The selection change asks about unsaved changes and loads the new record; when their save does not
        // store, the form keeps them and the new row waits in the list.
        stayed_ = false;
        controls_.list->SetListIndex(row);
        if (stayed_) {
            TellChanged();
            return newKey;
        }
        if (SelectedKey() != newKey) SelectKey(newKey);
        UpdateForm();
        TellChanged();
        return newKey;
    }
    return newKey;
}

void RecordEditorFrame::cmdDelete_Action() {
    // Before any load, after a failed one and after a delete there is no record to delete.
    if (!loaded_) return;
    if (!MayWrite()) return;

    if (!member_.inUseQuery.isEmpty()) {
        Data::RowSet used;
        if (!Data::ReadInUse(member_.inUseQuery, key_, used)) return;
        const bool inUse = !used.AtEnd();
        const QString refusal = inUse ? InUseRefusal(used) : QString();
        used.Close();
        if (inUse) {
            Util5::MessageBox(Util5::Icon::Stop, refusal, QString(), Util5::ButtonSet::OK);
            return;
        }
    }
    const QString name = controls_.txtName->text();
    if (Util5::MessageBox(
            Util5::Icon::Question,
            QStringLiteral("Really delete ") + member_.kindWord + QLatin1Char(' ') + name + QStringLiteral("?"),
            QString(), Util5::ButtonSet::DeleteCancel) != Util5::Button::First)
        return;

    RemoveRecord(name + QStringLiteral(" Deleted"));
}

bool RecordEditorFrame::RemoveRecord(const QString& logText, const std::function<bool()>& beforeRemoving,
                                     const Removal& removal) {
    RecordRemoval::Request request;
    request.code = member_.code;
    request.key = key_;
    request.logText = logText;
    if (!removal.what.isEmpty()) request.what = removal.what;
    request.recordQuery = member_.recordQuery;
    request.inUseQuery = member_.inUseQuery;
    request.inUseRefusal = [this](Data::RowSet& used) { return InUseRefusal(used); };
    request.lockFirst = removal.lockFirst ? removal.lockFirst : [this] { return DeleteLocking(); };
    request.beforeRemoving = [&] {
        if (beforeRemoving && !beforeRemoving()) return false;
        return DeleteStarting();
    };
    removing_ = true;
    const RecordRemoval::Result result = RecordRemoval::Remove(request);
    removing_ = false;
    if (!result.RecordGone()) return false;
    const bool present = result.Removed();
    Modified = false;
    loaded_ = false;
    UpdateList();
    EnableRecordFields(false);
    DeleteEnded(present);
    if (present) TellChanged();
    return present;
}

void RecordEditorFrame::RefuseRemoval(const QString& message, const QString& explanation) {
    // Inside the deletion's unit the door tells it once the unit has ended.
    RecordRemoval::Refuse(message, explanation);
}

bool RecordEditorFrame::CheckNumber(QLineEdit* field, const QString& label, qint64 low, qint64 high) {
    if (Data::ValidateInteger(field->text(), label, low, high)) return true;
    // The typed text stays for the user to correct.
    field->setFocus(Qt::OtherFocusReason);
    return false;
}
