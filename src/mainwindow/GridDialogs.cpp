/*
 * Holds one replaceable function per dialog and passes grid requests to it, reporting a missing
 * one instead of calling it.
 */
#include "mainwindow/GridDialogs.h"

#include "util/Openers.h"

#include <QString>

#include <utility>

namespace GridDialogs {

namespace {

JoinEventOpener joinOpener;
SignupChooser signupChooser;

}  // namespace

JoinEventOpener SetJoinEventOpener(JoinEventOpener opener) {
    return std::exchange(joinOpener, std::move(opener));
}

SignupChooser SetSignupChooser(SignupChooser chooser) {
    return std::exchange(signupChooser, std::move(chooser));
}

void OpenJoinEvent(const JoinEvent& request) {
    Openers::Call(joinOpener, QStringLiteral("the Join Event dialog"), request);
}

bool ChooseSignupEvent(const SignupCell& cell) {
    // Calling a copy keeps the function alive even if the call itself replaces the registered
    // chooser.
    if (const SignupChooser choose = signupChooser) return choose(cell);
    Openers::Missing(QStringLiteral("the signup chooser"));
    return true;
}

}  // namespace GridDialogs
