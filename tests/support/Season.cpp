/*
 * Fills a fresh schedule database with a generated season and leaves the program connected to it.
 * BuildSeason draws keys from one counter, notes them in the Season that tests read, and hands the
 * rows to one Inserter per table, which batches them and sends the remainder when its block ends.
 * A key must be drawn before a row can name it, so the order of the blocks matters. With the rows
 * in, it stores the database parameters, connects, and sets the session, the day range and the
 * clock. BunkEvent later finds events by arithmetic alone and so depends on the order in which
 * BuildSeason appended them.
 */
#include "support/Season.h"
#include "data/Data_Schema.h"

#include "app/App.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "data/Data_Calendar.h"
#include "data/Data_Records.h"
#include "app/Data_Connect.h"
#include "platform/Clock.h"
#include "schema/BackupRestore.h"
#include "support/ScriptedUi.h"
#include "data/Data_Transaction.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Rows are sent in multi-row inserts. The builder's own numbers stand in the text, everything else is bound;
// the server takes at most 65,535 bound values a statement.
constexpr qsizetype kMaxBoundPerStatement = 30000;
// Narrow rows reach this limit first: at one bound value a row, 4,000 rows bind only 4,000 values.
// Wide rows are cut off by kMaxBoundPerStatement instead.
constexpr qsizetype kMaxRowsPerStatement = 4000;

// Field types whose default may stand in the statement text as a number. A default of another type
// is bound, even when it happens to read as a number.
bool IsNumberKind(qint64 fieldType) {
    return fieldType == 2 || fieldType == 3 || fieldType == 8 || fieldType == 32 || fieldType == 33;
}

// Only these four integer types are written into the text by Add. Strings and dates, but also bool
// and double, are bound.
bool IsWholeNumber(const QVariant& value) {
    const int type = value.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
           type == QMetaType::ULongLong;
}

// Collects the rows of one record table and writes them a few thousand at a time. A row names the values of
// the columns given; every other schema column gets its schema default, as allocation would give it, and the
// row-version columns are added.
class Inserter {
public:
    // Prepares once what is the same for every row: head_ with the column names, and tail_ with
    // tailValues_ for the columns the caller leaves out. The names, the pieces of tail_ and the
    // bound tail values must be appended in the same order, or values land in the wrong columns.
    Inserter(qint64 code, const QStringList& columns, qint64 user, QDateTime stamp)
        : table_(Data::GetTableName(code)), given_(columns.size()) {
        // A failed EXPECT marks the test as failed but does not stop the constructor.
        EXPECT_FALSE(table_.isEmpty()) << code;
        const Data::FieldTable& fields = Data::Fields;
        QStringList names = columns;
        for (qint64 slot = 1; slot < Data::FieldTable::kSlots; ++slot) {
            // The field table is indexed by the record code less 10000, so code 10017 reads table
            // 17. Slots are counted from 1.
            const Data::FieldInfo& f = fields(code - 10000, slot);
            // MySQL ignores case in column names, so the comparison must too; a column listed
            // twice would make the server reject the insert.
            if (!f.InUse || columns.contains(f.FieldName, Qt::CaseInsensitive)) continue;
            names << f.FieldName;
            bool number = false;
            // Only the flag matters here. Text that is not a whole number, the empty string
            // included, leaves it false, and the default is then bound.
            f.DefaultValue.toLongLong(&number);
            if (IsNumberKind(f.FieldType) && number) {
                tail_ += QLatin1Char(',') + f.DefaultValue;
            } else {
                // Each question mark added to tail_ needs its value added to tailValues_ at the
                // same moment, since the two are matched by position.
                tail_ += QStringLiteral(",?");
                tailValues_ << f.DefaultValue;
            }
        }
        names << QStringLiteral("UpdateBy") << QStringLiteral("UpdateDate") << QStringLiteral("Seq");
        // Closes the row: the user's ID as text, the stamp as the last bound value, and 0 for Seq.
        // The opening parenthesis comes from Add.
        tail_ += QLatin1Char(',') + QString::number(user) + QStringLiteral(",?,0)");
        tailValues_ << stamp;
        head_ = QStringLiteral("INSERT INTO `") + table_ + QStringLiteral("` (`") + names.join(QStringLiteral("`,`")) +
                QStringLiteral("`) VALUES ");
    }
    // Rows still waiting are sent when the Inserter goes out of scope. The blocks in BuildSeason
    // exist for this: a table's rows are certain to have been sent only after its block has
    // closed.
    ~Inserter() { Flush(); }
    // A copy would hold the same waiting rows and send them a second time from its own destructor.
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;

    // Takes the values in the order of the columns given to the constructor. The row may stay in
    // memory until a later Flush, so a failing insert shows up there and not at the Add that
    // caused it.
    void Add(const QVariantList& values) {
        EXPECT_EQ(values.size(), given_) << table_.toStdString();
        // The first row of a statement brings the INSERT head with it, later ones only a comma.
        sql_ += rows_ == 0 ? head_ + QLatin1Char('(') : QStringLiteral(",(");
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0) sql_ += QLatin1Char(',');
            if (IsWholeNumber(values[i])) {
                sql_ += QString::number(values[i].toLongLong());
            } else {
                sql_ += QLatin1Char('?');
                bound_ << values[i];
            }
        }
        sql_ += tail_;
        // The tail's values follow the row's own, just as its question marks do in the text.
        bound_ += tailValues_;
        // The check keeps room for one more row at its widest, with every given value bound. With
        // 14 given columns and one tail value, 15 places stay free, so the batch goes out once
        // more than 29,985 values are bound.
        if (++rows_ >= kMaxRowsPerStatement || bound_.size() + given_ + tailValues_.size() > kMaxBoundPerStatement)
            Flush();
    }

    // Sends the waiting rows as one statement. With nothing waiting it does nothing, so the
    // destructor may run right after Add has flushed.
    void Flush() {
        if (rows_ == 0) return;
        EXPECT_TRUE(Data::RunUnit("The season's rows", [&] { return Data::DBExecute(sql_, bound_); }))
            << "Season rows of " << table_.toStdString();
        // The batch is dropped whether or not the statement succeeded; a failure is reported but
        // not tried again. Setting rows_ to 0 makes the next Add start with head_.
        sql_.clear();
        bound_.clear();
        rows_ = 0;
    }

private:
    QString table_;
    // How many values each row must bring; also the most that a row can bind besides its tail.
    qsizetype given_;
    QString head_;
    QString tail_;  // the defaults and the row version, closing the row
    // One value for each question mark in tail_, in the same order, added to bound_ anew for every
    // row.
    QVariantList tailValues_;
    // The statement as built so far; bound_ holds the values for its question marks and rows_
    // counts its rows.
    QString sql_;
    QVariantList bound_;
    qsizetype rows_ = 0;
};

// The result is a string, so Inserter binds it. An invalid date gives an empty string.
QString Sql(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// In the last activity period 60 bunk events and 20 signup events need 80 of the 120
// activity-locations, so none is used twice at a time. Over 56 days this makes 23,520 bunk events
// and 57,120 camper tickets.
SeasonSize SeasonSize::Big() {
    SeasonSize s;
    s.weeks = 8;
    s.activityPeriods = 7;  // and the meal: 8 periods
    s.units = 8;
    s.bunks = 60;
    s.counselorsPerBunk = 2;
    s.campersPerBunk = 17;  // 1,020 campers
    s.cits = 30;
    s.specialists = 120;  // with counselors and default staff about 250 staff
    s.activities = 40;
    s.actLocs = 120;
    s.signupEvents = 20;
    return s;
}

qint64 Season::BunkEvent(int b, int d, int p) const {
    // Must match the day limit BuildSeason uses for bunk events: a negative setting means every
    // day, and a larger one than the season is cut to its length.
    const int scheduled = size.scheduledDays < 0 ? days : std::min(size.scheduledDays, days);
    const qsizetype bunks = bunk.size();
    const qsizetype periods = activityPeriod.size();
    if (b < 0 || b >= bunks || d < 0 || d >= scheduled || p < 0 || p >= periods) return 0;
    // Days are outermost, then periods, then bunks. With 4 bunks and 3 activity periods, bunk 1 on
    // day 2 in period 1 is at (2 * 3 + 1) * 4 + 1 = 29.
    const qsizetype at = (qsizetype(d) * periods + p) * bunks + b;
    // The list is empty when the season has no activity-locations, since no bunk events are made
    // then; the answer is 0 in that case too.
    return at < bunkEvent.size() ? bunkEvent[at] : 0;
}

const Season& SeasonTest::BuildSeason(const SeasonSize& size) {
    const QDateTime now(size.openDate, QTime(12, 0));
    // Starts from an empty Season, because everything below appends; a second call would otherwise
    // mix old keys with new ones.
    season = Season{};
    season.size = size;
    season.openDate = size.openDate;
    season.days = size.weeks * 7;
    season.dbid = QStringLiteral("season-") + dbName;
    // Has to come before the first insert: the ID it returns is written as UpdateBy in every row.
    season.admin = InitScheduleDatabase(now);

    // Lives until the end of the function, where the last check expects that no message box was
    // shown meanwhile.
    ScriptedUi ui;
    const qint64 user = season.admin;
    const QDateTime stamp = now;
    qint64 next = 1;  // one counter for every table: no two rows of the season share a key
    Season& s = season;
    // Day 0 is the opening date itself, so a one-week season opened on June 28 ends on July 4.
    const QDate lastDate = s.openDate.addDays(s.days - 1);

    // Periods: the meal comes after the first activity period.
    {
        Inserter rows(10017, {"PeriodID", "Name", "PeriodType", "DisplayOrder"}, user, stamp);
        int order = 0;
        for (int p = 0; p < size.activityPeriods; ++p) {
            const qint64 id = next++;
            rows.Add({id, QStringLiteral("Period %1").arg(p + 1), 1, ++order});
            s.period << id;
            s.activityPeriod << id;
            // With three activity periods the keys run 1, 2 (the meal), 3, 4, in display order.
            // With none there is no meal period either, and mealPeriod stays 0.
            if (p == 0) {
                s.mealPeriod = next++;
                rows.Add({s.mealPeriod, QStringLiteral("Lunch"), 2, ++order});
                s.period << s.mealPeriod;
            }
        }
    }

    // Departments, activities, locations, activity-locations.
    {
        Inserter rows(10001, {"DeptID", "Name", "Description"}, user, stamp);
        for (const char* name : {"Waterfront", "Arts"}) {
            s.dept << next++;
            rows.Add({s.dept.back(), QString::fromLatin1(name), QString::fromLatin1(name)});
        }
    }
    {
        Inserter rows(
            10003,
            {"ActID", "Name", "SignupName", "NameOnSchedules", "Abbrev", "Description", "SignupDescription", "DeptID",
             "MinStaff", "MinCampers", "MaxCampers", "TargetCampers", "MaxCampersHardLimit", "PermissionRequired"},
            user, stamp);
        const auto add = [&](qint64 id, const QString& name, const QString& abbrev, qint64 dept, int minStaff,
                             int minCampers, int maxCampers, int target, int hard, int permission) {
            // The one name fills five columns: the three names and both descriptions.
            rows.Add({id, name, name, name, abbrev, name, name, dept, minStaff, minCampers, maxCampers, target, hard,
                      permission});
        };
        for (int a = 0; a < size.activities; ++a) {
            const qint64 id = next++;
            s.activity << id;
            // The camper limits of Swim and Climbing are written out again in addEvent below;
            // change both places together.
            if (a == 0)
                add(id, QStringLiteral("Swim"), QStringLiteral("SWM"), s.dept[0], 2, 4, 12, 8, 1, 0);
            else if (a == 1)
                add(id, QStringLiteral("Climbing"), QStringLiteral("CLM"), s.dept[0], 1, 2, 6, 4, 0, 1);
            else
                add(id, QStringLiteral("Activity %1").arg(a + 1), QStringLiteral("A%1").arg(a + 1), s.dept[1], 0, 0, 0,
                    0, 0, 0);
        }
        // Kept out of s.activity, so tests that go through the activities do not meet it and
        // looking it up there finds nothing.
        s.diningActivity = next++;
        add(s.diningActivity, QStringLiteral("Dining"), QStringLiteral("DIN"), 0, 0, 0, 0, 0, 0, 0);
    }
    {
        Inserter locs(10004, {"LocID", "Name"}, user, stamp);
        Inserter actLocs(10011, {"ActLocID", "Name", "ActID", "LocID"}, user, stamp);
        for (int i = 0; i < size.actLocs; ++i) {
            const qint64 loc = next++;
            const qint64 actLoc = next++;
            // Goes round the activities: with 4 activities, the fifth place belongs to activity 0
            // again. Without activities the place carries 0.
            const qint64 act = s.activity.isEmpty() ? 0 : s.activity[i % s.activity.size()];
            locs.Add({loc, QStringLiteral("Location %1").arg(i + 1)});
            actLocs.Add({actLoc, QStringLiteral("Place %1").arg(i + 1), act, loc});
            s.location << loc;
            s.actLoc << actLoc;
            s.actLocActivity << act;
        }
        // The hall and its activity-location are not added to the lists, so the rotation of bunk
        // and signup events never lands on them.
        const qint64 hall = next++;
        s.diningActLoc = next++;
        locs.Add({hall, QStringLiteral("Dining Hall")});
        actLocs.Add({s.diningActLoc, QStringLiteral("Dining Hall"), s.diningActivity, hall});
    }

    // Event types.
    {
        Inserter rows(10007, {"ETypeID", "Name", "NameOnBunkSched", "Description", "CamperSignup", "Overlay"}, user,
                      stamp);
        // The key is written through the reference into the Season field named by the caller.
        const auto add = [&](qint64& id, const QString& name, int signup, int overlay) {
            id = next++;
            rows.Add({id, name, name, name, signup, overlay});
        };
        add(s.etypeActivity, QStringLiteral("Activity"), 0, 0);
        add(s.etypeTrip, QStringLiteral("Trip"), 0, 1);
        add(s.etypeSignup, QStringLiteral("Signup"), 1, 0);
        add(s.etypeMeal, QStringLiteral("Meal"), 0, 0);
    }

    // Units and bunks; the persons are numbered now so units can name their default staff.
    for (int u = 0; u < size.units; ++u) s.unit << next++;
    for (int b = 0; b < size.bunks; ++b) {
        s.bunk << next++;
        // Multiplying before dividing gives runs of neighbouring bunks: 5 bunks over 2 units yield
        // units 0, 0, 0, 1, 1.
        s.bunkUnit << (s.unit.isEmpty() ? 0 : s.unit[qsizetype(b) * s.unit.size() / size.bunks]);
    }
    // Only the keys are drawn here; the person rows follow further down and must use these same
    // keys.
    for (int u = 0; u < size.units; ++u) s.unitDefaultStaff << next++;
    s.defaultStaff = next++;
    {
        Inserter rows(10015, {"UnitID", "Name", "DefaultStaffID", "DisplayOrder"}, user, stamp);
        for (int u = 0; u < size.units; ++u)
            rows.Add({s.unit[u], QStringLiteral("Unit %1").arg(u + 1), s.unitDefaultStaff[u], u + 1});
    }
    {
        Inserter rows(10005, {"BunkID", "Name", "Description", "ExternalName", "UnitID", "DisplayOrder"}, user, stamp);
        for (int b = 0; b < size.bunks; ++b) {
            const QString name = QStringLiteral("Bunk %1").arg(b + 1);
            rows.Add({s.bunk[b], name, name, name, s.bunkUnit[b], b + 1});
        }
    }

    // Sessions.
    {
        s.session << next++;
        Inserter rows(10048, {"SessionID", "Name", "DisplayOrder", "WeekBegin", "WeekEnd", "DayBegin", "DayEnd"}, user,
                      stamp);
        // Weeks count from 1 but days from 0, so a one-week season covers week 1 to 1 and day 0 to
        // 6.
        rows.Add({s.session[0], QStringLiteral("Full Season"), 1, 1, size.weeks, 0, s.days - 1});
    }
    {
        Inserter rows(10049, {"BSID", "BunkID", "SessionID"}, user, stamp);
        for (int b = 0; b < size.bunks; ++b) {
            s.bunkSession << next++;
            rows.Add({s.bunkSession.back(), s.bunk[b], s.session[0]});
        }
    }

    // Persons. Everybody is active and in camp the whole season and has a barcode.
    {
        Inserter rows(10002,
                      {"StaffID", "Active", "StaffType", "Dept1ID", "UnitID", "BunkID", "Gender", "Firstname",
                       "Lastname", "Pname", "StartDate", "EndDate", "BirthDate", "Barcode"},
                      user, stamp);
        qint64 barcode = 1000;
        const auto add = [&](qint64 id, int kind, qint64 dept, qint64 unitID, qint64 bunkID, const QString& first,
                             const QString& last, const QDate& born) {
            // Gender alternates with the key's parity. Pname is the first initial, a dot and the
            // last name, cut to 20 characters, and is not unique: Coun1 and Camper1 of Bunk1 are
            // both "C.Bunk1". Barcodes are unique and begin at 1001.
            rows.Add({id, 1, kind, dept, unitID, bunkID, int(id % 2) + 1, first, last,
                      (first.left(1) + QLatin1Char('.') + last).left(20), Sql(s.openDate), Sql(lastDate), Sql(born),
                      ++barcode});
        };
        const QDate staffBorn(2000, 3, 14);
        const QDate camperBorn(2013, 7, 4);
        for (int u = 0; u < size.units; ++u)
            add(s.unitDefaultStaff[u], 6, 0, s.unit[u], 0, QStringLiteral("Unit%1").arg(u + 1),
                QStringLiteral("Default"), staffBorn);
        add(s.defaultStaff, 6, 0, 0, 0, QStringLiteral("Camp"), QStringLiteral("Default"), staffBorn);
        for (int b = 0; b < size.bunks; ++b) {
            for (int c = 0; c < size.counselorsPerBunk; ++c) {
                s.counselor << next++;
                s.counselorBunk << s.bunk[b];
                add(s.counselor.back(), 1, 0, s.bunkUnit[b], s.bunk[b], QStringLiteral("Coun%1").arg(c + 1),
                    QStringLiteral("Bunk%1").arg(b + 1), staffBorn);
            }
        }
        for (int i = 0; i < size.cits; ++i) {
            // Without bunks the index is -1, which avoids dividing by zero and leaves the CIT with
            // neither unit nor bunk.
            const int b = size.bunks > 0 ? i % size.bunks : -1;
            s.cit << next++;
            s.citBunk << (b < 0 ? 0 : s.bunk[b]);
            add(s.cit.back(), 12, 0, b < 0 ? 0 : s.bunkUnit[b], s.citBunk.back(), QStringLiteral("Cit%1").arg(i + 1),
                QStringLiteral("Trainee"), camperBorn.addYears(-3));
        }
        for (int i = 0; i < size.specialists; ++i) {
            s.specialist << next++;
            add(s.specialist.back(), 5, s.dept.isEmpty() ? 0 : s.dept[i % s.dept.size()], 0, 0,
                QStringLiteral("Spec%1").arg(i + 1), QStringLiteral("Specialist"), staffBorn);
        }
        for (int b = 0; b < size.bunks; ++b) {
            for (int c = 0; c < size.campersPerBunk; ++c) {
                s.camper << next++;
                s.camperBunk << s.bunk[b];
                // Birth dates move on by a day per camper and a week per bunk, so they repeat
                // across bunks once a bunk has more than 7 campers.
                add(s.camper.back(), 14, 0, s.bunkUnit[b], s.bunk[b], QStringLiteral("Camper%1").arg(c + 1),
                    QStringLiteral("Bunk%1").arg(b + 1), camperBorn.addDays(b * 7 + c));
            }
        }
    }

    // Counselors may lead the activity that asks for a permission.
    if (s.activity.size() > 1) {
        Inserter rows(10012, {"SkillID", "StaffID", "ActID", "Level", "Interest", "Permission"}, user, stamp);
        for (const qint64 person : s.counselor) rows.Add({next++, person, s.activity[1], 1, 1, 1});
    }

    // Events and their tickets.
    {
        // The four Inserters fill up and flush independently, so tickets may reach the server
        // before the events they name.
        Inserter events(10006,
                        {"EventID", "ActID", "ActLocID", "ETypeID", "DayOfCamp", "Week", "Day", "PeriodID",
                         "MinCampers", "MaxCampers", "TargetCampers"},
                        user, stamp);
        Inserter btkts(10019, {"BtktID", "EventID", "BunkID"}, user, stamp);
        Inserter stkts(10018, {"StktID", "EventID", "StaffID", "Level"}, user, stamp);
        Inserter ctkts(10028, {"CtktID", "EventID", "CamperStaffID", "Choice", "AutoSched"}, user, stamp);
        const int scheduled = size.scheduledDays < 0 ? s.days : std::min(size.scheduledDays, s.days);
        const qsizetype actLocs = s.actLoc.size();
        // A negative index stands for the dining place; any other must be a valid index into
        // s.actLoc.
        const auto addEvent = [&](int day, qint64 period, qsizetype actLocIndex, qint64 etype) {
            const qint64 id = next++;
            const qint64 act = actLocIndex < 0 ? s.diningActivity : s.actLocActivity[actLocIndex];
            const qint64 actLoc = actLocIndex < 0 ? s.diningActLoc : s.actLoc[actLocIndex];
            // The signup events carry the activity's camper limits, as the event editor copies them.
            const int a = int(s.activity.indexOf(act));
            const bool limited = etype == s.etypeSignup && (a == 0 || a == 1);
            // Weeks run from the opening day, weekdays from Sunday. With the default Saturday
            // opening, day 0 is week 1, weekday 7, and day 1 is still week 1 but weekday 1.
            events.Add({id, act, actLoc, etype, day, s.WeekOf(day), s.WeekdayOf(day), period,
                        limited ? (a == 0 ? 4 : 2) : 0, limited ? (a == 0 ? 12 : 6) : 0,
                        limited ? (a == 0 ? 8 : 4) : 0});
            return id;
        };
        for (int d = 0; d < s.days; ++d) {
            // Made before the check for scheduled days, so days without bunk events have their
            // meal as well.
            const qint64 meal = addEvent(d, s.mealPeriod, -1, s.etypeMeal);
            s.mealEvent << meal;
            stkts.Add({next++, meal, s.defaultStaff, 1});
            if (d >= scheduled || actLocs == 0) continue;
            for (int p = 0; p < s.activityPeriod.size(); ++p) {
                for (int b = 0; b < size.bunks; ++b) {
                    // Each bunk moves one place on with every period and every day. With 4 places,
                    // bunk 3 has place 3 in the first period of day 0 and place 0 in the second.
                    const qint64 ev = addEvent(d, s.activityPeriod[p], (b + d + p) % actLocs, s.etypeActivity);
                    // BunkEvent computes positions from this append order; changing the nesting of
                    // the loops means changing its formula.
                    s.bunkEvent << ev;
                    btkts.Add({next++, ev, s.bunk[b]});
                }
            }
        }
        // Signup events fill the last activity period; every camper holds a ticket on one of them each day.
        if (size.signupEvents > 0 && !s.activityPeriod.isEmpty() && actLocs > 0) {
            const int p = int(s.activityPeriod.size()) - 1;
            // Runs over the whole season and does not heed scheduledDays.
            for (int d = 0; d < s.days; ++d) {
                QVector<qint64> today;
                for (int e = 0; e < size.signupEvents; ++e) {
                    // Starts one place after the last bunk's, so signup events stay clear of the
                    // bunk events as long as bunks and signup events together do not exceed the
                    // activity-locations. Beyond that, places are shared.
                    const qint64 ev =
                        addEvent(d, s.activityPeriod[p], (size.bunks + e + d + p) % actLocs, s.etypeSignup);
                    today << ev;
                    s.signupEvent << ev;
                    const QVector<qint64>& leaders = s.specialist.isEmpty() ? s.counselor : s.specialist;
                    // Goes on through the leaders from day to day. With 20 events a day and 120
                    // specialists, each leads once every six days; nobody leads two on one day
                    // unless there are more events than leaders.
                    if (!leaders.isEmpty())
                        stkts.Add({next++, ev, leaders[(d * size.signupEvents + e) % leaders.size()], 1});
                }
                // Campers are dealt out in turn and move to the next event each day. In the big
                // season 1,020 campers over 20 events make 51 on each, whatever camper limits the
                // event carries.
                for (qsizetype c = 0; c < s.camper.size(); ++c)
                    ctkts.Add({next++, today[(c + d) % today.size()], s.camper[c], 1, 101});
            }
        }
    }

    // The season's calendar and default staff, then the connection, as a user's computer would hold it.
    for (const auto& [name, value] : {std::pair<QString, QString>{"OpenDate", Sql(s.openDate)},
                                      {"MaxWeek", QString::number(size.weeks)},
                                      {"MaxDay", QString::number(s.days - 1)},
                                      {"PublishWeekBegin", QStringLiteral("1")},
                                      {"PublishWeekEnd", QString::number(size.weeks)},
                                      {"PublishDateBegin", Sql(s.openDate)},
                                      {"PublishDateEnd", Sql(lastDate)},
                                      {"DefaultStaff", QString::number(s.defaultStaff)},
                                      {"DBID", s.dbid},
                                      {"CampName", QStringLiteral("Camp Test")},
                                      {"DatabaseTitle", QStringLiteral("Test Season")},
                                      {"CAL2Word", QStringLiteral("Roamer")},
                                      {"StktLevel1Word", QStringLiteral("Lead")},
                                      {"StktLevel2Word", QStringLiteral("Assist")},
                                      {"StktLevel3Word", QStringLiteral("Trainee")},
                                      {"StktLevel1Indicator", QStringLiteral("")},
                                      {"StktLevel2Indicator", QStringLiteral("+")},
                                      {"StktLevel3Indicator", QStringLiteral("~")}})
        EXPECT_TRUE(Data::SetDatabaseParam(name, value));

    const MySQL::ConnectionSettings settings = TestDb::Settings(dbName);
    // The entry's position and the index set below must agree, as the index names the entry in
    // use.
    App::DatabaseConnection[1] = App::StoreConnection(
        {"Test", settings.host, QString::number(settings.port), settings.user, settings.password, settings.database});
    App::DatabaseConnectionIndex = 1;
    App::DatabaseCAFile = settings.caFile;
    // Comes after the parameters are stored and the connection is registered, since it opens the
    // schedule they describe.
    EXPECT_TRUE(Data::ConnectToData());

    // The administrator is logged in and works on the whole season.
    Data::Session.CurUser = s.admin;
    // The rights are set directly in the session; no login is run.
    Data::Session.PrivAdmin = Data::Session.PrivPrint = Data::Session.PrivUpdate = Data::Session.PrivStaff =
        Data::Session.PrivActivity = true;
    Data::Session.PrivPermission = Data::Session.PrivSetWeeks = true;
    // Days count from 0 and weeks from 1, the same ranges as in the session row.
    Data::Days.DayBegin = 0;
    Data::Days.DayEnd = s.days - 1;
    Data::Days.WeekBegin = 1;
    Data::Days.WeekEnd = size.weeks;
    // The time is captured by value because the clock source outlives this function; a reference
    // would dangle.
    Clock::SetSource([now] { return now; });
    EXPECT_TRUE(ui.Boxes().isEmpty()) << ui.Messages().join('\n').toStdString();
    return season;
}
