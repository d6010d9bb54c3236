// A job's change lines with their record images read in sets: the images are read while the step's rows stand as
// the lines describe them (before a deletion, after an insertion), and the lines are written once the step is
// stored, in the job's order, exactly as LogItem would have written them one by one.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace Log {

class Batch {
public:
    // Reads the images of these rows of one record type now; nothing is read while the day log is closed.
    // False when the read failed (the user has been told).
    bool TakeImages(qint64 code, const QList<qint64>& ids);
    // The same for rows about to be updated: the images a Before entry writes.
    bool TakeBeforeImages(qint64 code, const QList<qint64>& ids);
    // A line to write: as LogItem(phase, code, action, id, text) with phase Before, After or Delete, using the image
    // taken above (a row without one is written as LogItem writes a row it cannot image). A Before entry writes only
    // the before image that the next After line points at, as LogItem does.
    void Add(qint64 phase, qint64 code, const QString& action, qint64 id, const QString& text);
    // A row a step changes more than once has an image for each change: its images are taken into batches of
    // their own (Image gives them back, null when there is none) and each line carries the one it points at, as
    // LogItem would have read it at that moment (for Before, the before image).
    QByteArray Image(qint64 code, qint64 id) const { return images_.value({code, id}); }
    void Add(qint64 phase, qint64 code, const QString& action, qint64 id, const QString& text, const QByteArray& image);
    // Moves the lines of other to the end of these, with the images they use.
    void AddLines(Batch&& other);
    // Moves every line, in its order and with its images, into the batch of the record owner names (one pass over
    // the lines): for a job whose steps are read for all its records at once but logged record by record.
    QHash<qint64, Batch> Split(const std::function<qint64(qint64 code, qint64 id)>& owner);
    // Writes the lines in the order they were added and forgets them.
    void Write();
    bool IsEmpty() const { return lines_.isEmpty(); }

private:
    struct Line {
        qint64 phase;
        qint64 code;
        QString action;
        qint64 id;
        QString text;
        bool own = false;  // carries its image rather than one taken here
        QByteArray image;
    };
    QList<Line> lines_;
    QHash<QPair<qint64, qint64>, QByteArray> images_;
    QHash<QPair<qint64, qint64>, QByteArray> before_;
};

}  // namespace Log
