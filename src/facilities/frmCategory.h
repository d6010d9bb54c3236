// The activity categories editor: every activity belongs to one category.
#pragma once

#include "facilities/frmNamedRecord.h"

class frmCategory : public frmNamedRecord<frmCategory> {
public:
    explicit frmCategory(QWidget* parent = nullptr);

    // ---- Properties ----
    qint64 CategoryID = 0;  // the category on the form
};
