// The report chooser's tabs: the season and outputs of the report tests, the window open on them, the pickers
// answered from queues, and every launch recorded.
#pragma once

#include "ReportFixture.h"

#include "data/Data_Calendar.h"
#include "controls/SwitchButton.h"
#include "reports/ReportLaunch.h"
#include "reports/ReportQueries.h"
#include "platform/PagePanel.h"
#include "reports/frmReports.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QPointer>

#include <optional>

class ReportTabTest : public ReportTest {
protected:
    using Pick = std::optional<QList<qint64>>;

    void SetUp() override {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.BunkWord = QStringLiteral("Cabin");
        Data::Days.DayBegin = 1;
        Data::Days.DayEnd = 3;
        Data::Session.PrintTo = vlp::Destination::Screen;
        savedPrivStaff = Data::Session.PrivStaff;
        OpenWindow();
    }
    // Opens the window (again, after a case closed it) and puts the seams of the cases back in.
    void OpenWindow() {
        w = frmReports::ShowReports();
        form = std::make_unique<WindowDriver>(w);
        // The window put in the real pickers when it was made; the cases answer from their queues instead.
        ReportLaunch::SetRecordPicker([this](qint64 type) -> Pick {
            pickedTypes << type;
            if (picks.isEmpty()) {
                ADD_FAILURE() << "unexpected list dialog for " << type;
                return std::nullopt;
            }
            return picks.takeFirst();
        });
        ReportLaunch::SetPersonPicker([this](qint64 kind) -> Pick {
            pickedKinds << kind;
            if (picks.isEmpty()) {
                ADD_FAILURE() << "unexpected person picker";
                return std::nullopt;
            }
            return picks.takeFirst();
        });
        ReportLaunch::SetLaunchRecorder([this](const ReportLaunch::LaunchRecord& r) { launches.append(r); });
    }
    void TearDown() override {
        EXPECT_TRUE(picks.isEmpty()) << "answers left for pickers that never opened";
        ReportLaunch::SetLaunchRecorder({});
        frmReports::InstallLaunchSeams();
        form.reset();
        if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Data::Session.PrivStaff = savedPrivStaff;
        ReportTest::TearDown();
    }

    // Brings up the tab that holds the control, then clicks it as a user would.
    void Press(const QString& name) {
        ShowTabOf(name);
        form->click(name);
    }
    void ShowTabOf(const QString& name) {
        QWidget* control = form->control(name);
        for (int tab = 0; control && !control->isVisibleTo(w) && tab < w->tabReports->count(); ++tab)
            w->tabReports->SetValue(tab);
    }
    // Clears what earlier presses left.
    void Reset() {
        launches.clear();
        pickedTypes.clear();
        pickedKinds.clear();
        boxesSeen = ui.Boxes().size();
    }
    // The boxes shown since the last Reset, as "icon:message".
    QStringList NewBoxes() const {
        QStringList shown;
        for (qsizetype i = boxesSeen; i < ui.Boxes().size(); ++i)
            shown << QString::number(ui.Boxes()[i].icon) + QLatin1Char(':') + ui.Boxes()[i].message;
        return shown;
    }
    // The IDs the statement's first column gives, in its order.
    static QList<qint64> Ids(const QString& sql, const QString& column = QStringLiteral("StaffID")) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql)) << sql.toStdString();
        QList<qint64> ids;
        for (; !rs.AtEnd(); rs.MoveNext()) ids << rs.IntegerValue(column);
        return ids;
    }
    void Confidential(bool on, bool privStaff) {
        EXPECT_TRUE(Data::SetDatabaseParam("StaffConfidential", on ? "1" : "0"));
        Data::Session.PrivStaff = privStaff;
    }

    QPointer<frmReports> w;
    std::unique_ptr<WindowDriver> form;
    QList<Pick> picks;
    QList<qint64> pickedTypes;
    QList<qint64> pickedKinds;
    QList<ReportLaunch::LaunchRecord> launches;
    qsizetype boxesSeen = 0;
    bool savedPrivStaff = false;
};
