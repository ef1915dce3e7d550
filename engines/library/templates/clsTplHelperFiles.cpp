// SPDX-License-Identifier: GPL-3.0-or-later
// The stored files of templates and the template properties inside their documents.
#include "clsTplHelper.h"

#include "LibraryThisUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"

#include "PdsLookupDataMgr.h"

#include "PuDocUpdater.h"

#include "XmlDocument.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Ties extensions to file types: a row's "_code_" holds the extension and its "_type_" the number.
// GetDocFileTypeByExtName reads the list in one direction, DocFileExtName in the other.
const QString kDocFileTypeList = QStringLiteral("s_s_doc_file_type");
const QString kUnsupportedType = QStringLiteral("Unsupported tpl file type.");
const QString kWriteRefused = QStringLiteral("你没有权限修改该模板文件。");
// Pieces are named by this prefix and a number counted from 1: "$VMBT_CONFIG_1", "$VMBT_CONFIG_2".
// The count shares the prefix but ends in letters, so it cannot collide with a piece.
// SetTplProperties writes these names and ReadTplConfig asks for the same ones; a changed name
// would no longer find the configuration in documents already written.
const QString kConfigPrefix = QStringLiteral("$VMBT_CONFIG_");
const QString kConfigCount = QStringLiteral("$VMBT_CONFIG_CNT");
const QString kTitle = QStringLiteral("$VMBT_TITLE");
const QString kAuthor = QStringLiteral("$VMBT_AUTHOR");
// Matters for writing alone: ReadTplConfig joins as many pieces as the count announces and does
// not look at their length, so a document written with another length still reads back. A change
// here also shifts how many characters kMaxPieces stands for.
constexpr qint32 kPieceLength = 250;
// A count beyond this is no configuration the system wrote (a million characters).
constexpr qint32 kMaxPieces = 4000;
// Stored names are cut to this many characters before the extension goes back on.
constexpr qint32 kMaxFileNameLength = 120;
// Room left for a "(n)" that makes the name free, below the usual 255 bytes.
constexpr qint32 kMaxFileNameBytes = 240;


// Turns a failed save into an exception carrying the reason, so the callers can pass the result on
// directly and need no check of their own; the guard of the public method records it.
QString saveRow(const PcuGeneralItems &cItems)
{
    QString xml;
    QString why;
    if (!cItems.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw clsLibDataHelper::InternalError(why);
    return xml;
}

QString rowValue(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// The value of a name in a list the updater answered, compared without regard to case; found tells
// whether the document had it.
QString answeredValue(const PcuGeneralItems &cList, const QString &sName, bool *found = nullptr)
{
    for (const PcuGeneralItemPtr &item : cList) {
        if (item->Name().compare(sName, Qt::CaseInsensitive) == 0) {
            // An item can be in the answer although the document lacks the property; the type "0"
            // is what marks a value really read. The first item of the name decides, and its value
            // is returned whatever its type.
            if (found)
                *found = item->TypeString() == u"0";
            return item->Value();
        }
    }
    if (found)
        *found = false;
    return {};
}

PdsLookupDataMgr &lookupOf(IPelkHost *host)
{
    // Stays null without a host or when the host supplies nothing, and the cast below gives null
    // for an object of another class, so these cases end in the same error. The reference handed
    // back is borrowed; callers must not delete it.
    QObject *object = nullptr;
    if (host)
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
    if (!lookup)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *lookup;
}

} // namespace

// ---- names and folders ----

QString clsTplHelper::HostData(const QString &sName) const
{
    // A missing host is an error here because the callers build paths from the answer.
    // SetTplProperties asks the host directly instead, since it can do with an empty user name.
    if (!m_host)
        throw ObjectNotSet();
    QString value;
    m_host->QueryData(sName, value);
    return value;
}

QString clsTplHelper::TempFolder() const
{
    // The callers put the file name straight behind this path, so it has to come back with its
    // closing separator. An empty folder is refused because the files would otherwise be created
    // relative to the current directory.
    const QString folder = EngineUtils::NormalizeFolderPath(HostData(QStringLiteral("@tempfolder")));
    if (folder.isEmpty())
        throw InternalError(QStringLiteral("系统没有设置临时文件夹。"));
    return folder;
}

QString clsTplHelper::GetUniqueFileName(const QString &sFolder, const QString &sBaseName, const QString &sExt)
{
    const QString base = EngineUtils::ReplaceInvalidFileChars(sBaseName, QStringLiteral("_"));
    const QString ext = sExt.isEmpty() ? QString() : u'.' + sExt;
    // The first round tries the plain name, later ones add the number. With "Letter.docx" and
    // "Letter(1).docx" present, the third round answers "Letter(2).docx". Nothing is created here,
    // the caller does that. sFolder must end with a separator and sExt comes without its point.
    for (qint64 n = 0;; ++n) {
        const QString candidate = sFolder + base + (n == 0 ? QString() : u'(' + QString::number(n) + u')') + ext;
        if (!EngineUtils::FileExists(candidate))
            return candidate;
    }
}

QString clsTplHelper::PlainFileName(const QString &sStoredName)
{
    // Whatever the database holds, the name stays one file inside the temp folder.
    QString name;
    // Invalid characters are replaced first, so a path turns into one long name before the dots
    // are looked at. Control characters are dropped, not replaced.
    for (const QChar c : EngineUtils::ReplaceInvalidFileChars(sStoredName, QStringLiteral("_")))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            name += c;
    name = name.trimmed();
    // Leading dots go before the inner ".." is replaced: "..report..v2.docx" becomes
    // "report..v2.docx" and then "report_v2.docx". In the other order the leading pair would turn
    // into an underscore and stay in the name.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    QString base = EngineUtils::GetFileBaseName(name);
    const QString ext = EngineUtils::GetFileExt(name);
    // Both cuts shorten the base and leave the extension whole, because the type is judged by it
    // later. A name of 120 Chinese characters takes 360 bytes; with ".docx" the loop below stops
    // at 78 characters, 234 + 5 = 239 bytes. A surrogate pair at the end is removed as a whole. An
    // extension that leaves no room at all empties the base, which ends in the error below.
    if (base.size() > kMaxFileNameLength)
        base.truncate(kMaxFileNameLength);
    // The file system counts bytes: Chinese names reach its limit long before the character count.
    while (!base.isEmpty() && (base + u'.' + ext).toUtf8().size() > kMaxFileNameBytes)
        base.chop(base.size() >= 2 && base.back().isLowSurrogate() ? 2 : 1);
    // Cutting can leave a blank at the end, so the base is trimmed again before it is tested for
    // being empty.
    base = base.trimmed();
    if (base.isEmpty())
        throw InternalError(QStringLiteral("保存的文件名无效：“%1”").arg(sStoredName));
    return ext.isEmpty() ? base : base + u'.' + ext;
}

// ---- file types ----

qint32 clsTplHelper::GetDocFileTypeByExtName(const QString &sExtname)
{
    // -1 stands for an empty extension, one the list does not have, and a failed lookup. A failure
    // is also recorded in m_err, which is how a caller can tell it from an unknown extension.
    qint32 type = -1;
    try {
        const QString ext = sExtname.trimmed();
        if (ext.isEmpty())
            return -1;
        // The list keeps its codes as the firm wrote them, so the extension matches in any case.
        PdsLookupDataMgr &lookup = lookupOf(m_host);
        QString listXml;
        if (!lookup.GetLookupDataXml(kDocFileTypeList, listXml))
            throw InternalError(lookup.GetLastError());
        pelk::xml::Document list;
        if (!list.loadXml(listXml))
            throw InternalError(QStringLiteral("Failed to load xml data."));
        // Passes over the row with index 0; a row without an index attribute is still read.
        for (const pelk::xml::Node &row : list.selectNodes(QStringLiteral("/data/row[not(@index='0')]"))) {
            QString code;
            QString number;
            for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
                const QString name = col.attribute(QStringLiteral("name"));
                if (name.compare(u"_code_", Qt::CaseInsensitive) == 0)
                    code = col.attribute(QStringLiteral("value"));
                else if (name.compare(u"_type_", Qt::CaseInsensitive) == 0)
                    number = col.attribute(QStringLiteral("value"));
            }
            if (!code.trimmed().isEmpty() && code.trimmed().compare(ext, Qt::CaseInsensitive) == 0) {
                // The first matching row wins. A number that cannot be read gives 0, not -1, so a
                // caller has to treat everything below 1 as unsupported, as DownloadTplFile does.
                type = EngineUtils::StrToLong(number, 0);
                break;
            }
        }
    } catch (...) {
        m_err.SetError();
        return -1;
    }
    return type;
}

QString clsTplHelper::GetDocFileExtnameByFileType(qint32 nDocFileType)
{
    // The static method throws; this one records the error and answers empty. GetStartTplFileName
    // and GetNewTplFileName therefore see an unknown type and a failed lookup alike and stop on
    // both.
    try {
        return DocFileExtName(m_host, nDocFileType);
    } catch (...) {
        m_err.SetError();
        return {};
    }
}

QString clsTplHelper::DocFileExtName(IPelkHost *cHost, qint32 nDocFileType)
{
    PdsLookupDataMgr &lookup = lookupOf(cHost);
    const PcuGeneralItemsPtr row =
        lookup.QueryLookupDataRowData(kDocFileTypeList, QStringLiteral("_type_"), QString::number(nDocFileType));
    // No row for the type is a normal answer, not an error. Lower case matters because the result
    // becomes part of file names.
    return row ? row->GetItemValueByName(QStringLiteral("_code_")).trimmed().toLower() : QString();
}

// ---- start documents ----

QString clsTplHelper::GetStartTplFileName(qint32 nType)
{
    const QString ext = GetDocFileExtnameByFileType(nType);
    if (ext.isEmpty())
        throw InternalError(kUnsupportedType);
    const QString folder = EngineUtils::NormalizeFolderPath(HostData(QStringLiteral("@sysdatafolder")));
    // The start document is found by extension, not by type number: a type whose code is "DOCX"
    // leads to "tpl_docx.dat". A new type in the list needs such a file in the system data folder.
    return folder + QStringLiteral("tpl_") + ext + QStringLiteral(".dat");
}

QString clsTplHelper::GetNewTplFileName(const QString &sName, qint32 nType)
{
    // The type's extension is added after PlainFileName has limited the name, so a name of 240
    // bytes with ".docx" reaches 245 and leaves 10 bytes for a "(n)" below the usual 255.
    const QString ext = GetDocFileExtnameByFileType(nType);
    if (ext.isEmpty())
        throw InternalError(kUnsupportedType);
    // The name becomes one file of the temp folder whatever it holds.
    return GetUniqueFileName(TempFolder(), PlainFileName(sName), ext);
}

QString clsTplHelper::CreateStartTplFile(const PcuGeneralItems &cItems)
{
    const QString name = cItems.GetItemValueByName(QStringLiteral("tpl_name"));
    const qint32 type = EngineUtils::StrToLong(cItems.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);
    const QString config = cItems.GetItemValueByName(QStringLiteral("tpl_config"));
    // Both names are worked out before anything is copied, so an unsupported type or a missing
    // temp folder leaves no file behind. The properties are then written into the copy; the start
    // document itself stays unchanged and serves the next template.
    const QString start = GetStartTplFileName(type);
    const QString file = GetNewTplFileName(name, type);
    EngineUtils::CopyFile(start, file);
    // SetTplProperties answers false instead of throwing. Raising its recorded error again carries
    // it to the guard of GenerateStartTplFile, so a copy without its properties is not stored as a
    // file item.
    if (!SetTplProperties(type, file, name, config))
        m_err.Raise();
    return file;
}

QString clsTplHelper::FileItemRow(const QString &sTplGUID, const QString &sLocalFile) const
{
    const QFileInfo info(sLocalFile);
    if (!info.isFile())
        throw InternalError(QStringLiteral("文件不存在：") + sLocalFile);
    const QString name = EngineUtils::GetFileName(sLocalFile);
    PcuGeneralItems row;
    // A fresh GUID on each call: storing the same local file twice makes two file items, it does
    // not replace the first.
    row.Add(QStringLiteral("_guid_"), EngineUtils::GenerateGUID());
    row.Add(QStringLiteral("tpl_guid"), sTplGUID);
    row.Add(QStringLiteral("file_category"), QString::number(PTFC_TPL_FILE));
    row.Add(QStringLiteral("file_name"), name);
    row.Add(QStringLiteral("file_ext_name"), EngineUtils::GetFileExt(name));
    // The type "file" marks the value as a path whose content is to be stored, so the local file
    // must still be there when the transaction runs.
    row.Add(QStringLiteral("file_content"), sLocalFile, QStringLiteral("file"));
    row.Add(QStringLiteral("file_size"), QString::number(info.size()));
    row.Add(QStringLiteral("compress_flag"), QStringLiteral("0"));
    row.Add(QStringLiteral("local_file_name"), sLocalFile);
    return saveRow(row);
}

QString clsTplHelper::FileDataset(const QString &sRowXml)
{
    PcuDataset dataset;
    QString xml;
    if (!dataset.AddData(QStringLiteral("D")) || !dataset.AddDataRow(QStringLiteral("D"), sRowXml) ||
        !dataset.GetData(QStringLiteral("D"), xml))
        dataset.RaiseLastError();
    return xml;
}

void clsTplHelper::AddTplFileItems(const QString &sDatasetXml)
{
    PcuDataset dataset;
    if (!dataset.AddData(QStringLiteral("D"), sDatasetXml))
        dataset.RaiseLastError();
    // Rows are counted from 1, in the dataset as in the step names.
    const qint32 count = dataset.GetDataRowCount(QStringLiteral("D"));
    PdaeTransactionBuilder trans;
    QStringList templates;
    for (qint32 i = 1; i <= count; ++i) {
        QString row;
        if (!dataset.GetDataRow(QStringLiteral("D"), i, row))
            dataset.RaiseLastError();
        trans.Begin(QStringLiteral("file") + QString::number(i), QStringLiteral("tpl.addfileitem"));
        trans.AddRow(row);
        trans.End();
        const QString tpl = rowValue(row, QStringLiteral("tpl_guid"));
        // Each template is checked once however many of its files are in the batch: three files of
        // two templates give the steps "file1" to "file3" and "check1", "check2". GUIDs are
        // compared without regard to case so that two spellings count as one template.
        if (!templates.contains(tpl, Qt::CaseInsensitive))
            templates.append(tpl);
    }
    // A file added to a template the employee may not write would replace what its users read: the
    // check fails the whole transaction.
    const QString manage = ManageFlag();
    const QString emp = CurrentEmpGUID();
    for (qsizetype i = 0; i < templates.size(); ++i) {
        trans.Begin(QStringLiteral("check") + QString::number(i + 1), QStringLiteral("tpl.checktplwrite"));
        trans.AddParam(QStringLiteral("tplguid"), templates.at(i));
        trans.AddParam(QStringLiteral("empguid"), emp);
        trans.AddParam(QStringLiteral("manageflag"), manage);
        trans.End();
    }
    // Every file of the batch, or none.
    trans.Run(Engine());
}

bool clsTplHelper::GenerateStartTplFile(const QString &sTplDataXml, QString &sTplFileDatasetXml)
{
    sTplFileDatasetXml.clear();
    return pelk::guard(m_err, [&] {
        PcuGeneralItems items;
        items.Parse(sTplDataXml);
        const QString tplGUID = items.GetItemValueByName(QStringLiteral("_guid_"));
        const QString file = CreateStartTplFile(items);
        sTplFileDatasetXml = FileDataset(FileItemRow(tplGUID, file));
        AddTplFileItems(sTplFileDatasetXml);
        // Comes after the transaction, so a listener that reads the template again finds the file,
        // and a failed store announces nothing.
        NotifyDataChange(PELK_DCT_DATAUPDATED, tplGUID, sTplDataXml);
    });
}

bool clsTplHelper::CreateTplFile(const QString &sTplGUID, const QString &sLocalFileFullName)
{
    return pelk::guard(m_err, [&] {
        const QString row = FileItemRow(sTplGUID, sLocalFileFullName);
        AddTplFileItems(FileDataset(row));
        NotifyDataChange(PELK_DCT_DATAUPDATED, sTplGUID, row);
    });
}

// ---- reading and downloading ----

bool clsTplHelper::GetTplFileInfo(const QString &sTplGUID, QString &sTplDataXml, PCL_TPL_FILE_CATEGORY_ENUM eFileCategory)
{
    // Cleared before the guard and filled after the query has succeeded, so a failure leaves it
    // empty. A template the employee cannot see is no failure: the answer is true with an empty
    // row, and callers must test for that.
    sTplDataXml.clear();
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sTplGUID);
        params.Add(QStringLiteral("filecategory"), QString::number(qint32(eFileCategory)));
        params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
        IPdaeDataAccess &engine = Engine();
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("tpl.getitemandfileinfo"), &params, row, true))
            RaiseEngineError(engine);
        sTplDataXml = row;
    });
}

bool clsTplHelper::DownloadTplFile(const QString &sTplGUID, QString &sLocalFileFullName,
                                   PCL_TPL_FILE_CATEGORY_ENUM eFileCategory)
{
    sLocalFileFullName.clear();
    QString info;
    // Stays outside the guard below because it has its own, which records the error. Returning
    // here keeps that error as the one the caller sees.
    if (!GetTplFileInfo(sTplGUID, info, eFileCategory))
        return false;
    return pelk::guard(m_err, [&] {
        const QString fileGUID = rowValue(info, QStringLiteral("tpl_file_guid"));
        // Covers a template the employee cannot see as well as one that has no file of the
        // category, since both leave this GUID empty.
        if (fileGUID.isEmpty())
            throw InternalError(QStringLiteral("模板文件没有找到。"));
        const QString name = PlainFileName(rowValue(info, QStringLiteral("file_name")));
        // Only what an editor or the viewer of the system opens leaves the database.
        const QString ext = EngineUtils::GetFileExt(name);
        if (GetDocFileTypeByExtName(ext) < 1) {
            // Passes on the recorded error when the lookup itself failed. When the extension is
            // simply not in the list there is nothing to raise, and the next line names the file
            // that was refused.
            m_err.Raise();
            throw InternalError(QStringLiteral("System does not support specified File Type.") +
                                QStringLiteral(" - ") + name);
        }
        const QString folder = TempFolder();
        QString target = folder + name;
        // A file already in the temp folder is not overwritten; it may be an earlier copy still
        // open in an editor.
        if (EngineUtils::FileExists(target))
            target = GetUniqueFileName(folder, EngineUtils::GetFileBaseName(name), ext);
        DownloadFileItem(QStringLiteral("tpl.getfileitem_file"), fileGUID, target);
        // Handed out after the download has succeeded, so a failed one leaves the path empty.
        sLocalFileFullName = target;
    });
}

// ---- writing back ----

QString clsTplHelper::FileUpdateRow(const QString &sGUID, const QString &sLocalFile) const
{
    const QFileInfo info(sLocalFile);
    if (!info.isFile())
        throw InternalError(QStringLiteral("文件不存在：") + sLocalFile);
    // The server's clock is preferred so that times from different computers compare. Without a
    // host, or with an invalid time or one before 1900 such as 1899-12-30, the local clock stands
    // in.
    QDateTime uploaded = m_host ? m_host->GetServerTime() : QDateTime();
    if (!uploaded.isValid() || uploaded.date().year() < 1900)
        uploaded = QDateTime::currentDateTime();
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), sGUID);
    row.Add(QStringLiteral("file_content"), sLocalFile, QStringLiteral("file"));
    row.Add(QStringLiteral("file_size"), QString::number(info.size()));
    row.Add(QStringLiteral("compress_flag"), QStringLiteral("0"));
    // The invariant form, whatever the user's regional settings.
    row.Add(QStringLiteral("upload_time"), uploaded.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return saveRow(row);
}

void clsTplHelper::WriteTplDocument(const QString &sFileGUID, const QString &sTplGUID, const QString *sLocalFile,
                                    const QString *sConfig)
{
    // A null sLocalFile or sConfig leaves that part out of the transaction and the stored value as
    // it is; it does not mean an empty value. The write check is added in either case.
    const QString manage = ManageFlag();
    const QString emp = CurrentEmpGUID();
    {
        // Refused in the user's words before anything is sent; the check inside the transaction
        // covers a change made by another client in between.
        PcuGeneralItems params;
        params.Add(QStringLiteral("fileguid"), sFileGUID);
        params.Add(QStringLiteral("tplguid"), sTplGUID);
        params.Add(QStringLiteral("empguid"), emp);
        params.Add(QStringLiteral("manageflag"), manage);
        IPdaeDataAccess &engine = Engine();
        QString answer;
        if (!engine.SimpleGetDataItem(QStringLiteral("tpl.isfilewritable"), &params, answer, true))
            RaiseEngineError(engine);
        // A missing or unreadable flag counts as 0 and refuses the write.
        if (EngineUtils::StrToLong(rowValue(answer, QStringLiteral("writable_flag")), 0) == 0)
            throw InternalError(kWriteRefused);
    }
    PdaeTransactionBuilder trans;
    if (sLocalFile) {
        const QString row = FileUpdateRow(sFileGUID, *sLocalFile);
        trans.Begin(QStringLiteral("file"), QStringLiteral("tpl.updatefileitem"));
        trans.AddParam(QStringLiteral("guid"), sFileGUID);
        trans.AddParam(QStringLiteral("empguid"), emp);
        trans.AddParam(QStringLiteral("manageflag"), manage);
        trans.AddRow(row);
        trans.End();
    }
    if (sConfig) {
        PcuGeneralItems row;
        row.Add(QStringLiteral("tpl_config"), *sConfig);
        trans.Begin(QStringLiteral("config"), QStringLiteral("tpl.updateitem"));
        trans.AddParam(QStringLiteral("guid"), sTplGUID);
        trans.AddParam(QStringLiteral("empguid"), emp);
        trans.AddParam(QStringLiteral("manageflag"), manage);
        trans.AddRow(saveRow(row));
        trans.End();
    }
    // A write the rule refuses changes no row; this makes the whole transaction fail instead.
    trans.Begin(QStringLiteral("check"), QStringLiteral("tpl.checkfilewrite"));
    trans.AddParam(QStringLiteral("fileguid"), sFileGUID);
    trans.AddParam(QStringLiteral("tplguid"), sTplGUID);
    trans.AddParam(QStringLiteral("empguid"), emp);
    trans.AddParam(QStringLiteral("manageflag"), manage);
    trans.End();
    trans.Run(Engine());
}

bool clsTplHelper::UpdateTplFile(const QString &sGUID, const QString &sLocalFileFullName)
{
    return pelk::guard(m_err, [&] {
        // Without a template named, the write check takes the file's own.
        WriteTplDocument(sGUID, QString(), &sLocalFileFullName, nullptr);
    });
}

bool clsTplHelper::UpdateTplConfig(const QString &sGUID, const QString &sDocFilename, PCL_DOC_EDIT_DOCTYPE_ENUM eDocType)
{
    return pelk::guard(m_err, [&] {
        const QString config = ReadTplConfig(sDocFilename, eDocType, nullptr);
        // A document without a configuration is a success that writes nothing, so the stored
        // configuration is kept and not blanked.
        if (config.isEmpty())
            return;
        PcuGeneralItems row;
        row.Add(QStringLiteral("tpl_config"), config);
        UpdateTplItem(sGUID, saveRow(row));
    });
}

bool clsTplHelper::SaveTplDocument(const QString &sFileGUID, const QString &sTplGUID, const QString &sDocFilename,
                                   PCL_DOC_EDIT_DOCTYPE_ENUM eDocType)
{
    return pelk::guard(m_err, [&] {
        // Everything that can fail without the database first: a document that cannot be read stores
        // nothing.
        const QString config = ReadTplConfig(sDocFilename, eDocType, nullptr);
        // For a document without a configuration the file is still stored, and the null pointer
        // keeps the configuration step out of the transaction.
        WriteTplDocument(sFileGUID, sTplGUID, &sDocFilename, config.isEmpty() ? nullptr : &config);
    });
}

// ---- template properties inside documents ----

bool clsTplHelper::SetTplProperties(qint32 nDocType, const QString &sFilename, const QString &sTplName,
                                    const QString &sTplConfigXml)
{
    return pelk::guard(m_err, [&] {
        QString userName;
        if (m_host)
            m_host->QueryData(QStringLiteral("@username"), userName);
        const qint32 length = qint32(sTplConfigXml.size());
        // Rounds up: 600 characters give (600 + 249) / 250 = 3 pieces of 250, 250 and 100, and
        // exactly 250 give one. An empty configuration would give 0; it is raised to 1, so piece 1
        // is written empty and the count agrees with what is there.
        const qint32 pieces = qMax<qint32>(1, (length + kPieceLength - 1) / kPieceLength);
        PcuGeneralItems set;
        set.Add(QStringLiteral("$VMBT_TYPE"), QString::number(PDTT_IS_TPL));
        set.Add(QStringLiteral("$VMBT_VER"), QStringLiteral("1.0"), QStringLiteral("%VMBT_VERSION%"));
        set.Add(kTitle, sTplName, QStringLiteral("%TITLE%"));
        set.Add(kConfigCount, QString::number(pieces));
        for (qint32 i = 1; i <= pieces; ++i)
            set.Add(kConfigPrefix + QString::number(i), sTplConfigXml.mid((i - 1) * kPieceLength, kPieceLength));
        set.Add(kAuthor, userName, QStringLiteral("%VMBT_AUTHOR%"));
        QString xml;
        QString why;
        if (!set.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw InternalError(why);
        PuDocUpdater updater;
        if (!updater.SetDocProperties(PCL_DOC_EDIT_DOCTYPE_ENUM(nDocType), sFilename, xml))
            updater.RaiseLastError();
    });
}

QString clsTplHelper::ReadTplConfig(const QString &sDocFilename, PCL_DOC_EDIT_DOCTYPE_ENUM eDocType, QString *sPropXml)
{
    // Sends the names with empty values and parses what the updater answers. An empty answer
    // becomes an empty list, not an error: the count then reads as 0 and the configuration comes
    // out empty.
    const auto ask = [&](const QStringList &names) {
        PcuGeneralItems list;
        for (const QString &name : names)
            list.Add(name, QString());
        QString answer;
        PuDocUpdater updater;
        if (!updater.GetDocProperties(eDocType, sDocFilename, saveRow(list), answer))
            updater.RaiseLastError();
        auto values = std::make_unique<PcuGeneralItems>();
        QString why;
        if (!answer.isEmpty() && !values->Parse(answer, false, QStringLiteral("col"), &why))
            throw InternalError(why);
        return values;
    };
    // Two rounds are needed because the names of the pieces are known only once the count has been
    // read.
    const auto head = ask({kTitle, kAuthor, kConfigCount});
    const QString countText = answeredValue(*head, kConfigCount).trimmed();
    const qint32 count = EngineUtils::StrToLong(countText, 0);
    // Tested before the list of names is built, so a damaged count cannot ask for millions of
    // pieces. Text that is no number reads as 0 and passes as "no configuration". The message
    // shows the count as the document holds it.
    if (count < 0 || count > kMaxPieces)
        throw InternalError(QStringLiteral("文档的模板配置无效：共 %1 段。").arg(countText));
    QString config;
    if (count > 0) {
        QStringList names;
        for (qint32 i = 1; i <= count; ++i)
            names << kConfigPrefix + QString::number(i);
        const auto pieces = ask(names);
        // Joins by number, whatever order the answer has. A piece that is present but empty is
        // accepted, as SetTplProperties writes one for an empty configuration; names starts at 0,
        // hence i - 1.
        for (qint32 i = 1; i <= count; ++i) {
            bool found = false;
            const QString piece = answeredValue(*pieces, names.at(i - 1), &found);
            // A configuration cut short would be stored as if it were whole.
            if (!found)
                throw InternalError(QStringLiteral("文档的模板配置不完整："
                                                   "缺少第 %1 段（共 %2 段）。")
                                        .arg(i)
                                        .arg(count));
            config += piece;
        }
    }
    // Optional: the callers that need the configuration alone pass null. A title or author the
    // document lacks comes out empty and does not fail the read.
    if (sPropXml) {
        PcuGeneralItems row;
        row.Add(QStringLiteral("tpl_name"), answeredValue(*head, kTitle));
        row.Add(QStringLiteral("tpl_author"), answeredValue(*head, kAuthor));
        row.Add(QStringLiteral("tpl_config"), config);
        *sPropXml = saveRow(row);
    }
    return config;
}

bool clsTplHelper::GetTplProperties_Doc(const QString &sDocFilename, PCL_DOC_EDIT_DOCTYPE_ENUM eDocType,
                                        QString &sPropXml, QString &sConfigXml)
{
    sPropXml.clear();
    sConfigXml.clear();
    return pelk::guard(m_err, [&] {
        // Read into locals first, so both results are set together, or stay empty when the read
        // fails.
        QString props;
        const QString config = ReadTplConfig(sDocFilename, eDocType, &props);
        sPropXml = props;
        sConfigXml = config;
    });
}
