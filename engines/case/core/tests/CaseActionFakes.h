// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseClassFactory.h"
#include "ICaseContactHelper.h"
#include "ICaseDocEditHandler.h"
#include "ICaseDocHelper.h"
#include "ICaseDocViewer.h"
#include "ICaseTransHelper.h"
#include "ICaseUtils.h"

#include "DataChangeListener.h"
#include "IPelkDocEditHandler.h"
#include "PelkInterfaceEnums.h"
#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

// Stand-ins for the data classes the case command library asks of its factories. Every fake writes
// each call into one shared script as "Member(arg|arg...)" and answers as the script says, so a test
// reads what a handler handed over, in order, and decides what the class answers.
struct FakeScript
{
    // Entries stand in the order of the calls, across every fake that shares this script. Nothing
    // in the fakes clears the list, so a test that runs several commands sees them all unless it
    // empties the list between them.
    QStringList calls;
    // What every member answers, and the error RaiseLastError then raises (none when empty).
    bool answer = true;
    // Independent of the answer: when a test makes a member fail and leaves this empty,
    // RaiseLastError returns quietly and the caller sees just the false. FakeCaseDocViewer hands
    // the same text out through GetLastError.
    QString error;
    // What a dialog member writes into its result text (empty: the user cancelled).
    QString result;
    // What NewItem writes as its file row, and the name DownloadDocFile answers.
    QString fileRow;
    // Replaces the file name the caller passed in, and only when the call succeeds.
    QString downloaded;
    // The answer of CheckDocMultipleUser alone.
    bool multiUserAnswer = true;
    // The listener each data class was given (last one) and the ones the edit handlers were given.
    DataChangeListener *listener = nullptr;
    // Borrowed pointers in order of creation. CaseFakeEditHandler adds itself when built and
    // erases itself when destroyed, so the list holds the living handlers and an empty list shows
    // that all have been released.
    std::vector<QObject *> editHandlers;
    // Members that fail (answer false, raise error) when named here; all others answer "answer".
    QStringList failing;
    // Edit handlers whose object implements no IPelkDocEditHandler, as a broken class would give.
    bool handlerWithoutInterface = false;

    // Call("CaseFile", {"a", "b"}) records "CaseFile(a|b)", and an empty argument list gives
    // "ShowModal()". Arguments are joined unescaped, so a '|' inside an argument reads like a
    // separator.
    bool Call(const QString &sMember, const QStringList &cArgs)
    {
        // Recorded before the answer is worked out, so failed calls show up in the script too.
        calls.append(sMember + u'(' + cArgs.join(u'|') + u')');
        // The match is on the bare member name, without its class: putting "DeleteItem" into
        // failing makes the transaction, contact and document helpers all refuse it. With answer
        // set to false every name fails, whatever the list holds.
        return !failing.contains(sMember) && answer;
    }
    // Looks at the error text alone and not at which member failed last, so with a text set it
    // throws even after a call that succeeded.
    void Raise() const
    {
        if (!error.isEmpty())
            throw pelk::Error(-1, error);
    }
};

// The common part: host, listener and the raised error.
template <class Contract>
class FakeDataClass : public Contract
{
public:
    // The script is held by reference and must outlive every fake built on it.
    explicit FakeDataClass(FakeScript &script) : s(script) {}
    // The host is neither kept nor recorded.
    void SetHostObj(IPelkHost *) override {}
    // All fakes write the same field, so the last one given a listener wins, and passing null
    // clears it for the others as well. The call itself does not appear in the script.
    void SetDataChangeListener(DataChangeListener *cDCListener) override { s.listener = cDCListener; }
    // Throws pelk::Error out of the fake when the script holds an error text; handlers under test
    // have to cope with that.
    void RaiseLastError() override { s.Raise(); }

protected:
    // A dialog member: on success its result is the script's.
    bool Dialog(const QString &sMember, const QStringList &cArgs, QString &sResultXml)
    {
        // On failure sResultXml keeps what the caller had in it. A true answer with an empty
        // script result is the cancelled dialog, so callers have to tell the two apart by the
        // return value.
        const bool ok = s.Call(sMember, cArgs);
        if (ok)
            sResultXml = s.result;
        return ok;
    }
    // A reference and not a copy, so a change the test makes between two calls takes effect at the
    // next call.
    FakeScript &s;
};

// Members that hand back a result go through Dialog, the ProgCase family goes straight to Call.
// The parent widget is dropped in both, so the script cannot tell which window a dialog was given.
class FakeCaseUtils : public FakeDataClass<ICaseUtils>
{
public:
    using FakeDataClass::FakeDataClass;
    bool CaseClose(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("CaseClose", {o, i}, r); }
    bool CaseFile(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("CaseFile", {o, i}, r); }
    bool CaseRestore(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("CaseRestore", {o, i}, r); }
    bool CaseSFB(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("CaseSFB", {o, i}, r); }
    bool CaseLA(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("CaseLA", {o, i}, r); }
    bool CaseCommissionRate(const QString &o, const QString &i, QString &r, QWidget *) override
    {
        return Dialog("CaseCommissionRate", {o, i}, r);
    }
    bool CaseChargeType(const QString &o, const QString &i, QString &r, QWidget *) override
    {
        return Dialog("CaseChargeType", {o, i}, r);
    }
    // Leaves the result text untouched, even when the script has a result set; the same holds for
    // NewProgCase and DeleteProgCase.
    bool ProgCase(const QString &o, const QString &i, QString &, QWidget *) override { return s.Call("ProgCase", {o, i}); }
    bool NewProgCase(const QString &o, const QString &i, QString &, QWidget *) override { return s.Call("NewProgCase", {o, i}); }
    bool DeleteProgCase(const QString &o, const QString &i, QString &, QWidget *) override
    {
        return s.Call("DeleteProgCase", {o, i});
    }
};

class FakeCaseTransHelper : public FakeDataClass<ICaseTransHelper>
{
public:
    using FakeDataClass::FakeDataClass;
    // The transaction type is recorded as the number of its enum value, so an expected line has to
    // end in that number and not in the enum's name.
    bool AddItemFee(const QString &g, const QString &id, PCL_TRANS_TYPE_ENUM t, QString &r, QWidget *) override
    {
        return Dialog("AddItemFee", {g, id, QString::number(t)}, r);
    }
    bool AddItemPayment(const QString &g, const QString &id, PCL_TRANS_TYPE_ENUM t, QString &r, QWidget *) override
    {
        return Dialog("AddItemPayment", {g, id, QString::number(t)}, r);
    }
    bool EditItem(const QString &g, const QString &t, QString &r, QWidget *) override { return Dialog("EditItem", {g, t}, r); }
    // The result is optional here, passed as a pointer that may be null, and it is built from the
    // argument instead of the script's result.
    bool DeleteItem(const QString &g, const QString &t, QString *r) override
    {
        const bool ok = s.Call("DeleteItem", {g, t});
        // The row names the second argument, the deleted item; the first argument appears in the
        // recorded call alone.
        if (ok && r)
            *r = QStringLiteral("<data><row><col name='guid' value='") + t + QStringLiteral("'/></row></data>");
        return ok;
    }
};

class FakeCaseContactHelper : public FakeDataClass<ICaseContactHelper>
{
public:
    using FakeDataClass::FakeDataClass;
    // The flag is written as 1 or 0 ahead of the type number, so a call with true and type 2 ends
    // in "|1|2)".
    bool AddItem(const QString &g, const QString &id, bool input, PCL_CASE_CONTACT_TYPE_ENUM t, QString &r, QWidget *) override
    {
        return Dialog("AddItem", {g, id, input ? QStringLiteral("1") : QStringLiteral("0"), QString::number(t)}, r);
    }
    bool EditItem(const QString &g, const QString &c, QString &r, QWidget *) override { return Dialog("EditItem", {g, c}, r); }
    bool CheckContactType(const QString &g, const QString &c) override { return s.Call("CheckContactType", {g, c}); }
    // Announces as the class does: the deleted contact on the listener it was given, with the case.
    bool DeleteItem(const QString &g, const QString &c, QString *r) override
    {
        // A refused deletion leaves before the result is written and before anyone is notified, so
        // a test can check that a failure announces nothing.
        if (!s.Call("DeleteItem", {g, c}))
            return false;
        // The result row carries the case, whereas the notification below carries the contact as
        // its id and the case as its item.
        if (r)
            *r = QStringLiteral("<data><row><col name='caseguid' value='") + g + QStringLiteral("'/></row></data>");
        // The notification takes a pointer to a modifiable string, which the const argument cannot
        // supply. The copy lives until this function returns, so a listener must not keep the
        // pointer.
        QString item = g;
        // Runs inside the DeleteItem call, so the listener hears of the deletion before the caller
        // has its answer. The listener is the script's shared one, possibly set through another
        // fake.
        if (s.listener)
            s.listener->DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_CASECONTACT, c, &item);
        return true;
    }
};

class FakeCaseDocHelper : public FakeDataClass<ICaseDocHelper>
{
public:
    using FakeDataClass::FakeDataClass;
    // Fills two rows on success: the document row from the script's result and the file row from
    // fileRow.
    bool NewItem(const QString &o, const QString &i, QString &d, QString &f, QWidget *) override
    {
        return NewDoc("NewItem", {o, i}, d, &f);
    }
    bool NewItem_Letter(const QString &o, const QString &i, QString &d, QString &f, QWidget *) override
    {
        return NewDoc("NewItem_Letter", {o, i}, d, &f);
    }
    // Has no file row to fill, so NewDoc gets a null pointer and the script's fileRow goes unused.
    bool NewItemLocal(const QString &o, const QString &i, QString &d, QWidget *) override
    {
        return NewDoc("NewItemLocal", {o, i}, d, nullptr);
    }
    bool NewItemLocal_Letter(const QString &o, const QString &i, QString &d, QWidget *) override
    {
        return NewDoc("NewItemLocal_Letter", {o, i}, d, nullptr);
    }
    bool AddItem(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("AddItem", {o, i}, r); }
    bool EditItem(const QString &g, QString &r, QWidget *) override { return Dialog("EditItem", {g}, r); }
    bool UpdateDocFileUI(const QString &o, const QString &i, QString &r, QWidget *) override
    {
        return Dialog("UpdateDocFileUI", {o, i}, r);
    }
    // Gives back nothing but the answer; the three arguments can be read from the recorded call.
    bool UpdateDocFile(const QString &g, const QString &f, const QString &x) override
    {
        return s.Call("UpdateDocFile", {g, f, x});
    }
    bool DeleteItem(const QString &g, QString *r) override
    {
        const bool ok = s.Call("DeleteItem", {g});
        // Built from the GUID passed in, so the script's result has no influence on it. A caller
        // that passes null gets just the answer.
        if (ok && r)
            *r = QStringLiteral("<data><row><col name='guid' value='") + g + QStringLiteral("'/></row></data>");
        return ok;
    }
    bool GetItem(const QString &g, QString &r) override { return Dialog("GetItem", {g}, r); }
    // The file name goes in and out. The incoming value is recorded first and then replaced: with
    // "old.doc" passed in and "new.doc" in the script, the record shows "old.doc" and the caller
    // ends up with "new.doc". On failure the caller's value stays.
    bool DownloadDocFile(const QString &g, QString &f, bool t) override
    {
        const bool ok = s.Call("DownloadDocFile", {g, f, t ? QStringLiteral("1") : QStringLiteral("0")});
        if (ok)
            f = s.downloaded;
        return ok;
    }
    bool CheckDocMultipleUser(const QString &g, const QString &session, bool sign) override
    {
        // The answer of Call is dropped on purpose, so neither answer nor failing reaches this
        // member. A test can let the multiple-user check fail while every other call succeeds, and
        // the reverse.
        s.Call("CheckDocMultipleUser", {g, session, sign ? QStringLiteral("1") : QStringLiteral("0")});
        return s.multiUserAnswer;
    }
    bool NewItem_HMLog(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("NewItem_HMLog", {o, i}, r); }
    bool NewItem_DHLog(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("NewItem_DHLog", {o, i}, r); }
    bool NewItem_TLLog(const QString &o, const QString &i, QString &r, QWidget *) override { return Dialog("NewItem_TLLog", {o, i}, r); }
    bool NewItem_REFLog(const QString &o, const QString &i, QString &r, QWidget *) override
    {
        return Dialog("NewItem_REFLog", {o, i}, r);
    }
    // The read-only flag is the last parameter, after the widget, and Record writes it as the last
    // argument: "EditItem_HMLog(guid|1)" for a read-only opening.
    bool EditItem_HMLog(const QString &g, QString &r, QWidget *, bool ro) override { return Record("EditItem_HMLog", g, r, ro); }
    bool EditItem_DHLog(const QString &g, QString &r, QWidget *, bool ro) override { return Record("EditItem_DHLog", g, r, ro); }
    bool EditItem_TLLog(const QString &g, QString &r, QWidget *, bool ro) override { return Record("EditItem_TLLog", g, r, ro); }
    bool EditItem_REFLog(const QString &g, QString &r, QWidget *, bool ro) override { return Record("EditItem_REFLog", g, r, ro); }

private:
    // The new-document dialogs: the script's result is the document row; a case document also gets
    // the script's file row.
    bool NewDoc(const QString &sMember, const QStringList &cArgs, QString &sDocItemXml, QString *sFileItemXml)
    {
        // Both rows depend on the one answer: a failed dialog leaves the document row and the file
        // row as the caller had them.
        const bool ok = Dialog(sMember, cArgs, sDocItemXml);
        if (ok && sFileItemXml)
            *sFileItemXml = s.fileRow;
        return ok;
    }
    // Shared by the four log editors so that their flag is recorded in one form.
    bool Record(const QString &sMember, const QString &sGuid, QString &sResultXml, bool bReadOnly)
    {
        return Dialog(sMember, {sGuid, bReadOnly ? QStringLiteral("1") : QStringLiteral("0")}, sResultXml);
    }
};

// A document-edit handler that tells what it was given. "Case" or "Local" names the class it stands for.
class CaseFakeEditHandler : public QObject, public IPelkDocEditHandler, public ICaseDocEditHandler
{
    Q_OBJECT
    Q_INTERFACES(IPelkDocEditHandler)

public:
    // The kind is the one difference between the two registered handler classes. It decides what
    // ExtraSaveRequired answers and lets a test see which class was asked for.
    CaseFakeEditHandler(FakeScript &script, const QString &sKind) : s(script), kind(sKind)
    {
        s.editHandlers.push_back(this);
    }
    // Without the erase the script would keep a dangling pointer to a handler the code under test
    // has already released.
    ~CaseFakeEditHandler() override { std::erase(s.editHandlers, this); }

    QObject *Object() override { return s.handlerWithoutInterface ? &plain : this; }
    // Kept on the handler and not in the script, so each handler's listener can be checked by
    // itself and the data classes' listener stays as it was.
    void SetDataChangeListener(DataChangeListener *cDCListener) override { listener = cDCListener; }
    void SetDocGUID(const QString &sDocGUID) override { docGuid = sDocGUID; }
    void SetHandlerGUID(const QString &sHandlerGUID) override { guid = sHandlerGUID; }
    void SetDocType(PCL_DOC_EDIT_DOCTYPE_ENUM eDocType) override { docType = eDocType; }

    QString GUID() const override { return guid; }
    // True for "Case" and false for "Local", which lets a test drive both paths of the calling
    // code.
    bool ExtraSaveRequired() const override { return kind == u"Case"; }
    QString GetLastError() override { return {}; }
    void RaiseLastError() override {}
    void SetHostObj(IPelkHost *cHostObj) override { host = cHostObj; }
    PCL_DOC_EDIT_DOCTYPE_ENUM GetDocType() override { return docType; }
    void SetOption(const QString &sOptionXml) override { option = sOptionXml; }
    QString GetOption() override { return option; }
    void SetDocument(QObject *) override {}
    // Reports success without doing or recording anything; SetDocument and PostEditAction likewise
    // leave no trace.
    bool SaveDocument(const QString &, bool) override { return true; }
    void PostEditAction(const QString &) override {}

    // The fields are public so that a test can take a handler from the script's list, cast it back
    // and read what it was given.
    FakeScript &s;
    QString kind;
    QString guid;
    QString docGuid;
    QString option;
    // Still PDED_UNKNOWN after a run means that SetDocType was not called or was given that very
    // value.
    PCL_DOC_EDIT_DOCTYPE_ENUM docType = PDED_UNKNOWN;
    IPelkHost *host = nullptr;
    DataChangeListener *listener = nullptr;
    // A member, so the pointer Object() returns stays valid for as long as the handler lives.
    QObject plain;
};

// The viewer: "cancelled" when the script says the desktop took the file.
class FakeCaseDocViewer : public ICaseDocViewer
{
public:
    // The cancel choice is copied here; changing it on FakeDataClasses later does not reach a
    // viewer that already exists.
    FakeCaseDocViewer(FakeScript &script, bool bCancel) : s(script), cancel(bCancel) {}
    void SetFolderInfo(const QString &t, const QString &d) override { s.Call("SetFolderInfo", {t, d}); }
    void SetDocInfo(const QString &t) override { s.Call("SetDocInfo", {t}); }
    void SetTempFileKey(IPelkHost *, const QString &) override {}
    bool OpenDoc(const QString &f, const QString &t, bool &c) override
    {
        // Set whatever the answer is, so a false return can come together with either value of the
        // flag.
        c = cancel;
        return s.Call("OpenDoc", {f, t});
    }
    void ShowModal(QWidget *) override { s.Call("ShowModal", {}); }
    // Answers the script's error even when no call has failed.
    QString GetLastError() const override { return s.error; }

    FakeScript &s;
    bool cancel;
};

// Registers the fakes of every class for the test's lifetime and removes them afterwards.
class FakeDataClasses
{
public:
    explicit FakeDataClasses(FakeScript &script)
    {
        // The lambdas below copy this pointer, and every fake they make refers to the same script.
        // The script therefore has to be declared before this object and outlive it.
        FakeScript *s = &script;
        // Each request builds a fresh fake. What has to last from one request to the next lives in
        // the script.
        CaseClassFactory<ICaseUtils>::SetFactory([s] { return std::make_unique<FakeCaseUtils>(*s); });
        CaseClassFactory<ICaseTransHelper>::SetFactory([s] { return std::make_unique<FakeCaseTransHelper>(*s); });
        CaseClassFactory<ICaseContactHelper>::SetFactory([s] { return std::make_unique<FakeCaseContactHelper>(*s); });
        CaseClassFactory<ICaseDocHelper>::SetFactory([s] { return std::make_unique<FakeCaseDocHelper>(*s); });
        // One interface serves two classes, told apart by the second template argument. Each needs
        // its own registration, and the kind string must match the class.
        CaseClassFactory<ICaseDocEditHandler, clsCaseDocEditHandler>::SetFactory(
            [s] { return std::make_unique<CaseFakeEditHandler>(*s, QStringLiteral("Case")); });
        CaseClassFactory<ICaseDocEditHandler, clsLocalDocEditHandler>::SetFactory(
            [s] { return std::make_unique<CaseFakeEditHandler>(*s, QStringLiteral("Local")); });
        // Captures this to read viewerCancels at the moment a viewer is made, so a test may set
        // the flag after construction but has to do so before the code under test asks for a
        // viewer.
        CaseClassFactory<ICaseDocViewer>::SetFactory([this, s] { return std::make_unique<FakeCaseDocViewer>(*s, viewerCancels); });
    }
    ~FakeDataClasses()
    {
        // An empty function takes the registration away. Left in place, the factories would still
        // point at a script, and the viewer's at this object, after both are gone. Every class
        // registered in the constructor needs its line here.
        CaseClassFactory<ICaseUtils>::SetFactory({});
        CaseClassFactory<ICaseTransHelper>::SetFactory({});
        CaseClassFactory<ICaseContactHelper>::SetFactory({});
        CaseClassFactory<ICaseDocHelper>::SetFactory({});
        CaseClassFactory<ICaseDocEditHandler, clsCaseDocEditHandler>::SetFactory({});
        CaseClassFactory<ICaseDocEditHandler, clsLocalDocEditHandler>::SetFactory({});
        CaseClassFactory<ICaseDocViewer>::SetFactory({});
    }
    // A copy's destructor would remove the registrations while the first object still relies on
    // them, and the viewer factory is tied to the address of one object.
    FakeDataClasses(const FakeDataClasses &) = delete;
    FakeDataClasses &operator=(const FakeDataClasses &) = delete;

    bool viewerCancels = false;
};
