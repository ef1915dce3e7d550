// SPDX-License-Identifier: GPL-3.0-or-later
// The group trees of templates and the template lists of a group or of a saved find result.
#include "clsTplHelper.h"

#include "LibraryThisUtils.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace EngineUtils = pce3::ThisUtils;

// Fetches template group trees and template lists as XML and hands them back through output
// strings. The methods share one pattern: clear the output, work inside a guard that records into
// m_err, and assign the output as the last step, so a failure leaves it empty. The trees are found
// from a root GUID, the firm's from a database option and the private one from the employee. Lists
// come from the data engine by group, or from a search result saved on disk.
bool clsTplHelper::GetSystemAndPrivateTplGroupData(QString &sSysData, QString &sPrivateData)
{
    sSysData.clear();
    sPrivateData.clear();
    return pelk::guard(m_err, [&] {
        if (!m_host)
            throw ObjectNotSet();
        QString empGUID;
        if (!m_host->QueryData(QStringLiteral("@empguid"), empGUID))
            m_host->RaiseLastError();
        const QString rootGUID = DatabaseOption(QStringLiteral("TplRootGUID"), QString(), QString());
        QString sys;
        QString own;
        // GetTplGroupData has already put its error into the shared m_err, so raising that object
        // passes the original message through this guard too.
        if (!GetTplGroupData(rootGUID, sys))
            m_err.Raise();
        // An employee without a private root has no private tree (not the tree of an empty GUID).
        if (!empGUID.isEmpty() && !GetTplGroupData(empGUID, own))
            m_err.Raise();
        // Assigned only when both loads succeeded, so a failure of the second one does not leave
        // the caller with half a result.
        sSysData = sys;
        sPrivateData = own;
    });
}

// Works in two steps: the GUID gives the group's row, and the row's "path_str" becomes the
// "rootpath" of the tree query. A blank GUID, an unknown group or an empty path is no error; the
// call succeeds with empty XML.
bool clsTplHelper::GetTplGroupData(const QString &sRootGUID, QString &sGroupDataXml)
{
    sGroupDataXml.clear();
    return pelk::guard(m_err, [&] {
        if (sRootGUID.trimmed().isEmpty())
            return;
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sRootGUID);
        params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
        QString root;
        if (!engine.SimpleGetDataItem(QStringLiteral("tpl.getgroupitem"), &params, root, true))
            RaiseEngineError(engine);
        if (root.isEmpty())
            return;
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(root, false, {}, &why))
            throw InternalError(why);
        const QString path = row.GetItemValueByName(QStringLiteral("path_str"));
        if (path.isEmpty())
            return;
        PcuGeneralItems tree;
        tree.Add(QStringLiteral("rootpath"), path);
        QString data;
        if (!engine.SimpleGetDataItem(QStringLiteral("tpl.getgrouptree"), &tree, data, false))
            RaiseEngineError(engine);
        sGroupDataXml = data;
    });
}

bool clsTplHelper::GetTplDataList(QString &sDataXml, const QString &sGroupGUID)
{
    sDataXml.clear();
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
        params.Add(QStringLiteral("groupguid"), sGroupGUID);
        QString data;
        if (!engine.SimpleGetDataItem(QStringLiteral("tpl.getitemlistbygroup"), &params, data, false))
            RaiseEngineError(engine);
        sDataXml = data;
    });
}

// A file that does not exist counts as an empty result, not as an error.
bool clsTplHelper::GetTplDataList_FindResult(const QString &sFindResultFile, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, [&] {
        if (!EngineUtils::FileExists(sFindResultFile))
            return;
        // Only a result the chooser wrote: a file directly inside the temp folder.
        const QString folder = QDir(TempFolder()).canonicalPath();
        const QFileInfo file(sFindResultFile);
        // Both sides are canonical, so links and ".." are resolved before they are compared. The
        // test is for equality, not for a prefix: with the temp folder /tmp, /tmp/a.tmp passes and
        // /tmp/sub/a.tmp is refused.
        if (folder.isEmpty() || QFileInfo(file.canonicalFilePath()).absolutePath() != folder)
            throw InternalError(QStringLiteral("查找结果只能从临时文件夹读取 - ") + sFindResultFile);
        PcuDataset dataset;
        QString data;
        if (!dataset.ParseFile(sFindResultFile, QStringLiteral("//data")) || !dataset.GetData(QStringLiteral("result"), data))
            dataset.RaiseLastError();
        sDataXml = data;
    });
}
