// Campers entered by barcode or from a list file: each person is looked up, checked against the event like a
// camper added by hand, and joins the window's copy of the camper tickets; the save writes them. Also the
// connections of this file's, the replication's and the missing-persons buttons.
#include "eventeditor/frmEvent.h"

#include "platform/Paths.h"
#include "data/Data_Display.h"
#include "events/EventStore.h"
#include "campers/ScanCode.h"
#include "options/Globals.h"
#include "people/People.h"
#include "people/People_Barcode.h"
#include "platform/Canvas.h"
#include "platform/Ui.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The scan field's keys and focus, handed to the window's handlers.
class ScanFieldWatch : public QObject {
public:
    explicit ScanFieldWatch(frmEvent* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return w_->txtScanCamper_KeyDown(static_cast<QKeyEvent*>(e)->key());
        if (e->type() == QEvent::FocusOut) {
            // After the focus change has finished: moving the focus from inside it fights the change.
            QTimer::singleShot(0, w_, [w = w_] {
                if (!w->txtScanCamper->hasFocus()) w->txtScanCamper_LostFocus();
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    frmEvent* w_;
};

}  // namespace

void frmEvent::ConnectCamperEntryHandlers() {
    connect(cmdReplicateWeekly, &QPushButton::clicked, this, &frmEvent::cmdReplicateWeekly_Action);
    connect(cmdReplcateOdd, &QPushButton::clicked, this, &frmEvent::cmdReplcateOdd_Action);
    connect(cmdReplicateEven, &QPushButton::clicked, this, &frmEvent::cmdReplicateEven_Action);

    connect(cmdScanCampers, &QPushButton::clicked, this, &frmEvent::cmdScanCampers_Action);
    cvScan->Paint = [this](QPainter& g) { cvScan_Paint(g); };
    txtScanCamper->installEventFilter(new ScanFieldWatch(this));
    connect(cmdImport, &QPushButton::clicked, this, &frmEvent::cmdImport_Action);

    connect(cmdMissingStaff, &QPushButton::clicked, this, &frmEvent::cmdMissingStaff_Action);
    connect(cmdMissingCamper, &QPushButton::clicked, this, &frmEvent::cmdMissingCamper_Action);
    connect(cmdExtraStaff, &QPushButton::clicked, this, &frmEvent::cmdExtraStaff_Action);
    connect(cmdExtraCamper, &QPushButton::clicked, this, &frmEvent::cmdExtraCamper_Action);
    connect(cmdRequests, &QPushButton::clicked, this, &frmEvent::cmdRequests_Action);
}

bool frmEvent::AddCheckedCamper(qint64 personID) {
    if (Events::CamperQualified(personID, EventID, true)) {
        AddCamper(personID);
        return true;
    }
    Util5::MessageBox(Util5::Icon::Caution, People::GetPersonName(personID, false, false), Events::QualityInfo,
                      Util5::ButtonSet::OK);
    return false;
}

void frmEvent::CampersEntered() {
    chModCampers->setChecked(true);
    UpdateCamperList(LastCtkt);
    CtktModified = false;
}

// ---- Scanning ----

void frmEvent::cmdScanCampers_Action() {
    cvScan->show();
    txtScanCamper->setFocus();
    CamperScanningActive = true;
}

void frmEvent::cvScan_Paint(QPainter& g) {
    const quint32 c = Data::Display.GridColorSmudge;
    g.fillRect(0, 0, cvScan->width(), cvScan->height(), QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
}

bool frmEvent::txtScanCamper_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    ParseCamperBarcode();
    return true;
}

void frmEvent::txtScanCamper_LostFocus() {
    // Run after the focus change: a control of this window the user went to keeps the focus; the Scan button takes
    // it only from the field that is hidden now, or when the focus went to no control of the window.
    const QWidget* now = QApplication::focusWidget();
    if (!now || now == txtScanCamper || !isAncestorOf(now)) cmdScanCampers->setFocus();
    cvScan->hide();
}

void frmEvent::ParseCamperBarcode() {
    // Only person codes belong here: a text that starts as one ("C" or a digit) but holds no whole number is a
    // person code of nobody and ends the entry; any other text is refused.
    const QString text = txtScanCamper->text();
    const ScanCode::Code code = ScanCode::Read(text);
    const bool personCode = code.kind == ScanCode::Kind::Person ||
                            (!text.isEmpty() && (text.at(0).toUpper() == QLatin1Char('C') || text.at(0).isDigit()));
    if (!personCode) {
        for (int i = 0; i < 3; ++i) Ui::Current().Beep();
        txtScanCamper->clear();
        return;
    }
    txtScanCamper->clear();
    const qint64 person = code.kind == ScanCode::Kind::Person ? People::LookupBarcode(code.number) : 0;
    if (person > 0) {
        AddCheckedCamper(person);
    } else {
        cmdScanCampers->setFocus();
        cvScan->hide();
        CamperScanningActive = false;
    }
    CampersEntered();
}

// ---- Importing a list of camper ID numbers ----

void frmEvent::cmdImport_Action() {
    if (Util5::MessageBox(Util5::Icon::Question,
                          QStringLiteral("Ready to import? Your CSV or TXT needs to be a list of Camper ID numbers, 1 "
                                         "number in each row."),
                          QString(), QStringLiteral("Next"), QString(), QStringLiteral("Cancel"),
                          Util5::Button::First) != Util5::Button::First)
        return;
    Ui::FileRequest request;
    request.kind = Ui::FileRequest::Open;
    request.title = QStringLiteral("Select the import file");
    request.startFolder = Paths::DocumentsFolder();
    const QString path = Ui::Current().ChooseFile(request);
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    // Files from other systems may end their lines with a lone CR.
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(kLineEnd);
    file.close();

    Globals::WaitCursor();
    qint64 count = 0;
    QString invalid;
    for (QString line : lines) {
        if (line.isEmpty()) continue;
        line.remove(QLatin1Char('"'));
        const qint64 n = Util5::ValInteger(line);
        qint64 person = 0;
        if (!Events::EventStore::PersonByExternalID(n, person)) {
            Globals::ReadyCursor();
            return;
        }
        if (person == 0) invalid += QString::number(n) + QStringLiteral(", ");
        // Counted at every occurrence, also when the camper is in the copy already.
        if (person > 0 && AddCheckedCamper(person)) ++count;
        CampersEntered();
    }
    Globals::ReadyCursor();
    if (!invalid.isEmpty()) {
        invalid.chop(2);
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Invalid IDs: ") + invalid, QString(),
                          Util5::ButtonSet::OK);
    }
    Util5::MessageBox(Util5::Icon::Note,
                      QStringLiteral("Imported ") + QString::number(count) + QStringLiteral(" campers"), QString(),
                      Util5::ButtonSet::OK);
}
