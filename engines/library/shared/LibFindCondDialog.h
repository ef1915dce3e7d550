// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class PcuGeneralItems;
class PdsLookupDataMgr;
class PucFindPanel;

// What the library's find-condition dialogs share: one search panel filling the dialog, the last
// condition remembered as the host's history under the dialog's key, Find recording the condition and,
// unless only the condition is asked for, searching through the data access engine; a failed search
// shows its error and keeps the dialog open with InputOK false. The dialog's height follows the
// panel's. A dialog supplies its panel, its lists, its default condition, its history key and its
// search.
//
// Calling order: SetHostObj, Load, SetOption, SetConditionData, SetConditionOnly, exec; InputOK and the
// answers; Unload.
class LibFindCondDialog : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~LibFindCondDialog() override;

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
    // Replaces the condition shown; an empty text leaves the panel cleared.
    bool SetConditionData(const QString &sConditionXml);
    // The condition of the last find; empty before.
    bool GetConditionData(QString &sConditionXml) const;
    // "dataset" with the blocks "condition" (the condition row) and "result" (the found rows).
    bool GetCompoundData(QString &sDataXml) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    LibFindCondDialog(const QString &sObjectName, const QString &sCaption, int nWidth, QWidget *parent);

    // Places the panel; called once by the constructor of the dialog.
    void prtSetPanel(PucFindPanel *cPanel);
    PdsLookupDataMgr *prtLookupDataMgr() const;
    // The data XML the last search found; empty unless a search ran.
    const QString &prtFound() const { return m_found; }

    // Fills the panel's lists; throws what cannot be read.
    virtual void FillLists() = 0;
    virtual QString DefaultCondition() const = 0;
    virtual QString HistoryKey() const = 0;
    virtual QString SearchFunction() const = 0;
    // The search's parameters, in the function's order, from the parsed condition.
    virtual void SearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID,
                                  PcuGeneralItems &cParams) const = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    void prvFind();
    void prvCancel();
    void prvSizeToPanel();
    bool RunSearch(const QString &sConditionXml, QString &sFoundXml);

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<PdsLookupDataMgr> m_lookup;
    PucFindPanel *m_panel = nullptr;
    bool m_registered = false;
    bool m_inputOK = false;
    bool m_conditionOnly = false;
    QString m_condition;
    QString m_found;
};
