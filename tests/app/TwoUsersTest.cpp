// Two users save the same record with its rows, each from a computer (connection) of their own: the second save
// is refused with the first user's name, stores nothing, and its window keeps what was typed; the box seen, the same
// window's next save stores it — for every editor that saves a record together with rows of its own.
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "config/frmDB.h"
#include "events/EventStore.h"
#include "eventeditor/frmEType.h"
#include "eventeditor/frmEvent.h"
#include "facilities/frmActivity.h"
#include "facilities/frmPermissions.h"
#include "people/frmBunk.h"
#include "people/frmStaff.h"
#include "people/frmTimeOffPlan.h"
#include "users/frmUsers.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/SpellArea.h"
#include "support/EndWindows.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"
#include "support/WindowDriver.h"
#include "util/MainWindowDoor.h"
#include "util/Util5.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString kRefusal = QStringLiteral("Cannot save this record because it has been changed by Ann Lee");

class TwoUsers : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildSeason();
        if (HasFatalFailure()) return;
        ann = NewUser("Ann Lee");
        bob = NewUser("Bob Ray");
        Data::Session.CurUser = bob;
        for (bool* right : Rights()) *right = true;
        Data::Session.CurUserDeptID = 0;
    }
    void TearDown() override {
        for (const QPointer<QWidget>& w : QList<QPointer<QWidget>>(windows)) TestSupport::DeleteDroppingEdits(w.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (bool* right : Rights()) *right = false;
        SeasonTest::TearDown();
    }
    static QList<bool*> Rights() {
        return {&Data::Session.PrivAdmin,    &Data::Session.PrivUpdate,     &Data::Session.PrivStaff,
                &Data::Session.PrivActivity, &Data::Session.PrivPermission, &Data::Session.PrivSetWeeks};
    }
    qint64 NewUser(const QString& name) {
        const qint64 id = Data::AllocItem(RecordCode::User);
        Exec("UPDATE user SET Fullname=? WHERE UserID=?", {name, id});
        return id;
    }
    QString Text(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("<none>");
    }
    template <typename W>
    W* Keep(W* w) {
        if (w) windows << w;
        return w;
    }
    // Picks the row of a record list that shows text, as a click does.
    static void Pick(QTreeWidget* list, const QString& text) {
        ASSERT_TRUE(list);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            for (int column = 0; column < list->columnCount(); ++column) {
                QTreeWidgetItem* item = list->topLevelItem(row);
                if (item->text(column) != text) continue;
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list->visualItemRect(item).center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    // A record's row as Ann's versioned save leaves it: her values, the version stepped and her name on it.
    void AnnSavesRow(const QString& table, const QString& key, qint64 id, const QString& sets,
                     const QVariantList& values) {
        Exec("UPDATE " + table + " SET " + sets + ", Seq=Seq+1, UpdateBy=? WHERE " + key + "=?", QVariantList(values)
                                                                                                     << ann << id);
    }

    qint64 ann = 0;
    qint64 bob = 0;
    QList<QPointer<QWidget>> windows;
};

// One editor: Bob opens it on a record and makes his edits; Ann, who loaded the same record, saves hers first
// from her own computer; then Bob saves.
struct Editor {
    const char* name;
    std::function<void()> bobOpensAndEdits;
    std::function<void()> annSaves;
    std::function<bool()> bobSaves;
    std::function<void()> storedIsAnns;
    std::function<void()> bobsEditsKept;
    std::function<void()> storedIsBobs;  // after his next save, with no box
    QString refusal = kRefusal;
};

TEST_F(TwoUsers, TheSecondSaveIsRefusedWithTheFirstUsersNameKeepsItsEditsAndTheNextSaveStoresThem) {
    // ---- Event editor: the event and its assignment rows; Ann saves through an editor of her own ----
    const qint64 event = season.BunkEvent(0, 0, 0);
    QPointer<frmEvent> bobsEvent;
    const Editor eventEditor{
        "event editor",
        [&] {
            bobsEvent = Keep(frmEvent::Open(event));
            ASSERT_TRUE(bobsEvent);
            bobsEvent->txtNotes->setPlainText("Bob's notes");
            bobsEvent->chModNotes->setChecked(true);
            bobsEvent->AddBunk(season.bunk[2]);
            bobsEvent->chModBunks->setChecked(true);
        },
        [&] {
            frmEvent* annsEvent = Keep(frmEvent::Open(event));
            ASSERT_TRUE(annsEvent);
            annsEvent->txtNotes->setPlainText("Ann's notes");
            annsEvent->chModNotes->setChecked(true);
            annsEvent->AddStaff(season.counselor[0]);
            annsEvent->chModStaff->setChecked(true);
            // Her computer: her own connection, herself as the current user.
            auto annsComputer = TestDb::Connect(dbName);
            std::swap(TestDb::ProgramConnection(), annsComputer);
            Data::Session.CurUser = ann;
            const bool saved = annsEvent->SaveEvent();
            std::swap(TestDb::ProgramConnection(), annsComputer);
            Data::Session.CurUser = bob;
            ASSERT_TRUE(saved);
        },
        [&] { return bobsEvent->SaveEvent(); },
        [&] {
            EXPECT_EQ(Text("SELECT Notes FROM event WHERE EventID=?", {event}), "Ann's notes");
            EXPECT_EQ(Count("SELECT UpdateBy FROM event WHERE EventID=?", {event}), ann);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, season.counselor[0]}),
                      1);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {event, season.bunk[2]}), 0);
        },
        [&] {
            EXPECT_EQ(bobsEvent->txtNotes->toPlainText(), "Bob's notes");
            ASSERT_GE(bobsEvent->TestProbe().LastBtkt, 0);
            const Events::BtktRecord& added = bobsEvent->TestProbe().Btkt[bobsEvent->TestProbe().LastBtkt];
            EXPECT_EQ(added.BunkID, season.bunk[2]);
            EXPECT_TRUE(added.Changed);
            EXPECT_EQ(added.BtktID, 0);
        },
        [&] {
            EXPECT_EQ(Text("SELECT Notes FROM event WHERE EventID=?", {event}), "Bob's notes");
            EXPECT_EQ(Count("SELECT UpdateBy FROM event WHERE EventID=?", {event}), bob);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {event, season.bunk[2]}), 1);
            // Ann's element that Bob did not touch stays hers.
            EXPECT_EQ(Count("SELECT COUNT(*) FROM stkt WHERE EventID=? AND StaffID=?", {event, season.counselor[0]}),
                      1);
        },
        // The event is saved element by element: the refusal names the one both changed.
        kRefusal + " (Notes)",
    };

    // ---- Configuration window: each parameter it changes against the value it loaded ----
    // Its stored save tells the main window, which these tests do not open.
    const MainWindowDoor::ConfigurationSavedOpener mainWindow = MainWindowDoor::SetConfigurationSavedOpener([] {});
    const auto restore = qScopeGuard([&] { MainWindowDoor::SetConfigurationSavedOpener(mainWindow); });
    Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('CampName', 'Camp Pines')");
    QPointer<frmDB> config;
    const Editor configuration{
        "configuration window",
        [&] {
            config = Keep(frmDB::ShowConfigure());
            ASSERT_TRUE(config);
            config->txtCampName->setText("Bob's Camp");
        },
        [&] {
            Exec("UPDATE db SET ParamValue='Ann''s Camp' WHERE ParamName='CampName'");
            Exec("INSERT INTO db (ParamName, ParamValue) VALUES ('ConfigUpdateBy', ?)", {QString::number(ann)});
        },
        [&] { return config->SaveInfo(); },
        [&] { EXPECT_EQ(Data::GetDatabaseParam("CampName", "<none>"), "Ann's Camp"); },
        [&] { EXPECT_EQ(config->txtCampName->text(), "Bob's Camp"); },
        [&] { EXPECT_EQ(Data::GetDatabaseParam("CampName", "<none>"), "Bob's Camp"); },
    };

    // ---- Person editor: the person and the skill rows ----
    const qint64 person = season.counselor[1];
    const qint64 skill = Count("SELECT SkillID FROM skill WHERE StaffID=?", {person});
    QPointer<frmStaff> staff;
    const Editor personEditor{
        "person editor",
        [&] {
            staff = Keep(frmStaff::OpenPerson(person));
            ASSERT_TRUE(staff);
            staff->txtNotes->setPlainText("Bob's note");
            staff->TestProbe().Modified = true;
            ASSERT_FALSE(staff->TestProbe().Skills.empty());
            staff->TestProbe().Skills[0].Level = 3;
            staff->TestProbe().Skills[0].Modified = true;
        },
        [&] {
            AnnSavesRow("staff", "StaffID", person, "Notes=?", {"Ann's note"});
            Exec("UPDATE skill SET Level=2 WHERE SkillID=?", {skill});
        },
        [&] { return staff->SaveRecord(); },
        [&] {
            EXPECT_EQ(Text("SELECT Notes FROM staff WHERE StaffID=?", {person}), "Ann's note");
            EXPECT_EQ(Count("SELECT Level FROM skill WHERE SkillID=?", {skill}), 2);
        },
        [&] {
            EXPECT_EQ(staff->txtNotes->toPlainText(), "Bob's note");
            EXPECT_TRUE(staff->TestProbe().Modified);
            EXPECT_EQ(staff->TestProbe().Skills[0].Level, 3);
            EXPECT_TRUE(staff->TestProbe().Skills[0].Modified);
        },
        [&] {
            EXPECT_EQ(Text("SELECT Notes FROM staff WHERE StaffID=?", {person}), "Bob's note");
            EXPECT_EQ(Count("SELECT Level FROM skill WHERE SkillID=?", {skill}), 3);
        },
    };

    // ---- Activity editor: the activity and its activity-location rows ----
    const qint64 activity = season.activity[2];
    const qint64 actLoc = Count("SELECT ActLocID FROM actloc WHERE ActID=? ORDER BY ActLocID LIMIT 1", {activity});
    QPointer<frmActivity> act;
    const Editor activityEditor{
        "activity editor",
        [&] {
            act = Keep(frmActivity::OpenActivity(activity));
            ASSERT_TRUE(act);
            act->txtDescription->setText("Bob's description");
            ASSERT_FALSE(act->TestProbe().LocNames.empty());
            act->TestProbe().LocNames[0].LocationQuality = 5;
            act->TestProbe().LocNames[0].Modified = true;
        },
        [&] {
            AnnSavesRow("act", "ActID", activity, "Description=?", {"Ann's description"});
            Exec("UPDATE actloc SET LocationQuality=2 WHERE ActLocID=?", {actLoc});
        },
        [&] { return act->SaveRecord(); },
        [&] {
            EXPECT_EQ(Text("SELECT Description FROM act WHERE ActID=?", {activity}), "Ann's description");
            EXPECT_EQ(Count("SELECT LocationQuality FROM actloc WHERE ActLocID=?", {actLoc}), 2);
        },
        [&] {
            EXPECT_EQ(act->txtDescription->text(), "Bob's description");
            EXPECT_TRUE(act->TestProbe().Modified);
            EXPECT_EQ(act->TestProbe().LocNames[0].LocationQuality, 5);
            EXPECT_TRUE(act->TestProbe().LocNames[0].Modified);
        },
        [&] {
            EXPECT_EQ(Text("SELECT Description FROM act WHERE ActID=?", {activity}), "Bob's description");
            EXPECT_EQ(Count("SELECT LocationQuality FROM actloc WHERE ActLocID=?", {actLoc}), 5);
        },
    };

    // ---- Camper qualifications: the activity's permission rows ----
    const qint64 climbing = season.activity[1];
    const qint64 permitted = Data::AllocItem(RecordCode::Skill);
    Exec("UPDATE skill SET StaffID=?, ActID=?, Permission=1 WHERE SkillID=?", {season.camper[0], climbing, permitted});
    QPointer<frmPermissions> permissions;
    const Editor qualifications{
        "camper qualifications",
        [&] {
            permissions = Keep(new frmPermissions());
            permissions->TestProbe().ActID = climbing;
            permissions->show();
            permissions->UpdateForm();
            ASSERT_EQ(permissions->lstCampers->RowCount(), 1);
            permissions->lstCampers->topLevelItem(0)->setSelected(true);
            permissions->cmdRemove_Action();
        },
        [&] {
            // Her save of the list: a permission added, and the listed row written again under its version.
            const qint64 added = Data::AllocItem(RecordCode::Skill);
            Exec("UPDATE skill SET StaffID=?, ActID=?, Permission=1 WHERE SkillID=?",
                 {season.camper[1], climbing, added});
            AnnSavesRow("skill", "SkillID", permitted, "Level=?", {4});
        },
        [&] {
            permissions->cmdApply_Action();
            return Count("SELECT COUNT(*) FROM skill WHERE SkillID=?", {permitted}) == 0;
        },
        [&] {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE SkillID=?", {permitted}), 1);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE ActID=? AND Permission<>0 AND StaffID=?",
                            {climbing, season.camper[1]}),
                      1);
        },
        [&] {
            // Read again with Ann's row in it; Bob's mark holds on the row that is still stored.
            ASSERT_EQ(permissions->lstCampers->RowCount(), 2);
            for (int row = 0; row < 2; ++row)
                EXPECT_EQ(permissions->lstCampers->RowTag(row).toString(),
                          permissions->lstCampers->CellTag(row, 1).toLongLong() == permitted ? "D" : "");
        },
        [&] {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE SkillID=?", {permitted}), 0);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE ActID=? AND Permission<>0 AND StaffID=?",
                            {climbing, season.camper[1]}),
                      1);
        },
    };

    // ---- Time-off plan: the plan and its entries ----
    const qint64 plan = Data::AllocItem(RecordCode::TimeOffPlan);
    Exec("UPDATE timeoffplan SET Name='Weekly' WHERE TimeOffPlanID=?", {plan});
    const qint64 entry = Data::AllocItem(RecordCode::TimeOffEntry);
    Exec(
        "UPDATE timeoffentry SET TimeOffPlanID=?, ActLocID=?, DayOfCamp=1, Week=1, PeriodID=? WHERE "
        "TimeOffEntryID=?",
        {plan, season.actLoc[0], season.activityPeriod[0], entry});
    QPointer<frmTimeOffPlan> timeOff;
    const Editor timeOffPlan{
        "time-off plan",
        [&] {
            timeOff = Keep(frmTimeOffPlan::ShowWindow());
            ASSERT_TRUE(timeOff);
            Pick(timeOff->findChild<ListBox*>("lstPlans"), "Weekly");
            timeOff->txtName->setText("Bob's plan");
            timeOff->lstEntries->SetListIndex(0);
            timeOff->cmdDeleteEntry_Action();
        },
        [&] {
            AnnSavesRow("timeoffplan", "TimeOffPlanID", plan, "Name=?", {"Ann's plan"});
            Exec("UPDATE timeoffentry SET PeriodID=? WHERE TimeOffEntryID=?", {season.activityPeriod[1], entry});
        },
        [&] { return timeOff->SaveRecord(); },
        [&] {
            EXPECT_EQ(Text("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {plan}), "Ann's plan");
            EXPECT_EQ(Count("SELECT PeriodID FROM timeoffentry WHERE TimeOffEntryID=?", {entry}),
                      season.activityPeriod[1]);
        },
        [&] {
            EXPECT_EQ(timeOff->txtName->text(), "Bob's plan");
            EXPECT_TRUE(timeOff->IsModified());
            ASSERT_FALSE(timeOff->TestProbe().TOE.isEmpty());
            EXPECT_TRUE(timeOff->TestProbe().TOE[0].Delete);
            EXPECT_TRUE(timeOff->TestProbe().TOE[0].Modified);
        },
        [&] {
            EXPECT_EQ(Text("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {plan}), "Bob's plan");
            EXPECT_EQ(Count("SELECT COUNT(*) FROM timeoffentry WHERE TimeOffEntryID=?", {entry}), 0);
        },
    };

    // ---- Bunk editor: the bunk and its session rows ----
    const qint64 bunk = season.bunk[1];
    const QString bunkName = Text("SELECT Name FROM bunk WHERE BunkID=?", {bunk});
    QPointer<frmBunk> bunks;
    const Editor bunkEditor{
        "bunk editor",
        [&] {
            bunks = Keep(frmBunk::ShowWindow());
            ASSERT_TRUE(bunks);
            Pick(bunks->findChild<ListBox*>("lstBunk"), bunkName);
            ASSERT_EQ(bunks->lstSessions->RowCount(), 1);
            bunks->lstSessions->SetListIndex(0);
            bunks->cmdRemoveSession_Action();
        },
        [&] { AnnSavesRow("bunk", "BunkID", bunk, "Description=?", {"Ann's bunk"}); },
        [&] { return bunks->SaveRecord(); },
        [&] {
            EXPECT_EQ(Text("SELECT Description FROM bunk WHERE BunkID=?", {bunk}), "Ann's bunk");
            EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession WHERE BunkID=?", {bunk}), 1);
        },
        [&] {
            EXPECT_EQ(bunks->lstSessions->RowCount(), 0);
            EXPECT_TRUE(bunks->TestProbe().SessionsModified);
        },
        [&] {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM bunksession WHERE BunkID=?", {bunk}), 0);
            EXPECT_EQ(Count("SELECT UpdateBy FROM bunk WHERE BunkID=?", {bunk}), bob);
        },
    };

    // ---- Event types: the type and its set members ----
    const qint64 etype = season.etypeTrip;
    const qint64 member = Data::AllocItem(RecordCode::EventTypeSet);
    Exec("UPDATE etypeset SET ETypeID=?, ActLocID=? WHERE ETypeSetID=?", {etype, season.actLoc[0], member});
    const QString etypeName = Text("SELECT Name FROM etype WHERE ETypeID=?", {etype});
    QPointer<frmEType> types;
    const Editor etypeEditor{
        "event types",
        [&] {
            types = Keep(frmEType::ShowWindow());
            ASSERT_TRUE(types);
            Pick(types->findChild<ListBox*>("lstEType"), etypeName);
            types->txtDesc->setText("Bob's trips");
            ASSERT_EQ(types->TestProbe().LastSet, 0);
            types->lstEventSet->setCurrentRow(0);
            types->lstEventSet->item(0)->setSelected(true);
            types->cmdRemoveFromSet_Action();
        },
        [&] {
            AnnSavesRow("etype", "ETypeID", etype, "Description=?", {"Ann's trips"});
            Exec("UPDATE etypeset SET ActLocID=? WHERE ETypeSetID=?", {season.actLoc[1], member});
        },
        [&] { return types->SaveRecord(); },
        [&] {
            EXPECT_EQ(Text("SELECT Description FROM etype WHERE ETypeID=?", {etype}), "Ann's trips");
            EXPECT_EQ(Count("SELECT ActLocID FROM etypeset WHERE ETypeSetID=?", {member}), season.actLoc[1]);
        },
        [&] {
            EXPECT_EQ(types->txtDesc->text(), "Bob's trips");
            EXPECT_TRUE(types->IsModified());
            EXPECT_TRUE(types->TestProbe().Set[0].Delete);
            EXPECT_TRUE(types->TestProbe().Set[0].Changed);
        },
        [&] {
            EXPECT_EQ(Text("SELECT Description FROM etype WHERE ETypeID=?", {etype}), "Bob's trips");
            EXPECT_EQ(Count("SELECT COUNT(*) FROM etypeset WHERE ETypeSetID=?", {member}), 0);
        },
    };

    for (const Editor& e : {eventEditor, configuration, personEditor, activityEditor, qualifications, timeOffPlan,
                            bunkEditor, etypeEditor}) {
        SCOPED_TRACE(e.name);
        ScriptedUi ui;
        e.bobOpensAndEdits();
        if (HasFatalFailure()) return;
        e.annSaves();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        ui.ExpectBox(Util5::Button::First, e.refusal);
        EXPECT_FALSE(e.bobSaves());
        EXPECT_EQ(ui.Messages(), QStringList{e.refusal});
        e.storedIsAnns();
        e.bobsEditsKept();
        if (HasFatalFailure()) return;
        // He has seen her change: his next save goes over it.
        EXPECT_TRUE(e.bobSaves());
        EXPECT_EQ(ui.Messages(), QStringList{e.refusal});
        e.storedIsBobs();
    }
}

// One path that saves the record on show and then goes on to another: Bob edits a record, Ann saves it first
// from her own computer, and Bob takes the path, answering Save to its question.
struct MoveOn {
    const char* name;
    std::function<void()> bobOpensAndEdits;
    std::function<void()> annSaves;
    std::function<void()> bobGoesOn;
    std::function<void()> recordAndEditsOnShow;
    std::function<void()> bobSavesAgain;
    std::function<void()> storedIsBobs;
    QString question = QStringLiteral("Do you want to save this record?");
    QString refusal = kRefusal;
};

TEST_F(TwoUsers, ASaveThatIsRefusedStopsThePathThatGoesOnWithTheRecordAndItsEditsOnShow) {
    std::optional<WindowDriver> d;
    const auto selected = [](QTreeWidget* list, int column) {
        const QList<QTreeWidgetItem*> rows = list->selectedItems();
        return rows.size() == 1 ? rows.first()->text(column) : QStringLiteral("<%1 rows>").arg(rows.size());
    };

    // ---- Frame editors (the bunk editor): a list switch, and Add, which selects the new row ----
    const qint64 bunk = season.bunk[1];
    const QString bunkName = Text("SELECT Name FROM bunk WHERE BunkID=?", {bunk});
    const QString otherBunk = Text("SELECT Name FROM bunk WHERE BunkID=?", {season.bunk[2]});
    QPointer<frmBunk> bunks;
    const auto bunkOpens = [&] {
        bunks = Keep(frmBunk::ShowWindow());
        ASSERT_TRUE(bunks);
        d.emplace(bunks);
        Pick(bunks->lstBunk, bunkName);
        d->type("txtDescription", "Bob's bunk");
    };
    const auto bunkAnn = [&] { AnnSavesRow("bunk", "BunkID", bunk, "Description=?", {"Ann's bunk"}); };
    const auto bunkOnShow = [&] {
        EXPECT_EQ(bunks->TestProbe().BunkID, bunk);
        EXPECT_EQ(selected(bunks->lstBunk, 1), bunkName);
        EXPECT_EQ(d->text("txtDescription"), "Bob's bunk");
        EXPECT_TRUE(bunks->IsModified());
    };
    const auto bunkApply = [&] { d->click("cmdApply"); };
    const auto bunkStored = [&] {
        EXPECT_EQ(Text("SELECT Description FROM bunk WHERE BunkID=?", {bunk}), "Bob's bunk");
        EXPECT_FALSE(bunks->IsModified());
    };
    const MoveOn bunkSwitch{"frame editor: list switch",
                            bunkOpens,
                            bunkAnn,
                            [&] { Pick(bunks->lstBunk, otherBunk); },
                            bunkOnShow,
                            bunkApply,
                            bunkStored};
    const MoveOn bunkAdd{"frame editor: Add", bunkOpens, bunkAnn,   [&] { d->click("cmdAdd"); },
                         bunkOnShow,          bunkApply, bunkStored};

    // ---- Time-off plans: the plan list ----
    const qint64 plan = Data::AllocItem(RecordCode::TimeOffPlan);
    Exec("UPDATE timeoffplan SET Name='Weekly' WHERE TimeOffPlanID=?", {plan});
    const qint64 otherPlan = Data::AllocItem(RecordCode::TimeOffPlan);
    Exec("UPDATE timeoffplan SET Name='Daily' WHERE TimeOffPlanID=?", {otherPlan});
    QPointer<frmTimeOffPlan> timeOff;
    const MoveOn planSwitch{
        "time-off plan: list switch",
        [&] {
            timeOff = Keep(frmTimeOffPlan::ShowWindow());
            ASSERT_TRUE(timeOff);
            d.emplace(timeOff);
            Pick(timeOff->lstPlans, "Weekly");
            d->type("txtName", "Bob's plan");
        },
        [&] { AnnSavesRow("timeoffplan", "TimeOffPlanID", plan, "Name=?", {"Ann's plan"}); },
        [&] { Pick(timeOff->lstPlans, "Daily"); },
        [&] {
            EXPECT_EQ(timeOff->TestProbe().PlanID, plan);
            EXPECT_EQ(selected(timeOff->lstPlans, 1), "Weekly");
            EXPECT_EQ(d->text("txtName"), "Bob's plan");
            EXPECT_TRUE(timeOff->IsModified());
        },
        [&] { d->click("cmdApply"); },
        [&] { EXPECT_EQ(Text("SELECT Name FROM timeoffplan WHERE TimeOffPlanID=?", {plan}), "Bob's plan"); },
    };

    // ---- Users: the user list ----
    QPointer<frmUsers> users;
    const MoveOn userSwitch{
        "users: list switch",
        [&] {
            Exec("UPDATE user SET Username=LOWER(LEFT(Fullname, 3)) WHERE UserID IN (?, ?)", {ann, bob});
            users = Keep(frmUsers::ShowWindow());
            ASSERT_TRUE(users);
            d.emplace(users);
            Pick(users->lstUsers, "Ann Lee");
            ASSERT_EQ(users->TestProbe().UserID, ann);
            d->type("txtFullname", "Ann Leigh");
        },
        // Her save of her own row, her name as it was.
        [&] { AnnSavesRow("user", "UserID", ann, "Fullname=?", {"Ann Lee"}); },
        [&] { Pick(users->lstUsers, "Bob Ray"); },
        [&] {
            EXPECT_EQ(users->TestProbe().UserID, ann);
            EXPECT_EQ(selected(users->lstUsers, 1), "Ann Lee");
            EXPECT_EQ(d->text("txtFullname"), "Ann Leigh");
            EXPECT_TRUE(users->TestProbe().Modified);
        },
        [&] { d->click("cmdApply"); },
        [&] { EXPECT_EQ(Text("SELECT Fullname FROM user WHERE UserID=?", {ann}), "Ann Leigh"); },
    };

    // ---- Activity editor: the activity list ----
    const qint64 activity = season.activity[2];
    const QString otherActivity = Text("SELECT Name FROM act WHERE ActID=?", {season.activity[3]});
    QPointer<frmActivity> act;
    const MoveOn activitySwitch{
        "activity editor: list switch",
        [&] {
            act = Keep(frmActivity::OpenActivity(activity));
            ASSERT_TRUE(act);
            d.emplace(act);
            d->type("txtDescription", "Bob's description");
        },
        [&] { AnnSavesRow("act", "ActID", activity, "Description=?", {"Ann's description"}); },
        [&] { Pick(act->lstAct, otherActivity); },
        [&] {
            EXPECT_EQ(act->TestProbe().ActID, activity);
            EXPECT_EQ(act->lstAct->RowTag(act->lstAct->ListIndex()).toLongLong(), activity);
            EXPECT_EQ(d->text("txtDescription"), "Bob's description");
            EXPECT_TRUE(act->TestProbe().Modified);
        },
        [&] { d->click("cmdApply"); },
        [&] { EXPECT_EQ(Text("SELECT Description FROM act WHERE ActID=?", {activity}), "Bob's description"); },
    };

    // ---- Person editor: Select (the picker) and Add ----
    const qint64 person = season.counselor[1];
    QPointer<frmStaff> staff;
    const auto staffOpens = [&] {
        staff = Keep(frmStaff::OpenPerson(person));
        ASSERT_TRUE(staff);
        d.emplace(staff);
        d->type("txtNickname", "Bobby");
    };
    const auto staffAnn = [&] { AnnSavesRow("staff", "StaffID", person, "Notes=?", {"Ann's note"}); };
    const qint64 persons = Count("SELECT COUNT(*) FROM staff");
    const auto staffOnShow = [&] {
        // No picker opened (the scripted seams refuse one) and no person made.
        EXPECT_EQ(staff->TestProbe().PID, person);
        EXPECT_EQ(d->text("txtNickname"), "Bobby");
        EXPECT_TRUE(d->isEnabled("txtNickname"));
        EXPECT_TRUE(staff->TestProbe().Modified);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM staff"), persons);
    };
    const auto staffApply = [&] { d->click("cmdApply"); };
    const auto staffStored = [&] {
        EXPECT_EQ(Text("SELECT Nickname FROM staff WHERE StaffID=?", {person}), "Bobby");
        EXPECT_FALSE(staff->TestProbe().Modified);
    };
    const MoveOn staffSelect{"person editor: Select",
                             staffOpens,
                             staffAnn,
                             [&] { d->click("cmdSelect"); },
                             staffOnShow,
                             staffApply,
                             staffStored};
    const MoveOn staffOpened{"person editor: opened on another person",
                             staffOpens,
                             staffAnn,
                             [&] { frmStaff::OpenPerson(season.counselor[2]); },
                             staffOnShow,
                             staffApply,
                             staffStored};
    const MoveOn staffAdd{"person editor: Add", staffOpens, staffAnn,   [&] { d->click("cmdAdd"); },
                          staffOnShow,          staffApply, staffStored};

    // ---- Event editor: the group commands, which reload the form ----
    const qint64 event = season.BunkEvent(0, 0, 0);
    const qint64 member = season.BunkEvent(1, 0, 0);
    const qint64 group = Events::EventStore::NewGroup();
    Exec("UPDATE event SET GroupID=? WHERE EventID IN (?, ?)", {group, event, member});
    QPointer<frmEvent> editor;
    const auto eventOpens = [&] {
        editor = Keep(frmEvent::Open(event));
        ASSERT_TRUE(editor);
        d.emplace(editor);
        editor->tabEvent->SetValue(frmEvent::PageGroup);
        editor->txtNotes->setPlainText("Bob's notes");
        editor->chModNotes->setChecked(true);
        // A bunk added by hand.
        editor->AddBunk(season.bunk[2]);
        editor->chModBunks->setChecked(true);
        ASSERT_EQ(editor->lstGroup->RowCount(), 2);
        for (int row = 0; row < 2; ++row)
            editor->lstGroup->topLevelItem(row)->setSelected(editor->lstGroup->RowTag(row).toLongLong() == member);
    };
    const auto eventAnn = [&] { AnnSavesRow("event", "EventID", event, "Notes=?", {"Ann's notes"}); };
    const auto eventOnShow = [&] {
        EXPECT_EQ(editor->txtNotes->toPlainText(), "Bob's notes");
        EXPECT_TRUE(editor->chModNotes->isChecked());
        EXPECT_TRUE(editor->chModBunks->isChecked());
        ASSERT_GE(editor->TestProbe().LastBtkt, 0);
        EXPECT_EQ(editor->TestProbe().Btkt[editor->TestProbe().LastBtkt].BunkID, season.bunk[2]);
        // The group as it was: the command changed nothing.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM event WHERE GroupID=?", {group}), 2);
    };
    const auto eventSaves = [&] { EXPECT_TRUE(editor->SaveEvent()); };
    const auto eventStored = [&] {
        EXPECT_EQ(Text("SELECT Notes FROM event WHERE EventID=?", {event}), "Bob's notes");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM btkt WHERE EventID=? AND BunkID=?", {event, season.bunk[2]}), 1);
    };
    const QString eventQuestion = QStringLiteral("Do you want to save this Event?");
    const QString eventRefusal = kRefusal + " (Notes)";
    const MoveOn ungroup{"event editor: Ungroup",
                         eventOpens,
                         eventAnn,
                         [&] { d->click("cmdUngroup"); },
                         eventOnShow,
                         eventSaves,
                         eventStored,
                         eventQuestion,
                         eventRefusal};
    const MoveOn regroup{"event editor: Regroup",
                         eventOpens,
                         eventAnn,
                         [&] { d->click("cmdRegroup"); },
                         eventOnShow,
                         eventSaves,
                         eventStored,
                         eventQuestion,
                         eventRefusal};
    const MoveOn newGroup{"event editor: New Group",
                          eventOpens,
                          eventAnn,
                          [&] { d->click("cmdNewGroup"); },
                          eventOnShow,
                          eventSaves,
                          eventStored,
                          eventQuestion,
                          eventRefusal};

    // The users' list last: its save renames Ann, whom the refusals name.
    for (const MoveOn& m : {bunkSwitch, bunkAdd, planSwitch, activitySwitch, staffSelect, staffOpened, staffAdd,
                            ungroup, regroup, newGroup, userSwitch}) {
        SCOPED_TRACE(m.name);
        ScriptedUi ui;
        m.bobOpensAndEdits();
        if (HasFatalFailure()) return;
        m.annSaves();
        ASSERT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
        ui.ExpectBox(Util5::Button::First, m.question);
        ui.ExpectBox(Util5::Button::First, m.refusal);
        m.bobGoesOn();
        EXPECT_EQ(ui.Messages(), (QStringList{m.question, m.refusal}));
        m.recordAndEditsOnShow();
        if (HasFatalFailure()) return;
        // He has seen her change: his next save stores his edits over it.
        m.bobSavesAgain();
        EXPECT_EQ(ui.Messages(), (QStringList{m.question, m.refusal}));
        m.storedIsBobs();
        d.reset();
        for (const QPointer<QWidget>& w : QList<QPointer<QWidget>>(windows)) TestSupport::DeleteDroppingEdits(w.data());
        windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next case starts from the records as they were.
        Exec("UPDATE bunk SET Description='' WHERE BunkID=?", {bunk});
        Exec("UPDATE staff SET Nickname='' WHERE StaffID=?", {person});
        Exec("UPDATE event SET Notes='' WHERE EventID=?", {event});
        Exec("DELETE FROM btkt WHERE EventID=? AND BunkID=?", {event, season.bunk[2]});
    }
}

}  // namespace
