/*
 * Builds one tab from a canvas, a caption field, a close button and a hold timer, paints it, and
 * tells clicks from drags. The canvas hooks set in the constructor lead to the handlers. A press
 * starts the timer; a release before it fires closes the tab, folds a group or selects the tab
 * through the strip, while a timeout starts the drag. mMoving and Globals::TabMoveInProgress carry
 * the drag over to the release that ends it. Places in the row are left to TabStrip::Redraw, which
 * works from each tab's width and Visible flag.
 */
#include "controls/TabButton.h"
#include "platform/FocusCheck.h"

#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "controls/Images.h"
#include "controls/TabStrip.h"
#include "util/Debug.h"
#include "options/Globals.h"
#include "platform/KeepOpen.h"
#include "platform/AnchorLayout.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "util/Yield.h"

#include <QColor>
#include <QDrag>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDesignWidth = 166;
constexpr int kDesignHeight = 24;
constexpr int kHoldBeforeDrag = 250;  // ms
// In a tab 130 wide, x from 113 up closes it; 112 still counts as the tab itself.
constexpr int kCloseZone = 18;        // the last pixels of the tab are its close box
constexpr int kCornerCut = 5;
constexpr int kInactiveDrop = 3;  // a tab that is not current sits this much lower
constexpr quint32 kGroupFill = 0xBBFFAA;
constexpr int kSearchColorCode = 103;

QString YesNo(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QColor Rgb(quint32 c) {
    return QColor::fromRgb(QRgb(c & 0xFFFFFF));
}

}  // namespace

TabButton::TabButton(TabStrip* strip, QWidget* parent) : QWidget(parent), mParentTabStrip(strip) {
    resize(kDesignWidth, kDesignHeight);
    setFocusPolicy(Qt::NoFocus);
    // Out of the row until AddTab puts it in.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);

    auto* layout = new AnchorLayout(this, QSize(kDesignWidth, kDesignHeight));
    cvTab = new Canvas(this);
    cvTab->setObjectName(QStringLiteral("cvTab"));
    layout->add(cvTab, 0, 0, kDesignWidth, kDesignHeight,
                AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right | AnchorLayout::Bottom);

    // A second layout, on the canvas itself. StartRename fetches it with cvTab->layout() and casts
    // it to AnchorLayout, so the type must stay in step.
    auto* inner = new AnchorLayout(cvTab, QSize(kDesignWidth, kDesignHeight));
    txtTabGroupName = new QLineEdit(cvTab);
    txtTabGroupName->setObjectName(QStringLiteral("txtTabGroupName"));
    QPalette editColors = txtTabGroupName->palette();
    editColors.setColor(QPalette::Base, Rgb(0xFFFFFF));
    editColors.setColor(QPalette::Text, Rgb(0x000000));
    txtTabGroupName->setPalette(editColors);
    inner->add(txtTabGroupName, 1, 1, 80, 22, AnchorLayout::Left | AnchorLayout::Top);
    txtTabGroupName->hide();
    txtTabGroupName->installEventFilter(this);
    // A quit or logout from the menu leaves the focus in the field: the new name is taken first.
    FocusCheck::Install(txtTabGroupName, [this] { EndRename(); });

    cmdClose = new BevelButton(cvTab);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->SetPicture(Images::menu_close2());
    cmdClose->setFocusPolicy(Qt::NoFocus);
    inner->add(cmdClose, 142, 4, 18, 18, AnchorLayout::Top | AnchorLayout::Right);
    cmdClose->hide();
    connect(cmdClose, &BevelButton::Action, this, &TabButton::cmdClose_Pressed);

    timDrag = new QTimer(this);
    timDrag->setObjectName(QStringLiteral("timDrag"));
    timDrag->setSingleShot(true);
    timDrag->setInterval(kHoldBeforeDrag);
    connect(timDrag, &QTimer::timeout, this, &TabButton::timDrag_Action);

    cvTab->Paint = [this](QPainter& g) { cvTab_Paint(g); };
    cvTab->MouseDown = [this](int x, int y, Qt::MouseButton b) { return cvTab_MouseDown(x, y, b); };
    cvTab->MouseUp = [this](int x, int y, Qt::MouseButton) { cvTab_MouseUp(x, y); };
    cvTab->ConstructContextualMenu = [this](QMenu& menu, int x, int y) {
        return cvTab_ConstructContextualMenu(menu, x, y);
    };
    cvTab->ContextualMenuAction = [this](QAction* item) { return cvTab_ContextualMenuItemSelected(item); };
    cvTab->DragEnter = [this](const QMimeData&, int, int) { return cvTab_DragEnter(); };
    cvTab->DragExit = [this] { cvTab_DragExit(); };
    cvTab->DropObject = [this](const QMimeData&, int, int) { cvTab_DropObject(); };
    cvTab_Opening();
}

TabButton::~TabButton() = default;

// ---- State ----

qint64 TabButton::WidthForCaption(qreal textWidth, bool showClose) {
    // Five pixels of room on either side of the text. A text of 100.6 with a close box gives 110.6
    // + 20, floored to 130; one of 25 gives the minimum, 40 + 20 = 60.
    const qreal width = std::max<qreal>(textWidth + 10, 40) + (showClose ? 20 : 0);
    return qint64(std::floor(width));
}

void TabButton::SetButtonCaption(const QString& caption) {
    // Measured in the default font on a picture of the tab's size, wherever the tab itself is shown.
    QImage surface(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32);
    const qreal textWidth = QFontMetricsF(QFont(), &surface).horizontalAdvance(caption);
    // The new width must be in place before Redraw, which adds up the widths. A later change of
    // TabsShowClose does not resize the tab by itself.
    resize(int(WidthForCaption(textWidth, Data::Display.TabsShowClose)), height());
    mParentTabStrip->Redraw();
    mButtonCaption = caption;
}

void TabButton::SetSearchEnabled(bool v) {
    mSearchEnabled = v;
    cvTab->update();
    mParentTabStrip->RaiseSearchChanged(this, v);
}

// Changes the flag and the mouse handling but not the layout: the row closes up or opens at the
// next Redraw.
void TabButton::SetVisible(bool v) {
    mVisible = v;
    // A tab out of the row keeps its old place, where shown tabs may now lie: clicks and drops there are theirs.
    setAttribute(Qt::WA_TransparentForMouseEvents, !v);
}

// Search wins over group, and group over current. Members of a group take the group fill too, as
// they carry its nonzero number.
quint32 TabButton::FillColor() const {
    if (mSearchEnabled) {
        const quint32 search = Data::GetColor(kSearchColorCode);
        if (mIsCurrent) return search & 0xFFFFFF;
        // Half the saturation at the same hue and value: pure red turns pink. A grey has no
        // saturation to halve and comes out unchanged.
        const QColor hsv = Rgb(search).toHsv();
        const QColor half = QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF() * 0.5, hsv.valueF());
        return half.rgb() & 0xFFFFFF;
    }
    if (mGroupNumber != 0) return kGroupFill;
    return mIsCurrent ? mParentTabStrip->BGActiveColor() : mParentTabStrip->BGColor();
}

// ---- Painting ----

void TabButton::cvTab_Paint(QPainter& g) {
    const int w = cvTab->width();
    const int h = cvTab->height();
    // A tab out of the row leaves no trace: it draws nothing over what lies under it.
    if (!mVisible) return;
    const int stripWidth = mParentTabStrip->width();
    // Skips a tab that starts more than a strip width off either side: with a strip of 250, x =
    // -251 or 251. Nearer ones are painted, even if partly outside.
    if (x() + stripWidth < 0 || stripWidth < x()) return;

    g.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    if (mIsCurrent) {
        // Open at the bottom, so the current tab joins the grid below it.
        outline.moveTo(0, h);
        outline.lineTo(0, kCornerCut);
        outline.lineTo(kCornerCut, 0);
        outline.lineTo(w - kCornerCut, 0);
        outline.lineTo(w, kCornerCut);
        outline.lineTo(w, h);
    } else {
        const int top = kInactiveDrop;
        outline.moveTo(0, h);
        outline.lineTo(0, top + kCornerCut);
        outline.lineTo(kCornerCut, top);
        outline.lineTo(w - kCornerCut, top);
        outline.lineTo(w, top + kCornerCut);
        outline.lineTo(w, h);
        // Unlike the current tab's outline this one is closed, so the stroke also draws a bottom
        // edge between tab and grid.
        outline.lineTo(0, h);
    }
    g.fillPath(outline, Rgb(FillColor()));
    const int border = mShowDrop ? 5 : (mIsGroup ? 3 : 1);
    g.strokePath(outline, QPen(Rgb(mParentTabStrip->BorderColor()), border));

    const int tw = int(QFontMetricsF(g.font(), g.device()).horizontalAdvance(mButtonCaption));
    g.setOpacity(1.0);
    g.setPen(Rgb(mParentTabStrip->TextColor()));
    int textX;
    if (Data::Display.TabsShowClose) {
        g.drawPixmap(w - 20, 6, Images::menu_close2());
        // Centred, then moved left by half the 20 pixels kept for the close picture: w = 130 and
        // tw = 100 give 5, so the text ends at 105, before the picture at 110.
        textX = int((w - tw) / 2.0 - 10);
    } else {
        textX = int((w - tw) / 2.0);
    }
    g.drawText(textX, h - 6, mButtonCaption);
}

// ---- Mouse ----

bool TabButton::cvTab_MouseDown(int x, int, Qt::MouseButton button) {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("MouseDown"));
    if (button == Qt::RightButton) return false;
    // A press on the close box never starts a drag.
    if (Data::Display.TabsShowClose && x > cvTab->width() - kCloseZone) return true;
    timDrag->start();
    return true;
}

void TabButton::cvTab_MouseUp(int x, int y) {
    // Comes first, so that no drag starts once the button is up, whichever branch follows.
    timDrag->stop();
    if (Data::Session.ShowDebugInfo)
        Debug::Print(QStringLiteral("MouseUp in ") + mButtonCaption + QStringLiteral(" Moving=") + YesNo(mMoving) +
                     QStringLiteral(" TabMoveInProgress=") + YesNo(Globals::TabMoveInProgress));
    if (mMoving) {
        // The release after a drag only ends the move.
        mMoving = false;
        Globals::TabMoveInProgress = false;
        Globals::ReadyCursor();
        cvTab->update();
        return;
    }
    const int w = cvTab->width();
    const int h = cvTab->height();
    if (x < 0 || x > w || y < 0 || y > h) return;
    // Tested before the group branch, so a group's close box closes rather than folds. CloseTab
    // deletes with deleteLater, so this handler can still return.
    if (Data::Display.TabsShowClose && x > w - kCloseZone) {
        mParentTabStrip->RemoveTab(this);
        return;
    }
    if (mIsGroup) {
        mGroupExpanded = !mGroupExpanded;
        // Copied to locals, as the tab may be gone after a Yield and its members must not be read
        // then.
        const bool expanded = mGroupExpanded;
        const qint64 group = mGroupNumber;
        // The tabs are shown or hidden with a yield each: a close of the window meanwhile waits for them.
        const KeepOpen hold(window());
        QPointer<TabButton> self(this);
        QList<QPointer<TabButton>> tabs;
        for (TabButton* t : mParentTabStrip->Buttons()) tabs << t;
        for (const QPointer<TabButton>& t : std::as_const(tabs)) {
            // Group tabs themselves stay in the row, or a folded group could not be opened again.
            // Number 0 means no group.
            if (t && !t->IsGroup() && t->GroupNumber() != 0 && t->GroupNumber() == group) t->SetVisible(expanded);
            Yield();
        }
        if (self) mParentTabStrip->Redraw();
        return;
    }
    // Also when it is current already: SetCurrentButton then emits Action again, just as the
    // menu's Refresh does.
    mParentTabStrip->SetCurrentButton(this);
}

void TabButton::timDrag_Action() {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("TimerAction"));
    StartDrag();
}

// The flags and MoveButton are set before exec, which blocks until the drag ends: a drop is
// handled meanwhile, and DropHere asks the strip for the moved tab.
void TabButton::StartDrag() {
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("StartDrag"));
    Globals::TabMoveInProgress = true;
    mParentTabStrip->SetMoveButton(this);
    mMoving = true;

    auto* payload = new QMimeData;
    // The format name must equal the one cvTab_Opening accepts. DropHere finds the tab through
    // MoveButton, not through this content.
    payload->setData(QStringLiteral("text"), QByteArrayLiteral("TabButton"));
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    // The open hand stays until the tab's next release ends the move (ReadyCursor).
    QGuiApplication::setOverrideCursor(Qt::OpenHandCursor);
    // The drag is the tab's child and goes with it if the tab is destroyed during exec; the
    // pointer is then null.
    QPointer<QDrag> running(drag);
    drag->exec(Qt::MoveAction);
    if (running) running->deleteLater();
}

void TabButton::cmdClose_Pressed() {
    mParentTabStrip->RemoveTab(this);
}

void TabButton::cvTab_Opening() {
    cvTab->AcceptRawDataType(QStringLiteral("text"));
}
