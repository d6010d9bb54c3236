#include "data/Data_Session.h"
#include "options/Globals.h"
#include "platform/BevelButton.h"
#include "platform/Form.h"
#include "platform/UnsavedEdits.h"
#include "platform/FocusCheck.h"
#include "platform/Guards.h"
#include "platform/QuitClose.h"
#include "platform/Ui.h"
#include "support/ScriptedUi.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr qint64 kSlot = 61;
constexpr qint64 kVersion = 3;

// What the test windows did; they are gone before a test looks.
struct Tally {
    int oks = 0;
    int cancels = 0;
    int extras = 0;
    int cancelCloses = 0;
    int closes = 0;
    bool askOnClose = false;     // the close handler asks "Save changes?": 1 closes, 2 keeps the window
    bool closeOnCancel = false;  // Cancel closes the window
    QString nameAfterClose;      // read by the Cancel handler after its close()
};
Tally tally;

// A small window of the kind the program is made of.
class frmKit : public Form<frmKit> {
public:
    explicit frmKit(QWidget* parent = nullptr)
        : Form(parent, {.name = "frmKit",
                        .title = "Kit",
                        .size = {300, 200},
                        .slot = kSlot,
                        .layoutVersion = kVersion,
                        .minimum = {200, 150}}) {
        using namespace Anchor;
        const auto tip = [](QPushButton* b) { b->setToolTip("Leaves without saving"); };
        BuildControls({
            {&frmKit::lblName, Kind::Label, "lblName", "Name:", {10, 10, 60, 20}},
            {&frmKit::txtName, Kind::Field, "txtName", "", {80, 10, 210, 22}, LTR},
            {&frmKit::grpMode, Kind::Group, "grpMode", "Mode", {10, 40, 140, 70}},
            {&frmKit::cbxKind, Kind::Popup, "cbxKind", "Cabin\nCanoe\nCraft", {160, 40, 130, 22}, TR},
            {&frmKit::lstItems, Kind::List, "lstItems", "Archery\nBoating\nCrafts", {160, 70, 130, 80}, LTRB},
            {&frmKit::chActive, Kind::Check, "chActive", "Active", {10, 120, 70, 20}, LB},
            {&frmKit::radAll, Kind::Radio, "radAll", "All", {80, 120, 60, 20}, LB},
            {&frmKit::cmdOK, Kind::Button, "cmdOK", "OK", {120, 168, 80, 22}, RB},
            {&frmKit::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {210, 168, 80, 22}, RB, tip},
        });
        BuildControls(grpMode, {{&frmKit::radDay, Kind::Radio, "radDay", "Day", {10, 20, 100, 20}},
                                {&frmKit::radWeek, Kind::Radio, "radWeek", "Week", {10, 44, 100, 20}}});
        // Made outside the table: the window still keeps Return for its default button.
        cmdExtra = new QPushButton("Extra", this);
        cmdExtra->setObjectName("cmdExtra");
        cmdExtra->setGeometry(10, 168, 80, 22);
        SetDefaultButton(cmdOK);
        SetEscapeHandler(&frmKit::cmdCancel_Action);

        connect(cmdOK, &QPushButton::clicked, this, &frmKit::cmdOK_Action);
        connect(cmdCancel, &QPushButton::clicked, this, &frmKit::cmdCancel_Action);
        connect(cmdExtra, &QPushButton::clicked, this, [] { ++tally.extras; });
    }

    // The key settings a case asks for.
    void Keys(bool escape, bool enter) {
        SetEscapeHandler(escape ? &frmKit::cmdCancel_Action : nullptr);
        SetDefaultButton(enter ? cmdOK : nullptr);
    }

    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QGroupBox* grpMode = nullptr;
    QRadioButton* radDay = nullptr;
    QRadioButton* radWeek = nullptr;
    QComboBox* cbxKind = nullptr;
    QListWidget* lstItems = nullptr;
    QCheckBox* chActive = nullptr;
    QRadioButton* radAll = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExtra = nullptr;

    void cmdOK_Action() { ++tally.oks; }
    void cmdCancel_Action() {
        ++tally.cancels;
        if (!tally.closeOnCancel) return;
        close();
        // Still here: the window goes only after this handler returns.
        tally.nameAfterClose = txtName->objectName();
    }

protected:
    bool Event_CancelClose() override {
        ++tally.cancelCloses;
        if (!tally.askOnClose) return false;
        Ui::MessageBoxRequest box;
        box.icon = 3;
        box.message = "Save changes?";
        box.caption1 = "Close";
        box.caption2 = "Keep";
        return Ui::Current().ShowMessageBox(box) == 2;
    }
    void Event_Close() override { ++tally.closes; }
};

// Plain widget and main windows: no dialog machinery behind Escape and Return.
template <class Base>
class frmBare : public Form<frmBare<Base>, Base> {
public:
    explicit frmBare(QWidget* parent = nullptr) : Form<frmBare, Base>(parent, {.name = "frmBare", .size = {200, 80}}) {
        this->BuildControls({
            {&frmBare::txtFind, Kind::Field, "txtFind", "", {10, 10, 180, 22}, Anchor::LTR},
            {&frmBare::cmdGo, Kind::Button, "cmdGo", "Go", {10, 48, 80, 22}},
        });
        this->SetDefaultButton(cmdGo);
        this->SetEscapeHandler(&frmBare::Leave);
        QObject::connect(cmdGo, &QPushButton::clicked, this, [] { ++tally.oks; });
    }
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdGo = nullptr;
    void Leave() { ++tally.cancels; }
};
using frmPlain = frmBare<QWidget>;
using frmMainKit = frmBare<QMainWindow>;

// Runs a step while the next box is up, as a user acting behind it would, then lets the scripted side answer.
class BehindTheBox final : public Ui::Presenter {
public:
    explicit BehindTheBox(std::function<void()> step) : step_(std::move(step)) { inner_ = Ui::Install(this); }
    ~BehindTheBox() override { Ui::Install(inner_); }
    qint64 ShowMessageBox(const Ui::MessageBoxRequest& request) override {
        if (auto step = std::exchange(step_, {})) step();
        return inner_->ShowMessageBox(request);
    }
    QString ChooseFile(const Ui::FileRequest& request) override { return inner_->ChooseFile(request); }
    bool ChooseColor(const QString& title, quint32& colour) override { return inner_->ChooseColor(title, colour); }
    void OpenUrl(const QString& url) override { inner_->OpenUrl(url); }
    void OpenFolder(const QString& path) override { inner_->OpenFolder(path); }
    void Beep() override { inner_->Beep(); }
    void SetWaitCursor() override { inner_->SetWaitCursor(); }
    void SetReadyCursor() override { inner_->SetReadyCursor(); }
    void SetDoorWait(bool on) override { inner_->SetDoorWait(on); }
    void SetWaitingStatus(const QString& text) override { inner_->SetWaitingStatus(text); }

private:
    std::function<void()> step_;
    Ui::Presenter* inner_ = nullptr;
};

void DeleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A record window with edits of its own: its close asks "Save changes?" while it holds them (1: drop them and
// close, 2: keep the window).
class frmEdits : public Form<frmEdits>, public QuitClose::UnsavedEdits {
public:
    explicit frmEdits(QWidget* parent = nullptr) : Form(parent, {.name = "frmEdits", .size = {200, 80}}) {}
    ~frmEdits() override { EndEdits(this); }
    bool edits = false;
    bool HasUnsavedEdits() const override { return edits; }
    bool SettleUnsavedEdits() override {
        Ui::MessageBoxRequest box;
        box.icon = 3;
        box.message = "Save changes?";
        box.caption1 = "Close";
        box.caption2 = "Keep";
        if (Ui::Current().ShowMessageBox(box) != 1) return false;
        edits = false;
        return true;
    }

protected:
    bool Event_CancelClose() override { return edits && !SettleUnsavedEdits(); }
};

// The same, without the destructor's check.
class frmForgets : public Form<frmForgets>, public QuitClose::UnsavedEdits {
public:
    frmForgets() : Form(nullptr, {.name = "frmForgets", .size = {200, 80}}) {}
    bool HasUnsavedEdits() const override { return true; }
    bool SettleUnsavedEdits() override { return true; }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        tally = Tally();
        Globals::Geo = {};
    }
    void TearDown() override {
        delete frmKit::Existing();
        delete frmPlain::Existing();
        delete frmMainKit::Existing();
        DeleteClosed();
    }
    template <class W>
    W* Open() {
        W* w = W::Instance();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    static QWidget* Named(QWidget* w, const char* name) { return w->findChild<QWidget*>(name); }
};

TEST_F(FormTest, TableMakesNamedControlsInPlaceAndInFocusOrder) {
    ScriptedUi ui;
    frmKit* w = Open<frmKit>();
    WindowDriver d(w);
    EXPECT_EQ(w->objectName(), "frmKit");
    EXPECT_EQ(w->windowTitle(), "Kit");
    EXPECT_EQ(w->size(), QSize(300, 200));
    EXPECT_EQ(w->minimumSize(), QSize(200, 150));
    EXPECT_EQ(d.control<QLineEdit>("txtName"), w->txtName);
    EXPECT_EQ(d.text("lblName"), "Name:");
    EXPECT_EQ(d.control("txtName")->geometry(), QRect(80, 10, 210, 22));
    EXPECT_EQ(d.control("lstItems")->geometry(), QRect(160, 70, 130, 80));
    EXPECT_EQ(d.control("cmdOK")->geometry(), QRect(120, 168, 80, 22));
    // A group box's own table is measured inside the group box, and its radio buttons are a set of their own.
    EXPECT_EQ(d.control("radWeek")->parentWidget(), w->grpMode);
    EXPECT_EQ(d.control("radWeek")->geometry(), QRect(10, 44, 100, 20));
    EXPECT_EQ(d.rows("cbxKind"), QStringList({"Cabin", "Canoe", "Craft"}));
    EXPECT_EQ(d.text("cbxKind"), "") << "a popup menu made from its rows chooses none";
    EXPECT_EQ(d.control<QPushButton>("cmdCancel")->toolTip(), "Leaves without saving");
    for (const char* name : {"cmdOK", "cmdCancel", "cmdExtra"})
        EXPECT_FALSE(d.control<QPushButton>(name)->autoDefault()) << name;

    d.check("radAll");
    d.check("radDay");
    EXPECT_TRUE(w->radAll->isChecked() && w->radDay->isChecked());

    // Tab walks the table's order, the group box's controls where its row is.
    w->txtName->setFocus();
    QStringList order{d.focusedName()};
    for (int i = 0; i < 8; ++i) {
        d.pressTab();
        order << d.focusedName();
    }
    EXPECT_EQ(order, QStringList({"txtName", "radDay", "cbxKind", "lstItems", "chActive", "radAll", "cmdOK",
                                  "cmdCancel", "cmdExtra"}));

    // Anchored edges follow a resize; the rest stay at their design place.
    w->resize(400, 260);
    QApplication::processEvents();
    EXPECT_EQ(d.control("lblName")->geometry(), QRect(10, 10, 60, 20));
    EXPECT_EQ(d.control("txtName")->geometry(), QRect(80, 10, 310, 22));
    EXPECT_EQ(d.control("cbxKind")->geometry(), QRect(260, 40, 130, 22));
    EXPECT_EQ(d.control("lstItems")->geometry(), QRect(160, 70, 230, 140));
    EXPECT_EQ(d.control("chActive")->geometry(), QRect(10, 180, 70, 20));
    EXPECT_EQ(d.control("cmdOK")->geometry(), QRect(220, 228, 80, 22));
    EXPECT_EQ(d.control("radWeek")->geometry(), QRect(10, 44, 100, 20));
}

TEST_F(FormTest, OneInstanceGoneAfterTheHandlerThatClosedIt) {
    ScriptedUi ui;
    QPointer<frmKit> w = Open<frmKit>();
    EXPECT_EQ(frmKit::Instance(), w);
    EXPECT_EQ(frmKit::Existing(), w);

    tally.closeOnCancel = true;
    WindowDriver(w).click("cmdCancel");
    EXPECT_EQ(tally.nameAfterClose, "txtName");
    EXPECT_EQ(tally.closes, 1);
    ASSERT_TRUE(w) << "deleted inside its own handler";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(frmKit::Existing(), nullptr) << "a closed window is no longer the instance";
    DeleteClosed();
    EXPECT_FALSE(w);

    frmKit* fresh = frmKit::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->txtName->text(), "");
}

// A window that a press opens comes up under the pointer: the rest of that click and the second click of the
// double click land on it, and are not its input; a click of the user's own after the double-click interval is.
TEST_F(FormTest, AWindowOpenedByAPressTakesNothingOfThatDoubleClick) {
    ScriptedUi ui;
    frmPlain* opener = Open<frmPlain>();
    QPointer<frmKit> opened;
    QObject::connect(opener->cmdGo, &QPushButton::pressed, opener, [&] {
        opened = frmKit::Instance();
        opened->show();
    });
    QTest::mousePress(opener->windowHandle(), Qt::LeftButton, {}, opener->cmdGo->geometry().center());
    ASSERT_TRUE(opened);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
    const QPoint box = opened->chActive->geometry().center();
    // The first click's release stays with the opener's button; the second click (its press, the double click Qt
    // makes of it, its release) comes within the interval and falls on the new window's box.
    QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(opened->chActive->isChecked());
    QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(opened->chActive->isChecked());
    // A window shown with no press before it takes its first click.
    opened->close();
    DeleteClosed();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    opened = Open<frmKit>();
    QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, {}, opened->chActive->geometry().center());
    EXPECT_TRUE(opened->chActive->isChecked());
}

namespace {

// A list or menu as a press opens it: it takes the release of that press.
class PressPopup final : public QWidget {
public:
    explicit PressPopup(QWidget* parent) : QWidget(parent, Qt::Popup) { resize(120, 80); }
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        ++releases;
        event->accept();
    }
};

}  // namespace

// The guard above leaves popups alone: a list or menu that a press opens under the pointer gets that press's
// release, which chooses its row.
TEST_F(FormTest, APopupOpenedByAPressTakesThatPresssRelease) {
    ScriptedUi ui;
    frmPlain* opener = Open<frmPlain>();
    QPointer<PressPopup> popup;
    QObject::connect(opener->cmdGo, &QPushButton::pressed, opener, [&] {
        popup = new PressPopup(opener);
        popup->move(opener->mapToGlobal(opener->cmdGo->geometry().center()));
        popup->show();
    });
    QTest::mousePress(opener->windowHandle(), Qt::LeftButton, {}, opener->cmdGo->geometry().center());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(popup->releases, 1);
    delete popup.data();
}

TEST_F(FormTest, RefusedCloseKeepsTheWindowAndIgnoresACloseBehindItsBox) {
    ScriptedUi ui;
    QPointer<frmKit> w = Open<frmKit>();
    tally.askOnClose = true;

    ui.ExpectBox(2, "Save changes?");
    bool acceptedBehind = true;
    {
        // Behind the box the user asks again, by the close box and by whatever sends the window a close.
        BehindTheBox behind([&] {
            w->close();
            QCloseEvent again;
            QApplication::sendEvent(w, &again);
            acceptedBehind = again.isAccepted();
        });
        EXPECT_FALSE(w->close());
    }
    EXPECT_FALSE(acceptedBehind);
    EXPECT_EQ(ui.Boxes().size(), 1);
    EXPECT_EQ(tally.cancelCloses, 1);
    EXPECT_EQ(tally.closes, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(frmKit::Existing(), w);

    // Asked again, the handler runs again, and this time agrees.
    ui.ExpectBox(1, "Save changes?");
    EXPECT_TRUE(w->close());
    EXPECT_EQ(tally.cancelCloses, 2);
    EXPECT_EQ(tally.closes, 1);
    EXPECT_EQ(frmKit::Existing(), nullptr);
    // A late close of the closed window asks nothing and closes nothing twice.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(tally.cancelCloses, 2);
    EXPECT_EQ(tally.closes, 1);
    EXPECT_EQ(ui.Boxes().size(), 2);
}

// A record window's edits end with its close and its question: ended past it by delete, deleteLater or hide, a
// window with edits is a broken rule, named with how it ended; without edits, or after its close, it is none.
TEST_F(FormTest, ARecordWindowEndedPastItsCloseWithEditsIsCaught) {
    struct Row {
        const char* how;
        bool edits;
        std::function<void(QPointer<frmEdits>&)> end;
    };
    const auto byDelete = [](QPointer<frmEdits>& w) { delete w.data(); };
    const auto byDeleteLater = [](QPointer<frmEdits>& w) {
        w->deleteLater();
        DeleteClosed();
    };
    const auto byHide = [](QPointer<frmEdits>& w) { w->hide(); };
    const Row rows[] = {
        {"delete", true, byDelete},  {"deleteLater", true, byDeleteLater},  {"hide", true, byHide},
        {"delete", false, byDelete}, {"deleteLater", false, byDeleteLater}, {"hide", false, byHide},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.how) + (row.edits ? " with edits" : " without edits"));
        ScriptedUi ui;
        Guards::Capture capture;
        QPointer<frmEdits> w = Open<frmEdits>();
        w->edits = row.edits;
        row.end(w);
        if (!row.edits) {
            EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
        } else {
            ASSERT_EQ(capture.Caughts().size(), 1u) << capture.Faults().join('\n').toStdString();
            EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::EditsEnded);
            EXPECT_EQ(capture.Caughts().front().what,
                      QString("frmEdits ended by %1 with unsaved edits, past its close and its question").arg(row.how));
        }
        // Told once: the hidden window's end afterwards is the same end.
        delete w.data();
        EXPECT_EQ(capture.Caughts().size(), row.edits ? 1u : 0u);
    }
    {
        // Closed through its question, the window goes without a fault, whatever ends it after.
        ScriptedUi ui;
        Guards::Capture capture;
        QPointer<frmEdits> w = Open<frmEdits>();
        w->edits = true;
        ui.ExpectBox(1, "Save changes?");
        EXPECT_TRUE(w->close());
        DeleteClosed();
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(capture.Faults().isEmpty()) << capture.Faults().join('\n').toStdString();
    }
    // A window class that does not check its edits when it is destroyed is caught at its first end.
    Guards::Capture capture;
    delete new frmForgets();
    ASSERT_EQ(capture.Caughts().size(), 1u);
    EXPECT_EQ(capture.Caughts().front().kind, Guards::Kind::EditsEnded);
}

TEST_F(FormTest, ModalRunsGoThroughTheSeamAndEndWithTheCloseResult) {
    {
        ScriptedUi ui;
        frmKit* w = frmKit::Instance();
        ui.ExpectModal([](QDialog& d) {
            EXPECT_EQ(d.objectName(), "frmKit");
            return 7;
        });
        EXPECT_EQ(w->ShowModal(), 7);
    }

    // A real modal run: a handler closing the window ends it with its result, and the window outlives the run.
    QPointer<frmKit> w = frmKit::Instance();
    QSignalSpy finished(w.data(), &QDialog::finished);
    QTimer::singleShot(0, w, [w] { w->Close(QDialog::Accepted); });
    EXPECT_EQ(w->ShowModal(), QDialog::Accepted);
    ASSERT_TRUE(w);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(tally.closes, 1);
    DeleteClosed();
    EXPECT_FALSE(w);
}

struct KeyCase {
    const char* name;
    bool escapeHandler;
    bool defaultButton;
    bool okEnabled;
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int oks;
    int cancels;
};

const KeyCase kKeyCases[] = {
    {"Escape runs the cancel handler", true, true, true, "txtName", Qt::Key_Escape, Qt::NoModifier, 0, 1},
    {"Escape without a handler does nothing", false, true, true, "txtName", Qt::Key_Escape, Qt::NoModifier, 0, 0},
    {"Return in a field presses the default", true, true, true, "txtName", Qt::Key_Return, Qt::NoModifier, 1, 0},
    {"Return on another button presses the default", true, true, true, "cmdCancel", Qt::Key_Return, Qt::NoModifier, 1,
     0},
    {"Return on a button made outside the table", true, true, true, "cmdExtra", Qt::Key_Return, Qt::NoModifier, 1, 0},
    {"keypad Enter presses the default", true, true, true, "lstItems", Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
    {"Return without a default does nothing", true, false, true, "txtName", Qt::Key_Return, Qt::NoModifier, 0, 0},
    {"Return with the default disabled does nothing", true, true, false, "txtName", Qt::Key_Return, Qt::NoModifier, 0,
     0},
};

TEST_F(FormTest, EscapeAndReturnGoWhereTheWindowSays) {
    ScriptedUi ui;
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        tally = Tally();
        frmKit* w = Open<frmKit>();
        w->Keys(c.escapeHandler, c.defaultButton);
        w->cmdOK->setEnabled(c.okEnabled);
        Named(w, c.focus)->setFocus();
        WindowDriver(w).key(c.key, c.modifiers);
        EXPECT_EQ(tally.oks, c.oks);
        EXPECT_EQ(tally.cancels, c.cancels);
        EXPECT_EQ(tally.extras, 0);
        EXPECT_TRUE(w->isVisible()) << "only a handler closes the window";
        delete w;
    }

    // Without a dialog behind it the window itself routes both keys.
    const auto bare = [this](auto* w) {
        tally = Tally();
        WindowDriver d(w);
        EXPECT_EQ(d.control("txtFind")->geometry(), QRect(10, 10, 180, 22));
        w->txtFind->setFocus();
        d.pressReturn();
        d.pressEscape();
        EXPECT_EQ(tally.oks, 1);
        EXPECT_EQ(tally.cancels, 1);
    };
    bare(Open<frmPlain>());
    bare(Open<frmMainKit>());
    // A plain widget is a window even when it has an owner.
    QWidget owner;
    EXPECT_TRUE((new frmPlain(&owner))->isWindow());
}

TEST_F(FormTest, GeometryIsRememberedOnCloseAndRestoredOnOpen) {
    ScriptedUi ui;
    frmKit* w = Open<frmKit>();
    w->move(140, 90);
    w->resize(420, 280);
    w->close();
    const Globals::ScreenGeometry& g = Globals::Geo[kSlot];
    EXPECT_EQ(g.FormName, "frmKit");
    EXPECT_EQ(g.LayoutVersion, kVersion);
    EXPECT_EQ(QRect(g.Left, g.Top, g.Width, g.Height), QRect(140, 90, 420, 280));
    DeleteClosed();

    // Restored as it is made, so its controls are laid out for the remembered size from the start.
    w = frmKit::Instance();
    EXPECT_EQ(w->pos(), QPoint(140, 90));
    EXPECT_EQ(w->size(), QSize(420, 280));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->cmdOK->geometry(), QRect(240, 248, 80, 22));
    delete w;
}

TEST_F(FormTest, AHiddenWindowKeepsItsPlaceWhenClosedOrDestroyedButAnUnseenOneWritesNone) {
    ScriptedUi ui;
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        Globals::Geo = {};
        frmKit* w = Open<frmKit>();
        w->hide();
        w->move(60, 70);
        if (destroy)
            delete w;
        else
            w->close();
        DeleteClosed();
        EXPECT_EQ(Globals::Geo[kSlot].FormName, "frmKit");
        EXPECT_EQ(QPoint(Globals::Geo[kSlot].Left, Globals::Geo[kSlot].Top), QPoint(60, 70));
    }

    // A window that closes before anybody saw it leaves the slot of an older layout alone.
    Globals::Geo[kSlot].SetFormName("frmKit");
    Globals::Geo[kSlot].LayoutVersion = kVersion - 1;
    Globals::Geo[kSlot].Left = 5;
    frmKit::Instance()->close();
    DeleteClosed();
    EXPECT_EQ(Globals::Geo[kSlot].LayoutVersion, kVersion - 1);
    EXPECT_EQ(Globals::Geo[kSlot].Left, 5);
}

TEST_F(FormTest, FocusCheckRunsAfterTheUserLeavesTheField) {
    const std::pair<Qt::FocusReason, bool> reasons[] = {
        {Qt::MouseFocusReason, true},         {Qt::TabFocusReason, true},    {Qt::BacktabFocusReason, true},
        {Qt::ShortcutFocusReason, true},      {Qt::OtherFocusReason, true},  {Qt::MenuBarFocusReason, true},
        {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false},
    };
    QWidget window;
    auto* field = new QLineEdit(&window);
    int checks = 0;
    FocusCheck::Install(field, [&] { ++checks; });
    for (const auto& [reason, runs] : reasons) {
        SCOPED_TRACE(int(reason));
        checks = 0;
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(field, &out);
        EXPECT_EQ(checks, 0) << "the check waits until the focus change is over";
        QApplication::processEvents();
        EXPECT_EQ(checks, runs ? 1 : 0);
    }

    // A window closed before the check of its field came to run (its Cancel button took the focus and closed
    // it) is not checked; shown again, it is.
    window.show();
    checks = 0;
    {
        QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(field, &leaving);
        window.close();
        QApplication::processEvents();
        EXPECT_EQ(checks, 0);
        window.show();
        QApplication::sendEvent(field, &leaving);
        QApplication::processEvents();
        EXPECT_EQ(checks, 1);
    }

    // A field gone before its check came to run is not checked.
    checks = 0;
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
    delete field;
    QApplication::processEvents();
    EXPECT_EQ(checks, 0);
}

TEST_F(FormTest, TwoInvalidFieldsDoNotTradeBoxes) {
    ScriptedUi ui;
    QWidget window;
    window.resize(200, 100);
    auto* a = new QLineEdit(&window);
    auto* b = new QLineEdit(&window);
    b->move(0, 40);
    // Each field refuses to be left: it says so and takes the focus back.
    const auto refuse = [](QLineEdit* field, const QString& message) {
        return [field, message] {
            Ui::MessageBoxRequest box;
            box.message = message;
            Ui::Current().ShowMessageBox(box);
            field->setFocus(Qt::OtherFocusReason);
        };
    };
    FocusCheck::Install(a, refuse(a, "A is not valid"));
    FocusCheck::Install(b, refuse(b, "B is not valid"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    a->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), a);

    ui.ExpectBox(1, "A is not valid");
    // The user clicks into B while A's box is up; B never had the focus, so it has nothing to check either.
    BehindTheBox behind([b] {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(b, &out);
        EXPECT_TRUE(FocusCheck::Running());
    });
    b->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(ui.Messages(), QStringList({"A is not valid"}));
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_FALSE(FocusCheck::Running());
}

// A control drawn by the program that takes no focus and acts on the release, as the report buttons do.
class ClickPad final : public QWidget {
public:
    explicit ClickPad(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
        FocusCheck::ActsOnClick(this);
    }
    std::function<void()> action;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (action) action();
    }
};

// What a user does with the focus still in the field: every one of them settles it first.
struct SettleCase {
    const char* what;
    std::function<void(frmKit&)> act;
};

TEST_F(FormTest, EveryActionSettlesTheFocusedFieldFirstAndARefusalStopsIt) {
    ScriptedUi ui;
    frmKit* w = Open<frmKit>();
    QStringList log;
    const auto acted = [&log] { log << "act"; };
    FocusCheck::Install(w->txtName, [w, &log] {
        log << "check:" + w->txtName->text();
        if (w->txtName->text() != "bad") return;
        Ui::MessageBoxRequest box;
        box.icon = 2;
        box.message = "Name is bad";
        Ui::Current().ShowMessageBox(box);
        w->txtName->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(w->cmdOK, &QPushButton::clicked, w, acted);
    QObject::connect(w->lstItems, &QListWidget::currentRowChanged, w, acted);
    auto* segment = new QPushButton("Day", w);
    segment->setFocusPolicy(Qt::NoFocus);
    segment->setGeometry(10, 140, 40, 20);
    QObject::connect(segment, &QPushButton::clicked, w, acted);
    auto* bevel = new BevelButton(w);
    bevel->setGeometry(60, 140, 20, 20);
    QObject::connect(bevel, &BevelButton::Action, w, acted);
    auto* pad = new ClickPad(w);
    pad->setGeometry(90, 140, 20, 20);
    pad->action = acted;
    w->cmdExtra->setText("&Extra");
    QObject::connect(w->cmdExtra, &QPushButton::clicked, w, acted);
    for (QWidget* c : std::initializer_list<QWidget*>{segment, bevel, pad}) c->show();

    const auto click = [](QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center()); };
    const SettleCase cases[] = {
        {"a click on OK", [&](frmKit& k) { click(k.cmdOK); }},
        {"Return with OK the default button", [](frmKit& k) { QTest::keyClick(k.txtName, Qt::Key_Return); }},
        {"a click on a button that takes no focus", [&](frmKit&) { click(segment); }},
        {"a click on a bevel button", [&](frmKit&) { click(bevel); }},
        {"a click on a drawn button", [&](frmKit&) { click(pad); }},
        {"the button's mnemonic",
         [](frmKit& k) {
             QTest::keyClick(k.txtName, Qt::Key_E, Qt::AltModifier);
             // The mnemonic's click is animated: it comes a moment later.
             QTest::qWait(200);
         }},
        {"a click on another row of a list",
         [](frmKit& k) {
             QListWidget* list = k.lstItems;
             const int row = list->currentRow() == 1 ? 2 : 1;
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               list->visualItemRect(list->item(row)).center());
         }},
        {"the quit and logout question",
         [&](frmKit&) {
             if (QuitClose::SettleUnsaved()) log << "act";
         }},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString value : {"good", "bad"}) {
            SCOPED_TRACE(value.toStdString());
            const bool good = value == "good";
            w->activateWindow();
            w->txtName->setFocus(Qt::MouseFocusReason);
            w->txtName->setText(value);
            log.clear();
            const qsizetype boxes = ui.Messages().size();
            if (!good) ui.ExpectBox(2, "Name is bad");
            c.act(*w);
            // The deferred run the focus change asked for does not come on top.
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            EXPECT_EQ(log, good ? QStringList({"check:good", "act"}) : QStringList({"check:bad"}));
            EXPECT_EQ(ui.Messages().mid(boxes), good ? QStringList() : QStringList({"Name is bad"}));
            if (!good) {
                EXPECT_EQ(w->focusWidget(), w->txtName);
            }
        }
    }

    // Cancel leaves without using the field: no check comes before it, and its closing drops the deferred one.
    tally.closeOnCancel = true;
    w->txtName->setFocus(Qt::MouseFocusReason);
    w->txtName->setText("bad");
    log.clear();
    click(w->cmdCancel);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(tally.cancels, 1);
    EXPECT_TRUE(log.isEmpty());
}

// A check that refused after the user left the field (by Tab, by a drop-down) keeps refusing: the next action
// runs it again on what the field holds, and stops while the value is still refused.
TEST_F(FormTest, ARefusalHoldsAfterTheFieldIsLeft) {
    struct Case {
        const char* what;
        bool putsFocusBack;  // the check refuses by taking the focus back, else by its refused answer alone
        std::function<void(frmKit&)> leave;
    };
    const Case cases[] = {
        {"Tab, refused answer", false, [](frmKit& k) { QTest::keyClick(k.txtName, Qt::Key_Tab); }},
        {"a drop-down, refused answer", false,
         [](frmKit& k) { QTest::mouseClick(k.cbxKind, Qt::LeftButton, Qt::NoModifier, k.cbxKind->rect().center()); }},
        {"Tab, focus taken back", true, [](frmKit& k) { QTest::keyClick(k.txtName, Qt::Key_Tab); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        ui.AnswerAll("Name is bad", 1);
        frmKit* w = Open<frmKit>();
        QStringList log;
        const bool backFocus = c.putsFocusBack;
        FocusCheck::Install(
            w->txtName,
            [w, &log, backFocus] {
                log << "check:" + w->txtName->text();
                if (w->txtName->text() != "bad") return;
                Ui::MessageBoxRequest box;
                box.message = "Name is bad";
                Ui::Current().ShowMessageBox(box);
                if (backFocus) w->txtName->setFocus(Qt::OtherFocusReason);
            },
            [w] { return w->txtName->text() == "bad"; });
        w->txtName->setFocus(Qt::MouseFocusReason);
        w->txtName->setText("bad");
        c.leave(*w);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        EXPECT_EQ(log, QStringList({"check:bad"}));
        // Away from the field, now the action: refused, the user back in the field.
        log.clear();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton, Qt::NoModifier, w->cmdOK->rect().center());
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(tally.oks, 0);
        EXPECT_EQ(log, QStringList({"check:bad"}));
        EXPECT_EQ(w->focusWidget(), w->txtName);
        // A save started elsewhere meets the same refusal.
        w->lstItems->setFocus(Qt::OtherFocusReason);
        EXPECT_FALSE(FocusCheck::Settle(w));
        // A good value typed and left: the refusal is over.
        w->txtName->setText("good");
        log.clear();
        w->lstItems->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton, Qt::NoModifier, w->cmdOK->rect().center());
        EXPECT_EQ(tally.oks, 1);
        EXPECT_TRUE(FocusCheck::Settle(w));
        EXPECT_EQ(log, QStringList({"check:good"}));
        if (c.putsFocusBack) {
            delete w;
            DeleteClosed();
            tally = Tally();
            continue;
        }
        // A refused field the user can no longer reach holds nothing an action uses.
        w->txtName->setFocus(Qt::MouseFocusReason);
        w->txtName->setText("bad");
        w->lstItems->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        w->txtName->setEnabled(false);
        EXPECT_TRUE(FocusCheck::Settle(w));
        delete w;
        DeleteClosed();
        tally = Tally();
    }
}

// A list's scroll bar and its header only scroll or sort it: a press there settles nothing at once (no box of a
// pending check comes up under it) and is not swallowed by a refused value. The list takes the focus, so the field
// is checked after it as after any focus change.
TEST_F(FormTest, APressOnAListsScrollBarOrHeaderSettlesNothing) {
    ScriptedUi ui;
    frmKit* w = Open<frmKit>();
    QStringList log;
    FocusCheck::Install(w->txtName, [w, &log] {
        log << "check:" + w->txtName->text();
        Ui::MessageBoxRequest box;
        box.message = "Name is bad";
        Ui::Current().ShowMessageBox(box);
        w->txtName->setFocus(Qt::OtherFocusReason);
    });
    auto* tree = new QTreeWidget(w);
    tree->setHeaderLabels({"Name"});
    tree->setSortingEnabled(true);
    tree->setGeometry(10, 40, 120, 150);
    tree->raise();
    for (int i = 0; i < 40; ++i) tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
    tree->show();
    QSignalSpy sorted(tree->header(), &QHeaderView::sectionClicked);
    QScrollBar* bar = tree->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    struct Case {
        const char* what;
        std::function<void()> press;
        std::function<bool()> acted;
    };
    const Case cases[] = {
        {"the scroll bar",
         [bar] { QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 3)); },
         [bar] { return bar->value() > 0; }},
        {"the header",
         [tree] {
             QHeaderView* header = tree->header();
             QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(header->sectionSize(0) / 2, header->height() / 2));
         },
         [&sorted] { return sorted.count() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->activateWindow();
        w->txtName->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        w->txtName->setText("bad");
        log.clear();
        const qsizetype boxes = ui.Messages().size();
        ui.ExpectBox(1, "Name is bad");
        c.press();
        EXPECT_TRUE(log.isEmpty()) << log.join('/').toStdString();
        EXPECT_EQ(ui.Messages().size(), boxes);
        EXPECT_TRUE(c.acted());
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(log, QStringList{"check:bad"});
        EXPECT_EQ(QApplication::focusWidget(), w->txtName);
    }
}

// The focus has just gone from a field to a button or a drop-down and the field's check still waits: Space on the
// button, or a key or press that opens the drop-down, lets the check run first, and a refusal keeps it from acting.
TEST_F(FormTest, SpaceOnAButtonAndOpeningADropDownSettleAWaitingCheckFirst) {
    ScriptedUi ui;
    frmKit* w = Open<frmKit>();
    QStringList log;
    FocusCheck::Install(w->txtName, [w, &log] {
        log << "check:" + w->txtName->text();
        if (w->txtName->text() != "bad") return;
        Ui::MessageBoxRequest box;
        box.message = "Name is bad";
        Ui::Current().ShowMessageBox(box);
        w->txtName->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(w->cmdOK, &QPushButton::clicked, w, [&log] { log << "act"; });
    struct Case {
        const char* what;
        QWidget* to;
        std::function<void()> act;
        std::function<bool()> acted;
    };
    QComboBox* kind = w->cbxKind;
    const Case cases[] = {
        {"Space on a button", w->cmdOK, [w] { QTest::keyClick(w->cmdOK, Qt::Key_Space); },
         [&log] { return log.contains("act"); }},
        {"F4 on a drop-down", kind, [kind] { QTest::keyClick(kind, Qt::Key_F4); },
         [kind] { return kind->view()->isVisible(); }},
        {"a press on a drop-down", w->chActive,
         [kind] { QTest::mouseClick(kind, Qt::LeftButton, Qt::NoModifier, kind->rect().center()); },
         [kind] { return kind->view()->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString value : {"good", "bad"}) {
            SCOPED_TRACE(value.toStdString());
            const bool good = value == "good";
            w->activateWindow();
            w->txtName->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            w->txtName->setText(value);
            log.clear();
            if (!good) ui.ExpectBox(1, "Name is bad");
            // Left for the control; its check waits for the next turn of the event loop.
            c.to->setFocus(Qt::TabFocusReason);
            c.act();
            EXPECT_EQ(log.value(0), "check:" + value);
            EXPECT_EQ(c.acted(), good);
            kind->hidePopup();
            for (int i = 0; i < 3; ++i) QApplication::processEvents();
            EXPECT_EQ(log.count("check:" + value), 1);
            if (!good) {
                EXPECT_EQ(QApplication::focusWidget(), w->txtName);
            }
        }
    }
}

TEST_F(FormTest, DriverActsAsAUser) {
    ScriptedUi ui;
    frmKit* w = Open<frmKit>();
    WindowDriver d(w);

    QSignalSpy edits(w->txtName, &QLineEdit::textEdited);
    w->txtName->setText("old");
    d.type("txtName", QString::fromUtf8("Zoë €5"));
    EXPECT_EQ(d.text("txtName"), QString::fromUtf8("Zoë €5"));
    EXPECT_EQ(edits.count(), 6) << "one edit a key, as typed";
    EXPECT_EQ(d.focused(), w->txtName);
    d.type("txtName", "");
    EXPECT_EQ(d.text("txtName"), "");

    QSignalSpy activated(w->cbxKind, &QComboBox::activated);
    d.choose("cbxKind", "Canoe");
    d.choose("cbxKind", 1);  // the same row again is still a choice
    EXPECT_EQ(d.text("cbxKind"), "Canoe");
    EXPECT_EQ(activated.count(), 2);

    w->lstItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d.choose("lstItems", "Boating");
    d.choose("lstItems", 2, Qt::ControlModifier);
    EXPECT_EQ(d.selectedRows("lstItems"), QStringList({"Boating", "Crafts"}));
    EXPECT_EQ(d.text("lstItems"), "Crafts");
    QSignalSpy doubled(w->lstItems, &QListWidget::itemDoubleClicked);
    d.doubleClick("lstItems", "Archery");
    EXPECT_EQ(doubled.count(), 1);

    d.check("chActive");
    EXPECT_TRUE(w->chActive->isChecked());
    d.check("chActive");
    EXPECT_TRUE(w->chActive->isChecked()) << "already checked: no click";
    d.uncheck("chActive");
    EXPECT_FALSE(w->chActive->isChecked());

    w->cmdOK->setEnabled(false);
    d.click("cmdOK");
    EXPECT_FALSE(d.isEnabled("cmdOK"));
    EXPECT_EQ(tally.oks, 0) << "a disabled button takes the click and does nothing";
}

TEST_F(FormTest, DriverFailsTheTestOnWhatAUserCannotFind) {
    ScriptedUi ui;
    frmKit* w = Open<frmKit>();
    auto* twin = new QLabel(w);
    twin->setObjectName("lblName");
    w->cmdExtra->hide();
    w->radAll->setChecked(true);
    WindowDriver d(w);
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { EXPECT_EQ(d.control<QLineEdit>("txtNope"), nullptr); }, "has no control named txtNope"},
        {[&] { d.click("cmdNope"); }, "has no control named cmdNope"},
        {[&] { d.type("txtNope", "x"); }, "has no control named txtNope"},
        {[&] { EXPECT_EQ(d.text("lblNope"), ""); }, "has no control named lblNope"},
        {[&] { EXPECT_FALSE(d.isEnabled("cmdNope")); }, "has no control named cmdNope"},
        {[&] { EXPECT_EQ(d.control<QPushButton>("txtName"), nullptr); }, "txtName is a QLineEdit, not a QPushButton"},
        {[&] { d.text("lblName"); }, "has 2 controls named lblName"},
        {[&] { d.click("cmdExtra"); }, "cmdExtra is hidden"},
        {[&] { d.choose("lstItems", "Canoeing"); }, "lstItems shows no \"Canoeing\""},
        {[&] { d.uncheck("radAll"); }, "radAll is a radio button"},
    };
    for (const auto& [step, message] : cases) EXPECT_NONFATAL_FAILURE(step(), message);
    EXPECT_FALSE(d.has("txtNope"));
    EXPECT_TRUE(d.has("txtName"));
}

}  // namespace
