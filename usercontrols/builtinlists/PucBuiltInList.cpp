// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucBuiltInList.h"

#include "PucListView.h"
#include "PucRecordModel.h"

#include "IPelkSkin.h"

// Holds the lookup and icon tables that a derived list registers, and applies them when the window
// supplies a manager or a skin. The setters only store, so the tables must be registered before
// SetLookupDataMgr or ApplySkinIcons runs. Columns take a separate path, through AddColumn or, for
// whole definitions, ReadOnly.
PucBuiltInList::PucBuiltInList(QWidget *parent)
    : PucListControl(parent)
{
}

PucBuiltInList::~PucBuiltInList() = default;

void PucBuiltInList::SetLookupConstraints(std::span<const LookupConstraint> cConstraints)
{
    // A span copies nothing: the array must outlive this list, as the constant tables of the case
    // and contact lists do.
    m_constraints = cConstraints;
}

void PucBuiltInList::SetSkinIcons(std::span<const SkinIcon> cIcons)
{
    m_icons = cIcons;
}

QList<PucColumn> PucBuiltInList::ReadOnly(QList<PucColumn> cColumns)
{
    for (PucColumn &column : cColumns)
        column.editable = false;
    return cColumns;
}

void PucBuiltInList::SetLookupDataMgr(PdsLookupDataMgr *cMgr)
{
    // The base gets the manager first, null included, since the loads below depend on it. With
    // null, no captions are loaded.
    PucListControl::SetLookupDataMgr(cMgr);
    if (!cMgr)
        return;
    for (const LookupConstraint &constraint : m_constraints) {
        LoadColumnConstraints(QString::fromUtf16(constraint.field), QString::fromUtf16(constraint.lookupID),
                              QString::fromUtf16(constraint.valueField), QString::fromUtf16(constraint.captionField));
    }
}

qint32 PucBuiltInList::AddColumn(qint32 nColIndex, const QString &sCaption, const QString &sField, qint32 nWidth,
                                 bool bResizable, bool bVisible, bool bSelectable, bool bRemovable, bool,
                                 bool bSortable)
{
    PucColumn column;
    column.caption = sCaption;
    column.field = sField;
    column.width = qMax(0, nWidth);
    column.headerAlignment = Qt::AlignHCenter;
    column.cellAlignment = Qt::AlignLeft;
    column.resizable = bResizable;
    column.visible = bVisible;
    column.selectable = bSelectable;
    column.removable = bRemovable;
    column.sortable = bSortable;
    column.position = nColIndex;
    AddColumns({column});
    // Counted after the addition: with 19 columns already there, the new one answers 19.
    return m_rcList->RecordModel()->ColumnCount() - 1;
}

void PucBuiltInList::ApplySkinIcons(IPelkSkin *cISkin)
{
    // A picture the skin lacks is left out: cells that name it show no icon.
    for (const SkinIcon &icon : m_icons) {
        // A null maskID becomes an empty string, which asks for the plain picture.
        const QIcon picture = cISkin->GetSmallIcon(QString::fromUtf16(icon.iconID),
                                                   icon.maskID ? QString::fromUtf16(icon.maskID) : QString());
        if (!picture.isNull())
            m_rcList->SetIcon(icon.imageID, picture);
    }
}
