// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class PdsLookupDataMgr;
class PucFindTpl;

// The dialog "查找模板": the template finder, its lists filled from "s_s_doc_type" (kinds that may be
// template kinds) and "s_s_doc_file_type" (editable types), the last condition remembered as the host's
// history "TplGetFindCond". Find records the condition, remembers it and, unless only the condition is
// asked for, searches ("tpl.finditemlist"); a failed search shows its error and keeps the dialog open.
//
// Calling order: SetHostObj, Load, SetOption, SetConditionData, SetConditionOnly, exec; InputOK and the
// answers; Unload.
class frmTplGetFindCond : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmTplGetFindCond(QWidget *parent = nullptr);
    ~frmTplGetFindCond() override;

    bool InputOK() const { return m_inputOK; }
    bool GetConditionOnly() const { return m_conditionOnly; }
    void SetConditionOnly(bool bOnly) { m_conditionOnly = bOnly; }

    // Keeps the host and takes its data access engine and lookup-data manager.
    void SetHostObj(IPelkHost *cHostObj);
    // Registers the skin client, fills the lists and shows the remembered condition; throws without
    // host or lookup-data manager.
    void Load();
    void Unload();
    void SetOption(const QString &sOptionXml);
    // Replaces the condition shown; an empty text leaves the finder cleared.
    bool SetConditionData(const QString &sConditionXml);
    // The condition of the last find; empty before.
    bool GetConditionData(QString &sConditionXml) const;
    // The data XML the last search found; empty unless a search ran.
    bool GetContactList(QString &sDataXml) const;
    // "dataset" with the blocks "condition" (the condition row) and "result" (the found rows).
    bool GetCompoundData(QString &sDataXml) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

    PucFindTpl *Finder() const { return pfdFind; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void prvFind();
    void prvCancel();
    void prvSizeToFinder();
    bool RunSearch(const QString &sConditionXml, QString &sFoundXml);
    QString FilteredList(const QString &sListID, const QString &sFlagField) const;

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<PdsLookupDataMgr> m_lookup;
    bool m_registered = false;
    bool m_inputOK = false;
    bool m_conditionOnly = false;
    QString m_condition;
    QString m_found;
    PucFindTpl *pfdFind = nullptr;
};
