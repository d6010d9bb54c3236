// The activity categories editor: every activity belongs to one category.
#pragma once

#include "facilities/frmNamedRecord.h"

class frmCategory : public frmNamedRecord<frmCategory> {
public:
    explicit frmCategory(QWidget* parent = nullptr);

    // The working state for tests, which read it: the private members themselves, valid while the window lives.
    struct Probe {
        qint64& CategoryID;
    };
    Probe TestProbe();

private:
    qint64 CategoryID = 0;  // the category on the form
};
