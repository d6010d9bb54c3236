// The area, category and travel rule editors on a new schedule database with a few areas, locations, periods and
// a second user, the day log open, and a logged-in user who may change everything unless a test says else.
#pragma once

#include "data/Data_Calendar.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Records.h"
#include "data/Data_Session.h"
#include "data/RecordCodes.h"
#include "facilities/frmArea.h"
#include "facilities/frmCategory.h"
#include "facilities/frmTravel.h"
#include "log/Log.h"
#include "platform/ListBox.h"
#include "platform/Paths.h"
#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "support/EndWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

class EditorTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        admin = InitScheduleDatabase(kNow);
        Data::Session.CurUser = admin;
        Data::Session.PrivUpdate = true;
        Data::Days.BunkWordPlural = "Cabins";
        Log::CloseLog();
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
        ASSERT_TRUE(Log::OpenLog());
        bea = Add(RecordCode::User, "UPDATE user SET Username='bea', Fullname='Bea Baker' WHERE UserID=?");
    }
    void TearDown() override {
        TestSupport::DeleteDroppingEdits(frmArea::Existing());
        TestSupport::DeleteDroppingEdits(frmCategory::Existing());
        TestSupport::DeleteDroppingEdits(frmTravel::Existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.CurUser = 0;
        Data::Session.PrivUpdate = false;
        Log::CloseLog();
        DbTest::TearDown();
    }

    // A new row of the type, then the update run on it with its key as the last value.
    qint64 Add(qint64 code, const QString& update, QVariantList values = {}) {
        const qint64 id = Data::AllocItem(code);
        EXPECT_GT(id, 0);
        values << id;
        Exec(update, values);
        return id;
    }
    qint64 AddArea(const QString& name) {
        return Add(RecordCode::Area, "UPDATE area SET Name=? WHERE AreaID=?", {name});
    }
    qint64 AddCategory(const QString& name) {
        return Add(RecordCode::ActivityCategory, "UPDATE category SET Name=? WHERE CategoryID=?", {name});
    }
    qint64 AddPeriod(const QString& name, qint64 order) {
        return Add(RecordCode::Period, "UPDATE period SET Name=?, DisplayOrder=? WHERE PeriodID=?", {name, order});
    }
    qint64 AddRule(const QString& name, const QString& periods, const QString& areas, bool enabled) {
        return Add(RecordCode::TravelRule,
                   "UPDATE travel SET Name=?, PeriodIDs=?, AreaIDs=?, Enabled=? WHERE TravelID=?",
                   {name, periods, areas, enabled ? 1 : 0});
    }
    // One value read on a connection of its own; "(none)" when no row matches.
    QString Value(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(none)");
    }

    static QString DayFile(const QString& ext) { return Paths::PreferencesFolder() + "/20250708" + ext; }
    // The day log's lines so far.
    static QStringList DayLogLines() {
        Log::CloseLog();  // flushes; reopened for the rest of the test
        QFile f(DayFile(".log"));
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_TRUE(Log::OpenLog());
        return QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts);
    }
    // "action|code|text" of each line.
    static QStringList Changes() {
        QStringList out;
        for (const QString& line : DayLogLines()) out << line.section('|', 3, 4) + "|" + line.section('|', 8);
        return out;
    }
    // Clicks the list row that shows text, as a user would (the list's first column, the key, is hidden).
    static void Choose(WindowDriver& window, const QString& list, const QString& text) {
        auto* box = window.control<ListBox>(list);
        if (!box) return;
        for (int row = 0; row < box->RowCount(); ++row) {
            if (box->Cell(row, 1) != text) continue;
            QTreeWidgetItem* item = box->topLevelItem(row);
            box->scrollToItem(item);
            QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, box->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << list.toStdString() << " does not list " << text.toStdString();
    }

    static inline const QDateTime kNow{QDate(2025, 7, 8), QTime(9, 0, 0)};
    qint64 admin = 0;
    qint64 bea = 0;
};

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
