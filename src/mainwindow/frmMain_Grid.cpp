// Drawing the main window's schedule grid.
#include "mainwindow/frmMain.h"

#include "app/Data_Doors.h"
#include "controls/TabStrip.h"
#include "platform/Canvas.h"

#include <QPainter>
#include <QPixmap>

void frmMain::ClearAllGrids() {
    tabMain->RemoveAllTabs();
    GridRecordID = 0;
    GridItemType = 0;
    UpdateGrid();
}

void frmMain::UpdateGrid() {
    if (Data::FreezeDraw || resizing_) return;
    // A finished picture as the canvas's backdrop: a repaint of the canvas never draws the schedule again.
    QPixmap picture(Grid->size());
    if (!picture.isNull()) {
        picture.fill(Qt::transparent);
        QPainter g(&picture);
        DrawGrid(g);
    }
    Grid->SetBackdrop(picture);
}

// The schedule of the grid's record comes with the grid drawing; until then the grid stays empty.
void frmMain::DrawGrid(QPainter&) {}

QString frmMain::GetColumnHeading(qint64) {
    return QString();
}
