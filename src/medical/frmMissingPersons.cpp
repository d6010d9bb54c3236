#include "medical/frmMissingPersons.h"

#include "data/Data_Display.h"
#include "data/Data_Fit.h"
#include "data/Data_Fit_gui.h"
#include "data/Data_Save.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "events/Events.h"
#include "medical/MissingPersonStore.h"
#include "people/People.h"
#include "people/People_Missing.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/SpellArea.h"
#include "util/SaveQuestion.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/WindowDoors.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

const QString kNotesLabel = QStringLiteral("Notes");

// The first column shows no text, only the report's colour, inset so neighbouring rows stay apart.
class SwatchDelegate : public QStyledItemDelegate {
public:
    explicit SwatchDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.parent().isValid() || index.row() >= list_->RowCount()) return;
        painter->fillRect(option.rect.adjusted(2, 2, 0, 0), frmMissingPersons::SwatchColor(*list_, index.row()));
    }

private:
    ListBox* list_;
};

// A row whose last column is empty (the placeholder, a report without an event) lets the text of the column
// before it run on into that space instead of cutting it at its own column's edge.
class RunOnDelegate : public QStyledItemDelegate {
public:
    RunOnDelegate(ListBox* list, int column) : QStyledItemDelegate(list), list_(list), column_(column) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QModelIndex from = index.siblingAtColumn(column_);
        const QModelIndex into = index.siblingAtColumn(column_ + 1);
        if (!into.isValid() || !into.data(Qt::DisplayRole).toString().isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        QStyle* style = list_->style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, list_);
        // Each of the two cells draws its part of the one text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
        const QRect span = list_->visualRect(from).united(list_->visualRect(into)).adjusted(margin, 0, -margin, 0);
        const QString text = from.data(Qt::DisplayRole).toString();
        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(cell.font);
        painter->setPen(
            cell.palette.color(cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(span, Qt::AlignLeft | Qt::AlignVCenter,
                          cell.fontMetrics.elidedText(text, Qt::ElideRight, span.width()));
        painter->restore();
    }

private:
    ListBox* list_;
    int column_;
};

void ReadOnly(QLineEdit* e) {
    e->setReadOnly(true);
}

void Centred(QLineEdit* e) {
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
}

}  // namespace

void frmMissingPersons::InstallOpener() {
    WindowDoors::SetMissingPersonsOpener([] {
        frmMissingPersons* w = Instance();
        w->show();
        w->raise();
    });
}

frmMissingPersons::Probe frmMissingPersons::TestProbe() {
    return Probe{MPID, Modified, Seq, ResolvedTimeChanged};
}

frmMissingPersons::frmMissingPersons(QWidget* parent)
    : Form(parent, {.name = "frmMissingPersons",
                    .title = "Missing Persons",
                    .size = {450, 450},
                    .slot = 47,
                    .layoutVersion = 1,
                    .minimum = {450, 400},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint}) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmMissingPersons;
    const auto notesArea = [](const QString& column) {
        return [column](QPlainTextEdit* t) {
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            Data::LimitToColumn(t, RecordCode::MissingPerson, column);
        };
    };
    BuildControls({
        {&W::lstMissing,
         Kind::ListBox,
         "lstMissing",
         "",
         {20, 14, 410, 115},
         LTRB,
         [](ListBox* l) {
             l->setColumnCount(5);
             // A heading row with short captions: the columns' edges can only be dragged there, and with the
             // captions a user tells the cut columns apart.
             l->SetHeadings({QString(), QStringLiteral("Time"), QStringLiteral("Type"), QStringLiteral("Person"),
                             QStringLiteral("Event")});
             l->SetUserResizable();
             l->setSelectionMode(QAbstractItemView::SingleSelection);
             l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
             l->SetColumnWidths(QStringLiteral("5%,15%,10%,30%,40%"));
             l->setItemDelegateForColumn(0, new SwatchDelegate(l));
             auto* runOn = new RunOnDelegate(l, 3);
             l->setItemDelegateForColumn(3, runOn);
             l->setItemDelegateForColumn(4, runOn);
         }},
        {&W::lblName, Kind::Label, "lblName", "Name:", {20, 145, 76, 20}, LB},
        {&W::txtName, Kind::Field, "txtName", "", {100, 144, 330, 22}, LRB, ReadOnly},
        {&W::Label7, Kind::Label, "Label7", "Event:", {20, 178, 76, 20}, LB},
        {&W::txtEvent, Kind::Field, "txtEvent", "", {100, 178, 330, 22}, LRB, ReadOnly},
        {&W::Label5, Kind::Label, "Label5", "Reported:", {20, 212, 76, 20}, LB},
        {&W::txtReportDate, Kind::Field, "txtReportDate", "", {100, 212, 136, 22}, LB, Centred},
        {&W::Label1, Kind::Label, "Label1", "By:", {248, 212, 31, 20}, LB},
        {&W::txtReportedBy, Kind::Field, "txtReportedBy", "", {291, 212, 139, 22}, LRB, ReadOnly},
        {&W::Label3, Kind::Label, "Label3", "Notes:", {20, 246, 44, 20}, LB},
        {&W::txtNotes1, Kind::Custom<SpellArea>, "txtNotes1", "", {100, 246, 330, 53}, LRB, notesArea("ReportNotes")},
        {&W::chResolved, Kind::Check, "chResolved", "Resolved", {20, 311, 84, 20}, LB},
        {&W::txtResolvedDate, Kind::Field, "txtResolvedDate", "", {100, 311, 136, 22}, LB, Centred},
        {&W::Label2, Kind::Label, "Label2", "By:", {248, 311, 31, 20}, LB},
        {&W::txtResolvedBy, Kind::Field, "txtResolvedBy", "", {291, 311, 139, 22}, LRB, ReadOnly},
        {&W::Label4, Kind::Label, "Label4", "Notes:", {20, 343, 44, 20}, LB},
        {&W::txtNotes2, Kind::Custom<SpellArea>, "txtNotes2", "", {100, 343, 330, 53}, LRB, notesArea("ResolvedNotes")},
        {&W::cmdSave, Kind::Button, "cmdSave", "Save", {20, 408, 80, 22}, LB},
        {&W::cmdRefresh, Kind::Button, "cmdRefresh", "Refresh", {120, 408, 80, 22}, LB},
        {&W::cmdClose, Kind::Button, "cmdClose", "Close", {359, 408, 80, 22}, RB},
    });
    SetEscapeHandler(&W::cmdClose_Action);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRefreshMs);
    connect(Timer1, &QTimer::timeout, this, &W::Timer1_Action);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kAutosaveMs);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &W::Timer2_Action);

    connect(lstMissing, &ListBox::Change, this, &W::lstMissing_Change);
    for (QPlainTextEdit* t : {txtNotes1, txtNotes2}) connect(t, &QPlainTextEdit::textChanged, this, &W::Edited);
    for (QLineEdit* e : {txtResolvedDate, txtResolvedBy}) connect(e, &QLineEdit::textChanged, this, &W::Edited);
    // Only the user's clicks: loading sets the box without marking the report.
    connect(chResolved, &QCheckBox::clicked, this, &W::chResolved_Action);
    connect(cmdSave, &QPushButton::clicked, this, &W::cmdSave_Action);
    connect(cmdRefresh, &QPushButton::clicked, this, &W::cmdRefresh_Action);
    connect(cmdClose, &QPushButton::clicked, this, &W::cmdClose_Action);
    EnableForm(false);
    Timer1->start();
    Timer2->start();
    Event_Open();
}

void frmMissingPersons::Event_Open() {
    Util5::AdjustControls(this);
    UpdateList(0);
    Modified = false;
}

bool frmMissingPersons::event(QEvent* e) {
    const bool result = Form::event(e);
    activation_.Event(e, [this] { Event_Activate(); });
    return result;
}

void frmMissingPersons::Event_Activate() {
    // Coming to the front must not drop the notes being typed: with pending edits the list waits, as the refresh
    // timer's does, for the save.
    if (Modified) return;
    UpdateList(MPID);
}

void frmMissingPersons::Event_Close() {
    Timer1->stop();
    Timer2->stop();
    People::MissingPersonsFormVisible = false;
}

// ---- The list ----

int frmMissingPersons::FillRows(const QList<Medical::MissingPersonRecord>& records, qint64 selectID) {
    int remembered = -1;
    const QSignalBlocker quiet(lstMissing);
    lstMissing->DeleteAllRows();
    if (records.isEmpty()) {
        lstMissing->AddRow({QString(), QString(), QString(), QStringLiteral("No Missing Campers or Staff")},
                           QStringLiteral("0"));
    }
    for (const Medical::MissingPersonRecord& r : records) {
        const int row = lstMissing->AddRow(
            {QString(), Util5::ShortTime(r.reportDate),
             r.extra == 0 ? QStringLiteral("Missing") : QStringLiteral("Extra"),
             People::GetPersonName(r.staffID, false, false) + People::MissingStatus(r.outNotes, r.inCamp),
             Events::GetEventDesc(r.eventID, 1, false, true)},
            r.id);
        if (r.id == selectID) remembered = row;
        lstMissing->SetCellTag(row, 0, r.resolved);
        lstMissing->SetCellTag(row, 2, r.extra);
    }
    return remembered;
}

// New reports of other users still appear while edits wait for the user's own Save: the rows are read again and
// the edited report stays selected, its form untouched.
void frmMissingPersons::RefreshRowsKeepingEdits() {
    if (Data::Session.CurUser == 0) return;
    QList<Medical::MissingPersonRecord> records;
    if (!Medical::MissingPersonStore::List(records)) return;
    const int remembered = FillRows(records, MPID);
    if (remembered < 0) return;
    quiet_ = true;
    lstMissing->SetListIndex(remembered);
    quiet_ = false;
}

void frmMissingPersons::UpdateList(qint64 selectID) {
    {
        const QSignalBlocker quiet(lstMissing);
        lstMissing->DeleteAllRows();
    }
    // Emptying the list may not report a selection change, so its handler runs here.
    lstMissing_Change();
    if (Data::Session.CurUser == 0) return;
    QList<Medical::MissingPersonRecord> records;
    if (!Medical::MissingPersonStore::List(records)) return;
    const int remembered = FillRows(records, selectID);
    if (remembered >= 0) {
        // Selected with the handler held back, so the list still knows which row is selected.
        quiet_ = true;
        lstMissing->SetListIndex(remembered);
        quiet_ = false;
    }
    Modified = false;
    if (remembered >= 0)
        lstMissing_Change();
    else
        MPID = 0;
    Timer1->start();
}

QColor frmMissingPersons::SwatchColor(const ListBox& list, int row) {
    if (list.CellTag(row, 0).toBool()) return QColor(0x00, 0xFF, 0x00);
    if (list.CellTag(row, 2).toLongLong() == 0) return QColor(0xFF, 0x00, 0x00);
    return QColor(0xFF, 0xFF, 0x00);
}

bool frmMissingPersons::Reselect(qint64 id) {
    for (int row = 0; row < lstMissing->RowCount(); ++row) {
        if (lstMissing->RowTag(row).toLongLong() != id) continue;
        quiet_ = true;
        lstMissing->SetListIndex(row);
        quiet_ = false;
        return true;
    }
    return false;
}

void frmMissingPersons::lstMissing_Change() {
    if (quiet_) return;
    if (lstMissing->ListIndex() < 0) {
        MPID = 0;
        EnableForm(false);
        return;
    }
    if (Modified) {
        const qint64 edited = MPID;
        if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save the updated record?"),
                              QString(), Util5::ButtonSet::SaveCancel) == Util5::Button::First) {
            // A refused save keeps the edited report selected and its edits on the form.
            if (!SaveRecord()) {
                Reselect(edited);
                return;
            }
            // The save refreshed the list and shows the saved report again.
            return;
        }
        // Cancel drops the edits and shows the row clicked.
    }
    UpdateForm();
}

void frmMissingPersons::cmdRefresh_Action() {
    // Pending edits are not refreshed away without a question: Save stores them (and refreshes), Cancel drops them.
    if (Modified) {
        if (Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save the updated record?"),
                              QString(), Util5::ButtonSet::SaveCancel) == Util5::Button::First) {
            SaveRecord();
            return;
        }
    }
    UpdateList(MPID);
}

void frmMissingPersons::Timer1_Action() {
    // Pending edits are not refreshed away: the autosave takes them over, unless another user's save refused them,
    // when they wait for the user's own Save.
    if (Modified) {
        if (autosaveStopped_) {
            RefreshRowsKeepingEdits();
            return;
        }
        Timer1->stop();
        Timer2->start();
        return;
    }
    UpdateList(MPID);
}

// ---- The form ----

void frmMissingPersons::EnableForm(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtNotes1, chResolved, txtNotes2, cmdSave})
        w->setEnabled(enabled);
    if (enabled) return;
    loading_ = true;
    for (QLineEdit* e : {txtName, txtEvent, txtReportDate, txtReportedBy}) e->clear();
    txtNotes1->clear();
    chResolved->setChecked(false);
    for (QLineEdit* e : {txtResolvedBy, txtResolvedDate}) e->clear();
    txtNotes2->clear();
    loading_ = false;
}

void frmMissingPersons::UpdateForm() {
    const int row = lstMissing->ListIndex();
    MPID = row < 0 ? 0 : lstMissing->RowTag(row).toLongLong();
    std::optional<Medical::MissingPersonRecord> record;
    if (!Medical::MissingPersonStore::Load(MPID, record)) return;
    if (record) {
        const Medical::MissingPersonRecord& r = *record;
        loading_ = true;
        EnableForm(true);
        const bool extra = r.extra == 1;
        lblName->setText(extra ? QStringLiteral("Extra") : QStringLiteral("Missing"));
        txtName->setText(People::GetPersonName(r.staffID, false, false) + People::MissingStatus(r.outNotes, r.inCamp));
        txtEvent->setText(Events::GetEventDesc(r.eventID, 1, true, true));
        txtReportDate->setText(Util5::ShortDateTime(r.reportDate));
        txtReportedBy->setText(DispUtil::GetUserFullname(r.reportByUserID));
        txtNotes1->setPlainText(r.reportNotes);
        chResolved->setChecked(r.resolved);
        txtResolvedDate->setText(r.resolved ? Util5::ShortDateTime(r.resolvedDate) : QString());
        txtResolvedBy->setText(r.resolved ? DispUtil::GetUserFullname(r.resolvedByUserID) : QString());
        txtNotes2->setPlainText(r.resolvedNotes);
        loaded_ = r;
        Seq = r.seq;
        loading_ = false;
    }
    Modified = false;
    ResolvedTimeChanged = false;
    autosaveStopped_ = false;
    Timer1->start();
}

void frmMissingPersons::Edited() {
    if (!loading_) Modified = true;
}

void frmMissingPersons::chResolved_Action() {
    Modified = true;
    loading_ = true;
    if (chResolved->isChecked()) {
        txtResolvedDate->setText(Util5::ShortDateTime(Clock::Now()));
        txtResolvedBy->setText(DispUtil::GetUserFullname(Data::Session.CurUser));
    } else {
        txtResolvedDate->clear();
        txtResolvedBy->clear();
    }
    loading_ = false;
    ResolvedTimeChanged = true;
}

bool frmMissingPersons::SaveRecord() {
    if (!Modified) return true;
    // The window may outlive the login that filled it.
    if (Data::Session.CurUser == 0) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Nobody is logged in"),
                          QStringLiteral("Log in to resolve missing persons."));
        return false;
    }
    const QString notes1 = txtNotes1->toPlainText();
    const QString notes2 = txtNotes2->toPlainText();
    // The latin1 tables would turn what they cannot hold into "?": refused before anything is written.
    if (!Data::CheckColumnFit(RecordCode::MissingPerson, QStringLiteral("ReportNotes"), notes1, kNotesLabel) ||
        !Data::CheckColumnFit(RecordCode::MissingPerson, QStringLiteral("ResolvedNotes"), notes2, kNotesLabel))
        return false;
    Medical::MissingPersonRecord loaded = loaded_;
    loaded.id = MPID;
    loaded.seq = Seq;
    Medical::MissingPersonRecord edit = loaded;
    edit.reportNotes = notes1;
    edit.resolved = chResolved->isChecked();
    edit.resolvedNotes = notes2;
    const Data::SaveResult saved = Medical::MissingPersonStore::Save(edit, loaded, ResolvedTimeChanged);
    // Refused for another user's save: no autosave stores over what the box named; the user's own Save does.
    if (saved.status == Data::SaveResult::Status::Changed) autosaveStopped_ = true;
    // Gone, saved by another user, refused or failed: the edits stay on the form, still modified.
    if (!Data::ReportSave(saved, Seq)) return false;
    autosaveStopped_ = false;
    Modified = false;
    UpdateList(MPID);
    return true;
}

void frmMissingPersons::cmdSave_Action() {
    if (Modified) SaveRecord();
}

void frmMissingPersons::cmdClose_Action() {
    if (Modified &&
        Util5::MessageBox(Util5::Icon::Question, QStringLiteral("Do you want to save the updated record?"), QString(),
                          Util5::ButtonSet::SaveCancel) == Util5::Button::First &&
        !SaveRecord())
        return;  // the save did not go through: the edits stay on the open window
    close();
}

void frmMissingPersons::Timer2_Action() {
    // Another user's save, once named, is stored over only by the user's own Save.
    if (Modified && autosaveStopped_) {
        Timer1->start();
        return;
    }
    // A refused or failed autosave keeps the edits, and no refresh replaces them; after its one box no further
    // autosave tries again: the edits wait for the user, while the refresh timer keeps the list itself current.
    if (Modified && !SaveRecord()) {
        autosaveStopped_ = true;
        Timer1->start();
        return;
    }
    UpdateList(MPID);
}

bool frmMissingPersons::HasUnsavedEdits() const {
    return Modified && MPID != 0;
}

bool frmMissingPersons::SettleUnsavedEdits() {
    return SaveQuestion::Settle(
        QStringLiteral("Do you want to save the updated record?"), [this] { return SaveRecord(); },
        [this] {
            // The window may stay open: it shows the report as stored.
            Modified = false;
            autosaveStopped_ = false;
            UpdateList(MPID);
        });
}

frmMissingPersons::~frmMissingPersons() {
    EndEdits(this);
}
