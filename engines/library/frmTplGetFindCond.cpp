// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmTplGetFindCond.h"

#include "LibraryThisUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "PucFindTpl.h"

#include "PelkError.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

const QString kHistoryKey = QStringLiteral("TplGetFindCond");
// The designed width; the height follows the finder.
constexpr int kWidth = 345;
constexpr int kMinFinderWidth = 200;
constexpr int kMinFinderHeight = 120;

[[noreturn]] void refuse(const QString &sMessage)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMessage);
}

QString defaultCondition()
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("type"), QStringLiteral("-1"));
    items.Add(QStringLiteral("filetype"), QStringLiteral("-1"));
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

} // namespace

frmTplGetFindCond::frmTplGetFindCond(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTplGetFindCond"));
    setWindowTitle(QStringLiteral("查找模板"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pfdFind = new PucFindTpl(this);
    pfdFind->setObjectName(QStringLiteral("pfdFind"));
    pfdFind->setMinimumSize(kMinFinderWidth, kMinFinderHeight);
    layout->addWidget(pfdFind);
    connect(pfdFind, &PucFindPanel::FindButtonClicked, this, &frmTplGetFindCond::prvFind);
    connect(pfdFind, &PucFindPanel::CancelButtonClicked, this, &frmTplGetFindCond::prvCancel);
    connect(pfdFind, &PucFindPanel::ClientHeightChanged, this, &frmTplGetFindCond::prvSizeToFinder);
    resize(kWidth, 226);
}

frmTplGetFindCond::~frmTplGetFindCond()
{
    Unload();
}

void frmTplGetFindCond::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    m_engine = nullptr;
    m_lookup = nullptr;
    if (!cHostObj)
        return;
    QObject *object = nullptr;
    if (cHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    object = nullptr;
    if (cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

QString frmTplGetFindCond::FilteredList(const QString &sListID, const QString &sFlagField) const
{
    QString listXml;
    if (!m_lookup->GetLookupDataXml(sListID, listXml))
        refuse(m_lookup->GetLastError());
    PcuDataset dataset;
    QString filtered;
    if (!dataset.AddData(QStringLiteral("D"), listXml) ||
        !dataset.DeleteDataRowByKeyCol(QStringLiteral("D"), sFlagField, QStringLiteral("0")) ||
        !dataset.GetData(QStringLiteral("D"), filtered))
        dataset.RaiseLastError();
    return filtered;
}

void frmTplGetFindCond::Load()
{
    if (!m_host || !m_lookup)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
    if (!m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    m_inputOK = false;
    if (!pfdFind->SetTplTypeList(FilteredList(QStringLiteral("s_s_doc_type"), QStringLiteral("tplable_flag"))))
        refuse(pfdFind->GetLastError());
    if (!pfdFind->SetTplFileTypeList(FilteredList(QStringLiteral("s_s_doc_file_type"), QStringLiteral("editable_flag"))))
        refuse(pfdFind->GetLastError());
    QString condition = m_host->GetRegisteredHistoryData(kHistoryKey);
    if (condition.isEmpty())
        condition = defaultCondition();
    pfdFind->SetData(condition);
    prvSizeToFinder();
}

void frmTplGetFindCond::Unload()
{
    if (!m_registered || !m_host)
        return;
    m_registered = false;
    m_host->UnRegisterSkinClient(this);
}

void frmTplGetFindCond::SetOption(const QString &sOptionXml)
{
    pfdFind->SetOption(sOptionXml);
}

bool frmTplGetFindCond::SetConditionData(const QString &sConditionXml)
{
    return pfdFind->SetData(sConditionXml);
}

bool frmTplGetFindCond::GetConditionData(QString &sConditionXml) const
{
    sConditionXml = m_condition;
    return true;
}

bool frmTplGetFindCond::GetContactList(QString &sDataXml) const
{
    sDataXml = m_found;
    return true;
}

bool frmTplGetFindCond::GetCompoundData(QString &sDataXml) const
{
    sDataXml.clear();
    PcuDataset dataset;
    if (!dataset.AddData(QStringLiteral("condition")))
        return false;
    if (!m_condition.isEmpty() && !dataset.AddDataRow(QStringLiteral("condition"), m_condition))
        return false;
    if (!dataset.AddData(QStringLiteral("result"), m_found))
        return false;
    return dataset.Save(sDataXml);
}

void frmTplGetFindCond::SetSkin(IPelkSkin *cINewSkin)
{
    if (cINewSkin)
        pfdFind->ApplySkin(cINewSkin);
}

void frmTplGetFindCond::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

void frmTplGetFindCond::prvFind()
{
    QString condition;
    if (!pfdFind->GetData(condition))
        return;
    m_condition = condition;
    if (!m_condition.isEmpty() && m_host)
        m_host->RegisterHistoryData(kHistoryKey, m_condition);
    if (!m_conditionOnly && !RunSearch(m_condition, m_found))
        return;
    m_inputOK = true;
    accept();
}

void frmTplGetFindCond::prvCancel()
{
    m_inputOK = false;
    reject();
}

bool frmTplGetFindCond::RunSearch(const QString &sConditionXml, QString &sFoundXml)
{
    sFoundXml.clear();
    try {
        PcuGeneralItems condition;
        QString why;
        if (!condition.Parse(sConditionXml, false, {}, &why))
            refuse(why);
        // The two kinds are compared as numbers: anything else means any.
        const auto number = [&](const char *name) {
            return QString::number(EngineUtils::StrToLong(condition.GetItemValueByName(QLatin1String(name)), -1));
        };
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), m_host ? m_host->GetCurrentEmpGUID() : QString());
        params.Add(QStringLiteral("findstr"), condition.GetItemValueByName(QStringLiteral("data")));
        params.Add(QStringLiteral("tpltype"), number("type"));
        params.Add(QStringLiteral("tplfiletype"), number("filetype"));
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
        QString found;
        if (!engine->SimpleGetDataItem(QStringLiteral("tpl.finditemlist"), &params, found, false))
            refuse(engine->GetLastError());
        sFoundXml = found;
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description(), QString());
        return false;
    }
}

void frmTplGetFindCond::prvSizeToFinder()
{
    // The finder's height decides; the width stays as designed.
    const int height = qMax(pfdFind->ClientHeight(), kMinFinderHeight) + 16;
    setFixedSize(qMax(width(), kMinFinderWidth), height);
}
