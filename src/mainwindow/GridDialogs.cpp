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
    // A copy, so an opener that registers another one while it runs is not destroyed under its own feet.
    if (const JoinEventOpener open = joinOpener)
        open(request);
    else
        Openers::Missing(QStringLiteral("the Join Event dialog"));
}

bool ChooseSignupEvent(const SignupCell& cell) {
    if (const SignupChooser choose = signupChooser) return choose(cell);
    Openers::Missing(QStringLiteral("the signup chooser"));
    return true;
}

}  // namespace GridDialogs
