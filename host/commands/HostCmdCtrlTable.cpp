// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostCmdCtrlTable.h"

#include "PcuCommand.h"

#include <QtCore/QVariant>
#include <QtGui/QAction>

namespace {

constexpr char kCtrlIdProperty[] = "ctrlId";

QString idText(qint32 nId)
{
    return QString::number(nId);
}

} // namespace

HostCmdCtrlTable::HostCmdCtrlTable() = default;

HostCmdCtrlTable::~HostCmdCtrlTable() = default;

void HostCmdCtrlTable::Add(QAction *cControl, qint32 nId, const QString &sCmdXml, bool bSupported)
{
    const QString name = PcuCommand::Parse(sCmdXml).Name();
    // The id is the item's key too, so a second control of that id is refused here.
    m_cCmdCtrlItems.Add(idText(nId), {}, bSupported ? QStringLiteral("1") : QStringLiteral("0"), name, idText(nId));
    cControl->setProperty(kCtrlIdProperty, nId);
    cControl->setData(sCmdXml);
    m_colCmdCtrls.append(cControl);
}

void HostCmdCtrlTable::Clear()
{
    m_cCmdCtrlItems.Reset();
    m_colCmdCtrls.clear();
}

qint32 HostCmdCtrlTable::Count() const
{
    return m_cCmdCtrlItems.Count();
}

PcuGeneralItemPtr HostCmdCtrlTable::LookupItem(const QAction *cControl) const
{
    if (!cControl)
        return {};
    const QVariant id = cControl->property(kCtrlIdProperty);
    if (!id.isValid())
        return {};
    return m_cCmdCtrlItems.GetItemByName(idText(id.toInt()));
}

bool HostCmdCtrlTable::FindControls(const QString &sCmdName, const QString &sOptName, const QString &sOptValue,
                                    QList<QAction *> &cFound) const
{
    cFound.clear();
    try {
        for (const QPointer<QAction> &control : m_colCmdCtrls) {
            const PcuGeneralItemPtr item = LookupItem(control);
            if (!item || item->ExtraValue().compare(sCmdName, Qt::CaseInsensitive) != 0)
                continue;
            // A control whose command cannot be read never matches.
            const PcuCommand command = PcuCommand::Parse(control->data().toString());
            if (!command.IsWellFormed())
                continue;
            if (!sOptName.isEmpty()) {
                const PcuGeneralItemPtr option = command.Options().GetItemByName(sOptName);
                if (!option || option->Value().compare(sOptValue, Qt::CaseInsensitive) != 0)
                    continue;
            }
            cFound.append(control);
        }
        return true;
    } catch (...) {
        cFound.clear();
        return false;
    }
}

bool HostCmdCtrlTable::SetCheckMarks(const QString &sCmdName, const QString &sOptName, const QString &sOptValue,
                                     bool bChecked)
{
    QList<QAction *> controls;
    if (!FindControls(sCmdName, sOptName, sOptValue, controls))
        return false;
    for (QAction *control : controls) {
        if (control->isChecked() == bChecked)
            continue;
        if (bChecked)
            control->setCheckable(true);
        control->setChecked(bChecked);
    }
    return true;
}
