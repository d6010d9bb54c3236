// The one base of every window: its single instance, its geometry slot, the close protocol, Escape and Return,
// modal runs, and the builder that makes a window's controls from its control table.
#pragma once

#include "platform/AnchorLayout.h"
#include "platform/ControlSet.h"
#include "platform/FormControls.h"
#include "platform/FormCore.h"
#include "platform/WidgetUi.h"

#include <QDialog>
#include <QEvent>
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

class QCloseEvent;
class QHideEvent;
class QKeyEvent;
class QPushButton;
class QShowEvent;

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

    // A window ended past its close: a hide of a window with unsaved edits is reported (the close's own hide comes
    // after it).
    void setVisible(bool visible) override {
        if (!visible && this->isVisible()) core_.EndingPastClose("hide");
        Base::setVisible(visible);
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
    // The same for a deleteLater (the close's own comes after it).
    bool event(QEvent* event) override {
        if (event->type() == QEvent::DeferredDelete) core_.EndingPastClose("deleteLater");
        return Base::event(event);
    }

private:
    static QPointer<W>& Slot() {
        static QPointer<W> instance;
        return instance;
    }

    FormCore core_;
};
