// The few ways every window makes its controls, so each window's constructor reads as its control table.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <Qt>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Controls {

// A push button named as the window's table names it. Return belongs to the window's default button alone,
// so no button takes it over by having the focus.
QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent);
// A label; with an alignment it is also centred vertically.
QLabel* MakeLabel(const QString& text, const QString& name, QWidget* parent, Qt::Alignment align = Qt::Alignment());
// A one-line text field; masked for passwords.
QLineEdit* MakeField(const QString& name, QWidget* parent, bool masked = false);
// Widens a combo box's list to its widest row (and its scroll bar), however narrow the box itself: the box calls
// it as its list opens, so rows added since are measured too.
void FitPopupToRows(QComboBox* combo);
// The text a closed popup shows in its field: its current text, ended with "…" where the field is narrower than
// the text, so a cut name never passes for a whole one.
QString ClosedText(const QComboBox* combo);
// Makes a frame the sunken horizontal line between parts of a window; a table's row sets it up with it
// ({&W::Separator1, Kind::Custom<QFrame>, ..., Controls::SeparatorLine}).
void SeparatorLine(QFrame* line);
// A segmented control filling host: a checkable button for each caption, side by side with no gap, one checked
// at a time, ids 0, 1, ... in caption order. The group is named name + "Segments", each button name + its caption
// ("segGender": "segGenderSegments", "segGenderMale"); none takes the focus.
QButtonGroup* MakeSegments(QWidget* host, const QString& name, const QStringList& captions, int minimumWidth);

// A rectangle with rounded corners (cornerSize is the corner's diameter) drawn in the palette's WindowText colour
// and filled with its Window colour, so recolouring it is a palette change, as for any other control.
class RoundRect : public QFrame {
public:
    RoundRect(const QString& name, int cornerSize, int border, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int corner_;
    int border_;
};

}  // namespace Controls
