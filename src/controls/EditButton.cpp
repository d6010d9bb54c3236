#include "controls/EditButton.h"

#include "controls/Images.h"

EditButton::EditButton(QWidget* parent) : PictureButton(parent, Images::pencil1(), Images::pencil2()) {}
