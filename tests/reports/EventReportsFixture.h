// The event reports' tests: a day (3) emptied of the season's events, so each case's own events are the only
// ones, and text-file lines built from the columns their pieces start at.
#pragma once

#include "ReportFixture.h"

#include "events/Events.h"

#include <QRegularExpression>

#include <initializer_list>
#include <utility>

class EventReportTest : public ReportTest {
protected:
    static constexpr qint64 kDay = 3;

    void SetUp() override {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Exec("DELETE FROM event WHERE DayOfCamp=3");
    }

    // A text-file line: each piece padded out to its column (a piece must start at or after the pen).
    static QString Cols(std::initializer_list<std::pair<int, QString>> pieces) {
        QString line;
        for (const auto& [column, text] : pieces) {
            EXPECT_LE(line.length(), column) << text.toStdString();
            line += QString(qMax(0, column - int(line.length())), QLatin1Char(' ')) + text;
        }
        return line;
    }
    static QString Centred(const QString& text, int width = 80) {
        return QString((width - int(text.length())) / 2, QLatin1Char(' ')) + text;
    }
    // The page-break rule a text file gets from a new page.
    static QString Rule() { return QStringLiteral("\n") + QString(80, QLatin1Char('-')) + QStringLiteral("\n\n"); }
    static QString Footer() { return QStringLiteral("Printed Friday, July 4, 2025 3:04:05 PM"); }

    void SetChain(qint64 event, qint64 next) { Exec("UPDATE event SET ChainEventID=? WHERE EventID=?", {next, event}); }
    void Hide(qint64 event) { Exec("UPDATE event SET HiddenEvent=1 WHERE EventID=?", {event}); }
    // A staff member's name fields, nickname, veteran and CIT marks and diet.
    void SetStaff(qint64 id, const QString& first, const QString& last, const QString& diet = QString()) {
        Exec("UPDATE staff SET Firstname=?, Lastname=?, Diet=? WHERE StaffID=?",
             {first, last, diet.isNull() ? QStringLiteral("") : diet, id});
    }
    static QStringList Lines(const QString& text) { return text.split(QLatin1Char('\n')); }
};
