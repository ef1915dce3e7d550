// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDocRows.h"

#include "IPelkHost.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionBuilder.h"

#include "PdsCaseViewRight.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace CaseDocRows {

// Turns document rows into XML and back, cuts them to the columns a call accepts and puts them
// into the data block of a transaction. A caller typically parses a row, drops foreign columns
// with keepColumns, then hands it to addRowBlock, which types the file columns so that a path
// there stands for a file. Failures leave as thrown errors, not as return values. The functions
// keep no state between calls, and row positions count from 1 throughout.
const QString kGuid = QStringLiteral("guid");
const QString kDocChanged = QStringLiteral("该文档已被其他用户修改，请重新读取后再保存。");
const QString kDocDeleted = QStringLiteral("该文档已被其他用户删除。");
const QString kStoredDuringOutage = QStringLiteral("文档已经保存。与数据库的连接已断开，文档列表将在重新连接后更新。");
const QString kData = QStringLiteral("data");
const QString kFileName = QStringLiteral("file_name");
const QString kFileExtName = QStringLiteral("file_ext_name");
const QString kDocFileGuid = QStringLiteral("doc_file_guid");
const QString kDocFileSet = QStringLiteral("docfile");
const QString kCaseGuid = QStringLiteral("case_guid");
const QString kDocFileTypeList = QStringLiteral("s_s_doc_file_type");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kNoCaseRight = QStringLiteral("您没有该卷宗的此项权限。");
// The dialog events in clsCaseDocHelper.cpp recognize a refused view by comparing with this exact
// text, so an error that wraps or extends it would no longer match.
const QString kNoCaseViewRight = QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。");
const QString kFixedAdd = QStringLiteral("添加卷宗文档出错。");
const QString kFixedUpdateProps = QStringLiteral("更新卷宗文档属性出错。");

pelk::Error internalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    throw internalError(engine.GetLastError());
}

QString rowText(const PcuGeneralItems &cRow)
{
    QString xml;
    QString error;
    if (!cRow.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &error))
        throw internalError(error);
    return xml;
}

// A parser that fails without a text still gives the user a message, because an empty one would
// read as success to a dialog.
void parseRow(PcuGeneralItems &row, const QString &sRowXml)
{
    QString error;
    if (!row.Parse(sRowXml, false, {}, &error))
        throw internalError(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);
}

// Empty XML, as from a document that was not found, gives an empty value and no error. Each call
// parses the whole row, so several values are better read through one parseRow.
QString rowValue(const QString &sRowXml, const QString &sName)
{
    if (sRowXml.isEmpty())
        return {};
    PcuGeneralItems row;
    parseRow(row, sRowXml);
    return row.GetItemValueByName(sName);
}

// Two empty values count as the same, so a caller for whom empty means "none" must test that
// first. Braces are not removed: "{A1}" and "a1" differ, " A1" and "a1" do not.
bool sameGuid(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void addRowBlock(PdaeTransactionBuilder &cTrans, const PcuGeneralItems &cRow, const QStringList &cFileColumns)
{
    PdaeFunctionCall &call = cTrans.Call();
    const qint32 block = call.AddDataParam(kData);
    if (block < 0)
        call.RaiseLastError();
    for (qint32 i = 1; i <= cRow.Count(); ++i) {
        const auto item = cRow.Item(i);
        // Only the type separates a path to be read as a file from plain text: a file column
        // missing from cFileColumns would be sent as the path itself.
        const bool file = cFileColumns.contains(item->Name(), Qt::CaseInsensitive);
        if (call.AddSubParam(block, item->Name(), item->Value(), file ? DBAE_COLUMN_FILE : DBAE_COLUMN_DATA) < 0)
            call.RaiseLastError();
    }
}

const QStringList kAddColumns{
    QStringLiteral("_guid_"), QStringLiteral("case_guid"), QStringLiteral("doc_title"), QStringLiteral("doc_type"),
    QStringLiteral("doc_category"), QStringLiteral("doc_file_type"), QStringLiteral("doc_file_guid"),
    QStringLiteral("file_name"), QStringLiteral("tpl_guid"), QStringLiteral("tpl_doc_file_type"),
    QStringLiteral("letterhead_tpl_guid"), QStringLiteral("contact_guid"), QStringLiteral("src_guid"),
    QStringLiteral("protect_flag"), QStringLiteral("approval_flag"), QStringLiteral("approval_emp_guid"),
    QStringLiteral("create_emp_guid"), QStringLiteral("update_emp_guid"), QStringLiteral("remark"),
};
// Lacks five of the add's columns: "_guid_", "case_guid", "doc_file_guid", "approval_flag" and
// "approval_emp_guid". A row cut to this list therefore cannot move a document to another case or
// another file.
const QStringList kUpdateColumns{
    QStringLiteral("create_emp_guid"), QStringLiteral("doc_title"), QStringLiteral("doc_type"), QStringLiteral("doc_category"),
    QStringLiteral("doc_file_type"), QStringLiteral("file_name"), QStringLiteral("tpl_guid"),
    QStringLiteral("tpl_doc_file_type"), QStringLiteral("letterhead_tpl_guid"), QStringLiteral("contact_guid"),
    QStringLiteral("src_guid"), QStringLiteral("protect_flag"), QStringLiteral("update_emp_guid"),
    QStringLiteral("remark"),
};

void keepColumns(PcuGeneralItems &cRow, const QStringList &cColumns)
{
    // Runs from the end because a removal shifts the later items down: of five, removing 3 moves
    // only 4 and 5, which were already checked.
    for (qint32 i = cRow.Count(); i >= 1; --i) {
        if (!cColumns.contains(cRow.Item(i)->Name().trimmed(), Qt::CaseInsensitive))
            cRow.Remove(i);
    }
}

void addFileColumns(PcuGeneralItems &cRow, const QString &sLocalFile)
{
    cRow.Add(QStringLiteral("file_content"), sLocalFile);
    cRow.Add(QStringLiteral("file_size"), QString::number(QFileInfo(sLocalFile).size()));
    cRow.Add(QStringLiteral("compress_flag"), QStringLiteral("0"));
}

bool insideFolder(const QString &sFile, const QString &sFolder)
{
    const QString root = QFileInfo(sFolder).canonicalFilePath();
    const QString file = QFileInfo(sFile).canonicalFilePath();
    // The added "/" keeps "/tmp/ab/x" from counting as inside "/tmp/a". A file that does not exist
    // has an empty canonical path and so counts as outside.
    return !root.isEmpty() && file.startsWith(root + u'/');
}

QString folderWithSeparator(const QString &sFolder)
{
    // An empty folder stays empty; with the separator added it would become "/", the root of the
    // file system.
    return sFolder.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(sFolder)) + u'/';
}

PdsRightAnswer askCaseRight(IPelkHost &cHost, IPdaeDataAccess &cEngine, const QString &sCaseGuid, const QString &sResKey)
{
    QString userGuid;
    cHost.QueryData(QStringLiteral("@userguid"), userGuid);
    return PdsCaseViewRight::AskCaseRight(&cEngine, userGuid, sCaseGuid, sResKey);
}

} // namespace CaseDocRows
