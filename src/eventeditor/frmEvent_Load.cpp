// Loading one event into the editor: its row with quality, attendance, preparation marks and department, the
// loaded values the field handlers compare with, the bunk assignments, and the pages' own fills.
#include "eventeditor/frmEvent.h"

#include "data/Data_Display.h"
#include "data/Data_Records.h"
#include "events/EventStore.h"
#include "data/Data_Session.h"
#include "platform/PagePanel.h"
#include "platform/PopupTags.h"
#include "platform/SpellArea.h"
#include "util/Util4_gui.h"
#include "util/Util5.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Rows 0 .. count-1 stand for the values 1 .. count; anything else chooses no row.
void SelectNumberRow(QComboBox* menu, qint64 value) {
    menu->setCurrentIndex(value >= 1 && value <= menu->count() ? int(value - 1) : -1);
}

// The quality spot has no edge of its own: the edge takes the fill's colour.
void FillSpot(QWidget* spot, const QColor& colour) {
    QPalette p = spot->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, colour);
    spot->setPalette(p);
    spot->update();
}

}  // namespace

void frmEvent::KeepStoredRow(const Events::EventRecord& e) {
    // The row alone: the assignment copies live in the window's own lists.
    storedRow_ = e;
    storedRow_.Btkt.clear();
    storedRow_.BtktUpdated.clear();
    storedRow_.Stkt.clear();
    storedRow_.StktUpdated.clear();
    storedRow_.Ctkt.clear();
    storedRow_.CtktUpdated.clear();
    storedRow_.SignupUnits.clear();
}

void frmEvent::RereadStoredRow() {
    // The form is left alone: only what the next save compares with.
    if (const std::optional<Events::EventRecord> stored = Events::EventStore::Load(EventID)) KeepStoredRow(*stored);
}

void frmEvent::UpdateForm() {
    Freeze = true;
    // However the loading ends, the activity-location list answers the user again.
    const auto thaw = qScopeGuard([this] { Freeze = false; });
    loadedDeptID_ = -1;

    bool gone = false;
    const std::optional<Events::EventRecord> loaded = Events::EventStore::Load(EventID, &gone);
    if (!loaded) {
        // Deleted since the editor was asked for.
        if (gone) {
            Util5::MessageBox(Util5::Icon::Stop, QStringLiteral("Database Error: Could not get Event information"),
                              QStringLiteral("EventID=") + QString::number(EventID), Util5::ButtonSet::OK);
            close();
        }
        return;
    }
    const Events::EventRecord& e = *loaded;

    loadedDeptID_ = e.DeptID;
    KeepStoredRow(e);
    const bool otherDept = OtherDepartment();

    cbxActLoc->setCurrentIndex(-1);
    cbxEType->setCurrentIndex(-1);

    lblWarnings->hide();
    lblWarnings->clear();
    WarningMsg.clear();
    if (!otherDept) {
        if (e.LiveCheckUserID > 0)
            txtLiveCheck->setText(DispUtil::GetUserFullname(e.LiveCheckUserID) + QStringLiteral("  ") +
                                  Util5::ShortDateTime(e.LiveCheckDate));
        ShowPreparationWarnings(e.MedPrepUserID, e.MealPrepUserID);
        if (!WarningMsg.isEmpty()) Util5::MessageBox(Util5::Icon::Caution, WarningMsg, QString(), Util5::ButtonSet::OK);
    }

    const QString custom = e.CustomText;
    if (custom.isEmpty()) {
        O_Custom.clear();
        chCustom->setChecked(false);
        txtCustom->clear();
        txtCustom->setEnabled(false);
        cbxActLoc->setEnabled(true);
        cbxEType->setEnabled(true);
        O_ActLocID = e.ActLocID;
        PopupTags::SelectTag(cbxActLoc, QVariant(O_ActLocID));
        O_ETypeID = e.ETypeID;
        PopupTags::SelectTag(cbxEType, QVariant(O_ETypeID));
    } else {
        chCustom->setChecked(true);
        txtCustom->setText(custom);
        O_Custom = custom;
        O_ActLocID = 0;
        O_ETypeID = 0;
        txtCustom->setEnabled(true);
        cbxActLoc->setEnabled(false);
        cbxEType->setEnabled(false);
    }

    O_Week = e.Week;
    SelectNumberRow(cbxWeek, O_Week);
    O_Day = e.Day;
    SelectNumberRow(cbxDay, O_Day);
    // The week and day handlers show the date only when a row changed; a reload may choose the same rows.
    ShowEventDate();
    // The stored day, not what the week and day handlers worked out meanwhile.
    O_DayOfCamp = e.DayOfCamp;
    DayOfCamp = O_DayOfCamp;

    O_PeriodID = e.PeriodID;
    PopupTags::SelectTag(cbxPeriod, QVariant(O_PeriodID));

    LoadChain(e.ChainCount, e.ChainEventID);

    chHidden->setChecked(e.Hidden);
    O_HiddenEvent = chHidden->isChecked();
    chTemporary->setChecked(e.Temporary);
    O_TempEvent = chTemporary->isChecked();
    chSecretSignup->setChecked(e.SecretSignup);
    O_SecretSignup = chSecretSignup->isChecked();

    GroupID = e.GroupID;
    O_GroupID = GroupID;
    cmdOKGroup->setEnabled(GroupID != 0 && Data::Session.PrivUpdate);
    cmdDeleteEventGroup->setEnabled(GroupID != 0 && Data::Session.PrivUpdate);

    // A description no row carries leaves the choice as it was.
    const int descRow = PopupTags::IndexOfTag(cbxSignupDesc, QVariant(e.SignupDescID));
    if (descRow >= 0) cbxSignupDesc->setCurrentIndex(descRow);

    D_MinCampers = e.Defaults.MinCampers;
    D_MaxCampers = e.Defaults.MaxCampers;
    D_TargetCampers = e.Defaults.TargetCampers;
    O_MinCampers = e.MinCampers.toLongLong();
    O_MaxCampers = e.MaxCampers.toLongLong();
    O_TargetCampers = e.TargetCampers.toLongLong();
    SetAssignmentVisual(txtMinCampers, D_MinCampers, O_MinCampers);
    SetAssignmentVisual(txtMaxCampers, D_MaxCampers, O_MaxCampers);
    SetAssignmentVisual(txtTargetCampers, D_TargetCampers, O_TargetCampers);

    O_GenderCamper = e.GenderCamper;
    // Chosen by code: the gender handler answers the user's press only.
    if (QAbstractButton* segment = segGenderSegments->button(int(O_GenderCamper));
        segment && O_GenderCamper >= 0 && O_GenderCamper <= 2)
        segment->setChecked(true);
    else
        Util4::DeselectAllSegments(segGenderSegments);

    switch (e.EvQuality) {
        case 0:
            FillSpot(EvQualColor, QColor(255, 0, 0));
            break;
        case 1:
            FillSpot(EvQualColor, QColor(255, 255, 0));
            break;
        case 2:
            FillSpot(EvQualColor, QColor(0, 255, 0));
            break;
        default:
            break;
    }
    const QString qualityInfo = e.EvQualInfo;
    lblQualityInfo->setText(qualityInfo.isEmpty() ? QStringLiteral("Event OK") : qualityInfo);

    txtNotes->setPlainText(e.Notes);
    O_Notes = txtNotes->toPlainText();
    SetPageCaption(PageNotes, QStringLiteral("Notes"), !O_Notes.isEmpty());
    UpdateInfo->setText(DispUtil::FormatWhoWhen(e.UpdateBy, e.UpdateDate));
    Seq = e.Seq;

    Btkt = e.Btkt;
    BtktUpdated = e.BtktUpdated;
    LastBtkt = Btkt.size() - 1;
    UpdateBunkList(-1);
    ShowStaff(e.Stkt, e.StktUpdated);
    ShowCampers(e.Ctkt, e.CtktUpdated);

    // Last, so that the marks the handlers set while the fields were filled are undone.
    for (QCheckBox* box : ModifyBoxes()) box->setChecked(false);
    ModSignupUnits = false;

    ShowGroup(e.Group);
    ShowSignupUnits(e.SignupUnits);

    setWindowTitle(QStringList({cbxActLoc->currentText(), cbxEType->currentText(), cbxWeek->currentText(),
                                cbxDay->currentText(), cbxPeriod->currentText()})
                       .join(QLatin1Char(' ')));
    ApplyDepartmentRule();
}

void frmEvent::ShowPreparationWarnings(qint64 medPrepUserID, qint64 mealPrepUserID) {
    if (medPrepUserID > 0) {
        lblWarnings->setText(QStringLiteral("Medications already prepared!\n"));
        lblWarnings->show();
        if (Data::Session.MedPrepWarning.isEmpty())
            Data::Session.MedPrepWarning = Data::GetDatabaseParam(QStringLiteral("MedPrepWarning"), QString());
        WarningMsg = Data::Session.MedPrepWarning;
    }
    if (mealPrepUserID > 0) {
        lblWarnings->setText(lblWarnings->text() + QStringLiteral("Special Meals already prepared!"));
        lblWarnings->show();
        if (Data::Session.MealPrepWarning.isEmpty())
            Data::Session.MealPrepWarning = Data::GetDatabaseParam(QStringLiteral("MealPrepWarning"), QString());
        WarningMsg += Data::Session.MealPrepWarning;
    }
}

void frmEvent::LoadChain(qint64 chainCount, qint64 storedChainEventID) {
    // Exactly one: an event that two claim to continue from is no plain continuation.
    chChain->setChecked(chainCount == 1);

    chContinues->setChecked(storedChainEventID != 0);
    O_ChainEventID = storedChainEventID;
    ChainEventID = storedChainEventID != 0 ? storedChainEventID : Events::EventCanContinue(EventID, false);
    const bool next = ChainEventID != 0;
    txtNextEvent->setText(next ? Events::GetEventDesc(ChainEventID, 2, true, true) : QString());
    chContinues->setEnabled(next);
    cmdEditContinued->setEnabled(next);
}
