// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkFirmDbExport.h"
#include "FirmDbScript.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace pelk::firmdb {

// The numbered scripts of one folder, in version order. File names are "NNNN_name.sql" (both
// backends), "NNNN_name.sqlite.sql" or "NNNN_name.pg.sql" (one backend); NNNN is a positive number of
// four digits, name lower-case letters, digits and "_". Files of one number must share the name.
//
// The folder's sub-folder "views" holds the views, one file (or one per backend) each, named as the
// scripts are with the view's own name after the number ("0004_v_contact_visible.pg.sql"): the number
// orders them, a view after the views it reads. The sub-folder "functions" holds, named the same way,
// each function (PostgreSQL, "CREATE OR REPLACE") or trigger (SQLite, dropped and created) that the
// scripts would otherwise restate, laid down whole by its own file before the views.
class PELK_FIRM_DB_EXPORT FirmDbScriptSet
{
public:
    // Reads the file names of the folder and of its views and functions sub-folders (not their
    // contents). Throws pelk::Error (-1) for a missing folder, a ".sql" file of another form, or two
    // names under one number.
    static FirmDbScriptSet load(const QString &folder);

    // The installed folder "<program folder>/../share/pelk/<kind>" when it exists, else the folder of
    // the source tree this was built from (tests and programs run from the build tree). kind is
    // "schema" or "seed".
    static QString defaultFolder(const QString &kind);

    const QString &folder() const { return m_folder; }
    const QList<FirmDbScript> &scripts() const { return m_scripts; }
    // The views in the order they are created; empty without the views sub-folder.
    const QList<FirmDbScript> &views() const { return m_views; }
    // The name of the view a file of views() lays down.
    static QString viewName(const FirmDbScript &view) { return view.Name.mid(5); }
    // The functions and triggers in the order they are laid down; empty without the sub-folder.
    const QList<FirmDbScript> &functions() const { return m_functions; }
    // The name of the function or trigger a file of functions() lays down.
    static QString functionName(const FirmDbScript &function) { return function.Name.mid(5); }
    // The highest version, 0 for an empty folder.
    qint32 lastVersion() const;

private:
    QString m_folder;
    QList<FirmDbScript> m_scripts;
    QList<FirmDbScript> m_views;
    QList<FirmDbScript> m_functions;
};

} // namespace pelk::firmdb
