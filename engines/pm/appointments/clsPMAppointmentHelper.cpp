// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMAppointmentHelper.h"

#include "PMThisUtils.h"

#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "PMAppointmentRecord.h"
#include "PcuCommandRefusal.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

namespace EngineUtils = pce4::ThisUtils;

namespace {

const QString kAppType = QStringLiteral("app_type");
const QString kChanged = QStringLiteral("该预约已被其他用户修改，请重新打开后再保存。");
const QString kRowVersion = QStringLiteral("row_version");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

clsPMEntryHelper::Kind appointmentKind()
{
    clsPMEntryHelper::Kind kind;
    kind.className = QStringLiteral("clsPMAppointmentHelper");
    kind.callName = QStringLiteral("appointment");
    kind.getFunction = QStringLiteral("pm.getappointmentitem");
    kind.deleteFunction = QStringLiteral("pm.deleteappointmentitem");
    kind.notFound = QStringLiteral("指定的预约项目没有找到。");
    // A versioned change refused tells its own number: the update retries it on the current row.
    kind.changedNumber = pelk::ErrorNumber::RowChanged;
    kind.changed = kChanged;
    kind.alertType = PPAT_ALERT_TYPE_APP;
    kind.dataChangeId = PELK_DATACHANGE_ID_PMAPPOINTMENT;
    return kind;
}

// Whether two texts of a field hold the same value: times as times (the stored "yyyy-MM-dd HH:mm:ss"
// and a form's date-only midnight alike), GUIDs without regard to case, the number fields as numbers,
// texts as typed.
bool sameValue(const QString &sName, const QString &sA, const QString &sB)
{
    const QString a = sA.trimmed();
    const QString b = sB.trimmed();
    if (a == b)
        return true;
    if (sName.endsWith(u"_time")) {
        const auto x = pelk::conv::toDateTime(a);
        const auto y = pelk::conv::toDateTime(b);
        const bool xNone = !x || !x->isValid() || *x == pelk::conv::zeroDateTime();
        const bool yNone = !y || !y->isValid() || *y == pelk::conv::zeroDateTime();
        return xNone == yNone && (xNone || *x == *y);
    }
    if (sName.endsWith(u"_guid"))
        return a.compare(b, Qt::CaseInsensitive) == 0;
    static const QStringList numbers = {QStringLiteral("app_status"), QStringLiteral("app_label"),
                                        QStringLiteral("app_appearance"), QStringLiteral("app_priority"),
                                        QStringLiteral("alert_offset_minute")};
    if (!numbers.contains(sName) && !sName.endsWith(u"_flag"))
        return false;
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    return aNumber && bNumber && x == y;
}

// The fields of a written row whose values differ from the row as read; an empty text when none did.
QString changedFields(const QString &sWrittenXml, const QString &sReadXml)
{
    PcuGeneralItems written;
    PcuGeneralItems read;
    QString why;
    if (!written.Parse(sWrittenXml, false, {}, &why) || !read.Parse(sReadXml, false, {}, &why))
        throw internalError(why);
    PcuGeneralItems changed;
    for (const PcuGeneralItemPtr &item : written) {
        const PcuGeneralItemPtr before = read.GetItemByName(item->Name());
        if (!before || !sameValue(item->Name(), item->Value(), before->Value()))
            changed.Add(item->Name(), item->Value());
    }
    if (changed.Count() == 0)
        return {};
    QString xml;
    if (!changed.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// Whether every field the save changes holds in the current row what it held when read, or what the
// save writes: another user changed only other fields, and the save may go on from the current row.
bool untouchedMeanwhile(const QString &sChangedXml, const QString &sReadXml, const QString &sCurrentXml)
{
    PcuGeneralItems changed;
    PcuGeneralItems read;
    PcuGeneralItems current;
    changed.Parse(sChangedXml);
    read.Parse(sReadXml);
    current.Parse(sCurrentXml);
    for (const PcuGeneralItemPtr &item : changed) {
        const QString now = current.GetItemValueByName(item->Name());
        if (!sameValue(item->Name(), read.GetItemValueByName(item->Name()), now)
            && !sameValue(item->Name(), item->Value(), now))
            return false;
    }
    return true;
}

} // namespace

clsPMAppointmentHelper::clsPMAppointmentHelper()
    : clsPMEntryHelper(appointmentKind())
{
}

clsPMAppointmentHelper::~clsPMAppointmentHelper() = default;

// Other columns (a list's own, a read row's) are left out, since the write refuses columns it does
// not store.
QString clsPMAppointmentHelper::WrittenFields(const QString &sDataXml, bool bUpdate, const QString &,
                                              const QString &) const
{
    return RecordFields(sDataXml, PMAppointmentRecord::FieldNames(),
                        bUpdate ? QStringList{QStringLiteral("_guid_"), QStringLiteral("app_type"), QStringLiteral("create_emp_guid")}
                                : QStringList{});
}

qint32 clsPMAppointmentHelper::prvKindOf(const QString &sRowXml, const QString &sDefault)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    const PcuGeneralItemPtr item = row.GetItemByName(kAppType);
    const qint32 kind = EngineUtils::StrToLong(item ? item->Value() : sDefault, 0);
    if (!PMAppointmentRecord::IsKnownType(kind))
        throw internalError(QStringLiteral("不支持该类型的预约定义。"));
    return kind;
}

bool clsPMAppointmentHelper::AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                     QWidget *ParentForm)
{
    sResultXml.clear();
    qint32 kind = 0;
    if (!pelk::guard(m_err, [&] { kind = prvKindOf(sOptionXml, QStringLiteral("1")); }))
        return false;
    return prvShowItem(kind, 0, sOptionXml, sInitDataXml, sResultXml, ParentForm);
}

bool clsPMAppointmentHelper::EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                                      QWidget *ParentForm)
{
    sResultXml.clear();
    QString stored;
    qint32 kind = 0;
    // Another's appointment is refused before any dialog opens.
    if (!ReadItem(sGUID, stored, true)
        || !pelk::guard(m_err, [&] { kind = prvKindOf(stored, QStringLiteral("1")); }))
        return false;
    // The dialog's save compares with the row as it was when the dialog opened.
    m_readGUID = sGUID;
    m_readRow = stored;
    const bool shown = prvShowItem(kind, 1, sOptionXml, stored, sResultXml, ParentForm);
    m_readGUID.clear();
    m_readRow.clear();
    return shown;
}

bool clsPMAppointmentHelper::ViewItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                                      QWidget *ParentForm)
{
    sResultXml.clear();
    QString stored;
    qint32 kind = 0;
    if (!ReadItem(sGUID, stored)
        || !pelk::guard(m_err, [&] { kind = prvKindOf(stored, QStringLiteral("1")); }))
        return false;
    QString unused;
    return prvShowItem(kind, 2, sOptionXml, stored, unused, ParentForm);
}

bool clsPMAppointmentHelper::prvShowItem(qint32 nAppType, qint32 nMode, const QString &sOptionXml,
                                         const QString &sDataXml, QString &sResultXml, QWidget *ParentForm)
{
    const auto make = [&] {
        if (!PMAppointmentWindowFactory::HasWindow(nAppType))
            throw PcuCommandRefusal::Unsupported(m_cmdXml);
        return PMAppointmentWindowFactory::NewWindow(nAppType, ParentForm);
    };
    return RunDialog(m_window, nMode, sResultXml, ParentForm, make, [&](IPMAppointmentWindow &window) {
        window.SetEvents(this);
        window.SetHostObj(m_host);
        const bool general = nAppType == PPAT_APP_TYPE_GENERAL;
        // The general form reads its options while it loads; a deadline form takes the case of a new
        // entry once loaded, which the initial data may still replace.
        if (general)
            window.SetOption(sOptionXml);
        window.Load();
        if (!general && nMode == 0) {
            PcuGeneralItems options;
            options.Parse(sOptionXml);
            window.SetCaseGUID(options.GetItemValueByName(QStringLiteral("case_guid")));
        }
        window.SetMode(nMode);
        window.SetData(sDataXml);
    });
}

bool clsPMAppointmentHelper::DeleteItem(const QString &sGUID, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    QString stored;
    if (!ReadItem(sGUID, stored, true) || !DeleteStoredItem(sGUID))
        return false;
    if (sResultXml)
        *sResultXml = DeletedRow(sGUID);
    NotifyDataChange(PELK_DCT_DATADELETED, sGUID, QString());
    return true;
}

bool clsPMAppointmentHelper::UpdateItemData(const QString &sGUID, QString &sDataItemXml)
{
    QString stored;
    if (!ReadItem(sGUID, stored, true))
        return false;
    m_readGUID = sGUID;
    m_readRow = stored;
    const bool written = UpdateAppointmentItem(sGUID, sDataItemXml);
    m_readGUID.clear();
    m_readRow.clear();
    if (!written)
        return false;
    // The full row for the listeners; the caller's row when it cannot be read back.
    if (ReadItem(sGUID, stored))
        sDataItemXml = stored;
    m_err.Clear();
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataItemXml);
    return true;
}

void clsPMAppointmentHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (AddAppointmentItem(sGUID, sDataXml))
        prvNotifyStored(PELK_DCT_DATAADDED, sGUID, sDataXml);
    else
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("添加预约出错。"));
}

void clsPMAppointmentHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (UpdateAppointmentItem(sGUID, sDataXml))
        prvNotifyStored(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
    else
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("更新预约数据出错。"));
}

void clsPMAppointmentHelper::prvNotifyStored(qint32 eType, const QString &sGUID, const QString &sDataXml)
{
    // A form's row carries only what it writes (an edit leaves the kind's fixed columns out): the
    // listeners take the row as stored, and the caller's only when it cannot be read back.
    QString stored;
    if (!ReadItem(sGUID, stored))
        stored = sDataXml;
    else if (EngineUtils::SameGuidText(m_readGUID, sGUID))
        m_readRow = stored; // a further save from the same dialog starts from what it stored
    m_err.Clear();
    NotifyDataChange(eType, sGUID, stored);
}

void clsPMAppointmentHelper::prvUpdateChanged(const QString &sGUID, const QString &sDataXml)
{
    // Compared with the row the save started from: the dialog's when it opened, else as it is now.
    QString read = EngineUtils::SameGuidText(m_readGUID, sGUID) ? m_readRow : QString();
    if (read.isEmpty() && !ReadItem(sGUID, read, true))
        m_err.Raise();
    const QString fn = QStringLiteral("pm.updateappointmentitem");
    const auto versionOf = [](const QString &sRowXml) {
        PcuGeneralItems row;
        row.Parse(sRowXml);
        return EngineUtils::StrToLong(row.GetItemValueByName(kRowVersion), 0);
    };
    // Only what the user changed is written: a colleague's change of another field stays.
    const QString written = WrittenFields(sDataXml, true, sGUID, CurrentEmpGUID());
    const QString changed = written.isEmpty() ? QString() : changedFields(written, read);
    try {
        WriteWithAlert(fn, sGUID, changed, true, versionOf(read));
        return;
    } catch (const pelk::Error &error) {
        if (error.number() != pelk::ErrorNumber::RowChanged)
            throw;
    }
    // Changed meanwhile: refused when a colleague changed a field this save changes too, else
    // written on top of his version.
    QString current;
    if (!ReadItem(sGUID, current, true))
        m_err.Raise();
    if (!untouchedMeanwhile(changed, read, current))
        throw pelk::Error(pelk::ErrorNumber::RowChanged, kChanged);
    WriteWithAlert(fn, sGUID, changed, true, versionOf(current));
}

bool clsPMAppointmentHelper::AddAppointmentItem(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, [&] { WriteWithAlert(QStringLiteral("pm.addappointmentitem"), sGUID, sDataXml, false); });
}

bool clsPMAppointmentHelper::UpdateAppointmentItem(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, [&] {
        try {
            prvUpdateChanged(sGUID, sDataXml);
        } catch (const pelk::Error &error) {
            // The refusal's number serves the retry inside; the user reads the sentence alone, as
            // every other dialog tells a change made meanwhile.
            if (error.number() != pelk::ErrorNumber::RowChanged)
                throw;
            throw internalError(error.description());
        }
    });
}
