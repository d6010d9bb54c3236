// What the camper-scheduling windows' loops that write share: the buttons are off and a close waits while one
// runs. A window keeps running_ and closeAfterRun_ and refuses a close while running_ is set.
#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QPushButton>

// Disables the wizard's buttons while campers are placed and gives them back, as they were, however the loop
// ends; a close asked for meanwhile happens then.
template <class W>
class RunScopeOf {
public:
    explicit RunScopeOf(W* w) : window_(w) {
        w->running_ = true;
        for (QPushButton* b : w->template findChildren<QPushButton*>()) {
            states_.append({b, b->isEnabled()});
            b->setEnabled(false);
        }
    }
    ~RunScopeOf() {
        if (!window_) return;
        for (const auto& [button, enabled] : std::as_const(states_))
            if (button) button->setEnabled(enabled);
        window_->running_ = false;
        if (window_->closeAfterRun_) {
            window_->closeAfterRun_ = false;
            window_->close();
        }
    }
    RunScopeOf(const RunScopeOf&) = delete;
    RunScopeOf& operator=(const RunScopeOf&) = delete;

private:
    QPointer<W> window_;
    QList<QPair<QPointer<QPushButton>, bool>> states_;
};

class frmCamperSched;
using RunScope = RunScopeOf<frmCamperSched>;
