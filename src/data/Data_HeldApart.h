// Side effects held apart from a unit of work, for jobs that put them back in the order of their records. Part of
// the Data module.
#pragma once

#include <functional>
#include <vector>

namespace Data {

// Side effects held apart: while one is open, what AfterCommit is given waits in it instead of the unit, so that a
// job that makes them in sets can put each record's back in the order of its records, as the job done record by
// record makes them. What was not taken goes on to the unit when it closes.
using HeldWork = std::vector<std::function<void()>>;
class HeldApart {
public:
    HeldApart();
    ~HeldApart();
    HeldApart(const HeldApart&) = delete;
    HeldApart& operator=(const HeldApart&) = delete;
    // What was held since it opened, or since the last Take.
    HeldWork Take();

private:
    HeldWork* outer_;
    HeldWork held_;
};
// Taken work, held again in its order as AfterCommit holds it.
void Hold(HeldWork work);

}  // namespace Data
