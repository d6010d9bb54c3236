// One camper's schedule on screen: the bunks in session during the active days, a bunk's campers, and the
// chosen camper's schedule drawn by the report engine on the canvas destination.
#pragma once

#include "platform/Form.h"

#include <QImage>
#include <QWidget>

class Canvas;
class ListBox;
class RestartTimer;

class frmCamperView : public Form<frmCamperView, QWidget> {
public:
    // Shows the one viewer, opening it when it is not open.
    static frmCamperView* ShowWindow();

    explicit frmCamperView(QWidget* parent = nullptr);
    ~frmCamperView() override;

    // ---- Controls ----
    ListBox* lstBunks = nullptr;
    ListBox* lstCampers = nullptr;
    Canvas* cvSchedule = nullptr;

    // ---- Events and handlers ----
    void Event_Opening();
    void Event_Closing();
    void lstBunks_SelectionChanged();
    void lstCampers_SelectionChanged();
    void cvSchedule_Paint(QPainter& g);

    // The picture the canvas shows; null while no camper is chosen (the canvas is white then).
    const QImage& Picture() const { return picture_; }
    // Draws the chosen camper's schedule into the picture at the canvas's size now. While another report is
    // open it draws later instead: the pen position is shared.
    void DrawSchedule();

protected:
    void Event_Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 SelectedCamper() const;

    QImage picture_;
    RestartTimer* redraw_ = nullptr;  // a pause in resizing, or a report that held the pen
    bool refilling_ = false;          // the camper list is being refilled: its selection changes draw nothing
};
