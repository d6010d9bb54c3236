/*
 * Supplies only the two pictures; painting and clicking are left to PictureButton.
 */
#include "controls/ReportButton.h"

#include "controls/Images.h"

ReportButton::ReportButton(QWidget* parent) : PictureButton(parent, Images::report1(), Images::report2()) {}
