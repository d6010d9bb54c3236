// A list of rows in columns: each row can carry a tag and each cell a tag of its own, the columns take their
// widths from a list such as "0,*,60" (a width of 0 hides the column, typically a first column of IDs), and the
// selected row is ListIndex (-1 when none).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

#include <functional>

class QPixmap;
class QResizeEvent;

class ListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // ---- Columns ----
    // Headings shown above the columns; an empty list shows no heading row. Sets the column count when longer.
    void SetHeadings(const QStringList& headings);
    // Comma-separated, one entry per column from the left: "40" pixels, "25%" of the list's width, "*" or "3*"
    // a share of what is left after pixels and percentages (a missing or empty entry is "*"). A column of width
    // 0 is hidden. The widths follow the list's width. A list of one column without widths shows it across the
    // list, as a plain list box shows its rows.
    void SetColumnWidths(const QString& widths);
    const QString& ColumnWidths() const { return widths_; }
    // Lets the user drag the columns' edges in the heading row (shown by SetHeadings). The widths a drag leaves
    // are kept as shares of the list's width, so they still follow the list when it is resized.
    void SetUserResizable();
    // The pixel widths the entries give for a list of width total (a hidden column gets 0).
    static QList<int> ComputeWidths(const QString& widths, int columns, int total);

    // ---- Rows ----
    // Adds a row at the end (cells from the first column) and returns its index.
    int AddRow(const QStringList& cells, const QVariant& rowTag = QVariant());
    // Rows added at the end as one insertion, the view laying its rows out again once rather than once per row;
    // each row's first cell takes its cell tag. Returns the index of the first.
    struct NewRow {
        QStringList cells;
        QVariant rowTag;
        QVariant firstCellTag;
    };
    int AddRows(const QList<NewRow>& rows);
    void RemoveRow(int row);
    void DeleteAllRows();
    int RowCount() const { return topLevelItemCount(); }
    // Cells and tags outside the list read as empty and are not written.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);
    QVariant CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QVariant& tag);

    // ---- Selection ----
    // The selected row, -1 when none (the first selected one when several are).
    int ListIndex() const;
    // Selects the row alone; -1 or a row outside the list selects none.
    void SetListIndex(int row);

    // ---- Check boxes and pictures ----
    // Gives every row of the column a check box (rows added later too), unticked.
    void SetCheckColumn(int column);
    bool IsCheckColumn(int column) const { return checkColumns_.contains(column); }
    bool CellCheck(int row, int column) const;
    // Ticks or clears by code: raises no CellAction.
    void SetCellCheck(int row, int column, bool checked);
    // The picture at the start of the row; a null picture removes it.
    void SetRowPicture(int row, const QPixmap& picture);
    bool HasRowPicture(int row) const;

    // ---- Sorting ----
    // Orders two rows by a column: sets result (<0, 0, >0) and answers True, or answers False for the list's
    // own comparison of the cells' texts. Rows are the rows' places before the sort.
    using CompareRows = std::function<bool(int row1, int row2, int column, int& result)>;
    void SetCompareRows(CompareRows compare) { compare_ = std::move(compare); }
    // Sorts the rows by the column, stable for rows that compare equal; selection and ticks go with their rows.
    void Sort(int column, Qt::SortOrder order);

signals:
    // ListIndex changed, by the user or by code; never for a selection that stayed the same.
    void Change();
    // The user ticked or cleared the check box of a cell.
    void CellAction(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void ApplyWidths();
    QTreeWidgetItem* NewItem(const QStringList& cells, const QVariant& rowTag);
    void SelectionMoved();
    void ItemChanged(QTreeWidgetItem* item, int column);

    bool eventFilter(QObject* watched, QEvent* event) override;

    QString widths_;
    QList<double> userShares_;  // the user's widths as shares of the viewport's, empty until a drag
    bool applying_ = false;
    bool userDragging_ = false;
    int lastIndex_ = -1;
    bool removing_ = false;
    QList<int> checkColumns_;
    int settingCheck_ = 0;  // ticks made by code, not by the user
    CompareRows compare_;
};
