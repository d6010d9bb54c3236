#include "platform/ListBox.h"
#include "platform/PopupTags.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ListBox, ColumnWidthsFromTheirEntries) {
    struct Case {
        const char* widths;
        int columns;
        int total;
        QList<int> expected;
    };
    const Case cases[] = {
        {"0,*", 2, 300, {0, 300}},             // a hidden first column
        {"0,*", 3, 300, {0, 150, 150}},        // a missing entry is a share
        {"40,25%,*", 3, 200, {40, 50, 110}},   // pixels, percent, the rest
        {"2*,*", 2, 300, {200, 100}},          // weighted shares
        {"*,*,*", 3, 100, {33, 33, 34}},       // the last share takes the remainder
        {"100,100,*", 3, 150, {100, 100, 0}},  // nothing left for the share
        {" 30 , ,x", 3, 100, {30, 70, 0}},     // blanks are shares; nonsense is no width
        {"", 2, 90, {45, 45}},
    };
    for (const Case& c : cases) EXPECT_EQ(ListBox::ComputeWidths(c.widths, c.columns, c.total), c.expected) << c.widths;
}

TEST(ListBox, AZeroWidthColumnIsHiddenButKeepsItsText) {
    ListBox list;
    list.resize(300, 200);
    list.SetHeadings({"ID", "Name"});
    list.SetColumnWidths("0,*");
    list.AddRow({"17", "Archery"});
    EXPECT_TRUE(list.isColumnHidden(0));
    EXPECT_FALSE(list.isColumnHidden(1));
    EXPECT_EQ(list.Cell(0, 0), "17");
    EXPECT_EQ(list.columnWidth(1), list.viewport()->width());
}

// A plain one-column list (the event editor's campers, bunks and staff) shows each row across the whole list,
// also once a vertical scroll bar has come.
TEST(ListBox, AOneColumnListWithoutWidthsShowsItsRowsAcrossTheList) {
    ListBox list;
    list.resize(157, 120);
    list.show();
    const QString name = "Alexandra Whitfield (Cabin 12)";
    list.AddRow({name});
    QCoreApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), list.viewport()->width());
    for (int i = 0; i < 30; ++i) list.AddRow({name});
    // The view lays out its rows, and so shows its scroll bar, a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.verticalScrollBar()->isVisible(); }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(list.columnWidth(0), list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

// Columns with widths of their own share the viewport as it is once the list is shown, scroll bar and frame
// taken off: their sum is the viewport's width and no horizontal scroll bar comes.
TEST(ListBox, ColumnWidthsShareTheViewportOnceShown) {
    ListBox list;
    list.setColumnCount(6);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list.SetColumnWidths("0,*,15%, 100,100,20");
    list.resize(458, 196);
    list.show();
    list.AddRow({"7", "Amoxicillin", "250 mg", "6/27/2027", "7/10/2027", "*"});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QCoreApplication::processEvents();
    int sum = 0;
    for (int c = 0; c < list.columnCount(); ++c) sum += list.isColumnHidden(c) ? 0 : list.columnWidth(c);
    EXPECT_EQ(list.columnWidth(5), 20);
    EXPECT_EQ(sum, list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

TEST(ListBox, RowAndCellTags) {
    ListBox list;
    EXPECT_EQ(list.AddRow({"a", "b"}, 11), 0);
    EXPECT_EQ(list.AddRow({"c", "d"}), 1);
    list.SetCellTag(1, 1, "cell");
    list.SetRowTag(1, 22);
    EXPECT_EQ(list.RowTag(0), QVariant(11));
    EXPECT_EQ(list.RowTag(1), QVariant(22));
    EXPECT_EQ(list.CellTag(1, 1), QVariant("cell"));
    EXPECT_FALSE(list.CellTag(1, 0).isValid());
    // A row tag is not the first cell's tag.
    list.SetCellTag(0, 0, "first");
    EXPECT_EQ(list.RowTag(0), QVariant(11));
    // Outside the list: nothing, and nothing written.
    EXPECT_FALSE(list.RowTag(-1).isValid());
    EXPECT_FALSE(list.RowTag(2).isValid());
    EXPECT_FALSE(list.CellTag(0, 5).isValid());
    list.SetCell(5, 0, "x");
    list.SetCellTag(0, 9, "x");
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.columnCount(), 2);
}

TEST(ListBox, ChangeFollowsARealChangeOfTheSelectedRow) {
    ListBox list;
    for (const char* name : {"a", "b", "c"}) list.AddRow({name});
    QSignalSpy change(&list, &ListBox::Change);
    EXPECT_EQ(list.ListIndex(), -1);
    list.SetListIndex(2);
    list.SetListIndex(2);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(change.count(), 1);
    // A row above goes: the same row stays selected under its new index.
    list.RemoveRow(0);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Cell(1, 0), "c");
    EXPECT_EQ(change.count(), 1);
    list.SetListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(change.count(), 2);
    list.SetListIndex(7);
    EXPECT_EQ(change.count(), 2);
    list.SetListIndex(0);
    list.DeleteAllRows();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(change.count(), 4);
}

TEST(ListBox, TheSelectedRowIsTheFirstShownSelectableOneOfAnySelectedRange) {
    ListBox list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < 8; ++i) list.AddRow({QString::number(i)});
    const auto select = [&](int top, int bottom) {
        list.selectionModel()->select(QItemSelection(list.model()->index(top, 0), list.model()->index(bottom, 0)),
                                      QItemSelectionModel::Select);
    };
    select(5, 6);
    select(2, 3);
    EXPECT_EQ(list.ListIndex(), 2);
    // A hidden row and a disabled one are not selected rows; the next of their range is.
    list.topLevelItem(2)->setHidden(true);
    list.topLevelItem(3)->setFlags(list.topLevelItem(3)->flags() & ~Qt::ItemIsEnabled);
    EXPECT_EQ(list.ListIndex(), 5);
    list.clearSelection();
    select(7, 7);
    EXPECT_EQ(list.ListIndex(), 7);
}

// A selection handler that refills the list (a record editor saving the record it leaves relists its records)
// deletes every row, the one just selected too: selecting by code goes on with the refilled list, never with the
// deleted row (a freed row read here crashed the program).
TEST(ListBox, SelectingARowWhoseChangeRefillsTheList) {
    ListBox list;
    list.resize(200, 60);
    list.show();
    const auto fill = [&] {
        list.DeleteAllRows();
        for (int i = 0; i < 40; ++i) list.AddRow({QString::number(i)});
    };
    fill();
    bool refilling = false;
    int refills = 0;
    QObject::connect(&list, &ListBox::Change, [&] {
        if (refilling) return;
        refilling = true;
        const int chosen = list.ListIndex();
        fill();
        ++refills;
        list.SetListIndex(chosen);
        refilling = false;
    });
    list.SetListIndex(35);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(list.RowCount(), 40);
    EXPECT_EQ(list.ListIndex(), 35);
    ASSERT_NE(list.currentItem(), nullptr);
    EXPECT_EQ(list.currentItem()->text(0), "35");
}

TEST(PopupTags, TagsOfRowsAndNothingChosen) {
    QComboBox menu;
    PopupTags::AddRow(&menu, "(None)", qint64(0));
    PopupTags::AddRow(&menu, "Archery", qint64(12));
    PopupTags::AddRow(&menu, "Boating", qint64(30));
    menu.setCurrentIndex(-1);
    QSignalSpy change(&menu, &QComboBox::currentIndexChanged);

    EXPECT_FALSE(PopupTags::SelectedTag(&menu).isValid());
    EXPECT_EQ(PopupTags::SelectedID(&menu), -1);
    EXPECT_FALSE(PopupTags::RowTag(&menu, -1).isValid());
    EXPECT_FALSE(PopupTags::RowTag(&menu, 3).isValid());
    EXPECT_EQ(PopupTags::RowTag(&menu, 2), QVariant(qint64(30)));

    // Found by value, whatever integer type the caller holds it in.
    EXPECT_TRUE(PopupTags::SelectTag(&menu, 12));
    EXPECT_EQ(menu.currentIndex(), 1);
    EXPECT_EQ(PopupTags::SelectedID(&menu), 12);
    EXPECT_TRUE(PopupTags::SelectTag(&menu, qint64(12)));
    EXPECT_EQ(change.count(), 1);
    EXPECT_TRUE(PopupTags::SelectTag(&menu, 0));
    EXPECT_EQ(PopupTags::SelectedID(&menu), 0);

    EXPECT_FALSE(PopupTags::SelectTag(&menu, 99));
    EXPECT_EQ(menu.currentIndex(), -1);
    EXPECT_EQ(PopupTags::SelectedID(&menu), -1);
    EXPECT_EQ(PopupTags::IndexOfTag(&menu, 30), 2);

    PopupTags::SetRowTag(&menu, 2, qint64(31));
    EXPECT_EQ(PopupTags::IndexOfTag(&menu, 31), 2);
    EXPECT_EQ(PopupTags::SelectedID(nullptr), -1);
}

}  // namespace
