// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "clsCmdHandlerLib.h"
#include "clsCmdHandlerLibMgr.h"
#include "HostMduPelk.h"

#include "IPelkModule.h"

#include "PdsUser.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"
#include "XmlUtils.h"

#include <QtCore/QDir>

FakeMainForm::FakeMainForm()
    : window(std::make_unique<QWidget>())
{
    window->setObjectName(QStringLiteral("mdiMain"));
}

FakeMainForm::~FakeMainForm() = default;

QWidget *FakeMainForm::HostWindow()
{
    return window.get();
}

QObject *FakeMainForm::CommonDialog()
{
    return &commonDialog;
}

QObject *FakeMainForm::SkinFrameObject()
{
    return &skinFrame;
}

void FakeMainForm::GetImageManager(HostImageList *&imgSmall, HostImageList *&imgLarge, bool &bAlphaIcon)
{
    imgSmall = nullptr;
    imgLarge = nullptr;
    bAlphaIcon = false;
}

bool FakeMainForm::InitializeUI(clsHostObj *)
{
    calls.append(QStringLiteral("InitializeUI"));
    return true;
}

void FakeMainForm::DisableQueryUnload(bool bDisable)
{
    calls.append(QStringLiteral("DisableQueryUnload %1").arg(bDisable));
}

void FakeMainForm::SetMainFormToUnloadHandler(std::function<void()>)
{
}

bool FakeMainForm::CloseAllChildForms()
{
    calls.append(QStringLiteral("CloseAllChildForms"));
    return true;
}

void FakeMainForm::UpdateLogonUserInfo(PdsUser *)
{
    ++userInfoUpdates;
}

bool FakeMainForm::GetUIStatus(QString &sStatusXml, bool bPaneInfo, bool bWindowPos)
{
    calls.append(QStringLiteral("GetUIStatus %1 %2").arg(bPaneInfo).arg(bWindowPos));
    sStatusXml = statusXml;
    return true;
}

bool FakeMainForm::SetUIStatus(const QString &sStatusXml, bool bWindowPos)
{
    calls.append(QStringLiteral("SetUIStatus %1 %2").arg(sStatusXml).arg(bWindowPos));
    return true;
}

bool FakeMainForm::GetTopbarCfg(QString &sCfgXml)
{
    sCfgXml = topbarXml;
    return true;
}

bool FakeMainForm::SetTopbarCfg(const QString &sCfg, bool bIsFile)
{
    calls.append(QStringLiteral("SetTopbarCfg %1 %2").arg(sCfg).arg(bIsFile));
    return true;
}

bool FakeMainForm::GetShortcutCfg(QString &sCfgXml)
{
    sCfgXml = shortcutXml;
    return true;
}

bool FakeMainForm::SetShortcutCfg(const QString &sCfg, bool bIsFile)
{
    calls.append(QStringLiteral("SetShortcutCfg %1 %2").arg(sCfg).arg(bIsFile));
    return true;
}

bool FakeMainForm::AddItemToTopbar(const QString &sItemData)
{
    calls.append(QStringLiteral("AddItemToTopbar ") + sItemData);
    return false;
}

bool FakeMainForm::CustomTopbar()
{
    calls.append(QStringLiteral("CustomTopbar"));
    return false;
}

bool FakeMainForm::ToggleSBR()
{
    calls.append(QStringLiteral("ToggleSBR"));
    return true;
}

bool FakeMainForm::ToggleDockingPane(const QString &sPaneName)
{
    calls.append(QStringLiteral("ToggleDockingPane ") + sPaneName);
    return panes.contains(sPaneName);
}

void FakeMainForm::Arrange(qint32 nArrangement)
{
    calls.append(QStringLiteral("Arrange %1").arg(nArrangement));
}

bool FakeMainForm::UpdateUI_Normalize(PcuGeneralItems *cItems)
{
    commandItems.clear();
    for (const PcuGeneralItemPtr &item : *cItems)
        commandItems.append(item->Name() + u'=' + item->Value());
    return true;
}

void GrabForReview(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    const QString file = folder + u'/' + name + QStringLiteral(".png");
    EXPECT_TRUE(widget->grab().save(file)) << file.toStdString();
}

FakeSkin::FakeSkin(QString id)
    : m_id(std::move(id))
{
}

bool FakeSkin::GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                         QString &sOptValue)
{
    const QString key = sSectionID + u'/' + sGroupID + u'/' + sOptionName;
    if (!options.contains(key))
        return false;
    sOptValue = options.value(key);
    return true;
}

bool FakeSkinList::ApplySkin(qint32 nIndex)
{
    if (failApply)
        return false;
    applied.append(SkinID(nIndex));
    return true;
}

void CountingSkinClient::SetSkin(IPelkSkin *cINewSkin)
{
    ++count;
    lastSkin = cINewSkin ? cINewSkin->SkinID() : QString();
    if (order)
        order->append(objectName());
}

void HostFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    oldRegistry = qgetenv("PELK_REGISTRY");
    oldData = qgetenv("XDG_DATA_HOME");
    oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("PELK_REGISTRY", (dir.path() + QStringLiteral("/registry.conf")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (dir.path() + QStringLiteral("/cache")).toLocal8Bit());
    messages = std::make_unique<MessageRecorder>();
    option = std::make_unique<PcuOption>();
    host = std::make_unique<TestHost>();
    host->SetHostOptionObject(option.get());
    ASSERT_TRUE(host->prvInitializeGloballyUsedObjects()) << host->GetLastError().toStdString();
    data = std::make_shared<FakeDataAccess>();
    host->SetDataAccess(data.get());
    // A granted right unless a test says otherwise.
    data->rows.insert(QStringLiteral("pco.AccValidateFun"), RightRow(QStringLiteral("0"), {}));
    option->SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                      QStringLiteral("general"));
}

void HostFixture::TearDown()
{
    host.reset();
    phost::mduPELK::SetOptionObject(nullptr);
    option.reset();
    messages.reset();
    qputenv("PELK_REGISTRY", oldRegistry);
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CACHE_HOME", oldCache);
}

QString HostFixture::LogOnData(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID)
{
    const auto col = [](const QString &name, const QString &value) -> QString {
        return QStringLiteral("<col name='") + name + QStringLiteral("' value='") + XmlUtils::EscapeXml(value) +
               QStringLiteral("'/>");
    };
    return QStringLiteral("<result><data guid='user' type='data'><row index='1'>") + col(QStringLiteral("_guid_"), sUserGUID) +
           col(QStringLiteral("user_id"), sUserID) + col(QStringLiteral("user_name"), sUserID + QStringLiteral(" name")) +
           col(QStringLiteral("user_role"), QStringLiteral("1")) + col(QStringLiteral("emp_guid"), sEmpGUID) +
           col(QStringLiteral("emp_type"), QStringLiteral("3")) + col(QStringLiteral("emp_id"), QStringLiteral("E01")) +
           QStringLiteral("</row></data><data guid='session' type='data'><row index='1'>") +
           col(QStringLiteral("_guid_"), QStringLiteral("{SESSION-") + sUserID + u'}') +
           col(QStringLiteral("id"), QStringLiteral("7")) +
           col(QStringLiteral("logon_time"), QStringLiteral("2024-05-01 08:00:00")) +
           QStringLiteral("</row></data></result>");
}

void HostFixture::LogOn(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID)
{
    QObject *object = nullptr;
    host->QueryObject(HOID_USER, object);
    auto *user = qobject_cast<PdsUser *>(object);
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(user->Parse(LogOnData(sUserGUID, sUserID, sEmpGUID))) << user->GetLastError().toStdString();
}

void HostFixture::LogOff()
{
    QObject *object = nullptr;
    host->QueryObject(HOID_USER, object);
    qobject_cast<PdsUser *>(object)->Reset();
    host->Options().ReleaseUserOptions();
}

void HostFixture::UseLibraries(const QString &sListXml)
{
    clsCmdHandlerLibMgr *manager = host->GetCHLMgr();
    ASSERT_TRUE(manager->Parse(sListXml)) << manager->GetLastError().toStdString();
    ASSERT_TRUE(manager->InitializeLibs()) << manager->GetLastError().toStdString();
}

QString HostFixture::LibXml(const QString &sObject, const QStringList &cModuleOptions)
{
    QString xml = QStringLiteral("<lib><option name='object' value='") + XmlUtils::EscapeXml(sObject) +
                  QStringLiteral("'/><option name='file' value='") + XmlUtils::EscapeXml(sObject) +
                  QStringLiteral(".so'/>");
    for (const QString &entry : cModuleOptions) {
        const qsizetype equals = entry.indexOf(u'=');
        xml += QStringLiteral("<option name='") + entry.left(equals) + QStringLiteral("' value='") +
               XmlUtils::EscapeXml(entry.mid(equals + 1)) + QStringLiteral("' extra='module'/>");
    }
    return xml + QStringLiteral("</lib>");
}

QString HostFixture::Cmd(const QString &sName, const QStringList &cOptions)
{
    QString xml = QStringLiteral("<cmd name='") + XmlUtils::EscapeXml(sName) + QStringLiteral("'>");
    for (const QString &entry : cOptions) {
        const qsizetype equals = entry.indexOf(u'=');
        xml += QStringLiteral("<option name='") + entry.left(equals) + QStringLiteral("' value='") +
               XmlUtils::EscapeXml(entry.mid(equals + 1)) + QStringLiteral("'/>");
    }
    return xml + QStringLiteral("</cmd>");
}

QString HostFixture::RightRow(const QString &sCode, const QString &sReason)
{
    QString row = QStringLiteral("<row index='1'>");
    if (!sCode.isNull())
        row += QStringLiteral("<col name='result_code' value='") + sCode + QStringLiteral("'/>");
    return row + QStringLiteral("<col name='result_str' value='") + XmlUtils::EscapeXml(sReason) +
           QStringLiteral("'/></row>");
}

QString HostFixture::TempFolder() const
{
    return phost::mduPELK::GetTempFolder();
}

QObject *HostFixture::LibObject(const QString &sObjectName)
{
    return dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(sObjectName));
}
