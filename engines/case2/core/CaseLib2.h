// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseClassFactory.h"
#include "NamedCmdDispatch.h"
#include "clsBuiltInCmdHandlerLib.h"

#include <QtCore/QPointer>

#include <memory>
#include <span>

class DataChangeListener;
class PcuGeneralItems;

// The second case command library, created as "PelkCmdEngine5.CaseLib2": the 25 "case." commands of
// the reference materials of a case, the case and case document finders and find-condition dialogs,
// the document download, approval, save-as and open dialog and the billable-hour entries; section
// "caselib2" of the command configuration file. Every command is enabled from the start.
//
// A handler takes the command's name as written, its option list (the named options and the root
// attributes of the command XML), the result text, the host's process and the owner of its dialogs.
// It makes its data class or window for the one command (registered through CaseClassFactory; while
// none is, the command is refused as not available), hands it the library's host and listener and
// turns its answer into the result. A handler that fails throws (pelk::Error); HandleCmd builds the
// error row from it. The listeners: the case group's (2000) for the reference and document classes,
// the billable hours' (2006) for the hour-charge class.
class CaseLib2 : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    using DispatchEntry = NamedCmdDispatch<CaseLib2>::Entry;

    CaseLib2();
    ~CaseLib2() override;

    QString ModuleGUID() const override;
    // Also takes the host's listener of the billable hours; none without a host.
    void SetHostObject(IPelkHost *cHObj) override;
    bool GetLookupDataList(QString &sLookDataList) override;

    // The dispatch table in the order the names are compared; "case.chargetype" has no row.
    static std::span<const DispatchEntry> DispatchTable();
    // The lookup lists the host loads for the library, in order; the tools library asks for the same
    // lists but the last (the billable-hour items).
    static std::span<const char16_t *const> LookupListIds();

protected:
    // The host's listeners of the case group (2000) and of the billable hours (2006); nullptr without
    // a host.
    DataChangeListener *CaseListener() const { return DataListener(); }
    DataChangeListener *HourChargeListener() const;

private:
    // Runs a validated command through the handler of its lower-cased name.
    ENUM_CMD_RESULT DispatchCmd(const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                QWidget *ParentForm);
    // A new object of the class registered for the contract (and kind), given the host and, for a data
    // class, the listener; the command is not available while none is registered.
    template <class Contract, class Kind = Contract>
    std::unique_ptr<Contract> NewObject(const QString &sCmdName, const PcuGeneralItems &cCmdOptions) const
    {
        std::unique_ptr<Contract> object = CaseClassFactory<Contract, Kind>::CreateForCommand(sCmdName, cCmdOptions);
        object->SetHostObj(HostObject());
        return object;
    }
    // The command run through the host on the handler's behalf; a false answer raises the host's error.
    void RunNested(const QString &sCmdName, const PcuGeneralItems &cOptions, QString &sResultXml,
                   QWidget *ParentForm) const;
    // The finder window of the kind over the options row (families of "case.find" and "case.docfind").
    // bKeepRemembered: a command without "data" or "field" leaves the window's remembered condition.
    template <class Kind>
    ENUM_CMD_RESULT RunFinder(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                              QWidget *ParentForm, bool bKeepRemembered);
    // The find-condition dialog of the kind: the options that are no condition as its options, the
    // condition items (extra "data") as its condition.
    template <class Kind>
    ENUM_CMD_RESULT RunFindCondition(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                     QString &sResultXml, QWidget *ParentForm, bool bConditionOnly);

    ENUM_CMD_RESULT HandleSfbCategory(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                      QWidget *);
    ENUM_CMD_RESULT HandleLaData(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    // Reference materials.
    ENUM_CMD_RESULT HandleNewRef(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleNewRefCase(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleNewRefLib(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleGetCaseRefCat(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                        QWidget *);
    ENUM_CMD_RESULT HandleEditRef(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleDelRef(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    // Case finder and find-condition dialog.
    ENUM_CMD_RESULT HandleFind(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleFindItems(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleGetFindCondition(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                           QWidget *);
    // Case documents.
    ENUM_CMD_RESULT HandleDocApprove(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleDocDownload(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                      QWidget *);
    ENUM_CMD_RESULT HandleDocSaveAs(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleDocOpen(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleDocFind(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleDocFindItems(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                       QWidget *);
    ENUM_CMD_RESULT HandleDocGetFindCondition(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                              QWidget *);
    // Billable hours.
    ENUM_CMD_RESULT HandleNewHourCharge(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                        QWidget *);
    ENUM_CMD_RESULT HandleCopyHourCharge(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                         QWidget *);
    ENUM_CMD_RESULT HandleEditHourCharge(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                         QWidget *);
    ENUM_CMD_RESULT HandleViewHourCharge(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                         QWidget *);
    ENUM_CMD_RESULT HandleDelHourCharge(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                        QWidget *);
    ENUM_CMD_RESULT HandleSumHourCharge(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                        QWidget *);

    QPointer<QObject> m_cHourChargeListener;
};
