#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// Places a window's controls from its pixel design table: each child keeps the rectangle it has at the design size
// and follows the window's size change along the edges it is anchored to.
class AnchorLayout : public QLayout {
public:
    enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Anchors, Anchor)

    AnchorLayout(QWidget* parent, QSize designSize);
    ~AnchorLayout() override;

    void add(QWidget* w, const QRect& designRect, Anchors anchors = Anchors(Left | Top));
    void add(QWidget* w, int left, int top, int width, int height, Anchors anchors = Anchors(Left | Top));
    void setDesignRect(QWidget* w, const QRect& designRect);
    QRect designRect(QWidget* w) const;
    void setAnchors(QWidget* w, Anchors anchors);
    QSize designSize() const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override;

private:
    struct Entry {
        QLayoutItem* item;
        QRect design;
        Anchors anchors;
    };

    int entryOf(const QWidget* w) const;
    QRect currentArea() const;
    void place(const Entry& entry, const QRect& area) const;

    QList<Entry> m_entries;
    QSize m_designSize;
    bool m_laidOut = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchorLayout::Anchors)
