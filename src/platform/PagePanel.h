// Pages of controls behind tabs, where each page's controls are placed in the coordinates of the window's content
// area, as the window's design tables give them, wherever the panel and its tab row put the page.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include "platform/AnchorLayout.h"

class QResizeEvent;

// The layout of one page. Rectangles are the window's; anchors follow the panel that holds the page (its size
// change against the size its window's table gives it), not the window: a control anchored right on a panel
// that keeps its width stays where it is when the window grows.
class PageLayout final : public AnchorLayout {
public:
    // windowDesignSize: the design size of the window the rectangles are measured in.
    PageLayout(QWidget* page, QSize windowDesignSize);

    void setGeometry(const QRect& rect) override;

private:
    QSize windowDesign_;
};

class PagePanel : public QTabWidget {
    Q_OBJECT

public:
    explicit PagePanel(QWidget* parent = nullptr);

    // Adds a page with its caption and its PageLayout; the page is named "<panel name>Page<n>" (n from 1). The
    // window's design size is read from the layout of the window's content area unless given.
    QWidget* AddPage(const QString& caption, QSize windowDesignSize = QSize());
    // The shown page, from 0; -1 without pages.
    int Value() const { return currentIndex(); }
    // Shows the page; Change follows when the shown page changes (a page already shown raises nothing, so a
    // window that relies on its handler's work calls it itself).
    void SetValue(int page) { setCurrentIndex(page); }
    // Captions change at run time.
    QString Caption(int page) const { return tabText(page); }
    void SetCaption(int page, const QString& caption) { setTabText(page, caption); }

signals:
    // Another page is shown, by a click on its tab or by SetValue.
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString PageName(int index) const;
};
