// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

// The template command library of the command engine 3, created as "PelkCmdEngine3.TplLib": the 14
// "tpl." commands ("tpl.viewsample" only when the command configuration has its group), section
// "tpllib" of the command configuration file, the lookup lists "s_s_doc_file_type", "s_s_doc_type"
// and "d_emp", and the listener of the template changes (3000), which it hands to every template
// object. "tpl.importlib", "tpl.exportfile" and "tpl.viewsample" are accepted but not run: they fail
// with "Command not supported - " and the command XML. The record, file and find commands fail with
// "Command not available yet - " and the command name until their handlers exist.
class TplLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    TplLib();
    ~TplLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;
};
