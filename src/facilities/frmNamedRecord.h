// The editor of records that are a name alone (areas, activity categories): one layout and one frame, each window
// bringing its words and its store.
#pragma once

#include "facilities/NamedRecordStore.h"
#include "controls/RecordEditorFrame_gui.h"
#include "platform/Form.h"
#include "platform/ListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// What tells the two windows apart.
struct NamedRecordWords {
    QString name;      // the window's object name: "frmArea"
    QString title;     // "Areas"
    qint64 slot = -1;  // its geometry slot
    QString select;    // the list's label: "Select Area:"
    QString listName;  // the list's object name: "lstArea"
    qint64 code = 0;   // the record type
    QString inUseMessage;
    QString kindWord;  // "Area" in "Really delete Area ...?"
};

template <class W>
class frmNamedRecord : public Form<W>, public RecordEditorFrame {
public:
    // Shows the one window, opening it when it is not open.
    static W* ShowWindow() {
        W* w = Form<W>::Instance();
        w->Present();
        return w;
    }

    // ---- Controls ----
    QLabel* lblSelect = nullptr;
    ListBox* lstRecords = nullptr;
    Controls::RoundRect* RectUpdate = nullptr;
    QLabel* UpdateInfo = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    frmNamedRecord(QWidget* parent, const NamedRecordWords& words, const Facilities::NamedRecordStore& store,
                   qint64& key)
        : Form<W>(parent, {.name = words.name,
                           .title = words.title,
                           .size = {425, 272},
                           .slot = words.slot,
                           .layoutVersion = 1,
                           .minimum = {425, 272},
                           .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint}),
          RecordEditorFrame(this,
                            WithTable({.code = words.code,
                                       .nameColumn = "Name",
                                       .inUseMessage = words.inUseMessage,
                                       .kindWord = words.kindWord},
                                      store.Table()),
                            key),
          words_(words) {}

    // Run from the window's own constructor, once the window is whole: the table fills its members.
    void Build() {
        this->setMaximumSize(32000, 32000);
        using namespace Anchor;
        this->BuildControls({
            {M(&frmNamedRecord::lblSelect), Kind::Label, "lblSelect", words_.select, {20, 7, 151, 17}, LT},
            {M(&frmNamedRecord::lstRecords), Kind::ListBox, words_.listName, "", {20, 25, 157, 88}, LTRB, ListStyle},
            {M(&frmNamedRecord::txtName), Kind::Field, "txtName", "", {204, 42, 201, 22}, TR},
            {M(&frmNamedRecord::cmdOK), Kind::Button, "cmdOK", "OK", {55, 230, 80, 22}, LB},
            {M(&frmNamedRecord::cmdApply), Kind::Button, "cmdApply", "Apply", {172, 230, 80, 22}, LB},
            {M(&frmNamedRecord::cmdCancel), Kind::Button, "cmdCancel", "Cancel", {289, 230, 80, 22}, LB},
            {M(&frmNamedRecord::cmdAdd), Kind::Button, "cmdAdd", "Add", {20, 196, 65, 22}, LB},
            {M(&frmNamedRecord::cmdDelete), Kind::Button, "cmdDelete", "Delete", {112, 196, 65, 22}, LB},
            {M(&frmNamedRecord::RectUpdate), UpdateBox, "RectUpdate", "", {20, 126, 157, 51}, LB},
            {M(&frmNamedRecord::UpdateInfo), Kind::Label, "UpdateInfo", "", {26, 135, 145, 34}, LB, UpdateInfoStyle},
            {M(&frmNamedRecord::StaticText2), Kind::Label, "StaticText2", "Name:", {204, 25, 100, 17}, TR},
        });
        this->SetDefaultButton(cmdOK);
        this->SetEscapeHandler(&W::cmdCancel_Action);
        AttachFrame({lstRecords, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
        Event_Open();
    }

private:
    // The control table names the window's members; these are its base's.
    template <class T>
    static T* W::*M(T* frmNamedRecord::*member) {
        return member;
    }

    NamedRecordWords words_;
};
