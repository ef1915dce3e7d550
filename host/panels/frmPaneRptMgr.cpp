// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPaneRptMgr.h"

#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "PcuOption.h"
#include "HostErrors.h"
#include "clsHostObj.h"
#include "PelkStyleIcon.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("rpt");
const QString kGeneral = QStringLiteral("general");
constexpr qsizetype kReportIdStart = 9; // "K" and two four-digit numbers

QString fourDigits(qint32 n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Counts are numbers only when the whole text is one.
qint32 countOf(const QString &sText)
{
    bool ok = false;
    const qint32 n = sText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

frmPaneRptMgr::frmPaneRptMgr(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPaneRptMgr"));
    // The pane's title comes from its tag: the caption stays empty.
    setProperty("Tag", QStringLiteral("报表管理器"));
    tvList = new QTreeWidget(this);
    tvList->setObjectName(QStringLiteral("tvList"));
    tvList->setHeaderHidden(true);
    tvList->setColumnCount(1);
    tvList->setMinimumSize(50, 40);
    tvList->setExpandsOnDoubleClick(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tvList);
    connect(tvList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) { RunNode(node); });
}

frmPaneRptMgr::~frmPaneRptMgr()
{
    if (m_cHost)
        m_cHost->UnRegisterSkinClient(this);
}

void frmPaneRptMgr::SetHostObj(clsHostObj *cHostObj)
{
    if (m_cHost && m_cHost != cHostObj)
        m_cHost->UnRegisterSkinClient(this);
    m_cHost = cHostObj;
    if (m_cHost)
        m_cHost->RegisterSkinClient(this);
}

bool frmPaneRptMgr::GetUIStatus(QString &sStatusXml)
{
    sStatusXml.clear();
    return true;
}

bool frmPaneRptMgr::SetUIStatus(const QString &)
{
    return true;
}

void frmPaneRptMgr::SetSkin(IPelkSkin *)
{
}

bool frmPaneRptMgr::LoadDataFile(const QString &sCfgFile)
{
    m_cErr.Clear();
    PcuOption file;
    if (!file.LoadOption(sCfgFile, kSection)) {
        m_cErr.SetError2(-1, file.GetLastError());
        return false;
    }
    return prvBuild(file);
}

bool frmPaneRptMgr::LoadData(const QString &sCfgXml)
{
    m_cErr.Clear();
    PcuOption file;
    if (!file.LoadOptionFromXml(sCfgXml, kSection)) {
        m_cErr.SetError2(-1, file.GetLastError());
        return false;
    }
    return prvBuild(file);
}

QIcon frmPaneRptMgr::prvPicture(const QString &sKey) const
{
    // The pane's own picture list; a key outside it stops the building.
    if (const auto held = m_pictures.constFind(sKey); held != m_pictures.cend())
        return held.value();
    // The pane is built before the logon and shown after it: its pictures are read when first drawn.
    const QStyle *look = style() ? style() : QApplication::style();
    const auto keep = [this, &sKey](const QIcon &icon) { return m_pictures.insert(sKey, icon).value(); };
    if (sKey == u"folder")
        return keep(pelk::lazyStandardIcon(look, QStyle::SP_DirClosedIcon));
    if (sKey == u"folderopen")
        return keep(pelk::lazyStandardIcon(look, QStyle::SP_DirOpenIcon));
    if (sKey == u"data")
        return keep(pelk::lazyStandardIcon(look, QStyle::SP_FileDialogDetailedView));
    if (sKey == u"chart")
        return keep(pelk::lazyStandardIcon(look, QStyle::SP_FileDialogContentsView));
    if (sKey == u"blank")
        return QIcon();
    throw phost::internalError(QStringLiteral("报表图标“") + sKey + QStringLiteral("”不存在。"));
}

bool frmPaneRptMgr::prvBuild(PcuOption &cFile)
{
    m_cErr.Clear();
    // A style changed since the last building gives its own pictures.
    m_pictures.clear();
    try {
        const auto option = [&cFile](const QString &sGroup, const QString &sName) {
            return cFile.GetOption(sName, kSection, sGroup);
        };
        const qint32 folders = countOf(option(kGeneral, QStringLiteral("foldercount")));
        const qint32 reports = countOf(option(kGeneral, QStringLiteral("rptcount")));

        m_cRptItems.Reset();
        for (qint32 r = 1; r <= reports; ++r) {
            const QString group = QStringLiteral("rpt") + QString::number(r);
            m_cRptItems.Add(option(group, QStringLiteral("id")), option(group, QStringLiteral("title")),
                            option(group, QStringLiteral("type")), QString());
        }

        tvList->clear();
        for (qint32 i = 1; i <= folders; ++i) {
            const QString group = QStringLiteral("folder") + QString::number(i);
            auto *folder = new QTreeWidgetItem(tvList, QStringList{option(group, QStringLiteral("title"))});
            folder->setData(0, KeyRole, QString(u'@' + QString::number(i)));
            folder->setData(0, TagRole, option(group, QStringLiteral("type")));
            folder->setData(0, PictureRole, QStringLiteral("folder"));
            folder->setIcon(0, prvPicture(QStringLiteral("folder")));
            const qint32 positions = countOf(option(group, QStringLiteral("count")));
            for (qint32 p = 1; p <= positions; ++p) {
                if (QTreeWidgetItem *node = prvPositionNode(cFile, i, p))
                    folder->addChild(node);
            }
            folder->setExpanded(true);
        }
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

QTreeWidgetItem *frmPaneRptMgr::prvPositionNode(PcuOption &cFile, qint32 nFolder, qint32 nPosition)
{
    const QString group = QStringLiteral("folder") + QString::number(nFolder);
    const PcuGeneralItemsPtr positions = cFile.GetGroupOptions(kSection, group);
    const PcuGeneralItemPtr position =
        positions ? positions->GetItemByName(QStringLiteral("id") + QString::number(nPosition)) : nullptr;
    if (!position) {
        // Recorded for whoever asks; the building goes on with the next position.
        m_cErr.SetError2(-1, QStringLiteral("指定报表配置项没有找到。"));
        return nullptr;
    }
    const QString reportId = position->Value();
    const PcuGeneralItemPtr report = m_cRptItems.GetItemByName(reportId);
    if (!report)
        return nullptr;
    const QString title = report->Value();
    const QString key = u'K' + fourDigits(nFolder) + fourDigits(nPosition) + report->Name();
    if (title.isEmpty() || report->Name().isEmpty())
        return nullptr;

    PcuGeneralItems options;
    const QString extra = position->ExtraValue();
    if (!extra.isEmpty()) {
        const PcuGeneralItemsPtr given = cFile.GetGroupOptions(kSection, extra);
        if (!given || given->Count() == 0) {
            m_cErr.SetError2(-1, QStringLiteral("指定报表命令选项“") + extra + QStringLiteral("”没有找到。"));
            return nullptr;
        }
        for (const PcuGeneralItemPtr &item : *given)
            options.AddItem(*item);
    }
    options.Add(QStringLiteral("rpt_id"), reportId);

    auto *node = new QTreeWidgetItem(QStringList{title});
    node->setData(0, KeyRole, key);
    node->setData(0, TagRole, phost::mduPELK::GenerateCmdXml(QStringLiteral("rpt.run"), &options));
    node->setData(0, PictureRole, report->TypeString());
    node->setIcon(0, prvPicture(report->TypeString()));
    return node;
}

void frmPaneRptMgr::RunNode(QTreeWidgetItem *cNode)
{
    if (!cNode)
        return;
    const QString key = cNode->data(0, KeyRole).toString();
    if (!key.startsWith(u'K'))
        return;
    const QString reportId = key.mid(kReportIdStart);
    if (reportId.isEmpty() || !m_cHost)
        return;
    // The host may close windows inside the command: only a guarded reference is kept across it.
    const QPointer<clsHostObj> host = m_cHost;
    const QPointer<frmPaneRptMgr> self = this;
    if (host->RunCmd(cNode->data(0, TagRole).toString()))
        return;
    if (!self)
        return;
    try {
        if (host)
            host->RaiseLastError();
    } catch (...) {
        m_cErr.SetError();
        m_cErr.ShowError();
    }
}
