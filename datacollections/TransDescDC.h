// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

// The standard descriptions of financial transactions ("财务摘要项目"). No window offers it yet; no
// library answers its commands, so they come back as the host's refusal.
class TransDescDC final : public clsDataCollection
{
    Q_OBJECT

public:
    TransDescDC();

protected:
    QList<Column> Columns() const override;
};
