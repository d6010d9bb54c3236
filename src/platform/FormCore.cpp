#include "platform/FormCore.h"

#include "platform/FocusCheck.h"
#include "platform/KeepOpen.h"
#include "platform/OpeningClickGuard.h"
#include "platform/UnsavedEdits.h"
#include "platform/WindowGeometry.h"
#include "platform/WindowPlace.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Time for the window manager to frame a window that has just been mapped.
constexpr int kFramedMs = 250;

}  // namespace

FormCore::FormCore(QWidget* window, FormDesign design) : window_(window), design_(std::move(design)) {
    OpeningClickGuard::Install();
    if (design_.geometryName.isEmpty()) design_.geometryName = design_.name;
    if (design_.flags) {
        Qt::WindowFlags flags = design_.flags;
        // Flags without a window type keep the base class's (a dialog stays a dialog).
        if (!(flags & Qt::WindowType_Mask)) flags |= window->windowType();
        window->setWindowFlags(flags);
    }
    // A plain widget with a parent would otherwise be a child control, not a window.
    if (!window->isWindow()) window->setWindowFlag(Qt::Window, true);
    window->setObjectName(design_.name);
    window->setWindowTitle(design_.title);
    window->setAttribute(Qt::WA_QuitOnClose, design_.quitOnClose);
    if (design_.size.isValid()) {
        if (design_.fixedSize)
            window->setFixedSize(design_.size);
        else
            window->resize(design_.size);
    }
    if (design_.minimum.isValid()) window->setMinimumSize(design_.minimum);
    // Before any control exists: the layout places them for whatever size the window gets back.
    if (design_.slot >= 0) Globals::GetGeometry(design_.geometryName, design_.slot, design_.layoutVersion, window);
}

bool FormCore::RequestClose(QCloseEvent* event, const std::function<bool()>& cancelClose,
                            const std::function<void()>& onClose) {
    if (closed_) {
        event->accept();
        return false;
    }
    // A second close while the handler's own box is up: the handler is still deciding; a fill or run that holds
    // the window gets its close once it ends.
    if (closing_ || KeepOpen::PutOff(window_)) {
        event->ignore();
        return false;
    }
    bool refused = false;
    {
        closing_ = true;
        const auto reset = qScopeGuard([this] { closing_ = false; });
        refused = cancelClose();
    }
    if (refused) {
        event->ignore();
        return false;
    }
    closed_ = true;
    window_->setProperty(QuitClose::kClosedMark, true);
    event->accept();
    // Saved first, so a close handler that writes the geometry file writes this window's place too.
    SaveGeometry();
    onClose();
    return true;
}

bool FormCore::Key(QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    switch (event->key()) {
        case Qt::Key_Escape:
            if (escape_) {
                event->accept();
                const std::function<void()> handler = escape_;
                handler();
            } else {
                // Not the dialog's reject: a window without a cancel handler ignores Escape.
                event->ignore();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (default_ && default_->isVisible()) {
                event->accept();
                // The field Return was typed in counts as left first.
                if (default_->isEnabled() && (FocusCheck::Leaves(default_) || FocusCheck::Settle(window_)))
                    default_->click();
            } else {
                event->ignore();
            }
            return true;
        default:
            return false;
    }
}

void FormCore::SetDefaultButton(QPushButton* button) {
    if (default_) default_->setDefault(false);
    default_ = button;
    if (!button) return;
    button->setAutoDefault(false);
    button->setDefault(true);
}

void FormCore::Shown() {
    // Before the window is mapped, so the window manager puts it there at once.
    WindowPlace::Place(window_, !shown_, design_.size);
    if (!shown_) {
        // The first window up has no other to learn the window manager's frame from: moved in once framed.
        QTimer::singleShot(kFramedMs, window_, [window = window_, least = design_.size] {
            if (window->isVisible()) WindowPlace::Place(window, false, least, false);
        });
    }
    shown_ = true;
    NoAutoDefault(window_);
}

void FormCore::Hidden(QHideEvent* event) {
    // Only the program's own hide: a window manager's (minimising) leaves the remembered place alone. A window
    // that is merely hidden may never be closed before the geometry file is written.
    if (!event->spontaneous() && !closed_) SaveGeometry();
}

void FormCore::EndingPastClose(const char* how) {
    if (closed_ || closing_) return;
    QuitClose::ReportEndedWithEdits(window_, dynamic_cast<const QuitClose::UnsavedEdits*>(window_), how);
}

void FormCore::Destroyed() {
    // A minimised window would have to be shown again to give its normal place; not while it is being destroyed.
    if (!closed_ && !window_->isMinimized()) SaveGeometry();
}

void FormCore::SaveGeometry() {
    // A window the user never saw has no place of theirs to remember.
    if (design_.slot < 0 || !shown_) return;
    Globals::SaveGeometry(design_.geometryName, design_.slot, design_.layoutVersion, window_);
}

QWidget* FormCore::Surface(QWidget* container) {
    auto* main = qobject_cast<QMainWindow*>(container);
    if (!main) return container;
    if (!main->centralWidget()) main->setCentralWidget(new QWidget(main));
    return main->centralWidget();
}

void FormCore::SetMenuBar(QMainWindow* window, QMenuBar* bar) {
    window->setMenuBar(bar);
    window->resize(window->size() + QSize(0, Globals::MenuBarHeight(window)));
}

AnchorLayout* FormCore::LayoutFor(QWidget* container, QSize designSize) {
    QLayout* existing = container->layout();
    if (!existing) {
        // Inside a group box the rectangles count from its outer corner, title and frame included.
        if (!container->isWindow()) container->setAttribute(Qt::WA_LayoutOnEntireRect, true);
        return new AnchorLayout(container, designSize);
    }
    if (auto* anchors = dynamic_cast<AnchorLayout*>(existing)) return anchors;
    qWarning("Form: %s has a layout of another kind; its table's controls are not placed",
             qPrintable(container->objectName()));
    return nullptr;
}

QSize FormCore::DesignSizeOf(QWidget* container) {
    if (QWidget* parent = container->parentWidget())
        if (auto* layout = dynamic_cast<AnchorLayout*>(parent->layout())) {
            const QRect design = layout->designRect(container);
            if (design.isValid()) return design.size();
        }
    return container->size();
}

QList<QWidget*> FormCore::TabOrder() const {
    QList<QWidget*> order;
    for (const QPointer<QWidget>& w : tabOrder_)
        if (w) order << w.data();
    return order;
}

void FormCore::Chain(QWidget* container, const QList<QWidget*>& controls) {
    // After the container's row and whatever was built into it before; a container outside every table (a tab
    // page) and the window itself take theirs at the end.
    qsizetype at = tabOrder_.size();
    if (container != window_) {
        for (qsizetype i = 0; i < tabOrder_.size(); ++i) {
            const QWidget* w = tabOrder_.at(i);
            if (w && (w == container || container->isAncestorOf(w))) at = i + 1;
        }
    }
    for (QWidget* control : controls) tabOrder_.insert(at++, control);
    // Qt's setTabOrder leaves controls that take no focus (labels, group boxes) where they are, so only the
    // focusable ones are chained.
    QWidget* previous = nullptr;
    for (const QPointer<QWidget>& w : std::as_const(tabOrder_)) {
        if (!w || w->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void FormCore::NoAutoDefault(QWidget* container) {
    const QWidget* window = container->window();
    for (QPushButton* button : container->findChildren<QPushButton*>())
        // Buttons of another window (a box parented to this one) follow that window's own rules.
        if (button->window() == window) button->setAutoDefault(false);
}
