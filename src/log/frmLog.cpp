#include "log/frmLog.h"

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "util/FileTypes.h"
#include "log/Log.h"
#include "platform/KeepOpen.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "schema/BackupRestore.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtEndian>

#include <algorithm>

namespace {

// The columns of lstLog.
enum Column : int { kTime = 0, kKind, kAction, kCode, kBeforePos, kAfterPos, kRecordName, kText, kColumns };

// Yielding after every line makes a log of thousands of lines crawl; every few hundred keeps the window alive.
constexpr int kYieldEvery = 256;

QString ActionName(const QString& letter) {
    if (letter == Log::Action::Insert) return QStringLiteral("Add");
    if (letter == Log::Action::Update) return QStringLiteral("Update");
    if (letter == Log::Action::Delete) return QStringLiteral("Delete");
    return QString();
}

bool IsChangeRow(const QAbstractItemModel* model, int row) {
    return model->index(row, kKind).data().toString() == QLatin1String("1");
}

// The change rows as whole-row ranges, neighbours merged, so thousands of rows cost one selection call.
QItemSelection ChangeRows(const QAbstractItemModel* model) {
    QItemSelection selection;
    const int rows = model->rowCount();
    for (int row = 0; row < rows;) {
        if (!IsChangeRow(model, row)) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < rows && IsChangeRow(model, last + 1)) ++last;
        selection.select(model->index(row, 0), model->index(last, kColumns - 1));
        row = last + 1;
    }
    return selection;
}

// The record-type code an image starts with, read without moving past it; 0 when the journal holds none there.
qint64 PeekCode(QFile& journal, qint64 pos) {
    if (!journal.seek(pos)) return 0;
    const QByteArray bytes = journal.read(4);
    journal.seek(pos);
    if (bytes.size() != 4) return 0;
    return qFromLittleEndian<qint32>(bytes.constData());
}

// Only the record tables of the catalogue are written back; a code outside them names no table.
bool KnownTable(qint64 code) {
    return RecordCode::IsRecordTable(code);
}

// Restoring an image reports a refused image or a failed write only by a stop box, so the undo watches the
// boxes shown while it restores one entry: the entry counts as applied only when none of them was a stop box.
class StopWatcher final : public Ui::Presenter {
public:
    StopWatcher() : inner_(Ui::Install(this)) {}
    ~StopWatcher() override { Ui::Install(inner_); }
    StopWatcher(const StopWatcher&) = delete;
    StopWatcher& operator=(const StopWatcher&) = delete;

    bool Stopped() const { return stopped_; }

    qint64 ShowMessageBox(const Ui::MessageBoxRequest& request) override {
        if (request.icon == Util5::Icon::Stop) stopped_ = true;
        return Inner().ShowMessageBox(request);
    }
    QString ChooseFile(const Ui::FileRequest& request) override { return Inner().ChooseFile(request); }
    bool ChooseColor(const QString& title, quint32& colour) override { return Inner().ChooseColor(title, colour); }
    void OpenUrl(const QString& url) override { Inner().OpenUrl(url); }
    void OpenFolder(const QString& path) override { Inner().OpenFolder(path); }
    void Beep() override { Inner().Beep(); }
    void SetWaitCursor() override { Inner().SetWaitCursor(); }
    void SetReadyCursor() override { Inner().SetReadyCursor(); }
    void SetDoorWait(bool on) override { Inner().SetDoorWait(on); }
    void SetWaitingStatus(const QString& text) override { Inner().SetWaitingStatus(text); }

private:
    Ui::Presenter& Inner() { return inner_ ? *inner_ : silent_; }

    Ui::Presenter* inner_;
    Ui::SilentPresenter silent_;
    bool stopped_ = false;
};

}  // namespace

frmLog::frmLog(QWidget* parent)
    : Form(parent, {.name = "frmLog",
                    .title = "Log",
                    .size = {697, 437},
                    .slot = 6,
                    .layoutVersion = 1,
                    .minimum = {697, 437},
                    .flags = Qt::WindowMinMaxButtonsHint}) {
    using namespace Anchor;
    const auto rightAligned = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    const auto logSetup = [](QTreeWidget* t) {
        t->setColumnCount(kColumns);
        t->setRootIsDecorated(false);
        t->setItemsExpandable(false);
        t->setUniformRowHeights(true);
        t->setAllColumnsShowFocus(true);
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->header()->setStretchLastSection(true);
        for (int c : {kTime, kAction, kRecordName}) t->setColumnWidth(c, 50);
        for (int c : {kKind, kCode, kBeforePos, kAfterPos}) t->setColumnHidden(c, true);
    };
    const auto descSetup = [](QPlainTextEdit* e) {
        e->setReadOnly(true);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    BuildControls({
        {&frmLog::lblFile, Kind::Label, "lblFile", "(No Log file has been opened)", {20, 8, 383, 17}, LTR},
        {&frmLog::lblSelCount, Kind::Label, "lblSelCount", "", {467, 8, 210, 17}, LTR, rightAligned},
        {&frmLog::lstLog, Kind::Tree, "lstLog", "", {20, 31, 657, 219}, LTRB, logSetup},
        {&frmLog::cmdSelectAll, Kind::Button, "cmdSelectAll", "Select All", {30, 262, 80, 22}, LB},
        {&frmLog::cmdSelectNone, Kind::Button, "cmdSelectNone", "Select None", {135, 262, 100, 22}, LB},
        {&frmLog::cmdInvert, Kind::Button, "cmdInvert", "Invert Selection", {260, 262, 120, 22}, LB},
        {&frmLog::txtDesc, Kind::TextArea, "txtDesc", "", {20, 299, 657, 88}, LRB, descSetup},
        {&frmLog::cmdFile, Kind::Button, "cmdFile", "Open Log File...", {20, 399, 132, 22}, LB},
        {&frmLog::cmdUndo, Kind::Button, "cmdUndo", "Undo Selected", {212, 399, 133, 22}, LB},
        {&frmLog::cmdRedo, Kind::Button, "cmdRedo", "Redo Selected", {404, 399, 133, 22}, LB},
        {&frmLog::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {597, 399, 80, 22}, RB},
    });
    SetEscapeHandler(&frmLog::cmdCancel_Action);

    connect(lstLog, &QTreeWidget::itemSelectionChanged, this, &frmLog::lstLog_Change);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmLog::cmdSelectAll_Action);
    connect(cmdSelectNone, &QPushButton::clicked, this, &frmLog::cmdSelectNone_Action);
    connect(cmdInvert, &QPushButton::clicked, this, &frmLog::cmdInvert_Action);
    connect(cmdFile, &QPushButton::clicked, this, &frmLog::cmdFile_Action);
    connect(cmdUndo, &QPushButton::clicked, this, &frmLog::cmdUndo_Action);
    connect(cmdRedo, &QPushButton::clicked, this, &frmLog::cmdRedo_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLog::cmdCancel_Action);
}

frmLog::Probe frmLog::TestProbe() {
    return Probe{LogName};
}

// ---- Opening, choosing, loading, closing ----

void frmLog::Event_Open() {
    if (!Data::Session.FirstTimeUndoInfo) {
        Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Notes regarding Undo and Redo:"),
                          QStringLiteral("Vellinor always saves or restores an entire record.  Even if you only "
                                         "change one item in the record, all the data will be copied.  Undo restores "
                                         "a record to its state before you clicked OK or Apply.  Redo re-executes the "
                                         "OK or Apply."),
                          Util5::ButtonSet::OK);
        Data::Session.FirstTimeUndoInfo = true;
    }
    SelectLogFile();
}

void frmLog::SelectLogFile() {
    const QString folder = Paths::PreferencesFolder();
    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Open;
    request.title = QStringLiteral("Select a Log file");
    request.filter = FileTypes::DialogFilter(FileTypes::Log()->Name);
    request.startFolder = folder;
    const QString chosen = Ui::Current().ChooseFile(request);
    if (chosen.isEmpty()) return;

    // Undo writes whole records back from the journals beside the day log, so only the program's own folder is
    // read, and of the choice only the plain file name is used.
    const QFileInfo info(chosen);
    if (QDir(info.absolutePath()).canonicalPath() != QDir(folder).canonicalPath()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Only day logs in the Vellinor folder can be opened."),
                          QStringLiteral("Day logs and their journals are kept in ") +
                              QDir::toNativeSeparators(folder) + QStringLiteral("."));
        return;
    }
    // Today's day log stays open while another day is read: a job running on in timer slices and the timed
    // autosaves still store changes meanwhile, and their lines and images must not be lost.
    LoadLogFile(folder + QLatin1Char('/') + info.fileName(), info.fileName());
}

void frmLog::LoadLogFile(const QString& path, const QString& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    lblFile->setText(QStringLiteral("Log file: ") + name);
    lstLog->clear();

    // Lines of other systems may end in CR alone.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(lineEnd);
    file.close();

    // The list yields as it fills: a close asked for meanwhile waits for it.
    const KeepOpen hold(this);
    const QPointer<frmLog> self(this);
    QList<QTreeWidgetItem*> items;
    int count = 0;
    for (const QString& line : lines) {
        if (++count % kYieldEvery == 0) {
            Yield();
            if (!self) {
                qDeleteAll(items);
                return;
            }
        }
        const QStringList f = line.split(QLatin1Char('|'));
        // Empty lines, and lines cut short when the program stopped while writing, are no entries.
        if (f.size() < 9) continue;
        if (!f[0].isEmpty() && f[0] != Data::DBID) continue;
        auto* item =
            new QTreeWidgetItem(QStringList{f[1].right(8), f[2], ActionName(f[3]), f[4], f[5], f[6], f[7], f[8]});
        // A note line can be clicked but never becomes part of the selection, whatever selects: a click, a range,
        // Select All or Invert. Deselecting it afterwards from the selection handler would leave the list's
        // items believing it selected.
        if (f[2] != QLatin1String("1")) item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        items << item;
    }
    // Added in one go: row by row a long day's log would take many seconds.
    lstLog->setUpdatesEnabled(false);
    lstLog->addTopLevelItems(items);
    // The time, action and record columns as wide as what they hold, so none reads cut; the text takes the rest.
    for (int c : {kTime, kAction, kRecordName}) lstLog->resizeColumnToContents(c);
    lstLog->setUpdatesEnabled(true);
    LogName = name.left(8);
}

// ---- Selection ----

void frmLog::lstLog_Change() {
    const QAbstractItemModel* model = lstLog->model();
    // Note lines cannot be selected (see LoadLogFile); any that slipped in by code are not counted either.
    QList<int> rows;
    for (const QModelIndex& index : lstLog->selectionModel()->selectedRows())
        if (IsChangeRow(model, index.row())) rows << index.row();

    if (rows.size() == 1) {
        // The record editors join the changes of one save with "; ".
        QString text = model->index(rows.first(), kText).data().toString();
        txtDesc->setPlainText(text.replace(QStringLiteral("; "), QStringLiteral("\n")));
    } else {
        txtDesc->clear();
    }
    const qint64 n = rows.size();
    lblSelCount->setText(n > 0 ? QString::number(n) + QLatin1Char(' ') + Util5::Plural(QStringLiteral("item"), n) +
                                     QStringLiteral(" selected")
                               : QString());
}

void frmLog::cmdSelectAll_Action() {
    lstLog->selectionModel()->select(ChangeRows(lstLog->model()),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void frmLog::cmdSelectNone_Action() {
    lstLog->selectionModel()->clearSelection();
}

void frmLog::cmdInvert_Action() {
    // Note lines are never selected, so inverting the change lines inverts the whole list.
    lstLog->selectionModel()->select(ChangeRows(lstLog->model()),
                                     QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void frmLog::cmdFile_Action() {
    SelectLogFile();
}

void frmLog::cmdCancel_Action() {
    close();
}

// ---- Undo and redo ----

void frmLog::cmdUndo_Action() {
    Replay(true);
}

void frmLog::cmdRedo_Action() {
    Replay(false);
}

void frmLog::Replay(bool undo) {
    const KeepOpen hold(this);
    const QString verb = undo ? QStringLiteral("Undo") : QStringLiteral("Redo");
    const QString lowerVerb = verb.toLower();
    // The window can outlive the login that opened it, so the right is tested here.
    if (Data::Session.CurUser == 0 || !Data::Session.PrivUpdate) {
        Util5::MessageBox(Util5::Icon::Stop,
                          QStringLiteral("You are not allowed to ") + verb + QStringLiteral(" changes."),
                          QStringLiteral("Undo and Redo need a logged-in user with the privilege to update data."));
        return;
    }

    const QAbstractItemModel* model = lstLog->model();
    QList<int> rows;
    for (const QModelIndex& index : lstLog->selectionModel()->selectedRows())
        if (IsChangeRow(model, index.row())) rows << index.row();
    if (rows.isEmpty()) {
        Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Select at least one log entry to ") + verb);
        return;
    }
    const QString question = rows.size() == 1
                                 ? QStringLiteral("Really ") + verb + QStringLiteral(" the selected entry?")
                                 : QStringLiteral("Really ") + verb + QLatin1Char(' ') + QString::number(rows.size()) +
                                       QStringLiteral(" entries?");
    if (Util5::MessageBox(Util5::Icon::Question, question, QString(), verb, QStringLiteral("Cancel")) !=
        Util5::Button::First)
        return;

    const QString journalName = LogName + (undo ? QStringLiteral(".bij") : QStringLiteral(".aij"));
    // Read only: a journal that is missing must not be created empty.
    QFile journal(Paths::PreferencesFolder() + QLatin1Char('/') + journalName);
    if (LogName.isEmpty() || !journal.open(QIODevice::ReadOnly)) {
        Util5::MessageBox(Util5::Icon::Stop,
                          undo ? QStringLiteral("Unable to open before image journal file")
                               : QStringLiteral("Unable to open after image journal file"),
                          QStringLiteral("Nothing has been changed. ") + verb + QStringLiteral(" needs the file ") +
                              journalName + QStringLiteral(" beside its day log in the Vellinor folder."));
        return;
    }
    QDataStream in(&journal);
    in.setByteOrder(QDataStream::LittleEndian);

    // Undo goes back from the newest entry, so changes of one record end at the state before the oldest;
    // redo replays them in the order they were made.
    std::sort(rows.begin(), rows.end());
    if (undo) std::reverse(rows.begin(), rows.end());

    const QPointer<frmLog> self(this);
    qint64 applied = 0;
    for (int row : rows) {
        const QString action = model->index(row, kAction).data().toString();
        if (action == (undo ? QLatin1String("Add") : QLatin1String("Delete"))) {
            Util5::MessageBox(Util5::Icon::Caution,
                              undo ? QStringLiteral("Can't undo Add, you can delete the item the usual way.")
                                   : QStringLiteral("Can't redo Delete, you can delete the item the usual way."));
        } else {
            bool number = false;
            const qint64 pos = model->index(row, undo ? kBeforePos : kAfterPos).data().toString().toLongLong(&number);
            const qint64 code = number && pos >= 0 ? PeekCode(journal, pos) : 0;
            if (code == 0 || !KnownTable(code)) {
                // The program writes -1 for an image it could not take; anything else is a damaged journal.
                Util5::MessageBox(Util5::Icon::Caution,
                                  QStringLiteral("Can't ") + lowerVerb + QStringLiteral(" this entry."),
                                  QStringLiteral("The journal holds no record image for it: ") +
                                      model->index(row, kText).data().toString());
            } else if (code == RecordCode::User && !Data::Session.PrivAdmin) {
                Util5::MessageBox(Util5::Icon::Caution,
                                  QStringLiteral("Can't ") + lowerVerb +
                                      QStringLiteral(" a change of a user without the administrator privilege."),
                                  model->index(row, kText).data().toString());
            } else {
                const bool insert = action == (undo ? QLatin1String("Delete") : QLatin1String("Add"));
                // No code given: the image names its own record type, read from where it starts.
                const StopWatcher watcher;
                const bool restored = BackupRestore::RestoreItem(in, RecordCode::NoRecord, insert);
                if (restored && !watcher.Stopped()) ++applied;
            }
        }
        Yield();
        if (!self) return;
    }
    journal.close();

    cmdCancel->setText(QStringLiteral("Close"));
    // When every entry was refused, the refusals are the whole answer: a closing "complete" would contradict them.
    if (applied > 0)
        Util5::MessageBox(Util5::Icon::Note, verb + QStringLiteral(" complete."), QString(), Util5::ButtonSet::OK);
}

// ---- Opening the window ----

namespace Log {

void ShowLog() {
    if (frmLog* open = frmLog::Existing()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const QPointer<frmLog> w = frmLog::Instance();
    w->Event_Open();
    if (w) w->ShowModal();
    // A run that ended without closing the window still ends it.
    if (w) w->close();
}

}  // namespace Log
