// The one base of every window: its single instance, its geometry slot, the close protocol, Escape and Return,
// modal runs, and the builder that makes a window's controls from its control table.
#pragma once

#include "platform/AnchorLayout.h"
#include "platform/ControlSet.h"
#include "platform/WidgetUi.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <type_traits>

class BevelButton;
class Canvas;
class ListBox;
class PagePanel;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QHideEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTreeWidget;

// What a window is before it has any control: the base makes it from this.
struct FormDesign {
    QString name{};    // objectName, and the name its geometry slot is kept under
    QString title{};   // window title
    QSize size{};      // design size: control rectangles are measured against it
    qint64 slot = -1;  // geometry slot; -1 remembers no place
    qint64 layoutVersion = 1;
    QSize minimum{};          // invalid: no minimum beyond Qt's own
    bool fixedSize = false;   // the window keeps its design size
    Qt::WindowFlags flags{};  // empty: the base class's own (QWidget windows get Qt::Window)
    bool quitOnClose = false;
    QString geometryName{};  // empty: name
};

// Short names for the edges a control follows, as the design tables write them.
namespace Anchor {
using A = AnchorLayout;
inline constexpr AnchorLayout::Anchors LT = A::Left | A::Top;
inline constexpr AnchorLayout::Anchors LTR = A::Left | A::Top | A::Right;
inline constexpr AnchorLayout::Anchors LTB = A::Left | A::Top | A::Bottom;
inline constexpr AnchorLayout::Anchors LTRB = A::Left | A::Top | A::Right | A::Bottom;
inline constexpr AnchorLayout::Anchors TR = A::Top | A::Right;
inline constexpr AnchorLayout::Anchors TRB = A::Top | A::Right | A::Bottom;
inline constexpr AnchorLayout::Anchors LB = A::Left | A::Bottom;
inline constexpr AnchorLayout::Anchors RB = A::Right | A::Bottom;
inline constexpr AnchorLayout::Anchors LRB = A::Left | A::Right | A::Bottom;
}  // namespace Anchor

// How a row's control is made: the widget class it becomes and the factory that makes it from the row's caption.
template <class T>
struct ControlKind {
    T* (*make)(QWidget* parent, const QString& caption);
};

namespace FormControls {
// The factories behind the kinds; the caption is the control's text where it has one.
QLabel* MakeLabel(QWidget* parent, const QString& caption);
QPushButton* MakeButton(QWidget* parent, const QString& caption);
QLineEdit* MakeField(QWidget* parent, const QString& caption);
QLineEdit* MakePassword(QWidget* parent, const QString& caption);
QPlainTextEdit* MakeTextArea(QWidget* parent, const QString& caption);
QCheckBox* MakeCheck(QWidget* parent, const QString& caption);
QRadioButton* MakeRadio(QWidget* parent, const QString& caption);
QComboBox* MakeCombo(QWidget* parent, const QString& caption);
QListWidget* MakeList(QWidget* parent, const QString& caption);
QTreeWidget* MakeTree(QWidget* parent, const QString& caption);
QGroupBox* MakeGroup(QWidget* parent, const QString& caption);
Canvas* MakeCanvas(QWidget* parent, const QString& caption);
BevelButton* MakeBevel(QWidget* parent, const QString& caption);
ListBox* MakeListBox(QWidget* parent, const QString& caption);
PagePanel* MakePages(QWidget* parent, const QString& caption);
}  // namespace FormControls

namespace Kind {
inline constexpr ControlKind<QLabel> Label{&FormControls::MakeLabel};
inline constexpr ControlKind<QPushButton> Button{&FormControls::MakeButton};  // never autoDefault
inline constexpr ControlKind<QLineEdit> Field{&FormControls::MakeField};      // caption: initial text
inline constexpr ControlKind<QLineEdit> Password{&FormControls::MakePassword};
inline constexpr ControlKind<QPlainTextEdit> TextArea{&FormControls::MakeTextArea};
inline constexpr ControlKind<QCheckBox> Check{&FormControls::MakeCheck};
inline constexpr ControlKind<QRadioButton> Radio{&FormControls::MakeRadio};
inline constexpr ControlKind<QComboBox> Popup{&FormControls::MakeCombo};  // caption: rows, one a line; none chosen
inline constexpr ControlKind<QListWidget> List{&FormControls::MakeList};  // caption: rows, one a line
inline constexpr ControlKind<QTreeWidget> Tree{&FormControls::MakeTree};  // caption: headings split at tabs
inline constexpr ControlKind<QGroupBox> Group{&FormControls::MakeGroup};
inline constexpr ControlKind<::Canvas> Canvas{&FormControls::MakeCanvas};     // caption unused
inline constexpr ControlKind<BevelButton> Bevel{&FormControls::MakeBevel};    // caption: tooltip; a push button
inline constexpr ControlKind<::ListBox> ListBox{&FormControls::MakeListBox};  // caption: headings split at tabs
inline constexpr ControlKind<PagePanel> Pages{&FormControls::MakePages};      // caption: page captions, one a line
// A control class of our own made as T(parent); others pass their factory: ControlKind<T>{[](QWidget* p, ...)}.
template <class T>
inline constexpr ControlKind<T> Custom{[](QWidget* parent, const QString&) -> T* { return new T(parent); }};
}  // namespace Kind

// One row of a window's control table, in focus order.
template <class W>
struct Control {
    // The member may be of a base class of the kind's (a QWidget* member holding a label).
    template <class T, std::derived_from<T> K>
    Control(T* W::*member, ControlKind<K> kind, const QString& name, const QString& caption, const QRect& designRect,
            AnchorLayout::Anchors edges = Anchor::LT, std::type_identity_t<std::function<void(K*)>> setup = {})
        : rect(designRect), anchors(edges) {
        make = [member, kind, name, caption, setup = std::move(setup)](W& window, QWidget* parent) -> QWidget* {
            K* control = kind.make(parent, caption);
            control->setObjectName(name);
            window.*member = control;
            if (setup) setup(control);
            return control;
        };
    }

    // A member of a control set: named after the set and its index ("radCamper(1)"), and connected to the
    // handlers the set has.
    template <class T, std::derived_from<T> K>
    Control(ControlSet<T> W::*set, int index, ControlKind<K> kind, const QString& caption, const QRect& designRect,
            AnchorLayout::Anchors edges = Anchor::LT, std::type_identity_t<std::function<void(K*)>> setup = {})
        : rect(designRect), anchors(edges) {
        make = [set, index, kind, caption, setup = std::move(setup)](W& window, QWidget* parent) -> QWidget* {
            K* control = kind.make(parent, caption);
            if (setup) setup(control);
            (window.*set).Set(index, control);
            return control;
        };
    }

    QRect rect;
    AnchorLayout::Anchors anchors;
    std::function<QWidget*(W&, QWidget*)> make;
};

// A control as its table row placed it: what the window checks of itself is checked against this.
struct PlacedControl {
    QPointer<QWidget> widget;
    QPointer<QWidget> surface;  // the widget its rectangle is measured in
    QRect design;
    AnchorLayout::Anchors anchors;
};

// The half of Form that does not depend on the window class.
class FormCore {
public:
    // Names, titles, sizes and flags the window, then puts it where its slot remembers it.
    FormCore(QWidget* window, FormDesign design);
    FormCore(const FormCore&) = delete;
    FormCore& operator=(const FormCore&) = delete;

    const FormDesign& Design() const { return design_; }

    // The close protocol. Accepts or ignores event, and answers True only the one time the window goes: then
    // cancelClose (True refuses) has agreed, the geometry is saved and onClose has run. A close asked for while
    // cancelClose runs, or after the window went, is answered without running anything.
    bool RequestClose(QCloseEvent* event, const std::function<bool()>& cancelClose,
                      const std::function<void()>& onClose);
    // Escape and Return; True when the key was the window's to take (the base class must not see it then).
    bool Key(QKeyEvent* event);
    void SetEscape(std::function<void()> handler) { escape_ = std::move(handler); }
    void SetDefaultButton(QPushButton* button);
    void Shown();
    void Hidden(QHideEvent* event);
    void Destroyed();

    // Where a table's controls go: a main window's central widget (made on first use), else the container.
    static QWidget* Surface(QWidget* container);
    // Gives a main window its menu bar and grows the window by the bar, so its controls keep the area they were
    // designed and restored for.
    static void SetMenuBar(QMainWindow* window, QMenuBar* bar);
    // The layout of container, made at designSize when it has none.
    AnchorLayout* LayoutFor(QWidget* container, QSize designSize);
    // A container's design size: its rectangle in its parent's table, else its size now.
    static QSize DesignSizeOf(QWidget* container);
    // Puts controls into the window's tab order after container's own controls (at the end for the window).
    void Chain(QWidget* container, const QList<QWidget*>& controls);
    // Return belongs to the default button alone, whoever made the button.
    static void NoAutoDefault(QWidget* container);
    void Placed(QWidget* control, QWidget* surface, const QRect& design, AnchorLayout::Anchors anchors) {
        placed_.append({control, surface, design, anchors});
    }
    // Every control made from the window's tables, in the order the tables were built.
    const QList<PlacedControl>& PlacedControls() const { return placed_; }
    // The window's focus order as its tables set it.
    QList<QWidget*> TabOrder() const;

private:
    void SaveGeometry();

    QWidget* window_;
    FormDesign design_;
    std::function<void()> escape_;
    QPointer<QPushButton> default_;
    QList<QPointer<QWidget>> tabOrder_;  // every table's controls, in focus order
    QList<PlacedControl> placed_;
    bool shown_ = false;
    bool closing_ = false;
    bool closed_ = false;
};

// Every window derives from Form<itself, QDialog | QMainWindow | QWidget | a QDialog of ours>.
template <class W, class Base = QDialog>
class Form : public Base {
public:
    // The one window, made on first use; a closed window is gone and the next use makes a fresh one.
    static W* Instance() {
        if (!Slot()) Slot() = new W();
        return Slot();
    }
    // The open window, or nullptr; never makes one.
    static W* Existing() { return Slot(); }

    // Shows the window modally through the modal seam and returns its result. The window may be gone after:
    // an opener that reads it afterwards holds it in a QPointer.
    int ShowModal() requires std::derived_from<Base, QDialog> { return Ui::RunModal(*this); }
    // Closes with a result for the opener of a modal run; False when the window refused to close.
    bool Close(int result) requires std::derived_from<Base, QDialog> {
        this->setResult(result);
        return this->close();
    }

    const FormDesign& Design() const { return core_.Design(); }
    // The controls of the window's tables with their design rectangles and anchors, and the focus order they set.
    const QList<PlacedControl>& PlacedControls() const { return core_.PlacedControls(); }
    QList<QWidget*> TabOrder() const { return core_.TabOrder(); }

protected:
    Form(QWidget* parent, FormDesign design) : Base(parent), core_(this, std::move(design)) {}
    ~Form() override { core_.Destroyed(); }

    // True refuses the close. It may show a box: a close asked for meanwhile is ignored.
    virtual bool Event_CancelClose() { return false; }
    // Runs once, after the close was accepted and the geometry saved.
    virtual void Event_Close() {}

    // Makes, names and places the table's controls on the window at its design size, in tab order.
    AnchorLayout* BuildControls(std::initializer_list<Control<W>> table) {
        return BuildControls(this, core_.Design().size, table);
    }
    // The same inside a container row (group box): rectangles are the container's, at its design size, and the
    // controls come in tab order where the container's row is.
    AnchorLayout* BuildControls(QWidget* container, std::initializer_list<Control<W>> table) {
        return BuildControls(container, FormCore::DesignSizeOf(container), table);
    }
    // The same inside a container made otherwise (a tab page), at the given design size.
    AnchorLayout* BuildControls(QWidget* container, QSize designSize, std::initializer_list<Control<W>> table) {
        W& window = static_cast<W&>(*this);
        QWidget* surface = FormCore::Surface(container);
        AnchorLayout* layout = core_.LayoutFor(surface, designSize);
        QList<QWidget*> made;
        for (const Control<W>& row : table) {
            QWidget* control = row.make(window, surface);
            if (layout) layout->add(control, row.rect, row.anchors);
            core_.Placed(control, surface, row.rect, row.anchors);
            made << control;
        }
        core_.Chain(container, made);
        FormCore::NoAutoDefault(surface);
        return layout;
    }

    // Return presses this button (a disabled one swallows the key); without one Return does nothing.
    void SetDefaultButton(QPushButton* button) { core_.SetDefaultButton(button); }
    // Escape runs this handler; without one Escape does nothing.
    void SetEscapeHandler(void (W::*handler)()) {
        core_.SetEscape(handler ? std::function<void()>([this, handler] { (static_cast<W*>(this)->*handler)(); })
                                : std::function<void()>());
    }

    void closeEvent(QCloseEvent* event) override {
        if (!core_.RequestClose(
                event, [this] { return Event_CancelClose(); }, [this] { Event_Close(); }))
            return;
        if (Slot().data() == static_cast<W*>(this)) Slot() = nullptr;
        // Ends a modal run with the result set so far and tells the opener, as a button closing it would.
        if constexpr (std::is_base_of_v<QDialog, Base>) Base::done(this->result());
        // The handler that closed the window may still be running.
        this->deleteLater();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!core_.Key(event)) Base::keyPressEvent(event);
    }
    void showEvent(QShowEvent* event) override {
        core_.Shown();
        Base::showEvent(event);
    }
    void hideEvent(QHideEvent* event) override {
        core_.Hidden(event);
        Base::hideEvent(event);
    }

private:
    static QPointer<W>& Slot() {
        static QPointer<W> instance;
        return instance;
    }

    FormCore core_;
};

// The program's end from one of its main windows: before it quits, every other open window is closed through its
// own close, which may ask about unsaved changes or refuse.
namespace QuitClose {
// Closes every open window but except, one after another; False as soon as one stays open (the quit stops there).
// A window closed meanwhile that would quit or close the others itself finds Running and leaves that to the caller.
bool CloseOthers(const QWidget* except);
bool Running();
// Gives the code that closes a schedule the kit's record windows (QuitClose::SetRecordWindows): the program's
// start-up and the test run call it once.
void InstallRecordWindows();
}  // namespace QuitClose

// A field's lost-focus check: runs after the focus went to another control, never when a box or popup took it,
// and before anything that uses the field's value.
namespace FocusCheck {
// The check runs once the focus change is over (it may show a box); while any check runs, focus lost meanwhile
// (its own box, the focus it puts back) starts no other, so two invalid fields never trade boxes. The check
// refuses the value by putting the focus back into the field, or, where it leaves the focus alone, by refused
// answering True afterwards.
void Install(QWidget* field, std::function<void()> check, std::function<bool()> refused = {});
// Settles window's field now, as leaving it would: the one that has the window's focus, or one left whose check
// has not run yet (that deferred run is then dropped). True when there was none, or its check took the value;
// False when it refused, with the focus back in the field: the action that asked stops. The kit settles before
// a button's action (also of buttons that take no focus), a list's change by the mouse, the default button's
// Return and the quit and logout questions; a handler that acts otherwise settles first itself.
bool Settle(const QWidget* window);
// A control that takes no focus but acts on a click, as a button does: a press on it settles the field first.
void ActsOnClick(QWidget* control);
// True while a check runs.
bool Running();
}  // namespace FocusCheck
