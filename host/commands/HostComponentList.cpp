// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostComponentList.h"

#include "HostMduPelk.h"

#include "PcuGeneralItems.h"

#include "ComponentFactory.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"

#include <QtCore/QFileInfo>

#include <utility>

namespace {

// Turns a component list into facts about files on disk. Load parses the list, has
// prvFindComponentFile supply missing paths, drops the items still without one, then reads size
// and date for the rest. The rows and their saved text are built from the same items and stored
// together, so Rows and FileList describe the same load. A failure goes to m_err, which
// RaiseLastError and GetLastError read.
const QString kFileNotFound = QStringLiteral("*** File not found ***");

} // namespace

HostComponentList::HostComponentList()
    : HostComponentList(pelk::ComponentFactory().PluginFolders())
{
}

HostComponentList::HostComponentList(QStringList pluginFolders)
    : m_pluginFolders(std::move(pluginFolders))
{
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

// The old results go before anything can fail, so a failed load shows neither the previous rows
// nor the previous text.
bool HostComponentList::Load(const QString &sObjectList)
{
    m_rows.clear();
    m_fileList.clear();
    return pelk::guard(m_err, [&] {
        PcuGeneralItems items;
        QString message;
        if (!items.Parse(sObjectList, false, {}, &message))
            throw pelk::Error(pelk::ErrorNumber::Internal, message);

        // A component without a file is found by its deliverable; one file is listed once.
        QStringList known;
        for (const PcuGeneralItemPtr &item : items) {
            if (!item->Value().isEmpty()) {
                known.append(item->Value());
                continue;
            }
            const QString file = prvFindComponentFile(item->Name());
            // Two classes "Tools.A" and "Tools.B" without files both lead to the file of "Tools":
            // the first takes it, the second keeps an empty value and is removed below.
            if (!file.isEmpty() && !known.contains(file)) {
                item->SetValue(file);
                known.append(file);
            }
        }
        // Runs from the last position to the first, because a removal moves the later items down
        // by one and an upward count would skip the next item.
        for (qint32 i = items.Count(); i >= 1; --i) {
            if (items.Item(i)->Value().isEmpty())
                items.Remove(i);
        }

        QList<Row> rows;
        for (const PcuGeneralItemPtr &item : items) {
            // The row copies the path and the known version before the item's own fields are
            // overwritten below.
            Row row{item->Value(), item->TypeString(), {}, {}};
            const QFileInfo info(row.file);
            if (info.exists() && info.isFile() && info.lastModified().isValid()) {
                row.size = pelk::conv::numberText(qint64(info.size()));
                row.date = pelk::conv::dateText(info.lastModified().date());
            } else {
                // A folder at that path counts as not found too. The caller's version is replaced,
                // and size and date stay empty.
                row.version = kFileNotFound;
            }
            item->SetName(row.file);
            item->SetValue(row.version);
            item->SetTypeString(row.size);
            item->SetExtraValue(row.date);
            rows.append(row);
        }

        QString fileList;
        if (!items.Save(fileList, QStringLiteral("file"), QStringLiteral("item"), &message))
            throw pelk::Error(pelk::ErrorNumber::Internal, message);
        // Reached only after Save succeeded, so a failed save leaves both members empty.
        m_rows = std::move(rows);
        m_fileList = fileList;
    });
}

const QList<HostComponentList::Row> &HostComponentList::Rows() const
{
    return m_rows;
}

QString HostComponentList::FileList() const
{
    return m_fileList;
}

void HostComponentList::RaiseLastError() const
{
    m_err.Raise();
}

QString HostComponentList::GetLastError() const
{
    return m_err.GetErrorMsg();
}

QString HostComponentList::prvFindComponentFile(const QString &sClassName) const
{
    // Only a deliverable's name is looked for, and only in the plugin folders, so a list naming a
    // path or a pattern finds nothing.
    const QString deliverable = sClassName.trimmed().section(u'.', 0, 0);
    if (!pelk::name::isValid(deliverable))
        return {};
    pelk::ComponentFactory plugins;
    plugins.SetPluginFolders(m_pluginFolders);
    return plugins.PluginFile(deliverable);
}
