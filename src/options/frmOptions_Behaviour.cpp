// The Options window's behaviour: opening, OK and Cancel, the buttons that act at once and the field checks.
#include "options/frmOptions.h"

#include "app/Data_Connect.h"
#include "data/Data_Display.h"
#include "data/Data_Doors.h"
#include "data/Data_Session.h"
#include "log/Debug_gui.h"
#include "log/Log.h"
#include "options/Globals.h"
#include "options/Globals_Login_gui.h"
#include "output/vlp.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "platform/WidgetUi.h"
#include "reports/LabelFunctions.h"
#include "util/Util4_Password.h"
#include "util/Util5.h"
#include "util/Util5_gui.h"
#include "util/WindowDoors.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr qint64 kTimerFloor = 200;
constexpr qint64 kPasswordMethod = 3;

frmOptions::MainWindowLink& Link() {
    static frmOptions::MainWindowLink link;
    return link;
}

struct FieldCheck {
    QLineEdit* frmOptions::*field;
    const char* label;
    qint64 low;
    qint64 high;
};

const FieldCheck kFieldChecks[] = {
    {&frmOptions::txtGridMarginWidth, "Grid Margin Width", 10, 150},
    {&frmOptions::txtGridColumnWidth, "Grid Column Width", 10, 300},
    {&frmOptions::txtFontSize, "Font Size", 8, 36},
};

// A plain decimal without trailing zeros and without an exponent: 0.5, 0.75, 1, 1.234.
QString DecimalText(double value) {
    if (value == 0) value = 0;  // no "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Dropping the fraction toward zero; a number beyond the integers' range is held at its end.
qint64 Truncated(double value) {
    constexpr double kLimit = 9.2e18;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<qint64>::max();
    if (value <= -kLimit) return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

// Seconds typed into a timer field, in milliseconds. A typed 1.005 is 1005: the binary product falls a hair short
// of it, and that hair must not cost a millisecond.
qint64 TimerMilliseconds(const QString& text) {
    double ms = Util5::Val(text) * 1000;
    const double nearest = std::round(ms);
    if (std::abs(ms - nearest) < 1e-6) ms = nearest;
    return std::max(Truncated(ms), kTimerFloor);
}

QString Base64(const QString& text) {
    return QString::fromLatin1(text.toLatin1().toBase64());
}

}  // namespace

// The table names the working colours, which only the window reaches.
struct frmOptions::StoredColors {
    // Each working colour with the program-wide colour it stands for.
    static inline const std::pair<quint32 frmOptions::*, quint32*> kColors[] = {
        {&frmOptions::ColorActivityBG, &Data::Display.GridColorActivityBG},
        {&frmOptions::ColorMealBG, &Data::Display.GridColorMealBG},
        {&frmOptions::ColorNormal, &Data::Display.GridColorNormal},
        {&frmOptions::ColorDefault, &Data::Display.GridColorDefault},
        {&frmOptions::ColorWarning, &Data::Display.GridColorWarning},
        {&frmOptions::ColorError, &Data::Display.GridColorError},
        {&frmOptions::ColorSmudge, &Data::Display.GridColorSmudge},
        {&frmOptions::ColorGroup, &Data::Display.GridColorGroup},
        {&frmOptions::ColorSearch, &Data::Display.GridColorSearch},
        {&frmOptions::ColorActivityBGD, &Data::Display.GridColorActivityBGD},
        {&frmOptions::ColorMealBGD, &Data::Display.GridColorMealBGD},
        {&frmOptions::ColorNormalD, &Data::Display.GridColorNormalD},
        {&frmOptions::ColorDefaultD, &Data::Display.GridColorDefaultD},
        {&frmOptions::ColorWarningD, &Data::Display.GridColorWarningD},
        {&frmOptions::ColorErrorD, &Data::Display.GridColorErrorD},
        {&frmOptions::ColorSmudgeD, &Data::Display.GridColorSmudgeD},
        {&frmOptions::ColorGroupD, &Data::Display.GridColorGroupD},
        {&frmOptions::ColorSearchD, &Data::Display.GridColorSearchD},
    };
};

void frmOptions::SetMainWindowLink(MainWindowLink link) {
    Link() = std::move(link);
}

void frmOptions::Event_Open() {
    Util5::AdjustControls(this);

    Username->setText(Data::Session.AutologinUsername);
    Password->clear();
    AutologinChanged = false;

    txtMarginTop->setText(DecimalText(Globals::Print.MarginTop));
    txtMarginBottom->setText(DecimalText(Globals::Print.MarginBottom));
    txtMarginLeft->setText(DecimalText(Globals::Print.MarginLeft));
    txtMarginRight->setText(DecimalText(Globals::Print.MarginRight));
    txtFontName->setText(Globals::Print.PrinterFontName);
    txtFontSize->setText(QString::number(Globals::Print.PrinterFontSize));
    txtLabelFolder->setText(Globals::Print.LabelsInbox);

    txtSearchTimerPeriod->setText(DecimalText(double(Data::Display.SearchTimerPeriod) / 1000));
    txtGridHoverTimer->setText(DecimalText(double(Data::Display.GridHoverTimer) / 1000));
    txtGridMarginWidth->setText(QString::number(Data::Display.GridMarginWidth));
    txtGridColumnWidth->setText(QString::number(Data::Display.GridColumnWidth));

    // The system box's handler runs as a click would, before the dark-mode box gets its own tick.
    chShowMeals->setChecked(Data::Display.ShowMeals);
    chShowGroup->setChecked(Data::Display.ShowGroup);
    chDarkModeSystem->setChecked(Data::Display.DarkModeSystem);
    chDarkModeSystem_Action();
    chDarkMode->setChecked(Data::Display.DarkMode);
    chShowTabClose->setChecked(Data::Display.TabsShowClose);
    chRestoreTabs->setChecked(Data::Display.RestoreTabs);

    for (const auto& [working, global] : StoredColors::kColors) this->*working = *global;

    chDebug->setChecked(Data::Session.ShowDebugInfo);
    chDebugSQL->setChecked(Data::Session.ShowDebugSQL);
    chDebug_Action();
    chDebugLog->setChecked(Data::Session.ShowDebugLog);

    FillScreens();

    show();
    raise();
    activateWindow();

    if (!Data::Session.FirstTimeOptions) {
        // The note belongs to this window: closed, it leaves the options in front rather than the window that was
        // active before they opened.
        const Ui::QuestionsAbout asking(this);
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Notes regarding Options:"),
                          QStringLiteral("Vellinor keeps track of these options for each person.  Each username on "
                                         "each computer (not to be confused with usernames in the database) has its "
                                         "own set of options.  If you use different computers, you may need to set "
                                         "your options on each computer."),
                          Util5::ButtonSet::OK);
        Data::Session.FirstTimeOptions = true;
    }
}

void frmOptions::FillScreens() {
    lstScreens->clear();
    lstScreens->setHeaderLabels({QStringLiteral("Screen"), QStringLiteral("Left"), QStringLiteral("Top"),
                                 QStringLiteral("Width"), QStringLiteral("Height")});
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect r = screens[i]->geometry();
        auto* item = new QTreeWidgetItem(lstScreens);
        item->setText(0, QString::number(i));
        item->setText(1, QString::number(r.left()));
        item->setText(2, QString::number(r.top()));
        item->setText(3, QString::number(r.width()));
        item->setText(4, QString::number(r.height()));
    }
    for (int column = 0; column < lstScreens->columnCount(); ++column) lstScreens->resizeColumnToContents(column);
}

void frmOptions::cmdOK_Action() {
    // The checked fields are checked here too: Return presses OK without leaving the field, and a grid width
    // or font size outside its range would spoil every grid and report until the next start.
    for (const FieldCheck& check : kFieldChecks)
        if (!CheckField(this->*check.field)) return;

    if (AutologinChanged) {
        // Without the blanks typed around it: the login looks the user up without them and salts the stored
        // digest without them, and the options file keeps no blank at the end of a line.
        Data::Session.AutologinUsername = Username->text().trimmed();
        Data::Session.AutologinPassword =
            Base64(Util4::HashPassword(kPasswordMethod, Password->text(), Data::Session.AutologinUsername));
        Data::Session.AutologinValidate =
            Base64(Util4::HashPassword(kPasswordMethod, Util4::GetComputerName(), Data::Session.AutologinUsername));
    }

    Globals::Print.MarginTop = Util5::Val(txtMarginTop->text());
    Globals::Print.MarginBottom = Util5::Val(txtMarginBottom->text());
    Globals::Print.MarginLeft = Util5::Val(txtMarginLeft->text());
    Globals::Print.MarginRight = Util5::Val(txtMarginRight->text());
    Globals::Print.PrinterFontName = txtFontName->text();
    Globals::Print.PrinterFontSize = Truncated(Util5::Val(txtFontSize->text()));
    Globals::Print.LabelsInbox = txtLabelFolder->text();

    Data::Display.SearchTimerPeriod = TimerMilliseconds(txtSearchTimerPeriod->text());
    Data::Display.GridHoverTimer = TimerMilliseconds(txtGridHoverTimer->text());
    if (Link().SetHoverTimer) Link().SetHoverTimer(Data::Display.GridHoverTimer);

    Data::Display.GridMarginWidth = Truncated(Util5::Val(txtGridMarginWidth->text()));
    Data::Display.GridColumnWidth = Truncated(Util5::Val(txtGridColumnWidth->text()));

    Data::Display.ShowMeals = chShowMeals->isChecked();
    Data::Display.ShowGroup = chShowGroup->isChecked();
    Data::Display.DarkMode = chDarkMode->isChecked();
    Data::Display.DarkModeSystem = chDarkModeSystem->isChecked();
    if (chShowTabClose->isChecked() != Data::Display.TabsShowClose) {
        Data::Display.TabsShowClose = chShowTabClose->isChecked();
        if (Link().RedrawTabs) Link().RedrawTabs();
    }
    Data::Display.RestoreTabs = chRestoreTabs->isChecked();

    for (const auto& [working, global] : StoredColors::kColors) *global = this->*working;

    Data::Session.ShowDebugInfo = chDebug->isChecked();
    if (Data::Session.ShowDebugInfo) {
        Data::Session.ShowDebugSQL = chDebugSQL->isChecked();
        Data::Session.ShowDebugLog = chDebugLog->isChecked();
        Log::OpenDebugLog();
        Debug::ShowWindow();
    } else {
        Data::Session.ShowDebugSQL = false;
        Debug::HideWindow();
    }

    const QPointer<frmOptions> self(this);
    Globals::WriteIni(false);
    if (self) Close(QDialog::Accepted);
}

void frmOptions::cmdCancel_Action() {
    Close(QDialog::Rejected);
}

void frmOptions::Username_TextChange() {
    AutologinChanged = true;
}

void frmOptions::Password_TextChange() {
    AutologinChanged = true;
}

void frmOptions::cmdDatabase_Action() {
    // The schedule open now is left through its one way out before another connection is made.
    if (Data::DatabaseConnected && !Data::LeaveSchedule()) return;
    if (Data::Session.CurUser != 0) {
        WindowDoors::ShowConnections(WindowDoors::ConnectionsShow::Modeless);
    } else {
        WindowDoors::ShowConnections(WindowDoors::ConnectionsShow::Modal);
        Globals::ShowLogin(true);
        if (Data::Session.CurUser == 0) {
            WindowDoors::QuitProgram();
            return;
        }
    }

    // Rights belong to the database the user logged in to.
    const qint64 userBefore = Data::Session.CurUser;
    const QString loggedInTo = Data::DBID;
    const auto logOutIfSwitched = [&] {
        if (Data::Session.CurUser != 0 && Data::Session.CurUser == userBefore && Data::DBID != loggedInTo) {
            Globals::Logout();
            Globals::ShowLogin(false);
        }
    };
    if (Data::ConnectToData()) {
        logOutIfSwitched();
        return;
    }

    // The window opened without waiting above is the one shown modally now, with what was typed into it.
    WindowDoors::ShowConnections(WindowDoors::ConnectionsShow::ModalAfterModeless);
    if (!Data::ConnectToData())
        Util5::MessageBox(Util5::Icon::Caution, QStringLiteral("Database is not connected."),
                          QStringLiteral("Click Database, then Select/Connect to connect an existing database.  Or "
                                         "click File then Restore to restore from a backup.  Or click File then New "
                                         "to create a new database."),
                          Util5::ButtonSet::OK);
    // Nobody is logged in after a second attempt, whatever database it reached: every privilege goes too.
    Globals::Logout();
}

void frmOptions::cmdResetGeometry_Action() {
    for (Globals::ScreenGeometry& g : Globals::Geo) g.FormName.clear();
}

void frmOptions::cmdResetFirstTimeMsg_Action() {
    Data::Session.FirstTimeUndoInfo = false;
}

void frmOptions::cmdPrefFolder_Action() {
    const QString folder = Paths::PreferencesFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    Ui::Current().OpenFolder(folder);
}

void frmOptions::chDebug_Action() {
    chDebugSQL->setEnabled(chDebug->isChecked());
    chDebugLog->setEnabled(chDebug->isChecked());
}

// ---- Field checks ----

bool frmOptions::CheckField(QLineEdit* field) {
    for (const FieldCheck& check : kFieldChecks) {
        if (this->*check.field != field) continue;
        checking_ = true;
        const QPointer<frmOptions> self(this);
        const bool ok = Data::ValidateInteger(field->text(), QString::fromLatin1(check.label), check.low, check.high);
        if (!self) return false;
        if (!ok) FocusField(field);
        checking_ = false;
        return ok;
    }
    return true;
}

void frmOptions::FocusField(QLineEdit* field) {
    tabOptions->setCurrentWidget(field->parentWidget());
    field->setFocus(Qt::OtherFocusReason);
}

void frmOptions::LostFocus(QLineEdit* field) {
    // A closed window, OK's own check under way or a field that has the focus back has nothing left to check.
    if (checking_ || !isVisible() || field->hasFocus()) return;
    CheckField(field);
}

void frmOptions::txtGridMarginWidth_LostFocus() {
    LostFocus(txtGridMarginWidth);
}

void frmOptions::txtGridColumnWidth_LostFocus() {
    LostFocus(txtGridColumnWidth);
}

void frmOptions::txtFontSize_LostFocus() {
    LostFocus(txtFontSize);
}

// ---- Printer name ----

QString frmOptions::GetPrinterName(const QByteArray& block) {
    const QStringList lines = QString::fromUtf8(block).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() >= 2 && parts[0].toUpper() == QLatin1String("DEVICENAME")) return parts[1];
    }
    return QString();
}

namespace Globals {

void ShowOptions() {
    frmOptions* open = frmOptions::Existing();
    if (open && open->isVisible()) {
        if (open->isMinimized()) open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    frmOptions::Instance()->Event_Open();
}

}  // namespace Globals
