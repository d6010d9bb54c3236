// The label sheets' tests: the season's camper side switched off so each test names its own campers, and runs on
// a recording printer page (72 units to the inch) that keep both the output's trace (pen and page of each bar)
// and the texts as drawn, margins included.
#pragma once

#include "SignupFixture.h"

#include "reports/LabelSheet.h"
#include "reports/Reporting_Labels.h"
#include "support/DrawingRecorder.h"

#include <memory>

class LabelTest : public SignupTest {
protected:
    static constexpr int kPageWidth = 612;
    static constexpr int kPageHeight = 792;

    void SetUp() override {
        SignupTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("UPDATE staff SET Active=0 WHERE StaffType>=10");
        // Short bunk names keep a camper's full sticker text within the sticker's width.
        for (int b = 0; b < season.bunk.size(); ++b)
            Exec("UPDATE bunk SET Name=? WHERE BunkID=?", {QStringLiteral("B%1").arg(b + 1), season.bunk[b]});
        Reporting::gridState.Reset();
    }

    // Season camper i, active, in bunk b (index) with these names and barcode, in camp the whole season.
    qint64 Camper(int i, int b, const QString& first, const QString& last, qint64 barcode,
                  const QString& pName = QString()) {
        const qint64 id = season.camper[i];
        Exec("UPDATE staff SET Active=1, BunkID=?, Firstname=?, Lastname=?, Pname=?, Barcode=? WHERE StaffID=?",
             {season.bunk[b], first, last, pName.isEmpty() ? first.left(1) + last : pName, barcode, id});
        return id;
    }
    QString Bunk(int b) const { return Events::GetBunkName(season.bunk[b]); }
    QString Bunks(std::initializer_list<int> bunks) const {
        QStringList ids;
        for (int b : bunks) ids << QString::number(season.bunk[b]);
        return ids.join(QLatin1Char(','));
    }

    // The run on a recording printer page; what it drew where.
    // A width other than 0 stands for a page narrower than the paper (the screen viewer's ends at the margins).
    Drawing Printed(const Params& params, qint64 orientation = vlp::Orientation::Portrait, int width = 0) {
        auto drawing = std::make_shared<Drawing>();
        const bool landscape = orientation == vlp::Orientation::Landscape;
        const int w = width != 0 ? width : landscape ? kPageHeight : kPageWidth;
        const int h = landscape ? kPageWidth : kPageHeight;
        vlp::SetPrinterOpener([drawing, w, h](bool) { return RecordingSurface(w, h, drawing); });
        Data::Session.PrintTo = vlp::Destination::Printer;
        StartRecording();
        EXPECT_TRUE(vlp::RunReport(QStringLiteral("Labels"), orientation, true, params));
        StopRecording();
        return *drawing;
    }
};
