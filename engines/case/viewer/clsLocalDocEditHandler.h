// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocEditHandler.h"

#include "IPelkDocEditHandler.h"

#include "PcuErrObject.h"

#include <QtCore/QObject>

// The edit handler of a document that is a file on the local disk: the file is the document, so
// saving it is all there is; nothing is stored and nothing announced.
class clsLocalDocEditHandler : public QObject, public IPelkDocEditHandler, public ICaseDocEditHandler
{
    Q_OBJECT
    Q_INTERFACES(IPelkDocEditHandler)

public:
    clsLocalDocEditHandler();
    ~clsLocalDocEditHandler() override;

    // ICaseDocEditHandler; a local file has no stored document and tells nobody.
    QObject *Object() override { return this; }
    void SetDataChangeListener(DataChangeListener *) override {}
    void SetDocGUID(const QString &) override {}
    void SetHandlerGUID(const QString &sHandlerGUID) override;
    void SetDocType(PCL_DOC_EDIT_DOCTYPE_ENUM eDocType) override;

    // IPelkDocEditHandler
    QString GUID() const override;
    bool ExtraSaveRequired() const override { return false; }
    QString GetLastError() override;
    void RaiseLastError() override;
    void SetHostObj(IPelkHost *cHostObj) override;
    PCL_DOC_EDIT_DOCTYPE_ENUM GetDocType() override;
    void SetOption(const QString &sOptionXml) override;
    QString GetOption() override;
    void SetDocument(QObject *) override {}
    bool SaveDocument(const QString &sDocFilename, bool bUpdateNeeded) override;
    void PostEditAction(const QString &) override {}

private:
    QString m_sHandlerGUID;
    QString m_sOptionXml;
    PCL_DOC_EDIT_DOCTYPE_ENUM m_eDocType = PDED_UNKNOWN;
    IPelkHost *m_cHostObj = nullptr;
    PcuErrObject m_cErrO;
};
