// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The program's components as files on disk, for the version window. It reads a component list (an
// item list: name the class name "Deliverable.Class", value the file or empty, type the version the
// caller knows), finds the file of each component that has none and reads each file's size and date.
// Operations clear the error holder, record a failure in it and answer their failure value.
class HostComponentList
{
public:
    // One listed file. A file that cannot be read has the version "*** File not found ***" and no
    // size or date.
    struct Row
    {
        QString file;
        QString version;
        QString size; // in bytes
        QString date; // "yyyy-MM-dd"
    };

    // Looks components up in the program's plugin folders.
    HostComponentList();
    // Looks components up in the given folders only.
    explicit HostComponentList(QStringList pluginFolders);

    // Replaces the rows with those of the component list. A component without a file is looked up by
    // its deliverable's name and left out when it is not there or its file is listed already. False
    // when the list cannot be read (the rows are then empty).
    bool Load(const QString &sObjectList);
    const QList<Row> &Rows() const;
    // The rows as an item list: root "file", one "item" per row: name the path, value the version,
    // type the size in bytes, extra the date. Empty before the first Load.
    QString FileList() const;

    void RaiseLastError() const;
    QString GetLastError() const;

private:
    // The plugin file of the class's deliverable, or empty when there is none.
    QString prvFindComponentFile(const QString &sClassName) const;

    QStringList m_pluginFolders;
    QList<Row> m_rows;
    QString m_fileList;
    PcuErrObject m_err;
};
