// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtEmpHelper.h"

#include "LibraryThisUtils.h"
#include "MgmtEmpRules.h"
#include "MgmtItemTexts.h"
#include "frmMgmtEmpItem.h"

#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QDate>

#include <cmath>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Presents an employee as one row although the database serves it through several functions: the
// employee's own columns, two dated rates and the messenger nick name. DBGetDataItem joins these
// parts for the dialog. SaveEmp takes the edited row back: a new employee is written whole by
// BuildSaveTransaction, while UpdateEmp sends just the changed columns under a row version check.
// Either way the calls share one transaction, and the lookup list and the listeners follow after
// success.
const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

void parseRow(PcuGeneralItems &row, const QString &sRowXml)
{
    QString why;
    if (!row.Parse(sRowXml, false, QStringLiteral("col"), &why))
        throw internalError(why);
}

QString saveRow(const PcuGeneralItems &row)
{
    QString xml;
    QString why;
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// The from-date of an employee's first rate record: the joining date, today without one.
QString fromDate(const PcuGeneralItems &row)
{
    // Dates must have the form yyyy-MM-dd. A text such as "2024-02-30" is no date and throws,
    // which stops the save before anything is sent.
    const QString text = row.GetItemValueByName(QStringLiteral("enter_date")).trimmed();
    if (text.isEmpty())
        return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw internalError(QStringLiteral("入所日期无效：") + text);
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void addRate(PdaeTransactionBuilder &trans, const QString &sCallID, const QString &sFunction, const QString &sGuid,
             const QString &sFromDate, const QString &sRate)
{
    trans.Begin(sCallID, sFunction);
    trans.AddParam(kEmpGuid, sGuid);
    trans.AddParam(QStringLiteral("fromdate"), sFromDate);
    // Reading and rewriting the number gives the call one plain form: "150.00" goes out as "150".
    // A text that is no number falls back to 0.
    trans.AddParam(QStringLiteral("rate"), MgmtEmpRules::ShortestText(EngineUtils::StrToDouble(sRate, 0)));
    trans.End();
}

} // namespace

clsMgmtEmpHelper::clsMgmtEmpHelper()
    : clsMgmtItemHelper(Config{
          QStringLiteral("clsMgmtEmpHelper"),
          QStringLiteral("emp"),
          PELK_DATACHANGE_ID_MGMTEMP,
          QStringLiteral("添加新员工出错。"),
          QStringLiteral("更新员工信息出错。"),
          {UsedCheck{QStringLiteral("id"), QStringLiteral("emp.isidused"), true, QStringLiteral("id"),
                     QStringLiteral("used_flag"), QStringLiteral("emp_id"), QStringLiteral("检查员工编号是否重复出错。"),
                     mgmt::texts::kEmpIDUsed},
           // Two employees may share a name (the dialog asks): no refusal names it.
           UsedCheck{QStringLiteral("name"), QStringLiteral("emp.isnameused"), true, QStringLiteral("name"),
                     QStringLiteral("used_flag"), {}, QStringLiteral("检查员工姓名是否重复出错。"), {}},
           UsedCheck{QStringLiteral("initials"), QStringLiteral("emp.isinitialsused"), true, QStringLiteral("name"),
                     QStringLiteral("used_flag"), QStringLiteral("emp_initials"),
                     QStringLiteral("检查员工代码是否重复出错。"), mgmt::texts::kEmpInitialsUsed}},
          {},
          QStringLiteral("nl.emplist"),
          {},
          {},
      })
{
    // UpdateEmp names "emp.updateitemversion" again in its own transaction; the two must be
    // changed together.
    UseRowVersion(QStringLiteral("emp.getrowversion"), QStringLiteral("emp.updateitemversion"),
                  mgmt::texts::kEmpChanged);
}

clsMgmtEmpHelper::~clsMgmtEmpHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtEmpHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmMgmtEmpItem>(ParentForm);
}

// Keeps two cases apart: a failed call throws, while an employee without such a record yields an
// empty text.
QString clsMgmtEmpHelper::FirstValue(const QString &sFunction, const QString &sItemGUID, const QString &sColumn)
{
    PcuGeneralItems params;
    params.Add(kEmpGuid, sItemGUID);
    IPdaeDataAccess &engine = Engine();
    QString rowXml;
    if (!engine.SimpleGetDataItem(sFunction, &params, rowXml, true))
        throw internalError(engine.GetLastError());
    if (rowXml.isEmpty())
        return {};
    PcuGeneralItems row;
    parseRow(row, rowXml);
    return row.GetItemValueByName(sColumn);
}

// Adds the two rates and the nick name to the base row under the column names that the save reads
// back. An employee without a rate record gets 0, because the empty text from FirstValue falls
// back to it.
QString clsMgmtEmpHelper::DBGetDataItem(const QString &sItemGUID)
{
    PcuGeneralItems row;
    parseRow(row, clsMgmtItemHelper::DBGetDataItem(sItemGUID));
    const double hourRate =
        EngineUtils::StrToDouble(FirstValue(QStringLiteral("emp.gethourrate"), sItemGUID, QStringLiteral("hour_rate")), 0);
    const double commission = EngineUtils::StrToDouble(
        FirstValue(QStringLiteral("emp.getcommissionrate"), sItemGUID, QStringLiteral("commission_rate")), 0);
    const QString nickName = FirstValue(QStringLiteral("emp.getmsgrinfo"), sItemGUID, QStringLiteral("nick_name"));
    // The same number form as addRate sends, so a rate looks alike on its way in and out.
    row.Add(QStringLiteral("hour_rate"), MgmtEmpRules::ShortestText(hourRate));
    row.Add(QStringLiteral("commission_rate"), MgmtEmpRules::ShortestText(commission));
    row.Add(QStringLiteral("nick_name"), nickName);
    return saveRow(row);
}

// Builds the calls "emp", "hourrate", "commissionrate" and "msgrinfo" in this order. The employee
// comes first because the other three refer to it by "empguid".
QString clsMgmtEmpHelper::BuildSaveTransaction(bool bNew, const QString &sGuid, const QString &sDataXml)
{
    PcuGeneralItems row;
    parseRow(row, sDataXml);
    // Worked out before the first call is built; both rates start on this date.
    const QString from = fromDate(row);
    PdaeTransactionBuilder trans;
    if (bNew) {
        trans.Begin(QStringLiteral("emp"), QStringLiteral("emp.additem"));
        // The row goes in unsplit, rate columns included; the rates are written again below as
        // dated records.
        trans.AddRow(sDataXml);
    } else {
        // The key stays: the update writes the other columns only.
        PcuGeneralItems columns;
        for (qint32 i = 1; i <= row.Count(); ++i) {
            const auto item = row.Item(i);
            if (item->Name().compare(QStringLiteral("_guid_"), Qt::CaseInsensitive) != 0)
                columns.Add(item->Name(), item->Value());
        }
        trans.Begin(QStringLiteral("emp"), QStringLiteral("emp.updateitem"));
        trans.AddParam(kGuid, sGuid);
        trans.AddRow(saveRow(columns));
    }
    trans.End();
    addRate(trans, QStringLiteral("hourrate"), QStringLiteral("emp.updatehourrate"), sGuid, from,
            row.GetItemValueByName(QStringLiteral("hour_rate")));
    addRate(trans, QStringLiteral("commissionrate"), QStringLiteral("emp.updatecommissionrate"), sGuid, from,
            row.GetItemValueByName(QStringLiteral("commission_rate")));
    // A nick name of blanks counts as empty, and the employee's name takes its place.
    QString nickName = row.GetItemValueByName(QStringLiteral("nick_name")).trimmed();
    if (nickName.isEmpty())
        nickName = row.GetItemValueByName(QStringLiteral("emp_name"));
    PcuGeneralItems msgr;
    msgr.Add(QStringLiteral("nick_name"), nickName);
    trans.Begin(QStringLiteral("msgrinfo"), QStringLiteral("emp.updatemsgrinfo"));
    trans.AddParam(kEmpGuid, sGuid);
    trans.AddRow(saveRow(msgr));
    trans.End();
    return trans.Xml();
}

void clsMgmtEmpHelper::DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    SaveEmp(true, sGuid, sDataXml, sErrMsg);
}

void clsMgmtEmpHelper::DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    SaveEmp(false, sGuid, sDataXml, sErrMsg);
}

// Runs the write inside a guard and turns a failure into sErrMsg; list and listeners are served
// only after success.
void clsMgmtEmpHelper::SaveEmp(bool bNew, const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!pelk::guard(m_err, [&] {
            IPdaeDataAccess &engine = Engine();
            QString resultXml;
            if (!bNew) {
                UpdateEmp(sGuid, sDataXml);
                // Leaves just the lambda: the guard then reports success, and the refresh and the
                // notice below still run for an update.
                return;
            }
            const QString transXml = BuildSaveTransaction(bNew, sGuid, sDataXml);
            if (!engine.RunTransaction(transXml, resultXml))
                throw internalError(engine.GetLastError());
        })) {
        // A number or initials already in use explain the refusal better than the general text, so
        // they are asked about first.
        const QString used = UsedRefusal(sGuid, sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(bNew ? Settings().addFailText : Settings().updateFailText) : used;
        return;
    }
    // Comes before the notice, so a listener that turns to the list on hearing of the change finds
    // it already fetched.
    RefreshLookupList();
    // The notice carries the row as the dialog sent it, not the reduced set of columns an update
    // writes.
    NotifyDataChange(bNew ? PELK_DCT_DATAADDED : PELK_DCT_DATAUPDATED, sGuid, sDataXml);
}

bool clsMgmtEmpHelper::SameValue(const QString &sColumn, const QString &a, const QString &b) const
{
    // Rates are compared as numbers, since "150" and "150.00" mean the same. The tolerance lies
    // below the sixth decimal a commission can have, so 0.123450 and 0.123451 still count as
    // different.
    if (sColumn.compare(QStringLiteral("hour_rate"), Qt::CaseInsensitive) == 0 ||
        sColumn.compare(QStringLiteral("commission_rate"), Qt::CaseInsensitive) == 0)
        return std::abs(EngineUtils::StrToDouble(a, 0) - EngineUtils::StrToDouble(b, 0)) <= 0.0000001;
    return a == b;
}

// Hands the work to PdaeVersionedSave, which gets the edited row, the row to compare it with, a
// way to read the stored row and version, and a callback that builds the transaction. Errors are
// thrown and end in SaveEmp's guard.
void clsMgmtEmpHelper::UpdateEmp(const QString &sGuid, const QString &sDataXml)
{
    PcuGeneralItems row;
    parseRow(row, sDataXml);
    // Parsed even if no rate was changed, so an invalid joining date stops the update as well.
    // Without a joining date a changed rate starts today.
    const QString from = fromDate(row);
    // An empty nick name is stored as the employee's name: compared so, it is no change of its own.
    if (row.GetItemValueByName(QStringLiteral("nick_name")).trimmed().isEmpty())
        row.SetItemValueByNameAdd(QStringLiteral("nick_name"), row.GetItemValueByName(QStringLiteral("emp_name")));
    // Tests whether the column is there, not its value: a rate set to 0 is still a change and must
    // be written.
    const auto changedRate = [](const PcuGeneralItems &changed, const QString &sColumn) {
        return changed.GetItemByName(sColumn) != nullptr;
    };
    // The key column "_guid_" is named apart from the data, as the employee is addressed by the
    // "guid" parameter.
    PdaeVersionedSave::Run(
        Engine(), saveRow(row), ReadRow(sGuid), {QStringLiteral("_guid_")},
        [&](qint32 &version) { return ReadStored(sGuid, version); },
        [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
            // The employee's row first: at another version it fails, and no rate is written either.
            trans.Begin(QStringLiteral("emp"), QStringLiteral("emp.updateitemversion"));
            trans.AddParam(kGuid, sGuid);
            // Ties the update to the version that was read, so a row saved by someone else in
            // between is not overwritten.
            trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
            trans.AddRow(saveRow(changed));
            trans.End();
            // A dated record only for a rate the user changed: a stale copy of the other rate must
            // not put back, nor overwrite today's record of, what another user set meanwhile.
            if (changedRate(changed, QStringLiteral("hour_rate")))
                addRate(trans, QStringLiteral("hourrate"), QStringLiteral("emp.updatehourrate"), sGuid, from,
                        changed.GetItemValueByName(QStringLiteral("hour_rate")));
            // Tested apart from the hourly rate: if the commission alone went from 0.1 to 0.15,
            // the transaction holds "emp" and "commissionrate" and no "hourrate".
            if (changedRate(changed, QStringLiteral("commission_rate")))
                addRate(trans, QStringLiteral("commissionrate"), QStringLiteral("emp.updatecommissionrate"), sGuid,
                        from, changed.GetItemValueByName(QStringLiteral("commission_rate")));
        },
        QStringLiteral("emp"), ChangedText(),
        [this](const QString &column, const QString &a, const QString &b) { return SameValue(column, a, b); });
    // Reached only when the save did not throw, so a refused update leaves the kept row as it was.
    KeepStoredRow(sGuid);
}

// After a refused delete, asks whether a login user still belongs to the employee. An empty text
// means that this is not the reason.
QString clsMgmtEmpHelper::ExplainDeleteRefusal(const QString &sItemGUID)
{
    // A check made up on the spot: the employee's GUID goes in as "guid", and "used_flag" brings
    // the answer. Column and texts stay empty because the refusal is worded here.
    const UsedCheck user{QStringLiteral("user"), QStringLiteral("emp.hasuser"), true, QStringLiteral("guid"),
                         QStringLiteral("used_flag"), {}, {}, {}};
    if (IsUsed(user, sItemGUID, {}))
        return QStringLiteral("该员工还有对应的登录用户，请先删除该用户，再删除该员工。");
    return {};
}
