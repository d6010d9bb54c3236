#include "platform/Form.h"

#include "platform/WindowGeometry.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/KeepOpen.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/WindowPlace.h"
#include "platform/UnsavedEdits.h"
#include "platform/WidgetUi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyleHints>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <optional>

namespace {

// Puts one filter of kind G on the whole application, once.
template <class G>
void InstallOnApp() {
    static QPointer<G> guard;
    if (guard || !qApp) return;
    guard = new G(qApp);
    qApp->installEventFilter(guard);
}

// Cancel and Close leave the window without using what its fields hold: no field is settled before them.
bool Leaves(const QWidget* button) {
    const QString name = button->objectName();
    return name == QLatin1String("cmdCancel") || name == QLatin1String("cmdClose");
}

}  // namespace

// ---- Control factories ----

namespace FormControls {

namespace {

QStringList Lines(const QString& caption) {
    return caption.isEmpty() ? QStringList() : caption.split(QLatin1Char('\n'));
}

}  // namespace

QLabel* MakeLabel(QWidget* parent, const QString& caption) {
    return new QLabel(caption, parent);
}

QPushButton* MakeButton(QWidget* parent, const QString& caption) {
    return Controls::MakeButton(caption, QString(), parent);
}

QLineEdit* MakeField(QWidget* parent, const QString& caption) {
    auto* field = new QLineEdit(caption, parent);
    // Text set into a read-only field puts the cursor at its end, and a long text then shows only its end; the
    // reader wants its start.
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        if (field->isReadOnly() && !field->hasFocus()) field->setCursorPosition(0);
    });
    return field;
}

QLineEdit* MakePassword(QWidget* parent, const QString& caption) {
    QLineEdit* field = MakeField(parent, caption);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

QPlainTextEdit* MakeTextArea(QWidget* parent, const QString& caption) {
    return new QPlainTextEdit(caption, parent);
}

QCheckBox* MakeCheck(QWidget* parent, const QString& caption) {
    return new QCheckBox(caption, parent);
}

QRadioButton* MakeRadio(QWidget* parent, const QString& caption) {
    return new QRadioButton(caption, parent);
}

namespace {
// A popup whose list opens as wide as its widest row, whatever the width its table gives the box.
// Closed, a row too long for the box ends in "…" and the whole row shows as the box's tip.
class FittedCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        Controls::FitPopupToRows(this);
        QComboBox::showPopup();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0 && !placeholderText().isEmpty()) {
            option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
            option.currentText = placeholderText();
        } else {
            option.currentText = Controls::ClosedText(this);
        }
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && Controls::ClosedText(this) != currentText()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this);
            return true;
        }
        return QComboBox::event(event);
    }
};
}  // namespace

QComboBox* MakeCombo(QWidget* parent, const QString& caption) {
    QComboBox* combo = new FittedCombo(parent);
    // An empty combo box chooses the first row added; the window chooses its own row later.
    const QSignalBlocker quiet(combo);
    combo->addItems(Lines(caption));
    combo->setCurrentIndex(-1);
    return combo;
}

QListWidget* MakeList(QWidget* parent, const QString& caption) {
    auto* list = new QListWidget(parent);
    list->addItems(Lines(caption));
    return list;
}

QTreeWidget* MakeTree(QWidget* parent, const QString& caption) {
    auto* tree = new QTreeWidget(parent);
    if (caption.isEmpty())
        tree->setHeaderHidden(true);
    else
        tree->setHeaderLabels(caption.split(QLatin1Char('\t')));
    return tree;
}

QGroupBox* MakeGroup(QWidget* parent, const QString& caption) {
    return new QGroupBox(caption, parent);
}

Canvas* MakeCanvas(QWidget* parent, const QString&) {
    return new Canvas(parent);
}

BevelButton* MakeBevel(QWidget* parent, const QString& caption) {
    auto* button = new BevelButton(parent);
    button->setToolTip(caption);
    return button;
}

ListBox* MakeListBox(QWidget* parent, const QString& caption) {
    auto* list = new ListBox(parent);
    if (!caption.isEmpty()) list->SetHeadings(caption.split(QLatin1Char('\t')));
    return list;
}

PagePanel* MakePages(QWidget* parent, const QString& caption) {
    auto* panel = new PagePanel(parent);
    for (const QString& page : Lines(caption)) panel->AddPage(page);
    return panel;
}

}  // namespace FormControls

// ---- FormCore ----

namespace {

// Time for the window manager to frame a window that has just been mapped.
constexpr int kFramedMs = 250;

// A window that comes up under the pointer from a click (the grid opens the event editor on the press) would
// take the rest of that click, or the second click of a double click, as a click of its own: a tick in the box
// that happens to lie under the pointer. A window shown or activated within the double-click interval after a
// press in another window ignores the mouse buttons until that interval has passed since the press, and every
// release whose press it did not take.
class OpeningClickGuard final : public QObject {
public:
    using QObject::QObject;
    static void Install() { InstallOnApp<OpeningClickGuard>(); }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::WindowActivate:
                if (receiver->isWidgetType()) Opened(static_cast<QWidget*>(receiver));
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
                return receiver->isWidgetType() &&
                       Button(static_cast<QWidget*>(receiver)->window(), static_cast<QMouseEvent*>(event));
            default:
                return false;
        }
    }

private:
    struct Guard {
        QPointer<QWidget> window;
        quint64 pressTime = 0;                 // the opening press, in the mouse events' clock
        Qt::MouseButtons down = Qt::NoButton;  // pressed inside the window and let through
    };

    static qint64 Interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

    void Opened(QWidget* window) {
        // A press made by code carries no time (0) and opens nothing a user could double-click into.
        if (!window->isWindow() || !sincePress_.isValid() || pressTime_ == 0 || window == pressWindow_) return;
        const Qt::WindowType type = window->windowType();
        // A menu or list that a press opens is meant to take that press's release.
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop) return;
        if (sincePress_.elapsed() >= Interval()) return;
        Guard* g = Find(window);
        if (!g) {
            guards_.append(Guard{window});
            g = &guards_.last();
        }
        g->pressTime = pressTime_;
    }

    bool Button(QWidget* window, QMouseEvent* event) {
        const quint64 when = event->timestamp();
        Guard* g = Find(window);
        const bool press = event->type() != QEvent::MouseButtonRelease;
        if (!g) {
            if (event->type() == QEvent::MouseButtonPress) Pressed(window, when);
            return false;
        }
        if (press) {
            // Events made without a time (0) come from code, never from the opening double click.
            const bool opening = when != 0 && when >= g->pressTime && when - g->pressTime < quint64(Interval());
            if (opening) return true;
            g->down |= event->button();
            if (event->type() == QEvent::MouseButtonPress) Pressed(window, when);
            return false;
        }
        // The release of a press the window took is the window's; any other belongs to the opening click.
        if (g->down & event->button()) {
            g->down &= ~event->button();
            if (g->down == Qt::NoButton && when - g->pressTime >= quint64(Interval())) Drop(window);
            return false;
        }
        if (when >= g->pressTime + quint64(Interval()) && !(event->buttons() & ~g->down)) Drop(window);
        return true;
    }

    void Pressed(QWidget* window, quint64 when) {
        pressWindow_ = window;
        pressTime_ = when;
        sincePress_.start();
    }

    Guard* Find(const QWidget* window) {
        for (qsizetype i = guards_.size() - 1; i >= 0; --i)
            if (!guards_[i].window) guards_.removeAt(i);
        for (Guard& g : guards_)
            if (g.window == window) return &g;
        return nullptr;
    }

    void Drop(const QWidget* window) {
        guards_.removeIf([window](const Guard& g) { return g.window == window; });
    }

    QList<Guard> guards_;
    QPointer<QWidget> pressWindow_;
    quint64 pressTime_ = 0;
    QElapsedTimer sincePress_;  // real time since the last press let through
};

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
                if (default_->isEnabled() && (Leaves(default_) || FocusCheck::Settle(window_))) default_->click();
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

// ---- FocusCheck ----

namespace FocusCheck {

namespace {

int running = 0;
const char* const kActsOnClick = "focusCheckActsOnClick";

class Watcher;

QList<Watcher*>& Watchers() {
    static QList<Watcher*> all;
    return all;
}

// focusedToo: the focused field is settled too, not only the checks still waiting.
bool SettleWindow(const QWidget* window, bool giveBack, bool focusedToo = true);

// Before a press reaches a control that acts on it (a button of any kind, a list), the field it leaves is
// settled, and a refused value keeps the press from acting. Qt gives the focus to the pressed control before
// any filter sees the press, so the field's check is then pending; one that takes no focus leaves it in place.
class ActionGuard final : public QObject {
public:
    using QObject::QObject;
    static void Install() { InstallOnApp<ActionGuard>(); }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                swallow_ = nullptr;
                if (running > 0 || !receiver->isWidgetType()) return false;
                auto* target = static_cast<QWidget*>(receiver);
                QWidget* acting = Acting(target);
                if (!acting || Leaves(acting)) return false;
                const bool takesFocus = event->spontaneous() && (acting->focusPolicy() & Qt::ClickFocus);
                // A drop-down's own check is not run for opening its list: only the one of a field left waits.
                const bool dropDown = qobject_cast<QComboBox*>(acting) != nullptr;
                if (SettleWindow(target->window(), !takesFocus, !dropDown)) return false;
                // The release of a refused press is no click either.
                swallow_ = target;
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (!swallow_ || receiver != swallow_) return false;
                swallow_ = nullptr;
                return true;
            case QEvent::KeyPress: {
                // Space on a button, or a key that opens a drop-down, acts as a press does: a check still waiting
                // from the field just left comes first.
                const auto* key = static_cast<QKeyEvent*>(event);
                if (!key->isAutoRepeat()) swallowKey_ = nullptr;
                if (running > 0 || key->isAutoRepeat() || !receiver->isWidgetType()) return false;
                auto* target = static_cast<QWidget*>(receiver);
                // The focused control is the one acting: only checks still waiting from fields left run.
                if (!ActsOnKey(target, *key) || Leaves(target) || SettleWindow(target->window(), true, false))
                    return false;
                swallowKey_ = target;
                return true;
            }
            case QEvent::KeyRelease:
                if (!swallowKey_ || receiver != swallowKey_) return false;
                swallowKey_ = nullptr;
                return true;
            case QEvent::Shortcut: {
                // A button's mnemonic acts with the focus still in the field.
                auto* button = qobject_cast<QAbstractButton*>(receiver);
                if (running > 0 || !button || Leaves(button)) return false;
                return !SettleWindow(button->window(), true);
            }
            default:
                return false;
        }
    }

private:
    // The control the press acts on, or nullptr when it acts on none (a label, a scroll bar, a field). A list's
    // scroll bar and header (itself an item view) only scroll or sort it: no row of it is chosen.
    static QWidget* Acting(QWidget* target) {
        for (QWidget* w = target; w; w = w->parentWidget()) {
            if (qobject_cast<QScrollBar*>(w) || qobject_cast<QHeaderView*>(w)) return nullptr;
            // A press on a drop-down opens its list.
            if (auto* box = qobject_cast<QComboBox*>(w); box && w == target) return box->isEnabled() ? box : nullptr;
            if (w->property(kActsOnClick).toBool() || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QAbstractItemView*>(w))
                return w->isEnabled() ? w : nullptr;
            // A list's rows are pressed on its viewport.
            if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget()); view && view->viewport() == w)
                continue;
            if (w->isWindow() || (w->focusPolicy() & Qt::ClickFocus)) return nullptr;
        }
        return nullptr;
    }

    static bool ActsOnKey(const QWidget* target, const QKeyEvent& key) {
        if (!target->isEnabled()) return false;
        const bool plain = key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::KeypadModifier;
        if (qobject_cast<const QAbstractButton*>(target)) return key.key() == Qt::Key_Space && plain;
        const auto* box = qobject_cast<const QComboBox*>(target);
        if (!box) return false;
        return key.key() == Qt::Key_F4 || (key.key() == Qt::Key_Space && plain && !box->isEditable()) ||
               ((key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) && (key.modifiers() & Qt::AltModifier));
    }

    QPointer<QWidget> swallow_;
    QPointer<QWidget> swallowKey_;
};

class Watcher final : public QObject {
public:
    Watcher(QWidget* field, std::function<void()> check, std::function<bool()> refused)
        : QObject(field), field_(field), check_(std::move(check)), refused_(std::move(refused)) {
        deferred_.setSingleShot(true);
        deferred_.setInterval(0);
        connect(&deferred_, &QTimer::timeout, this, [this] { RunDeferred(); });
        field->installEventFilter(this);
        Watchers().append(this);
        ActionGuard::Install();
    }
    ~Watcher() override { Watchers().removeOne(this); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    QWidget* Field() const { return field_; }
    bool Pending() const { return deferred_.isActive(); }
    // The field's last check refused its value: every action of the window stays refused until a check takes it.
    // A field the user can no longer reach (hidden, disabled) holds nothing an action uses.
    bool Refused() const { return lastRefused_ && field_->isVisible() && field_->isEnabled(); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusOut || running > 0 || settling_ || deferred_.isActive()) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A box or popup taking the focus is not the user leaving the field.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        shown_ = field_->isVisible();
        // After the focus change is over: a box shown inside it would fight it for the focus.
        deferred_.start();
        return false;
    }

    // The field was left and its check waits: it runs now, and not again later.
    bool RunPending() {
        deferred_.stop();
        return Checked(false);
    }

    // The field was left with a value its check refused: the check runs again on what it holds now.
    bool RunRefused(bool giveBack) { return Checked(giveBack); }

    // The field still holds the window's focus: it is left as the user would leave it, so the check sees it
    // left; a value taken gives the focus back when giveBack says nothing else is to have it.
    bool SettleFocused(bool giveBack) {
        {
            settling_ = true;
            const auto reset = qScopeGuard([this] { settling_ = false; });
            shown_ = field_->isVisible();
            field_->clearFocus();
        }
        return Checked(giveBack);
    }

private:
    // Runs the check; False when it refused the value, the focus then back in the field.
    bool Checked(bool giveBack) {
        const std::optional<bool> refused = Verdict();
        if (!refused) return true;
        QWidget* field = field_;
        const QWidget* window = field->window();
        // Refused, the user is back in the field to correct it.
        const bool back = *refused ? window->focusWidget() != field : giveBack && !window->focusWidget();
        if (back && field->isVisible() && field->isEnabled()) field->setFocus(Qt::OtherFocusReason);
        return !*refused;
    }

    // Runs the check and keeps whether it refused (the focus put back into the field, or refused answering True);
    // nothing when it did not run or the window went with it.
    std::optional<bool> Verdict() {
        const QPointer<QWidget> field(field_);
        const QPointer<QWidget> window(field_->window());
        const std::function<bool()> refusedNow = refused_;
        if (!Run() || !field || !window) return std::nullopt;
        lastRefused_ = window->focusWidget() == field || (refusedNow && refusedNow());
        return lastRefused_;
    }

    // The run after the user left the field: the focus is elsewhere, and a refusal holds for the next action.
    void RunDeferred() { Verdict(); }

    // True when the check ran.
    bool Run() {
        if (running > 0) return false;
        // The leaving closed the window (its Cancel button): nothing is left to check.
        if (shown_ && !field_->isVisible()) return false;
        ++running;
        const auto done = qScopeGuard([] { --running; });
        // A copy: the check may close the window and so delete this watcher.
        const std::function<void()> check = check_;
        check();
        return true;
    }

    QWidget* field_;
    std::function<void()> check_;
    std::function<bool()> refused_;
    QTimer deferred_;
    bool settling_ = false;
    bool shown_ = false;  // the field was on screen when left
    bool lastRefused_ = false;
};

bool SettleWindow(const QWidget* window, bool giveBack, bool focusedToo) {
    if (!window || running > 0) return true;
    window = window->window();
    QList<QPointer<Watcher>> mine;
    for (Watcher* w : std::as_const(Watchers()))
        if (w->Field()->window() == window) mine << w;
    for (const QPointer<Watcher>& w : std::as_const(mine)) {
        if (!w) continue;
        if (w->Field() == window->focusWidget()) {
            if (focusedToo && !w->SettleFocused(giveBack)) return false;
        } else if (w->Pending()) {
            if (!w->RunPending()) return false;
        } else if (w->Refused()) {
            if (!w->RunRefused(giveBack)) return false;
        }
    }
    return true;
}

}  // namespace

void Install(QWidget* field, std::function<void()> check, std::function<bool()> refused) {
    if (field && check) new Watcher(field, std::move(check), std::move(refused));
}

bool Settle(const QWidget* window) {
    return SettleWindow(window, true);
}

void ActsOnClick(QWidget* control) {
    if (control) control->setProperty(kActsOnClick, true);
}

bool Running() {
    return running > 0;
}

}  // namespace FocusCheck

namespace QuitClose {

namespace {

int running = 0;

QList<QPointer<QWidget>> OpenWindows(const QWidget* except) {
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w == except || !w->isVisible() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
            type == Qt::Desktop)
            continue;
        others << w;
    }
    return others;
}

QList<QPointer<QWidget>> RecordWindows() {
    QList<QPointer<QWidget>> records;
    for (const QPointer<QWidget>& w : OpenWindows(nullptr)) {
        // A modal window is the one the way out was started from (a connection dialog, Options) or its box.
        if (w->isModal() || w->windowModality() != Qt::NonModal) continue;
        if (!dynamic_cast<OutlivesSchedule*>(w.data())) records << w;
    }
    return records;
}

}  // namespace

bool SettleUnsaved(const QWidget* except) {
    for (const QPointer<QWidget>& w : OpenWindows(except)) {
        // A window closed by an earlier one's save is gone already.
        if (!w || !w->isVisible()) continue;
        {
            // A value typed just before, with the focus still in its field, is part of the edits.
            const Ui::QuestionsAbout asking(w.data());
            if (!FocusCheck::Settle(w.data())) {
                w->raise();
                w->activateWindow();
                return false;
            }
        }
        if (!w) continue;
        auto* edits = dynamic_cast<UnsavedEdits*>(w.data());
        if (!edits || !edits->HasUnsavedEdits()) continue;
        // The question is about this window: the user sees which one.
        w->raise();
        w->activateWindow();
        const Ui::QuestionsAbout asking(w.data());
        if (!edits->SettleUnsavedEdits()) return false;
    }
    return true;
}

namespace {

QStringList OpenRecordWindowsNow() {
    QStringList names;
    for (const QPointer<QWidget>& w : RecordWindows()) names << w->objectName();
    return names;
}

bool CloseRecordWindowsNow() {
    if (!SettleUnsaved()) return false;
    for (const QPointer<QWidget>& w : RecordWindows()) {
        // A window closed by one closed before it is gone already.
        if (!w || !w->isVisible()) continue;
        if (!w->close()) {
            w->raise();
            w->activateWindow();
            return false;
        }
    }
    return true;
}

}  // namespace

void InstallRecordWindows() {
    SetRecordWindows(OpenRecordWindowsNow, CloseRecordWindowsNow);
}

bool CloseOthers(const QWidget* except) {
    if (running > 0) return true;
    ++running;
    const auto done = qScopeGuard([] { --running; });
    // The quitting window's own field too (a tab group's new name).
    if (!FocusCheck::Settle(except) || !SettleUnsaved(except)) return false;
    for (const QPointer<QWidget>& w : OpenWindows(except)) {
        // A window closed by one closed before it is gone already.
        if (!w || !w->isVisible()) continue;
        if (!w->close()) return false;
    }
    return true;
}

bool Running() {
    return running > 0;
}

}  // namespace QuitClose
