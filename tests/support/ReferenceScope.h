// While alive, every launch of a report whose routine the lookup knows runs the lookup's per-record reference form
// instead: the set forms are compared with (tests) and timed against (benchmarks) these.
#pragma once

#include "output/ReportParams.h"
#include "reports/ReportLaunch.h"

#include <QString>

class ReferenceScope {
public:
    using Lookup = ReportRoutine (*)(const QString& routine);
    explicit ReferenceScope(Lookup lookup) {
        ReportLaunch::SetLaunchRecorder([lookup](const ReportLaunch::LaunchRecord& r) {
            if (ReportRoutine form = lookup(r.routine)) r.params->Callback = std::move(form);
        });
    }
    ~ReferenceScope() { ReportLaunch::SetLaunchRecorder({}); }
    ReferenceScope(const ReferenceScope&) = delete;
    ReferenceScope& operator=(const ReferenceScope&) = delete;
};
