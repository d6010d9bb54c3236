// The database check and repair: a fixed list of consistency checks of the schedule database, one report line
// per finding; a repair run also deletes or corrects each bad row.
#pragma once

#include "output/ReportParams.h"

#include <QtGlobal>

#include <functional>

class ProgressSink;

namespace Validate {

// The report routine of "Database Errors". Reads "Repair" (a missing key is the caller's fault and throws).
// A repair run needs the administrator and update privileges; without them it shows a box and prints nothing.
void ValidateDB(Surface& g, ReportParams& params, frmErrors* list = nullptr);

// Event groups no event uses: one line with their number; in repair mode they are deleted. The number found
// (0 when a statement fails).
qint64 OrphanGroups(bool repair, Surface& g);

// What a repair of bunk tickets outside their sessions did: the tickets removed, and whether a removal failed
// (the door has told the user; the listing ended there, and the run ends with it).
struct BunkSessionsRepair {
    qint64 removed = 0;
    bool failed = false;
};
// Bunk tickets on days none of the bunk's sessions covers: one line each; in repair mode each is removed. The
// number reported (0 when a select fails).
qint64 BunkSessions(Surface& g, bool repair, BunkSessionsRepair* done = nullptr);

// Where the run shows its progress and status (the main window while its menu runs the check), and the
// immediate repaint after each status change. Without a sink the run shows nothing.
void SetProgressSink(ProgressSink* sink, std::function<void()> repaintNow = {});

}  // namespace Validate
