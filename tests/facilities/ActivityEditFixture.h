// The activity editor's fixture with the day log open, a second user, location names and events, and readers for
// what the editor wrote.
#pragma once

#include "facilities/ActivityFixture.h"
#include "log/Log.h"
#include "platform/PagePanel.h"
#include "platform/Paths.h"
#include "platform/PopupTags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

class ActivityEdit : public ActivityWindow {
protected:
    void SetUp() override {
        ActivityWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Log::CloseLog();
        for (const char* ext : {".log", ".bij", ".aij"}) QFile::remove(DayFile(ext));
        ASSERT_TRUE(Log::OpenLog());
        bea = Add(RecordCode::User, "UPDATE user SET Username='bea', Fullname='Bea Baker' WHERE UserID=?");
        lake = LocID("Lake");
        studio = LocID("Studio");
    }
    void TearDown() override {
        Log::CloseLog();
        ActivityWindow::TearDown();
    }

    qint64 LocID(const QString& name) {
        auto rs = Other()->Run("SELECT LocID FROM loc WHERE Name=?", {name});
        return rs && !rs->AtEnd() ? rs->IntegerValue(0) : 0;
    }
    qint64 AddLocName(qint64 actID, const QString& name, qint64 locID, qint64 quality = 0) {
        return Add(RecordCode::ActivityLocation,
                   QString("UPDATE actloc SET ActID=%1, Name='%2', LocID=%3, LocationQuality=%4 WHERE ActLocID=?")
                       .arg(actID)
                       .arg(name)
                       .arg(locID)
                       .arg(quality));
    }
    qint64 AddEvent(qint64 actLocID) {
        return Add(RecordCode::Event, QString("UPDATE event SET ActLocID=%1 WHERE EventID=?").arg(actLocID));
    }
    // One value read on a connection of its own; "(none)" when no row matches.
    QString Value(const QString& sql, const QVariantList& values = {}) {
        auto rs = Other()->Run(sql, values);
        return rs && !rs->AtEnd() ? rs->StringValue(0) : QStringLiteral("(none)");
    }
    QStringList Column(const QString& sql, const QVariantList& values = {}) {
        QStringList out;
        auto rs = Other()->Run(sql, values);
        for (; rs && !rs->AtEnd(); rs->MoveNext()) out << rs->StringValue(0);
        return out;
    }

    static QString DayFile(const QString& ext) { return Paths::PreferencesFolder() + "/20260601" + ext; }
    // "action|code|text" of each line of the day log so far.
    static QStringList Changes() {
        Log::CloseLog();  // flushes; reopened for the rest of the test
        QFile f(DayFile(".log"));
        const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        EXPECT_TRUE(Log::OpenLog());
        QStringList out;
        for (const QString& line : QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts))
            out << line.section('|', 3, 4) + "|" + line.section('|', 8);
        return out;
    }
    // Chooses the popup row tagged tag, as the user would.
    void ChooseTag(const QString& name, qint64 tag) {
        form->choose(name, PopupTags::IndexOfTag(form->control<QComboBox>(name), QVariant(tag)));
    }
    // Types into a field and leaves it, so its lost-focus check runs. The name field is left backwards, to the
    // list, so that the abbreviation field after it runs no check of its own.
    void Leave(const QString& field, const QString& text) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        form->type(field, text);
        if (field == "txtName")
            form->pressBacktab();
        else
            form->pressTab();
        QCoreApplication::processEvents();
    }
    QStringList LocRows() const { return form->rows("lstLocNames"); }

    qint64 bea = 0;
    qint64 lake = 0, studio = 0;
};
