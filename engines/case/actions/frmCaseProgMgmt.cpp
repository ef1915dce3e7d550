// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseProgMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PucDataList.h"
#include "PucListView.h"

#include "ThisUtils.h"
#include "SkinClientUtils.h"
#include "mduPelk.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The date column is wider than the 100 it was laid out for: a date with its time fits in 140.
const QString kColumns = QStringLiteral(
    "<def>"
    "<col field='_guid_' caption='' capalign='c' align='l' width='4' visible='0' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='create_time' caption='' capalign='c' align='l' width='0' visible='0' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='update_time' caption='' capalign='c' align='c' width='0' visible='1' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='content' caption='' capalign='c' align='l' width='0' visible='0' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='prog_time' caption='日　期' capalign='c' align='l' width='140' visible='1' selectable='0' "
    "removable='0' resizable='0' editable='0' sortable='0'/>"
    "<col field='title' caption='标 题' capalign='c' align='l' width='200' visible='1' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='extraperson' caption='参与人员' capalign='c' align='l' width='240' visible='1' selectable='0' "
    "removable='0' resizable='0' editable='0' sortable='0'/>"
    "</def>");

QPushButton *button(QWidget *parent, const char *sName, const QString &sText)
{
    auto *b = new QPushButton(sText, parent);
    b->setObjectName(QLatin1String(sName));
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

} // namespace

frmCaseProgMgmt::frmCaseProgMgmt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCaseProgMgmt"));
    setWindowTitle(QStringLiteral("卷宗进展"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *label3 = new QLabel(QStringLiteral("卷宗编号："), this);
    label3->setObjectName(QStringLiteral("Label3"));
    icCaseID = new QComboBox(this);
    icCaseID->setObjectName(QStringLiteral("icCaseID"));
    icCaseID->setEditable(true);
    icCaseID->lineEdit()->setReadOnly(true);
    auto *label1 = new QLabel(QStringLiteral("进展记录："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    pdlLog = new PucDataList(this);
    pdlLog->setObjectName(QStringLiteral("pdlLog"));
    pdlLog->setMinimumSize(610, 300);
    cmdNew = button(this, "cmdNew", QStringLiteral("新建"));
    cmdUpdate = button(this, "cmdUpdate", QStringLiteral("修改"));
    cmdView = button(this, "cmdView", QStringLiteral("查看"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("删除"));
    cmdExit = button(this, "cmdExit", QStringLiteral("关闭"));

    auto *head = new QHBoxLayout;
    head->addWidget(label3);
    head->addWidget(icCaseID, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdNew, cmdUpdate, cmdView, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(label1);
    layout->addWidget(pdlLog, 1);
    layout->addLayout(buttons);
    QWidget *order[] = {pdlLog, icCaseID, cmdNew, cmdUpdate, cmdView, cmdDelete, cmdExit};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdNew, &QPushButton::clicked, this, [this] {
        m_mode = PCU_DIOPMODE_NEW;
        RunCommand(QStringLiteral("case.prog.new"), {{QStringLiteral("case_guid"), m_caseGuid},
                                                     {QStringLiteral("mode"), QString::number(m_mode)}});
    });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] {
        RunAction(PCU_DIOPMODE_EDIT, QStringLiteral("case.prog.new"), QStringLiteral("请先从列表中选择要修改的进展。"), false);
    });
    connect(cmdView, &QPushButton::clicked, this, [this] {
        RunAction(PCU_DIOPMODE_VIEW, QStringLiteral("case.prog.view"), QStringLiteral("请先从列表中选择要查看的进展。"), false);
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        RunAction(PCU_DIOPMODE_VIEW, QStringLiteral("case.prog.delete"), QStringLiteral("请先从列表中选择要删除的进展。"),
                  true);
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
    // The row double-clicked, which need not be the focused one.
    connect(pdlLog, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        RunAction(PCU_DIOPMODE_VIEW, QStringLiteral("case.prog.view"), QStringLiteral("请先从列表中选择要查看的进展。"), false,
                  sKey);
    });
}

frmCaseProgMgmt::~frmCaseProgMgmt()
{
    Unload();
}

void frmCaseProgMgmt::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    m_caseGuid = options.GetItemValueByName(QStringLiteral("case_guid"));
    m_caseId = options.GetItemValueByName(QStringLiteral("case_id"));
}

void frmCaseProgMgmt::SetDataChangeListener(DataChangeListener *cDCListener)
{
    if (m_cDCListener)
        disconnect(m_cDCListener, nullptr, this, nullptr);
    m_cDCListener = cDCListener;
    if (m_cDCListener)
        connect(m_cDCListener, &DataChangeListener::DataAdded, this, [this] {
            LoadList();
            ShowList();
        });
}

void frmCaseProgMgmt::EnsureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    InitControls();
    LoadList();
}

void frmCaseProgMgmt::InitControls()
{
    if (!pdlLog->InitializeList(kColumns, QStringLiteral("_guid_"), QStringLiteral("content")))
        ThisUtils::ShowErrorMsg(pdlLog->GetLastError());
    pdlLog->SetUseOddRowColor(false);
    pdlLog->SetBorderStyle(2);
    pdlLog->SetMultipleSelection(false);
    pdlLog->SetEmptyText(QStringLiteral("无进展记录"));
}

void frmCaseProgMgmt::LoadList()
{
    QString caseGuid = m_caseGuid;
    QString listXml;
    QString error;
    if (m_events)
        m_events->RetrieveCaseProgInfoListAction(caseGuid, listXml, error);
    else
        error = QStringLiteral("对象变量或 With 块变量未设置");
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        return;
    }
    m_listXml = listXml;
    icCaseID->setEditText(m_caseId);
}

void frmCaseProgMgmt::ShowList()
{
    pdlLog->LoadWellFormatData(m_listXml);
}

bool frmCaseProgMgmt::SetData(const QString &sDataXml)
{
    EnsureLoaded();
    PcuGeneralItems row;
    QString parseError;
    if (!row.Parse(sDataXml, false, {}, &parseError)) {
        ThisUtils::ShowErrorMsg(parseError);
        return false;
    }
    if (row.GetItemByName(QStringLiteral("case_guid")))
        m_caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    ShowList();
    return true;
}

void frmCaseProgMgmt::RunAction(qint32 nMode, const QString &sCmdName, const QString &sMissing, bool bDelete,
                                const QString &sKey)
{
    m_mode = nMode;
    QString key = sKey;
    if (key.isEmpty())
        pdlLog->GetFocusedDataItemKey(key);
    if (key.isEmpty()) {
        ThisUtils::ShowErrorMsg(sMissing);
        return;
    }
    if (bDelete) {
        pelk::MessageRequest question;
        question.icon = pelk::MessageIcon::Warning;
        question.text = QStringLiteral("确定删除进展");
        question.title = QStringLiteral("删除进展");
        question.buttons = pelk::MessageButtons::YesNo;
        question.defaultButton = 1;
        if (pelk::showMessage(question) != pelk::MessageAnswer::Yes)
            return;
        RunCommand(sCmdName, {{QStringLiteral("case_guid"), m_caseGuid}, {QStringLiteral("progguid"), key}});
        return;
    }
    RunCommand(sCmdName, {{QStringLiteral("case_guid"), m_caseGuid},
                          {QStringLiteral("mode"), QString::number(m_mode)},
                          {QStringLiteral("progguid"), key}});
}

void frmCaseProgMgmt::RunCommand(const QString &sCmdName, const QList<std::pair<QString, QString>> &cOptions)
{
    try {
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems options;
        for (const auto &[name, value] : cOptions)
            options.Add(name, value);
        const QString cmdXml = mduPelk::GenerateCmdXml(sCmdName, &options);
        if (!m_host->RunCmd(cmdXml, nullptr, nullptr))
            m_host->RaiseLastError();
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmCaseProgMgmt::showEvent(QShowEvent *event)
{
    EnsureLoaded();
    QDialog::showEvent(event);
}

void frmCaseProgMgmt::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmCaseProgMgmt::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pdlLog->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdNew, "btn.add.gif"}, {cmdUpdate, "btn.edit.gif"},
        {cmdDelete, "btn.delete.gif"}, {cmdView, "btn.view.gif"}, {cmdExit, "btn.close.gif"}});
}
