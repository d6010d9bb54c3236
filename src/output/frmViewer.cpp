/*
 * Shows a report's page pictures as one vertical strip behind a scroll bar and runs the report
 * again into the same ViewerPages. The report draws into Pages, whose callbacks, set in
 * ListenToPages, pass on changes of strip height, status and pictures; cvViewer_Paint turns the
 * scroll value into a page and an offset. Refresh, the days button, the switch and activation can
 * lead to Rerun(false), Print to Rerun(true). running_ turns nested runs away, and quietScroll_
 * silences the scroll handler while the strip shrinks and grows. The window may close during a
 * run, so the run holds its own share of the pages.
 */
#include "output/frmViewer.h"

#include "data/Data_Display.h"
#include "data/Data_Session.h"
#include "controls/Images.h"
#include "controls/SwitchButton.h"
#include "util/Debug.h"
#include "util/Util5.h"
#include "output/vlp.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr QSize kSize(650, 300);
constexpr int kCanvasTop = 65;
constexpr int kCanvasWidth = 634;
constexpr int kCanvasHeight = 215;
// What a window manager's title bar and frame take above and below a window.
constexpr int kTitleRoom = 60;
constexpr int kCanvasTopWithoutButtons = 10;
constexpr int kLineStep = 20;
constexpr int kPageStep = 100;
constexpr int kInitialMaximum = 100;
// One notch of a mouse wheel, in Qt's eighths of a degree.
constexpr int kWheelNotch = 120;

void CaptionedPicture(BevelButton* b, const QString& caption, const QPixmap& picture) {
    b->setText(caption);
    b->SetPicture(picture);
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

}  // namespace

void frmViewer::InstallOpener() {
    vlp::SetViewerOpener([](const std::shared_ptr<ViewerPages>& pages) { Open(pages); });
}

frmViewer* frmViewer::Open(const std::shared_ptr<ViewerPages>& pages) {
    auto* w = new frmViewer(pages);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frmViewer::Probe frmViewer::TestProbe() {
    return Probe{Pages, Freeze};
}

// Null pages are allowed: the title stays empty and the page setup is skipped. The title can still
// be read from pages here because the base class is built before the member that takes the pointer
// by move.
frmViewer::frmViewer(std::shared_ptr<ViewerPages> pages, QWidget* parent)
    : Form(parent, {.name = "frmViewer",
                    .title = pages ? pages->Title : QString(),
                    .size = kSize,
                    .slot = 24,
                    .layoutVersion = 2,
                    .minimum = kSize}),
      Pages(std::move(pages)) {
    setMaximumSize(32000, 32000);
    using namespace Anchor;
    BuildControls({
        {&frmViewer::cmdPrint,
         Kind::Bevel,
         "cmdPrint",
         "",
         {10, 8, 70, 50},
         LT,
         [](BevelButton* b) { CaptionedPicture(b, QStringLiteral("Print"), Images::printer()); }},
        {&frmViewer::cmdDays,
         Kind::Bevel,
         "cmdDays",
         "",
         {88, 8, 50, 50},
         LT,
         [](BevelButton* b) { CaptionedPicture(b, QString(), Images::calendar1()); }},
        {&frmViewer::lblWeeks, Kind::Label, "lblWeeks", "Weeks 0 - 0", {146, 12, 220, 40}, LT},
        {&frmViewer::cmdRefresh,
         Kind::Bevel,
         "cmdRefresh",
         "",
         {380, 8, 70, 50},
         TR,
         [](BevelButton* b) { CaptionedPicture(b, QStringLiteral("Refresh"), Images::refresh()); }},
        {&frmViewer::swAutoRefresh,
         Kind::Custom<SwitchButton>,
         "swAutoRefresh",
         "",
         {462, 22, 44, 22},
         TR,
         [](SwitchButton* s) {
             s->SetTwoWay(false);
             s->SetDrawOvalWhenOff(true);
         }},
        {&frmViewer::lblAutoRefresh, Kind::Label, "lblAutoRefresh", "Automatic Refresh", {512, 24, 128, 18}, TR},
        {&frmViewer::cvViewer, Kind::Canvas, "cvViewer", "", {0, kCanvasTop, kCanvasWidth, kCanvasHeight}, LTRB},
        {&frmViewer::scrlV, Kind::Custom<QScrollBar>, "scrlV", "", {kCanvasWidth, kCanvasTop, 16, kCanvasHeight}, TRB},
        {&frmViewer::lblStatus, Kind::Label, "lblStatus", "", {10, 281, 630, 18}, LRB},
    });
    cvViewer->setFocusPolicy(Qt::NoFocus);
    scrlV->setMinimum(0);
    scrlV->setMaximum(kInitialMaximum);
    scrlV->setSingleStep(kLineStep);
    scrlV->setPageStep(kPageStep);
    // The value changes while the thumb is dragged, so the pages move along with it.
    scrlV->setTracking(true);
    SetEscapeHandler(&frmViewer::CloseViewer);

    cvViewer->Paint = [this](QPainter& g) { cvViewer_Paint(g); };
    cvViewer->installEventFilter(this);
    connect(scrlV, &QScrollBar::valueChanged, this, &frmViewer::scrlV_ValueChanged);
    connect(cmdRefresh, &BevelButton::Action, this, &frmViewer::cmdRefresh_Action);
    connect(cmdPrint, &BevelButton::Action, this, &frmViewer::cmdPrint_Action);
    connect(swAutoRefresh, &SwitchButton::Action, this, &frmViewer::swAutoRefresh_Action);
    connect(cmdDays, &BevelButton::Action, this, &frmViewer::cmdDays_Pressed);

    if (Pages) {
        if (!Pages->ShowButtons) {
            for (QWidget* c :
                 std::initializer_list<QWidget*>{cmdRefresh, swAutoRefresh, lblAutoRefresh, cmdPrint, cmdDays})
                c->setVisible(false);
            if (auto* layout = dynamic_cast<AnchorLayout*>(FormCore::Surface(this)->layout())) {
                for (QWidget* c : std::initializer_list<QWidget*>{cvViewer, scrlV}) {
                    // The design rectangle is changed because the layout would undo a geometry set
                    // on the widget itself. setTop keeps the bottom edge, so canvas and scroll bar
                    // grow by 65 - 10 = 55 into the empty button row.
                    QRect r = layout->designRect(c);
                    r.setTop(kCanvasTopWithoutButtons);
                    layout->setDesignRect(c, r);
                }
            }
        }
        if (!Pages->ShowDays) cmdDays->setVisible(false);
        ListenToPages();
        // A viewer that remembers no size of its own opens as wide as its page, so a landscape schedule shows every
        // day at once, and as tall as a whole page: both held to the screen, leaving room for the title bar.
        if (size() == kSize) {
            // Everything above and below the canvas takes 300 - 215 = 85, and the scroll bar 650 -
            // 634 = 16 beside it. A page of 900 by 700 thus asks for 916 by 785; a screen with
            // 1280 by 720 available gives 916 by 660.
            const int chrome = kSize.height() - kCanvasHeight;
            const int wide = std::max(width(), int(Pages->ViewerPageWidth) + kSize.width() - kCanvasWidth);
            const int tall = std::max(height(), int(Pages->ViewerPageHeight) + chrome);
            const QScreen* shown = screen();
            const QRect room = shown ? shown->availableGeometry() : QRect(0, 0, wide, tall);
            resize(std::min(wide, room.width()), std::min(tall, room.height() - kTitleRoom));
        }
    }
    Event_Open();
}

// The pages are shared and can outlive the window, so each callback tests a QPointer. Assigning
// replaces an earlier listener: one ViewerPages reports to the last viewer opened on it.
void frmViewer::ListenToPages() {
    const QPointer<frmViewer> self = this;
    Pages->ScrollMaximumChanged = [self](qint64 maximum) {
        // The scroll bar takes an int, hence the clamp. When the maximum falls below the value, Qt
        // lowers the value too and emits valueChanged, which Rerun silences with quietScroll_.
        if (self) self->scrlV->setMaximum(int(std::min<qint64>(maximum, std::numeric_limits<int>::max())));
    };
    Pages->StatusShown = [self](const QString&) {
        if (self) self->ShowStatusMessage();
    };
    Pages->PagesDrawn = [self] {
        if (self) self->cvViewer->update();
    };
    // Changes made before the callback was set went unheard, so the present height is fetched
    // once.
    scrlV->setMaximum(int(Pages->ScrollMaximum));
}

// ---- Opening, activation, closing ----

void frmViewer::Event_Open() {
    ResultWindows::ShowOpening(lblWeeks, swAutoRefresh);
    // Must follow ShowOpening: while Freeze is true, an Action raised by setting the switch is
    // ignored.
    Freeze = false;
    ShowStatusMessage();
}

// The base class handles the event first and its result is returned unchanged, so watching for
// activations consumes nothing.
bool frmViewer::event(QEvent* event) {
    const bool result = Form::event(event);
    activation_.Event(event, [this] { Event_Activate(); });
    return result;
}

void frmViewer::Event_Activate() {
    ResultWindows::Activated(swAutoRefresh, cmdRefresh, cmdDays, [this] { Rerun(false); });
}

void frmViewer::CloseViewer() {
    close();
}

// ---- The pages ----

void frmViewer::cvViewer_Paint(QPainter& g) {
    if (!Pages || !Pages->ViewerReady) return;
    const qint64 height = Pages->ViewerPageHeight;
    // Also keeps the division and remainder below from dividing by zero.
    if (height <= 0) return;
    const qint64 v = scrlV->value();
    // The value counts pixels from the top of the first page. With pages 800 high and a value of
    // 1000, page index 1 is drawn at -200 and fills the canvas down to 600; if the canvas is 900
    // high, index 2 follows at 600.
    qint64 offset = v % height;
    // CurrentPage bounds the loop because a shorter rerun leaves old pictures in the later slots.
    // At -1, before a run's first page, nothing is drawn.
    for (qint64 k = std::max<qint64>(0, v / height); k <= Pages->CurrentPage; ++k) {
        const QImage& picture = Pages->pictViewer[std::size_t(k)];
        if (!picture.isNull()) g.drawImage(QPoint(0, int(-offset)), picture);
        if (height - offset >= cvViewer->height()) break;
        offset -= height;
    }
}

void frmViewer::UpdatePageText() {
    // A single page keeps the text it has, such as "1 Page".
    if (!Pages || Pages->CurrentPage <= 0 || Pages->ViewerPageHeight <= 0) return;
    const qint64 first = std::max<qint64>(0, scrlV->value() / Pages->ViewerPageHeight);
    // Names the page at the canvas's top edge. With pages 800 high and CurrentPage 4, a value of
    // 1000 reads "Page 2 of 5". The maximum of 4000 would give index 5, so the index is held to
    // the last page.
    Pages->StatusMessage = QStringLiteral("Page ") + QString::number(std::min(first, Pages->CurrentPage) + 1) +
                           QStringLiteral(" of ") + QString::number(Pages->CurrentPage + 1);
}

void frmViewer::ShowStatusMessage() {
    lblStatus->setText(Pages ? Pages->StatusLine() : QString());
}

void frmViewer::scrlV_ValueChanged() {
    // While a run redraws the strip, the value moves without the user, and a page text written
    // then could replace the report's own status.
    if (quietScroll_) return;
    cvViewer->update();
    UpdatePageText();
    ShowStatusMessage();
}

// Qt reports a turn away from the user as positive, hence the minus. Multiplying first keeps small
// turns: a delta of 30 at font size 12 moves 30 * 12 / 120 = 3, where dividing first in whole
// numbers would give 0.
bool frmViewer::cvViewer_MouseWheel(int deltaY) {
    // The wheel's notches downwards, each worth a line of the report's font.
    scrlV->setValue(int(scrlV->value() - qint64(deltaY) * Globals::Print.PrinterFontSize / kWheelNotch));
    // Returned through eventFilter, false lets the canvas still receive the event.
    return false;
}

bool frmViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cvViewer && event->type() == QEvent::Wheel)
        return cvViewer_MouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return Form::eventFilter(watched, event);
}

// ---- Running the report again ----

void frmViewer::Rerun(bool print) {
    // The report lets events through while it draws, so an activation can come back here before
    // the first run has ended.
    if (running_) return;
    const Params params = Pages ? Pages->Params : nullptr;
    if (!ResultWindows::CanRerun(params, swAutoRefresh, QStringLiteral("Params = Nil in frmViewer.Rerun"))) return;
    if (Data::Session.ShowDebugInfo) Debug::Print(QStringLiteral("frmViewer\\Rerun"));

    const QPointer<frmViewer> self = this;
    // Closing the window may delete it during the run; this share keeps the pages alive for the
    // report still drawing into them.
    const std::shared_ptr<ViewerPages> pages = Pages;
    const int position = scrlV->value();
    running_ = true;
    struct Done {
        QPointer<frmViewer> window;
        ~Done() {
            if (!window) return;
            // Both flags are cleared here because a refused ClaimReport leaves before the line
            // that ends the quiet scrolling.
            window->running_ = false;
            window->quietScroll_ = false;
        }
    } done{self};
    // cmdPrint is left out on purpose of the list: a click on it during the run still reaches
    // cmdPrint_Action, which tells the user to wait.
    const ResultWindows::Busy busy({cmdRefresh, swAutoRefresh, cmdDays});
    vlp::SetReportFooter();

    if (print) {
        // Put back however the run ends; a user without the print privilege is shown a new viewer instead.
        const vlp::RunGuard guard(vlp::Destination::Printer);
        vlp::RunReport(pages->Title, pages->Orientation, true, params, true);
        return;
    }

    {
        // The strip shrinks to one page as the run begins; the place is kept for the report drawn again.
        quietScroll_ = true;
        const vlp::RunGuard guard(vlp::Destination::Screen);
        // Nothing in the pages has been touched yet, so a refused claim leaves the old pictures on
        // view.
        if (!vlp::ClaimReport()) return;
        vlp::page.frmV = pages;
        // Both resets come before the first page. NewPage counts up from CurrentPage, so -1 makes
        // the first page index 0, and a flag left set would keep the page-limit message in the
        // status line.
        pages->ExceededMaxPages = false;
        pages->CurrentPage = -1;
        Surface g = vlp::ViewerNewPage();
        // The third argument is the result list's window, which a viewer does not have.
        params->Callback(g, *params, nullptr);
        vlp::CloseOutput();
    }
    // Members are used again from here on, so the window must still exist.
    if (!self) return;
    // Qt holds the value to the new maximum: a place of 3000 in a strip now 1600 high ends at
    // 1600. Quiet scrolling ends only after this, so putting the place back does not count as a
    // scroll.
    scrlV->setValue(position);
    quietScroll_ = false;
    // Only a place that the shorter strip no longer reaches is a scroll.
    if (scrlV->value() != position)
        scrlV_ValueChanged();
    else
        cvViewer->update();
}

void frmViewer::cmdRefresh_Action() {
    Rerun(false);
}

void frmViewer::cmdPrint_Action() {
    // While this report (or another) is still being drawn, the printer's run would be refused: say so instead of
    // doing nothing.
    if (running_ || vlp::ReportOpen()) {
        // running_ covers a rerun from this window. The comparison covers a drawing of these pages
        // started elsewhere, such as the report's first run, when running_ is false.
        const bool ours = running_ || (Pages && vlp::page.frmV == Pages);
        Util5::MessageBox(Util5::Icon::Note,
                          ours ? QStringLiteral("This report is still being made.")
                               : QStringLiteral("Another report is still being made."),
                          QStringLiteral("Click Print again when it is complete."), Util5::ButtonSet::OK);
        return;
    }
    Rerun(true);
}

void frmViewer::swAutoRefresh_Action() {
    ResultWindows::SwitchChanged(Freeze, swAutoRefresh, [this] { Rerun(false); });
}

void frmViewer::cmdDays_Pressed() {
    // The dialog edits the same parameters object that a run reads, so the days cannot be changed
    // while this window's rerun is under way.
    if (running_ || !Pages) return;
    const Params params = Pages->Params;
    // Without the routine the days could never be used: the rerun says so and nothing changes.
    if (!ResultWindows::CanRerun(params, swAutoRefresh, QStringLiteral("Params = Nil in frmViewer.Rerun"))) return;
    const QPointer<frmViewer> self = this;
    ResultWindows::ChooseDays(windowTitle(), *params, lblWeeks);
    // The rerun follows a Cancel too, as ChooseDays returns nothing; self is null if the window
    // went away during the dialog.
    if (self) Rerun(false);
}
