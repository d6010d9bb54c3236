#include "platform/Canvas.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// A hook may delete the canvas, and with it the hook's own captures: it runs from a copy.
template <class F, class... Args>
auto Call(const std::function<F>& hook, Args&&... args) {
    const std::function<F> copy = hook;
    return copy(std::forward<Args>(args)...);
}

QPoint At(const QMouseEvent* event) {
    return event->position().toPoint();
}

}  // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // MouseMove reports the pointer without a press too.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

Canvas::~Canvas() = default;

void Canvas::SetBackdrop(const QPixmap& picture) {
    backdrop_ = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (!backdrop_.isNull()) g.drawPixmap(0, 0, backdrop_);
    if (Paint) Call(Paint, g);
}

void Canvas::Press(QMouseEvent* event) {
    const QPoint p = At(event);
    const Qt::MouseButton button = event->button();
    // A modal window run from MouseDown takes the kept press's release: the press is over all the same.
    if (kept_ != Qt::NoButton && (button == kept_ || !(event->buttons() & kept_))) LetGo();
    if (kept_ != Qt::NoButton) {
        // A second button while one press is kept belongs to that press.
        event->accept();
        return;
    }
    // A press is over the canvas, whether or not its arrival was reported.
    over_ = true;
    QPointer<Canvas> alive(this);
    const bool keep = MouseDown ? Call(MouseDown, p.x(), p.y(), button) : bool(MouseUp || MouseDrag);
    if (!alive) return;
    contextClaimed_ = keep && button == Qt::RightButton;
    if (keep) {
        kept_ = button;
        event->accept();
    } else {
        event->ignore();
    }
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    Press(event);
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    QPointer<Canvas> alive(this);
    if (DoubleClickIsOneClick) {
        // The first press did what a click does; the second is the double click's alone.
        if (kept_ != Qt::NoButton && (event->button() == kept_ || !(event->buttons() & kept_))) LetGo();
        event->accept();
    } else {
        Press(event);
    }
    const QPoint p = At(event);
    if (alive && DoubleClick) Call(DoubleClick, p.x(), p.y());
}

void Canvas::LetGo() {
    // Its release went elsewhere: nothing to report, and the next press is a press of its own.
    kept_ = Qt::NoButton;
    contextClaimed_ = false;
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (kept_ == Qt::NoButton || event->button() != kept_) {
        event->ignore();
        return;
    }
    kept_ = Qt::NoButton;
    event->accept();
    const QPoint p = At(event);
    if (MouseUp) Call(MouseUp, p.x(), p.y(), event->button());
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = At(event);
    if (kept_ != Qt::NoButton && !(event->buttons() & kept_)) LetGo();
    if (kept_ != Qt::NoButton) {
        event->accept();
        // Qt reports no crossing while a press holds; the hooks hear of it all the same.
        QPointer<Canvas> alive(this);
        if (rect().contains(p) != over_) {
            if (over_)
                leaveEvent(nullptr);
            else
                enterEvent(nullptr);
        }
        if (alive && MouseDrag) Call(MouseDrag, p.x(), p.y());
        return;
    }
    if (MouseMove) Call(MouseMove, p.x(), p.y());
    event->ignore();
}

void Canvas::enterEvent(QEnterEvent*) {
    if (over_) return;
    over_ = true;
    if (MouseEnter) Call(MouseEnter);
}

void Canvas::leaveEvent(QEvent*) {
    // Qt's own leave after a press released outside comes when the hook has heard of it already.
    if (!over_) return;
    over_ = false;
    if (MouseExit) Call(MouseExit);
}

// ---- Contextual menu ----

std::unique_ptr<QMenu> Canvas::BuildContextualMenu(int x, int y) {
    if (!ConstructContextualMenu) return nullptr;
    // Without a parent: an item's handler may close the control this canvas belongs to while the menu lives.
    auto menu = std::make_unique<QMenu>();
    QPointer<Canvas> alive(this);
    const bool show = Call(ConstructContextualMenu, *menu, x, y);
    if (!alive || !show || menu->actions().isEmpty()) return nullptr;
    return menu;
}

bool Canvas::ContextualMenuItemSelected(QAction* item) {
    if (!item || !ContextualMenuAction) return false;
    return Call(ContextualMenuAction, item);
}

bool Canvas::RunContextualMenu(int x, int y) {
    QPointer<Canvas> alive(this);
    std::unique_ptr<QMenu> menu = BuildContextualMenu(x, y);
    if (!alive || !menu) return false;
    QAction* chosen = menu->exec(mapToGlobal(QPoint(x, y)));
    if (alive && chosen) ContextualMenuItemSelected(chosen);
    return true;
}

QAction* Canvas::AddMenuItem(QMenu& menu, const QString& caption, const QString& tag, const QPixmap& icon,
                             bool checked) {
    QAction* item = menu.addAction(caption);
    item->setData(tag);
    if (!icon.isNull()) item->setIcon(QIcon(icon));
    if (checked) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    return item;
}

QString Canvas::Tag(const QAction* item) {
    return item ? item->data().toString() : QString();
}

void Canvas::contextMenuEvent(QContextMenuEvent* event) {
    // A contextual press that MouseDown kept is the canvas's own click, not a request for the menu.
    if (event->reason() == QContextMenuEvent::Mouse && contextClaimed_) {
        contextClaimed_ = false;
        event->accept();
        return;
    }
    if (RunContextualMenu(event->pos().x(), event->pos().y()))
        event->accept();
    else
        event->ignore();
}

// ---- Drops ----

void Canvas::AcceptRawDataType(const QString& type) {
    if (!acceptedTypes_.contains(type)) acceptedTypes_ << type;
    setAcceptDrops(true);
}

bool Canvas::Accepts(const QMimeData* payload) const {
    if (!payload) return false;
    for (const QString& type : acceptedTypes_)
        if (payload->hasFormat(type)) return true;
    return false;
}

void Canvas::dragEnterEvent(QDragEnterEvent* event) {
    if (!Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    QPointer<Canvas> alive(this);
    const bool refused = DragEnter ? Call(DragEnter, *event->mimeData(), p.x(), p.y()) : false;
    if (!alive) return;
    if (refused) {
        event->ignore();
        return;
    }
    dragInside_ = true;
    event->acceptProposedAction();
}

void Canvas::dragMoveEvent(QDragMoveEvent* event) {
    if (!dragInside_) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPoint p = event->position().toPoint();
    if (DragOver) Call(DragOver, *event->mimeData(), p.x(), p.y());
}

void Canvas::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
    if (!dragInside_) return;
    dragInside_ = false;
    if (DragExit) Call(DragExit);
}

void Canvas::dropEvent(QDropEvent* event) {
    if (!dragInside_) {
        event->ignore();
        return;
    }
    dragInside_ = false;
    event->acceptProposedAction();
    const QPoint p = event->position().toPoint();
    if (DropObject) Call(DropObject, *event->mimeData(), p.x(), p.y());
}

// ---- Children ----

void Canvas::ScrollContents(int dx, int dy) {
    const QPoint by(dx, dy);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) child->move(child->pos() + by);
}
