// The Options window: the per-user options of this computer, edited in seven pages and stored in the options file.
#pragma once

#include "platform/UnsavedEdits.h"
#include "options/OptionsWindow_gui.h"
#include "platform/Form.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class frmOptions : public Form<frmOptions, QDialog>, public QuitClose::OutlivesSchedule {
public:
    // What OK updates in the main window while one is open. The main window fills this in as it opens and empties
    // it as it closes; with nothing filled in, OK only stores the values, which the main window reads as it opens.
    struct MainWindowLink {
        std::function<void(qint64 milliseconds)> SetHoverTimer;
        std::function<void()> RedrawTabs;
    };
    static void SetMainWindowLink(MainWindowLink link);

    explicit frmOptions(QWidget* parent = nullptr);

    // The window's working state, for tests.
    struct Probe {
        bool& AutologinChanged;
        quint32& ColorNormal;
        quint32& ColorWarning;
        quint32& ColorError;
        quint32& ColorDefault;
        quint32& ColorSmudge;
        quint32& ColorGroup;
        quint32& ColorActivityBG;
        quint32& ColorMealBG;
        quint32& ColorSearch;
        quint32& ColorNormalD;
        quint32& ColorWarningD;
        quint32& ColorErrorD;
        quint32& ColorDefaultD;
        quint32& ColorSmudgeD;
        quint32& ColorGroupD;
        quint32& ColorActivityBGD;
        quint32& ColorMealBGD;
        quint32& ColorSearchD;
        qint64& RowHeight;
    };
    Probe TestProbe();

    // ---- Controls ----
    QTabWidget* tabOptions = nullptr;
    QPushButton* cmdDatabase = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Schedule Grid
    QLabel* StaticText11 = nullptr;
    QLineEdit* txtGridMarginWidth = nullptr;
    QLabel* StaticText12 = nullptr;
    QLineEdit* txtGridColumnWidth = nullptr;
    QCheckBox* chShowMeals = nullptr;
    QCheckBox* chShowGroup = nullptr;
    QCheckBox* chDarkModeSystem = nullptr;
    QCheckBox* chDarkMode = nullptr;
    QCheckBox* chShowTabClose = nullptr;
    QCheckBox* chRestoreTabs = nullptr;
    // Colors
    QLabel* Label02 = nullptr;
    QWidget* Grid = nullptr;
    QLabel* StaticText141 = nullptr;
    QPushButton* cmdNormalColor = nullptr;
    QPushButton* cmdDefaultColor = nullptr;
    QPushButton* cmdWarningColor = nullptr;
    QPushButton* cmdErrorColor = nullptr;
    QPushButton* cmdSmudgeColor = nullptr;
    QPushButton* cmdGroupColor = nullptr;
    QLabel* StaticText1411 = nullptr;
    QPushButton* cmdActBGColor = nullptr;
    QPushButton* cmdMealBGColor = nullptr;
    QPushButton* cmdSearchColor = nullptr;
    QPushButton* cmdResetColors = nullptr;
    QLabel* Label03 = nullptr;
    QWidget* GridD = nullptr;
    QLabel* Label001 = nullptr;
    QPushButton* cmdNormalColorD = nullptr;
    QPushButton* cmdDefaultColorD = nullptr;
    QPushButton* cmdWarningColorD = nullptr;
    QPushButton* cmdErrorColorD = nullptr;
    QPushButton* cmdSmudgeColorD = nullptr;
    QPushButton* cmdGroupColorD = nullptr;
    QLabel* Label0001 = nullptr;
    QPushButton* cmdActBGColorD = nullptr;
    QPushButton* cmdMealBGColorD = nullptr;
    QPushButton* cmdSearchColorD = nullptr;
    QPushButton* cmdResetColorsD = nullptr;
    // Printing
    QLabel* StaticText18 = nullptr;
    QLabel* StaticText19 = nullptr;
    QLineEdit* txtMarginTop = nullptr;
    QLabel* StaticText20 = nullptr;
    QLineEdit* txtMarginBottom = nullptr;
    QLabel* StaticText21 = nullptr;
    QLineEdit* txtMarginLeft = nullptr;
    QLabel* StaticText22 = nullptr;
    QLineEdit* txtMarginRight = nullptr;
    QLabel* StaticText23 = nullptr;
    QLineEdit* txtFontName = nullptr;
    QLabel* StaticText24 = nullptr;
    QLineEdit* txtFontSize = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtLabelFolder = nullptr;
    // Windows
    QLabel* StaticText4 = nullptr;
    QPushButton* cmdResetGeometry = nullptr;
    QLabel* StaticText5 = nullptr;
    QPushButton* cmdResetFirstTimeMsg = nullptr;
    QLabel* StaticText6 = nullptr;
    QPushButton* cmdPrefFolder = nullptr;
    QLabel* lblScreenInfo = nullptr;
    QTreeWidget* lstScreens = nullptr;
    // Automatic Login
    QLabel* StaticText1 = nullptr;
    QLineEdit* Username = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* Password = nullptr;
    QLabel* StaticText3 = nullptr;
    // Timers
    QLabel* StaticText7 = nullptr;
    QLineEdit* txtSearchTimerPeriod = nullptr;
    QLabel* StaticText13 = nullptr;
    QLineEdit* txtGridHoverTimer = nullptr;
    // Miscellaneous
    QCheckBox* chDebug = nullptr;
    QCheckBox* chDebugSQL = nullptr;
    QCheckBox* chDebugLog = nullptr;

    // ---- Handlers ----
    // Fills the window from the program's options and shows it.
    void Event_Open();
    void cmdOK_Action();
    void cmdCancel_Action();
    void Username_TextChange();
    void Password_TextChange();
    void cmdDatabase_Action();
    void cmdResetGeometry_Action();
    void cmdResetFirstTimeMsg_Action();
    void cmdPrefFolder_Action();
    void txtGridMarginWidth_LostFocus();
    void txtGridColumnWidth_LostFocus();
    void txtFontSize_LostFocus();
    void chDebug_Action();
    void chDarkModeSystem_Action();

    void cmdNormalColor_Action();
    void cmdWarningColor_Action();
    void cmdErrorColor_Action();
    void cmdDefaultColor_Action();
    void cmdSmudgeColor_Action();
    void cmdGroupColor_Action();
    void cmdActBGColor_Action();
    void cmdMealBGColor_Action();
    void cmdSearchColor_Action();
    void cmdNormalColorD_Action();
    void cmdWarningColorD_Action();
    void cmdErrorColorD_Action();
    void cmdDefaultColorD_Action();
    void cmdSmudgeColorD_Action();
    void cmdGroupColorD_Action();
    void cmdActBGColorD_Action();
    void cmdMealBGColorD_Action();
    void cmdSearchColorD_Action();
    void cmdResetColors_Action();
    void cmdResetColorsD_Action();

    void Grid_Paint(QPainter& g);
    void GridD_Paint(QPainter& g);
    // A press on a preview does nothing; False lets it go on to the page.
    bool Grid_MouseDown(int x, int y);
    bool GridD_MouseDown(int x, int y);

    // ---- Methods ----
    // Draws one preview of the grid colours, the dark set when dark.
    void UpdateGrid(QPainter& g, bool dark);
    // The device name in a printer set-up block of "key=value" lines; empty when there is none.
    static QString GetPrinterName(const QByteArray& block);

private:
    bool AutologinChanged = false;
    // Working copies of the grid colours (0xRRGGBB) while the window is open.
    quint32 ColorNormal = 0, ColorWarning = 0, ColorError = 0, ColorDefault = 0, ColorSmudge = 0, ColorGroup = 0,
            ColorActivityBG = 0, ColorMealBG = 0, ColorSearch = 0;
    quint32 ColorNormalD = 0, ColorWarningD = 0, ColorErrorD = 0, ColorDefaultD = 0, ColorSmudgeD = 0, ColorGroupD = 0,
            ColorActivityBGD = 0, ColorMealBGD = 0, ColorSearchD = 0;
    qint64 RowHeight = 0;  // row height of the colour previews, set by every paint

    // The colour tables of the Colors page and of loading and storing (frmOptions_Colors.cpp,
    // frmOptions_Behaviour.cpp).
    struct ColorRoles;
    struct StoredColors;

    void FillScreens();

    // One of the eighteen colour buttons: index into the colour roles, light or dark set.
    void EditColor(int role, bool dark);
    void UseRecommendedColors(bool dark);
    // The whole-number check of one field; False after the check's message, the focus then back in the field.
    bool CheckField(QLineEdit* field);
    void FocusField(QLineEdit* field);
    void LostFocus(QLineEdit* field);

    // OK's own check of a field is up: a lost-focus check must not start a second message meanwhile.
    bool checking_ = false;
};
