// A number typed into the unit or department editor and then OK clicked or Return pressed, with the focus still in
// the field: the field's range check runs first, and a refused value is neither stored nor followed by OK.
#include "people/UnitEditorFixture.h"

#include <QPointer>

#include <functional>

namespace {

class SettledFields : public PeopleEditorTest {
protected:
    void SetUp() override {
        PeopleEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        red = Add(RecordCode::Unit, "UPDATE unit SET Name=?, DisplayOrder=? WHERE UnitID=?", {"Red", 5});
        arts = Add(RecordCode::Department, "UPDATE dept SET Name=?, Description=?, EventRosterSpacing=? WHERE DeptID=?",
                   {"Arts", "Crafts", 3});
    }

    qint64 red = 0, arts = 0;
};

struct Editor {
    const char* what;
    std::function<QWidget*()> open;
    const char* list;
    const char* row;
    const char* field;
    const char* refusal;  // the start of the check's box
    const char* bad;
    const char* good;
    std::function<QString()> stored;
};

TEST_F(SettledFields, TheRangeCheckRunsBeforeOKAndARefusedValueStaysUnsaved) {
    const Editor editors[] = {
        {"unit display order", [] { return static_cast<QWidget*>(frmUnit::ShowWindow()); }, "lstUnit", "Red",
         "txtLevel", "Unit Display Order must be a whole number between 0 and 99", "100", "42",
         [this] { return Value("SELECT DisplayOrder FROM unit WHERE UnitID=?", {red}); }},
        {"department roster spacing", [] { return static_cast<QWidget*>(frmDept::ShowWindow()); }, "lstDept",
         "Arts - Crafts", "txtEventRosterSpacing", "Event Roster Spacing must be a whole number between 0 and 5", "6",
         "4", [this] { return Value("SELECT EventRosterSpacing FROM dept WHERE DeptID=?", {arts}); }},
    };
    using Act = std::function<void(WindowDriver&)>;
    const std::pair<const char*, Act> actions[] = {
        {"a click on OK", [](WindowDriver& d) { d.click("cmdOK"); }},
        {"Return", [](WindowDriver& d) { d.pressReturn(); }},
    };
    for (const Editor& e : editors) {
        for (const auto& [how, act] : actions) {
            SCOPED_TRACE(std::string(e.what) + ", " + how);
            ScriptedUi ui;
            const QString before = e.stored();
            QPointer<QWidget> w = e.open();
            ASSERT_TRUE(w);
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            WindowDriver drv(w);
            Choose(drv, e.list, e.row);

            // Refused: one box, the focus back in the field, nothing stored and the window still open.
            drv.type(e.field, e.bad);
            ui.ExpectBox(1, e.refusal);
            act(drv);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(ui.Boxes().size(), 1);
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_EQ(drv.focusedName(), e.field);
            EXPECT_EQ(e.stored(), before);

            // Taken: stored, and OK closes the window.
            drv.type(e.field, e.good);
            act(drv);
            QCoreApplication::processEvents();
            EXPECT_EQ(ui.Boxes().size(), 1);
            EXPECT_EQ(e.stored(), e.good);
            EXPECT_TRUE(!w || !w->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Exec("UPDATE unit SET DisplayOrder=5, Seq=Seq+1 WHERE UnitID=?", {red});
            Exec("UPDATE dept SET EventRosterSpacing=3, Seq=Seq+1 WHERE DeptID=?", {arts});
        }
    }
}

}  // namespace
