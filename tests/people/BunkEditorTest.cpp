// The bunks editor: opening, the session list and its storing, the change texts, Add, Delete with its refusals
// and the bunk's tickets, Copy onto every event of the source, and Merge into another bunk.
#include "people/UnitEditorFixture.h"
#include "data/Data_Fit.h"
#include "data/DispUtil.h"
#include "data/RecordCodes.h"
#include "calendar/frmSession.h"
#include "people/frmBunk.h"
#include "people/BunkStore.h"
#include "people/frmUnit.h"
#include "support/BunkCopyPerRecord.h"
#include "support/FailingRead.h"
#include "support/JobRecord.h"
#include "util/Util5.h"
#include "support/EndWindows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>

namespace {

class BunkEditor : public PeopleEditorTest {
protected:
    void SetUp() override {
        PeopleEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.BunkWord = "Bunk";
        Data::Days.BunkWordPlural = "Bunks";
        Data::Days.CITWord = "CIT";
        Data::Days.CAWord = "CA";
        red = Add(RecordCode::Unit, "UPDATE unit SET Name='Red', DisplayOrder=1 WHERE UnitID=?");
        blue = Add(RecordCode::Unit, "UPDATE unit SET Name='Blue', DisplayOrder=2 WHERE UnitID=?");
        eagles = AddBunk("Eagles", "Big cabin", 5, red);
        owls = AddBunk("Owls", "Small cabin", 3, blue);
        sessA = AddSession("A", 1);
        sessB = AddSession("B", 2);
        sessC = AddSession("C", 3);
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmBunk::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PeopleEditorTest::TearDown();
    }
    qint64 AddBunk(const QString& name, const QString& description, qint64 order, qint64 unit) {
        return Add(RecordCode::Bunk,
                   "UPDATE bunk SET Name=?, Description=?, ExternalName=?, DisplayOrder=?, UnitID=? WHERE BunkID=?",
                   {name, description, name, order, unit});
    }
    qint64 AddSession(const QString& name, qint64 order) {
        return Add(RecordCode::Session, "UPDATE session SET Name=?, DisplayOrder=? WHERE SessionID=?", {name, order});
    }
    qint64 InSession(qint64 bunk, qint64 session) {
        return Add(RecordCode::BunkSession, "UPDATE bunksession SET BunkID=?, SessionID=? WHERE BSID=?",
                   {bunk, session});
    }
    qint64 AddEvent(qint64 week) {
        const qint64 e = Add(RecordCode::Event, "UPDATE event SET Week=? WHERE EventID=?", {week});
        Exec("INSERT INTO evq (EventID, EvQuality) VALUES (?, 0)", {e});
        return e;
    }
    qint64 Ticket(qint64 event, qint64 bunk) {
        return Add(RecordCode::BunkTicket, "UPDATE btkt SET EventID=?, BunkID=? WHERE BtktID=?", {event, bunk});
    }
    frmBunk* Open() {
        frmBunk* w = frmBunk::ShowWindow();
        driver.emplace(w);
        return w;
    }
    QString Column(const QString& column, qint64 id) {
        return Value("SELECT `" + column + "` FROM bunk WHERE BunkID=?", {id});
    }
    QString Count(const QString& sql, const QVariantList& values = {}) { return Value(sql, values); }
    // The next choice of the bunk picker: the row that shows text, or Cancel when text is empty.
    static void NextBunk(ScriptedUi& ui, const QString& text) {
        ui.ExpectModal([text](QDialog& d) {
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            WindowDriver picker(&d);
            if (text.isEmpty()) {
                picker.click("cmdCancel");
            } else {
                picker.choose("lstSelect", text);
                picker.click("cmdOK");
            }
            return d.result();
        });
    }

    qint64 red = 0, blue = 0, eagles = 0, owls = 0, sessA = 0, sessB = 0, sessC = 0;
    std::optional<WindowDriver> driver;
};

TEST_F(BunkEditor, OpensInTheCampsWordsWithNothingLoaded) {
    ScriptedUi ui;
    frmBunk* w = Open();
    EXPECT_EQ(w->windowTitle(), "Bunks");
    EXPECT_EQ(driver->text("lblSelect"), "Select Bunk:");
    EXPECT_EQ(driver->text("lblUnit"), "Unit:");
    EXPECT_EQ(w->cmdEditUnit->toolTip(), "Edit Units");
    // In display order, the description in the third column.
    EXPECT_EQ(driver->rows("lstBunk"), QStringList({"Owls\tSmall cabin", "Eagles\tBig cabin"}));
    EXPECT_EQ(w->lstBunk->Cell(1, 2), "Big cabin");
    EXPECT_TRUE(driver->selectedRows("lstBunk").isEmpty());
    EXPECT_EQ(w->TestProbe().BunkID, 0);
    QStringList units, sessions, trainees;
    for (int i = 0; i < w->cbxUnit->count(); ++i) units << w->cbxUnit->itemText(i);
    for (int i = 0; i < w->cbxAddSession->count(); ++i) sessions << w->cbxAddSession->itemText(i);
    for (int i = 0; i < w->cbxTrainees->count(); ++i) trainees << w->cbxTrainees->itemText(i);
    EXPECT_EQ(units, QStringList({"(None)", "Red", "Blue"}));
    EXPECT_EQ(sessions, QStringList({"A", "B", "C"}));
    EXPECT_EQ(trainees, QStringList({"N/A", "CIT", "CA"}));
    EXPECT_EQ(w->cbxUnit->currentIndex(), -1);
    EXPECT_EQ(w->cbxAddSession->currentIndex(), -1);
    for (const char* c : {"txtName", "txtDescription", "cbxUnit", "lstSessions", "cbxAddSession", "cmdRemoveSession"})
        EXPECT_FALSE(driver->isEnabled(c)) << c;
    for (const char* c : {"cmdCopy", "cmdMerge", "cmdAdd", "cmdDelete", "cmdOK"}) EXPECT_TRUE(driver->isEnabled(c));
    EXPECT_EQ(w->segGender->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(w->txtCopying->isVisible());
}

TEST_F(BunkEditor, WithoutTheRightToChangeTheButtonsStayOffButABunkLoads) {
    Data::Session.PrivUpdate = false;
    ScriptedUi ui;
    frmBunk* w = Open();
    for (const char* c : {"cmdCopy", "cmdMerge", "cmdAdd", "cmdDelete", "cmdOK", "cmdApply"})
        EXPECT_FALSE(driver->isEnabled(c)) << c;
    EXPECT_TRUE(driver->isEnabled("cmdCancel"));
    Choose(*driver, "lstBunk", "Eagles");
    EXPECT_EQ(w->TestProbe().BunkID, eagles);
    for (const char* c : {"txtName", "lstSessions", "cbxAddSession", "cmdRemoveSession"})
        EXPECT_TRUE(driver->isEnabled(c));
}

TEST_F(BunkEditor, LoadsTheBunk) {
    Exec("UPDATE bunk SET Gender=2, Trainee=1, ExternalName='Eagle Nest' WHERE BunkID=?", {eagles});
    Exec("UPDATE bunk SET UnitID=999 WHERE BunkID=?", {owls});
    // Added out of order: the list follows the sessions' display order.
    InSession(eagles, sessC);
    InSession(eagles, sessA);
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    EXPECT_EQ(driver->text("txtName"), "Eagles");
    EXPECT_EQ(driver->text("txtDescription"), "Big cabin");
    EXPECT_EQ(driver->text("txtExternalName"), "Eagle Nest");
    EXPECT_EQ(w->segGenderSegments->checkedId(), 2);
    EXPECT_EQ(w->GetGenderValue(), 2);
    EXPECT_EQ(w->cbxUnit->currentText(), "Red");
    EXPECT_EQ(driver->text("txtDisplayOrder"), "5");
    EXPECT_EQ(w->cbxTrainees->currentText(), "CIT");
    EXPECT_EQ(driver->rows("lstSessions"), QStringList({"A", "C"}));
    EXPECT_FALSE(w->IsModified());
    EXPECT_FALSE(w->TestProbe().SessionsModified);
    // A unit the popup does not hold: none selected, and a save keeps it.
    Choose(*driver, "lstBunk", "Owls");
    EXPECT_EQ(w->cbxUnit->currentIndex(), -1);
    driver->type("txtExternalName", "Hoot");
    driver->click("cmdApply");
    EXPECT_EQ(Column("UnitID", owls), "999");
    EXPECT_EQ(Changes().last(), "U|10005|Updated Owls; ExternalName: Hoot");
}

TEST_F(BunkEditor, SessionsAreStoredOnlyByASave) {
    const qint64 a = InSession(eagles, sessA);
    InSession(eagles, sessB);
    const qint64 c = InSession(eagles, sessC);
    // "&&" is part of the name, listed as typed.
    const qint64 d = AddSession("D && E", 4);
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    const QString seq = Column("Seq", eagles);

    // A listed session chosen again changes nothing.
    w->cbxAddSession->setCurrentIndex(0);
    EXPECT_EQ(driver->rows("lstSessions"), QStringList({"A", "B", "C"}));
    EXPECT_FALSE(w->TestProbe().SessionsModified);

    ui.ExpectBox(Util5::Button::First, "Select a session to remove");
    w->lstSessions->setCurrentItem(nullptr);
    w->lstSessions->clearSelection();
    driver->click("cmdRemoveSession");

    w->lstSessions->SetListIndex(1);
    driver->click("cmdRemoveSession");
    w->cbxAddSession->setCurrentIndex(3);
    EXPECT_EQ(driver->rows("lstSessions"), QStringList({"A", "C", "D && E"}));
    EXPECT_EQ(w->cbxAddSession->currentIndex(), -1);
    EXPECT_TRUE(w->TestProbe().SessionsModified);
    EXPECT_FALSE(w->IsModified());

    const QStringList before = Changes();
    driver->click("cmdApply");
    EXPECT_FALSE(w->TestProbe().SessionsModified);
    // Stored under the bunk's version, which the save steps as for any change of the bunk.
    EXPECT_EQ(Changes().mid(before.size()),
              QStringList({"U|10005|Updated Eagles", "D|10049|Bunk Eagles Removed Session B"}));
    EXPECT_EQ(
        Count("SELECT GROUP_CONCAT(BSID ORDER BY BSID) FROM bunksession WHERE BunkID=? AND SessionID<>?", {eagles, d}),
        QString("%1,%2").arg(a).arg(c));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession WHERE BunkID=? AND SessionID=?", {eagles, d}), "1");
    EXPECT_EQ(Column("Seq", eagles), QString::number(seq.toLongLong() + 1));
    EXPECT_EQ(w->FrameProbe().Seq, seq.toLongLong() + 1);
    EXPECT_FALSE(w->IsModified());

    // Removing every session, then choosing another bunk: no question, nothing stored.
    while (w->lstSessions->RowCount() > 0) {
        w->lstSessions->SetListIndex(0);
        driver->click("cmdRemoveSession");
    }
    Choose(*driver, "lstBunk", "Owls");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession WHERE BunkID=?", {eagles}), "3");
    Choose(*driver, "lstBunk", "Eagles");
    EXPECT_EQ(driver->rows("lstSessions"), QStringList({"A", "C", "D && E"}));
}

// The pencil buttons open the units and sessions editors beside the bunk; what is made or renamed there is offered
// here at once, the bunk's own unsaved choices kept.
TEST_F(BunkEditor, WhatThePencilsEditorsChangeIsOfferedAtOnce) {
    InSession(eagles, sessA);
    // Sessions the editor saves span whole weeks of the season.
    Data::Days.MaxWeek = 1;
    Exec("UPDATE session SET WeekBegin=1, WeekEnd=1");
    ScriptedUi ui;
    frmSession::InstallOpener();
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    w->cbxAddSession->setCurrentIndex(1);
    ASSERT_EQ(driver->rows("lstSessions"), QStringList({"A", "B"}));

    driver->click("cmdEditSession");
    frmSession* sessions = frmSession::Existing();
    ASSERT_TRUE(sessions);
    WindowDriver sessionWindow(sessions);
    sessionWindow.click("cmdAdd");
    sessionWindow.type("txtName", "Week 3");
    sessionWindow.type("txtWeekBegin", "1");
    sessionWindow.type("txtWeekEnd", "1");
    sessionWindow.click("cmdApply");
    EXPECT_TRUE(driver->rows("cbxAddSession").contains("Week 3"))
        << driver->rows("cbxAddSession").join("|").toStdString();
    Choose(sessionWindow, "lstSession", "B");
    sessionWindow.type("txtName", "Second");
    sessionWindow.click("cmdApply");
    EXPECT_EQ(driver->rows("lstSessions"), QStringList({"A", "Second"}));
    EXPECT_EQ(w->cbxAddSession->currentIndex(), -1);
    EXPECT_TRUE(w->TestProbe().SessionsModified);
    sessions->close();

    driver->choose("cbxUnit", "Blue");
    driver->click("cmdEditUnit");
    frmUnit* units = frmUnit::Existing();
    ASSERT_TRUE(units);
    WindowDriver unitWindow(units);
    unitWindow.click("cmdAdd");
    unitWindow.type("txtName", "Green");
    unitWindow.click("cmdApply");
    EXPECT_TRUE(driver->rows("cbxUnit").contains("Green")) << driver->rows("cbxUnit").join("|").toStdString();
    EXPECT_EQ(driver->text("cbxUnit"), "Blue");
    units->close();
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join(" / ").toStdString();
}

TEST_F(BunkEditor, ChangeTextsAndWhatIsStored) {
    struct Case {
        const char* what;
        std::function<void(frmBunk&, WindowDriver&)> edit;
        QString logged;
        QString column;
        QString stored;
        bool relisted;
    };
    const Case cases[] = {
        {"gender only", [](frmBunk& w, WindowDriver&) { w.segGenderSegments->button(2)->click(); },
         "Updated Eagles; Gender: Girls", "Gender", "2", false},
        {"trainees", [](frmBunk& w, WindowDriver&) { w.cbxTrainees->setCurrentIndex(1); },
         "Updated Eagles; Trainees: CIT", "Trainee", "1", false},
        {"unit", [](frmBunk& w, WindowDriver&) { w.cbxUnit->setCurrentIndex(2); }, "Updated Eagles; Unit: Blue",
         "UnitID", "", false},
        {"order with a leading zero", [](frmBunk&, WindowDriver& d) { d.type("txtDisplayOrder", "05"); },
         "Updated Eagles; Order: 05", "DisplayOrder", "5", true},
        {"description", [](frmBunk&, WindowDriver& d) { d.type("txtDescription", "Huge"); },
         "Updated Eagles; Description: Huge", "Description", "Huge", true},
        {"name in letter case only", [](frmBunk&, WindowDriver& d) { d.type("txtName", "EAGLES"); }, "Updated Eagles",
         "Name", "EAGLES", false},
        {"renamed", [](frmBunk&, WindowDriver& d) { d.type("txtName", "Hawks"); }, "Updated Eagles; Name: Hawks",
         "Name", "Hawks", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        Exec(
            "UPDATE bunk SET Name='Eagles', Description='Big cabin', DisplayOrder=5, UnitID=?, Gender=0, Trainee=0 "
            "WHERE BunkID=?",
            {red, eagles});
        frmBunk* w = Open();
        Choose(*driver, "lstBunk", "Eagles");
        c.edit(*w, *driver);
        ASSERT_TRUE(w->IsModified());
        const QStringList before = Changes();
        driver->click("cmdApply");
        EXPECT_FALSE(w->IsModified());
        EXPECT_EQ(Changes().mid(before.size()), QStringList({"U|10005|" + c.logged}));
        EXPECT_EQ(Column(c.column, eagles), c.stored.isEmpty() ? QString::number(blue) : c.stored);
        EXPECT_EQ(driver->selectedRows("lstBunk").isEmpty(), c.relisted);
        driver->click("cmdCancel");
    }
}

TEST_F(BunkEditor, DisplayOrderIsCheckedWhenLeft) {
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    ui.ExpectBox(Util5::Button::First, "Bunk Display Order must be a whole number between 0 and 9999");
    EXPECT_TRUE(Leave(w, *driver, "txtDisplayOrder", "10000"));
    EXPECT_FALSE(Leave(w, *driver, "txtDisplayOrder", "9999"));
}

// What the fields' own checks let through is checked again at the save against the columns: a control character
// typed or pasted, or an order the column cannot hold, is refused with the field's caption and nothing is stored.
TEST_F(BunkEditor, ControlCharactersAndNumbersOutOfTheColumnsRangeAreRefusedAtTheSave) {
    struct Case {
        const char* field;
        QString typed;
        QString box;
    };
    const Case cases[] = {
        {"txtDescription", QString::fromUtf8("Big", 3) + QChar(0) + QStringLiteral("cabin"),
         QStringLiteral("Description holds a control character")},
        {"txtName", QStringLiteral("Eag\x01les"), QStringLiteral("Name holds a control character")},
        {"txtDisplayOrder", QStringLiteral("-4"),
         QStringLiteral("Order must be a whole number between 0 and 4294967295")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ScriptedUi ui;
        frmBunk* w = Open();
        Choose(*driver, "lstBunk", "Eagles");
        const QString before = Value(
            "SELECT CONCAT(Name,'/',Description,'/',DisplayOrder,'/',Seq) FROM bunk WHERE "
            "BunkID=?",
            {eagles});
        driver->control<QLineEdit>(c.field)->setText(c.typed);
        ui.ExpectBox(Util5::Button::First, c.box);
        driver->click("cmdApply");
        ASSERT_FALSE(ui.Boxes().isEmpty());
        EXPECT_EQ(ui.Boxes().last().message, c.box);
        EXPECT_TRUE(w->IsModified());
        EXPECT_EQ(driver->text(c.field), c.typed);
        EXPECT_EQ(
            Value("SELECT CONCAT(Name,'/',Description,'/',DisplayOrder,'/',Seq) FROM bunk WHERE BunkID=?", {eagles}),
            before);
        driver->click("cmdCancel");
    }
}

// Every control character is refused at the save but the three a user types or pastes as blank space and line
// breaks: tab, carriage return and line feed are stored as typed.
TEST_F(BunkEditor, EveryControlCharacterButTabAndLineBreaksIsRefusedAtTheSave) {
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    QList<char16_t> characters;
    for (char16_t c = 0x01; c <= 0x1F; ++c) characters << c;
    characters << 0x7F;
    const QString box = QStringLiteral("Description holds a control character");
    for (const char16_t c : characters) {
        SCOPED_TRACE(int(c));
        const QString typed = QStringLiteral("Big") + QChar(c) + QStringLiteral("cabin");
        const bool accepted = c == u'\t' || c == u'\r' || c == u'\n';
        const QString before = Column("Description", eagles);
        driver->control<QLineEdit>("txtDescription")->setText(typed);
        ASSERT_EQ(driver->text("txtDescription"), typed);
        const qsizetype boxes = ui.Boxes().size();
        if (!accepted) ui.ExpectBox(Util5::Button::First, box);
        driver->click("cmdApply");
        if (accepted) {
            EXPECT_EQ(ui.Boxes().size(), boxes);
            EXPECT_EQ(Column("Description", eagles), typed);
            EXPECT_FALSE(w->IsModified());
        } else {
            ASSERT_EQ(ui.Boxes().size(), boxes + 1);
            EXPECT_EQ(ui.Boxes().last().message, box);
            EXPECT_EQ(Column("Description", eagles), before);
            EXPECT_TRUE(w->IsModified());
        }
    }
    driver->click("cmdCancel");
}

// Each whole-number column kind holds its lowest and highest values and nothing past them, a number too long for 64
// bits included.
TEST_F(BunkEditor, EachWholeNumberColumnKindHoldsItsRangeAndNothingPastIt) {
    using Status = Data::ColumnFit::Status;
    const struct {
        const char* kind;
        qint64 code;
        const char* column;
        QString low, high, belowLow, aboveHigh;
    } kinds[] = {
        {"signed int", RecordCode::Event, "DayOfCamp", "-2147483648", "2147483647", "-2147483649", "2147483648"},
        {"unsigned tinyint", RecordCode::Bunk, "ToPrint", "0", "255", "-1", "256"},
        {"unsigned int", RecordCode::Bunk, "DisplayOrder", "0", "4294967295", "-1", "4294967296"},
        {"unsigned int, past 64 bits", RecordCode::Bunk, "DisplayOrder", "0", "4294967295", "-9223372036854775809",
         "18446744073709551616"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(Data::FitValue(k.code, k.column, k.low).status, Status::Fits);
        EXPECT_EQ(Data::FitValue(k.code, k.column, k.high).status, Status::Fits);
        for (const QString& past : {k.belowLow, k.aboveHigh}) {
            const Data::ColumnFit fit = Data::FitValue(k.code, k.column, past);
            EXPECT_EQ(fit.status, Status::OutOfRange) << past.toStdString();
            EXPECT_EQ(QString::number(fit.low), k.low);
            EXPECT_EQ(QString::number(fit.high), k.high);
        }
    }
}

TEST_F(BunkEditor, AddListsAndLogsANewBunkAfterSavingTheShownOne) {
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Owls");
    driver->type("txtExternalName", "Hoot");
    ui.ExpectBox(Util5::Button::First, "Do you want to save this record?");
    const QStringList before = Changes();
    driver->click("cmdAdd");
    EXPECT_EQ(Column("ExternalName", owls), "Hoot");
    ASSERT_NE(w->TestProbe().BunkID, owls);
    EXPECT_EQ(Column("Name", w->TestProbe().BunkID), "[New]");
    EXPECT_EQ(Column("ExternalName", w->TestProbe().BunkID), "[New]");
    EXPECT_EQ(driver->text("txtName"), "[New]");
    EXPECT_EQ(driver->selectedRows("lstBunk"), QStringList{"[New]\t[New]"});
    EXPECT_FALSE(w->IsModified());
    EXPECT_EQ(Changes().mid(before.size()),
              QStringList({"U|10005|Updated Owls; ExternalName: Hoot", "I|10005|Added Bunk [New]"}));
}

// The new bunk is made but the list cannot be read again: the form keeps the bunk it showed, and the new one is
// logged all the same, with its row's image, so the log window can find and undo it.
TEST_F(BunkEditor, AddLogsTheNewBunkWhenTheListCannotBeRead) {
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Owls");
    const qint64 bunks = Count("SELECT COUNT(*) FROM bunk").toLongLong();
    const QStringList before = Changes();
    {
        FailingRead refill(dbName, "bunk", People::BunkStore::ListQuery());
        ui.ExpectBox(1, "Database error ");
        driver->click("cmdAdd");
        EXPECT_EQ(refill.Failed(), 1);
    }
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunk").toLongLong(), bunks + 1);
    EXPECT_EQ(w->TestProbe().BunkID, owls);
    EXPECT_EQ(Changes().mid(before.size()), QStringList{"I|10005|Added Bunk [New]"});
    // The line carries the new row's after image.
    const QStringList lines = DayLogLines();
    ASSERT_FALSE(lines.isEmpty());
    const QString last = lines.last();
    EXPECT_NE(last.section('|', 6, 6), "-1") << last.toStdString();
}

TEST_F(BunkEditor, DeleteRefusesThenRemovesTheTicketsAndTheBunk) {
    const qint64 bs = InSession(eagles, sessA);
    Exec("UPDATE staff SET BunkID=?, StaffType=10 WHERE StaffID IN (?, ?)", {eagles, ann, bob});
    const qint64 e1 = AddEvent(1), e2 = AddEvent(1), e3 = AddEvent(2);
    for (qint64 e : {e1, e2, e3}) Ticket(e, eagles);
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    const QStringList before = Changes();

    ui.ExpectBox(Util5::Button::First, "This Bunk cannot be deleted because it is in one or more Sessions.");
    driver->click("cmdDelete");
    Exec("DELETE FROM bunksession WHERE BSID=?", {bs});
    ui.ExpectBox(Util5::Button::First, "This Bunk cannot be deleted because the following people are in it.");
    driver->click("cmdDelete");
    EXPECT_EQ(ui.Boxes().last().explanation, "Ann Lee (Eagles), Bob Ray (Eagles)");
    Exec("UPDATE staff SET BunkID=0");
    ui.ExpectBox(Util5::Button::Third, "Really delete Bunk Eagles?");
    driver->click("cmdDelete");
    EXPECT_EQ(Changes(), before);

    driver->type("txtName", "Eaglets");
    ui.ExpectBox(Util5::Button::First, "Really delete Bunk Eaglets?");
    driver->click("cmdDelete");
    const QStringList lines = Changes().mid(before.size());
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].startsWith("D|10019|Removed Bunk Eagles from Event ")) << i;
    EXPECT_EQ(lines[3], "D|10005|Eaglets Deleted");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunk WHERE BunkID=?", {eagles}), "0");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt"), "0");
    EXPECT_EQ(driver->rows("lstBunk"), QStringList({"Owls\tSmall cabin"}));
    EXPECT_EQ(w->TestProbe().BunkID, 0);
    EXPECT_FALSE(driver->isEnabled("lstSessions"));
    for (const char* button : {"cmdDelete", "cmdCopy", "cmdMerge"}) {
        ui.ExpectBox(Util5::Button::First, "Select a Bunk");
        driver->click(button);
    }
}

// The next bunk's sessions cannot be read after the session list of the bunk before was changed: nothing of the
// list counts as changed, it cannot be changed until the bunk loads again, and a save of the bunk's fields keeps
// every session it is in.
TEST_F(BunkEditor, AfterAFailedReadOfTheSessionsASaveKeepsThem) {
    InSession(eagles, sessA);
    InSession(owls, sessA);
    InSession(owls, sessB);
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    w->lstSessions->SetListIndex(0);
    driver->click("cmdRemoveSession");
    ASSERT_TRUE(w->TestProbe().SessionsModified);

    Exec("RENAME TABLE session TO session_away");
    ui.ExpectBox(Util5::Button::First, "Database error");
    Choose(*driver, "lstBunk", "Owls");
    Exec("RENAME TABLE session_away TO session");
    EXPECT_FALSE(w->TestProbe().SessionsModified);
    EXPECT_FALSE(w->lstSessions->isEnabled());
    EXPECT_FALSE(w->cbxAddSession->isEnabled());
    driver->type("txtDescription", "Tiny cabin");
    driver->click("cmdApply");
    EXPECT_EQ(Column("Description", owls), "Tiny cabin");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession WHERE BunkID=?", {owls}), "2");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession WHERE BunkID=?", {eagles}), "1");

    // Loaded again, the list is the bunk's and can be changed.
    Choose(*driver, "lstBunk", "Eagles");
    Choose(*driver, "lstBunk", "Owls");
    EXPECT_EQ(driver->rows("lstSessions"), QStringList({"A", "B"}));
    EXPECT_TRUE(w->lstSessions->isEnabled());
}

TEST_F(BunkEditor, CopyPutsTheCopyOnEveryEventOfTheSource) {
    InSession(eagles, sessA);
    Exec("UPDATE bunk SET Gender=1, Trainee=2, ExternalName='Nest' WHERE BunkID=?", {eagles});
    const qint64 e1 = AddEvent(1), e2 = AddEvent(2), e3 = AddEvent(3);
    for (qint64 e : {e1, e2, e3}) Ticket(e, eagles);
    const qint64 other = AddEvent(1);
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    const QStringList before = Changes();
    ui.ExpectBox(Util5::Button::First, "Copied Bunk Eagles to Eagles - Copy");
    driver->click("cmdCopy");
    const qint64 copy = w->TestProbe().BunkID;
    ASSERT_NE(copy, eagles);
    EXPECT_EQ(w->TestProbe().CopyBunkID, eagles);
    EXPECT_EQ(ui.Boxes().last().icon, Util5::Icon::Note);
    EXPECT_EQ(Column("Name", copy), "Eagles - Copy");
    EXPECT_EQ(Column("Description", copy), "Big cabin");
    EXPECT_EQ(Column("ExternalName", copy), "");
    EXPECT_EQ(Column("Gender", copy), "1");
    EXPECT_EQ(Column("Trainee", copy), "2");
    EXPECT_EQ(Column("UnitID", copy), QString::number(red));
    EXPECT_EQ(Column("DisplayOrder", copy), "6");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession WHERE BunkID=?", {copy}), "0");
    EXPECT_EQ(Count("SELECT GROUP_CONCAT(EventID ORDER BY EventID) FROM btkt WHERE BunkID=?", {copy}),
              QString("%1,%2,%3").arg(e1).arg(e2).arg(e3));
    EXPECT_EQ(Count("SELECT GROUP_CONCAT(EventID) FROM evq"), QString::number(other));
    const QStringList lines = Changes().mid(before.size());
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].startsWith("I|10019|Add Bunk Eagles - Copy to Event ")) << i;
    EXPECT_EQ(lines[3], " |10005|Copied Bunk Eagles to Eagles - Copy");
    EXPECT_EQ(driver->text("txtName"), "Eagles - Copy");
    EXPECT_TRUE(driver->selectedRows("lstBunk").isEmpty());
    EXPECT_FALSE(w->txtCopying->isVisible());
    EXPECT_TRUE(w->txtCopying->text().startsWith("Adding new Bunk to Events... 3 of 3"));
    EXPECT_EQ(w->txtCopying->palette().color(QPalette::Base), QColor(255, 255, 187));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(ui.WaitCursors() > 0, true);
}

// Copy as one step against event by event: the same tickets, cached qualities dropped, change lines in the same
// order, and statements that do not follow the number of events.
TEST_F(BunkEditor, CopyAsOneStepWritesWhatEventByEventWrites) {
    QList<qint64> events;
    for (int i = 0; i < 4; ++i) events << AddEvent(1 + i % 2);
    for (qint64 e : events) {
        Ticket(e, owls);
        Ticket(e, eagles);
    }
    ScriptedUi ui;
    frmBunk* w = Open();
    int mark = 0;
    JobRecord::ChangeLines(mark);
    // The copy's tickets, the cached qualities left and the lines, with the copy's name put as "C".
    struct Copied {
        QStringList rows, lines;
        int statements;
    };
    const auto copy = [&](const QString& source, bool oneByOne = false) {
        Exec("INSERT IGNORE INTO evq (EventID, EvQuality) SELECT EventID, 0 FROM event");
        Choose(*driver, "lstBunk", source);
        ui.ExpectBox(Util5::Button::First, "Copied Bunk " + source);
        JobRecord::Statements counted;
        if (oneByOne)
            BunkCopyPerRecord::Copy(w);
        else
            driver->click("cmdCopy");
        Copied c{{}, {}, counted.Count()};
        const qint64 id = w->TestProbe().BunkID;
        const QStringList tickets =
            JobRecord::Rows("SELECT EventID, UpdateBy, UpdateDate, Seq FROM btkt WHERE BunkID=? ORDER BY BtktID", {id});
        c.rows = tickets + JobRecord::Rows("SELECT EventID FROM evq ORDER BY EventID");
        for (QString line : JobRecord::ChangeLines(mark))
            c.lines << line.replace(source + " - Copy", "C").replace("Bunk " + source + " to", "Bunk S to");
        EXPECT_EQ(w->txtCopying->text(), QString("Adding new Bunk to Events... %1 of %1").arg(tickets.size()));
        // Out of the way of the next copy's name.
        Exec("UPDATE bunk SET Name=CONCAT('Done ', BunkID) WHERE BunkID=?", {id});
        return c;
    };
    const Copied one = copy("Owls", true);
    const Copied set = copy("Eagles");
    EXPECT_EQ(set.rows, one.rows);
    EXPECT_EQ(set.lines, one.lines);
    ASSERT_EQ(one.lines.size(), 5);
    EXPECT_TRUE(one.lines[0].startsWith("I 10019 after Add Bunk C to Event ")) << one.lines[0].toStdString();

    // Three times the events, the same statements (event by event, each is a few more).
    for (int i = 0; i < 8; ++i) Ticket(AddEvent(3), eagles);
    EXPECT_EQ(copy("Eagles").statements, set.statements);
}

// The ticket step of a copy fails (the server refuses every new bunk ticket): the user is told that the copy is
// on no event, no ticket line is written, and the copy's line says what was stored.
TEST_F(BunkEditor, ACopyWhoseTicketsFailSaysSo) {
    const qint64 e1 = AddEvent(1), e2 = AddEvent(2);
    for (qint64 e : {e1, e2}) Ticket(e, eagles);
    Exec(
        "CREATE TRIGGER btkt_refuse BEFORE INSERT ON btkt FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT='no tickets today'");
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    const QStringList before = Changes();
    ui.ExpectBox(Util5::Button::First, "Database error");
    ui.ExpectBox(Util5::Button::First, "Unable to add new Bunk to Events");
    driver->click("cmdCopy");
    Exec("DROP TRIGGER btkt_refuse");
    const qint64 copy = w->TestProbe().BunkID;
    ASSERT_NE(copy, eagles);
    ASSERT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(ui.Boxes().last().icon, Util5::Icon::Stop);
    EXPECT_EQ(ui.Boxes().last().explanation,
              "Eagles - Copy is stored with the values of Eagles, but it is on none of its events.");
    EXPECT_EQ(Column("Name", copy), "Eagles - Copy");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {copy}), "0");
    EXPECT_EQ(Changes().mid(before.size()),
              QStringList({" |10005|Copied Bunk Eagles to Eagles - Copy without its events"}));
    EXPECT_EQ(driver->text("txtName"), "Eagles - Copy");
    EXPECT_FALSE(w->txtCopying->isVisible());
    EXPECT_TRUE(w->isEnabled());
}

// The list cannot be read again after the copy's row is made: the copy still takes the source's values and
// tickets, is logged and told, rather than standing as an unlogged "[New]" bunk.
TEST_F(BunkEditor, ACopyWhoseListRefillFailsIsStillCopiedAndLogged) {
    const qint64 e1 = AddEvent(1);
    Ticket(e1, eagles);
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstBunk", "Eagles");
    const QStringList before = Changes();
    const qint64 last = Count("SELECT MAX(BunkID) FROM bunk").toLongLong();
    {
        FailingRead refill(dbName, "bunk", People::BunkStore::ListQuery());
        ui.ExpectBox(1, "Database error ");
        ui.ExpectBox(1, "Copied Bunk Eagles to Eagles - Copy");
        driver->click("cmdCopy");
        EXPECT_EQ(refill.Failed(), 1);
    }
    const qint64 copy = Count("SELECT MAX(BunkID) FROM bunk").toLongLong();
    ASSERT_GT(copy, last);
    EXPECT_EQ(Column("Name", copy), "Eagles - Copy");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {copy}), "1");
    EXPECT_TRUE(Changes().mid(before.size()).contains(" |10005|Copied Bunk Eagles to Eagles - Copy"))
        << Changes().mid(before.size()).join("/").toStdString();
}

// The source's edits are refused at the save the copy asks for (another user saved the bunk meanwhile): the copy
// stops with the form on the source and its edits, as the refusal said, and nothing is copied or logged.
TEST_F(BunkEditor, ACopyWhoseSourceSaveIsRefusedStopsWithTheEditsKept) {
    const qint64 e1 = AddEvent(1);
    Ticket(e1, eagles);
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles");
    driver->type("txtDescription", "Bigger cabin");
    Other()->Run("UPDATE bunk SET Seq=Seq+1, UpdateBy=? WHERE BunkID=?", {bea, eagles});
    const QStringList before = Changes();
    ui.ExpectBox(Util5::Button::First, "Do you want to save this record?");
    ui.ExpectBox(1, "Cannot save this record because it has been changed by Bea Baker");
    driver->click("cmdCopy");
    EXPECT_EQ(ui.Boxes().size(), 2) << ui.Boxes().last().message.toStdString();
    EXPECT_EQ(w->TestProbe().BunkID, eagles);
    EXPECT_EQ(driver->text("txtDescription"), "Bigger cabin");
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunk WHERE Name='Eagles - Copy'"), "0");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {e1}), "1");
    EXPECT_EQ(Column("Description", eagles), "Big cabin");
    EXPECT_TRUE(Changes().mid(before.size()).filter("Copied").isEmpty())
        << Changes().mid(before.size()).join("/").toStdString();
    EXPECT_FALSE(w->txtCopying->isVisible());
    EXPECT_TRUE(w->isEnabled());
}

// The copy's fields refused by the server: the write's own box, then the copy's "Unable to set values", and no
// tickets are copied.
TEST_F(BunkEditor, ACopyWhoseFieldsAreRefusedSaysSo) {
    const qint64 e1 = AddEvent(1);
    Ticket(e1, eagles);
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON bunk FOR EACH ROW IF NEW.Name = 'Eagles - Copy' THEN SIGNAL SQLSTATE "
        "'45000' SET MESSAGE_TEXT = 'refused'; END IF");
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstBunk", "Eagles");
    ui.ExpectBox(1, "Unable to save record");
    ui.ExpectBox(1, "Unable to set values in new Bunk");
    driver->click("cmdCopy");
    Exec("DROP TRIGGER refuse");
    EXPECT_EQ(ui.Boxes().size(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=?", {e1}), "1");
}

// A store that fails after the name was changed refills the list as a stored one does, so it shows the names as
// they are stored (here another user's rename of another bunk).
TEST_F(BunkEditor, AFailedStoreOfARenameRefillsTheList) {
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstBunk", "Owls");
    driver->type("txtName", "Barn Owls");
    Exec("UPDATE bunk SET Name='Golden Eagles' WHERE BunkID=?", {eagles});
    {
        FailingRead store(dbName, "bunk", "`Seq`=`Seq`+1 WHERE");
        ui.ExpectBox(1, "Database error ");
        driver->click("cmdApply");
        EXPECT_EQ(store.Failed(), 1);
    }
    EXPECT_EQ(Column("Name", owls), "Owls");
    EXPECT_TRUE(driver->rows("lstBunk").filter("Golden Eagles").size() == 1)
        << driver->rows("lstBunk").join("|").toStdString();
}

TEST_F(BunkEditor, ACopysNameIsCutToFitWithItsSuffixWhole) {
    Exec("UPDATE bunk SET Name='Bluebirds Cabin' WHERE BunkID=?", {owls});
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Bluebirds Cabin");
    ui.ExpectBox(Util5::Button::First, "Copied Bunk Bluebirds Cabin to Bluebird - Copy");
    driver->click("cmdCopy");
    EXPECT_EQ(Column("Name", w->TestProbe().BunkID), "Bluebird - Copy");
}

TEST_F(BunkEditor, MergeMovesPersonsAndTicketsAndDeletesTheBunk) {
    const qint64 copy = AddBunk("Eagles - Copy", "", 6, blue);
    Exec("UPDATE staff SET BunkID=?, UnitID=? WHERE StaffID=?", {copy, blue, ann});
    Exec("UPDATE staff SET BunkID=?, UnitID=? WHERE StaffID=?", {owls, blue, bob});
    const qint64 both = AddEvent(1), only = AddEvent(1);
    Ticket(both, eagles);
    Ticket(both, copy);
    Ticket(only, copy);
    ScriptedUi ui;
    frmBunk* w = Open();
    Choose(*driver, "lstBunk", "Eagles - Copy");
    const QStringList before = Changes();

    // Cancelled choice, itself as the target, and Cancel to the question: nothing changes.
    NextBunk(ui, "");
    driver->click("cmdMerge");
    NextBunk(ui, "Eagles - Copy");
    driver->click("cmdMerge");
    NextBunk(ui, "Eagles");
    ui.ExpectBox(Util5::Button::Third, "Really merge Bunk Eagles - Copy into Bunk Eagles?");
    driver->click("cmdMerge");
    EXPECT_EQ(ui.Boxes().last().explanation, "Caution: You cannot undo this action!");
    EXPECT_EQ(ui.Boxes().last().caption1, "Merge");
    EXPECT_EQ(Changes(), before);
    EXPECT_EQ(Column("Name", copy), "Eagles - Copy");

    NextBunk(ui, "Eagles");
    ui.ExpectBox(Util5::Button::First, "Really merge Bunk Eagles - Copy into Bunk Eagles?");
    ui.ExpectBox(Util5::Button::First, "Merged Bunk Eagles - Copy into Bunk Eagles");
    driver->click("cmdMerge");
    EXPECT_EQ(Changes().mid(before.size()), QStringList({"D|10005|Eagles - Copy Deleted"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bunk WHERE BunkID=?", {copy}), "0");
    EXPECT_EQ(Count("SELECT CONCAT(BunkID, '/', UnitID) FROM staff WHERE StaffID=?", {ann}),
              QString("%1/%2").arg(eagles).arg(red));
    EXPECT_EQ(Count("SELECT CONCAT(BunkID, '/', UnitID) FROM staff WHERE StaffID=?", {bob}),
              QString("%1/%2").arg(owls).arg(blue));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {both, eagles}), "1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {only, eagles}), "1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {copy}), "0");
    EXPECT_EQ(driver->rows("lstBunk"), QStringList({"Owls\tSmall cabin", "Eagles\tBig cabin"}));
    EXPECT_EQ(w->TestProbe().BunkID, 0);
    ui.ExpectBox(Util5::Button::First, "Select a Bunk");
    driver->click("cmdMerge");
}

// Another user put the bunk into a session, or deleted the bunk to merge into, while the question was open: the
// deletion or merge is refused inside its unit, and the box says so only once the unit has let go of the bunks and
// their events, so nobody waits on it (and a box inside the unit fails the run).
TEST_F(BunkEditor, ARefusalInsideTheDeletionOrMergeIsToldWithNothingLocked) {
    const qint64 copy = AddBunk("Eagles - Copy", "", 6, blue);
    const qint64 event = AddEvent(1);
    Ticket(event, eagles);
    const qint64 copyTicket = Ticket(event, copy);
    struct Case {
        const char* button;
        QString question, refusal;
        std::function<void()> meanwhile;
    };
    const auto inSession = [&] { InSession(eagles, sessA); };
    const Case cases[] = {
        {"cmdDelete", "Really delete Bunk Eagles?",
         "This Bunk cannot be deleted because it is in one or more Sessions.", inSession},
        {"cmdMerge", "Really merge Bunk Eagles into Bunk Eagles - Copy?",
         "This Bunk cannot be merged because it is in one or more Sessions.", inSession},
        {"cmdMerge", "Really merge Bunk Eagles into Bunk Eagles - Copy?",
         "The bunk to merge into has been deleted by another user, so nothing was stored for it.",
         [&] {
             Exec("DELETE FROM btkt WHERE BtktID=?", {copyTicket});
             Exec("DELETE FROM bunk WHERE BunkID=?", {copy});
         }},
    };
    ScriptedUi ui;
    Open();
    const std::unique_ptr<MySQL::Connection> other = Other();
    // Whether another connection finds the row locked, without waiting for it.
    const auto locked = [&other](const QString& table, const QString& key, qint64 id) {
        try {
            other->Run("SELECT " + key + " FROM " + table + " WHERE " + key + "=? FOR UPDATE NOWAIT", {id});
            other->Run("ROLLBACK");
            return false;
        } catch (const MySQL::DatabaseError&) {
            return true;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Exec("DELETE FROM bunksession");
        Choose(*driver, "lstBunk", "Eagles");
        const QStringList before = Changes();
        if (QLatin1String(c.button) == QLatin1String("cmdMerge")) NextBunk(ui, "Eagles - Copy");
        ui.ExpectBox(Util5::Button::First, c.question, c.meanwhile);
        bool bunkLocked = true, eventLocked = true;
        ui.ExpectBox(Util5::Button::First, c.refusal, [&] {
            bunkLocked = locked("bunk", "BunkID", eagles);
            eventLocked = locked("event", "EventID", event);
        });
        driver->click(c.button);
        EXPECT_FALSE(bunkLocked);
        EXPECT_FALSE(eventLocked);
        EXPECT_EQ(Changes(), before);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM bunk WHERE BunkID=?", {eagles}), "1");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE BunkID=?", {eagles}), "1");
    }
}

// The events the merge touched count their bunks anew for every user: a quality cached before the merge is not read
// after it, while an event of neither bunk keeps its cache, also when the merged bunk's persons move with it (they
// reach the events of their tickets and of both bunks, not this one). An event of the target bunk alone keeps its
// bunks: it counts anew only when persons move into that bunk.
TEST_F(BunkEditor, AMergeDropsTheCachedQualityOfTheEventsItTouched) {
    const QString tooMany = "Too many Bunks for Activity";
    for (const bool withPersons : {false, true}) {
        SCOPED_TRACE(withPersons ? "persons in the merged bunk" : "no persons in the merged bunk");
        const qint64 copy = AddBunk("Eagles - Copy", "", 6, blue);
        if (withPersons) Exec("UPDATE staff SET BunkID=?, UnitID=? WHERE StaffID=?", {copy, blue, ann});
        const qint64 both = AddEvent(1), only = AddEvent(1), target = AddEvent(1), neither = AddEvent(1);
        Ticket(both, eagles);
        Ticket(both, copy);
        Ticket(only, copy);
        Ticket(target, eagles);
        Ticket(neither, owls);
        Exec("UPDATE evq SET EvQuality=1, Info=? WHERE EventID IN (?, ?, ?, ?)",
             {tooMany, both, only, target, neither});
        ScriptedUi ui;
        Open();
        Choose(*driver, "lstBunk", "Eagles - Copy");
        NextBunk(ui, "Eagles");
        ui.ExpectBox(Util5::Button::First, "Really merge Bunk Eagles - Copy into Bunk Eagles?");
        ui.ExpectBox(Util5::Button::First, "Merged Bunk Eagles - Copy into Bunk Eagles");
        driver->click("cmdMerge");
        ASSERT_EQ(Count("SELECT COUNT(*) FROM bunk WHERE BunkID=?", {copy}), "0");
        for (const qint64 e : {both, only}) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {e}), "0") << e;
            EXPECT_NE(Count("SELECT GetEventQualityInfo(?)", {e}), tooMany) << e;
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {target}), withPersons ? "0" : "1");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM evq WHERE EventID=?", {neither}), "1");
        TestSupport::DeleteDroppingEdits(frmBunk::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BunkEditor, MergeRefusesABunkInASession) {
    InSession(eagles, sessA);
    ScriptedUi ui;
    Open();
    Choose(*driver, "lstBunk", "Eagles");
    ui.ExpectBox(Util5::Button::First, "This Bunk cannot be merged because it is in one or more Sessions.");
    driver->click("cmdMerge");
}

}  // namespace
