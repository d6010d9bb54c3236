// The main window on the small season with its grid drawn at a known geometry, the windows a grid click opens
// recorded instead of shown, and helpers that point at a cell.
#pragma once

#include "mainwindow/MainWindowFixture.h"

#include "data/Data_Records.h"
#include "events/Events_gui.h"
#include "util/Debug.h"
#include "mainwindow/GridDialogs.h"
#include "platform/Canvas.h"

#include <QPoint>
#include <QRadioButton>

// Every opening a grid click asks for, in order.
struct GridOpenings {
    QList<qint64> editors;
    QList<Events::EventCell> cells;
    QList<GridDialogs::JoinEvent> joins;
    QList<GridDialogs::SignupCell> signups;
    bool signupAnswer = true;

    GridOpenings() {
        Events::SetEventEditorOpener([this](qint64 id) { editors << id; });
        Events::SetMultipleEventsOpener([this](const Events::EventCell& cell) { cells << cell; });
        GridDialogs::SetJoinEventOpener([this](const GridDialogs::JoinEvent& join) { joins << join; });
        GridDialogs::SetSignupChooser([this](const GridDialogs::SignupCell& cell) {
            signups << cell;
            return signupAnswer;
        });
    }
    ~GridOpenings() {
        Events::SetEventEditorOpener({});
        Events::SetMultipleEventsOpener({});
        GridDialogs::SetJoinEventOpener({});
        GridDialogs::SetSignupChooser({});
    }
    bool None() const { return editors.isEmpty() && cells.isEmpty() && joins.isEmpty() && signups.isEmpty(); }
};

class GridInputTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Display.GridMarginWidth = 35;
        Data::Display.GridColumnWidth = 95;
        Data::Display.GridHeadingHeight = 12;
        Data::Display.ShowGroup = false;
    }
    void TearDown() override {
        Debug::SetListener(nullptr);
        Data::Display.GridColumnWidth = 95;
        Data::Session.CurUserDeptID = 0;
        MainWindowTest::TearDown();
    }
    // The window wide enough for the whole week, its grid drawn once.
    void OpenGrid() {
        Open();
        w->resize(1000, 600);
        w->Event_Resized();
    }
    // A point inside the cell of camp day day (the first column shows GridCol1Day) and row row.
    QPoint CellAt(qint64 day, qint64 row) const {
        return QPoint(
            int(Data::Display.GridMarginWidth + (day - w->TestProbe().GridCol1Day) * Data::Display.GridColumnWidth +
                Data::Display.GridColumnWidth / 2),
            int(Data::Display.GridHeadingHeight + row * Data::Display.GridRowHeight + Data::Display.GridRowHeight / 2));
    }
    bool Press(qint64 day, qint64 row) {
        const QPoint p = CellAt(day, row);
        return w->Grid_MouseDown(p.x(), p.y());
    }
    // The person's grid, shown as a camper or as staff.
    void ShowPerson(qint64 id, bool asCamper) {
        Show(RecordCode::Person, id);
        if (w->radCamper(asCamper ? 1 : 0)->isChecked()) return;
        w->radCamper(asCamper ? 1 : 0)->click();
        Settle();
    }
    // Counts the paints from now on.
    void CountPaints() {
        Data::Session.ShowDebugInfo = true;
        Debug::SetListener([this](const QString& line) {
            if (line.contains("Starting DrawGrid")) ++paints;
            lines << line;
        });
    }
    qint64 Row(qint64 code, const QString& table, const QString& key, const QString& set, const QVariantList& v) {
        const qint64 id = Data::AllocItem(code);
        QVariantList values = v;
        values << id;
        Exec("UPDATE " + table + " SET " + set + " WHERE " + key + "=?", values);
        return id;
    }
    // A visible "Activity" event at the activity-location in the cell, with no tickets.
    qint64 NewEvent(qint64 actLoc, qint64 day, qint64 period) {
        const qint64 act = season.actLocActivity[season.actLoc.indexOf(actLoc)];
        return Row(10006, "event", "EventID", "ActID=?, ActLocID=?, ETypeID=?, DayOfCamp=?, PeriodID=?",
                   {act, actLoc, season.etypeActivity, day, period});
    }
    qint64 StaffTicket(qint64 event, qint64 person, int level = 1) {
        return Row(10018, "stkt", "StktID", "EventID=?, StaffID=?, Level=?", {event, person, level});
    }
    qint64 BunkTicket(qint64 event, qint64 bunk) {
        return Row(10019, "btkt", "BtktID", "EventID=?, BunkID=?", {event, bunk});
    }
    qint64 CamperTicket(qint64 event, qint64 camper, int hidden = 0) {
        return Row(10028, "ctkt", "CtktID", "EventID=?, CamperStaffID=?, Hidden=?, Choice=1", {event, camper, hidden});
    }

    int paints = 0;
    QStringList lines;
};
