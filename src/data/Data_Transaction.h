// One unit of work on the connection: the changes the doors make while it is open are stored together or not at
// all. Part of the Data module.
#pragma once

namespace Data {

// Opened as a scope around the doors' changes. While it is open the doors commit nothing, a lost connection is not
// reconnected (the unit is gone with it) and a door that fails fails the whole unit, so a caller that carries on
// after a failed write still stores none of it. Scopes nest: an inner one joins the outer, which commits.
class Transaction {
public:
    Transaction();
    // Rolls back what was not committed.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Stores the unit; false when nothing was stored (a door failed, the caller refused, or the commit failed —
    // the user has been told of failures). An inner scope answers whether the unit is still sound.
    bool Commit();
    // The caller's own refusal: nothing of the unit is stored.
    void Fail();
    bool Failed() const;

private:
    bool Finish(bool commit);
    bool done_ = false;
};

}  // namespace Data
