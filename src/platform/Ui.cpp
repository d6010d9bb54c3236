#include "platform/Ui.h"

namespace Ui {

namespace {

SilentPresenter silent;
Presenter* current = &silent;

}  // namespace

Presenter* Install(Presenter* presenter) {
    Presenter* previous = current;
    current = presenter ? presenter : &silent;
    return previous == &silent ? nullptr : previous;
}

Presenter& Current() {
    return *current;
}

}  // namespace Ui
