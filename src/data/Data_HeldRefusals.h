// The refusals a loop over the user's chosen rows tells itself, once it has done the others.
#pragma once

#include <QString>
#include <QStringList>

namespace Data {

// While one lives, the stop box a refused statement or unit would show (the door's refusal with its reason, a
// conflict RunUnit could not get past) is kept instead, message and explanation: a loop over the user's chosen rows
// tells it once it has done the others, naming the row it concerns. A lost connection is told at once as ever.
class HeldRefusals {
public:
    HeldRefusals();
    ~HeldRefusals();
    HeldRefusals(const HeldRefusals&) = delete;
    HeldRefusals& operator=(const HeldRefusals&) = delete;
    // The kept sentences in the order met (a message, then its explanation when there is one).
    const QStringList& Held() const { return held_; }
    void Hold(const QString& message, const QString& explanation);

private:
    HeldRefusals* outer_;
    QStringList held_;
};

}  // namespace Data
