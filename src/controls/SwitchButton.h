// An on/off switch: a rounded track with a round knob, right and green when on.
#pragma once

#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

class SwitchButton : public QWidget {
    Q_OBJECT

public:
    explicit SwitchButton(QWidget* parent = nullptr);
    ~SwitchButton() override;

    // ---- Properties ----
    bool Value() const { return mON; }
    // Stores the value, repaints and raises Action every time, also when nothing changed: windows that load
    // their switches by code rely on their Action handler running.
    void SetValue(bool value);
    bool TwoWay() const { return mTwoWay; }
    // The off position is a second choice (drawn blue) rather than "switched off" (drawn white).
    void SetTwoWay(bool twoWay);
    bool DrawOvalWhenOff() const { return mDrawOvalWhenOff; }
    // Kept for the windows that set it; the drawing does not depend on it.
    void SetDrawOvalWhenOff(bool draw);

    QSize sizeHint() const override;

signals:
    void Action();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Toggle();

    bool mClicked = false;  // armed by a press that was not a contextual click
    bool mON = false;
    bool mTwoWay = false;
    bool mDrawOvalWhenOff = false;
};
