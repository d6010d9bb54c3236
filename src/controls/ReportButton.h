// The 32 by 32 picture button that starts a report or an action.
#pragma once

#include "controls/PictureButton.h"

class ReportButton : public PictureButton {
    Q_OBJECT

public:
    explicit ReportButton(QWidget* parent = nullptr);
};
