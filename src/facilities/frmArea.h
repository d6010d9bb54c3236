// The areas editor: the camp's areas, the named groups its locations lie in.
#pragma once

#include "facilities/frmNamedRecord.h"

class frmArea : public frmNamedRecord<frmArea> {
public:
    explicit frmArea(QWidget* parent = nullptr);

    // ---- Properties ----
    qint64 AreaID = 0;  // the area on the form
};
