// The staff reports' tests: the season's people replaced by a handful written column by column, and the text
// report's heading and footer on an 80-column page.
#pragma once

#include "reports/ReportFixture.h"

#include <QList>
#include <QStringList>

#include <utility>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class StaffPeopleTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Data::Days.BunkWord = "Cabin";
        Data::Days.UnitWord = "Village";
        Data::Days.CITWord = "CIT";
        Data::Session.PrivStaff = true;
        Exec("DELETE FROM skill");
        Exec("DELETE FROM staff");
        Exec("UPDATE bunk SET Name='Oak' WHERE BunkID=?", {season.bunk[0]});
        Exec("UPDATE unit SET Name='Sr' WHERE UnitID=?", {season.unit[0]});
        Exec("UPDATE dept SET Name='Waterfront', Description='Waterfront Dept' WHERE DeptID=?", {season.dept[0]});
        Exec("UPDATE dept SET Name='Arts', Description='Arts Dept' WHERE DeptID=?", {season.dept[1]});
    }
    void TearDown() override {
        Data::Session.PrivStaff = false;
        ReportTest::TearDown();
    }

    // A new active person, in camp the whole season unless the columns say otherwise.
    qint64 Person(const QList<std::pair<QString, QVariant>>& columns) {
        const qint64 id = Data::AllocItem(RecordCode::Person);
        EXPECT_NE(id, 0);
        QList<std::pair<QString, QVariant>> all{{"StartDate", season.openDate},
                                                {"EndDate", season.openDate.addDays(6)}};
        for (const auto& [column, value] : columns) {
            if (column == "StartDate" || column == "EndDate")
                (column == "StartDate" ? all[0] : all[1]).second = value;
            else
                all.append({column, value});
        }
        QStringList set;
        QVariantList values;
        for (const auto& [column, value] : all) {
            set << column + "=?";
            values << value;
        }
        values << id;
        Exec("UPDATE staff SET " + set.join(", ") + " WHERE StaffID=?", values);
        return id;
    }
    void AddSkill(qint64 staff, qint64 act, qint64 level = 2, qint64 interest = 1, qint64 permission = 0) {
        const qint64 id = Data::AllocItem(RecordCode::Skill);
        EXPECT_NE(id, 0);
        Exec("UPDATE skill SET StaffID=?, ActID=?, Level=?, Interest=?, Permission=? WHERE SkillID=?",
             {staff, act, level, interest, permission, id});
    }

    static QString Spaces(int n) { return QString(n, ' '); }
    static QString Rule() { return "\n" + QString(80, '-') + "\n\n"; }
    // The heading lines centred under the camp's name, then a blank line.
    static QString Heading(const QStringList& lines) {
        QString text = Spaces(34) + "Test Season\n";
        for (const QString& line : lines) text += Spaces((80 - int(line.size())) / 2) + line + "\n";
        return text + "\n";
    }
    // The blank line and the footer line the fixed clock gives, with no line end after it. Not read from the
    // output module: an expectation may be built before the run that sets it.
    static QString Footer() { return "\nPrinted Friday, July 4, 2025 3:04:05 PM"; }
};
