#include "platform/FocusCheck.h"

#include "platform/AppFilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QString>
#include <QTimer>

#include <optional>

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

bool Leaves(const QWidget* button) {
    const QString name = button->objectName();
    return name == QLatin1String("cmdCancel") || name == QLatin1String("cmdClose");
}

}  // namespace FocusCheck
