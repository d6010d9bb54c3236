// The areas editor: the camp's areas, the named groups its locations lie in.
#pragma once

#include "facilities/RecordEditorFrame.h"
#include "platform/Form.h"

class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmArea : public Form<frmArea>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmArea* ShowWindow();

    explicit frmArea(QWidget* parent = nullptr);

    // ---- Properties ----
    qint64 AreaID = 0;  // the area on the form

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstArea = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;
};
