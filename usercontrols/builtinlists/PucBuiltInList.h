// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucListControl.h"

#include <span>

// What the case list and the contact list share beyond the frame: lookup lists that give coded columns
// their captions once the window hands over the lookup-data manager, skin icons by image id, and single
// columns added by windows. Both lists only show data: their columns are read-only whatever a definition
// says, and a constraint maps a stored value to its caption and nothing more.
class PELK_USER_CTRL_EXPORT PucBuiltInList : public PucListControl
{
    Q_OBJECT

public:
    ~PucBuiltInList() override;

    // A coded column and the lookup list that names its values.
    struct LookupConstraint
    {
        const char16_t *field;
        const char16_t *lookupID;
        const char16_t *valueField;
        const char16_t *captionField;
    };
    // A picture of the skin (with a mask drawn over it, or none) and the image id cells show it by.
    struct SkinIcon
    {
        const char16_t *iconID;
        const char16_t *maskID;
        qint32 imageID;
    };

protected:
    explicit PucBuiltInList(QWidget *parent = nullptr);

    // The constraint lists whose lookup lists the window's manager gives; set once per manager.
    void SetLookupConstraints(std::span<const LookupConstraint> cConstraints);
    void SetSkinIcons(std::span<const SkinIcon> cIcons);
    // Columns as a definition gives them, without the right to edit them.
    static QList<PucColumn> ReadOnly(QList<PucColumn> cColumns);

    // Members both lists publish.
    // Keeps the manager, then loads the constraint lists of the columns the list has; each result is
    // ignored, and a failure leaves its message for GetLastError.
    void SetLookupDataMgr(PdsLookupDataMgr *cMgr) override;
    // Adds a column after the others (header centred, cells left) and answers its item index. The list
    // keeps its columns read-only, so bEditable has no effect; nColIndex is not used either: a column's
    // item index is always the number of columns before it.
    qint32 AddColumn(qint32 nColIndex, const QString &sCaption, const QString &sField, qint32 nWidth,
                     bool bResizable = true, bool bVisible = true, bool bSelectable = true, bool bRemovable = true,
                     bool bEditable = true, bool bSortable = true);

    void ApplySkinIcons(IPelkSkin *cISkin) override;

private:
    std::span<const LookupConstraint> m_constraints;
    std::span<const SkinIcon> m_icons;
};
