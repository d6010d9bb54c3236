#include "facilities/frmArea.h"

#include "app/RecordCodes.h"
#include "platform/ListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmArea* frmArea::ShowWindow() {
    frmArea* w = Instance();
    w->Present();
    return w;
}

frmArea::frmArea(QWidget* parent)
    : Form(parent, {.name = "frmArea",
                    .title = "Areas",
                    .size = {425, 272},
                    .slot = 13,
                    .layoutVersion = 1,
                    .minimum = {425, 272},
                    .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint}),
      RecordEditorFrame(this,
                        {.code = RecordCode::Area,
                         .listQuery = "SELECT `AreaID`,`Name` FROM area ORDER BY `Name`",
                         .nameColumn = "Name",
                         .recordQuery = "SELECT * FROM area WHERE `AreaID`=?",
                         .inUseQuery = "SELECT * FROM loc WHERE `AreaID`=?",
                         .inUseMessage = "This Area cannot be deleted because there are locations in it.",
                         .kindWord = "Area"},
                        AreaID) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    using W = frmArea;
    BuildControls({
        {&W::lblSelect, Kind::Label, "lblSelect", "Select Area:", {20, 7, 151, 17}, LT},
        {&W::lstArea, Kind::ListBox, "lstArea", "", {20, 25, 157, 88}, LTRB, ListStyle},
        {&W::txtName, Kind::Field, "txtName", "", {204, 42, 201, 22}, TR},
        {&W::cmdOK, Kind::Button, "cmdOK", "OK", {55, 230, 80, 22}, LB},
        {&W::cmdApply, Kind::Button, "cmdApply", "Apply", {172, 230, 80, 22}, LB},
        {&W::cmdCancel, Kind::Button, "cmdCancel", "Cancel", {289, 230, 80, 22}, LB},
        {&W::cmdAdd, Kind::Button, "cmdAdd", "Add", {20, 196, 65, 22}, LB},
        {&W::cmdDelete, Kind::Button, "cmdDelete", "Delete", {112, 196, 65, 22}, LB},
        {&W::RectUpdate, UpdateBox, "RectUpdate", "", {20, 126, 157, 51}, LB},
        {&W::UpdateInfo, Kind::Label, "UpdateInfo", "", {26, 135, 145, 34}, LB, UpdateInfoStyle},
        {&W::StaticText2, Kind::Label, "StaticText2", "Name:", {204, 25, 100, 17}, TR},
    });
    SetDefaultButton(cmdOK);
    SetEscapeHandler(&W::cmdCancel_Action);
    AttachFrame({lstArea, txtName, UpdateInfo, cmdOK, cmdApply, cmdCancel, cmdAdd, cmdDelete});
    Event_Open();
}
