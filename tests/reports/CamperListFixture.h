// The camper lists' tests: the report season plus requests, tickets and skills, and the text output as lines.
#pragma once

#include "ReportFixture.h"

#include "reports/Reporting_Campers.h"

class CamperListTest : public ReportTest {
protected:
    qint64 AddRequest(qint64 camper, qint64 event, qint64 choice) {
        const qint64 id = Data::AllocItem(RecordCode::CamperRequest);
        EXPECT_NE(id, 0);
        Exec("UPDATE request SET EventID=?, CamperStaffID=?, Choice=? WHERE RequestID=?", {event, camper, choice, id});
        return id;
    }
    void AddSkill(qint64 staff, qint64 act, qint64 permission = 1) {
        const qint64 id = Data::AllocItem(RecordCode::Skill);
        EXPECT_NE(id, 0);
        Exec("UPDATE skill SET StaffID=?, ActID=?, Permission=? WHERE SkillID=?", {staff, act, permission, id});
    }
    QString Select(const QString& sql, qint64 id) {
        Data::RowSet rs;
        EXPECT_TRUE(Data::DBSelect(rs, sql, {id}));
        return rs.StringValue(0);
    }
    QString ActName(qint64 act) { return Select(QStringLiteral("SELECT `Name` FROM act WHERE ActID=?"), act); }
    QString BunkName(qint64 bunk) { return Select(QStringLiteral("SELECT `Name` FROM bunk WHERE BunkID=?"), bunk); }

    // The text output's lines, trailing blanks dropped. A page break of the text file is a line end, a rule of
    // dashes and an empty line; it is dropped whole, so every page's first line is the one its report printed.
    static QStringList Lines(const QString& text) {
        QStringList lines;
        bool afterRule = false;
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("---"))) {
                // The line end before the rule leaves an empty line only where nothing was printed yet.
                if (lines.size() == 1 && lines[0].isEmpty()) lines.clear();
                afterRule = true;
                continue;
            }
            while (line.endsWith(QLatin1Char(' '))) line.chop(1);
            if (afterRule && line.isEmpty()) {
                afterRule = false;
                continue;
            }
            afterRule = false;
            lines << line;
        }
        return lines;
    }
    static QString Joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }
    static const QString kFooter;
};

inline const QString CamperListTest::kFooter = QStringLiteral("Printed Friday, July 4, 2025 3:04:05 PM");
