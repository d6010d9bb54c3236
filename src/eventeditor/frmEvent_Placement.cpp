// The Event page's placement: activity-location, event type, week, day, period and the date button. Each handler
// keeps its change box in step with the loaded value; the week, day and date keep DayOfCamp and the date label.
#include "eventeditor/frmEvent.h"

#include "data/Data_Calendar.h"
#include "events/EventStore.h"
#include "platform/PopupTags.h"
#include "util/Util5.h"
#include "util/WindowDoors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void frmEvent::WeekOrDayChanged(QComboBox* list, QCheckBox* box, qint64 loaded) {
    const int row = list->currentIndex();
    if (row < 0) return;
    box->setChecked(row + 1 != loaded);
    // Without both a week and a day there is no day to work out: the last one stands until both are chosen (the
    // save refuses meanwhile).
    if (cbxWeek->currentIndex() >= 0 && cbxDay->currentIndex() >= 0)
        DayOfCamp = Data::CampDay(cbxWeek->currentIndex() + 1, cbxDay->currentIndex() + 1);
    chModDayOfCamp->setChecked(DayOfCamp != O_DayOfCamp);
    ShowEventDate();
}

void frmEvent::cbxWeek_SelectionChanged() {
    WeekOrDayChanged(cbxWeek, chModWeek, O_Week);
}

void frmEvent::cbxDay_SelectionChanged() {
    WeekOrDayChanged(cbxDay, chModDay, O_Day);
}

void frmEvent::cbxEType_SelectionChanged() {
    if (cbxEType->currentIndex() < 0) return;
    chModEType->setChecked(PopupTags::SelectedID(cbxEType) != O_ETypeID);
}

void frmEvent::cbxPeriod_SelectionChanged() {
    if (cbxPeriod->currentIndex() < 0) return;
    chModPeriod->setChecked(PopupTags::SelectedID(cbxPeriod) != O_PeriodID);
}

void frmEvent::cbxActLoc_SelectionChanged() {
    // The loading chooses the stored row itself and keeps the stored limits.
    if (cbxActLoc->currentIndex() < 0 || Freeze) return;
    const qint64 actLocID = PopupTags::SelectedID(cbxActLoc);
    chModActLoc->setChecked(actLocID != O_ActLocID || txtCustom->text() != O_Custom);

    std::optional<qint64> act;
    if (!Events::EventStore::ActOfActLoc(actLocID, act)) return;
    // Deleted by another user since the list was filled: the limits stay as they are.
    if (!act) return;
    const qint64 actID = *act;
    if (actID == ActID) return;

    Events::ActivityDefaults defaults;
    if (!Events::EventStore::LoadActivity(actID, defaults) || !defaults.Found) return;
    D_MinCampers = defaults.MinCampers;
    D_MaxCampers = defaults.MaxCampers;
    D_TargetCampers = defaults.TargetCampers;
    const QString name = defaults.Name;
    txtMinCampers->setToolTip(name + QStringLiteral(" Min Campers = ") + QString::number(D_MinCampers));
    txtMaxCampers->setToolTip(name + QStringLiteral(" Max Campers = ") + QString::number(D_MaxCampers));
    txtTargetCampers->setToolTip(name + QStringLiteral(" Target Campers = ") + QString::number(D_TargetCampers));
    // The new activity's defaults are what the limit fields are compared with from now on.
    O_MinCampers = D_MinCampers;
    O_MaxCampers = D_MaxCampers;
    O_TargetCampers = D_TargetCampers;
    SetAssignmentVisual(txtMinCampers, D_MinCampers, O_MinCampers);
    SetAssignmentVisual(txtMaxCampers, D_MaxCampers, O_MaxCampers);
    SetAssignmentVisual(txtTargetCampers, D_TargetCampers, O_TargetCampers);
    chModMinMaxTarget->setChecked(true);
    ActID = actID;
}

void frmEvent::cmdGetEventDate_Pressed() {
    const QDateTime picked = WindowDoors::PickDate(Data::Days.OpenDate.addDays(DayOfCamp), true, this);
    DayOfCamp = Data::CampDay(0, 0, picked);
    chModDayOfCamp->setChecked(DayOfCamp != O_DayOfCamp);
    // A day before the opening date or after the last week has no week row: none is chosen.
    const qint64 week = Data::CampWeek(DayOfCamp);
    cbxWeek->setCurrentIndex(week >= 1 && week <= cbxWeek->count() ? int(week - 1) : -1);
    cbxDay->setCurrentIndex(picked.date().dayOfWeek() % 7);
    ShowEventDate();
}

void frmEvent::ShowEventDate() {
    const int week = cbxWeek->currentIndex();
    const int day = cbxDay->currentIndex();
    // The date of the two lists, not DayOfCamp.
    lblEventDate->setText(week < 0 || day < 0 ? QString() : Util5::LongDate(Data::CampDate(week + 1, day + 1)));
}
