// The camper qualifications window: what it lists, how Add, Remove and Restore change the list, and what OK and
// Apply write to skill.
#include "data/Data_Save.h"
#include "facilities/ActivityEditFixture.h"
#include "facilities/frmPermissions.h"
#include "people/People.h"
#include "people/frmStaffSelect.h"
#include "support/EndWindows.h"

#include <QHeaderView>
#include <QImage>
#include <QPushButton>

namespace {

class Permissions : public ActivityEdit {
protected:
    void SetUp() override {
        ActivityEdit::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Session.PrivPermission = true;
        cabin = Add(RecordCode::Bunk, "UPDATE bunk SET Name='Cabin 1' WHERE BunkID=?");
        Exec("UPDATE act SET Description='Paddling' WHERE ActID=?", {canoe});
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(p.data());
        Settle();
        Data::Session.PrivPermission = false;
        ActivityEdit::TearDown();
    }

    qint64 AddPerson(const QString& first, const QString& last, qint64 kind, qint64 bunk = 0,
                     const QString& nick = QString(), bool useNick = false) {
        const qint64 id = Add(RecordCode::Person, "UPDATE staff SET StaffType=0 WHERE StaffID=?");
        Exec(
            "UPDATE staff SET Firstname=?, Lastname=?, StaffType=?, BunkID=?, Nickname=?, UseNickname=? "
            "WHERE StaffID=?",
            {first, last, kind, bunk, nick, useNick ? 1 : 0, id});
        return id;
    }
    qint64 AddSkill(qint64 person, qint64 act, qint64 permission = 1) {
        const qint64 id = Add(RecordCode::Skill, "UPDATE skill SET Level=0 WHERE SkillID=?");
        Exec("UPDATE skill SET StaffID=?, ActID=?, Permission=?, Level=3 WHERE SkillID=?",
             {person, act, permission, id});
        return id;
    }
    // Opens a window as the menu item does.
    bool OpenFor(qint64 act) {
        p = frmPermissions::Open(act);
        pf.emplace(p.data());
        return QTest::qWaitForWindowExposed(p.data());
    }
    // The picker, confirmed with these persons; none: cancelled.
    static void Picks(ScriptedUi& ui, std::optional<QList<qint64>> ids) {
        ui.ExpectModal([ids](QDialog& d) {
            if (!ids) return 0;
            auto& picker = static_cast<frmStaffSelect&>(d);
            picker.TestProbe().SelectedStaffIDs = *ids;
            picker.TestProbe().Cancelled = false;
            return 1;
        });
    }
    QStringList Rows() const { return pf->rows("lstCampers"); }
    QString Info() const { return pf->text("lblInfo"); }
    // Selects exactly these rows, as clicks with Ctrl would.
    void Select(std::initializer_list<int> rows) {
        p->lstCampers->clearSelection();
        for (int row : rows) p->lstCampers->topLevelItem(row)->setSelected(true);
    }
    qint64 SkillRows(qint64 person) {
        return Count("SELECT COUNT(*) FROM skill WHERE StaffID=? AND ActID=?", {person, canoe});
    }
    QString Line(const QString& action, qint64 person) {
        return action == "D"
                   ? "D|10012|" + People::GetPersonName(person) + " Deleted Skill/Qualification Canoe"
                   : "U|10012|Updated Skill Canoe for " + People::GetPersonName(person) + "; Qualification: Q";
    }

    qint64 cabin = 0;
    QPointer<frmPermissions> p;
    std::optional<WindowDriver> pf;
};

TEST_F(Permissions, TheListHoldsTheCamperSideByNameWhatEverTheCase) {
    const qint64 ann = AddPerson("Ann", "Lee", 14, cabin, "Annie", true);
    const qint64 bob = AddPerson("Bob", "de Vries", 12, 0, "Bobby", false);
    const qint64 cy = AddPerson("Cy", "Park", 13, cabin);
    const qint64 ed = AddPerson("Ed", "Adams", 14, cabin);
    Exec("UPDATE staff SET Active=0 WHERE StaffID=?", {cy});
    const qint64 ed1 = AddSkill(ed, canoe), ed2 = AddSkill(ed, canoe);
    for (qint64 person : {ann, bob, cy}) AddSkill(person, canoe);
    AddSkill(AddPerson("Dee", "Aaron", 1), canoe);     // staff: not listed
    AddSkill(AddPerson("Fay", "Abel", 14), canoe, 0);  // no permission
    AddSkill(AddPerson("Gil", "Abbot", 14), swim);     // another activity
    ScriptedUi ui;
    ASSERT_TRUE(OpenFor(canoe));

    EXPECT_EQ(p->windowTitle(), "Camper Qualifications: Paddling");
    EXPECT_EQ(p->lstCampers->headerItem()->text(0), "Camper");
    EXPECT_EQ(p->lstCampers->headerItem()->text(1), "Cabin");
    EXPECT_EQ(Rows(), QStringList({"Adams, Ed\tCabin 1", "Adams, Ed\tCabin 1", "de Vries, Bob(Bobby)\t",
                                   "Lee, Ann(Annie)\tCabin 1", "Park, Cy\tCabin 1"}));
    EXPECT_EQ(QSet<qint64>({p->lstCampers->CellTag(0, 1).toLongLong(), p->lstCampers->CellTag(1, 1).toLongLong()}),
              QSet<qint64>({ed1, ed2}));
    EXPECT_EQ(p->lstCampers->CellTag(3, 0).toLongLong(), ann);
    EXPECT_EQ(Info(), "5 Campers");
    for (const char* button : {"cmdAdd", "cmdRemove", "cmdRestore", "cmdOK", "cmdApply", "cmdCancel"})
        EXPECT_TRUE(pf->isEnabled(button)) << button;
}

TEST_F(Permissions, CountsAndTitleOfSmallLists) {
    Exec("UPDATE act SET Description='' WHERE ActID=?", {swim});
    AddSkill(AddPerson("Ann", "Lee", 14), pottery);
    const struct {
        qint64* act;
        const char* info;
        const char* title;
    } cases[] = {{&swim, "0 Campers", "Camper Qualifications: "}, {&pottery, "1 Camper", nullptr}};
    ScriptedUi ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        ASSERT_TRUE(OpenFor(*c.act));
        EXPECT_EQ(Info(), c.info);
        if (c.title) {
            EXPECT_EQ(p->windowTitle(), c.title);
        }
        TestSupport::DeleteDroppingEdits(p.data());
    }
}

TEST_F(Permissions, WithoutBothPrivilegesOnlyCancelWorksAndTheKeysDoNoMore) {
    AddSkill(AddPerson("Ann", "Lee", 14), canoe);
    const struct { bool permission, update; } cases[] = {{false, true}, {true, false}};
    ScriptedUi ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permission ? "no update" : "no permission");
        Data::Session.PrivPermission = c.permission;
        Data::Session.PrivUpdate = c.update;
        ASSERT_TRUE(OpenFor(canoe));
        for (const char* button : {"cmdAdd", "cmdRemove", "cmdRestore", "cmdOK", "cmdApply"})
            EXPECT_FALSE(pf->isEnabled(button)) << button;
        EXPECT_TRUE(pf->isEnabled("cmdCancel"));
        pf->pressEscape();
        Settle();
        EXPECT_FALSE(p);
    }
    // Return presses no button, not even with every right.
    Data::Session.PrivPermission = Data::Session.PrivUpdate = true;
    ASSERT_TRUE(OpenFor(canoe));
    pf->pressReturn();
    Settle();
    ASSERT_TRUE(p);
    EXPECT_TRUE(Changes().isEmpty());
}

TEST_F(Permissions, AddRemoveAndRestoreChangeOnlyTheList) {
    const qint64 ann = AddPerson("Ann", "Lee", 14, cabin);
    const qint64 bob = AddPerson("Bob", "Moss", 14);
    const qint64 cy = AddPerson("Cy", "Park", 14);
    const qint64 fay = AddPerson("Fay", "Abel", 14);
    AddSkill(ann, canoe);
    AddSkill(fay, canoe, 0);
    ScriptedUi ui;
    ASSERT_TRUE(OpenFor(canoe));
    // Qualified elsewhere after the fill: not appended.
    AddSkill(cy, canoe);

    Picks(ui, std::nullopt);
    pf->click("cmdAdd");
    EXPECT_EQ(Info(), "Added 0 Campers");
    Picks(ui, QList<qint64>{ann, bob, cy, fay});
    pf->click("cmdAdd");
    EXPECT_EQ(Info(), "Added 2 Campers");
    EXPECT_EQ(Rows(), QStringList({"Lee, Ann\tCabin 1", "Moss, Bob\t", "Abel, Fay\t"}));
    EXPECT_EQ(p->lstCampers->CellTag(1, 1).toLongLong(), 0);

    Select({0});
    pf->click("cmdRemove");
    EXPECT_EQ(Info(), "1 Camper marked for deletion");
    // Listed, though marked: not appended again, and the mark stays.
    Picks(ui, QList<qint64>{ann});
    pf->click("cmdAdd");
    EXPECT_EQ(Info(), "Added 0 Campers");
    EXPECT_EQ(Rows().size(), 3);
    Select({0, 1});
    pf->click("cmdRemove");
    EXPECT_EQ(Info(), "1 Camper marked for deletion");

    // The red line at half height reaches the marked cell's right end, under the text.
    Select({});
    p->lstCampers->setCurrentIndex(QModelIndex());
    const QRect cell = p->lstCampers->visualRect(p->lstCampers->model()->index(0, 0));
    QImage shot = p->lstCampers->viewport()->grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    const QPoint end(int((cell.right() - 3) * scale), int((cell.top() + cell.height() / 2) * scale));
    EXPECT_EQ(QColor(shot.pixel(end)), QColor(255, 0, 0));
    const QRect unmarked = p->lstCampers->visualRect(p->lstCampers->model()->index(2, 0));
    EXPECT_NE(
        QColor(shot.pixel(int((unmarked.right() - 3) * scale), int((unmarked.top() + unmarked.height() / 2) * scale))),
        QColor(255, 0, 0));

    Select({0, 1, 2});
    pf->click("cmdRestore");
    EXPECT_EQ(Info(), "2 Campers restored");
    Select({});
    shot = p->lstCampers->viewport()->grab().toImage();
    EXPECT_NE(QColor(shot.pixel(end)), QColor(255, 0, 0));

    // Nothing reached the database.
    EXPECT_EQ(SkillRows(bob), 0);
    EXPECT_EQ(SkillRows(fay), 1);
    EXPECT_TRUE(Changes().isEmpty());
    pf->click("cmdCancel");
    Settle();
    EXPECT_FALSE(p);
    EXPECT_EQ(SkillRows(bob), 0);
}

TEST_F(Permissions, ApplyAndOKWriteEveryRowAndDeleteTheMarkedOnes) {
    const qint64 ann = AddPerson("Ann", "Lee", 14);
    const qint64 bob = AddPerson("Bob", "Moss", 14);
    const qint64 cy = AddPerson("Cy", "Park", 14);
    const qint64 fay = AddPerson("Fay", "Abel", 14);
    const qint64 annSkill = AddSkill(ann, canoe);
    AddSkill(bob, canoe);
    const qint64 fayOld = AddSkill(fay, canoe, 0);
    ScriptedUi ui;
    ASSERT_TRUE(OpenFor(canoe));
    Picks(ui, QList<qint64>{cy, fay});
    pf->click("cmdAdd");
    // Bob withdrawn; Cy added and withdrawn before saving: nothing to write for him.
    Select({1, 2});
    pf->click("cmdRemove");
    pf->click("cmdApply");

    EXPECT_EQ(Changes(), QStringList({Line("U", ann), Line("D", bob), Line("U", fay)}));
    EXPECT_EQ(SkillRows(bob), 0);
    EXPECT_EQ(SkillRows(cy), 0);
    // A new row beside the one without permission, which stays as it was.
    EXPECT_EQ(SkillRows(fay), 2);
    EXPECT_EQ(Count("SELECT Permission FROM skill WHERE SkillID=?", {fayOld}), 0);
    EXPECT_EQ(Count("SELECT Level FROM skill WHERE SkillID=?", {annSkill}), 3);
    EXPECT_EQ(Count("SELECT UpdateBy FROM skill WHERE SkillID=?", {annSkill}), admin);
    EXPECT_EQ(Rows(), QStringList({"Abel, Fay\t", "Lee, Ann\t"}));
    EXPECT_EQ(Info(), "2 Campers");

    // OK on an unchanged list writes and logs every row again and closes.
    pf->click("cmdOK");
    Settle();
    EXPECT_FALSE(p);
    EXPECT_EQ(Changes().mid(3), QStringList({Line("U", fay), Line("U", ann)}));
    EXPECT_EQ(SkillRows(fay), 2);
}

TEST_F(Permissions, AFailedSaveStoresNothingAndASecondOKStoresEachRowOnce) {
    const qint64 ann = AddPerson("Ann", "Lee", 14);
    const qint64 bob = AddPerson("Bob", "Moss", 14);
    const qint64 cy = AddPerson("Cy", "Park", 14);
    const qint64 fay = AddPerson("Fay", "Zorn", 14);
    AddSkill(ann, canoe);
    AddSkill(bob, canoe);
    ScriptedUi ui;
    ASSERT_TRUE(OpenFor(canoe));
    Picks(ui, QList<qint64>{cy, fay});
    pf->click("cmdAdd");
    Select({1});
    pf->click("cmdRemove");
    // Fay's write is refused by the server, after the rows before hers were written.
    Exec(QString("CREATE TRIGGER refuse_fay BEFORE UPDATE ON skill FOR EACH ROW BEGIN IF NEW.StaffID=%1 THEN "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF; END")
             .arg(fay));
    ui.AnswerAll("", 1);
    pf->click("cmdOK");
    ASSERT_TRUE(p);
    EXPECT_FALSE(ui.Boxes().isEmpty());
    // No line names a row of the failed save: none of them was stored.
    EXPECT_EQ(Changes(), QStringList());
    // The list and its rows are stored together or not at all: nothing of the failed save stays, and the list
    // is as the user left it.
    EXPECT_EQ(Rows(), QStringList({"Lee, Ann\t", "Moss, Bob\t", "Park, Cy\t", "Zorn, Fay\t"}));
    EXPECT_EQ(SkillRows(bob), 1);
    EXPECT_EQ(SkillRows(cy), 0);

    Exec("DROP TRIGGER refuse_fay");
    pf->click("cmdOK");
    Settle();
    EXPECT_FALSE(p);
    EXPECT_EQ(Changes(), QStringList({Line("U", ann), Line("D", bob), Line("U", cy), Line("U", fay)}));
    for (qint64 person : {ann, cy, fay}) EXPECT_EQ(SkillRows(person), 1);
    EXPECT_EQ(SkillRows(bob), 0);
}

// One skill row through two windows: another user (the person editor writes the same rows) changed or deleted a
// listed row between the list's read and OK. Writing or withdrawing that row is refused, naming the user and the
// row, and nothing of the save is stored; the list is read again with the user's addition and mark kept where they
// still apply, and the next OK stores it. A withdrawn row that is gone already is what was asked for.
TEST_F(Permissions, ARowAnotherUserChangedOrDeletedRefusesTheWholeSave) {
    struct Case {
        const char* name;
        bool otherDeletes;    // else the other user raises the level
        bool withdrawHere;    // else the row stays listed, to be written again
        const char* message;  // nullptr: stored
    };
    const Case cases[] = {
        {"raised there, withdrawn here", false, true,
         "Cannot save this record because it has been changed by Bea Baker"},
        {"raised there, kept here", false, false, "Cannot save this record because it has been changed by Bea Baker"},
        {"deleted there, kept here", true, false, "Cannot save this record because it no longer exists"},
        {"deleted there, withdrawn here", true, true, nullptr},
    };
    const qint64 ann = AddPerson("Ann", "Lee", 14);
    const qint64 cy = AddPerson("Cy", "Park", 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM skill");
        const qint64 annSkill = AddSkill(ann, canoe);
        ScriptedUi ui;
        ASSERT_TRUE(OpenFor(canoe));
        Picks(ui, QList<qint64>{cy});
        pf->click("cmdAdd");
        if (c.withdrawHere) {
            Select({0});
            pf->click("cmdRemove");
        }
        if (c.otherDeletes)
            Other()->Run("DELETE FROM skill WHERE SkillID=?", {annSkill});
        else
            Other()->Run("UPDATE skill SET Level=4, Seq=Seq+1, UpdateBy=? WHERE SkillID=?", {bea, annSkill});
        const int lines = Changes().size();

        if (c.message) ui.ExpectBox(Util5::Button::First, c.message);
        pf->click("cmdOK");
        Settle();
        if (c.message) {
            ASSERT_TRUE(p);
            ASSERT_EQ(ui.Boxes().size(), 1);
            // Changed there: the box says that the next OK stores the list over Bea's change.
            const QString skill = "Skill Canoe of " + People::GetPersonName(ann);
            EXPECT_EQ(ui.Boxes()[0].explanation,
                      c.otherDeletes ? skill : skill + "\n\n" + Data::SaveOverExplanation("Bea Baker"));
            EXPECT_EQ(SkillRows(cy), 0);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM skill WHERE SkillID=? AND Level=4", {annSkill}),
                      c.otherDeletes ? 0 : 1);
            // Ann's row as stored now (none when deleted), Cy still added at the end.
            EXPECT_EQ(Rows(), c.otherDeletes ? QStringList({"Park, Cy\t"}) : QStringList({"Lee, Ann\t", "Park, Cy\t"}));
            EXPECT_EQ(p->lstCampers->CellTag(Rows().size() - 1, 1).toLongLong(), 0);
            if (!c.otherDeletes) {
                EXPECT_EQ(p->lstCampers->RowTag(0).toString(), c.withdrawHere ? "D" : "");
            }
            // Seen: the next OK stores the list over the other user's change.
            pf->click("cmdOK");
            Settle();
            EXPECT_FALSE(p);
            EXPECT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(SkillRows(cy), 1);
            EXPECT_EQ(SkillRows(ann), c.otherDeletes || c.withdrawHere ? 0 : 1);
        } else {
            EXPECT_FALSE(p);
            EXPECT_TRUE(ui.Boxes().isEmpty());
            EXPECT_EQ(SkillRows(ann), 0);
            EXPECT_EQ(SkillRows(cy), 1);
            // Only Cy's line: the gone row is neither logged nor deleted again.
            EXPECT_EQ(Changes().mid(lines), QStringList({Line("U", cy)}));
        }
    }
}

// The window's own writes raise the rows' versions and it keeps them, so its next save goes through, while the
// person editor holding a row as it was is refused.
TEST_F(Permissions, ItsWritesRaiseTheRowsVersionsAndASecondApplyGoesThrough) {
    const qint64 ann = AddPerson("Ann", "Lee", 14);
    const qint64 annSkill = AddSkill(ann, canoe);
    const qint64 seq = Count("SELECT Seq FROM skill WHERE SkillID=?", {annSkill});
    ScriptedUi ui;
    ASSERT_TRUE(OpenFor(canoe));
    pf->click("cmdApply");
    EXPECT_EQ(Count("SELECT Seq FROM skill WHERE SkillID=?", {annSkill}), seq + 1);
    pf->click("cmdOK");
    Settle();
    EXPECT_FALSE(p);
    EXPECT_TRUE(ui.Boxes().isEmpty());
    EXPECT_EQ(Count("SELECT Seq FROM skill WHERE SkillID=?", {annSkill}), seq + 2);
}

// The list is written as skill rows only: the activity keeps its version and stamp, so an activity editor open on it
// saves without a refusal, and the activity's save meanwhile refuses no list either.
TEST_F(Permissions, SavingTheListLeavesTheActivityAlone) {
    const qint64 ann = AddPerson("Ann", "Lee", 14);
    const qint64 cy = AddPerson("Cy", "Park", 14);
    AddSkill(ann, canoe);
    const qint64 seq = Count("SELECT Seq FROM act WHERE ActID=?", {canoe});
    ScriptedUi ui;
    ASSERT_TRUE(OpenFor(canoe));
    Picks(ui, QList<qint64>{cy});
    pf->click("cmdAdd");
    // Another user saves the activity in between.
    Exec("UPDATE act SET Description='Rowing', Seq=Seq+1, UpdateBy=? WHERE ActID=?", {bea, canoe});
    pf->click("cmdApply");
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(SkillRows(cy), 1);
    EXPECT_EQ(Count("SELECT Seq FROM act WHERE ActID=?", {canoe}), seq + 1);
    EXPECT_EQ(Count("SELECT UpdateBy FROM act WHERE ActID=?", {canoe}), bea);
    pf->click("cmdOK");
    Settle();
    EXPECT_FALSE(p);
    EXPECT_EQ(Count("SELECT Seq FROM act WHERE ActID=?", {canoe}), seq + 1);
}

// Two lists of one activity both add the same camper: the second save finds the permission stored by now, takes it
// as done and makes no second row.
TEST_F(Permissions, TwoListsAddingOneCamperLeaveOnePermission) {
    const qint64 cy = AddPerson("Cy", "Park", 14);
    ScriptedUi ui;
    QPointer<frmPermissions> first = frmPermissions::Open(canoe);
    ASSERT_TRUE(OpenFor(canoe));
    Picks(ui, QList<qint64>{cy});
    pf->click("cmdAdd");
    {
        WindowDriver other(first.data());
        Picks(ui, QList<qint64>{cy});
        other.click("cmdAdd");
        other.click("cmdOK");
    }
    Settle();
    EXPECT_FALSE(first);
    EXPECT_EQ(SkillRows(cy), 1);
    pf->click("cmdApply");
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    EXPECT_EQ(SkillRows(cy), 1);
    EXPECT_EQ(Rows(), QStringList({"Park, Cy\t"}));
}

}  // namespace
