// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactLogRules.h"

#include "PcuGeneralItems.h"

#include <QtCore/QLocale>

namespace ContactLogRules {

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kDayTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString col(const PcuGeneralItems &cRow, const char *name)
{
    // By name without regard to letter case: the items are not keyed.
    const QString wanted = QString::fromLatin1(name);
    for (qint32 i = 1; i <= cRow.Count(); ++i) {
        const auto item = cRow.Item(i);
        if (item->Name().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return item->Value();
    }
    return {};
}

QDateTime tryFormats(const QString &sText, std::initializer_list<const char *> cFormats)
{
    for (const char *format : cFormats) {
        const QDateTime value = QDateTime::fromString(sText, QLatin1String(format));
        if (value.isValid())
            return value;
        const QDate day = QDate::fromString(sText, QLatin1String(format));
        if (day.isValid())
            return QDateTime(day, QTime(0, 0));
    }
    return {};
}

} // namespace

void Clear(Record &cRec)
{
    cRec.guid.clear();
    cRec.contactDate = QDateTime();
    cRec.subject.clear();
    cRec.desc.clear();
    cRec.remark.clear();
    cRec.method.clear();
}

QString DateText(const QDateTime &dtValue)
{
    if (!dtValue.isValid())
        return {};
    if (!HasTimeOfDay(dtValue))
        return dtValue.date().toString(kDay);
    const QTime time = dtValue.time();
    return QDateTime(dtValue.date(), QTime(time.hour(), time.minute())).toString(kDayTime);
}

QDateTime ParseDate(const QString &sText)
{
    const QString text = sText.trimmed();
    if (text.isEmpty())
        return {};
    QDateTime value = tryFormats(text, {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
                                        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz"});
    if (value.isValid())
        return value;
    // Rows written before the invariant form: the workstation's short date and long time.
    const QLocale locale = QLocale::system();
    const QString formats[] = {locale.dateTimeFormat(QLocale::ShortFormat),
                               QString(locale.dateFormat(QLocale::ShortFormat) + u' ' +
                                       locale.timeFormat(QLocale::LongFormat)),
                               locale.dateFormat(QLocale::ShortFormat)};
    for (const QString &format : formats) {
        value = QDateTime::fromString(text, format);
        if (!value.isValid()) {
            const QDate day = QDate::fromString(text, format);
            if (day.isValid())
                value = QDateTime(day, QTime(0, 0));
        }
        if (value.isValid())
            return value;
    }
    return tryFormats(text, {"yyyy/M/d H:mm:ss", "yyyy/M/d H:mm", "yyyy/M/d", "yyyy-M-d H:mm:ss", "yyyy-M-d H:mm",
                             "yyyy-M-d", "yyyy.M.d"});
}

bool HasTimeOfDay(const QDateTime &dtValue)
{
    const QTime time = dtValue.time();
    return dtValue.isValid() && (time.hour() != 0 || time.minute() != 0);
}

QDateTime Combine(const QDate &dDay, const QTime &tTime, bool bTimeTicked)
{
    if (!dDay.isValid())
        return {};
    if (!bTimeTicked || !tTime.isValid())
        return QDateTime(dDay, QTime(0, 0));
    return QDateTime(dDay, QTime(tTime.hour(), tTime.minute()));
}

Check Validate(const Input &cInput)
{
    if (!cInput.customerChosen)
        return {QStringLiteral("请确定该联络相关的客户。"), QStringLiteral("pcsCustomer")};
    if (!cInput.empSelected)
        return {QStringLiteral("请选择该联络记录所属律师。"), QStringLiteral("icEmp")};
    if (!cInput.day.isValid() || cInput.day > cInput.today)
        return {QStringLiteral("请输入正确的联络日期。"), QStringLiteral("dtpContactDate")};
    if (cInput.subject.trimmed().isEmpty())
        return {QStringLiteral("请输入联络主题。"), QStringLiteral("txtSubject")};
    if (!cInput.methodSelected)
        return {QStringLiteral("请选择联络方式。"), QStringLiteral("icContactMethod")};
    return {};
}

bool BuildRow(const Record &cRec, QString &sDataXml, QString &sErrMsg)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), cRec.guid);
    row.Add(QStringLiteral("contact_guid"), cRec.contactGuid);
    row.Add(QStringLiteral("emp_guid"), cRec.empGuid);
    row.Add(QStringLiteral("contact_date"), DateText(cRec.contactDate));
    row.Add(QStringLiteral("contact_subject"), cRec.subject);
    row.Add(QStringLiteral("contact_desc"), cRec.desc);
    row.Add(QStringLiteral("remark"), cRec.remark);
    row.Add(QStringLiteral("contact_method"), cRec.method);
    QString xml;
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &sErrMsg))
        return false;
    sDataXml = xml;
    return true;
}

bool ParseRow(const QString &sDataXml, Record &cRec, QString &sErrMsg)
{
    PcuGeneralItems row;
    if (!row.Parse(sDataXml, false, QStringLiteral("col"), &sErrMsg))
        return false;
    cRec.guid = col(row, "_guid_");
    cRec.contactGuid = col(row, "contact_guid");
    cRec.empGuid = col(row, "emp_guid");
    cRec.contactDate = ParseDate(col(row, "contact_date"));
    cRec.subject = col(row, "contact_subject");
    cRec.desc = col(row, "contact_desc");
    cRec.remark = col(row, "remark");
    cRec.method = col(row, "contact_method");
    return true;
}

} // namespace ContactLogRules
