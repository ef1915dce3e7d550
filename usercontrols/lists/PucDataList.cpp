// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucDataList.h"

// Fills in the frame's two hooks so that a load or an added row is announced through
// DataItemChanged; PucListControl does the list work.
PucDataList::PucDataList(QWidget *parent)
    : PucListControl(parent)
{
    setObjectName(QStringLiteral("PucDataList"));
}

PucDataList::~PucDataList() = default;

void PucDataList::AfterLoad(LoadKind)
{
    Q_EMIT DataItemChanged(m_rcList, QString());
}

void PucDataList::AfterDataItemAdded(const QString &sKeyValue)
{
    Q_EMIT DataItemChanged(m_rcList, sKeyValue);
}
