#include "platform/PopupTags.h"

#include <QComboBox>

namespace PopupTags {

void AddRow(QComboBox* menu, const QString& text, const QVariant& tag) {
    if (menu) menu->addItem(text, tag);
}

QVariant RowTag(const QComboBox* menu, int row) {
    if (!menu || row < 0 || row >= menu->count()) return QVariant();
    return menu->itemData(row);
}

void SetRowTag(QComboBox* menu, int row, const QVariant& tag) {
    if (menu && row >= 0 && row < menu->count()) menu->setItemData(row, tag);
}

QVariant SelectedTag(const QComboBox* menu) {
    return menu ? RowTag(menu, menu->currentIndex()) : QVariant();
}

qint64 SelectedID(const QComboBox* menu) {
    const QVariant tag = SelectedTag(menu);
    return tag.isValid() ? tag.toLongLong() : -1;
}

int IndexOfTag(const QComboBox* menu, const QVariant& tag) {
    if (!menu) return -1;
    for (int row = 0; row < menu->count(); ++row)
        if (menu->itemData(row) == tag) return row;
    return -1;
}

bool SelectTag(QComboBox* menu, const QVariant& tag) {
    if (!menu) return false;
    const int row = IndexOfTag(menu, tag);
    menu->setCurrentIndex(row);
    return row >= 0;
}

}  // namespace PopupTags
