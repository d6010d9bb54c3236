// What a job stored, for comparing two forms of the same job line by line: the rows a select gives, the day log's
// change lines written since a mark, and the statements the doors sent in between.
#pragma once

#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "util/Debug.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QVariantList>

namespace JobRecord {

// Every row of the select, its cells joined by commas.
inline QStringList Rows(const QString& sql, const QVariantList& values = {}) {
    Data::RowSet rs;
    EXPECT_TRUE(Data::DBSelect(rs, sql, values));
    QStringList rows;
    for (; !rs.AtEnd(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.ColumnCount(); ++i) cells << rs.StringValue(i);
        rows << cells.join(',');
    }
    return rows;
}

// The day log's change lines from line mark on, each as phase, record code, which record image it carries (an
// insertion its after image, the others their before image) and its text; mark moves past them.
inline QStringList ChangeLines(int& mark) {
    QFile f(Paths::PreferencesFolder() + "/" + Clock::Now().date().toString("yyyyMMdd") + ".log");
    QStringList lines;
    if (!f.open(QIODevice::ReadOnly)) return lines;
    const QStringList all = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : all.mid(mark)) {
        const QStringList fields = line.split('|');
        if (fields.size() < 9 || fields[4] == "10101") continue;
        const QString images =
            fields[3] == "I" ? (fields[6] != "-1" ? "after" : "none") : (fields[5] != "-1" ? "before" : "none");
        lines << fields[3] + " " + fields[4] + " " + images + " " + fields.mid(8).join('|');
    }
    mark = int(all.size());
    return lines;
}

// The statements the doors send while one of these is alive, counted as they are printed (the debug window keeps
// only its newest lines, and gets none while a background job runs: the debug log's sink gets them all).
class Statements {
public:
    Statements() {
        previous_ = Debug::SetLogSink([this](const QString& text) {
            if (previous_) previous_(text);
            if (text.contains(QStringLiteral("Sql: "))) ++count_;
        });
        Data::Session.ShowDebugSQL = true;
    }
    ~Statements() {
        Data::Session.ShowDebugSQL = false;
        Debug::SetLogSink(std::move(previous_));
    }
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;
    int Count() const { return count_; }

private:
    int count_ = 0;
    std::function<void(const QString&)> previous_;
};

}  // namespace JobRecord
