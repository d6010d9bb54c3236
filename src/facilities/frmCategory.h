// The activity categories editor: every activity belongs to one category.
#pragma once

#include "facilities/RecordEditorFrame.h"
#include "platform/Form.h"

class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmCategory : public Form<frmCategory>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static frmCategory* ShowWindow();

    explicit frmCategory(QWidget* parent = nullptr);

    // ---- Properties ----
    qint64 CategoryID = 0;  // the category on the form

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstCategory = nullptr;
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
