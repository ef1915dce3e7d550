// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseClassFactory.h"
#include "clsBuiltInCmdHandlerLib.h"

#include <QtCore/QPointer>

#include <memory>
#include <span>
#include <vector>

class DataChangeListener;
class ICaseDocEditHandler;
class ICaseDocHelper;
class ICaseUtils;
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

    // ---- handler shape (casecmds block) ----
    // Every handler: HandleCmd has emptied sResultXml and cleared m_err before it runs, and copies into
    // m_err whatever it throws (result -1). A handler reads its options, makes one data-class object
    // for the command (a local or unique_ptr, so it is released on every way out), hands it to
    // AttachDataObject, calls its members through CheckMember and sets its result last.

    // Gives a data-class object of one command the host and, when bWithListener, the case listener.
    template <class T>
    T &AttachDataObject(T &cObj, bool bWithListener = true) const
    {
        cObj.SetHostObj(HostObject());
        if (bWithListener)
            cObj.SetDataChangeListener(CaseListener());
        return cObj;
    }
    // CheckMember, RaiseCmdError, DialogResult and OptionRowXml come with the frame.
    // ---- end of handler shape ----

    // ---- case actions, fees, contacts and documents (caseactcmds block) ----
    // The logged-on user's resource right sResKey on the case ("pco.AccValidateRes"): a refusal raises
    // the server's reason (a fixed text when it gave none), a failed check its error. Shown first in
    // a message box when bShowMsg.
    void RequireCaseRight(const QString &sCaseGuid, const QString &sResKey, bool bShowMsg = false) const;
    // Raises sRefusal unless the check function sFunction ("guid", "caseguid") finds the row sItemGuid
    // in the case sCaseGuid.
    // cRow (when given) receives the check's row.
    void RequireItemOfCase(const QString &sFunction, const QString &sItemGuid, const QString &sCaseGuid,
                           const QString &sRefusal, PcuGeneralItems *cRow = nullptr) const;
    // The case a command names: "case_guid", else the case numbered "case_id"; raises when neither
    // names a case.
    QString NamedCaseGuid(const PcuGeneralItems &cCmdOptions) const;
    // The document row of "case.getcasedocitem"; raises when the document does not exist.
    QString ReadCaseDocItem(const QString &sDocGuid, QString &sCaseGuid) const;
    // The seven dialogs of clsCaseUtils: the options as row text to the member, 0 or 2.
    using CaseUtilsMember = bool (ICaseUtils::*)(const QString &, const QString &, QString &, QWidget *);
    ENUM_CMD_RESULT prvCaseUtilsDialog(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                       QString &sResultXml, QWidget *ParentForm, CaseUtilsMember pMember,
                                       const QString &sFailure);
    // A new case document or letter opened in the editor; a local one when bLocal.
    ENUM_CMD_RESULT prvNewDocEdit(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                  QWidget *ParentForm, bool bLetter, bool bLocal);
    // The record form of a stored record document ("case.editdocfile", "case.viewdocfile").
    ENUM_CMD_RESULT prvEditRecord(ICaseDocHelper &cHelper, const QString &sDocGuid, const QString &sCode,
                                  QString &sResultXml, QWidget *ParentForm, bool bReadOnly);
    // Keeps a registered edit handler until the host lets it go; drops those it no longer holds.
    void KeepDocEditHandler(std::unique_ptr<ICaseDocEditHandler> cHandler);
    // The lookup list "s_s_doc_file_type" by type: the viewer's type name, and the extension code
    // with the record flag. Empty when the type is not listed; errors land in m_err.
    QString GetDocViewerCode(qint32 nDocFileType);
    QString GetDocFileExtName(qint32 nDocFileType, bool *bRmlFmt = nullptr);
    // Opens the local file with the desktop's associated program; false with the error in m_err.
    bool ShellOpenFile(const QString &sFile, const QString &sStartFolder);
    // Shows an office document read-only in LibreOffice with a private profile of its own, as the
    // document editor starts it; the session goes when the program ends. False when the file is no
    // office document or LibreOffice is not installed; throws pelk::Error when it cannot start.
    bool ViewInOffice(const QString &sFile);
    // Raises unless sFile is an existing regular file that is neither a program, a script nor a
    // desktop entry, so that nothing a sender names is ever run.
    static void RequireOpenableFile(const QString &sFile);

    // shared_ptr: its deleter is bound where the handler is kept, so this header needs no definition.
    std::vector<std::shared_ptr<ICaseDocEditHandler>> m_docEditHandlers;
    // ---- end of case actions, fees, contacts and documents ----

private:
    // Runs a validated command through the handler of its lower-cased name.
    ENUM_CMD_RESULT DispatchCmd(const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                QWidget *ParentForm);
    // What a handler not yet written answers: an error naming the command.
    [[noreturn]] static void prvNotAvailableYet(const QString &sCmdName, const PcuGeneralItems &cCmdOptions);
    // An object of the data class registered for a contract; the command is not available while none is.
    template <class Contract>
    static std::unique_ptr<Contract> CreateDataObject(const QString &sCmdName, const PcuGeneralItems &cCmdOptions)
    {
        return CaseClassFactory<Contract>::CreateForCommand(sCmdName, cCmdOptions);
    }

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
