// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucListEnums.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

class IPdaeDataAccess;

// The rules of the variable-source dialog without its widgets: the slots of the template
// configuration, the case look-up with the user's view right, the check of OK and the row it answers.
class CaseDocTplVarRules
{
public:
    static constexpr int kSlots = 4;

    struct Slot
    {
        QString sLabel;
        qint32 nKind = 3;
        bool bVisible = false;
        PCL_CONTACT_LIST_STYLE_ENUM eStyle = PCLS_BOTH;
        bool bIncludeCompany = true;
        bool bIncludePerson = true;
    };

    // The template configuration; one that does not parse needs nothing. More than four slots are
    // cut to the four the dialog has.
    void SetOption(const QString &sOptionXml);
    bool NeedCase() const { return m_needCase; }
    qint32 ContactCount() const { return m_contactCount; }
    const Slot &SlotAt(int nIndex) const { return m_slots.at(nIndex); }
    // The label's designed caption with "%s" replaced by the slot's label.
    static QString Caption(const QString &sDesigned, const QString &sLabel);

    // Looks the case up by number or GUID and keeps it; a case the user may not view is answered as
    // unknown. The error text to show, empty when found; an empty key clears the case and is no error.
    QString LookUpCase(IPdaeDataAccess *cData, const QString &sUserGUID, const QString &sKey, bool bByGuid);
    QString CaseGUID() const { return m_caseGuid; }
    QString CaseID() const { return m_caseId; }

    // What OK misses first: -1 nothing, 0 the case, 1 to 4 the slot; cSlotGuids holds the visible
    // slots' chosen contacts in order.
    int FirstMissing(const QStringList &cSlotGuids) const;
    // The row OK answers.
    QString Collect(const QStringList &cSlotGuids) const;

private:
    bool m_needCase = false;
    qint32 m_contactCount = 0;
    std::array<Slot, kSlots> m_slots{};
    QString m_caseGuid;
    QString m_caseId;
};
