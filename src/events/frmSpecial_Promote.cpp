// Special Processing: staff promotion. Every active person but the default staff moves one step on, becomes
// inactive and loses the season's assignments.
#include "events/frmSpecial.h"

#include "app/Data_Display.h"
#include "app/Data_Doors.h"
#include "app/Data_Session.h"
#include "app/RecordCodes.h"
#include "log/Log.h"
#include "mainwindow/frmMain.h"
#include "options/Globals.h"
#include "util/Util5.h"
#include "util/Yield.h"

#include <QPointer>
#include <QProgressBar>

namespace {

const QString kActiveNotDefault = QStringLiteral(
    "FROM staff WHERE Active<>0 AND StaffID NOT IN (SELECT DefaultStaffID FROM unit UNION ALL SELECT ParamValue FROM "
    "db WHERE ParamName='DefaultStaff')");

// The columns every promoted person loses, with their cleared values (PName follows separately).
const QString kCleared = QStringLiteral(
    "Active=0, Dept1ID=0, Dept2ID=0, Dept3ID=0, Dept1Target=0, Dept2Target=0, Dept3Target=0, UnitID=0, BunkID=0, "
    "SpecialOff=0, DayOff=0, NitOff=0, DayChoice='', NitChoice='', TimeOffPlanID=0, AllowHoles=0, ContractIn=0, "
    "UpdateIn=0");

QProgressBar* MainBar() {
    if (frmSpecial::ProgressTarget) return frmSpecial::ProgressTarget();
    frmMain* main = frmMain::Existing();
    return main ? main->pbarMain : nullptr;
}

}  // namespace

void frmSpecial::cmdPromoteStaff_Action() {
    if (!MayAct()) return;
    if (!Confirm(QStringLiteral("Really promote Staff?"))) return;
    Globals::WaitCursor();

    Data::RowSet rs;
    if (!Data::DBSelect(rs, QStringLiteral("SELECT Count(StaffID) AS RecordCount ") + kActiveNotDefault)) {
        Globals::ReadyCursor();
        return;
    }
    const qint64 total = rs.AtEnd() ? 0 : rs.IntegerValue(QStringLiteral("RecordCount"));
    rs.Close();
    QPointer<QProgressBar> bar = MainBar();
    if (bar) {
        bar->setValue(0);
        bar->setMaximum(int(total));
    }
    Log::LogItem(Log::Phase::Before, RecordCode::MessageNote, Log::Action::Note, 0, QStringLiteral("Promote Staff"));

    if (!Data::DBSelect(rs, QStringLiteral("SELECT StaffID, StaffType, Firstname, Lastname ") + kActiveNotDefault)) {
        Globals::ReadyCursor();
        return;
    }
    qint64 promoted = 0;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        const qint64 id = rs.IntegerValue(QStringLiteral("StaffID"));
        const Special::Promotion p = Special::Promote(rs.IntegerValue(QStringLiteral("StaffType")));
        if (p.dropPermissions &&
            !Data::DBExecute(QStringLiteral("DELETE FROM skill WHERE StaffID=? AND Permission<>0"), {id})) {
            Globals::ReadyCursor();
            return;
        }
        QString sets = QStringLiteral("StaffType=?, ") + kCleared + QStringLiteral(", PName=?");
        QVariantList values{p.kind};
        values << Data::GetPName(rs.StringValue(QStringLiteral("Firstname")),
                                 rs.StringValue(QStringLiteral("Lastname")), QString());
        if (p.xcit >= 0) {
            sets += QStringLiteral(", XCIT=?");
            values << p.xcit;
        }
        if (p.veteran >= 0) {
            sets += QStringLiteral(", Veteran=?");
            values << p.veteran;
        }
        values << id;
        if (!Data::DBExecute(QStringLiteral("UPDATE staff SET ") + sets + QStringLiteral(" WHERE StaffID=?"), values)) {
            Globals::ReadyCursor();
            return;
        }
        ++promoted;
        if (promoted % 5 == 0 && bar) {
            bar->setValue(int(promoted));
            if (QWidget* top = bar->window()) top->repaint();
        }
        Yield();
    }
    if (bar) bar->setValue(0);
    Globals::ReadyCursor();
    Util5::MessageBox(Util5::Icon::Note, QStringLiteral("Complete: Promote active Staff"));
}
