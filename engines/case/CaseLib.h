// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <QtCore/QPointer>

#include <span>

class DataChangeListener;
class PcuGeneralItems;

// The command library of the case engine, created as "PelkCmdEngine2.CaseLib": the 44 commands of the
// "case." and "doc." families, section "caselib" of the command configuration file, the case engine's
// lookup lists and the dispatcher to the handlers. Every command is enabled from the start.
//
// A handler takes the command's name as written (not lower-cased, so that one handler serving two
// commands tells them apart), its option list (the options and the root attributes of the command
// XML), the result text, the host's process and the owner of its dialogs. A handler that fails
// throws (pelk::Error) or answers RCR_RESULT_ERROR with its error in m_err; HandleCmd builds the
// error row from it. The handlers are grouped by family in CaseLibHandlers*.cpp.
class CaseLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    using Handler = ENUM_CMD_RESULT (CaseLib::*)(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                                 QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                                 QWidget *ParentForm);
    struct DispatchEntry
    {
        const char16_t *name;
        Handler handler;
    };

    CaseLib();
    ~CaseLib() override;

    QString ModuleGUID() const override;
    QString ModuleObject() const override;
    // Also takes the host's listener of the case group; none without a host.
    void SetHostObject(IPelkHost *cHObj) override;
    bool GetLookupDataList(QString &sLookDataList) override;
    // The command XML itself, unchanged.
    bool GenerateCommandKey(const PcuCommand &cCommand, QString &sKey) override;

    // The dispatch table in the order the names are compared.
    static std::span<const DispatchEntry> DispatchTable();

protected:
    // The host's listener of the case group (2000); nullptr without a host.
    DataChangeListener *CaseListener() const;

private:
    // Runs a validated command through the handler of its lower-cased name.
    ENUM_CMD_RESULT DispatchCmd(const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                QWidget *ParentForm);
    // What a handler not yet written answers: an error naming the command.
    [[noreturn]] static void prvNotAvailableYet(const QString &sCmdName, const PcuGeneralItems &cCmdOptions);

    // Case commands.
    ENUM_CMD_RESULT HandleCaseNew(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleCaseOpenDraft(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                        QWidget *);
    ENUM_CMD_RESULT HandleCaseOpen(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleCaseOpenCase(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                       QWidget *);
    ENUM_CMD_RESULT HandleCaseOpenCaseDate(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                           QWidget *);
    ENUM_CMD_RESULT HandleCaseOpenByGUID(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                         QWidget *);
    ENUM_CMD_RESULT HandleCaseCheckConflict(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                            QWidget *);
    ENUM_CMD_RESULT HandleCaseDelete(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                     QWidget *);
    // Case actions.
    ENUM_CMD_RESULT HandleCaseClose(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                    QWidget *);
    ENUM_CMD_RESULT HandleCaseFile(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleCaseRestore(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                      QWidget *);
    ENUM_CMD_RESULT HandleCaseSetSFB(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                     QWidget *);
    ENUM_CMD_RESULT HandleCaseSetLA(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleCaseSetCommissionRate(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                                QWidget *);
    ENUM_CMD_RESULT HandleCaseSetChargeType(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                            QWidget *);
    ENUM_CMD_RESULT HandleCaseProg(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    // "case.prog.new" and "case.prog.view"; told apart by the name.
    ENUM_CMD_RESULT HandleCaseProgItem(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                       QWidget *);
    ENUM_CMD_RESULT HandleCaseProgDelete(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                         QWidget *);
    // Case contacts, fees and payments.
    ENUM_CMD_RESULT HandleCaseNewContact(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                         QWidget *);
    ENUM_CMD_RESULT HandleCaseEditContact(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                          QWidget *);
    ENUM_CMD_RESULT HandleCaseDelContact(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                         QWidget *);
    ENUM_CMD_RESULT HandleCaseNewTransFee(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                          QWidget *);
    ENUM_CMD_RESULT HandleCaseNewTransPayment(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                              QWidget *);
    ENUM_CMD_RESULT HandleCaseEditTrans(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                        QWidget *);
    ENUM_CMD_RESULT HandleCaseDelTrans(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                       QWidget *);
    // Documents.
    ENUM_CMD_RESULT HandleCaseNewDoc(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                     QWidget *);
    ENUM_CMD_RESULT HandleCaseNewDocLetter(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                           QWidget *);
    ENUM_CMD_RESULT HandleCaseAddDoc(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                     QWidget *);
    ENUM_CMD_RESULT HandleCaseEditDoc(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                      QWidget *);
    ENUM_CMD_RESULT HandleCaseNewRml(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                     QWidget *);
    ENUM_CMD_RESULT HandleCaseDelDoc(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                     QWidget *);
    ENUM_CMD_RESULT HandleCaseUpdateDocFile(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                            QWidget *);
    ENUM_CMD_RESULT HandleCaseEditDocFile(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                          QWidget *);
    ENUM_CMD_RESULT HandleCaseViewDocFile(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                          QWidget *);
    ENUM_CMD_RESULT HandleCaseUpdDocFile(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                         QWidget *);
    ENUM_CMD_RESULT HandleDocNew(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleDocNewLetter(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                       QWidget *);
    ENUM_CMD_RESULT HandleDocView(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *, QWidget *);
    ENUM_CMD_RESULT HandleDocOpenExternal(const QString &, const PcuGeneralItems &, QString &, IPelkCmdProcess *,
                                          QWidget *);

    QPointer<QObject> m_dataChangeListener;
};
