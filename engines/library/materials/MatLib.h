// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <memory>

class clsMatHelper;

// The material command library of the command engine 3, created as "PelkCmdEngine3.MatLib": the ten
// "mat." commands, all enabled from the start, section "matlib" of the command configuration file,
// the lookup list "s_s_material_type" and the listener of the material changes (4000), which it hands
// to every material object. Law books and web links are added, edited, viewed and deleted through
// clsMatHelper, and so are the electronic documents with their stored files; "mat.prepareview" answers
// the material's view row (a book's page file, a document's downloaded file, a link's address).
//
// "mat.find" opens the material finder (frmMatFind) and answers the chosen rows; "mat.finditems" and
// "mat.getfindcondition" open the find-condition dialog (frmMatGetFindCond) and answer its compound
// data or its condition, as the template library's find commands do.
class MatLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    MatLib();
    ~MatLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;

    // Whether "mat.prepareview" inserts the stylesheet: true unless the option is a number equal to 0.
    static bool InsertStyleSheetFlag(const QString &sOption);

protected:
    // A new material object with the host and the library's listener.
    virtual std::unique_ptr<clsMatHelper> NewMatHelper();

private:
    using Handler = ENUM_CMD_RESULT (MatLib::*)(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);

    ENUM_CMD_RESULT HandleNewBook(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                  QWidget *ParentForm);
    ENUM_CMD_RESULT HandleNewEBook(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                   QWidget *ParentForm);
    ENUM_CMD_RESULT HandleNewWebLink(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                     QWidget *ParentForm);
    ENUM_CMD_RESULT HandleEdit(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                               QWidget *ParentForm);
    ENUM_CMD_RESULT HandleView(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                               QWidget *ParentForm);
    ENUM_CMD_RESULT HandleDelete(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                 QWidget *ParentForm);
    ENUM_CMD_RESULT HandleFind(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                               QWidget *ParentForm);
    ENUM_CMD_RESULT HandleFindItems(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                    QWidget *ParentForm);
    ENUM_CMD_RESULT HandleGetFindCondition(const PcuCommand &cCmd, const PcuGeneralItems &cOptions,
                                           QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandlePrepareView(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                      QWidget *ParentForm);
};
