// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseClassFactory.h"
#include "ICaseDocLookupHelper.h"
#include "ICaseDocOpenDialog.h"
#include "ICaseFindCondDialog.h"
#include "ICaseFinderWindow.h"
#include "ICaseHourChargeHelper.h"
#include "ICaseMatHelper.h"

#include "DataChangeListener.h"

#include "PelkError.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Stand-ins of the second case library's classes and windows: each writes down every member called
// (class, member, arguments) in one script and answers as the script says.
struct Case2Call
{
    QString cls;
    QString member;
    QStringList args;

    // Compares class, member and the whole argument list, so two scripts are equal when the same
    // calls came in the same order with the same texts. An argument more or less makes a
    // difference too.
    bool operator==(const Case2Call &) const = default;
};

// gtest finds this by argument-dependent lookup and uses it when a comparison of calls fails, so
// the message reads like clsCaseMatHelper.EditItem({G}) instead of a dump of bytes. It has to stay
// in the namespace of Case2Call for that.
inline void PrintTo(const Case2Call &c, std::ostream *os)
{
    *os << c.cls.toStdString() << "." << c.member.toStdString() << "(" << c.args.join(u" | ").toStdString() << ")";
}

struct Case2Script
{
    std::vector<Case2Call> calls;
    // The listener each data class was given last, by class.
    std::map<QString, QObject *> listeners;
    // What the data classes' members answer; Add members answer addAnswer.
    bool answer = true;
    // 0 means stored and hands back the result; with another value, such as 1 or -1, the result is
    // left empty and the member counts as failed.
    qint32 addAnswer = 0;
    // Recorded by a failing member when not empty; raised with errorNumber.
    QString error;
    // Used together with error alone: with an empty error nothing is thrown, whatever number
    // stands here.
    qint32 errorNumber = -1;
    // Written into the result of a member or window; per member name when listed in results.
    QString result;
    // An entry here wins over result even when its text is empty, so one member can be made to
    // answer nothing while the others still answer result.
    std::map<QString, QString> results;
    // The file a download writes back when it was given none.
    QString downloadPath;
    // The windows: whether the user confirmed, and a member that throws (pelk::Error with throwText).
    bool inputOK = true;
    QString throwIn;
    QString throwText = QStringLiteral("窗口出错。");
    // The condition a find-condition dialog restores on loading (its history), which SetConditionData
    // replaces, the empty text resetting it.
    QString history;

    // The one way into calls. Members call it before they touch their result or state, so a throw
    // from here leaves both as they were.
    void Record(const QString &cls, const QString &member, QStringList args = {})
    {
        // Written down before the throw, so the failing call is still in the list and a test can
        // see what followed it, such as the Unload of the window.
        calls.push_back({cls, member, std::move(args)});
        if (member == throwIn)
            throw pelk::Error(pelk::ErrorNumber::Internal, throwText);
    }
    QString ResultOf(const QString &member) const
    {
        // Looked up with find because the method is const, and so that a listed empty text can be
        // told from a member that is not listed.
        const auto found = results.find(member);
        return found == results.end() ? result : found->second;
    }
    // Only the members named here.
    std::vector<Case2Call> CallsTo(const QStringList &members) const
    {
        // Keeps the order in which the calls came, not the order of the names asked for; an empty
        // list of names gives an empty answer.
        std::vector<Case2Call> out;
        for (const Case2Call &c : calls) {
            if (members.contains(c.member))
                out.push_back(c);
        }
        return out;
    }
};

// What the data classes share: the host, the listener and the recorded error.
template <class Contract>
class Case2FakeDataClass : public Contract
{
public:
    Case2FakeDataClass(Case2Script &script, QString cls)
        : m_script(script)
        , m_cls(std::move(cls))
    {
    }

    // Recorded without the host itself, so a test sees that and when it was given, not which one.
    void SetHostObj(IPelkHost *) override { m_script.Record(m_cls, QStringLiteral("SetHostObj")); }
    // Goes into listeners and not into calls, so the expected call lists have no entry for it and
    // the listener is checked on its own. A later listener replaces the earlier one of the same
    // class, and nullptr is stored like any other.
    void SetDataChangeListener(DataChangeListener *cDCListener) override
    {
        m_script.listeners[m_cls] = cDCListener;
    }
    // Throws when the last answering member failed and the script holds an error text. Otherwise
    // it returns quietly, which is how a test plays a class that failed without recording
    // anything; the caller then has to find its own text. The call itself is not recorded.
    void RaiseLastError() override
    {
        if (m_failed && !m_script.error.isEmpty())
            throw pelk::Error(m_script.errorNumber, m_script.error);
    }

protected:
    // The common body of the members answering bool. The result is written even when the answer is
    // false, so a test can check that a caller goes by the answer and not by a filled result. Each
    // call sets m_failed anew, so a success clears an earlier failure.
    bool Answer(const QString &member, QStringList args, QString &sResultXml)
    {
        m_script.Record(m_cls, member, std::move(args));
        sResultXml = m_script.ResultOf(member);
        m_failed = !m_script.answer;
        return m_script.answer;
    }
    // The same for the members answering a number, where 0 is the success: addAnswer 1 gives back
    // 1, an empty result and a recorded failure.
    qint32 AddAnswer(const QString &member, QStringList args, QString &sResultXml)
    {
        m_script.Record(m_cls, member, std::move(args));
        sResultXml = m_script.addAnswer == 0 ? m_script.ResultOf(member) : QString();
        m_failed = m_script.addAnswer != 0;
        return m_script.addAnswer;
    }

    Case2Script &m_script;
    QString m_cls;
    // Whether the last member that went through Answer or AddAnswer failed; RaiseLastError reads
    // it.
    bool m_failed = false;
};

// Each member passes on its own name and its arguments in their declared order. The parent widget
// is left out, so tests cannot check it here.
class FakeCaseMatHelper : public Case2FakeDataClass<ICaseMatHelper>
{
public:
    explicit FakeCaseMatHelper(Case2Script &script)
        : Case2FakeDataClass(script, QStringLiteral("clsCaseMatHelper"))
    {
    }
    bool AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml, QWidget *) override
    {
        return Answer(QStringLiteral("AddItem"), {sOptionXml, sInitDataXml}, sResultXml);
    }
    bool GetCaseRefCategory(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                            QWidget *) override
    {
        return Answer(QStringLiteral("GetCaseRefCategory"), {sOptionXml, sInitDataXml}, sResultXml);
    }
    bool EditItem(const QString &sGUID, QString &sResultXml, QWidget *) override
    {
        return Answer(QStringLiteral("EditItem"), {sGUID}, sResultXml);
    }
    bool DeleteItem(const QString &sGUID, QString &sResultXml) override
    {
        return Answer(QStringLiteral("DeleteItem"), {sGUID}, sResultXml);
    }
    qint32 AddItem_MatLib(const QString &sCaseGUID, const QString &sMatGUID, qint32 nCategory,
                          QString &sResultXml) override
    {
        // The category is written down as decimal text, so 3 is compared as "3".
        return AddAnswer(QStringLiteral("AddItem_MatLib"), {sCaseGUID, sMatGUID, QString::number(nCategory)},
                         sResultXml);
    }
    qint32 AddItem_Case(const QString &sCaseGUID, const QString &sRefCaseGUID, QString &sResultXml) override
    {
        return AddAnswer(QStringLiteral("AddItem_Case"), {sCaseGUID, sRefCaseGUID}, sResultXml);
    }
};

class FakeCaseDocLookupHelper : public Case2FakeDataClass<ICaseDocLookupHelper>
{
public:
    explicit FakeCaseDocLookupHelper(Case2Script &script)
        : Case2FakeDataClass(script, QStringLiteral("clsCaseDocHelper"))
    {
    }
    bool DocApprove(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml, QWidget *) override
    {
        return Answer(QStringLiteral("DocApprove"), {sOptionXml, sInitDataXml}, sResultXml);
    }
    bool DocSaveAs(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml, QWidget *) override
    {
        return Answer(QStringLiteral("DocSaveAs"), {sOptionXml, sInitDataXml}, sResultXml);
    }
    // Has no result XML, so what Answer writes goes into a text that is dropped; the outcome is
    // the file path. The path is recorded as it came in, before it may be filled in below.
    bool DownloadDocFile(const QString &sDocGUID, QString &sDocFileLocalFull, bool bTempFile) override
    {
        QString ignored;
        const bool ok = Answer(QStringLiteral("DownloadDocFile"),
                               {sDocGUID, sDocFileLocalFull, bTempFile ? QStringLiteral("temp") : QStringLiteral("kept")},
                               ignored);
        // A path the caller gave stays as it is. With an empty downloadPath the member answers
        // true and still names no file, which is a case the library has to handle.
        if (ok && sDocFileLocalFull.isEmpty())
            sDocFileLocalFull = m_script.downloadPath;
        return ok;
    }
};

class FakeCaseHourChargeHelper : public Case2FakeDataClass<ICaseHourChargeHelper>
{
public:
    explicit FakeCaseHourChargeHelper(Case2Script &script)
        : Case2FakeDataClass(script, QStringLiteral("clsCaseHourChargeHelper"))
    {
    }
    bool AddItem(const QString &sOptionXml, const QVariant &vInitData, QString &sResultXml, QWidget *) override
    {
        // The variant is recorded through toString, so an initial value that has no text form
        // shows up as an empty argument.
        return Answer(QStringLiteral("AddItem"), {sOptionXml, vInitData.toString()}, sResultXml);
    }
    bool CopyItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml, QWidget *) override
    {
        return Answer(QStringLiteral("CopyItem"), {sGUID, sOptionXml}, sResultXml);
    }
    bool EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml, QWidget *) override
    {
        return Answer(QStringLiteral("EditItem"), {sGUID, sOptionXml}, sResultXml);
    }
    bool ViewItem(const QString &sGUID, QString &sResultXml, QWidget *) override
    {
        return Answer(QStringLiteral("ViewItem"), {sGUID}, sResultXml);
    }
    bool DeleteItem(const QString &sGUID, QString &sResultXml) override
    {
        return Answer(QStringLiteral("DeleteItem"), {sGUID}, sResultXml);
    }
    bool HourChargeStat(const QString &sOptionXml, const QVariant &vInitData, QString &sResultXml, QWidget *) override
    {
        return Answer(QStringLiteral("HourChargeStat"), {sOptionXml, vInitData.toString()}, sResultXml);
    }
};

// The windows write down their calls under their form's name.
class FakeCaseFinderWindow : public ICaseFinderWindow
{
public:
    // One class serves both finder kinds; the form name given here is all that tells their records
    // apart.
    FakeCaseFinderWindow(Case2Script &script, QString cls)
        : m_script(script)
        , m_cls(std::move(cls))
    {
    }
    void SetHostObj(IPelkHost *) override { m_script.Record(m_cls, QStringLiteral("SetHostObj")); }
    void Load() override { m_script.Record(m_cls, QStringLiteral("Load")); }
    void SetOption(const QString &sOptionXml) override { m_script.Record(m_cls, QStringLiteral("SetOption"), {sOptionXml}); }
    bool SetConditionData(const QString &sDataXml) override
    {
        m_script.Record(m_cls, QStringLiteral("SetConditionData"), {sDataXml});
        return true;
    }
    void ShowModal(QWidget *) override { m_script.Record(m_cls, QStringLiteral("ShowModal")); }
    // Not recorded, so the expected call lists hold nothing between ShowModal and the step after
    // it.
    bool InputOK() const override { return m_script.inputOK; }
    bool GetSelectedDataList(QString &sListXml) override
    {
        m_script.Record(m_cls, QStringLiteral("GetSelectedDataList"));
        sListXml = m_script.ResultOf(QStringLiteral("GetSelectedDataList"));
        return m_script.answer;
    }
    void Unload() override { m_script.Record(m_cls, QStringLiteral("Unload")); }

private:
    Case2Script &m_script;
    QString m_cls;
};

class FakeCaseFindCondDialog : public ICaseFindCondDialog
{
public:
    FakeCaseFindCondDialog(Case2Script &script, QString cls)
        : m_script(script)
        , m_cls(std::move(cls))
    {
    }
    void SetHostObj(IPelkHost *) override { m_script.Record(m_cls, QStringLiteral("SetHostObj")); }
    void Load() override
    {
        // Recorded first: when Load is the member that throws, the condition stays empty.
        m_script.Record(m_cls, QStringLiteral("Load"));
        m_condition = m_script.history;
    }
    void SetOption(const QString &sOptionXml) override { m_script.Record(m_cls, QStringLiteral("SetOption"), {sOptionXml}); }
    bool SetConditionData(const QString &sDataXml) override
    {
        m_script.Record(m_cls, QStringLiteral("SetConditionData"), {sDataXml});
        // The empty text is taken too and not skipped. A command that handed over an empty
        // condition would therefore wipe the restored history, and the answer would show it.
        m_condition = sDataXml;
        return true;
    }
    void SetGetConditionOnly(bool bConditionOnly) override
    {
        m_script.Record(m_cls, QStringLiteral("SetGetConditionOnly"), {bConditionOnly ? QStringLiteral("1") : QStringLiteral("0")});
    }
    void ShowModal(QWidget *) override { m_script.Record(m_cls, QStringLiteral("ShowModal")); }
    bool InputOK() const override { return m_script.inputOK; }
    // The condition the dialog holds when the user confirms.
    bool GetConditionData(QString &sDataXml) override
    {
        m_script.Record(m_cls, QStringLiteral("GetConditionData"));
        sDataXml = m_condition;
        return m_script.answer;
    }
    bool GetCompoundData(QString &sData) override
    {
        m_script.Record(m_cls, QStringLiteral("GetCompoundData"));
        // Without a condition the answer is empty rather than a dataset with nothing in it;
        // otherwise the condition row is wrapped as it stands.
        sData = m_condition.isEmpty() ? QString() : QStringLiteral("<dataset>") + m_condition + QStringLiteral("</dataset>");
        return m_script.answer;
    }
    void Unload() override { m_script.Record(m_cls, QStringLiteral("Unload")); }

private:
    Case2Script &m_script;
    QString m_cls;
    QString m_condition;
};

class FakeCaseDocOpenDialog : public ICaseDocOpenDialog
{
public:
    explicit FakeCaseDocOpenDialog(Case2Script &script)
        : m_script(script)
    {
    }
    void SetHostObj(IPelkHost *) override { m_script.Record(QStringLiteral("frmCaseDocOpen"), QStringLiteral("SetHostObj")); }
    void Load() override { m_script.Record(QStringLiteral("frmCaseDocOpen"), QStringLiteral("Load")); }
    void ShowModal(QWidget *) override { m_script.Record(QStringLiteral("frmCaseDocOpen"), QStringLiteral("ShowModal")); }
    bool InputOK() const override { return m_script.inputOK; }
    bool GetForwardCmd(QString &sCmdString) override
    {
        m_script.Record(QStringLiteral("frmCaseDocOpen"), QStringLiteral("GetForwardCmd"));
        sCmdString = m_script.ResultOf(QStringLiteral("GetForwardCmd"));
        return m_script.answer;
    }
    void Unload() override { m_script.Record(QStringLiteral("frmCaseDocOpen"), QStringLiteral("Unload")); }

private:
    Case2Script &m_script;
};

// Registers every stand-in for the lifetime of the object, and restores what was registered before.
class Case2Fakes
{
public:
    explicit Case2Fakes(Case2Script &script)
    {
        Case2Script *s = &script;
        m_restore.push_back(Install<ICaseMatHelper>([s] { return std::make_unique<FakeCaseMatHelper>(*s); }));
        m_restore.push_back(
            Install<ICaseDocLookupHelper>([s] { return std::make_unique<FakeCaseDocLookupHelper>(*s); }));
        m_restore.push_back(
            Install<ICaseHourChargeHelper>([s] { return std::make_unique<FakeCaseHourChargeHelper>(*s); }));
        // The same contract is registered twice under different kinds, each with its own form
        // name, so a record shows which of the two windows a command opened.
        m_restore.push_back(Install<ICaseFinderWindow, CaseFinderKind>(
            [s] { return std::make_unique<FakeCaseFinderWindow>(*s, QStringLiteral("frmCaseFind")); }));
        m_restore.push_back(Install<ICaseFinderWindow, CaseDocFinderKind>(
            [s] { return std::make_unique<FakeCaseFinderWindow>(*s, QStringLiteral("frmCaseDocFind")); }));
        m_restore.push_back(Install<ICaseFindCondDialog, CaseFindCondKind>(
            [s] { return std::make_unique<FakeCaseFindCondDialog>(*s, QStringLiteral("frmCaseGetFindCond")); }));
        m_restore.push_back(Install<ICaseFindCondDialog, CaseDocFindCondKind>(
            [s] { return std::make_unique<FakeCaseFindCondDialog>(*s, QStringLiteral("frmCaseDocGetFindCond")); }));
        m_restore.push_back(Install<ICaseDocOpenDialog>([s] { return std::make_unique<FakeCaseDocOpenDialog>(*s); }));
    }
    ~Case2Fakes()
    {
        // Undone last first, so that a slot installed more than once would still end with the
        // factory it had at the start.
        for (auto it = m_restore.rbegin(); it != m_restore.rend(); ++it)
            (*it)();
    }
    // A copy would run the same restoring functions a second time.
    Case2Fakes(const Case2Fakes &) = delete;
    Case2Fakes &operator=(const Case2Fakes &) = delete;

private:
    // Puts a factory into the slot of this contract and kind and returns the function that puts
    // the former one back. Kind defaults to the contract itself, for the contracts that have a
    // single implementation.
    template <class Contract, class Kind = Contract, class Make>
    static std::function<void()> Install(Make make)
    {
        auto previous = CaseClassFactory<Contract, Kind>::SetFactory(
            [make]() -> std::unique_ptr<Contract> { return make(); });
        // The former factory is moved out when this runs, hence mutable, and hence it is meant to
        // run once.
        return [previous]() mutable { CaseClassFactory<Contract, Kind>::SetFactory(std::move(previous)); };
    }

    std::vector<std::function<void()>> m_restore;
};
