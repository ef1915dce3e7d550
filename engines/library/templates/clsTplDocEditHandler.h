// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkDocEditHandler.h"

#include "PcuErrObject.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class DataChangeListener;

// The edit handler of one template file while a host editor has it open: every save stores the file
// and the configuration read back from it into the template (both or neither) and announces the
// template as updated (id 3000, type 1, an empty parameter). Its GUID is the template file's, so the
// host keeps one editor per template file.
class clsTplDocEditHandler : public QObject, public IPelkDocEditHandler
{
    Q_OBJECT
    Q_INTERFACES(IPelkDocEditHandler)

public:
    clsTplDocEditHandler();
    ~clsTplDocEditHandler() override;

    // Stores the text unchanged; its "_guid_" names the file item a save writes (else HandlerGUID).
    void SetOption(const QString &sOptionXml) override;
    void SetDataChangeListener(DataChangeListener *cDCListener);

    void SetTplGUID(const QString &sTplGUID) { m_sTplGUID = sTplGUID; }
    QString HandlerGUID() const { return m_sHandlerGUID; }
    void SetHandlerGUID(const QString &sHandlerGUID) { m_sHandlerGUID = sHandlerGUID; }
    qint32 DocType() const { return m_nDocType; }
    void SetDocType(qint32 nDocType) { m_nDocType = nDocType; }

    // IPelkDocEditHandler
    QString GUID() const override { return m_sHandlerGUID; }
    bool ExtraSaveRequired() const override { return true; }
    QString GetLastError() override;
    void RaiseLastError() override;
    void SetHostObj(IPelkHost *cHostObj) override;
    PCL_DOC_EDIT_DOCTYPE_ENUM GetDocType() override { return PCL_DOC_EDIT_DOCTYPE_ENUM(m_nDocType); }
    QString GetOption() override { return m_sOptionXml; }
    void SetDocument(QObject *) override {}
    // bUpdateNeeded false: true at once, nothing stored and nothing announced.
    bool SaveDocument(const QString &sDocFilename, bool bUpdateNeeded) override;
    // The editor removes its file itself.
    void PostEditAction(const QString &) override {}

private:
    void SaveToDatabase(const QString &sDocFilename);
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);

    QString m_sTplGUID;
    QString m_sHandlerGUID;
    QString m_sOptionXml;
    qint32 m_nDocType = -1;
    QPointer<DataChangeListener> m_cDCListener;
    IPelkHost *m_cHostObj = nullptr;
    PcuErrObject m_cErr;
};
