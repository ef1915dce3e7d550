// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IMgmtItemHelper.h"
#include "clsBuiltInCmdHandlerLib.h"

#include <memory>

class PcuGeneralItems;

// The master-data command library of the command engine 3, created as "PelkCmdEngine3.MgmtLib": the
// 50 "mgmt." commands (all enabled from the start), section "mgmtlib" of the command configuration
// file, seven lookup lists, and the listener of the management data group (6000), which it hands to
// every item helper.
//
// A command runs one operation of a new item helper of its entity: new (2 when the dialog was
// cancelled), edit (the same), view, delete, or the choice of agency authorities. The helper's
// recorded error fails the command as it was recorded. Nine registered commands (approval reasons,
// holidays, options) have no handling: they, and entities whose helpers come later, are refused as the command
// manager refuses a command nobody claims ("系统不支持该命令：" and the command XML).
class MgmtLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    MgmtLib();
    ~MgmtLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;

protected:
    // A new helper of the entity; none for an entity whose helper is not built yet.
    virtual std::unique_ptr<IMgmtItemHelper> CreateItemHelper(MgmtEntity eEntity);

private:
    enum class Operation { New, Edit, View, Delete, Select };

    ENUM_CMD_RESULT HandleItemCmd(MgmtEntity eEntity, Operation eOperation, const PcuCommand &cCommand,
                                  QString &sResultXml, QWidget *ParentForm);
};
