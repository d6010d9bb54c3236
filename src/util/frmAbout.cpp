#include "util/frmAbout.h"

#include "controls/Images.h"
#include "options/Globals_gui.h"
#include "platform/AnchorLayout.h"
#include "util/Util5.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kWindowName = QStringLiteral("frmAbout");
constexpr qint64 kGeometrySlot = 8;
constexpr qint64 kLayoutVersion = 1;

QLabel* WhiteLabel(const QString& text, const QString& name, int pointSize, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSize(pointSize);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
    return l;
}

}  // namespace

QPointer<frmAbout> frmAbout::instance_;

frmAbout* frmAbout::Instance() {
    if (!instance_) instance_ = new frmAbout();
    return instance_;
}

void frmAbout::ShowAbout() {
    frmAbout* w = Instance();
    w->show();
    w->raise();
    w->activateWindow();
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("About Vellinor"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(640, 480);

    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setPixmap(Images::LoadPicture(QStringLiteral("lodge.JPG")));
    StaticText2 = WhiteLabel(QStringLiteral("Vellinor"), QStringLiteral("StaticText2"), 32, this);
    Version = WhiteLabel(QStringLiteral("Version"), QStringLiteral("Version"), 16, this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* layout = new AnchorLayout(this, QSize(640, 480));
    layout->add(ImageWell1, 0, 0, 640, 480);
    layout->add(StaticText2, 20, 370, 600, 44);
    layout->add(Version, 20, 440, 521, 27);
    layout->add(cmdOK, 540, 443, 80, 22);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Action(); });
    Event_Open();
}

frmAbout::~frmAbout() = default;

void frmAbout::Event_Open() {
    Globals::GetGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
    Version->setText(QStringLiteral("Version ") + Util5::AppVersion());
}

void frmAbout::Event_Close() {
    Globals::SaveGeometry(kWindowName, kGeometrySlot, kLayoutVersion, this);
}

void frmAbout::cmdOK_Action() {
    done(QDialog::Accepted);
}

void frmAbout::done(int result) {
    if (!closed_) {
        closed_ = true;
        Event_Close();
    }
    QDialog::done(result);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Any key closes the box; the key stays unhandled so that it still reaches whoever wants it.
    event->ignore();
    done(QDialog::Rejected);
}
