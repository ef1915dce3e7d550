// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;
class QWidget;

// The case document viewer window ("浏览卷宗文档").
class ICaseDocViewer
{
public:
    virtual ~ICaseDocViewer() = default;

    // Folders for its converted pages and its page templates.
    virtual void SetFolderInfo(const QString &sTempFolder, const QString &sSysDataFolder) = 0;
    // The document title it shows.
    virtual void SetDocInfo(const QString &sTitle) = 0;
    // The host and the key under which the file to show is registered as a temp file; the viewer
    // deletes the file on closing only when the host holds it under that key in the temp folder.
    virtual void SetTempFileKey(IPelkHost *cHost, const QString &sTempFileKey) = 0;
    // Shows the file when the viewer can display its type (compared in upper case); otherwise asks
    // whether to open it with the desktop's program and, on Yes, does so and sets bCanceled.
    virtual bool OpenDoc(const QString &sFilename, const QString &sFileType, bool &bCanceled) = 0;
    // Shows the viewer modally over ParentForm until the user closes it.
    virtual void ShowModal(QWidget *ParentForm) = 0;
    // The recorded error's message; empty when none.
    virtual QString GetLastError() const = 0;
};
