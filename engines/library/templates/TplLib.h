// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <memory>
#include <vector>

class clsTplDocEditHandler;
class clsTplHelper;

// The template command library of the command engine 3, created as "PelkCmdEngine3.TplLib": the 14
// "tpl." commands ("tpl.viewsample" only when the command configuration has its group), section
// "tpllib" of the command configuration file, the lookup lists "s_s_doc_file_type", "s_s_doc_type"
// and "d_emp", and the listener of the template changes (3000), which it hands to every template
// object. "tpl.importlib", "tpl.exportfile" and "tpl.viewsample" are accepted but not run: they fail
// with "系统不支持该命令：" and the command XML.
//
// "tpl.find" opens the template chooser (frmTplFind) and answers the chosen template's row;
// "tpl.finditems" and "tpl.getfindcondition" open the find-condition dialog (frmTplGetFindCond) and
// answer its compound data or its condition. Their options whose "extra" is exactly "data" are the
// condition, all others the finder's options.
//
// "tpl.new" and "tpl.editfile" hand the template's file to a host editor: they register a
// clsTplDocEditHandler (the library keeps it until the host lets it go) and forward "doc.edit";
// "tpl.viewfile" forwards "doc.view".
class TplLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    TplLib();
    ~TplLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;

protected:
    // A new template object with the host and the library's listener; tests may hand out their own.
    virtual std::unique_ptr<clsTplHelper> NewTplHelper();

private:
    using Handler = ENUM_CMD_RESULT (TplLib::*)(const PcuGeneralItems &, QString &, QWidget *);

    ENUM_CMD_RESULT HandleNew(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleImportFile(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleEdit(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleView(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleDelete(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleEditFile(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleViewFile(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleFind(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleFindItems(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleGetFindCondition(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleGetTpl(const PcuGeneralItems &cOptions, QString &sResultXml, QWidget *ParentForm);

    // The file of an import as a working copy of the temp folder: a legacy .doc/.xls converted once,
    // anything else copied, so the user's own file is never written.
    QString ImportCopy(const QString &sFile);
    // The edit handler of the template's file, told of the library's data changes.
    std::unique_ptr<clsTplDocEditHandler> NewDocEditHandler(const QString &sTplGUID, const QString &sFileGUID,
                                                            qint32 nFileType);
    // Registers the handler with the host and keeps it while the host holds it.
    void KeepDocEditHandler(std::unique_ptr<clsTplDocEditHandler> cHandler);

    std::vector<std::unique_ptr<clsTplDocEditHandler>> m_docEditHandlers;
};
