// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostRegistries.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostState.h"
#include "HostThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkDocEditHandler.h"
#include "IPelkSkin.h"
#include "IPelkSkinClient.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <utility>

namespace {

namespace mdu = phost::mduPELK;
namespace utils = phost::ThisUtils;

using phost::typeMismatch;

// The ids of the data-change listener table; DataChangeListener::ListenerGroup tells each one's group.
constexpr std::pair<qint32, qint32> kListenerIdRanges[] = {
    {1000, 1001}, {2000, 2010}, {3000, 3000}, {4000, 4000}, {5000, 5005}, {6000, 6016},
};
// Bounds the array of shared listeners: an id whose group falls outside 0 to 6 gets no entry in
// the table.
constexpr qint32 kListenerGroups = 7;

// The object as the contract it is registered for; throws the type mismatch when it is none.
template <class Contract>
Contract &as(QObject *object)
{
    // A null object casts to null as well, so it ends in the same type mismatch as an object of
    // another kind.
    auto *contract = qobject_cast<Contract *>(object);
    if (!contract)
        throw typeMismatch();
    return *contract;
}

// Builds the text key of the listener table, such as "K2000" for id 2000; filling and looking up
// both go through here, so the two cannot drift apart.
QString listenerKey(qint32 id)
{
    return QStringLiteral("K") + QString::number(id);
}

} // namespace

HostRegistries::HostRegistries(HostState &cState)
    : m_state(cState)
{
}

HostRegistries::~HostRegistries() = default;

// A null object answers false with the error holder left empty, so a caller cannot count on a
// recorded reason. Registering the same client twice keeps one entry but paints it again.
bool HostRegistries::RegisterSkinClient(QObject *cObj)
{
    m_state.err.Clear();
    if (!cObj)
        return false;
    return pelk::guard(m_state.err, false, [&] {
        IPelkSkinClient &client = as<IPelkSkinClient>(cObj);
        if (!m_skinClients.contains(cObj))
            m_skinClients.append(cObj);
        // Before a skin is loaded the client is only listed; a later RepaintSkinClients reaches
        // it.
        if (m_state.skin)
            client.SetSkin(m_state.skin);
        return true;
    });
}

bool HostRegistries::UnRegisterSkinClient(QObject *cObj)
{
    m_state.err.Clear();
    if (!cObj)
        return false;
    m_skinClients.removeAll(cObj);
    return true;
}

void HostRegistries::RepaintSkinClients()
{
    // Each held pass builds the waiting list afresh, so two skin changes during one hold still
    // leave a client only one repaint owed.
    if (m_repaintsHeld)
        m_repaintsOwed.clear();
    // Walking backwards lets removeAt drop an entry without shifting those still to be visited:
    // removing index 2 leaves 1 and 0 in place.
    for (qsizetype i = m_skinClients.size() - 1; i >= 0; --i) {
        QObject *object = m_skinClients.at(i).data();
        auto *client = qobject_cast<IPelkSkinClient *>(object);
        // The QPointer turns null once its client is destroyed, and the cast then gives null too.
        if (!client) {
            m_skinClients.removeAt(i);
            continue;
        }
        if (m_repaintsHeld && object != m_repaintKept) {
            m_repaintsOwed.append(object);
            continue;
        }
        prvRepaint(client);
    }
}

// The clients still owed a repaint are forgotten too, but a hold in force stays in force.
void HostRegistries::ClearSkinClients()
{
    m_skinClients.clear();
    m_repaintsOwed.clear();
}

void HostRegistries::HoldSkinRepaints(QObject *cKept)
{
    m_repaintsHeld = true;
    m_repaintKept = cKept;
}

void HostRegistries::ReleaseSkinRepaints()
{
    if (!m_repaintsHeld)
        return;
    // The hold ends before any client is called, so a skin change made from within SetSkin
    // repaints directly instead of queueing again.
    m_repaintsHeld = false;
    m_repaintKept = nullptr;
    // The list is moved out first: a client's SetSkin may call back into this object, and the loop
    // must not walk a list that changes under it.
    const QList<QPointer<QObject>> owed = std::exchange(m_repaintsOwed, {});
    for (const QPointer<QObject> &object : owed) {
        // A client that left meanwhile is not repainted; one still there takes the skin now in use.
        if (object && m_skinClients.contains(object))
            prvRepaint(qobject_cast<IPelkSkinClient *>(object.data()));
    }
}

void HostRegistries::prvRepaint(IPelkSkinClient *cClient)
{
    if (!cClient)
        return;
    try {
        cClient->SetSkin(m_state.skin);
    } catch (...) {
        // One client that cannot repaint does not keep the others from it.
    }
}

bool HostRegistries::RegisterDocEditHandler(QObject *cObj)
{
    m_state.err.Clear();
    if (!cObj)
        return false;
    return pelk::guard(m_state.err, false, [&] {
        // The GUID decides, not the object: a second handler with a GUID already present is not
        // added, yet the answer is true. An entry whose handler was destroyed no longer matches,
        // so its GUID can be registered again.
        if (!GetDocEditHandler(as<IPelkDocEditHandler>(cObj).GUID()))
            m_docEditHandlers.append(cObj);
        return true;
    });
}

bool HostRegistries::UnRegisterDocEditHandler(QObject *cObj)
{
    m_state.err.Clear();
    if (!cObj)
        return false;
    return pelk::guard(m_state.err, false, [&] {
        // Removal also goes by GUID, so passing a different object with the same GUID takes out
        // the registered one. Finding no match still answers true.
        const QString guid = as<IPelkDocEditHandler>(cObj).GUID().toUpper();
        for (qsizetype i = 0; i < m_docEditHandlers.size(); ++i) {
            auto *registered = qobject_cast<IPelkDocEditHandler *>(m_docEditHandlers.at(i).data());
            if (registered && registered->GUID().toUpper() == guid) {
                m_docEditHandlers.removeAt(i);
                break;
            }
        }
        return true;
    });
}

QObject *HostRegistries::GetDocEditHandler(const QString &sGUID) const
{
    const QString guid = sGUID.toUpper();
    for (const QPointer<QObject> &object : m_docEditHandlers) {
        auto *handler = qobject_cast<IPelkDocEditHandler *>(object.data());
        if (handler && handler->GUID().toUpper() == guid)
            return object.data();
    }
    return nullptr;
}

void HostRegistries::ClearDocEditHandlers()
{
    m_docEditHandlers.clear();
}

bool HostRegistries::RegisterObject(const QString &sGUID, QObject *cObj)
{
    return pelk::guard(m_state.err, false, [&] {
        if (sGUID.isEmpty())
            throw pelk::Error(pelk::ErrorNumber::InvalidCall, QStringLiteral("无效的过程调用或参数"));
        // The list shares ownership of the QPointer only, never of the object; once the object is
        // destroyed, GetRegisteredObject answers null for its GUID.
        m_objects.append(std::make_shared<QPointer<QObject>>(cObj), sGUID);
        return true;
    });
}

bool HostRegistries::UnRegisterObject(const QString &sGUID)
{
    return pelk::guard(m_state.err, [&] { m_objects.remove(sGUID); });
}

QObject *HostRegistries::GetRegisteredObject(const QString &sGUID)
{
    return pelk::guard(m_state.err, static_cast<QObject *>(nullptr),
                       [&]() -> QObject * { return m_objects.at(sGUID)->data(); });
}

// The table is the only lasting owner of the listeners, so calling this again destroys the earlier
// ones; pointers handed out by GetDataChangeListener must not be kept across it.
void HostRegistries::CreateDataChangeListeners()
{
    m_dataChangeListeners.clear();
    std::shared_ptr<DataChangeListener> groups[kListenerGroups];
    for (auto &group : groups)
        group = std::make_shared<DataChangeListener>();
    for (const auto &[first, last] : kListenerIdRanges) {
        for (qint32 id = first; id <= last; ++id) {
            const qint32 group = DataChangeListener::ListenerGroup(id);
            if (group >= 0 && group < kListenerGroups)
                m_dataChangeListeners.append(groups[group], listenerKey(id));
        }
    }
}

QObject *HostRegistries::GetDataChangeListener(DataChangeIDEnum eDCID) const
{
    const QString key = listenerKey(eDCID);
    // Position 0 stands for an absent key, so an id outside the table answers null without
    // reaching at().
    if (m_dataChangeListeners.positionOf(key) == 0)
        return nullptr;
    return m_dataChangeListeners.at(key).get();
}

QString HostRegistries::GenerateTempFilename(const QString &sExtName, bool bRegister)
{
    m_state.err.Clear();
    // The name must stay in the temp folder: an extension is a short run of letters and digits.
    const QString extension = sExtName.trimmed();
    if (!extension.isEmpty() && !pelk::name::isPlainExtension(extension)) {
        m_state.err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("无效的文件扩展名：") + sExtName);
        return {};
    }
    // One GUID serves as both file name and key, so "pdf" gives the temp folder, the GUID and
    // ".pdf". The folder must end in a separator, as nothing is put between. No file is created
    // here.
    const QString key = utils::GeneratePureGUID();
    QString name = mdu::GetTempFolder() + key;
    if (!extension.isEmpty())
        name += u'.' + extension;
    if (bRegister)
        RegisterTempFile(name, key);
    return name;
}

// Answers the entry's position counted from 1. A name already listed, compared without regard to
// case, keeps its place and takes the new key; the old key then no longer finds it.
qint32 HostRegistries::RegisterTempFile(const QString &sFileName, const QString &sKey)
{
    const QString name = sFileName.trimmed();
    qint32 position = 0;
    for (const PcuGeneralItemPtr &item : m_tempFiles) {
        ++position;
        if (item->Name().toLower() == name.toLower()) {
            item->SetValue(sKey);
            return position;
        }
    }
    m_tempFiles.Add(name, sKey);
    return m_tempFiles.Count();
}

QString HostRegistries::GetRegisteredTempFile(const QString &sKey) const
{
    const QString key = sKey.trimmed().toLower();
    for (const PcuGeneralItemPtr &item : m_tempFiles) {
        if (item->Value().toLower() == key)
            return item->Name();
    }
    return {};
}

bool HostRegistries::IsRegisteredTempFile(const QString &sFileName) const
{
    const QString wanted = QFileInfo(sFileName.trimmed()).canonicalFilePath();
    // A file that does not exist has an empty canonical path; without this test it would match any
    // registered file that is also missing.
    if (wanted.isEmpty())
        return false;
    for (const PcuGeneralItemPtr &item : m_tempFiles) {
        if (QFileInfo(item->Name()).canonicalFilePath() == wanted)
            return true;
    }
    return false;
}

void HostRegistries::DeleteTempFiles()
{
    const QString tempFolder = QFileInfo(mdu::GetTempFolder()).canonicalFilePath();
    if (tempFolder.isEmpty())
        return;
    for (const PcuGeneralItemPtr &item : m_tempFiles) {
        try {
            // Only what lies inside the temp folder is the host's to delete; a registered name
            // anywhere else stays, whatever registered it.
            const QFileInfo file(item->Name());
            // The containing folder is resolved, not the file, so a link is judged by where it
            // lies and not by its target.
            const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
            // The added slash keeps a sibling out: with "/tmp/a" as temp folder, "/tmp/ab" does
            // not pass as lying inside it.
            if (folder.isEmpty() || (folder != tempFolder && !folder.startsWith(tempFolder + u'/')))
                continue;
            // Tested before isFile, which follows links: the link itself is removed and its target
            // stays.
            if (file.isSymLink())
                QFile::remove(file.absoluteFilePath());
            else if (file.isFile())
                utils::DeleteFile(file.absoluteFilePath());
        } catch (...) {
            // A file that cannot be deleted stays.
        }
    }
}

// Forgets the names without touching the disk; DeleteTempFiles works from this list, so it has to
// run first.
void HostRegistries::ClearTempFiles()
{
    m_tempFiles.Reset();
}
