// SPDX-License-Identifier: GPL-3.0-or-later
// The conflict-of-interest check of the case core and the query dialog it shows.
#include "clsCaseHelper.h"

#include "ICaseDialog.h"
#include "frmContactConflictCheck.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "ThisUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QHash>

#include <vector>

namespace {

const QString kGuid = QStringLiteral("guid");
// The contact list is loaded into the dataset under this block name, and the row count and the
// rows must be asked for under the same one.
const QString kListID = QStringLiteral("D");
// What the client test gets when no case is under check: no stored case has this key.
const QString kNoCase = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// The engine tells its failures as text only; they travel on as the check's own error.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
}

// The first row of a function's answer as items; an empty list when no row came back or it does not
// read.
void readFirstRow(IPdaeDataAccess &engine, const QString &sFunction, const PcuGeneralItems &params,
                  PcuGeneralItems &row)
{
    QString rowXml;
    if (!engine.SimpleGetDataItem(sFunction, &params, rowXml, true))
        raiseEngineError(engine);
    // An answer without a usable row is no failure here, so callers test Count() before reading a
    // field. The Reset makes that test reliable when Parse gave up on the text.
    if (rowXml.trimmed().isEmpty() || !row.Parse(rowXml))
        row.Reset();
}

// What the employee test answered for one contact.
struct EmployeeAnswer
{
    bool employee = false;
    QString name;
    bool left = true;
};

} // namespace

// An empty case GUID means that no case is left out of the client test, so every case of a contact
// counts.
bool clsCaseHelper::CheckConflict(const QString &sContactList, QString &sCheckResult)
{
    return CheckContactConflicts({}, sContactList, sCheckResult);
}

// The findings do not come back through ShowCaseDialog: the dialog raises CheckConflictAction
// while it is open and receives them in that event's reference arguments. Hence the result string
// here is a mere placeholder.
bool clsCaseHelper::CheckConflictUI(QWidget *ParentForm)
{
    m_cErrO.Clear();
    QString unused;
    return ShowCaseDialog(
        [this]() -> std::unique_ptr<ICaseDialog> {
            auto dialog = std::make_unique<frmContactConflictCheck>();
            // The dialog is also the connection's context object, so the connection ends with it.
            // The lambda keeps a bare this, which holds because the dialog is gone before
            // ShowCaseDialog returns.
            QObject::connect(dialog.get(), &frmContactConflictCheck::CheckConflictAction, dialog.get(),
                             [this](const QString &sContactList, QString &sCheckResult, QString &sErrMsg) {
                                 wndContactConflictCheck_CheckConflictAction(sContactList, sCheckResult, sErrMsg);
                             });
            return dialog;
        },
        {}, unused, ParentForm);
}

void clsCaseHelper::wndContactConflictCheck_CheckConflictAction(const QString &sContactList, QString &sCheckResult,
                                                                QString &sErrMsg)
{
    wndDataItem_CheckConflictAction({}, sContactList, sCheckResult, sErrMsg);
}

// The event has no return value: an empty sErrMsg tells the dialog or wizard that the check ran,
// and an empty sCheckResult beside it means no conflict was found.
void clsCaseHelper::wndDataItem_CheckConflictAction(const QString &sCaseGuid, const QString &sContactList,
                                                    QString &sCheckResult, QString &sErrMsg)
{
    sCheckResult.clear();
    sErrMsg.clear();
    if (!CheckContactConflicts(sCaseGuid, sContactList, sCheckResult))
        sErrMsg = GetLastError();
}

// Works in two passes over the rows read up front: opposing lawyers against the staff, then every
// side-B contact against clients and, where not yet done, the staff. sCheckResult is filled only
// at the very end, so a failure halfway never leaves a partial list of findings.
bool clsCaseHelper::CheckContactConflicts(const QString &sCaseGuid, const QString &sContactList,
                                          QString &sCheckResult)
{
    sCheckResult.clear();
    return pelk::guard(m_cErrO, false, [&] {
        PcuDataset contacts;
        if (!contacts.AddData(kListID, sContactList))
            contacts.RaiseLastError();
        const qint32 count = contacts.GetDataRowCount(kListID);
        // A negative count signals an error; 0 is a valid empty list, which passes both loops and
        // reports nothing.
        if (count < 0)
            contacts.RaiseLastError();
        struct Row
        {
            QString guid;
            qint32 role;
            qint32 side;
        };
        std::vector<Row> rows;
        // Dataset rows are numbered from 1, so the loop includes count.
        for (qint32 i = 1; i <= count; ++i) {
            PcuGeneralItemsPtr items = contacts.GetDataRowColItems(kListID, i);
            if (!items)
                contacts.RaiseLastError();
            rows.push_back({items->GetItemValueByName(QStringLiteral("contact_guid")),
                            ThisUtils::StrToLong(items->GetItemValueByName(QStringLiteral("case_contact_type")), 0),
                            ThisUtils::StrToLong(items->GetItemValueByName(QStringLiteral("case_contact_side")), 0)});
        }

        PcuGeneralItems findings;
        // Each contact is tested against the staff once: a contact named twice would report twice.
        QHash<QString, EmployeeAnswer> employees;
        // Remembers the answer for every contact, also for one who is not on the staff: employees
        // serves both as the list of contacts already tested and as the source of names for the
        // client sentences.
        const auto testEmployee = [&](const QString &guid, const QString &sRoleName, bool bLawyer) {
            EmployeeAnswer answer;
            // The called member has already recorded its error in m_cErrO; raising it again ends
            // the whole check through the surrounding guard.
            if (!CheckContactEmployeeInfo(guid, answer.employee, answer.name, answer.left))
                m_cErrO.Raise();
            employees.insert(guid, answer);
            if (!answer.employee)
                return;
            QString status;
            if (bLawyer)
                status = answer.left ? QStringLiteral("曾经是本所律师（现已离职）") : QStringLiteral("是本所律师");
            else
                status = answer.left ? QStringLiteral("曾经是本所员工（现已离职）") : QStringLiteral("是本所员工");
            // Staff findings carry the type "2" for lawyers and other staff alike; only the
            // sentence tells them apart.
            findings.Add(QStringLiteral("1"), sRoleName + answer.name + status, QStringLiteral("2"), guid);
        };

        // Every opposing lawyer first, whatever side the list gives them: one on the firm's staff is the
        // gravest finding.
        for (const Row &row : rows) {
            if (row.role != PCCT_CONTACT_LAWER_B || employees.contains(row.guid))
                continue;
            testEmployee(row.guid, GetCaseContactTypeName(PCCT_CONTACT_LAWER_B), true);
        }

        for (const Row &row : rows) {
            if (row.side != PCCS_SIDE_B)
                continue;
            // The client test runs for each row, not once per contact, because its sentence and
            // type depend on the row's role. The staff test is skipped for a contact the lawyer
            // pass has handled, so that one keeps the lawyer wording.
            const QString roleName = GetCaseContactTypeName(row.role);
            bool client = false;
            QString clientName, caseID, caseName;
            if (!CheckContactCustomerInfo(row.guid, client, clientName, caseID, caseName, sCaseGuid))
                m_cErrO.Raise();
            // Runs before the client finding is added, so for a contact who is both, the "1" entry
            // precedes the "3" entry. It also guarantees that employees holds an entry when the
            // name is looked up below.
            if (!employees.contains(row.guid))
                testEmployee(row.guid, roleName, false);
            if (!client)
                continue;
            // The employee answer names the contact; a client who is no employee keeps the client's name.
            QString name = employees.value(row.guid).name;
            if (name.isEmpty())
                name = clientName;
            QString sentence = roleName + name + QStringLiteral("曾经是本所客户");
            // Each clause appears only when its value is known: with case number "A17" and no case
            // name, the sentence ends after the number.
            if (!caseID.isEmpty())
                sentence += QStringLiteral("，卷宗号码为“") + caseID + QStringLiteral("”");
            if (!caseName.isEmpty())
                sentence += QStringLiteral("，卷宗名称为“") + caseName + QStringLiteral("”");
            // The type is "1" for the opposing party itself and "0" for any other role on side B,
            // both different from the "2" of a staff finding.
            findings.Add(QStringLiteral("3"), sentence,
                         row.role == PCCT_CONTACT_PARTY_B ? QStringLiteral("1") : QStringLiteral("0"), row.guid);
        }

        if (findings.Count() > 0) {
            QString error;
            QString resultXml;
            // Saved into a local string first, so a failed Save leaves the caller's result empty.
            if (!findings.Save(resultXml, QStringLiteral("row"), QStringLiteral("col"), &error))
                throw pelk::Error(pelk::ErrorNumber::Internal, error);
            sCheckResult = resultXml;
        }
        return true;
    });
}

// A contact the query does not know is a valid answer: the member returns true with bIsEmployee
// false, an empty name and bHasLeft true. bHasLeft therefore means something only when bIsEmployee
// is true.
bool clsCaseHelper::CheckContactEmployeeInfo(const QString &sContactGUID, bool &bIsEmployee, QString &sName,
                                             bool &bHasLeft)
{
    bIsEmployee = false;
    sName.clear();
    bHasLeft = true;
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sContactGUID);
        PcuGeneralItems row;
        readFirstRow(Engine(), QStringLiteral("case.chkcontactemployeeinfo"), params, row);
        if (row.Count() > 0) {
            // The name is taken even when no employee is linked, so the client sentence can use it
            // too.
            sName = row.GetItemValueByName(QStringLiteral("display_name"));
            bIsEmployee = !row.GetItemValueByName(QStringLiteral("emp_guid")).isEmpty();
            // Any value in leave_date counts as having left; the date itself is not compared with
            // the current day. An emp_guid with an empty leave_date is a present employee.
            bHasLeft = !row.GetItemValueByName(QStringLiteral("leave_date")).isEmpty();
        }
        return true;
    });
}

// Asks in two steps: one query tells whether the contact is a client and which case to name, then
// ReadCaseItem fetches that case's number and name. No row at all returns true with bIsClient
// false.
bool clsCaseHelper::CheckContactCustomerInfo(const QString &sContactGUID, bool &bIsClient, QString &sName,
                                             QString &sCaseID, QString &sCaseName, const QString &sCaseGuid)
{
    bIsClient = false;
    sName.clear();
    sCaseID.clear();
    sCaseName.clear();
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sContactGUID);
        params.Add(QStringLiteral("caseguid"), sCaseGuid.isEmpty() ? kNoCase : sCaseGuid);
        params.Add(QStringLiteral("userguid"), m_sUserGUID);
        PcuGeneralItems row;
        readFirstRow(Engine(), QStringLiteral("case.chkcontactcustomerinfo"), params, row);
        if (row.Count() == 0)
            return true;
        sName = row.GetItemValueByName(QStringLiteral("display_name"));
        const QString caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
        // A client of cases the user may not view is still the firm's client, only no case is named.
        bIsClient = !caseGuid.isEmpty() ||
                    ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("customer_flag")), 0) != 0 ||
                    ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("client_case_flag")), 0) != 0;
        // Without a case GUID the number and name stay empty, and the caller's sentence drops both
        // clauses.
        if (caseGuid.isEmpty())
            return true;
        QString caseRowXml;
        if (!ReadCaseItem(caseGuid, caseRowXml))
            m_cErrO.Raise();
        PcuGeneralItems caseRow;
        // An empty case row is no error: the contact remains a client, only without number and
        // name. A failed read, by contrast, ends the check.
        if (!caseRowXml.trimmed().isEmpty() && caseRow.Parse(caseRowXml)) {
            sCaseID = caseRow.GetItemValueByName(QStringLiteral("case_id"));
            sCaseName = caseRow.GetItemValueByName(QStringLiteral("case_name"));
        }
        return true;
    });
}
