// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuGeneralItems.h"
#include "PelkInterfaceEnums.h"
#include "PelkKeyedList.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

class DataChangeListener;
class IPelkSkinClient;
class QObject;
struct HostState;

// The host's registries: skin clients, document-edit handlers, objects by GUID, the data-change
// listeners and the temp files. Failures are recorded in the host's error holder.
class HostRegistries
{
public:
    explicit HostRegistries(HostState &cState);
    ~HostRegistries();

    // Skin clients: a client registered after the start-up is painted with the current skin at once.
    bool RegisterSkinClient(QObject *cObj);
    bool UnRegisterSkinClient(QObject *cObj);
    // Repaints every registered client with the current skin, from the last to the first; clients
    // that no longer exist drop out. While repaints are held, only the kept client repaints at once.
    void RepaintSkinClients();
    void ClearSkinClients();
    // From here until ReleaseSkinRepaints, a skin change repaints cKept at once and leaves the other
    // clients waiting: the start-up's windows that nobody sees before the log-on.
    void HoldSkinRepaints(QObject *cKept);
    // Repaints, with the current skin, the clients a held change left waiting that are still
    // registered, in their order; nothing when repaints are not held.
    void ReleaseSkinRepaints();

    bool RegisterDocEditHandler(QObject *cObj);
    bool UnRegisterDocEditHandler(QObject *cObj);
    QObject *GetDocEditHandler(const QString &sGUID) const;
    void ClearDocEditHandlers();

    bool RegisterObject(const QString &sGUID, QObject *cObj);
    bool UnRegisterObject(const QString &sGUID);
    QObject *GetRegisteredObject(const QString &sGUID);

    // The listener table of the ids the modules use; ids of one group share one listener.
    void CreateDataChangeListeners();
    QObject *GetDataChangeListener(DataChangeIDEnum eDCID) const;

    // A name in the temp folder (the extension 1 to 8 letters or digits, or none), registered under
    // its own key when asked; empty with the reason recorded for any other extension.
    QString GenerateTempFilename(const QString &sExtName, bool bRegister);
    qint32 RegisterTempFile(const QString &sFileName, const QString &sKey);
    QString GetRegisteredTempFile(const QString &sKey) const;
    // True when the file, links resolved, is one of the registered temp files (whatever its key).
    bool IsRegisteredTempFile(const QString &sFileName) const;
    // Deletes the registered temp files that lie inside the temp folder; the others stay.
    void DeleteTempFiles();
    void ClearTempFiles();

private:
    void prvRepaint(IPelkSkinClient *cClient);

    HostState &m_state;
    PcuGeneralItems m_tempFiles;
    QList<QPointer<QObject>> m_skinClients;
    bool m_repaintsHeld = false;
    QPointer<QObject> m_repaintKept;
    QList<QPointer<QObject>> m_repaintsOwed;
    QList<QPointer<QObject>> m_docEditHandlers;
    pelk::KeyedList<QPointer<QObject>> m_objects;
    pelk::KeyedList<DataChangeListener> m_dataChangeListeners;
};
