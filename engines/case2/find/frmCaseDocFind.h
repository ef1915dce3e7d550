// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseFindBase.h"

class PucDataList;
class PucFindDoc;

// "查找卷宗文档": the document search-condition panel beside the list of the documents that
// "case.doc.finditemlist" finds (the ones the user may view), with the file, protection and approval
// pictures, and the frame's choice, history ("CaseDocFind") and failure rules.
class frmCaseDocFind : public frmCaseFindBase
{
    Q_OBJECT

public:
    explicit frmCaseDocFind(QWidget *parent = nullptr);
    ~frmCaseDocFind() override;

    // The list's column definition: its fields in order, with the three picture columns.
    static QString ColumnDefinition();

    PucFindDoc *pfdFind;
    PucDataList *pdlList;

protected:
    void PreparePanel() override;
    void PrepareList() override;
    bool Search(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID, QString &sFound,
                QString *sError) override;
    void ApplyListSkin(IPelkSkin *cINewSkin) override;

private:
    void UpdateIcons();
};
