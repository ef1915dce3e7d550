// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseRecordLogFile.h"

#include "CaseThisUtils.h"
#include "clsCaseDocHelper.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"
#include "RecordTime.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QDir>

namespace {

// Turns a record dialog's row into a record file in the host's temp folder plus the document row
// that describes it. The public save methods all end in Save, which looks the kind up in kindOf,
// normalises the times, composes title and remark, writes the file and then builds the row. A host
// has to be set before the first save. Errors are thrown inside Save and end in m_err, which the
// next save clears, so GetLastError speaks of the latest save only.
const QString kGuid = QStringLiteral("_guid_");

// Gives refusals raised by this class the number -1, so only the text tells them apart; the
// missing host alone carries a number of its own.
pelk::Error recordError(const QString &sText)
{
    return pelk::Error(-1, sText);
}

// What each kind writes: its "type" word, its document type and the time item the title is made from.
struct Kind
{
    QString word;
    QString typeAttr;
    qint32 docType;
    QString timeItem;
};

// Matches the word trimmed and in lower case, so " TLLog " gives word "tllog", type "thlog",
// document type 103 and time item "from_time". The word later serves as file extension and picks
// the title, while typeAttr goes into the file's root; the two differ for the discussion record
// only.
std::optional<Kind> kindOf(const QString &sKind)
{
    const QString kind = sKind.trimmed().toLower();
    if (kind == u"hmlog")
        return Kind{kind, kind, 102, QStringLiteral("from_time")};
    if (kind == u"dhlog")
        return Kind{kind, kind, 101, QStringLiteral("call_time")};
    // The discussion record's file says "thlog"; readers go by the extension.
    if (kind == u"tllog")
        return Kind{kind, QStringLiteral("thlog"), 103, QStringLiteral("from_time")};
    // No time item: this kind's title carries no date, and an empty name makes Save skip the title
    // time.
    if (kind == u"reflog")
        return Kind{kind, kind, 1000, QString()};
    return std::nullopt;
}

// Names the items whose values are rewritten in the fixed time form. A time item under another
// name would go into the file exactly as the row holds it, unchecked.
bool isTimeItem(const QString &sName)
{
    const QString name = sName.trimmed();
    return name.compare(u"from_time", Qt::CaseInsensitive) == 0 || name.compare(u"to_time", Qt::CaseInsensitive) == 0
        || name.compare(u"call_time", Qt::CaseInsensitive) == 0;
}

} // namespace

CaseRecordLogFile::CaseRecordLogFile()
{
    m_err.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"), QStringLiteral("clsCaseDocHelper"));
}

CaseRecordLogFile::~CaseRecordLogFile() = default;

// The pointer is kept and used during later saves, so the host must live as long as saves are
// made.
void CaseRecordLogFile::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
}

QString CaseRecordLogFile::GetLastError() const
{
    return m_err.GetErrorMsg();
}

// Counts UTF-16 units, as QString does: 130 units become 128, shorter text comes back whole, and a
// character outside the basic plane uses up two.
QString CaseRecordLogFile::Cut128(const QString &sText)
{
    return sText.left(128);
}

std::optional<QDateTime> CaseRecordLogFile::ReadRecordTime(const QString &sText)
{
    return RecordTime::Read(sText);
}

bool CaseRecordLogFile::SaveLogFile(const QString &sKind, const QString &sDataXml, QString &sFilename,
                                    QString &sDocItemXml)
{
    // The two output strings change places here: the interface puts the file name first, Save puts
    // the document row first. Both are QString references, so the compiler would accept a mix-up.
    return Save(sKind, sDataXml, sDocItemXml, sFilename);
}

bool CaseRecordLogFile::SaveHMLogFile(const QString &sDataXml, QString &sDocItemXml, QString &sFilename)
{
    return Save(QStringLiteral("hmlog"), sDataXml, sDocItemXml, sFilename);
}

bool CaseRecordLogFile::SaveDHLogFile(const QString &sDataXml, QString &sDocItemXml, QString &sFilename)
{
    return Save(QStringLiteral("dhlog"), sDataXml, sDocItemXml, sFilename);
}

bool CaseRecordLogFile::SaveTLLogFile(const QString &sDataXml, QString &sDocItemXml, QString &sFilename)
{
    return Save(QStringLiteral("tllog"), sDataXml, sDocItemXml, sFilename);
}

bool CaseRecordLogFile::SaveREFLogFile(const QString &sDataXml, QString &sDocItemXml, QString &sFilename)
{
    return Save(QStringLiteral("reflog"), sDataXml, sDocItemXml, sFilename);
}

// On false the document row is empty, but sFilename may still name a file, because the path is
// handed out before writing starts and the catch block leaves it alone.
bool CaseRecordLogFile::Save(const QString &sKind, const QString &sDataXml, QString &sDocItemXml, QString &sFilename)
{
    sDocItemXml.clear();
    sFilename.clear();
    m_err.Clear();
    try {
        const std::optional<Kind> kind = kindOf(sKind);
        if (!kind)
            throw recordError(QStringLiteral("不支持该记录类型 - ") + sKind);
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems data;
        QString error;
        if (!data.Parse(sDataXml, false, {}, &error))
            throw recordError(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);

        // Everything of the file is decided before the file exists: a refused record leaves nothing.
        PcuGeneralItems file;
        // The file gets a copy, as the untouched data is needed further down for the record's
        // "_guid_", the title and the document row.
        file.CopyFrom(&data);
        file.RemoveItemByName(kGuid);
        // Runs from the last item to the first, since Remove shifts the positions behind it; the
        // positions start at 1. As a result, when two times are bad, the one later in the row is
        // reported.
        for (qint32 i = file.Count(); i >= 1; --i) {
            const auto item = file.Item(i);
            // An item without a name is read back by nobody.
            if (item->Name().trimmed().isEmpty() || item->Name().trimmed().compare(kGuid, Qt::CaseInsensitive) == 0) {
                file.Remove(i);
                continue;
            }
            // A blank time may stay blank in the file, for instance an open "to_time"; the item
            // the title needs is checked separately below.
            if (!isTimeItem(item->Name()) || item->Value().trimmed().isEmpty())
                continue;
            const std::optional<QDateTime> time = ReadRecordTime(item->Value());
            if (!time) {
                // The message uses the label the form shows, such as 来电时间, and falls back to the
                // item's name when the row gives no label.
                const QString label = item->TypeString().trimmed().isEmpty() ? item->Name() : item->TypeString();
                throw recordError(label + QStringLiteral("不是有效的日期时间：") + item->Value());
            }
            item->SetValue(pelk::conv::dateTimeText(*time));
        }
        QDateTime when;
        // A blank title time gets through the loop above but is refused here, because the title
        // cannot be composed without it.
        if (!kind->timeItem.isEmpty()) {
            const std::optional<QDateTime> time = ReadRecordTime(data.GetItemValueByName(kind->timeItem));
            if (!time) {
                const auto item = data.GetItemByName(kind->timeItem);
                const QString label = item && !item->TypeString().trimmed().isEmpty() ? item->TypeString() : kind->timeItem;
                throw recordError(label + QStringLiteral("不是有效的日期时间：") +
                                  data.GetItemValueByName(kind->timeItem));
            }
            when = *time;
        }
        const auto value = [&data](const char *name) { return data.GetItemValueByName(QLatin1String(name)); };
        QString title;
        QString remark = value("subject");
        // A visit at 09:30 on 5 March 2024 with emp_name A and customer_name B gives "2024-03-05
        // 09:30 A, B会面记录". The discussion title has the date alone. For these three kinds the
        // subject becomes the remark.
        if (kind->word == u"hmlog") {
            title = when.toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + value("emp_name") + QStringLiteral(", ") +
                value("customer_name") + QStringLiteral("会面记录");
        } else if (kind->word == u"dhlog") {
            title = when.toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + value("caller_name") + QStringLiteral("致电") +
                value("callee_emp_name") + QStringLiteral("电话记录");
        } else if (kind->word == u"tllog") {
            title = when.toString(QStringLiteral("yyyy-MM-dd ")) + value("charge_emp_name") +
                QStringLiteral("主持的集体讨论记录");
        } else {
            // External materials swap the roles: the subject is the title, and the remark says
            // where they are kept. Trimming drops the blank that joins place and remark when the
            // remark is empty.
            title = value("subject");
            remark = QString(QStringLiteral("存放于：") + value("place") + u' ' + value("remark")).trimmed();
        }

        QString tempFolder;
        m_host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        if (tempFolder.trimmed().isEmpty())
            throw recordError(QStringLiteral("保存记录文件出错。"));
        const QString fileGuid = ThisUtils::GenerateGUID();
        // On Windows "C:\Temp\" becomes "C:/Temp/": cleanPath drops a trailing separator and one
        // is added back, so the folder may be given with or without it.
        const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(tempFolder)) + u'/';
        const QString path = CaseDocFiles::GetUniqueFilePath(folder, fileGuid, kind->word);
        if (path.isEmpty())
            return false;
        // Handed out at once: the caller deletes whatever lies there, whatever happens next.
        sFilename = path;
        file.SetRootTag(QStringLiteral("type"), kind->typeAttr);
        file.SetRootTag(QStringLiteral("ver"), QStringLiteral("1.0"));
        if (!file.SaveFile(path, QStringLiteral("log"), QStringLiteral("item")))
            throw recordError(QStringLiteral("保存记录文件出错。"));

        // The row keeps the record's own GUID as "_guid_", and the new GUID requested for the file
        // as "doc_file_guid". It is built after the file is written, so a failure here leaves a
        // file behind that sFilename names.
        PcuGeneralItems row;
        row.Add(kGuid, value("_guid_"));
        row.Add(QStringLiteral("case_guid"), value("case_guid"));
        row.Add(QStringLiteral("create_emp_guid"), m_host->GetCurrentEmpGUID());
        row.Add(QStringLiteral("doc_file_guid"), fileGuid);
        row.Add(QStringLiteral("doc_file_type"), value("doc_file_type"));
        row.Add(QStringLiteral("file_name"), path);
        row.Add(QStringLiteral("doc_type"), QString::number(kind->docType));
        row.Add(QStringLiteral("doc_title"), Cut128(title));
        row.Add(QStringLiteral("tpl_guid"), QString());
        // Only the composed remark of external materials is cut; the other kinds pass their
        // subject on in full, though the title is cut for all.
        row.Add(QStringLiteral("remark"), kind->word == u"reflog" ? Cut128(remark) : remark);
        row.Add(QStringLiteral("approval_flag"), QStringLiteral("0"));
        if (!row.Save(sDocItemXml, QStringLiteral("row"), QStringLiteral("col"), &error))
            throw recordError(error);
        return true;
    } catch (...) {
        sDocItemXml.clear();
        m_err.SetError();
        return false;
    }
}
