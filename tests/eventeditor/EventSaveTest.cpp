// Saving the open event: the ticked elements against the row as stored now, the checks that refuse a save, the
// assignment copies and signup units written before the event row, and what a refused row write leaves behind.
#include "EventEditorFixture.h"

#include "data/Data_Doors.h"
#include "data/Data_Transaction.h"
#include "platform/MySQL.h"
#include "platform/ListBox.h"
#include "platform/PopupTags.h"
#include "platform/SpellArea.h"
#include "schema/BackupRestore.h"
#include "support/EndWindows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <functional>

namespace {

class EventSave : public EventEditorTest {
protected:
    void SetUp() override {
        EventEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A second week, so the week list has another row to choose.
        Data::Days.MaxWeek = 2;
        Data::Days.BunkWord = "Cabin";
        Data::Days.UnitWord = "Unit";
        Data::Days.StktFlaggedWord = "Flagged";
    }

    QVariant Stored(qint64 eventID, const QString& column) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT " + column + " FROM event WHERE EventID=?", {eventID}));
        return rs.AtEnd() ? QVariant() : rs.Value(0);
    }
    static QString Desc(qint64 eventID) { return Events::GetEventDesc(eventID, 1, true, true); }
    static QString TicketDesc(qint64 eventID) { return Events::GetEventDesc(eventID, 1, false, true); }
    // The day log from here on only.
    void RestartLog() {
        Log::CloseLog();
        QFile::remove(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
        OpenLog();
    }
    static QByteArray AfterJournal() {
        QFile f(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".aij");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A row's record image as the day log reads it.
    static QByteArray Image(qint64 code, qint64 id) {
        QByteArray image;
        QDataStream out(&image, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        EXPECT_TRUE(BackupRestore::BackupItem(out, code, id));
        return image;
    }
    static void UntickAll(frmEvent& w) {
        for (QCheckBox* box : w.ModifyBoxes()) box->setChecked(false);
    }
};

// One element of the event: how the window is changed, its box (empty: saved without one), the column, the value
// the window then holds, the value "another user" stores to make it equal, and the phrase of the change text.
struct Element {
    const char* name;
    std::function<void(frmEvent&)> change;
    QString box;
    QString column;
    std::function<QVariant()> windowValue;
    std::function<QVariant()> equalValue;
    std::function<QString(frmEvent&)> phrase;
};

TEST_F(EventSave, EachElementIsWrittenAndNamedOnlyWhenTickedAndDifferentFromTheStoredRow) {
    const qint64 next = NewEvent(1, season.etypeActivity, 0, P(2));
    const qint64 desc = Insert(10053, "signupdesc", "SignupDescID", {"Name"}, {"Lottery"});
    const qint64 climb = season.actLoc[1], climbAct = season.activity[1];
    const auto fixed = [](QVariant v) { return [v] { return v; }; };
    const QList<Element> elements = {
        {"custom",
         [](frmEvent& w) {
             w.chCustom->setChecked(true);
             w.txtCustom->setText("Pool Party");
         },
         "chModActLoc", "Custom", fixed("Pool Party"), fixed("POOL PARTY"),
         [](frmEvent&) { return QString("Custom Event: Pool Party"); }},
        {"activity-location, its activity looked up",
         [climb](frmEvent& w) {
             PopupTags::SelectTag(w.cbxActLoc, climb);
             w.TestProbe().ActID = 0;
         },
         "chModActLoc", "ActLocID", fixed(climb), fixed(climb),
         [](frmEvent& w) { return "Activity/Location: " + w.cbxActLoc->currentText(); }},
        {"event type", [this](frmEvent& w) { PopupTags::SelectTag(w.cbxEType, season.etypeTrip); }, "chModEType",
         "ETypeID", fixed(season.etypeTrip), fixed(season.etypeTrip),
         [](frmEvent& w) { return "Event Type: " + w.cbxEType->currentText(); }},
        {"week", [](frmEvent& w) { w.cbxWeek->setCurrentIndex(1); }, "chModWeek", "Week", fixed(2), fixed(2),
         [](frmEvent&) { return QString("Week: 2"); }},
        {"weekday", [](frmEvent& w) { w.cbxDay->setCurrentIndex(3); }, "chModDay", "Day", fixed(4), fixed(4),
         [](frmEvent& w) { return "Day: " + w.cbxDay->currentText(); }},
        {"camp day", [](frmEvent& w) { w.TestProbe().DayOfCamp = 5; }, "chModDayOfCamp", "DayOfCamp", fixed(5),
         fixed(5), [](frmEvent&) { return QString("Day of Camp: 5"); }},
        {"period", [this](frmEvent& w) { PopupTags::SelectTag(w.cbxPeriod, P(3)); }, "chModPeriod", "PeriodID",
         fixed(P(3)), fixed(P(3)), [](frmEvent& w) { return "Period: " + w.cbxPeriod->currentText(); }},
        {"continuation",
         [next](frmEvent& w) {
             w.TestProbe().ChainEventID = next;
             w.chContinues->setChecked(true);
         },
         "chModContinues", "ChainEventID", fixed(next), fixed(next),
         [](frmEvent&) { return QString("Event Continues to next Period"); }},
        {"hidden", [](frmEvent& w) { w.chHidden->setChecked(true); }, "chModHidden", "HiddenEvent", fixed(1), fixed(1),
         [](frmEvent&) { return QString("Event is Hidden"); }},
        {"temporary", [](frmEvent& w) { w.chTemporary->setChecked(true); }, "chModTemporary", "TempEvent", fixed(1),
         fixed(1), [](frmEvent&) { return QString("Event is Temporary"); }},
        {"secret signup", [](frmEvent& w) { w.chSecretSignup->setChecked(true); }, "chModSecretSignup", "SecretSignup",
         fixed(1), fixed(1), [](frmEvent&) { return QString("Secret Signup"); }},
        {"signup description, no box", [desc](frmEvent& w) { PopupTags::SelectTag(w.cbxSignupDesc, desc); }, "",
         "SignupDescID", fixed(desc), fixed(desc), [](frmEvent&) { return QString("Signup Description: Lottery"); }},
        {"camper counts: the number a text begins with, as typed in the text",
         [](frmEvent& w) { w.txtMinCampers->setText("12 apples"); }, "chModMinMaxTarget", "MinCampers", fixed(12),
         fixed(12), [](frmEvent&) { return QString("Min Campers: 12 apples"); }},
        {"camper gender, no box", [](frmEvent& w) { w.segGenderSegments->button(2)->setChecked(true); }, "",
         "GenderCamper", fixed(2), fixed(2), [](frmEvent&) { return QString("Camper Gender: Girls"); }},
        {"notes, letter case ignored", [](frmEvent& w) { w.txtNotes->setPlainText("Bring towels"); }, "chModNotes",
         "Notes", fixed("Bring towels"), fixed("BRING TOWELS"), [](frmEvent&) { return QString("Notes Changed"); }},
    };

    for (const Element& e : elements)
        for (const bool ticked : {true, false})
            for (const bool equal : {false, true}) {
                if (e.box.isEmpty() && !ticked) continue;  // no box: the one variant is enough
                SCOPED_TRACE(std::string(e.name) + (ticked ? ", ticked" : ", not ticked") +
                             (equal ? ", equal" : ", different"));
                const qint64 id = NewEvent(0, season.etypeActivity, 1, P(0));
                const QVariant before = Stored(id, e.column);
                ScriptedUi ui;
                frmEvent* w = Edit(id);
                ASSERT_TRUE(w);
                e.change(*w);
                UntickAll(*w);
                if (ticked && !e.box.isEmpty()) WindowDriver(w).check(e.box);
                if (equal) Exec("UPDATE event SET " + e.column + "=? WHERE EventID=?", {e.equalValue(), id});
                const QString name = Desc(id);
                const QString phrase = e.phrase(*w);
                RestartLog();
                ASSERT_TRUE(w->SaveEvent());
                const bool written = ticked && !equal;
                const QVariant expected = written ? e.windowValue() : equal ? e.equalValue() : before;
                EXPECT_EQ(Stored(id, e.column).toString(), expected.toString());
                EXPECT_EQ(LogLines(), QStringList("U 10006 Updated Event " + name + (written ? "; " + phrase : "")));
                if (QString(e.name).startsWith("activity")) {
                    EXPECT_EQ(w->TestProbe().ActID, written ? climbAct : 0);
                }
                EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
                TestSupport::DeleteDroppingEdits(w);
            }
}

TEST_F(EventSave, NothingTickedStillWritesTheVersionDropsTheCacheAndLogsTheDescription) {
    ScriptedUi ui;
    Exec("UPDATE event SET Seq=4, Notes='old' WHERE EventID=?", {swim});
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    ASSERT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {swim}), 1);
    // Notes typed but not ticked: the version is written, the notes are not.
    w->txtNotes->setPlainText("mine");
    w->chModNotes->setChecked(false);
    Data::Session.CurUser = 77;
    const QDateTime saved(season.openDate, QTime(9, 30));
    Clock::SetSource([saved] { return saved; });
    const QString name = Desc(swim);
    RestartLog();
    ASSERT_TRUE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {swim}), 5);
    EXPECT_EQ(w->TestProbe().Seq, 5);
    EXPECT_EQ(Count("SELECT UpdateBy FROM event WHERE EventID=?", {swim}), 77);
    EXPECT_EQ(Stored(swim, "UpdateDate").toDateTime(), QDateTime(season.openDate, QTime(9, 30)));
    EXPECT_EQ(Stored(swim, "Notes").toString(), "old");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {swim}), 0);
    EXPECT_EQ(LogLines(), QStringList("U 10006 Updated Event " + name));
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

struct Refusal {
    const char* name;
    std::function<void(frmEvent&, ScriptedUi&)> prepare;
    QString message;
};

TEST_F(EventSave, ARefusedSaveShowsItsBoxAndTouchesNothing) {
    const QList<Refusal> refusals = {
        {"warning answered Cancel",
         [](frmEvent& w, ScriptedUi& ui) {
             w.TestProbe().WarningMsg = "Medications already prepared.";
             ui.ExpectBox(3, "Medications already prepared.");
         },
         "Medications already prepared."},
        {"custom name of blanks",
         [](frmEvent& w, ScriptedUi& ui) {
             w.chCustom->setChecked(true);
             w.txtCustom->setText("   ");
             ui.ExpectBox(1);
         },
         "Custom event description cannot be blank"},
        {"week and period not chosen",
         [](frmEvent& w, ScriptedUi& ui) {
             w.cbxWeek->setCurrentIndex(-1);
             w.cbxPeriod->setCurrentIndex(-1);
             ui.ExpectBox(1);
         },
         "Select from the list: Week, Period,"},
        {"a custom event needs no activity-location or type",
         [](frmEvent& w, ScriptedUi& ui) {
             w.chCustom->setChecked(true);
             w.txtCustom->setText("Trip");
             w.cbxActLoc->setCurrentIndex(-1);
             w.cbxEType->setCurrentIndex(-1);
             w.cbxDay->setCurrentIndex(-1);
             ui.ExpectBox(1);
         },
         "Select from the list: Day,"},
        {"notes beyond 2000 characters, counted as the length line counts them",
         [](frmEvent& w, ScriptedUi& ui) {
             // 1,999 letters and two outside the first plane: 2,001 characters, 2,003 UTF-16 units.
             w.txtNotes->setPlainText(QString(1999, 'a') + QString::fromUcs4(U"\U0001F3CA\U0001F3CA"));
             ui.ExpectBox(1);
         },
         "Notes cannot be longer than 2000 characters."},
        {"notes holding a NUL",
         [](frmEvent& w, ScriptedUi& ui) {
             w.txtNotes->setPlainText(QStringLiteral("gate code") + QChar(0) + QStringLiteral("42"));
             ui.ExpectBox(1);
         },
         "Notes holds a control character"},
        {"notes holding an escape",
         [](frmEvent& w, ScriptedUi& ui) {
             w.txtNotes->setPlainText(QStringLiteral("see \x1b[1mhere"));
             ui.ExpectBox(1);
         },
         "Notes holds a control character"},
        // What the latin1 table or the column cannot hold is named with the field's caption, never as the server's
        // "Incorrect string value" or "Out of range value" quoting the statement.
        {"an emoji in the notes",
         [](frmEvent& w, ScriptedUi& ui) {
             w.txtNotes->setPlainText(QString::fromUtf8("Bring sunscreen \xF0\x9F\x98\x80"));
             ui.ExpectBox(1);
         },
         "Notes holds characters that cannot be stored"},
        {"an emoji in the custom name",
         [](frmEvent& w, ScriptedUi& ui) {
             w.chCustom->setChecked(true);
             w.txtCustom->setText(QString::fromUtf8("Trip \xF0\x9F\x9A\xA3"));
             ui.ExpectBox(1);
         },
         "Custom Event holds characters that cannot be stored"},
        {"a camper maximum past the column",
         [](frmEvent& w, ScriptedUi& ui) {
             w.txtMaxCampers->setText(QStringLiteral("99999999999"));
             ui.ExpectBox(1);
         },
         "Max Campers must be a whole number between 0 and 4294967295"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        ScriptedUi ui;
        frmEvent* w = Edit(swim);
        ASSERT_TRUE(w);
        w->AddBunk(season.bunk[1]);
        const qint64 seq = w->TestProbe().Seq;
        r.prepare(*w, ui);
        EXPECT_FALSE(w->SaveEvent());
        ASSERT_EQ(ui.Boxes().size(), 1);
        EXPECT_EQ(ui.Boxes()[0].message, r.message);
        EXPECT_FALSE(ui.Boxes()[0].explanation.contains("UPDATE")) << ui.Boxes()[0].explanation.toStdString();
        EXPECT_EQ(w->TestProbe().Seq, seq);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {swim}), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {swim}), 1);
        EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {swim}), seq);
    }
    // 2,000 characters are accepted.
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    w->txtNotes->setPlainText(QString(1000, QChar(0xE9)) + QStringLiteral("\t\n") + QString(998, QChar(0xE9)));
    EXPECT_TRUE(w->SaveEvent());
    // Tabs and line breaks are text.
    EXPECT_EQ(Stored(swim, "Notes").toString(),
              QString(1000, QChar(0xE9)) + QStringLiteral("\t\n") + QString(998, QChar(0xE9)));
}

TEST_F(EventSave, TheAssignmentRowsAreWrittenWithTheirLogLinesAndMarkedAsWritten) {
    const qint64 lead = Stkt(swim, season.counselor[0], 1);
    const qint64 gone = Stkt(swim, season.specialist[0], 1);
    const qint64 camper = Ctkt(swim, season.camper[0]);
    const qint64 same = Ctkt(swim, season.camper[1]);
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->TestProbe().LastStkt, 1);
    ASSERT_EQ(w->TestProbe().LastCtkt, 1);
    const QDateTime edited(season.openDate, QTime(8, 15));
    Clock::SetSource([edited] { return edited; });
    Data::Session.CurUser = season.admin;

    w->AddBunk(season.bunk[2]);
    Events::StktRecord* s = nullptr;
    for (qint64 i = 0; i <= w->TestProbe().LastStkt; ++i) {
        Events::StktRecord& r = w->TestProbe().Stkt[i];
        r.Changed = true;
        if (r.StktID == lead) {
            r.Level = 3;
            r.Flagged = 1;
            s = &r;
        } else {
            r.Deleted = true;
        }
    }
    ASSERT_TRUE(s);
    s = nullptr;  // the copy may grow
    w->AddStaff(season.counselor[1]);
    for (qint64 i = 0; i <= w->TestProbe().LastCtkt; ++i) {
        Events::CtktRecord& c = w->TestProbe().Ctkt[i];
        c.Changed = true;
        if (c.CtktID == camper) {
            c.Choice = 2;
            c.Hidden = true;
        }
    }
    w->AddCamper(season.camper[2]);
    w->TestProbe().Ctkt[w->TestProbe().LastCtkt].NoShow = true;  // not stored for a new camper
    for (const char* box : {"chModBunks", "chModStaff", "chModCampers"})
        w->findChild<QCheckBox*>(box)->setChecked(true);

    const QString d = TicketDesc(swim);
    RestartLog();
    ASSERT_TRUE(w->SaveEvent());
    const QStringList lines = LogLines();
    const QStringList ticketLines = lines.mid(0, lines.size() - 1);
    EXPECT_TRUE(ticketLines.contains("U 10019 Added Cabin to Event " + d));
    EXPECT_TRUE(ticketLines.contains("U 10018 Updated Staff in Event " + d + "; Assist; Flagged: Yes; "));
    // The allocated row holds level 0, so the new level is named.
    EXPECT_TRUE(ticketLines.contains("U 10018 Added Staff to Event " + d + "; Primary; "));
    EXPECT_TRUE(ticketLines.contains("U 10028 Updated Camper in Event " + d + "; Choice: 2; Hidden: Yes; "));
    EXPECT_TRUE(ticketLines.contains("U 10028 Updated Camper in Event " + d + "; "));
    EXPECT_EQ(ticketLines.filter(QRegularExpression("^. 10018 Removed Staff ")).size(), 1);
    EXPECT_EQ(ticketLines.filter(QRegularExpression("^. 10028 Add Camper ")).size(), 1);
    EXPECT_TRUE(lines.last().startsWith("U 10006 Updated Event "));

    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=? AND UpdateBy=? AND UpdateDate=?",
                    {swim, season.bunk[2], season.admin, edited}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StktID=? AND Level=3 AND Flagged=1", {lead}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE StktID=?", {gone}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {swim, season.counselor[1]}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CtktID=? AND Choice=2 AND Hidden=1", {camper}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ctkt WHERE CtktID=?", {same}), 1);
    EXPECT_EQ(
        Count("SELECT AutoSched + 10 * NoShow FROM ctkt WHERE EventID=? AND CamperStaffID=?", {swim, season.camper[2]}),
        0);

    // Every element written carries its key and is no longer Changed: a second save writes no ticket.
    for (qint64 i = 0; i <= w->TestProbe().LastBtkt; ++i) EXPECT_FALSE(w->TestProbe().Btkt[i].Changed);
    for (qint64 i = 0; i <= w->TestProbe().LastStkt; ++i) EXPECT_FALSE(w->TestProbe().Stkt[i].Changed);
    for (qint64 i = 0; i <= w->TestProbe().LastCtkt; ++i) {
        EXPECT_FALSE(w->TestProbe().Ctkt[i].Changed);
        EXPECT_NE(w->TestProbe().Ctkt[i].CtktID, 0);
    }
    EXPECT_EQ(w->TestProbe().Btkt[w->TestProbe().LastBtkt].BtktID,
              Count("SELECT BtktID FROM btkt WHERE EventID=? AND BunkID=?", {swim, season.bunk[2]}));
    RestartLog();
    ASSERT_TRUE(w->SaveEvent());
    EXPECT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// What one added ticket costs the save, by the statements a save adding two of a kind sends beyond one adding one:
// a bunk or staff ticket is one INSERT of its final values and the read of its new key (its lines' images are made
// from the values); camper tickets are placed as one step whatever their number.
TEST_F(EventSave, AnAddedTicketIsOneInsertOfItsFinalValues) {
    struct Case {
        const char* kind;
        const char* box;
        std::function<void(frmEvent&, int)> add;
        QStringList perTicket;  // how the statements each added ticket costs begin
    };
    const QList<Case> cases = {
        {"bunk",
         "chModBunks",
         [this](frmEvent& w, int i) { w.AddBunk(season.bunk[1 + i]); },
         {"INSERT INTO btkt (", "SELECT LAST_INSERT_ID()"}},
        {"staff",
         "chModStaff",
         [this](frmEvent& w, int i) { w.AddStaff(season.counselor[i]); },
         {"INSERT INTO stkt (", "SELECT LAST_INSERT_ID()"}},
        {"camper", "chModCampers", [this](frmEvent& w, int i) { w.AddCamper(season.camper[i]); }, {}},
    };
    OpenLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QList<QStringList> sent;
        for (int added : {1, 2}) {
            for (const char* table : {"btkt", "stkt", "ctkt"})
                Exec(QString("DELETE FROM %1 WHERE EventID=?").arg(table), {swim});
            ScriptedUi ui;
            frmEvent* w = Edit(swim);
            ASSERT_TRUE(w);
            for (int i = 0; i < added; ++i) c.add(*w, i);
            // Saved minutes after the add: a ticket keeps the time it was added at, and so does its image.
            const QDateTime later = Clock::Now().addSecs(300);
            Clock::SetSource([later] { return later; });
            UntickAll(*w);
            w->findChild<QCheckBox*>(c.box)->setChecked(true);
            QStringList statements;
            const qint64 journal = AfterJournal().size();
            const auto previous = Debug::SetLogSink([&statements](const QString& text) {
                if (const qsizetype at = text.indexOf("Sql: "); at >= 0) statements << text.mid(at + 5);
            });
            Data::Session.ShowDebugSQL = true;
            const bool saved = w->SaveEvent();
            Data::Session.ShowDebugSQL = false;
            Debug::SetLogSink(previous);
            ASSERT_TRUE(saved);
            sent << statements;
            TestSupport::DeleteDroppingEdits(w);
            // The images made from the values written are the rows as stored: the tickets', then the event's.
            if (c.perTicket.isEmpty()) continue;
            const qint64 code = c.box == QString("chModBunks") ? 10019 : 10018;
            const QString table = code == 10019 ? "btkt" : "stkt";
            QByteArray stored;
            for (const QString& id : Rows(QString("SELECT %1ID FROM %2 WHERE EventID=? ORDER BY %1ID")
                                              .arg(code == 10019 ? "Btkt" : "Stkt", table),
                                          {swim}))
                stored += Image(code, id.toLongLong());
            stored += Image(10006, swim);
            EXPECT_EQ(AfterJournal().mid(journal).toHex(), stored.toHex());
        }
        EXPECT_EQ(sent[1].size() - sent[0].size(), c.perTicket.size()) << qPrintable(sent[1].join('\n'));
        // The second save's statements that the first one did not send (a list of keys one longer aside).
        QStringList more = sent[1];
        for (const QString& s : std::as_const(sent[0])) more.removeOne(s);
        for (const QString& begins : c.perTicket)
            EXPECT_EQ(more.filter(QRegularExpression("^" + QRegularExpression::escape(begins))).size(), 1)
                << qPrintable(begins) << "\n"
                << qPrintable(more.join('\n'));
        // Neither the new row nor its image is read back.
        for (const char* table : {"btkt", "stkt"})
            EXPECT_TRUE(more.filter(QRegularExpression(QString("FROM `?%1`? WHERE").arg(table))).isEmpty())
                << qPrintable(more.join('\n'));
    }
}

TEST_F(EventSave, AFailedEventWriteStoresNoTicketAndTheNextOKStoresEachOnce) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    const qint64 seq = w->TestProbe().Seq;
    w->AddBunk(season.bunk[2]);
    w->AddStaff(season.counselor[1]);
    w->AddCamper(season.camper[3]);
    w->txtNotes->setPlainText("Bring towels");
    for (const char* box : {"chModBunks", "chModStaff", "chModCampers", "chModNotes"})
        w->findChild<QCheckBox*>(box)->setChecked(true);
    // The event's own columns are refused after its tickets have been written in the same save.
    Exec(QString("CREATE TRIGGER refuse BEFORE UPDATE ON event FOR EACH ROW IF NEW.EventID = %1 AND NEW.Notes <> "
                 "OLD.Notes THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF")
             .arg(swim));
    const auto tickets = [this] {
        return QList<qint64>{Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {swim}),
                             Count("SELECT COUNT(*) FROM stkt WHERE EventID=?", {swim}),
                             Count("SELECT COUNT(*) FROM ctkt WHERE EventID=?", {swim})};
    };
    const QList<qint64> stored = tickets();

    WindowDriver form(w);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ui.ExpectBox(1, "Unable to save record");
        form.click("cmdOK");
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->TestProbe().Seq, seq);
        EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {swim}), seq);
        EXPECT_EQ(tickets(), stored);
        // The window's copies are as the user left them: still to be written, with no key.
        EXPECT_TRUE(w->TestProbe().Btkt[w->TestProbe().LastBtkt].Changed);
        EXPECT_EQ(w->TestProbe().Btkt[w->TestProbe().LastBtkt].BtktID, 0);
        EXPECT_TRUE(w->TestProbe().Stkt[w->TestProbe().LastStkt].Changed);
        EXPECT_EQ(w->TestProbe().Stkt[w->TestProbe().LastStkt].StktID, 0);
        EXPECT_TRUE(w->TestProbe().Ctkt[w->TestProbe().LastCtkt].Changed);
        EXPECT_EQ(w->TestProbe().Ctkt[w->TestProbe().LastCtkt].CtktID, 0);
    }

    Exec("DROP TRIGGER refuse");
    form.click("cmdOK");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tickets(), QList<qint64>({stored[0] + 1, stored[1] + 1, stored[2] + 1}));
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {swim}), seq + 1);
    EXPECT_EQ(Stored(swim, "Notes").toString(), "Bring towels");
    EXPECT_EQ(ui.Boxes().size(), 2);
}

// Another user's unit holds the event's row for longer than a save waits: every run of the save waits its few
// seconds (the session's own wait, not the server's) with the wait pointer on, and between the runs the status line
// says why; then the user hears the plain sentence once, with the edits kept. The next Apply, once the other unit
// has ended, stores them once.
TEST_F(EventSave, ASaveWaitingOnAnotherUsersLockIsToldWithTheEditsKeptAndTheNextApplyStoresOnce) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    const qint64 seq = w->TestProbe().Seq;
    UntickAll(*w);
    w->txtNotes->setPlainText("Bring towels");
    w->findChild<QCheckBox*>("chModNotes")->setChecked(true);
    Data::RowSet waits;
    ASSERT_TRUE(Data::DBSelect(waits, "SELECT @@session.innodb_lock_wait_timeout AS w"));
    EXPECT_EQ(waits.IntegerValue("w"), Data::kLockWaitSeconds);
    std::unique_ptr<MySQL::Connection> theirs = Other();
    theirs->Run("START TRANSACTION");
    theirs->Run("SELECT EventID FROM event WHERE EventID=? FOR UPDATE", {swim});

    WindowDriver form(w);
    ui.ExpectBox(1, Data::ConflictMessage("The event's changes"));
    form.click("cmdApply");
    EXPECT_EQ(ui.Boxes().size(), 1);
    // On before the first run, still on while the status line speaks and when it goes back, off for the box.
    const QString waiting = "+" + Data::WaitingForOthersText();
    EXPECT_EQ(ui.WaitingStatuses(), QStringList({waiting, "+"}));
    EXPECT_EQ(ui.DoorWaits().mid(ui.DoorWaits().size() - 2), QStringList({"on", "off"}));
    EXPECT_FALSE(ui.DoorWaitOn());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtNotes->toPlainText(), "Bring towels");
    EXPECT_EQ(w->TestProbe().Seq, seq);
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {swim}), seq);

    theirs->Rollback();
    OpenLog();
    const qsizetype lines = LogLines().size();
    form.click("cmdApply");
    EXPECT_EQ(ui.Boxes().size(), 1) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(Stored(swim, "Notes").toString(), "Bring towels");
    EXPECT_EQ(Count("SELECT Seq FROM event WHERE EventID=?", {swim}), seq + 1);
    EXPECT_EQ(LogLines().size(), lines + 1);
    EXPECT_EQ(ui.WaitingStatuses().size(), 2);
    EXPECT_FALSE(ui.DoorWaitOn());
}

TEST_F(EventSave, AnEventDeletedMeanwhileIsNotSavedAndGetsNoTicket) {
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    w->AddBunk(season.bunk[2]);
    Exec("DELETE FROM event WHERE EventID=?", {swim});
    ui.ExpectBox(1, "Cannot save this record because it no longer exists");
    EXPECT_FALSE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=? AND EventID=?", {season.bunk[2], swim}), 0);
}

TEST_F(EventSave, SignupUnitsFollowTheListsMarksAndTakeTheirNewKeys) {
    const qint64 lake = Insert(10015, "unit", "UnitID", {"Name", "DisplayOrder"}, {"Lakeside", 3});
    const qint64 hill = Insert(10015, "unit", "UnitID", {"Name", "DisplayOrder"}, {"Hilltop", 4});
    const qint64 kept = Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {swim, season.unit[1]});
    const qint64 removed = Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {swim, season.unit[0]});
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    ListBox* list = w->lstSignupUnits;
    ASSERT_EQ(list->RowCount(), 2);
    // Unit 1 marked for removal and added again; Hilltop added and marked for removal; Lakeside added.
    const int unit1Row = list->Cell(0, 0) == "Unit 1" ? 0 : 1;
    list->SetRowTag(unit1Row, -1);
    list->SetCell(unit1Row, 0, "Unit 1 (Remove)");
    w->AddSignupUnit(season.unit[0]);
    w->AddSignupUnit(hill);
    list->SetRowTag(3, -1);
    w->AddSignupUnit(lake);

    const QString d = TicketDesc(swim);
    RestartLog();
    ASSERT_TRUE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE SignupUnitID=?", {removed}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE SignupUnitID=?", {kept}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE EventID=? AND UnitID=?", {swim, season.unit[0]}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE EventID=? AND UnitID=?", {swim, lake}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE UnitID=?", {hill}), 0);
    EXPECT_EQ(LogLines(), QStringList({"D 10054 Removed Signup Unit Unit 1 from Event " + d,
                                       "U 10054 Added Signup Unit to Event " + d,
                                       "U 10054 Added Signup Unit to Event " + d, LogLines().last()}));
    EXPECT_EQ(list->CellTag(2, 0).toLongLong(),
              Count("SELECT SignupUnitID FROM signupunit WHERE EventID=? AND UnitID=?", {swim, season.unit[0]}));
    EXPECT_EQ(list->CellTag(unit1Row, 0).toLongLong(), 0);

    // Nothing is left to write.
    ASSERT_TRUE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE EventID=?", {swim}), 3);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// Another user adds the same signup unit to the event after this window loaded it: the save keeps the one row.
TEST_F(EventSave, ASignupUnitAnotherUserAddedMeanwhileIsStoredOnce) {
    const qint64 lake = Insert(10015, "unit", "UnitID", {"Name", "DisplayOrder"}, {"Lakeside", 3});
    ScriptedUi ui;
    frmEvent* w = Edit(swim);
    ASSERT_TRUE(w);
    w->AddSignupUnit(lake);
    const qint64 theirs = Insert(10054, "signupunit", "SignupUnitID", {"EventID", "UnitID"}, {swim, lake});
    ASSERT_TRUE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE EventID=? AND UnitID=?", {swim, lake}), 1);
    EXPECT_EQ(w->lstSignupUnits->CellTag(w->lstSignupUnits->RowCount() - 1, 0).toLongLong(), theirs);
    // Nothing is left to write.
    ASSERT_TRUE(w->SaveEvent());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM signupunit WHERE EventID=?", {swim}), 1);
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
}

}  // namespace
