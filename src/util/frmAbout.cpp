/*
 * Builds and shows a fixed-size box of four controls laid over a full-window picture. ShowAbout
 * fetches the window through Instance() and brings it forward. The constructor builds the controls
 * before it connects the button and calls Event_Open, which writes the version into a label that
 * is null until then. The button closes the box as accepted, a key press as rejected.
 */
#include "util/frmAbout.h"

#include "controls/Images.h"
#include "util/Util5.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The style sheet clears the label's background so the picture behind shows through around the
// text.
void White(QLabel* label, int pointSize) {
    QFont f = label->font();
    f.setPointSize(pointSize);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
}

}  // namespace

void frmAbout::ShowAbout() {
    frmAbout* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
}

frmAbout::frmAbout(QWidget* parent)
    : Form(parent, {.name = "frmAbout",
                    .title = "About Vellinor",
                    .size = {640, 480},
                    .slot = 8,
                    .layoutVersion = 1,
                    .fixedSize = true,
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint}) {
    const auto picture = [](QLabel* well) { well->setPixmap(Images::Lodge640()); };
    const auto title = [](QLabel* l) { White(l, 32); };
    const auto version = [](QLabel* l) { White(l, 16); };
    // The picture is listed first because Qt stacks later siblings above earlier ones, so the
    // texts and the button lie on top of it.
    BuildControls({
        {&frmAbout::ImageWell1, Kind::Label, "ImageWell1", "", {0, 0, 640, 480}, Anchor::LT, picture},
        {&frmAbout::StaticText2, Kind::Label, "StaticText2", "Vellinor", {20, 370, 600, 44}, Anchor::LT, title},
        {&frmAbout::Version, Kind::Label, "Version", "Version", {20, 440, 521, 27}, Anchor::LT, version},
        {&frmAbout::cmdOK, Kind::Button, "cmdOK", "OK", {540, 443, 80, 22}},
    });
    // Shown as the default; Return, like any other key, closes the box through keyPressEvent.
    SetDefaultButton(cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Action);
    Event_Open();
}

void frmAbout::Event_Open() {
    Version->setText(QStringLiteral("Version ") + Util5::AppVersion());
}

void frmAbout::cmdOK_Action() {
    Close(QDialog::Accepted);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Any key closes the box; the key stays unhandled so that it still reaches whoever wants it.
    event->ignore();
    Close(QDialog::Rejected);
}
