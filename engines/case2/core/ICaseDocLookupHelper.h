// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;
class QWidget;

// What the second case library asks of its case document class (clsCaseDocHelper of this engine): the
// approval and save-as dialogs and the download of a document's file. Members answer false with their
// error recorded.
class ICaseDocLookupHelper
{
public:
    virtual ~ICaseDocLookupHelper() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The listener on which document changes are announced (id 2004); may be nullptr.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    virtual void RaiseLastError() = 0;

    // The approval dialog over ParentForm; sResultXml receives its data when the user confirms.
    virtual bool DocApprove(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                            QWidget *ParentForm) = 0;
    // The dialog that saves a document as a new one; the new document's row when the user confirms.
    virtual bool DocSaveAs(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                           QWidget *ParentForm) = 0;
    // Writes the document's current file to sDocFileLocalFull, or to a file of the temp folder chosen
    // when it is empty (its path written back); with bTempFile the file is registered with the host
    // as a temp file.
    virtual bool DownloadDocFile(const QString &sDocGUID, QString &sDocFileLocalFull, bool bTempFile) = 0;
};
