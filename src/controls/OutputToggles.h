// The toolbar's output destination and orientation toggles, shared by the office and the medical main windows.
#pragma once

#include <QtGlobal>

class BevelButton;
class QObject;

struct OutputToggles {
    BevelButton* printer;
    BevelButton* screen;
    BevelButton* text;
    BevelButton* csv;
    BevelButton* pdf;
    BevelButton* autoOrient;
    BevelButton* portrait;
    BevelButton* landscape;

    // Presses the toggles that match Data::Session.PrintTo and Globals::Print.PreferredOrientation. A destination
    // without a toggle (a single report's own) becomes the screen viewer.
    void Show() const;
    // A click on a destination or orientation toggle: every toggle of its group is set explicitly, so a click on
    // the pressed one leaves it pressed.
    void SetDestination(qint64 printTo) const;
    void SetOrientation(qint64 orientation) const;
    // Makes each toggle's click set its destination or orientation, for as long as context lives.
    void Connect(QObject* context) const;
};
