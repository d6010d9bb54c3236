// Up and down arrows beside a number field: two small buttons that never take the focus from the field.
#pragma once

#include <QWidget>

class QToolButton;

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void Up();
    void Down();

private:
    QToolButton* up_;
    QToolButton* down_;
};
