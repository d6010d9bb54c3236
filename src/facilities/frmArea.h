// The areas editor: the camp's areas, the named groups its locations lie in.
#pragma once

#include "facilities/frmNamedRecord.h"

class frmArea : public frmNamedRecord<frmArea> {
public:
    explicit frmArea(QWidget* parent = nullptr);

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& AreaID;
    };
    Probe TestProbe();

private:
    qint64 AreaID = 0;  // the area on the form
};
