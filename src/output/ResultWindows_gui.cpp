/*
 * Holds the steps that report result windows share: running the report again, choosing its days,
 * and opening the record behind a finding. Reruns and the days dialog can close the window that
 * called, so widgets used afterwards are held in QPointers and tested first. Records are opened
 * through replaceable functions, set by the Set...Opener calls and kept for the whole program.
 */
#include "output/ResultWindows_gui.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "util/Openers.h"
#include "controls/SwitchButton.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"

#include <QEvent>
#include <QLabel>

#include <utility>

namespace ResultWindows {

namespace {

// A local static is built on first use, so an opener can be set during start-up whatever the order
// of initialization; it is empty until then.
ActivityOpener& Activity() {
    static ActivityOpener opener;
    return opener;
}

PersonOpener& Person() {
    static PersonOpener opener;
    return opener;
}

GridTabOpener& GridTab() {
    static GridTabOpener opener;
    return opener;
}

const QString kDayBegin = QStringLiteral("DayBegin");
const QString kDayEnd = QStringLiteral("DayEnd");
constexpr qint64 kReportMode = 2;
constexpr qint64 kNeverChosen = -1;

}  // namespace

// Both keys are tested first because IntegerValue throws on a missing one; without them the text
// is empty.
QString ReportDays(const ReportParams& params) {
    if (!params.HasKey(kDayBegin) || !params.HasKey(kDayEnd)) return QString();
    return Data::ReportDaysInfo(params.IntegerValue(kDayBegin), params.IntegerValue(kDayEnd));
}

// Null params and params without a routine both fail, with different details in the message. The
// switch, which may be null, is turned off before the message shows.
bool CanRerun(const Params& params, SwitchButton* swAutoRefresh, const QString& nilExplanation) {
    if (params && params->HasKey(QStringLiteral("Callback"))) return true;
    if (swAutoRefresh) swAutoRefresh->SetValue(false);
    Util5::MessageBox(
        Util5::Icon::Caution,
        QStringLiteral(
            "This report needs to be upgraded in order to Refresh or Print.  Please notify technical support."),
        params ? QStringLiteral("Missing Callback key in Params") : nilExplanation);
    return false;
}

// With freeze set, nothing happens, neither a rerun nor a change to the stored setting.
void SwitchChanged(bool freeze, SwitchButton* swAutoRefresh, const std::function<void()>& rerun) {
    if (freeze) return;
    const QPointer<SwitchButton> sw = swAutoRefresh;
    // Disabled while the rerun runs, so the user cannot toggle the switch in the middle of it.
    sw->setEnabled(false);
    if (sw->Value()) rerun();
    // The rerun may have closed the window (and the switch with it).
    if (!sw) return;
    // Read again after the rerun, which may have changed the switch: CanRerun turns it off when it
    // refuses.
    Data::Display.AutoRefresh = sw->Value();
    sw->setEnabled(true);
}

void ShowOpening(QLabel* lblWeeks, SwitchButton* swAutoRefresh) {
    lblWeeks->setText(Data::WeeksInfo(0, 0) + QLatin1Char('\n') + Data::DaysInfo(0, 0));
    swAutoRefresh->SetValue(Data::Display.AutoRefresh);
}

void ChooseDays(const QString& title, ReportParams& params, QLabel* lblWeeks) {
    const QPointer<QLabel> label = lblWeeks;
    // The dialog writes the report range only on OK: marked as never chosen, the values tell OK from Cancel.
    const qint64 heldBegin = Data::Days.ReportDayBegin;
    // Both days are held before being overwritten, so that Cancel can put the earlier range back.
    const qint64 heldEnd = Data::Days.ReportDayEnd;
    Data::Days.ReportDayBegin = Data::Days.ReportDayEnd = kNeverChosen;
    WindowDoors::ChooseDays(kReportMode, title);
    // One day left at -1 is enough to count as Cancel: both are restored and params keeps its
    // days.
    if (Data::Days.ReportDayBegin == kNeverChosen || Data::Days.ReportDayEnd == kNeverChosen) {
        Data::Days.ReportDayBegin = heldBegin;
        Data::Days.ReportDayEnd = heldEnd;
    } else {
        params.SetValue(kDayBegin, Data::Days.ReportDayBegin);
        params.SetValue(kDayEnd, Data::Days.ReportDayEnd);
    }
    if (label) label->setText(ReportDays(params));
}

void Activated(SwitchButton* swAutoRefresh, QWidget* cmdRefresh, QWidget* cmdDays, const std::function<void()>& rerun) {
    // The rerun may close the window, so the days button is tested again before its tooltip is
    // set.
    const QPointer<QWidget> days = cmdDays;
    if (swAutoRefresh->Value() && cmdRefresh->isEnabled()) rerun();
    if (days) days->setToolTip(QStringLiteral("Set ") + Data::DaysInfo(0, 0));
}

// Runs handler once per activation, even when the handler itself opens a window. Say it shows a
// message: this window is deactivated, which sets lostDuringActivate_, and the activation that
// follows when the message closes only clears that flag. Without it, each closing message would
// start the handler again.
void ActivationFilter::Event(QEvent* event, const std::function<void()>& handler) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            if (lostDuringActivate_) {
                lostDuringActivate_ = false;
                break;
            }
            // An activation that arrives while the handler still runs must not start it a second
            // time.
            if (activating_) break;
            activating_ = true;
            handler();
            activating_ = false;
            break;
        case QEvent::WindowDeactivate:
            if (activating_) lostDuringActivate_ = true;
            break;
        default:
            break;
    }
}

// Disables the controls for as long as the object lives. List each control once: a second entry
// would record it as disabled, and the destructor, going in list order, would leave it so.
Busy::Busy(const QList<QWidget*>& controls) {
    for (QWidget* c : controls) {
        controls_ << c;
        enabled_ << c->isEnabled();
        c->setEnabled(false);
    }
}

// Gives back each control's earlier state, so one that was disabled before stays disabled.
Busy::~Busy() {
    for (qsizetype i = 0; i < controls_.size(); ++i)
        if (controls_[i]) controls_[i]->setEnabled(enabled_[i]);
}

// Returns the opener it replaces, so a caller can put that one back later.
ActivityOpener SetActivityOpener(ActivityOpener opener) {
    return std::exchange(Activity(), std::move(opener));
}

PersonOpener SetPersonOpener(PersonOpener opener) {
    return std::exchange(Person(), std::move(opener));
}

GridTabOpener SetGridTabOpener(GridTabOpener opener) {
    return std::exchange(GridTab(), std::move(opener));
}

// With no opener set, the call goes to Openers::Missing with the window's name instead of calling
// an empty function, which would throw.
void OpenActivity(qint64 actID) {
    if (Activity())
        Activity()(actID);
    else
        Openers::Missing(QStringLiteral("frmActivity"));
}

void OpenPerson(qint64 personID) {
    if (Person())
        Person()(personID);
    else
        Openers::Missing(QStringLiteral("frmStaff"));
}

void ShowGridTab(qint64 recordType, qint64 recordID) {
    if (GridTab())
        GridTab()(recordType, recordID);
    else
        Openers::Missing(QStringLiteral("frmMain"));
}

}  // namespace ResultWindows
