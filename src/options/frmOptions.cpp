// The Options window's construction: the window, its seven pages and their controls.
#include "options/frmOptions.h"

#include "platform/AnchorLayout.h"
#include "platform/Controls.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using Controls::MakeButton;
using Controls::MakeField;
using Controls::MakeLabel;

// Places a page's controls at their rectangles in window coordinates, wherever the tab panel puts the page.
class PageLayout final : public QLayout {
public:
    explicit PageLayout(QWidget* page) : QLayout(page) { setContentsMargins(0, 0, 0, 0); }
    ~PageLayout() override {
        for (const Entry& e : std::as_const(entries_)) delete e.item;
    }

    void add(QWidget* w, int left, int top, int width, int height) {
        addChildWidget(w);
        entries_.append(Entry{new QWidgetItem(w), QRect(left, top, width, height)});
        invalidate();
    }

    void addItem(QLayoutItem* item) override {
        if (item) entries_.append(Entry{item, item->geometry()});
    }
    int count() const override { return int(entries_.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= entries_.size()) return nullptr;
        return entries_.takeAt(index).item;
    }
    QSize sizeHint() const override { return QSize(); }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        QWidget* page = parentWidget();
        const QPoint origin = page->mapTo(page->window(), QPoint(0, 0));
        for (const Entry& e : std::as_const(entries_)) e.item->setGeometry(e.design.translated(-origin));
    }

private:
    struct Entry {
        QLayoutItem* item;
        QRect design;
    };
    QList<Entry> entries_;
};

// A colour preview: its paint and mouse press go to the window's handlers.
class Preview final : public QWidget {
public:
    Preview(frmOptions* owner, bool dark, const QString& name, QWidget* parent)
        : QWidget(parent), owner_(owner), dark_(dark) {
        setObjectName(name);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        if (dark_)
            owner_->GridD_Paint(g);
        else
            owner_->Grid_Paint(g);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        const bool taken = dark_ ? owner_->GridD_MouseDown(p.x(), p.y()) : owner_->Grid_MouseDown(p.x(), p.y());
        event->setAccepted(taken);
    }

private:
    frmOptions* owner_;
    bool dark_;
};

QLabel* WrapLabel(const QString& text, const QString& name, QWidget* parent) {
    QLabel* l = MakeLabel(text, name, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLineEdit* CentredField(const QString& name, QWidget* parent) {
    QLineEdit* f = MakeField(name, parent);
    f->setAlignment(Qt::AlignCenter);
    return f;
}

QCheckBox* MakeCheck(const QString& caption, const QString& name, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

}  // namespace

QPointer<frmOptions> frmOptions::instance_;

frmOptions* frmOptions::Instance() {
    if (!instance_) instance_ = new frmOptions();
    return instance_;
}

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // A window beside the others: closing it never ends the program, and each opening starts afresh.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setFixedSize(717, 407);

    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    tabOptions->setDocumentMode(false);
    tabOptions->setUsesScrollButtons(true);
    const QStringList captions = {QStringLiteral("Schedule Grid"),   QStringLiteral("Colors"),
                                  QStringLiteral("Printing"),        QStringLiteral("Windows"),
                                  QStringLiteral("Automatic Login"), QStringLiteral("Timers"),
                                  QStringLiteral("Miscellaneous")};
    QList<QWidget*> pages;
    for (const QString& caption : captions) {
        auto* page = new QWidget(tabOptions);
        page->setObjectName(QStringLiteral("page") + QString::number(pages.size() + 1));
        new PageLayout(page);
        tabOptions->addTab(page, caption);
        pages.append(page);
    }
    BuildScheduleGridPage(pages[0]);
    BuildColorsPage(pages[1]);
    BuildPrintingPage(pages[2]);
    BuildWindowsPage(pages[3]);
    BuildAutomaticLoginPage(pages[4]);
    BuildTimersPage(pages[5]);
    BuildMiscellaneousPage(pages[6]);
    tabOptions->setCurrentIndex(0);

    cmdDatabase = MakeButton(QStringLiteral("Database Connections"), QStringLiteral("cmdDatabase"), this);
    cmdOK = MakeButton(QStringLiteral("OK"), QStringLiteral("cmdOK"), this);
    cmdOK->setDefault(true);
    cmdCancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);

    auto* layout = new AnchorLayout(this, QSize(717, 407));
    layout->add(tabOptions, 20, 20, 677, 350);
    layout->add(cmdDatabase, 120, 376, 175, 22);
    layout->add(cmdOK, 475, 376, 80, 22);
    layout->add(cmdCancel, 582, 376, 80, 22);
    SetTabOrder();

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Action);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Action);
    connect(cmdDatabase, &QPushButton::clicked, this, &frmOptions::cmdDatabase_Action);
    connect(cmdResetGeometry, &QPushButton::clicked, this, &frmOptions::cmdResetGeometry_Action);
    connect(cmdResetFirstTimeMsg, &QPushButton::clicked, this, &frmOptions::cmdResetFirstTimeMsg_Action);
    connect(cmdPrefFolder, &QPushButton::clicked, this, &frmOptions::cmdPrefFolder_Action);
    connect(Username, &QLineEdit::textChanged, this, &frmOptions::Username_TextChange);
    connect(Password, &QLineEdit::textChanged, this, &frmOptions::Password_TextChange);
    connect(chDebug, &QCheckBox::toggled, this, &frmOptions::chDebug_Action);
    connect(chDarkModeSystem, &QCheckBox::toggled, this, &frmOptions::chDarkModeSystem_Action);
    for (QLineEdit* field : {txtGridMarginWidth, txtGridColumnWidth, txtFontSize}) field->installEventFilter(this);

    const std::pair<QPushButton*, void (frmOptions::*)()> colourButtons[] = {
        {cmdNormalColor, &frmOptions::cmdNormalColor_Action},
        {cmdWarningColor, &frmOptions::cmdWarningColor_Action},
        {cmdErrorColor, &frmOptions::cmdErrorColor_Action},
        {cmdDefaultColor, &frmOptions::cmdDefaultColor_Action},
        {cmdSmudgeColor, &frmOptions::cmdSmudgeColor_Action},
        {cmdGroupColor, &frmOptions::cmdGroupColor_Action},
        {cmdActBGColor, &frmOptions::cmdActBGColor_Action},
        {cmdMealBGColor, &frmOptions::cmdMealBGColor_Action},
        {cmdSearchColor, &frmOptions::cmdSearchColor_Action},
        {cmdNormalColorD, &frmOptions::cmdNormalColorD_Action},
        {cmdWarningColorD, &frmOptions::cmdWarningColorD_Action},
        {cmdErrorColorD, &frmOptions::cmdErrorColorD_Action},
        {cmdDefaultColorD, &frmOptions::cmdDefaultColorD_Action},
        {cmdSmudgeColorD, &frmOptions::cmdSmudgeColorD_Action},
        {cmdGroupColorD, &frmOptions::cmdGroupColorD_Action},
        {cmdActBGColorD, &frmOptions::cmdActBGColorD_Action},
        {cmdMealBGColorD, &frmOptions::cmdMealBGColorD_Action},
        {cmdSearchColorD, &frmOptions::cmdSearchColorD_Action},
        {cmdResetColors, &frmOptions::cmdResetColors_Action},
        {cmdResetColorsD, &frmOptions::cmdResetColorsD_Action},
    };
    for (const auto& [button, handler] : colourButtons) connect(button, &QPushButton::clicked, this, handler);
}

frmOptions::~frmOptions() = default;

void frmOptions::BuildScheduleGridPage(QWidget* page) {
    auto* l = static_cast<PageLayout*>(page->layout());
    StaticText11 = WrapLabel(QStringLiteral("Grid left margin width:"), QStringLiteral("StaticText11"), page);
    l->add(StaticText11, 40, 60, 421, 22);
    txtGridMarginWidth = CentredField(QStringLiteral("txtGridMarginWidth"), page);
    l->add(txtGridMarginWidth, 590, 60, 80, 22);
    StaticText12 = WrapLabel(QStringLiteral("Grid column width:"), QStringLiteral("StaticText12"), page);
    l->add(StaticText12, 40, 95, 421, 22);
    txtGridColumnWidth = CentredField(QStringLiteral("txtGridColumnWidth"), page);
    l->add(txtGridColumnWidth, 590, 95, 80, 22);
    chShowMeals = MakeCheck(QStringLiteral("Show Mealtimes in schedule grid"), QStringLiteral("chShowMeals"), page);
    l->add(chShowMeals, 40, 130, 420, 20);
    chShowGroup = MakeCheck(QStringLiteral("Show Event Group indicator"), QStringLiteral("chShowGroup"), page);
    l->add(chShowGroup, 40, 165, 420, 20);
    chDarkModeSystem =
        MakeCheck(QStringLiteral("Use system setting for Dark Mode"), QStringLiteral("chDarkModeSystem"), page);
    l->add(chDarkModeSystem, 40, 200, 420, 20);
    chDarkMode = MakeCheck(QStringLiteral("Dark Mode"), QStringLiteral("chDarkMode"), page);
    l->add(chDarkMode, 40, 225, 420, 20);
    chShowTabClose = MakeCheck(QStringLiteral("Show Close button on each tab"), QStringLiteral("chShowTabClose"), page);
    l->add(chShowTabClose, 40, 260, 420, 20);
    chRestoreTabs =
        MakeCheck(QStringLiteral("Restore Tabs when program starts"), QStringLiteral("chRestoreTabs"), page);
    l->add(chRestoreTabs, 40, 295, 420, 20);
}

void frmOptions::BuildColorsPage(QWidget* page) {
    auto* l = static_cast<PageLayout*>(page->layout());
    const auto button = [&](QPushButton*& b, const QString& caption, const QString& name, QRect r) {
        b = MakeButton(caption, name, page);
        l->add(b, r.x(), r.y(), r.width(), r.height());
    };
    const auto label = [&](QLabel*& lb, const QString& text, const QString& name, QRect r) {
        lb = MakeLabel(text, name, page);
        l->add(lb, r.x(), r.y(), r.width(), r.height());
    };
    const QString foreground = QStringLiteral("Change Foreground:");
    const QString background = QStringLiteral("Change Background:");
    const QString recommended = QStringLiteral("Use Recommended Colors");

    label(Label02, QStringLiteral("Light Mode"), QStringLiteral("Label02"), QRect(43, 51, 100, 20));
    Grid = new Preview(this, false, QStringLiteral("Grid"), page);
    l->add(Grid, 43, 71, 172, 130);
    label(StaticText141, foreground, QStringLiteral("StaticText141"), QRect(245, 71, 160, 20));
    button(cmdNormalColor, QStringLiteral("Normal"), QStringLiteral("cmdNormalColor"), QRect(245, 96, 90, 22));
    button(cmdDefaultColor, QStringLiteral("Default"), QStringLiteral("cmdDefaultColor"), QRect(350, 96, 90, 22));
    button(cmdWarningColor, QStringLiteral("Warning"), QStringLiteral("cmdWarningColor"), QRect(245, 126, 90, 22));
    button(cmdErrorColor, QStringLiteral("Error"), QStringLiteral("cmdErrorColor"), QRect(350, 126, 90, 22));
    button(cmdSmudgeColor, QStringLiteral("Connector"), QStringLiteral("cmdSmudgeColor"), QRect(245, 161, 90, 22));
    button(cmdGroupColor, QStringLiteral("Group"), QStringLiteral("cmdGroupColor"), QRect(350, 161, 90, 22));
    label(StaticText1411, background, QStringLiteral("StaticText1411"), QRect(475, 71, 160, 20));
    button(cmdActBGColor, QStringLiteral("Activities"), QStringLiteral("cmdActBGColor"), QRect(475, 96, 90, 22));
    button(cmdMealBGColor, QStringLiteral("Meals"), QStringLiteral("cmdMealBGColor"), QRect(580, 96, 90, 22));
    button(cmdSearchColor, QStringLiteral("Search Hit"), QStringLiteral("cmdSearchColor"), QRect(475, 126, 90, 22));
    button(cmdResetColors, recommended, QStringLiteral("cmdResetColors"), QRect(475, 161, 196, 22));

    label(Label03, QStringLiteral("Dark Mode"), QStringLiteral("Label03"), QRect(43, 211, 100, 20));
    GridD = new Preview(this, true, QStringLiteral("GridD"), page);
    l->add(GridD, 44, 231, 172, 126);
    label(Label001, foreground, QStringLiteral("Label001"), QRect(245, 231, 160, 20));
    button(cmdNormalColorD, QStringLiteral("Normal"), QStringLiteral("cmdNormalColorD"), QRect(245, 256, 90, 22));
    button(cmdDefaultColorD, QStringLiteral("Default"), QStringLiteral("cmdDefaultColorD"), QRect(350, 256, 90, 22));
    button(cmdWarningColorD, QStringLiteral("Warning"), QStringLiteral("cmdWarningColorD"), QRect(245, 286, 90, 22));
    button(cmdErrorColorD, QStringLiteral("Error"), QStringLiteral("cmdErrorColorD"), QRect(350, 286, 90, 22));
    button(cmdSmudgeColorD, QStringLiteral("Connector"), QStringLiteral("cmdSmudgeColorD"), QRect(245, 321, 90, 22));
    button(cmdGroupColorD, QStringLiteral("Group"), QStringLiteral("cmdGroupColorD"), QRect(350, 321, 90, 22));
    label(Label0001, background, QStringLiteral("Label0001"), QRect(475, 232, 160, 20));
    button(cmdActBGColorD, QStringLiteral("Activities"), QStringLiteral("cmdActBGColorD"), QRect(475, 256, 90, 22));
    button(cmdMealBGColorD, QStringLiteral("Meals"), QStringLiteral("cmdMealBGColorD"), QRect(580, 256, 90, 22));
    button(cmdSearchColorD, QStringLiteral("Search Hit"), QStringLiteral("cmdSearchColorD"), QRect(475, 286, 90, 22));
    button(cmdResetColorsD, recommended, QStringLiteral("cmdResetColorsD"), QRect(475, 321, 195, 22));
}

void frmOptions::BuildPrintingPage(QWidget* page) {
    auto* l = static_cast<PageLayout*>(page->layout());
    const auto row = [&](QLabel*& label, const QString& text, const QString& labelName, int labelLeft, int top,
                         QLineEdit*& field, const QString& fieldName, int fieldLeft, int fieldWidth, bool centred) {
        label = MakeLabel(text, labelName, page);
        l->add(label, labelLeft, top, 100, 22);
        field = centred ? CentredField(fieldName, page) : MakeField(fieldName, page);
        l->add(field, fieldLeft, top, fieldWidth, 22);
    };
    StaticText18 = MakeLabel(QStringLiteral("Margins:"), QStringLiteral("StaticText18"), page);
    l->add(StaticText18, 43, 61, 100, 22);
    row(StaticText19, QStringLiteral("Top:"), QStringLiteral("StaticText19"), 63, 86, txtMarginTop,
        QStringLiteral("txtMarginTop"), 175, 80, true);
    row(StaticText20, QStringLiteral("Bottom:"), QStringLiteral("StaticText20"), 63, 116, txtMarginBottom,
        QStringLiteral("txtMarginBottom"), 175, 80, true);
    row(StaticText21, QStringLiteral("Left:"), QStringLiteral("StaticText21"), 63, 146, txtMarginLeft,
        QStringLiteral("txtMarginLeft"), 175, 80, true);
    row(StaticText22, QStringLiteral("Right:"), QStringLiteral("StaticText22"), 63, 176, txtMarginRight,
        QStringLiteral("txtMarginRight"), 175, 80, true);
    row(StaticText23, QStringLiteral("Font Name:"), QStringLiteral("StaticText23"), 43, 236, txtFontName,
        QStringLiteral("txtFontName"), 175, 200, false);
    row(StaticText24, QStringLiteral("Font Size:"), QStringLiteral("StaticText24"), 43, 266, txtFontSize,
        QStringLiteral("txtFontSize"), 175, 80, true);
    row(Label8, QStringLiteral("Label Folder:"), QStringLiteral("Label8"), 40, 311, txtLabelFolder,
        QStringLiteral("txtLabelFolder"), 172, 501, false);
}

void frmOptions::BuildWindowsPage(QWidget* page) {
    auto* l = static_cast<PageLayout*>(page->layout());
    StaticText4 = WrapLabel(QStringLiteral("Vellinor remembers the size and position of each window.  Click Reset if "
                                           "windows do not appear properly, or do not appear at all."),
                            QStringLiteral("StaticText4"), page);
    l->add(StaticText4, 65, 61, 466, 40);
    cmdResetGeometry = MakeButton(QStringLiteral("Reset"), QStringLiteral("cmdResetGeometry"), page);
    l->add(cmdResetGeometry, 560, 61, 80, 22);
    StaticText5 = WrapLabel(QStringLiteral("Vellinor shows certain informational messages only the first time you "
                                           "encounter them.  Click Reset to see them again."),
                            QStringLiteral("StaticText5"), page);
    l->add(StaticText5, 65, 117, 466, 40);
    cmdResetFirstTimeMsg = MakeButton(QStringLiteral("Reset"), QStringLiteral("cmdResetFirstTimeMsg"), page);
    l->add(cmdResetFirstTimeMsg, 560, 122, 80, 22);
    StaticText6 = WrapLabel(QStringLiteral("Vellinor keeps logs and settings in a special folder.  Click Open to view "
                                           "the contents of this folder."),
                            QStringLiteral("StaticText6"), page);
    l->add(StaticText6, 65, 175, 466, 40);
    cmdPrefFolder = MakeButton(QStringLiteral("Open"), QStringLiteral("cmdPrefFolder"), page);
    l->add(cmdPrefFolder, 560, 180, 80, 22);
    lblScreenInfo = MakeLabel(QStringLiteral("Screens on this computer:"), QStringLiteral("lblScreenInfo"), page);
    lblScreenInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->add(lblScreenInfo, 65, 228, 466, 22);

    lstScreens = new QTreeWidget(page);
    lstScreens->setObjectName(QStringLiteral("lstScreens"));
    lstScreens->setColumnCount(5);
    lstScreens->setHeaderLabels(QStringList(5, QString()));
    lstScreens->setRootIsDecorated(false);
    lstScreens->setItemsExpandable(false);
    lstScreens->setSortingEnabled(false);
    lstScreens->setSelectionMode(QAbstractItemView::SingleSelection);
    lstScreens->setDragEnabled(false);
    lstScreens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstScreens->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstScreens->header()->setSectionResizeMode(QHeaderView::Interactive);
    lstScreens->header()->setSectionsMovable(false);
    l->add(lstScreens, 65, 253, 320, 97);
}

void frmOptions::BuildAutomaticLoginPage(QWidget* page) {
    auto* l = static_cast<PageLayout*>(page->layout());
    StaticText1 = MakeLabel(QStringLiteral("Username:"), QStringLiteral("StaticText1"), page);
    l->add(StaticText1, 56, 65, 82, 17);
    Username = MakeField(QStringLiteral("Username"), page);
    l->add(Username, 143, 65, 161, 22);
    StaticText2 = MakeLabel(QStringLiteral("Password:"), QStringLiteral("StaticText2"), page);
    l->add(StaticText2, 56, 101, 82, 17);
    Password = MakeField(QStringLiteral("Password"), page, true);
    l->add(Password, 143, 99, 161, 22);
    StaticText3 = WrapLabel(QStringLiteral("CAUTION: Do not use Automatic Login on a shared or public computer!\n"),
                            QStringLiteral("StaticText3"), page);
    l->add(StaticText3, 399, 65, 266, 86);
}

void frmOptions::BuildTimersPage(QWidget* page) {
    auto* l = static_cast<PageLayout*>(page->layout());
    StaticText7 = WrapLabel(
        QStringLiteral("The selection screens automatically select items from the list as you type.  A small delay is "
                       "used to allow you to finish typing.  This is the number of seconds of delay.  Recommended "
                       "value is .5 (1/2 second)."),
        QStringLiteral("StaticText7"), page);
    l->add(StaticText7, 66, 61, 470, 49);
    txtSearchTimerPeriod = CentredField(QStringLiteral("txtSearchTimerPeriod"), page);
    l->add(txtSearchTimerPeriod, 564, 61, 80, 22);
    StaticText13 = WrapLabel(
        QStringLiteral("The scheduling grid displays details of the event(s) in the cell as you move the mouse.  A "
                       "small delay is used to reduce the load on the database and network.  The mouse must be still "
                       "for this number of seconds before the details are updated.  Recommended value is .75 (3/4 "
                       "second)."),
        QStringLiteral("StaticText13"), page);
    l->add(StaticText13, 66, 131, 470, 67);
    txtGridHoverTimer = CentredField(QStringLiteral("txtGridHoverTimer"), page);
    l->add(txtGridHoverTimer, 564, 131, 80, 22);
}

void frmOptions::BuildMiscellaneousPage(QWidget* page) {
    auto* l = static_cast<PageLayout*>(page->layout());
    chDebug = MakeCheck(QStringLiteral("Show debugging information (for the technically curious)"),
                        QStringLiteral("chDebug"), page);
    l->add(chDebug, 43, 61, 534, 20);
    chDebugSQL = MakeCheck(QStringLiteral("Include SQL"), QStringLiteral("chDebugSQL"), page);
    l->add(chDebugSQL, 85, 86, 133, 20);
    chDebugLog = MakeCheck(QStringLiteral("Save to debug.log"), QStringLiteral("chDebugLog"), page);
    l->add(chDebugLog, 85, 111, 195, 20);
}

void frmOptions::SetTabOrder() {
    // Each page top to bottom; on the Colors page the dark block first, each block down the first column of
    // foreground buttons and back up the second, the two search-hit buttons last; then OK, Cancel, Database.
    const QList<QWidget*> order = {tabOptions,
                                   txtGridMarginWidth,
                                   txtGridColumnWidth,
                                   chShowMeals,
                                   chShowGroup,
                                   chDarkModeSystem,
                                   chDarkMode,
                                   chShowTabClose,
                                   chRestoreTabs,
                                   cmdNormalColorD,
                                   cmdWarningColorD,
                                   cmdSmudgeColorD,
                                   cmdGroupColorD,
                                   cmdErrorColorD,
                                   cmdDefaultColorD,
                                   cmdActBGColorD,
                                   cmdMealBGColorD,
                                   cmdResetColorsD,
                                   cmdNormalColor,
                                   cmdWarningColor,
                                   cmdSmudgeColor,
                                   cmdGroupColor,
                                   cmdErrorColor,
                                   cmdDefaultColor,
                                   cmdActBGColor,
                                   cmdMealBGColor,
                                   cmdResetColors,
                                   cmdSearchColor,
                                   cmdSearchColorD,
                                   txtMarginTop,
                                   txtMarginBottom,
                                   txtMarginLeft,
                                   txtMarginRight,
                                   txtFontName,
                                   txtFontSize,
                                   txtLabelFolder,
                                   cmdResetGeometry,
                                   cmdResetFirstTimeMsg,
                                   cmdPrefFolder,
                                   lstScreens,
                                   Username,
                                   Password,
                                   txtSearchTimerPeriod,
                                   txtGridHoverTimer,
                                   chDebug,
                                   chDebugSQL,
                                   chDebugLog,
                                   cmdOK,
                                   cmdCancel,
                                   cmdDatabase};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
