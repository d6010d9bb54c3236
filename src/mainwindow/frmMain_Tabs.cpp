// The main window's grid tabs: finding and setting up a record's tab, switching the grid to a tab, the search
// criteria, the strip's events, and saving and restoring the tabs between runs.
#include "mainwindow/frmMain.h"

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "controls/TabButton.h"
#include "controls/TabStrip.h"
#include "events/Events.h"
#include "util/Debug.h"
#include "people/People.h"
#include "platform/BevelButton.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimer>

namespace {

constexpr qint64 kCITType = 12;
constexpr qint64 kCAType = 13;
constexpr qint64 kCamperType = 14;
constexpr qint64 kCamperSide = 10;  // person kinds from here on are seen as campers
constexpr int kFrozenRetryMs = 50;

// The selector pages, by their value.
constexpr int kBunksPage = 0;
constexpr int kPeoplePage = 1;
constexpr int kActivitiesPage = 2;

QString TrueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A saved line with fewer fields than its kind reads: the line ends there.
struct MissingField {};

}  // namespace

// ---- Finding, setting up and switching tabs ----

TabButton* frmMain::FindTab(qint64 recordType, qint64 recordID) {
    const QList<TabButton*> tabs = tabMain->Buttons();
    for (TabButton* t : tabs) {
        if (t->RecordType() != recordType || t->RecordID() != recordID || t->IsGroup()) continue;
        if (Data::Session.ShowDebugInfo)
            Debug::Print(QStringLiteral("FindTab: Using existing tab ") + QString::number(t->DisplayOrder()) +
                         QStringLiteral(" for ") + Data::GetRecordName(recordType) + QStringLiteral(" ID ") +
                         QString::number(recordID));
        return t;
    }
    // The strip makes the new tab current at once, so the grid switches to it while it has no record yet.
    TabButton* t = tabMain->AddTab(QString());
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("FindTab: Creating new tab for ") + Data::GetRecordName(recordType) +
                     QStringLiteral(" ID ") + QString::number(recordID));
    SetupTab(t, recordType, recordID);
    return t;
}

QString frmMain::ActLocTabCaption(qint64 actLocID) {
    return Data::MenuAmpersand(Events::GetActLocName(actLocID, true));
}

void frmMain::RenameActivityTabs() {
    for (TabButton* tab : tabMain->Buttons()) {
        if (tab->RecordType() != RecordCode::ActivityLocationView) continue;
        // The name may be the last one asked for, remembered from before the change.
        Events::ForgetActLocName(tab->RecordID());
        tab->SetButtonCaption(ActLocTabCaption(tab->RecordID()));
    }
    tabMain->update();
}

void frmMain::SetupTab(TabButton* tab, qint64 recordType, qint64 recordID) {
    tab->SetAllEvents(true);
    tab->SetAllDept(false);
    tab->SetExcludeNoStaff(false);
    tab->SetIsCamper(false);
    tab->SetRecordType(recordType);
    tab->SetRecordID(recordID);
    switch (recordType) {
        case RecordCode::Bunk:
            tab->SetButtonCaption(Events::GetBunkName(recordID));
            break;
        case RecordCode::Person:
            tab->SetButtonCaption(People::GetPersonName(recordID, false, true));
            tab->SetPersonType(People::GetPersonType(recordID));
            if (tab->PersonType() >= kCamperSide) tab->SetIsCamper(true);
            break;
        case RecordCode::ActivityLocationView:
            tab->SetButtonCaption(ActLocTabCaption(recordID));
            break;
        default:
            tab->SetButtonCaption(QStringLiteral("???"));
            break;
    }
}

void frmMain::SwitchTab(TabButton* tab) {
    if (!tab) return;
    if (Data::FreezeDraw) {
        // The strip already shows the tab as current; the switch follows once drawing may go on, so the strip
        // and the grid never disagree. Only the latest asked-for switch counts.
        pendingSwitch_ = tab;
        switchTimer_->start(0);
        return;
    }
    pendingSwitch_ = nullptr;
    const QPointer<TabButton> t = tab;
    {
        // The handlers of the controls set here store into the tab and leave the drawing to the end.
        Data::FreezeDraw = true;
        const auto thaw = qScopeGuard([] { Data::FreezeDraw = false; });
        GridItemType = t->RecordType();
        GridRecordID = t->RecordID();
        chAllEvents->setChecked(t->AllEvents());
        if (t) chAllDept->setChecked(t->AllDept());
        if (t) chExcludeNoStaff->setChecked(t->ExcludeNoStaff());
        txtEventDetail->clear();
        if (!t) return;
        ShowTabBunk(GridItemType == RecordCode::Bunk ? GridRecordID : 0);
        switch (GridItemType) {
            case RecordCode::Bunk:
                tabSelector->SetValue(kBunksPage);
                SetPrintItemText(QStringLiteral("Print ") + Data::Days.BunkWord + QLatin1Char(' ') +
                                 t->ButtonCaption());
                break;
            case RecordCode::Person: {
                tabSelector->SetValue(kPeoplePage);
                if (!t) return;
                const qint64 kind = t->PersonType();
                const bool switchable = kind == kCITType || kind == kCAType;
                const int member = kind == kCamperType || (switchable && t->IsCamper()) ? 1 : 0;
                radCamper(member)->setChecked(true);
                radCamper(0)->setEnabled(switchable);
                radCamper(1)->setEnabled(switchable);
                const bool staff = radCamper(0)->isChecked();
                cmdQuick->setVisible(staff);
                txtQuickMode->setVisible(staff);
                if (t) SetPrintItemText(QStringLiteral("Print ") + t->ButtonCaption());
                break;
            }
            case RecordCode::ActivityLocationView:
                tabSelector->SetValue(kActivitiesPage);
                if (t) SetPrintItemText(QStringLiteral("Print ") + t->ButtonCaption());
                break;
            default:
                break;
        }
    }
    UpdateGrid();
    RunPendingSwitch();
}

void frmMain::RunPendingSwitch() {
    if (!pendingSwitch_) return;
    if (Data::FreezeDraw) {
        // Still frozen (a box of the doors is up, say): look again shortly rather than spin.
        switchTimer_->start(kFrozenRetryMs);
        return;
    }
    const QPointer<TabButton> tab = pendingSwitch_;
    pendingSwitch_ = nullptr;
    if (tab && tabMain->CurrentButton() == tab) SwitchTab(tab);
}

void frmMain::GetSearchCriteria() {
    SearchCriteria.clear();
    for (const TabButton* t : tabMain->Buttons())
        if (t->SearchEnabled()) SearchCriteria.append({t->RecordType(), t->RecordID()});
}

// ---- The strip's events ----

void frmMain::tabMain_Action(TabButton* tab) {
    SwitchTab(tab);
}

void frmMain::tabMain_SearchChanged(TabButton*, bool) {
    GetSearchCriteria();
    UpdateGrid();
}

void frmMain::tabMain_TabRemoved() {
    GetSearchCriteria();
    UpdateGrid();
}

void frmMain::ShowTabBunk(qint64 bunkID) {
    // The selector names the bunk on show, not the one picked last (a tab clicked since), and none without one.
    const QSignalBlocker quiet(cbxSelectBunk);
    cbxSelectBunk->setCurrentIndex(bunkID > 0 ? PopupTags::IndexOfTag(cbxSelectBunk, QVariant(bunkID)) : -1);
}

void frmMain::tabMain_NoCurrentTab() {
    ShowTabBunk(0);
    GridItemType = 0;
    GridRecordID = 0;
    GetSearchCriteria();
    UpdateGrid();
}

void frmMain::tabMain_DropObject() {
    // Written whatever the debug option says.
    Debug::Print(QStringLiteral("Drop on tabMain"));
}

// ---- Saved tabs ----

QString frmMain::SavedTabLine(const TabButton* tab) {
    const QChar bar = QLatin1Char('|');
    if (tab->IsGroup())
        return QStringLiteral("G") + bar + QString::number(tab->GroupNumber()) + bar + tab->ButtonCaption() + bar +
               TrueFalse(tab->GroupExpanded());
    return QString::number(tab->RecordType()) + bar + QString::number(tab->RecordID()) + bar +
           QString::number(tab->GroupNumber()) + bar + TrueFalse(tab->AllDept()) + bar + TrueFalse(tab->AllEvents()) +
           bar + TrueFalse(tab->ExcludeNoStaff()) + bar + TrueFalse(tab->IsCamper()) + bar +
           TrueFalse(tab->SearchEnabled());
}

void frmMain::RestoreTabs() {
    QPointer<TabButton> last;
    const QStringList lines = Data::Session.TabSaveInfo;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('|'));
        const auto field = [&fields](int i) -> const QString& {
            if (i >= fields.size()) throw MissingField{};
            return fields.at(i);
        };
        const auto number = [&field](int i) { return Util5::ValInteger(field(i)); };
        const auto flag = [&field](int i) { return field(i) == QLatin1String("True"); };
        // Each line is one step: a line that ends early keeps what it did so far, and the next line follows.
        try {
            if (field(0) == QLatin1String("G")) {
                const QPointer<TabButton> t = tabMain->AddTab(field(2));
                last = t;
                if (!t) continue;
                t->SetIsGroup(true);
                t->SetGroupExpanded(flag(3));
                t->SetGroupNumber(number(1));
                t->SetRecordID(0);
            } else {
                const QPointer<TabButton> t = FindTab(number(0), number(1));
                last = t;
                if (!t) continue;
                t->SetGroupNumber(number(2));
                t->SetAllDept(flag(3));
                t->SetAllEvents(flag(4));
                t->SetExcludeNoStaff(flag(5));
                t->SetIsCamper(flag(6));
                if (t) t->SetSearchEnabled(flag(7));
            }
        } catch (const MissingField&) {
        }
    }
    tabMain->SetCurrentButton(last);
}
