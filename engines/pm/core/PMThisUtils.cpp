// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMThisUtils.h"

#include "PcuDataCtrlHelper.h"
#include "PcuErrObject.h"
#include "PdsLookupDataMgr.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>

namespace pce4::ThisUtils {

QString DeliverableName()
{
    return QStringLiteral(PELK_ENGINE_FILE);
}

QString ProductName()
{
    return QString::fromUtf8(PELK_ENGINE_PRODUCT);
}

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    ::ThisUtils::ShowErrorMsgUntrimmed(sMsg, sTitle, ProductName());
}

bool SameGuidText(const QString &a, const QString &b)
{
    return !a.trimmed().isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString FailureText(const PcuErrObject &cErr, const QString &sFallback)
{
    const QString message = cErr.GetErrorMsg();
    return message.isEmpty() ? sFallback : message;
}

void ShowModalOver(QDialog *dialog, QWidget *owner)
{
    if (owner)
        dialog->setParent(owner, dialog->windowFlags());
    PositionForm(dialog, owner);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
}

void LoadLookupCombo(QObject *lookup, PcuDataCtrlHelper &filler, QComboBox *combo, const QString &list)
{
    auto *lists = qobject_cast<PdsLookupDataMgr *>(lookup);
    QString xml;
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (!lists || !lists->GetLookupDataXml(list, xml, QStringLiteral("_type_"), true, true) || !filler.LoadXml(xml))
        return;
    filler.ImageCombo_LoadData(combo, QStringLiteral("_type_"), QStringLiteral("_name_"), {}, QStringLiteral("tag"));
}

void LoadEmpCombo(QObject *lookup, PcuDataCtrlHelper &filler, QComboBox *combo)
{
    auto *lists = qobject_cast<PdsLookupDataMgr *>(lookup);
    QString xml;
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (!lists || !lists->GetLookupDataXml(QStringLiteral("nl.emplist"), xml) || !filler.LoadXml(xml))
        return;
    filler.ImageCombo_LoadData(combo, QStringLiteral("emp_guid"), QStringLiteral("emp_id"), QStringLiteral("emp_name"),
                               QStringLiteral("_guid_"));
    // The combo draws its two texts on one line.
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemText(i, combo->itemText(i).replace(u'\r', u' ').simplified());
}

} // namespace pce4::ThisUtils
