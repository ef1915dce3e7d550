// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocEditHandler.h"

#include "IPelkDocEditHandler.h"

#include "PcuErrObject.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

// The edit handler of a case document stored in the firm database: the editor works on a temporary
// copy; each save stores the file back into the document (and announces it, id 2004 type 1), and
// closing the editor removes the current session's signature from the document.
//
// When the option row (the document row read as it was signed out) carries "file_stamp", a save
// stores the file only while the stored file is still the one that was signed out or this editor's
// last save: a copy another user's newer save made stale is refused, never stored over it.
class clsCaseDocEditHandler : public QObject, public IPelkDocEditHandler, public ICaseDocEditHandler
{
    Q_OBJECT
    Q_INTERFACES(IPelkDocEditHandler)

public:
    clsCaseDocEditHandler();
    ~clsCaseDocEditHandler() override;

    // ICaseDocEditHandler
    QObject *Object() override { return this; }
    void SetDataChangeListener(DataChangeListener *cDCListener) override;
    void SetDocGUID(const QString &sDocGUID) override;
    void SetHandlerGUID(const QString &sHandlerGUID) override;
    void SetDocType(PCL_DOC_EDIT_DOCTYPE_ENUM eDocType) override;

    // IPelkDocEditHandler
    QString GUID() const override;
    bool ExtraSaveRequired() const override { return true; }
    QString GetLastError() override;
    void RaiseLastError() override;
    void SetHostObj(IPelkHost *cHostObj) override;
    PCL_DOC_EDIT_DOCTYPE_ENUM GetDocType() override;
    void SetOption(const QString &sOptionXml) override;
    QString GetOption() override;
    void SetDocument(QObject *cDocObj) override;
    // With bUpdateNeeded the file is stored first; the notice follows only a stored (or unchanged) file.
    bool SaveDocument(const QString &sDocFilename, bool bUpdateNeeded) override;
    // Clears the current session's signature; a failure is recorded, never raised.
    void PostEditAction(const QString &sDocFilename) override;

private:
    bool StoreEditedFile(const QString &sDocFilename);
    void ReleaseDocSignature();

    QString m_sDocGUID;
    QString m_sHandlerGUID;
    QString m_sOptionXml;
    // The stamp of the stored file this editor's copy starts from; m_bFileStamp when the option gave one.
    QString m_sFileStamp;
    bool m_bFileStamp = false;
    PCL_DOC_EDIT_DOCTYPE_ENUM m_eDocType = PDED_UNKNOWN;
    QPointer<DataChangeListener> m_cDCListener;
    IPelkHost *m_cHostObj = nullptr;
    PcuErrObject m_cErrO;
};
