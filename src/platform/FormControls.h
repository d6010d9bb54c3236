// The kinds of control a window's control table makes, and the factories behind them.
#pragma once

#include <QString>

class BevelButton;
class Canvas;
class ListBox;
class PagePanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

// How a row's control is made: the widget class it becomes and the factory that makes it from the row's caption.
template <class T>
struct ControlKind {
    T* (*make)(QWidget* parent, const QString& caption);
};

namespace FormControls {
// The factories behind the kinds; the caption is the control's text where it has one.
QLabel* MakeLabel(QWidget* parent, const QString& caption);
QPushButton* MakeButton(QWidget* parent, const QString& caption);
QLineEdit* MakeField(QWidget* parent, const QString& caption);
QLineEdit* MakePassword(QWidget* parent, const QString& caption);
QPlainTextEdit* MakeTextArea(QWidget* parent, const QString& caption);
QCheckBox* MakeCheck(QWidget* parent, const QString& caption);
QRadioButton* MakeRadio(QWidget* parent, const QString& caption);
QComboBox* MakeCombo(QWidget* parent, const QString& caption);
QListWidget* MakeList(QWidget* parent, const QString& caption);
QTreeWidget* MakeTree(QWidget* parent, const QString& caption);
QGroupBox* MakeGroup(QWidget* parent, const QString& caption);
Canvas* MakeCanvas(QWidget* parent, const QString& caption);
BevelButton* MakeBevel(QWidget* parent, const QString& caption);
ListBox* MakeListBox(QWidget* parent, const QString& caption);
PagePanel* MakePages(QWidget* parent, const QString& caption);
}  // namespace FormControls

namespace Kind {
inline constexpr ControlKind<QLabel> Label{&FormControls::MakeLabel};
inline constexpr ControlKind<QPushButton> Button{&FormControls::MakeButton};  // never autoDefault
inline constexpr ControlKind<QLineEdit> Field{&FormControls::MakeField};      // caption: initial text
inline constexpr ControlKind<QLineEdit> Password{&FormControls::MakePassword};
inline constexpr ControlKind<QPlainTextEdit> TextArea{&FormControls::MakeTextArea};
inline constexpr ControlKind<QCheckBox> Check{&FormControls::MakeCheck};
inline constexpr ControlKind<QRadioButton> Radio{&FormControls::MakeRadio};
inline constexpr ControlKind<QComboBox> Popup{&FormControls::MakeCombo};  // caption: rows, one a line; none chosen
inline constexpr ControlKind<QListWidget> List{&FormControls::MakeList};  // caption: rows, one a line
inline constexpr ControlKind<QTreeWidget> Tree{&FormControls::MakeTree};  // caption: headings split at tabs
inline constexpr ControlKind<QGroupBox> Group{&FormControls::MakeGroup};
inline constexpr ControlKind<::Canvas> Canvas{&FormControls::MakeCanvas};     // caption unused
inline constexpr ControlKind<BevelButton> Bevel{&FormControls::MakeBevel};    // caption: tooltip; a push button
inline constexpr ControlKind<::ListBox> ListBox{&FormControls::MakeListBox};  // caption: headings split at tabs
inline constexpr ControlKind<PagePanel> Pages{&FormControls::MakePages};      // caption: page captions, one a line
// A control class of our own made as T(parent); others pass their factory: ControlKind<T>{[](QWidget* p, ...)}.
template <class T>
inline constexpr ControlKind<T> Custom{[](QWidget* parent, const QString&) -> T* { return new T(parent); }};
}  // namespace Kind
