#include "data/Data_Session.h"
#include "options/Globals.h"
#include "data/Data_Display.h"
#include "data/Data_Calendar.h"
#include "util/Data_gui.h"
#include "data/RecordCodes.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "util/Util5.h"
#include "util/frmSelect.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The shown chooser, driven by the names of its controls as a user finds them by sight.
struct Chooser {
    explicit Chooser(QDialog& dialog) : d(dialog), drive(&dialog) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        list = drive.control<QListWidget>("lstSelect");
        input = drive.control<QLineEdit>("txtInput");
        prompt = drive.control<QLabel>("lblSelect");
        status = drive.control<QLabel>("lblStatus");
        ok = drive.control<QPushButton>("cmdOK");
        cancel = drive.control<QPushButton>("cmdCancel");
        selectAll = drive.control<QPushButton>("cmdSelectAll");
        invert = drive.control<QPushButton>("cmdInvert");
        timer = drive.control<QTimer>("Timer1");
    }

    QStringList Texts() const { return drive.rows("lstSelect"); }
    QStringList Selected() const { return drive.selectedRows("lstSelect"); }
    int Row(const QString& text) const { return int(Texts().indexOf(text)); }
    // The row shown at the top of the list.
    QString TopRow() const {
        QListWidgetItem* item = list->itemAt(QPoint(2, 2));
        return item ? item->text() : QString();
    }
    void Click(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        drive.choose("lstSelect", text, modifiers);
    }
    // Typed on at the end of what the field holds, as the type-ahead sees a user type.
    void Type(const QString& keys) { QTest::keyClicks(input, keys); }
    // Waits for the type-ahead's pause to run out and its completion to be done.
    void Pause() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !timer->isActive(); }, 3000));
    }
    int Finish(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        return d.result();
    }

    QDialog& d;
    WindowDriver drive;
    QListWidget* list = nullptr;
    QLineEdit* input = nullptr;
    QLabel* prompt = nullptr;
    QLabel* status = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* selectAll = nullptr;
    QPushButton* invert = nullptr;
    QTimer* timer = nullptr;
};

class SelectDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BackupRestore::InitDBInfo();
        Data::Display.SearchTimerPeriod = 20;
        Data::Session.SelectCancelled = false;
        setup_ = Other();
        // Rows are put in with only the columns a test cares about.
        setup_->Run("SET SESSION sql_mode=''");
    }
    void TearDown() override {
        // The next test's window starts afresh, as in a new run.
        delete frmSelect::Instance();
        setup_.reset();
        DbTest::TearDown();
    }
    void Tables(std::initializer_list<qint64> codes) {
        for (qint64 code : codes) BackupRestore::CreateTable(code, true);
    }
    void Sql(const QString& sql) { setup_->Run(sql); }
    // Departments listed by name and shown by description; IDs out of list order on purpose.
    void Departments() {
        Tables({RecordCode::Department});
        Sql("INSERT INTO dept (DeptID, Name, Description) VALUES (12,'A','Archery Range'),(3,'B','Boating'),"
            "(7,'C','Crafts'),(5,'D','Drama')");
    }
    // Bunks by display order, with the given names.
    void Bunks(const QStringList& names) {
        Tables({RecordCode::Bunk});
        for (int i = 0; i < names.size(); ++i)
            setup_->Run("INSERT INTO bunk (BunkID, Name, DisplayOrder) VALUES (?,?,?)", {100 + i, names[i], i});
    }

    ScriptedUi ui;

private:
    std::unique_ptr<MySQL::Connection> setup_;
};

// ---- Choosing ----

TEST_F(SelectDb, SingleChoiceStartsOnThePreselectedRowAndGivesTheChosenID) {
    Departments();
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(d.windowTitle(), "Select");
        EXPECT_EQ(c.prompt->text(), "Select one:");
        EXPECT_FALSE(c.selectAll->isEnabled());
        EXPECT_FALSE(c.invert->isEnabled());
        EXPECT_EQ(c.Texts(), QStringList({"Archery Range", "Boating", "Crafts", "Drama"}));
        EXPECT_EQ(c.Selected(), QStringList{"Crafts"});
        EXPECT_TRUE(c.ok->isEnabled());
        EXPECT_EQ(c.status->text(), "1 selected");
        EXPECT_TRUE(c.input->hasFocus());
        c.Click("Drama");
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, false, 7), 5);
    EXPECT_FALSE(Data::Session.SelectCancelled);
    EXPECT_EQ(frmSelect::Instance()->TestProbe().SelectList, "");
    // The window keeps its place for next time.
    EXPECT_EQ(Globals::Geo[21].FormName, "frmSelect");
    EXPECT_EQ(Globals::Geo[21].LayoutVersion, 1);
}

TEST_F(SelectDb, PreselectedRowIsScrolledToTheTop) {
    QStringList names;
    for (int i = 0; i < 60; ++i) names << QString("Cabin %1").arg(i, 2, 10, QChar('0'));
    Bunks(names);
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.Selected(), QStringList{"Cabin 25"});
        EXPECT_EQ(c.TopRow(), "Cabin 25");
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 125), 125);
}

TEST_F(SelectDb, MultipleChoiceGivesTheIDsInListOrderAndCancelAfterItClearsThem) {
    Departments();
    frmSelect::Instance()->TestProbe().SelectedID = 42;
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.prompt->text(), "Select one or more:");
        EXPECT_TRUE(c.selectAll->isEnabled());
        EXPECT_TRUE(c.invert->isEnabled());
        // The preselected ID highlights nothing in this mode.
        EXPECT_TRUE(c.Selected().isEmpty());
        EXPECT_FALSE(c.ok->isEnabled());
        c.Click("Crafts");
        c.Click("Archery Range", Qt::ControlModifier);
        c.Click("Boating", Qt::ControlModifier);
        EXPECT_EQ(c.status->text(), "3 selected");
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, true, 7), -1);
    frmSelect* w = frmSelect::Instance();
    EXPECT_EQ(w->TestProbe().SelectedIDs, QList<qint64>({12, 3, 7}));
    EXPECT_EQ(w->TestProbe().SelectList, "12,3,7");
    EXPECT_EQ(w->TestProbe().SelectedID, 42);

    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.Click("Drama");
        return c.Finish(c.cancel);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, true, 0), 0);
    EXPECT_TRUE(Data::Session.SelectCancelled);
    EXPECT_TRUE(w->TestProbe().SelectedIDs.isEmpty());
    EXPECT_EQ(w->TestProbe().SelectList, "");
    EXPECT_EQ(w->TestProbe().SelectedID, 0);
}

TEST_F(SelectDb, ASingleChoiceLeavesTheLastMultipleChoiceAlone) {
    Departments();
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.selectAll->click();
        return c.Finish(c.ok);
    });
    ASSERT_EQ(Data::SelectItem(RecordCode::Department, true, 0), -1);
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.Click("Boating");
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, false, 0), 3);
    EXPECT_EQ(frmSelect::Instance()->TestProbe().SelectedIDs, QList<qint64>({12, 3, 7, 5}));
}

TEST_F(SelectDb, EscapeAndTheCloseBoxCancelInBothModes) {
    Departments();
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "multiple" : "single");
        ui.ExpectModal([](QDialog& d) {
            Chooser c(d);
            c.Click("Boating");
            QTest::keyClick(c.list, Qt::Key_Escape);
            return d.result();
        });
        EXPECT_EQ(Data::SelectItem(RecordCode::Department, multiple, 0), 0);
        EXPECT_TRUE(Data::Session.SelectCancelled);

        QPointer<frmSelect> before = frmSelect::Instance();
        ui.ExpectModal([](QDialog& d) {
            Chooser c(d);
            c.Click("Boating");
            d.close();
            return d.result();
        });
        EXPECT_EQ(Data::SelectItem(RecordCode::Department, multiple, 0), 0);
        EXPECT_TRUE(Data::Session.SelectCancelled);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(before.isNull());
    }
    // The next use makes a fresh window with its starting values.
    frmSelect* fresh = frmSelect::Instance();
    EXPECT_EQ(fresh->TestProbe().SelectedID, 0);
    EXPECT_EQ(fresh->TestProbe().InputLength, 0);
    EXPECT_EQ(fresh->lblStatus->text(), "0 selected");
}

TEST_F(SelectDb, OKStaysOffWithTwoRowsInSingleChoiceAndReturnDoesNothing) {
    Departments();
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.Click("Boating");
        c.Click("Drama", Qt::ControlModifier);
        EXPECT_FALSE(c.ok->isEnabled());
        EXPECT_EQ(c.status->text(), "2 selected");
        QTest::keyClick(c.input, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(c.list, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        c.Click("Drama", Qt::ControlModifier);
        EXPECT_TRUE(c.ok->isEnabled());
        QTest::keyClick(c.input, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, false, 0), 3);
}

TEST_F(SelectDb, DoubleClickChoosesARowAndIsIgnoredWhereThereIsNone) {
    Tables({RecordCode::Department});
    // An empty list: the double-click chooses nothing, and the window waits for the user.
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.list->count(), 0);
        EXPECT_EQ(c.status->text(), "0 selected");
        EXPECT_FALSE(c.ok->isEnabled());
        QTest::mouseDClick(c.list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_TRUE(d.isVisible());
        return c.Finish(c.cancel);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, false, 0), 0);
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        QTest::mouseDClick(c.list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_TRUE(d.isVisible());
        return c.Finish(c.cancel);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, true, 0), 0);
    EXPECT_TRUE(frmSelect::Instance()->TestProbe().SelectedIDs.isEmpty());

    Sql("INSERT INTO dept (DeptID, Name, Description) VALUES (4,'A','Archery Range'),(9,'B','Boating')");
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        // Below the last row: the first click clears the choice, so the pair chooses nothing.
        c.Click("Archery Range");
        QTest::mouseDClick(c.list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, c.list->height() - 20));
        EXPECT_TRUE(d.isVisible());
        const QRect row = c.list->visualItemRect(c.list->item(c.Row("Boating")));
        QTest::mouseClick(c.list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QTest::mouseDClick(c.list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, false, 0), 9);
}

TEST_F(SelectDb, SelectAllHonoursTheActivitiesWithAllFlagAndInvertFlips) {
    Tables({RecordCode::Activity});
    Sql("INSERT INTO act (ActID, Name, Abbrev, SelectWithAll) VALUES (1,'Archery','ARC',1),(2,'Canoe','CAN',0),"
        "(3,'Drama','DRA',1),(4,'Riding','RID',0)");
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.Texts(), QStringList({"ARC (Archery)", "CAN (Canoe)", "DRA (Drama)", "RID (Riding)"}));
        c.Click("CAN (Canoe)");
        c.selectAll->click();
        EXPECT_EQ(c.Selected(), QStringList({"ARC (Archery)", "DRA (Drama)"}));
        c.invert->click();
        EXPECT_EQ(c.Selected(), QStringList({"CAN (Canoe)", "RID (Riding)"}));
        c.invert->click();
        EXPECT_EQ(c.Selected(), QStringList({"ARC (Archery)", "DRA (Drama)"}));
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Activity, true, 0), -1);
    EXPECT_EQ(frmSelect::Instance()->TestProbe().SelectedIDs, QList<qint64>({1, 3}));

    // Departments carry no such flag: Select All takes every row; Invert of nothing takes every row too.
    Departments();
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.invert->click();
        EXPECT_EQ(c.Selected().size(), 4);
        c.invert->click();
        EXPECT_TRUE(c.Selected().isEmpty());
        c.selectAll->click();
        EXPECT_EQ(c.Selected().size(), 4);
        EXPECT_EQ(c.status->text(), "4 selected");
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::Department, true, 0), -1);
}

// ---- The lists of the two selection-only codes ----

class GridCellLists : public SelectDb {
protected:
    void SetUp() override {
        SelectDb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Tables({RecordCode::Activity, RecordCode::Location, RecordCode::Event, RecordCode::ActivityLocation});
        Sql("INSERT INTO act (ActID, Name) VALUES (1,'Swim'),(2,'Archery'),(3,'Crafts')");
        Sql("INSERT INTO loc (LocID, Name, MultipleEvents) VALUES (1,'Pool',0),(2,'Range',0),(3,'Field',1),"
            "(4,'Barn',0),(5,'Lodge',0)");
        Sql("INSERT INTO actloc (ActLocID, ActID, LocID, Name, Findable) VALUES "
            "(11,1,1,'Pool',1),"    // Pool holds an event in the cell
            "(12,2,2,'Range',1),"   // Range holds only a hidden event there
            "(13,2,3,'Field',1),"   // Field takes several events, and holds one
            "(14,3,4,'Barn',0),"    // not findable
            "(15,3,5,'Lodge',1),"   // Lodge is busy in another period only
            "(16,1,3,'Field',1)");  // a second activity at the Field
        Sql("INSERT INTO event (EventID, ActLocID, DayOfCamp, PeriodID, HiddenEvent) VALUES "
            "(1,11,4,2,0),(2,12,4,2,1),(3,13,4,2,0),(4,15,4,3,0)");
        Data::MainGrid::DayOfCamp = 4;
        Data::MainGrid::PeriodID = 2;
    }
};

TEST_F(GridCellLists, FreeActivityLocationsOfTheCellThenTheNextCodeListsItsOwnTable) {
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.Texts(), QStringList({"Archery Field", "Archery Range", "Crafts Lodge", "Swim Field"}));
        c.Click("Crafts Lodge");
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::FreeActivityLocations, false, 0), 15);

    Tables({RecordCode::Bunk});
    Sql("INSERT INTO bunk (BunkID, Name, DisplayOrder) VALUES (1,'Aspen',1)");
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.Texts(), QStringList{"Aspen"});
        return c.Finish(c.cancel);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 0);
}

TEST_F(GridCellLists, FindableActivitiesOnceEachByName) {
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.Texts(), QStringList({"Archery", "Crafts", "Swim"}));
        EXPECT_EQ(c.Selected(), QStringList{"Swim"});
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::FindableActivities, false, 1), 1);
}

TEST_F(GridCellLists, AFailedListOpensEmptyAndItsQueryIsNotRunAgain) {
    Sql("DROP TABLE event");
    ui.ExpectBox(Util5::Button::First, "Database error ");
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.list->count(), 0);
        EXPECT_EQ(c.status->text(), "0 selected");
        EXPECT_FALSE(c.ok->isEnabled());
        return c.Finish(c.cancel);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::FreeActivityLocations, false, 0), 0);
    EXPECT_TRUE(frmSelect::Instance()->TestProbe().SQL.isEmpty());

    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.list->count(), 6);
        return c.Finish(c.cancel);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::ActivityLocation, false, 0), 0);
}

TEST_F(SelectDb, BunksOfTheActiveDayRangeOnly) {
    Tables({RecordCode::Bunk, RecordCode::Session, RecordCode::BunkSession});
    Sql("INSERT INTO session (SessionID, Name, DayBegin, DayEnd) VALUES (1,'First',0,6),(2,'Second',7,13)");
    Sql("INSERT INTO bunk (BunkID, Name, DisplayOrder) VALUES (1,'Pine',2),(2,'Oak',1),(3,'Elm',3)");
    Sql("INSERT INTO bunksession (BunkID, SessionID) VALUES (1,1),(2,2),(3,1),(3,2)");
    Data::Days.DayBegin = 6;
    Data::Days.DayEnd = 7;
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.Texts(), QStringList({"Oak", "Pine", "Elm"}));
        return c.Finish(c.cancel);
    });
    Data::SelectItem(RecordCode::Bunk, true, 0);
    Data::Days.DayBegin = 8;
    Data::Days.DayEnd = 13;
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.Texts(), QStringList({"Oak", "Elm"}));
        return c.Finish(c.cancel);
    });
    Data::SelectItem(RecordCode::Bunk, true, 0);
}

// Bunks made one after another share a display order and came in the server's order ("Cabin 2, 3, 1"). Two lists
// asked one after the other keep their title and prompt; the empty search field says what each one holds.
TEST_F(SelectDb, BunksOfOneDisplayOrderByNameAndTheSearchFieldNamesTheList) {
    Tables({RecordCode::Bunk, RecordCode::Session, RecordCode::BunkSession, RecordCode::Department});
    Sql("INSERT INTO session (SessionID, Name, DayBegin, DayEnd) VALUES (1,'First',0,6)");
    Sql("INSERT INTO bunk (BunkID, Name, DisplayOrder) VALUES (1,'Cabin 2',0),(2,'Cabin 3',0),(3,'Cabin 1',0),"
        "(4,'Annex',1)");
    Sql("INSERT INTO bunksession (BunkID, SessionID) VALUES (1,1),(2,1),(3,1),(4,1)");
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = 6;
    const QString plural = std::exchange(Data::Days.BunkWordPlural, QStringLiteral("Cabins"));
    struct Case {
        qint64 code;
        QStringList rows;
        const char* field;
    } cases[] = {{RecordCode::Bunk, {"Cabin 1", "Cabin 2", "Cabin 3", "Annex"}, "Cabins"},
                 {RecordCode::Department, {"Archery Range", "Boating", "Crafts", "Drama"}, "Departments"}};
    Sql("INSERT INTO dept (DeptID, Name, Description) VALUES (12,'A','Archery Range'),(3,'B','Boating'),"
        "(7,'C','Crafts'),(5,'D','Drama')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ui.ExpectModal([&c](QDialog& d) {
            Chooser chooser(d);
            EXPECT_EQ(chooser.Texts(), c.rows);
            EXPECT_EQ(d.windowTitle(), "Select");
            EXPECT_EQ(d.findChild<QLabel*>("lblSelect")->text(), "Select one or more:");
            const QLineEdit* field = d.findChild<QLineEdit*>("txtInput");
            EXPECT_EQ(field->text(), "");
            EXPECT_EQ(field->placeholderText(), c.field);
            return chooser.Finish(chooser.cancel);
        });
        Data::SelectItem(c.code, true, 0);
    }
    Data::Days.BunkWordPlural = plural;
}

// ---- Type-ahead ----

TEST_F(SelectDb, TypingSelectsMatchingRowsScrollsAndCompletesWhatTheyShare) {
    QStringList names;
    for (int i = 0; i < 30; ++i) names << QString("Canoe %1").arg(i, 2, 10, QChar('0'));
    names << "Abseiling"
          << "Archery"
          << "ABC Games"
          << "Basketball 1"
          << "Basketball 2";
    for (int i = 0; i < 30; ++i) names << QString("Zip %1").arg(i, 2, 10, QChar('0'));
    Bunks(names);
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.Type("ab");
        EXPECT_EQ(c.Selected(), QStringList({"Abseiling", "ABC Games"}));
        EXPECT_EQ(c.TopRow(), "Abseiling");
        c.Pause();
        // "s" against "C": nothing to add.
        EXPECT_EQ(c.input->text(), "ab");

        c.input->clear();
        c.Type("B");
        EXPECT_EQ(c.Selected(), QStringList({"Basketball 1", "Basketball 2"}));
        c.Pause();
        EXPECT_EQ(c.input->text(), "Basketball ");
        EXPECT_EQ(c.input->cursorPosition(), 11);
        EXPECT_FALSE(c.input->hasSelectedText());
        EXPECT_EQ(frmSelect::Instance()->TestProbe().InputLength, 11);

        c.input->clear();
        c.Type("b");
        c.Pause();
        EXPECT_EQ(c.input->text(), "basketball ");

        // One row left: the field takes its whole text and Return chooses it.
        c.Type("2");
        EXPECT_EQ(c.Selected(), QStringList{"Basketball 2"});
        c.Pause();
        EXPECT_EQ(c.input->text(), "Basketball 2");
        QTest::keyClick(c.input, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 134);
}

TEST_F(SelectDb, TypingWhatNoRowBeginsWithBeepsAndClearsTheChoice) {
    QStringList names;
    for (int i = 0; i < 60; ++i) names << QString("Canoe %1").arg(i, 2, 10, QChar('0'));
    Bunks(names);
    ui.ExpectModal([this](QDialog& d) {
        Chooser c(d);
        c.Type("canoe 2");
        EXPECT_EQ(c.Selected().size(), 10);
        EXPECT_EQ(c.TopRow(), "Canoe 20");
        c.Type("x");
        EXPECT_EQ(ui.Beeps(), 1);
        EXPECT_TRUE(c.Selected().isEmpty());
        EXPECT_FALSE(c.ok->isEnabled());
        EXPECT_EQ(c.TopRow(), "Canoe 20");
        return c.Finish(c.cancel);
    });
    Data::SelectItem(RecordCode::AllBunks, false, 0);
}

TEST_F(SelectDb, DeletingStartsNoSearch) {
    Bunks({"Abseiling", "Archery", "ABC Games", "Basketball 1"});
    ui.ExpectModal([this](QDialog& d) {
        Chooser c(d);
        c.Type("abs");
        EXPECT_EQ(c.Selected(), QStringList{"Abseiling"});
        c.timer->stop();
        QTest::keyClick(c.input, Qt::Key_Backspace);
        EXPECT_EQ(c.input->text(), "ab");
        EXPECT_EQ(c.Selected(), QStringList{"Abseiling"});
        EXPECT_FALSE(c.timer->isActive());

        // Two characters gone at once, then one typed: the first change only notes the length.
        c.Type("s");
        c.timer->stop();
        c.input->setSelection(1, 2);
        QTest::keyClick(c.input, Qt::Key_Backspace);
        EXPECT_EQ(c.input->text(), "a");
        EXPECT_EQ(frmSelect::Instance()->TestProbe().InputLength, 1);
        EXPECT_EQ(c.Selected(), QStringList{"Abseiling"});
        c.Type("r");
        EXPECT_EQ(c.Selected(), QStringList{"Archery"});
        EXPECT_EQ(ui.Beeps(), 0);
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 101);
}

// A text typed over the field's selected text is a new search, however much shorter than the completed name it
// replaces: typing over "Basketball 2" finds Archery.
TEST_F(SelectDb, TypingOverACompletedNameSearchesAgain) {
    Bunks({"Abseiling", "Archery", "ABC Games", "Basketball 1", "Basketball 2"});
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.Type("basketball 2");
        c.Pause();
        EXPECT_EQ(c.input->text(), "Basketball 2");
        c.input->selectAll();
        c.Type("ar");
        EXPECT_EQ(c.Selected(), QStringList{"Archery"});
        c.Pause();
        EXPECT_EQ(c.input->text(), "Archery");
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 101);
}

TEST_F(SelectDb, CompletionStopsAtFiftyCharacters) {
    // Locations, for their long names.
    Tables({RecordCode::Location});
    const QString shared(60, 'X');
    Sql("INSERT INTO loc (LocID, Name) VALUES (1,'" + shared + "1'),(2,'" + shared + "2'),(3,'Other')");
    ui.ExpectModal([&](QDialog& d) {
        Chooser c(d);
        c.Type("x");
        c.Pause();
        EXPECT_EQ(c.input->text(), "x" + QString(49, 'X'));
        // A text of fifty characters or more is left as it is.
        c.Type("X");
        c.Pause();
        EXPECT_EQ(c.input->text().size(), 51);
        return c.Finish(c.cancel);
    });
    Data::SelectItem(RecordCode::Location, true, 0);
}

TEST_F(SelectDb, TheFirstLetterTypedAfterReopeningSearches) {
    Bunks({"Abseiling", "Archery", "Basketball 1"});
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.Type("Archer");
        c.Pause();
        EXPECT_EQ(c.input->text(), "Archery");
        return c.Finish(c.ok);
    });
    ASSERT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 101);
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        EXPECT_EQ(c.input->text(), "");
        c.Type("b");
        EXPECT_EQ(c.Selected(), QStringList{"Basketball 1"});
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 102);
}

TEST_F(SelectDb, KeysInTheListJumpToARowAndUpMovesTheChoiceUp) {
    Bunks({"Abseiling", "Archery", "Basketball 1", "Canoe"});
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.list->setFocus();
        QTest::keyClick(c.list, Qt::Key_Up);
        EXPECT_EQ(c.Selected(), QStringList{"Abseiling"});
        QTest::keyClick(c.list, Qt::Key_Up);
        EXPECT_EQ(c.Selected(), QStringList{"Abseiling"});
        QTest::keyClick(c.list, Qt::Key_C);
        EXPECT_EQ(c.Selected(), QStringList{"Canoe"});
        QTest::keyClick(c.list, Qt::Key_Up);
        EXPECT_EQ(c.Selected(), QStringList{"Basketball 1"});
        QTest::keyClick(c.list, Qt::Key_B);
        QTest::keyClick(c.list, Qt::Key_B);
        EXPECT_EQ(c.Selected(), QStringList{"Basketball 1"});
        QTest::keyClick(c.list, Qt::Key_Z);
        EXPECT_TRUE(c.Selected().isEmpty());
        QTest::keyClick(c.list, Qt::Key_A);
        EXPECT_EQ(c.Selected(), QStringList{"Abseiling"});
        QTest::keyClick(c.list, Qt::Key_Down);
        EXPECT_EQ(c.Selected(), QStringList{"Archery"});
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 101);

    // An empty list: Up does nothing.
    Sql("DELETE FROM bunk");
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.list->setFocus();
        QTest::keyClick(c.list, Qt::Key_Up);
        EXPECT_EQ(c.status->text(), "0 selected");
        return c.Finish(c.cancel);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 0);
}

TEST_F(SelectDb, UpOnARowInViewLeavesTheListWhereItIs) {
    QStringList names;
    for (int i = 0; i < 20; ++i) names << QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 40; ++i) names << QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
    Bunks(names);
    ui.ExpectModal([](QDialog& d) {
        Chooser c(d);
        c.list->setFocus();
        // The jump puts M00 at the top, with rows enough below it to fill the list; three rows down are in view.
        QTest::keyClick(c.list, Qt::Key_M);
        for (int i = 0; i < 3; ++i) QTest::keyClick(c.list, Qt::Key_Down);
        EXPECT_EQ(c.Selected(), QStringList{"M03"});
        const int top = c.list->verticalScrollBar()->value();
        QTest::keyClick(c.list, Qt::Key_Up);
        EXPECT_EQ(c.Selected(), QStringList{"M02"});
        EXPECT_EQ(c.list->verticalScrollBar()->value(), top);
        // Up from the top row of the view brings the row above into view.
        QTest::keyClick(c.list, Qt::Key_Up);
        QTest::keyClick(c.list, Qt::Key_Up);
        QTest::keyClick(c.list, Qt::Key_Up);
        EXPECT_EQ(c.Selected(), QStringList{"A19"});
        EXPECT_LT(c.list->verticalScrollBar()->value(), top);
        EXPECT_EQ(c.list->indexAt(QPoint(2, 2)).row(), 19);
        return c.Finish(c.ok);
    });
    EXPECT_EQ(Data::SelectItem(RecordCode::AllBunks, false, 0), 119);
}

}  // namespace
