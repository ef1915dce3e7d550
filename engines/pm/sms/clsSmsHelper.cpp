// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsSmsHelper.h"

#include "PMSmsSendRules.h"
#include "PMThisUtils.h"
#include "PucMobileNoInput.h"

#include "IPelkHost.h"
#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "IPdaeDataAccess.h"


#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QVariant>

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
const QString kNotOpen = QStringLiteral("系统尚未开通短信功能。");
const QString kNotFound = QStringLiteral("指定的项目没有找到。");
const QString kNoRight = QStringLiteral("获取短信修改权限出错。");

// The numbers a message goes to, refused as the send dialog refuses them and in its words: the store
// is reached by other callers than the dialog, and the sender passes the numbers on.
void checkNumbers(const QString &sMobileNos)
{
    const QStringList numbers = sMobileNos.split(u';', Qt::SkipEmptyParts);
    if (numbers.isEmpty())
        throw clsPMDataHelper::InternalError(QStringLiteral("请输入收件人的号码。"));
    if (numbers.size() > PMSmsSendRules::kMaxRecipients)
        throw clsPMDataHelper::InternalError(QStringLiteral("收件人不能多于50个。"));
    for (const QString &number : numbers) {
        if (!PucMobileNoInput::IsMobileNo(number.trimmed()))
            throw clsPMDataHelper::InternalError(QStringLiteral("请输入正确的手机号码(必须是数字)。"));
    }
}

// The outbox row as it is written: the message as the dialog gave it, always of the logged-on
// employee; a new one waiting, unlocked and unsent whatever the row says. An edit writes the message
// alone: its key, state, lock and send time stay the database's (the sender's), and the write refuses
// columns it does not store.
QString writtenRow(const QString &sDataXml, const QString &sEmpGUID, bool bNew)
{
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(sDataXml, false, {}, &why))
        throw clsPMDataHelper::InternalError(why);
    PcuGeneralItems written;
    const auto take = [&](const char *name) {
        if (const PcuGeneralItemPtr item = row.GetItemByName(QLatin1String(name)))
            written.Add(QLatin1String(name), item->Value());
    };
    if (bNew || row.GetItemByName(QStringLiteral("mobileno")))
        checkNumbers(row.GetItemValueByName(QStringLiteral("mobileno")));
    if (bNew)
        take("_guid_");
    written.Add(QStringLiteral("empguid"), sEmpGUID);
    for (const char *name : {"recipient", "mobileno", "content", "plansendtime"})
        take(name);
    if (bNew) {
        written.Add(QStringLiteral("smsstatus"), QStringLiteral("1"));
        take("categories");
        written.Add(QStringLiteral("lockstatus"), QStringLiteral("0"));
        take("priority");
    }
    QString xml;
    if (!written.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw clsPMDataHelper::InternalError(why);
    return xml;
}

} // namespace

clsSmsHelper::clsSmsHelper() : clsPMDataHelper(QStringLiteral("clsSmsHelper"), PELK_DATACHANGE_ID_PMSMS) {}

clsSmsHelper::~clsSmsHelper() = default;

bool clsSmsHelper::AddItem(const QString &, const QVariant &sInitDataXml, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    const bool open = pelk::guard(m_err, [&] {
        QObject *object = nullptr;
        PcuOption *option = nullptr;
        if (m_host && m_host->QueryObject(HOID_OPTION, object))
            option = qobject_cast<PcuOption *>(object);
        if (!option)
            throw ObjectNotSet();
        // The firm's setting only, as the host copied it from the system configuration: an option of
        // the same name in a local or a user's configuration file switches nothing on.
        if (option->GetOption(QStringLiteral("sms_capacity"), QStringLiteral("@database"), QStringLiteral("general")) !=
            u"1")
            throw InternalError(kNotOpen);
    });
    if (!open)
        return false;
    return prvShowItem(0, sInitDataXml.toString(), sResultXml, ParentForm);
}

bool clsSmsHelper::EditItem(const QString &sGUID, const QString &, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    if (!pelk::guard(m_err, [&] { prvRequireEditRight(sGUID); }))
        return false;
    QString stored;
    if (!GetSmsItem(sGUID, stored))
        return false;
    return prvShowItem(1, stored, sResultXml, ParentForm);
}

bool clsSmsHelper::ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString stored;
    if (!GetSmsItem(sGUID, stored))
        return false;
    QString unused;
    return prvShowItem(2, stored, unused, ParentForm);
}

bool clsSmsHelper::DeleteItem(const QString &sGUID, QString *sResultXml)
{
    m_err.Clear();
    if (sResultXml)
        sResultXml->clear();
    if (!DeleteSmsItem(sGUID))
        return false;
    if (sResultXml) {
        *sResultXml = DeletedRow(sGUID);
    }
    NotifyDataChange(PELK_DCT_DATADELETED, sGUID, QString());
    return true;
}

bool clsSmsHelper::prvShowItem(qint32 nMode, const QString &sDataXml, QString &sResultXml, QWidget *ParentForm)
{
    return RunDialog(
        wndDataItem, nMode, sResultXml, ParentForm, [&] { return PMSmsWindowFactory::NewWindow(ParentForm); },
        [&](IPMSmsWindow &window) {
            window.SetEvents(this);
            window.SetHostObj(m_host);
            window.Load();
            window.SetMode(nMode);
            window.SetData(sDataXml);
        });
}

void clsSmsHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (AddSmsItem(sDataXml))
        NotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
    else
        sErrMsg = pce4::ThisUtils::FailureText(m_err, QStringLiteral("发送手机短信出错。"));
}

void clsSmsHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (UpdateSmsItem(sGUID, sDataXml))
        NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
    else
        sErrMsg = pce4::ThisUtils::FailureText(m_err, QStringLiteral("更新手机短信数据出错。"));
}

void clsSmsHelper::prvRequireEditRight(const QString &sGUID)
{
    QString reason;
    if (!GetSmsEditAccessRight(sGUID, reason))
        m_err.Raise();
    if (!reason.isEmpty())
        throw InternalError(reason);
}

bool clsSmsHelper::GetSmsEditAccessRight(const QString &sGUID, QString &sReason)
{
    sReason.clear();
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("smsguid"), sGUID);
        params.Add(kEmpGuid, CurrentEmpGUID());
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("pm.getsmseditaccessright"), &params, row, true))
            ThrowEngineFailure(EngineFailure::Recorded);
        if (row.isEmpty()) {
            sReason = kNoRight;
            return;
        }
        PcuGeneralItems answer;
        answer.Parse(row);
        // Granted only on a present numeric 0.
        const QString right = answer.GetItemValueByName(QStringLiteral("access_right")).trimmed();
        if (right.isEmpty() || !pelk::conv::isNumeric(right) || pelk::conv::strToLong(right, -1) != 0) {
            sReason = answer.GetItemValueByName(QStringLiteral("Result"));
            if (sReason.trimmed().isEmpty())
                sReason = kNoRight;
        }
    });
}

bool clsSmsHelper::AddSmsItem(const QString &sDataXml)
{
    m_err.Clear();
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = Engine();
        const QString emp = CurrentEmpGUID();
        // Nobody logged on: a message of nobody could never be seen again.
        if (emp.trimmed().isEmpty())
            throw InternalError(QStringLiteral("发送手机短信出错。"));
        if (!engine.SimpleAddDataItem(QStringLiteral("pm.addsmsitem"), nullptr, writtenRow(sDataXml, emp, true)))
            ThrowEngineFailure(EngineFailure::Recorded);
    });
}

bool clsSmsHelper::UpdateSmsItem(const QString &sGUID, const QString &sDataXml)
{
    m_err.Clear();
    return pelk::guard(m_err, [&] {
        // Asked again: the message may have been sent or locked by the sender since the dialog opened.
        prvRequireEditRight(sGUID);
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, CurrentEmpGUID());
        if (!engine.SimpleUpdateDataItem(QStringLiteral("pm.updatesmsitem"), &params,
                                         writtenRow(sDataXml, CurrentEmpGUID(), false)))
            ThrowEngineFailure(EngineFailure::Recorded);
    });
}

bool clsSmsHelper::GetSmsItem(const QString &sGUID, QString &sDataXml)
{
    sDataXml.clear();
    m_err.Clear();
    return pelk::guard(m_err, [&] {
        sDataXml = GetKeyedRow(QStringLiteral("pm.getsmsitem"), sGUID, kNotFound, EngineFailure::Recorded);
    });
}

bool clsSmsHelper::DeleteSmsItem(const QString &sGUID)
{
    m_err.Clear();
    // The definition deletes none of another's message, a locked one or one that is gone.
    return pelk::guard(m_err, [&] {
        DeleteKeyedRow(QStringLiteral("pm.deletesmsitem"), sGUID, kNotFound, EngineFailure::Recorded);
    });
}
