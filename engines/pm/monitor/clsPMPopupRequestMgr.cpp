// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMPopupRequestMgr.h"

#include "PcuGeneralItems.h"

#include <algorithm>

namespace {

// Holds the waiting requests as pairs of id and XML in order of arrival, and compares ids through
// sameId. AddRequest appends or overwrites, and GetNextRequest copies out the front pair without
// removing it. The caller must follow with DeleteRequest, or the same pair comes back next time.
bool sameId(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

qint32 clsPMPopupRequestMgr::RequestCount() const
{
    return static_cast<qint32>(m_entries.size());
}

QString clsPMPopupRequestMgr::AddRequest(const QString &sPopupDefXml)
{
    PcuGeneralItems request;
    if (!request.Parse(sPopupDefXml))
        return {};
    const QString id = request.GetItemValueByName(QStringLiteral("guid"));
    if (id.isEmpty())
        return {};
    const auto waiting = std::find_if(m_entries.begin(), m_entries.end(),
                                      [&](const auto &entry) { return sameId(entry.first, id); });
    // A replaced entry keeps the first spelling of its id while the newer spelling is returned;
    // DeleteRequest ignores case, so either one removes it.
    if (waiting != m_entries.end())
        waiting->second = sPopupDefXml;
    else
        m_entries.emplace_back(id, sPopupDefXml);
    return id;
}

bool clsPMPopupRequestMgr::GetNextRequest(QString &sID, QString &sRequestXml) const
{
    sID.clear();
    sRequestXml.clear();
    if (m_entries.empty())
        return false;
    sID = m_entries.front().first;
    sRequestXml = m_entries.front().second;
    return true;
}

bool clsPMPopupRequestMgr::DeleteRequest(const QString &sID)
{
    const auto before = m_entries.size();
    std::erase_if(m_entries, [&](const auto &entry) { return sameId(entry.first, sID); });
    return m_entries.size() != before;
}

void clsPMPopupRequestMgr::ClearRequest()
{
    m_entries.clear();
}
