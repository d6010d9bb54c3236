// The picture button with the pencil, for editing (the report chooser's rules).
#pragma once

#include "controls/PictureButton.h"

class EditButton : public PictureButton {
    Q_OBJECT

public:
    explicit EditButton(QWidget* parent = nullptr);
};
