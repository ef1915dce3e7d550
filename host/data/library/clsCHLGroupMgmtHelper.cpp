// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLGroupMgmtHelper.h"

#include "HostErrors.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "IPdaeDataAccess.h"

#include "PdsRightAnswer.h"

#include "PelkGuard.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtCore/QStringList>

#include <utility>

namespace {

// Parameter names shared by the calls below. They have to match what the family's definitions
// expect, so changing one here changes it for every read and write that uses it.
const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
const QString kGroupGuid = QStringLiteral("groupguid");

// Turns a parse failure into a throw, so it has to run inside a pelk::guard, which records the
// error and answers the caller's failure value.
void parseRow(const QString &sRowXml, PcuGeneralItems &cRow)
{
    QString why;
    if (!cRow.Parse(sRowXml, false, {}, &why))
        throw phost::internalError(why);
}

// sFuncName's data entry, or with bFirstRow its first row; a refused call throws the engine's error.
void readData(IPdaeDataAccess &engine, const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
              bool bFirstRow = false)
{
    if (!engine.SimpleGetDataItem(sFuncName, cParams, sDataXml, bFirstRow))
        throw phost::internalError(engine.GetLastError());
}

// The rows of both trees' one read below sRoot, renumbered, with the header row: the answer the
// tree's own read gives (empty for no rows).
QString treeRows(const pelk::xml::Document &cBoth, const QString &sRoot)
{
    // Works on a clone because the caller filters the same answer twice, once per root: rows
    // removed for the first tree must still be there for the second.
    pelk::xml::Document tree = cBoth.clone();
    qint32 kept = 0;
    // Row 0 is the header and is left out of the selection, so it stays in the tree whatever the
    // root. A row without an index counts as data.
    for (pelk::xml::Node row : tree.documentElement().selectNodes(QStringLiteral("//data[1]/row[@index!='0' or not (@index)]"))) {
        const pelk::xml::Node root = row.selectSingleNode(QStringLiteral("col[@name='tree_guid']"));
        // A row that does not name its tree belongs to neither root and is dropped as well. GUIDs
        // are compared without regard to case, since the two sides may spell them differently.
        if (root.isNull() || root.attribute(QStringLiteral("value")).compare(sRoot, Qt::CaseInsensitive) != 0) {
            row.parentNode().removeChild(row);
            continue;
        }
        // Closes the gaps the removed rows leave: if rows 2 and 4 of four belong to sRoot, they
        // become 1 and 2.
        row.setAttribute(QStringLiteral("index"), QString::number(++kept));
    }
    // The header row alone does not count as an answer: with nothing kept the text is empty, so
    // callers can test for an empty tree in the same way as after a separate read.
    return kept > 0 ? tree.documentElement().xml() : QString();
}

} // namespace

// The base class is initialised before m_family, so sClassName is read while cFamily is still
// whole; the move empties it only afterwards.
clsCHLGroupMgmtHelper::clsCHLGroupMgmtHelper(Family cFamily)
    : clsCHLDataHelper(cFamily.sClassName), m_family(std::move(cFamily))
{
}

clsCHLGroupMgmtHelper::~clsCHLGroupMgmtHelper() = default;

void clsCHLGroupMgmtHelper::ShowError() const
{
    m_err.ShowError();
}

void clsCHLGroupMgmtHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
}

void clsCHLGroupMgmtHelper::SetDataChangeListener(QObject *cListener)
{
    m_cDCListener = cListener;
}

QString clsCHLGroupMgmtHelper::prvFunc(const char *sName) const
{
    // Function names are the family's prefix and a plain ASCII name: "tpl." and "getgrouptree"
    // give "tpl.getgrouptree".
    return m_family.sPrefix + QString::fromLatin1(sName);
}

bool clsCHLGroupMgmtHelper::ReadEmpList(const QString &sFuncName, const QString *sGroupGUID, QString &sDataList)
{
    // Emptied before the guard, so a call that fails early, for instance without a host, does not
    // leave the previous list with the caller.
    sDataList.clear();
    return pelk::guard(m_err, false, [&] {
        if (!m_host)
            throw phost::objectNotSet();
        PcuGeneralItems params;
        params.Add(kEmpGuid, m_host->GetCurrentEmpGUID());
        // A null pointer leaves the group parameter out altogether; an empty GUID behind a valid
        // pointer is still passed on.
        if (sGroupGUID)
            params.Add(kGroupGuid, *sGroupGUID);
        readData(Engine(), sFuncName, &params, sDataList);
        return true;
    });
}

bool clsCHLGroupMgmtHelper::GetDataList(QString &sDataList, const QString &sGroupGUID)
{
    return ReadEmpList(prvFunc("getitemlistbygroup"), &sGroupGUID, sDataList);
}

bool clsCHLGroupMgmtHelper::GetDataList_FindResult(const QString &sFindResultFile, QString &sDataList)
{
    sDataList.clear();
    return pelk::guard(m_err, false, [&] {
        if (!ThisUtils::FileExists(sFindResultFile))
            return true;
        PcuDataset dataset;
        if (!dataset.ParseFile(sFindResultFile, QStringLiteral("//data")))
            dataset.RaiseLastError();
        if (!dataset.GetData(QStringLiteral("result"), sDataList))
            dataset.RaiseLastError();
        return true;
    });
}

bool clsCHLGroupMgmtHelper::UpdateFindResultRow(const QString &sFindResultFile, const QString &sItemGUID,
                                                const QString &sRowXml)
{
    // Looks for the first row whose "_guid_" equals sItemGUID, replaces it and writes the file
    // back. The file is saved only after a match, so a search without the item stays untouched and
    // still answers true.
    return pelk::guard(m_err, false, [&] {
        if (!ThisUtils::FileExists(sFindResultFile))
            return true;
        PcuDataset dataset;
        if (!dataset.ParseFile(sFindResultFile, QStringLiteral("//data")))
            dataset.RaiseLastError();
        const QString block = QStringLiteral("result");
        const qint32 count = dataset.GetDataRowCount(block);
        // Data rows count from 1, so the last index is count itself.
        for (qint32 i = 1; i <= count; ++i) {
            const auto row = dataset.GetDataRowColItems(block, i);
            // A row that cannot be read is passed over like one of another item; it does not end
            // the search.
            if (!row || row->GetItemValueByName(QStringLiteral("_guid_")).compare(sItemGUID, Qt::CaseInsensitive) != 0)
                continue;
            // The order matters: the file is written only once the row has been updated, so a
            // refused update does not reach the disk.
            if (!dataset.UpdateDataRow(block, i, sRowXml) || !dataset.SaveToFile(sFindResultFile))
                dataset.RaiseLastError();
            return true;
        }
        return true;
    });
}

bool clsCHLGroupMgmtHelper::GetSystemAndPrivateGroupData(QString &sSystemData, QString &sPrivateData,
                                                         QString *sSystemTree, QString *sPrivateTree)
{
    sSystemData.clear();
    sPrivateData.clear();
    // The root GUIDs are emptied up front because an empty one tells the caller that each text
    // holds its own tree; only the unsplit answer below fills them.
    if (sSystemTree)
        sSystemTree->clear();
    if (sPrivateTree)
        sPrivateTree->clear();
    QString empGUID;
    QString systemRoot;
    // The employee and the firm's root are needed by both ways of reading, so they are fetched
    // first under a guard of their own; a failure here ends the call before any tree is read.
    const bool asked = pelk::guard(m_err, false, [&] {
        ReadEmpAndRoot(m_family.sRootOption, empGUID, systemRoot);
        return true;
    });
    if (!asked)
        return false;
    // Both trees in one statement where the family has one: one round trip and plan fewer.
    if (!m_family.sTreesByRootsFunc.isEmpty() && !systemRoot.isEmpty() && !empGUID.isEmpty() &&
        systemRoot.compare(empGUID, Qt::CaseInsensitive) != 0) {
        // Reached only with two different, non-empty roots. With equal roots "tree_guid" could not
        // tell the trees apart, and with an empty one there is only one tree to ask for.
        return pelk::guard(m_err, false, [&] {
            PcuGeneralItems params;
            params.Add(kGuid, systemRoot);
            params.Add(kEmpGuid, empGUID);
            QString both;
            readData(Engine(), m_family.sPrefix + m_family.sTreesByRootsFunc, &params, both);
            // No rows for either root: both texts and both root GUIDs stay empty, which is a
            // success.
            if (both.isEmpty())
                return true;
            // Both pointers are needed for the unsplit answer. A caller passing just one gets the
            // split texts and an empty root GUID.
            if (sSystemTree && sPrivateTree) {
                // The caller tells the trees' rows apart: the answer is not split.
                sSystemData = both;
                sPrivateData = both;
                *sSystemTree = systemRoot;
                *sPrivateTree = empGUID;
                return true;
            }
            // The answer is parsed once and filtered twice. With three rows of the system root and
            // two of the employee, the texts hold rows 1 to 3 and rows 1 to 2.
            pelk::xml::Document answer;
            if (!answer.loadXml(both))
                throw phost::internalError(answer.parseError());
            sSystemData = treeRows(answer, systemRoot);
            sPrivateData = treeRows(answer, empGUID);
            return true;
        });
    }
    // The separate reads, each with its own guard. An empty root is no failure here: GetGroupData
    // answers true with an empty text, and the private tree is still read.
    if (!GetGroupData(systemRoot, sSystemData))
        return false;
    return GetGroupData(empGUID, sPrivateData);
}

void clsCHLGroupMgmtHelper::prvGroupRow(const QString &sGUID, const QString &sEmpGUID, PcuGeneralItems &cRow)
{
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    // Both families answer a group of another employee's private tree as none.
    params.Add(kEmpGuid, sEmpGUID);
    QString rowXml;
    readData(Engine(), prvFunc("getgroupitem"), &params, rowXml, true);
    parseRow(rowXml, cRow);
}

bool clsCHLGroupMgmtHelper::GetGroupData(const QString &sRootGUID, QString &sGroupDataXml)
{
    sGroupDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        if (sRootGUID.isEmpty())
            return true;
        // Without a host the employee GUID is passed empty, whereas the group writes throw in that
        // case.
        const QString empGUID = m_host ? m_host->GetCurrentEmpGUID() : QString();
        // A family with a tree-by-root read needs one call and returns here; the others go on to
        // look up the root's path and then read the tree below that path.
        if (!m_family.sTreeByRootFunc.isEmpty()) {
            PcuGeneralItems params;
            params.Add(kGuid, sRootGUID);
            params.Add(kEmpGuid, empGUID);
            readData(Engine(), m_family.sPrefix + m_family.sTreeByRootFunc, &params, sGroupDataXml);
            return true;
        }
        PcuGeneralItems root;
        prvGroupRow(sRootGUID, empGUID, root);
        const QString rootPath = root.GetItemValueByName(QStringLiteral("path_str"));
        // A root that is not found, or has no path, ends here with an empty text, so the tree read
        // never runs with an empty "rootpath".
        if (rootPath.isEmpty())
            return true;
        PcuGeneralItems params;
        params.Add(QStringLiteral("rootpath"), rootPath);
        // The employee is added only for a family whose tree read takes that parameter.
        if (m_family.bGroupReadsTakeEmp)
            params.Add(kEmpGuid, empGUID);
        readData(Engine(), prvFunc("getgrouptree"), &params, sGroupDataXml);
        return true;
    });
}

// Uses m_host unchecked: prvGroupWrite, its caller, has already thrown when there is none.
QString clsCHLGroupMgmtHelper::prvManageFlag() const
{
    QString userGUID;
    // A user GUID that cannot be obtained counts as not holding the right, so the write goes on
    // with "0". A failed right check further down throws instead, and the write is not run.
    if (!m_host->QueryData(QStringLiteral("@userguid"), userGUID))
        return QStringLiteral("0");
    PcuGeneralItems params;
    params.Add(QStringLiteral("UserGUID"), userGUID);
    params.Add(QStringLiteral("uid"), m_family.sManageRight);
    QString rowXml;
    IPdaeDataAccess &engine = Engine();
    if (!engine.SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, rowXml, true))
        throw phost::internalError(engine.GetLastError());
    return PdsRightAnswer::Read(rowXml).Granted() ? QStringLiteral("1") : QStringLiteral("0");
}

// Adds the employee and the flag to the caller's parameters, so callers pass only their own. The
// right is asked anew for each write, not kept between calls.
void clsCHLGroupMgmtHelper::prvGroupWrite(const char *sName, PcuGeneralItems &cParams, const QString &sRefused)
{
    if (!m_host)
        throw phost::objectNotSet();
    // The definition decides what the employee may change; the window's menu states are no guard.
    cParams.Add(kEmpGuid, m_host->GetCurrentEmpGUID());
    cParams.Add(QStringLiteral("manageflag"), prvManageFlag());
    IPdaeDataAccess &engine = Engine();
    QString rowXml;
    if (!engine.SimpleExecuteSQL(prvFunc(sName), &cParams, &rowXml, true))
        throw phost::internalError(engine.GetLastError());
    // Success of the call is not enough: an answer of nothing but white space also counts as no
    // row, and throws the caller's text.
    if (rowXml.trimmed().isEmpty())
        throw phost::internalError(sRefused);
}

bool clsCHLGroupMgmtHelper::NewGroup(const QString &sGUID, const QString &sPGUID, const QString &sName,
                                     QString &sPathStr)
{
    sPathStr.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(QStringLiteral("pguid"), sPGUID);
        params.Add(QStringLiteral("name"), sName);
        prvGroupWrite("addgroupitem", params, QStringLiteral("无法在该组下新建组。"));
        // The path is read back by the new group's GUID, as the database stored it.
        PcuGeneralItems row;
        // m_host needs no check at this point, as prvGroupWrite throws without one.
        prvGroupRow(sGUID, m_host->GetCurrentEmpGUID(), row);
        sPathStr = row.GetItemValueByName(QStringLiteral("path_str"));
        return true;
    });
}

bool clsCHLGroupMgmtHelper::RenameGroup(const QString &sGUID, const QString &sNewName)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(QStringLiteral("name"), sNewName);
        prvGroupWrite("updategroupitem", params, QStringLiteral("该组不存在或不能更名。"));
        return true;
    });
}

bool clsCHLGroupMgmtHelper::DeleteGroupByPathStr(const QString &sPathStr)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("pathstr"), sPathStr);
        prvGroupWrite("deletegroupbypathstr", params, QStringLiteral("该组不存在或不能删除。"));
        return true;
    });
}

// The guard's fallback is -1, so a failed test stays distinct from 0, "no member". Callers have to
// compare with a value and not treat the result as a bool.
qint32 clsCHLGroupMgmtHelper::IsItemInGroup(const QString &sGroupGUID, const QString &sItemGUID)
{
    return pelk::guard(m_err, qint32(-1), [&] {
        PcuGeneralItems params;
        params.Add(m_family.sItemParam, sItemGUID);
        params.Add(kGroupGuid, sGroupGUID);
        QString rowXml;
        readData(Engine(), prvFunc("getgroupxrefitem"), &params, rowXml, true);
        return rowXml.trimmed().isEmpty() ? qint32(0) : qint32(1);
    });
}

bool clsCHLGroupMgmtHelper::AddItemToGroup(const QString &sGroupGUID, const QString &sItemGUID,
                                           const QString &sItemName)
{
    m_err.Clear();
    const qint32 member = IsItemInGroup(sGroupGUID, sItemGUID);
    // The error is already recorded by IsItemInGroup; nothing is written while the membership is
    // unknown.
    if (member < 0)
        return false;
    if (member > 0)
        return true;
    return pelk::guard(m_err, false, [&] {
        if (!m_host)
            throw phost::objectNotSet();
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(m_family.sItemParam, sItemGUID);
        params.Add(kGroupGuid, sGroupGUID);
        params.Add(kEmpGuid, m_host->GetCurrentEmpGUID());
        // A place the definition refuses writes nothing: the membership read back tells.
        const bool added = engine.SimpleExecuteSQL(prvFunc("addgroupxrefitem"), &params, nullptr, false) &&
                           IsItemInGroup(sGroupGUID, sItemGUID) == 1;
        // Both a failed call and a membership that does not read back as 1 end here, so a
        // read-back answering -1 is reported like one answering 0.
        if (!added) {
            QString text = QStringLiteral("添加") + m_family.sItemWord;
            if (!sItemName.isEmpty())
                text += QStringLiteral("“") + sItemName + QStringLiteral("”");
            text += QStringLiteral("到当前组时发生错误，请刷新数据后再进行操作。”");
            throw phost::internalError(text);
        }
        return true;
    });
}

bool clsCHLGroupMgmtHelper::AddItemListToGroup(const QString &sGroupGUID, const QString &sItemListXml)
{
    // The keys are collected in full before the first write, so a list that does not parse adds
    // nothing. An empty list answers true.
    QStringList keys;
    m_err.Clear();
    if (!pelk::guard(m_err, false, [&] {
            PcuGeneralItems items;
            parseRow(sItemListXml, items);
            // General items count from 1, like the dataset's rows.
            for (qint32 i = 1; i <= items.Count(); ++i)
                keys.append(items.GetItemValue(i));
            return true;
        }))
        return false;
    for (const QString &key : std::as_const(keys)) {
        // Runs outside the guard above because each call guards itself and records its own error.
        // The name is passed empty, so a failure message names the kind of item but not which one.
        if (!AddItemToGroup(sGroupGUID, key, {}))
            return false;
    }
    return true;
}
