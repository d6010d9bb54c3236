// The windows that opened an editor for a new choice and want to hear when it adds, renames or removes records:
// each refills its own list then, rather than when it is opened again. One listener per owner; a listener whose
// owner is gone is dropped.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class ChangeListeners {
public:
    // Replaces the owner's earlier listener, so opening the editor again from the same window adds no second one.
    void Set(QObject* owner, std::function<void()> listener) {
        Drop(owner);
        if (owner && listener) listeners_.push_back({owner, std::move(listener)});
    }
    void Tell() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
        // A listener may close windows, its own editor's listeners among them: it runs from a copy.
        const std::vector<Entry> now = listeners_;
        for (const Entry& e : now)
            if (e.owner) e.listener();
    }

private:
    struct Entry {
        QPointer<QObject> owner;
        std::function<void()> listener;
    };
    void Drop(QObject* owner) {
        std::erase_if(listeners_, [owner](const Entry& e) { return !e.owner || e.owner == owner; });
    }
    std::vector<Entry> listeners_;
};
