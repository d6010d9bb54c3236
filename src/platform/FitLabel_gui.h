// A one-line label for a text the program writes while it runs (a status line, a position): a text wider than
// the label is drawn a little smaller, and only what still does not fit is cut, with an ellipsis in its
// middle, the whole text then showing as the label's tooltip. text() always answers the whole text.
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

class QEvent;
class QPaintEvent;

class FitLabel : public QLabel {
public:
    explicit FitLabel(QWidget* parent = nullptr);

    // The text as the label draws it at its width now, and whether that is all of it.
    QString ShownText() const;
    bool Whole() const { return ShownText() == text(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The label's font, made smaller (not below a part of its size still easily read) until the text fits.
    QFont FittedFont() const;
};
