// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTreeView>

#include <functional>
#include <vector>

class PucRecord;
class PucRecordModel;
class PucSortProxy;

// The grid of every list: a tree view over a record model (PucRecordModel) through a sort proxy
// (PucSortProxy), with a delegate for coded cells and editors (PucItemDelegate). It owns all three. The
// lists place one and drive it; windows reach it through DataListControl for what the lists do not wrap
// (the icon list, records' colours, paint settings).
//
// Rows: the row list is the displayed rows from the top, expanded child rows included, counted from 0;
// records under a collapsed row are not in it. Striping paints the 1st, 3rd, 5th ... displayed row in the
// odd-row colour whatever its depth. A record with a preview text shows it on a line of its own under its
// cells while the preview mode is on. An empty list shows the empty text.
//
// Changes to records made outside the model's own members show after Redraw; Populate sorts and groups
// the rows anew.
//
// A list that goes leaves its record model and sort proxy, wired to each other, to the next list made
// (of a few rows only, and taken again only when nothing else is connected to them or holds an index
// into them); the next list finds them as new ones, without columns, rows, order or icons.
class PELK_USER_CTRL_EXPORT PucListView : public QTreeView
{
    Q_OBJECT

public:
    // Restyles one cell before it is painted (a struck-through font, a grey text).
    using ItemCustomizer = std::function<void(const PucRecord &, qint32 nItemIndex, QStyleOptionViewItem &)>;
    // Asked before an in-place edit reaches the record; false refuses it and the old value stays.
    using EditGate = std::function<bool(PucRecord &, qint32 nItemIndex, const QString &sNewValue)>;

    // Colours of the grid a skin sets (grid lines; selected rows while the list has the focus, the
    // highlight, and while it has not).
    struct ColorSet
    {
        QColor gridLine;
        QColor selectedRowBack;
        QColor selectedRowFore;
        QColor highlightBack;
        QColor highlightFore;
    };

    struct HitInfo
    {
        PucRecord *record = nullptr; // nullptr below the rows
        qint32 itemIndex = -1;       // the column under the point; -1 outside every column
    };

    explicit PucListView(QWidget *parent = nullptr);
    ~PucListView() override;

    PucRecordModel *RecordModel() const;
    PucSortProxy *SortModel() const;

    // The view's index of a record (in any column); invalid for nullptr.
    QModelIndex ViewIndex(const PucRecord *cRecord, int nColumn = 0) const;
    // The record of a view index; nullptr for an invalid one.
    PucRecord *RecordAt(const QModelIndex &viewIndex) const;
    // The text a record's cell shows, as its delegate paints it (caption, shown form, restyling).
    QString ShownText(const PucRecord *cRecord, qint32 nItemIndex) const;

    // The row list.
    qint32 RowCount() const;
    PucRecord *RowRecord(qint32 nRow) const;
    // -1 for a record that is not displayed.
    qint32 RowIndex(const PucRecord *cRecord) const;
    // The focused row's record; nullptr when no row is focused.
    PucRecord *FocusedRecord() const;
    // The selected rows' records from the top.
    QList<PucRecord *> SelectedRecords() const;
    // Expands every row above the record; with bEnsureVisible scrolls to it, with bSelect makes it the
    // selected and focused row.
    void ShowRecord(const PucRecord *cRecord, bool bEnsureVisible, bool bSelect);
    HitInfo HitTest(const QPoint &viewportPos) const;

    // Columns: widths, visibility and resizing as the model's columns describe them.
    void ApplyColumns();
    bool IsColumnVisible(qint32 nItemIndex) const;
    void SetColumnVisible(qint32 nItemIndex, bool bVisible);
    // Sorts by one column (-1: the model's order).
    void SortByColumn(qint32 nItemIndex, bool bAscending);
    qint32 SortColumn() const;
    bool SortAscending() const;
    // Groups the top-level rows by one column's group captions (-1: no groups); groups start expanded.
    void SetGroupColumn(qint32 nItemIndex);
    qint32 GroupColumn() const;

    // Sorts and groups anew from the records.
    void Populate();
    // Repaints cells and headers.
    void Redraw();

    bool UseOddRowColor() const;
    void SetUseOddRowColor(bool bUse);
    // Whether child rows take the stripe too (the default) or always keep the row colour.
    void SetStripeChildRows(bool bStripe);
    // Whether the stripe starts on the 1st displayed row (the default) or on the 2nd (rows 1, 3, 5 ...
    // counted from 0).
    void SetStripeFromFirstRow(bool bFirst);
    QColor OddRowColor() const;
    void SetOddRowColor(const QColor &cColor);
    // The row background while no skin says otherwise.
    QColor NormalRowColor() const;
    ColorSet DefaultColorSet() const;
    ColorSet CurrentColorSet() const;
    void SetColorSet(const ColorSet &cColors);
    QColor GridLineColor() const;
    // Header style by number: 0 shaded, 1 flat, 2 explorer, 3 office 2003.
    qint32 ColumnStyle() const;
    void SetColumnStyle(qint32 nStyle);
    // 0 no border, any other value a sunken frame.
    qint32 BorderStyle() const;
    void SetBorderStyle(qint32 nStyle);
    QString EmptyText() const;
    void SetEmptyText(const QString &sText);
    bool PreviewMode() const;
    void SetPreviewMode(bool bOn);
    // Height of the preview line under a row (the text's line and the indent's top and bottom); 0 when
    // it shows none.
    int PreviewHeight(const QModelIndex &viewIndex) const;
    // Pixels between the preview text and its strip: from the left (after the row's own indentation),
    // top, right and bottom. Negative values count as 0; the default is 4, 2, 4, 2.
    QMargins PreviewIndent() const;
    void SetPreviewIndent(int nLeft, int nTop, int nRight, int nBottom);

    // The icon list: ids shown by items (PucRecord::SetIcon) and headers (PucColumn::headerIconID).
    void SetIcon(qint32 nIconID, const QIcon &cIcon);
    void RemoveAllIcons();
    // Colour made transparent in pictures added with AddPicture, a colour number as PucSkinUtils::ColorOf reads it.
    qint32 IconMaskColor() const;
    void SetIconMaskColor(qint32 nColor);
    void AddPicture(qint32 nIconID, const QPixmap &cPicture);

    const ItemCustomizer &Customizer() const;
    void SetItemCustomizer(const ItemCustomizer &customize);
    void SetEditGate(const EditGate &gate);
    // What the edit gate answers; true without one.
    bool AcceptEdit(PucRecord &cRecord, qint32 nItemIndex, const QString &sNewValue);

Q_SIGNALS:
    // A right click (or the menu key) on a column header.
    void HeaderRightClicked(qint32 nItemIndex, const QPoint &globalPos);
    // A right click (or the menu key) in the rows area; cRecord is nullptr below the rows.
    void RowRightClicked(PucRecord *cRecord, qint32 nItemIndex, const QPoint &globalPos);
    void RowDoubleClicked(PucRecord *cRecord, qint32 nItemIndex);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void InvalidateRows();
    void BuildRows() const;
    void UpdateTreePosition();
    // Before a regroup: what to show again afterwards, leaving out a record on its way out.
    void SaveState(const PucRecord *cLeaving);
    void RestoreState();
    qint32 FirstVisibleColumn() const;
    void DrawGroupRow(QPainter *painter, const QRect &row, int left, const QModelIndex &index,
                      const QString &caption) const;
    void ApplyPalette();

    PucRecordModel *m_records = nullptr;
    PucSortProxy *m_sorter = nullptr;
    ItemCustomizer m_customize;
    EditGate m_editGate;

    bool m_useOddRowColor = true;
    bool m_stripeChildRows = true;
    bool m_stripeFromFirstRow = true;
    QColor m_oddRowColor;
    ColorSet m_colors;
    qint32 m_columnStyle = 2;
    qint32 m_borderStyle = 0;
    QString m_emptyText;
    bool m_previewMode = false;
    QMargins m_previewIndent{4, 2, 4, 2};
    qint32 m_iconMaskColor = 0;

    mutable bool m_rowsValid = false;
    mutable std::vector<PucRecord *> m_rows;
    mutable QHash<const PucRecord *, qint32> m_rowOf;

    struct SavedState
    {
        const PucRecord *current = nullptr;
        QList<const PucRecord *> selected;
        QList<const PucRecord *> expanded;
        QStringList collapsedGroups;
    };
    SavedState m_saved;
};
