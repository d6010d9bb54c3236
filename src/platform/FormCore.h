// The half of every window's base that does not depend on the window class: what the window is before it has any
// control, the close protocol, Escape and Return, its place on screen and the order of its tables' controls.
#pragma once

#include "platform/AnchorLayout.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QHideEvent;
class QKeyEvent;
class QMainWindow;
class QMenuBar;
class QPushButton;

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
    // The window ends by how (deleteLater, hide) outside its close protocol: reported when it holds unsaved edits.
    void EndingPastClose(const char* how);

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
