// "Schedule Counselor with <bunk>" on a small season: one week opening on a Saturday, three activity periods and
// the lunch period, two bunks of one counselor each, one specialist in no bunk.
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "events/Events.h"
#include "log/Log.h"
#include "people/People.h"
#include "people/frmStaffSelect.h"
#include "people/frmWithBunk.h"
#include "platform/ListBox.h"
#include "support/ScriptedUi.h"
#include "support/Season.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class WithBunkTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SeasonSize size;
        size.activityPeriods = 3;
        size.units = 2;
        size.bunks = 2;
        size.campersPerBunk = 1;
        size.cits = 0;
        size.specialists = 1;
        BuildSeason(size);
        Events::ClearCaches();
        Events::QualityInfo.clear();
        Data::Session.PrivUpdate = true;
        Data::Days.DayBegin = 0;
        Data::Days.DayEnd = season.days - 1;
    }
    void TearDown() override {
        if (w) w->close();
        if (frmStaffSelect* picker = frmStaffSelect::Existing()) picker->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Log::CloseLog();
        SeasonTest::TearDown();
    }

    frmWithBunk* Open(qint64 staffID) {
        w = frmWithBunk::Instance();
        w->Init(staffID);
        return w;
    }
    // The events on which the person holds a staff ticket.
    QSet<qint64> Held(qint64 staffID) {
        QSet<qint64> ids;
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, "SELECT EventID FROM stkt WHERE StaffID=?", {staffID}));
        for (; !rs.AtEnd(); rs.MoveNext()) ids.insert(rs.IntegerValue("EventID"));
        return ids;
    }
    // Bunk b's own events on the camp days and activity periods (indexes) that keep says.
    QSet<qint64> BunkEvents(int b, const std::function<bool(int day, int period)>& keep = {}) const {
        QSet<qint64> ids;
        for (int d = 0; d < season.days; ++d)
            for (int p = 0; p < season.activityPeriod.size(); ++p)
                if (!keep || keep(d, p)) ids.insert(season.BunkEvent(b, d, p));
        ids.remove(0);
        return ids;
    }
    qint64 Insert(qint64 code, const QString& table, const QString& key, const QStringList& columns,
                  const QVariantList& values) {
        const qint64 id = Data::AllocItem(code);
        QStringList sets;
        for (const QString& c : columns) sets << "`" + c + "`=?";
        Exec("UPDATE " + table + " SET " + sets.join(',') + " WHERE " + key + "=?", QVariantList(values) << id);
        return id;
    }
    qint64 Stkt(qint64 eventID, qint64 staffID) {
        return Insert(10018, "stkt", "StktID", {"EventID", "StaffID", "Level"}, {eventID, staffID, 1});
    }
    // A further event of bunk b in the same camp day and period as an existing one.
    qint64 SecondEvent(int b, int d, int p) {
        const qint64 e =
            Insert(10006, "event", "EventID", {"ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID"},
                   {season.actLocActivity[3], season.actLoc[3], season.etypeActivity, d, season.WeekOf(d),
                    season.WeekdayOf(d), season.activityPeriod[p]});
        Insert(10019, "btkt", "BtktID", {"EventID", "BunkID"}, {e, season.bunk[b]});
        return e;
    }
    // The period list's row that shows the period.
    int PeriodRow(qint64 periodID) const {
        for (int i = 0; i < w->lstPeriod->RowCount(); ++i)
            if (w->lstPeriod->Cell(i, 0) == QString::number(periodID)) return i;
        return -1;
    }
    int SelectedPeriods() const { return int(w->lstPeriod->selectedItems().size()); }
    // What a Ctrl+click on a period row does: it toggles the row's selection.
    void TogglePeriod(int row) {
        QTreeWidgetItem* item = w->lstPeriod->topLevelItem(row);
        w->lstPeriod->selectionModel()->select(w->lstPeriod->indexFromItem(item),
                                               QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    }
    // Answers the person picker with the persons given, or cancels it when there are none.
    void PickPersons(const QList<qint64>& ids) {
        ui.ExpectModal([ids](QDialog& d) {
            auto& picker = static_cast<frmStaffSelect&>(d);
            if (ids.isEmpty()) {
                picker.cmdCancel_Action();
                return d.result();
            }
            picker.lstStaff->clearSelection();
            for (int i = 0; i < picker.lstStaff->RowCount(); ++i)
                if (ids.contains(picker.lstStaff->Cell(i, 0).toLongLong()))
                    picker.lstStaff->topLevelItem(i)->setSelected(true);
            picker.cmdOK_Action();
            return d.result();
        });
    }

    ScriptedUi ui;
    QPointer<frmWithBunk> w;
};
