// The report routines that File > Print runs for each kind of grid; tests put recorders in their place.
#pragma once

#include "output/ReportParams.h"
#include "reports/Reporting.h"

namespace FilePrint {

struct Routines {
    ReportRoutine Bunk = Reporting::BunkSchedules;
    ReportRoutine Staff = Reporting::StaffSchedules;
    ReportRoutine Camper = Reporting::CamperSchedules;
    ReportRoutine CamperBunk = Reporting::CamperBunkSchedules;
    ReportRoutine Activity = Reporting::ActivitySchedules;
};

inline Routines& Current() {
    static Routines routines;
    return routines;
}

}  // namespace FilePrint
