#include "platform/PagePanel.h"

#include <QHash>
#include <QMainWindow>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>

namespace {

// The least space either side of a tab's caption together, and the panel's frame beside its tab row.
constexpr int kLeastTabSpace = 8;
constexpr int kFrameRoom = 8;

// The space around the tab captions gives way when the row is wider than its panel, so every tab shows its whole
// caption instead of a row that scrolls behind arrows; only captions too long even then still scroll.
class TabSpaceStyle final : public QProxyStyle {
public:
    explicit TabSpaceStyle(QTabBar* bar) : bar_(bar) { setParent(bar); }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int natural = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric != PM_TabBarTabHSpace || widget != bar_ || bar_->count() == 0 || !bar_->parentWidget())
            return natural;
        int captions = 0;
        for (int i = 0; i < bar_->count(); ++i) captions += CaptionWidth(bar_->tabText(i));
        const int room = bar_->parentWidget()->width() - kFrameRoom;
        return std::clamp((room - captions) / bar_->count(), kLeastTabSpace, natural);
    }

private:
    // The bar asks for the space once per tab each time it lays its row out (and a panel lays it out on every
    // page added and caption set): measured afresh, the captions' text would be shaped again count² times.
    int CaptionWidth(const QString& caption) const {
        const int dpi = bar_->logicalDpiY();
        if (bar_->font() != measuredFont_ || dpi != measuredDpi_ || widths_.size() > kKeptCaptions) {
            widths_.clear();
            measuredFont_ = bar_->font();
            measuredDpi_ = dpi;
        }
        if (const auto it = widths_.constFind(caption); it != widths_.cend()) return *it;
        const int width = bar_->fontMetrics().size(Qt::TextShowMnemonic, caption).width();
        widths_.insert(caption, width);
        return width;
    }

    // A bar whose captions keep changing (counts in them) starts its list afresh now and then.
    static constexpr qsizetype kKeptCaptions = 64;
    QTabBar* bar_;
    mutable QHash<QString, int> widths_;
    mutable QFont measuredFont_;
    mutable int measuredDpi_ = 0;
};

// The widget whose coordinates the design tables measure in: a main window's central widget, else the window.
QWidget* SurfaceOf(QWidget* w) {
    QWidget* window = w->window();
    if (auto* main = qobject_cast<QMainWindow*>(window))
        if (main->centralWidget()) return main->centralWidget();
    return window;
}

// The panel a page belongs to: a tab panel's pages sit in its inner stack.
QWidget* PanelOf(QWidget* page) {
    QWidget* parent = page->parentWidget();
    if (!parent) return nullptr;
    if (qobject_cast<QStackedWidget*>(parent) && qobject_cast<QTabWidget*>(parent->parentWidget()))
        return parent->parentWidget();
    return parent;
}

}  // namespace

PageLayout::PageLayout(QWidget* page, QSize windowDesignSize)
    : AnchorLayout(page, windowDesignSize), windowDesign_(windowDesignSize) {}

void PageLayout::setGeometry(const QRect&) {
    QWidget* page = parentWidget();
    QWidget* panel = PanelOf(page);
    if (!panel || page->isWindow()) {
        AnchorLayout::setGeometry(QRect(QPoint(0, 0), windowDesign_));
        return;
    }
    QWidget* surface = SurfaceOf(page);
    // Where the panel stands by its table, and how much it has grown since; a panel outside every table stands
    // where it is and has not grown.
    QPoint panelAt = panel->mapTo(surface, QPoint(0, 0));
    QSize growth(0, 0);
    if (QWidget* holder = panel->parentWidget())
        if (auto* layout = dynamic_cast<AnchorLayout*>(holder->layout())) {
            const QRect design = layout->designRect(panel);
            if (design.isValid()) {
                panelAt = (holder == surface ? QPoint(0, 0) : holder->mapTo(surface, QPoint(0, 0))) + design.topLeft();
                growth = panel->size() - design.size();
            }
        }
    // The window's origin as the page sees it, with the panel at its design place: the page's controls move
    // with the panel and stretch with it, never with the window directly.
    const QPoint origin = -(page->mapTo(panel, QPoint(0, 0)) + panelAt);
    AnchorLayout::setGeometry(QRect(origin, windowDesign_ + growth));
}

PagePanel::PagePanel(QWidget* parent) : QTabWidget(parent) {
    tabBar()->setStyle(new TabSpaceStyle(tabBar()));
    connect(this, &QTabWidget::currentChanged, this, [this] { emit Change(); });
    // A table names the panel after making it (and its pages): the pages follow the name.
    connect(this, &QObject::objectNameChanged, this, [this] {
        for (int i = 0; i < count(); ++i) widget(i)->setObjectName(PageName(i));
    });
}

QString PagePanel::PageName(int index) const {
    return objectName() + QStringLiteral("Page") + QString::number(index + 1);
}

QWidget* PagePanel::AddPage(const QString& caption, QSize windowDesignSize) {
    if (!windowDesignSize.isValid()) {
        QWidget* surface = SurfaceOf(this);
        const auto* layout = dynamic_cast<const AnchorLayout*>(surface->layout());
        windowDesignSize = layout ? layout->designSize() : surface->size();
    }
    auto* page = new QWidget(this);
    page->setObjectName(PageName(count()));
    new PageLayout(page, windowDesignSize);
    addTab(page, caption);
    return page;
}

void PagePanel::resizeEvent(QResizeEvent* event) {
    // The space around the captions follows the panel's width: the tab row is laid out afresh.
    tabBar()->setElideMode(tabBar()->elideMode());
    QTabWidget::resizeEvent(event);
}
