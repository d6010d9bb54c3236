// A drawing surface that windows and custom controls hand their painting and mouse handling to: a backdrop
// picture, a paint hook, mouse hooks, a contextual menu built by one call and run by another, and drop hooks.
//
// Every hook is a public std::function the owner sets once, usually in its constructor:
//
//     cvTab->MouseDown = [this](int x, int y, Qt::MouseButton b) { return cvTab_MouseDown(x, y, b); };
//
// A hook that is not set does nothing (returning hooks then answer as noted). Coordinates are whole pixels in
// the canvas's own coordinates. All hooks run on the main thread, synchronously, from the canvas's own events;
// a hook may delete the canvas (closing the control it belongs to): the canvas touches nothing of itself after a
// hook returns unless it is still alive.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QEnterEvent;
class QEvent;
class QMenu;
class QMimeData;
class QMouseEvent;
class QPaintEvent;
class QPainter;

class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    // ---- Backdrop ----
    // Drawn unscaled at (0, 0) under whatever the Paint hook draws; a null picture shows nothing. Setting it
    // repaints. The canvas is transparent apart from the backdrop and the hook's drawing.
    void SetBackdrop(const QPixmap& picture);
    const QPixmap& Backdrop() const { return backdrop_; }

    // ---- Hooks ----
    // Paints the canvas after the backdrop; the painter is set up on the canvas and ends with the paint.
    std::function<void(QPainter& g)> Paint;
    // A press (any button; a contextual click comes with Qt::RightButton). True keeps the press: MouseDrag and
    // MouseUp follow for it. False lets it go on to the parent and to the contextual menu. Without this hook a
    // press is kept when MouseUp or MouseDrag is set.
    std::function<bool(int x, int y, Qt::MouseButton button)> MouseDown;
    // The release of a kept press, wherever the pointer is then (x, y may lie outside the canvas). A press whose
    // release another window took (a modal window run from MouseDown) ends without it: the next press or move
    // without its button lets it go, and that press reaches MouseDown as any other.
    std::function<void(int x, int y, Qt::MouseButton button)> MouseUp;
    // The pointer moves while a kept press holds.
    std::function<void(int x, int y)> MouseDrag;
    // The pointer moves over the canvas with no press kept.
    std::function<void(int x, int y)> MouseMove;
    // The pointer came over the canvas or left it, also while a kept press holds (leaving and coming back
    // during a press are reported as they happen). Each enter is followed by one exit before the next enter.
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    // The second press of a double click. The press itself also reaches MouseDown (and its release MouseUp),
    // so a double click is two clicks and then this.
    std::function<void(int x, int y)> DoubleClick;
    // True: the second press of a double click reaches DoubleClick only, not MouseDown (nor its release MouseUp),
    // so a double click is one click and then this. For owners whose click opens a window.
    bool DoubleClickIsOneClick = false;

    // Fills the contextual menu for a click at (x, y); True shows it, False (or no hook) shows nothing.
    std::function<bool(QMenu& menu, int x, int y)> ConstructContextualMenu;
    // The item the user chose from the menu; the result is the handler's own (True: handled).
    std::function<bool(QAction* item)> ContextualMenuAction;

    // Drags that carry data of one of the accepted types (AcceptRawDataType) reach these hooks; others never do.
    // DragEnter answers True to refuse the drag here (no DragOver, no drop follows), False to let it drop.
    std::function<bool(const QMimeData& payload, int x, int y)> DragEnter;
    std::function<void(const QMimeData& payload, int x, int y)> DragOver;
    // A drag that DragEnter let in left the canvas without dropping.
    std::function<void()> DragExit;
    std::function<void(const QMimeData& payload, int x, int y)> DropObject;

    // ---- Contextual menu ----
    // Builds the menu for a click at (x, y) through ConstructContextualMenu without showing it; nullptr when
    // the hook is not set, declines, or adds nothing. Tests read the items from here.
    std::unique_ptr<QMenu> BuildContextualMenu(int x, int y);
    // Reports a chosen item to ContextualMenuAction and returns its answer (False without the hook).
    bool ContextualMenuItemSelected(QAction* item);
    // Builds the menu, runs it at (x, y) until the user chooses or dismisses it, and reports the chosen item;
    // False when there was no menu to show. A contextual click on the canvas calls this. It waits for the user:
    // tests build and select instead.
    bool RunContextualMenu(int x, int y);
    // A menu item as the hooks make them: caption, optional icon and check mark, and a tag (the item's data)
    // that ContextualMenuAction compares.
    static QAction* AddMenuItem(QMenu& menu, const QString& caption, const QString& tag,
                                const QPixmap& icon = QPixmap(), bool checked = false);
    static QString Tag(const QAction* item);

    // ---- Drops ----
    // Accepts drags that carry data under this MIME format name (raw data of that type); may be called again
    // for further types.
    void AcceptRawDataType(const QString& type);
    const QStringList& AcceptedTypes() const { return acceptedTypes_; }

    // ---- Children ----
    // Scrolls the canvas's contents: every child control moves by (dx, dy). Children placed by a layout are
    // put back by its next pass, so a scrolled canvas places its children by hand.
    void ScrollContents(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Accepts(const QMimeData* payload) const;
    void Press(QMouseEvent* event);
    void LetGo();

    QPixmap backdrop_;
    QStringList acceptedTypes_;
    Qt::MouseButton kept_ = Qt::NoButton;  // the button of the press this canvas kept, until its release
    bool contextClaimed_ = false;          // MouseDown kept the contextual press: no menu for it
    bool dragInside_ = false;              // an accepted drag is over the canvas
    bool over_ = false;                    // the pointer is over the canvas, as the hooks were told
};
