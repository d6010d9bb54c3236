// The tags of a popup menu's rows (a QComboBox; each row's tag is its item data, the record ID where Lists fills
// the menu). A menu with no row chosen has ListIndex -1 and no selected tag.
#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

class QComboBox;

namespace PopupTags {

// Adds a row with its tag at the end.
void AddRow(QComboBox* menu, const QString& text, const QVariant& tag);
// The tag of a row; nothing for -1 or a row outside the menu.
QVariant RowTag(const QComboBox* menu, int row);
void SetRowTag(QComboBox* menu, int row, const QVariant& tag);
// The chosen row's tag; nothing when no row is chosen.
QVariant SelectedTag(const QComboBox* menu);
// The chosen row's tag as an ID; -1 when no row is chosen (a "(None)" row is tagged 0).
qint64 SelectedID(const QComboBox* menu);
// The first row tagged tag, -1 when none is.
int IndexOfTag(const QComboBox* menu, const QVariant& tag);
// Chooses the first row tagged tag and answers True; when no row is, chooses none and answers False. The menu's
// change signal follows only when the chosen row changes.
bool SelectTag(QComboBox* menu, const QVariant& tag);

}  // namespace PopupTags
