// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocOpen.h"

#include "CaseDocOpenRules.h"

#include "Case2ThisUtils.h"
#include "ThisUtilsUi.h"
#include "mduPelk.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucCaseInput.h"

#include "XmlDocument.h"

#include <QtCore/QDate>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce5::ThisUtils;

namespace {

const QString kNoSuchDoc = QStringLiteral("输入的文档编号不存在。");
const QString kListFailed = QStringLiteral("读取文档列表出错。");

// The first data row's value of a column in a data XML.
QString firstValue(const QString &sDataXml, const QString &sColumn)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(sDataXml))
        return {};
    for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
            if (col.attribute(QStringLiteral("name")).compare(sColumn, Qt::CaseInsensitive) == 0)
                return col.attribute(QStringLiteral("value"));
        }
        return {};
    }
    return {};
}

} // namespace

frmCaseDocOpen::frmCaseDocOpen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmCaseDocOpen"));
    setWindowTitle(QStringLiteral("打开文档"));
    optDocID = new QRadioButton(QStringLiteral("输入文档编号："), this);
    optDocID->setObjectName(QStringLiteral("optDocID"));
    txtDocID = new QLineEdit(this);
    txtDocID->setObjectName(QStringLiteral("txtDocID"));
    txtDocID->installEventFilter(this);
    // "…" until the skin gives the finder its picture.
    cmdFind = new QPushButton(QStringLiteral("…"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    cmdFind->setToolTip(QStringLiteral("查找卷宗文档"));
    optCaseID = new QRadioButton(QStringLiteral("输入卷宗编号："), this);
    optCaseID->setObjectName(QStringLiteral("optCaseID"));
    pciCaseID = new PucCaseInput(this);
    pciCaseID->setObjectName(QStringLiteral("pciCaseID"));
    lblChargeEmp = EngineUtils::NamedLabel(this, "lblChargeEmp", QStringLiteral("指定文档作者："));
    icChargeEmp = new QComboBox(this);
    icChargeEmp->setObjectName(QStringLiteral("icChargeEmp"));
    icChargeEmp->installEventFilter(this);
    lblDocID = EngineUtils::NamedLabel(this, "lblDocID", QStringLiteral("选择文档："));
    icDocID = new QComboBox(this);
    icDocID->setObjectName(QStringLiteral("icDocID"));
    icDocID->setMinimumContentsLength(20);
    icDocID->installEventFilter(this);
    Frame1 = new QGroupBox(QStringLiteral("文档信息："), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtCaseInfo = new QPlainTextEdit(Frame1);
    txtCaseInfo->setObjectName(QStringLiteral("txtCaseInfo"));
    txtCaseInfo->setReadOnly(true);
    txtCaseInfo->setFrameShape(QFrame::NoFrame);
    txtCaseInfo->setMinimumHeight(110);
    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(txtCaseInfo);
    cmdActionPush = new QPushButton(QStringLiteral("其他操作"), this);
    cmdActionPush->setObjectName(QStringLiteral("cmdActionPush"));
    cmdOpenPush = new QPushButton(QStringLiteral("打开"), this);
    cmdOpenPush->setObjectName(QStringLiteral("cmdOpenPush"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdActionPush, cmdOpenPush, cmdCancel})
        b->setAutoDefault(false);
    // The hidden drop-down buttons that carry the two menus.
    cmdAction = new QToolButton(this);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->hide();
    cmdOpen = new QToolButton(this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen->hide();
    m_openMenu = new QMenu(this);
    m_openMenu->setObjectName(QStringLiteral("mnuOpen"));
    m_actionMenu = new QMenu(this);
    m_actionMenu->setObjectName(QStringLiteral("mnuAction"));
    cmdOpen->setMenu(m_openMenu);
    cmdAction->setMenu(m_actionMenu);

    auto *grid = new QGridLayout;
    grid->addWidget(optDocID, 0, 0);
    auto *number = new QHBoxLayout;
    number->addWidget(txtDocID, 1);
    number->addWidget(cmdFind);
    grid->addLayout(number, 0, 1);
    grid->addWidget(optCaseID, 1, 0);
    grid->addWidget(pciCaseID, 1, 1);
    grid->addWidget(lblChargeEmp, 2, 0, Qt::AlignRight);
    grid->addWidget(icChargeEmp, 2, 1);
    grid->addWidget(lblDocID, 3, 0, Qt::AlignRight);
    grid->addWidget(icDocID, 3, 1);
    grid->addWidget(Frame1, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdActionPush);
    buttons->addWidget(cmdOpenPush);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 300);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);
    QWidget *order[] = {optDocID, txtDocID, cmdFind, optCaseID, pciCaseID, icChargeEmp, icDocID, txtCaseInfo,
                        cmdActionPush, cmdOpenPush, cmdCancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(optDocID, &QRadioButton::clicked, this, [this] { SwitchMode(); });
    connect(optCaseID, &QRadioButton::clicked, this, [this] { SwitchMode(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(pciCaseID, &PucCaseInput::CaseDataChanged, this, [this](const QString &sCaseGUID, const QString &, const QString &) {
        m_caseGuid = sCaseGUID;
        LoadDocList();
    });
    connect(icChargeEmp, &QComboBox::activated, this, [this] {
        QString id;
        m_binder->ImageCombo_GetSelectedItemIDString(icChargeEmp, id);
        m_author = id;
        LoadDocList();
    });
    connect(icDocID, &QComboBox::activated, this, [this] { icDocID_Click(); });
    connect(cmdOpenPush, &QPushButton::clicked, this,
            [this] { m_openMenu->popup(cmdOpenPush->mapToGlobal(QPoint(0, cmdOpenPush->height()))); });
    connect(cmdActionPush, &QPushButton::clicked, this,
            [this] { m_actionMenu->popup(cmdActionPush->mapToGlobal(QPoint(0, cmdActionPush->height()))); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        hide();
    });
    for (QMenu *menu : {m_openMenu, m_actionMenu})
        connect(menu, &QMenu::triggered, this, [this](QAction *action) { MenuChosen(action->data().toString()); });
}

frmCaseDocOpen::~frmCaseDocOpen()
{
    Unload();
}

void frmCaseDocOpen::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_engine = nullptr;
    m_lookup = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object) && object)
        m_engine = object;
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object) && object)
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    m_author = cIHostObj->GetCurrentEmpGUID();
}

void frmCaseDocOpen::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_host)
        m_registered = m_host->RegisterSkinClient(this);
    pciCaseID->SetHostObj(m_host);
    QString emps;
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), emps) && m_binder->LoadXml(emps))
        m_binder->ImageCombo_LoadData(icChargeEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));
    icChargeEmp->setCurrentIndex(-1);
    m_binder->ImageCombo_SelectItemByIDString(icChargeEmp, m_author);
    const auto entry = [](QMenu *menu, const char *key, const QString &caption) {
        menu->addAction(caption)->setData(QLatin1String(key));
    };
    entry(m_openMenu, "EDIT", QStringLiteral("修改文档"));
    entry(m_openMenu, "VIEW", QStringLiteral("查看文档"));
    m_openMenu->addSeparator();
    entry(m_openMenu, "RUN", QStringLiteral("用外部程序打开文档"));
    entry(m_actionMenu, "OPENCASE", QStringLiteral("打开文档所属卷宗"));
    entry(m_actionMenu, "APPR", QStringLiteral("审批文档"));
    m_actionMenu->addSeparator();
    entry(m_actionMenu, "APPRLOG", QStringLiteral("查看文档审批记录"));
    txtDocID->setText(QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0'));
    optDocID->setChecked(true);
    SwitchMode();
}

void frmCaseDocOpen::Unload()
{
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
    m_registered = false;
}

void frmCaseDocOpen::ShowModal(QWidget *OwnerForm)
{
    Load();
    m_inputOK = false;
    EngineUtils::PositionForm(this, OwnerForm);
    exec();
}

bool frmCaseDocOpen::GetForwardCmd(QString &sCmdString)
{
    sCmdString = m_forward;
    return true;
}

void frmCaseDocOpen::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pciCaseID->ApplySkin(cINewSkin);
    const std::pair<QAbstractButton *, const char *> icons[] = {
        {cmdFind, "btn.find.gif"}, {cmdCancel, "btn.cancel.gif"}, {cmdOpenPush, "btn.ok.gif"}};
    for (const auto &[button, name] : icons) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(name), QStringLiteral("@pic"));
        if (icon.isNull())
            continue;
        button->setIcon(icon);
        if (button == cmdFind)
            cmdFind->setText(QString());
    }
}

void frmCaseDocOpen::SwitchMode()
{
    const bool byNumber = optDocID->isChecked();
    txtDocID->setEnabled(byNumber);
    cmdFind->setEnabled(byNumber);
    for (QWidget *w : {static_cast<QWidget *>(pciCaseID), static_cast<QWidget *>(lblChargeEmp),
                       static_cast<QWidget *>(icChargeEmp), static_cast<QWidget *>(lblDocID),
                       static_cast<QWidget *>(icDocID)})
        w->setEnabled(!byNumber);
    ShowDocInfo({}, false);
}

bool frmCaseDocOpen::GetDocInfo(const QString &sGUID, const QString &sID, PcuGeneralItems &cRow)
{
    if (sGUID.isEmpty() && sID.isEmpty())
        return false;
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    if (!engine || !m_host)
        return false;
    PcuGeneralItems params;
    params.Add(QStringLiteral("empguid"), m_host->GetCurrentEmpGUID());
    if (!sGUID.isEmpty())
        params.Add(QStringLiteral("guid"), sGUID);
    else
        params.Add(QStringLiteral("id"), sID);
    QString rowXml;
    if (!engine->SimpleGetDataItem(sGUID.isEmpty() ? QStringLiteral("case.getcasedocinfobyid")
                                                   : QStringLiteral("case.getcasedocinfobyguid"),
                                   &params, rowXml, true)) {
        const QString error = engine->GetLastError();
        if (!error.isEmpty())
            EngineUtils::ShowErrorMsg(error);
        return false;
    }
    return !rowXml.isEmpty() && cRow.Parse(rowXml);
}

void frmCaseDocOpen::TakeDoc(const PcuGeneralItems &cRow)
{
    m_docGuid = cRow.GetItemValueByName(QStringLiteral("_guid_"));
    m_infoRow.clear();
    cRow.Save(m_infoRow, QStringLiteral("row"), QStringLiteral("col"));
}

void frmCaseDocOpen::txtDocID_LostFocus()
{
    if (!txtDocID->isEnabled())
        return;
    const QString typed = txtDocID->text().trimmed();
    QString message;
    if (typed.size() >= 12) {
        PcuGeneralItems row;
        if (GetDocInfo({}, typed, row)) {
            TakeDoc(row);
            txtDocID->setText(row.GetItemValueByName(QStringLiteral("doc_id")));
        } else {
            m_docGuid.clear();
            m_infoRow.clear();
            message = kNoSuchDoc;
        }
    }
    ShowDocInfo(message, !message.isEmpty());
}

void frmCaseDocOpen::cmdFind_Click()
{
    if (!m_host)
        return;
    PcuGeneralItems options;
    options.Add(QStringLiteral("data"), txtDocID->text().trimmed(), QStringLiteral("data"));
    options.Add(QStringLiteral("field"), QStringLiteral("id"), QStringLiteral("data"));
    QVariant result;
    if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("case.docfind"), &options), &result, this)) {
        EngineUtils::ShowErrorMsg(m_host->GetLastError());
        return;
    }
    const QString number = firstValue(result.toString(), QStringLiteral("doc_id"));
    if (number.isEmpty())
        return;
    txtDocID->setText(number);
    txtDocID_LostFocus();
}

void frmCaseDocOpen::LoadDocList()
{
    icDocID->clear();
    QString listXml;
    if (!m_caseGuid.isEmpty() && !m_author.isEmpty()) {
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), m_caseGuid);
        params.Add(QStringLiteral("createempguid"), m_author);
        params.Add(QStringLiteral("empguid"), m_host ? m_host->GetCurrentEmpGUID() : QString());
        if (!engine || !engine->SimpleGetDataItem(QStringLiteral("case.getcasedoclistcreatedby"), &params, listXml, false)) {
            if (engine && !engine->GetLastError().isEmpty())
                EngineUtils::ShowErrorMsg(engine->GetLastError());
            EngineUtils::ShowErrorMsg(kListFailed);
            return;
        }
    }
    if (!listXml.isEmpty() && m_binder->LoadXml(listXml))
        m_binder->ImageCombo_LoadData(icDocID, QStringLiteral("_guid_"), QStringLiteral("doc_id"),
                                      QStringLiteral("doc_title"), QStringLiteral("doc_file_type"));
    if (icDocID->count() > 0 && icDocID->currentIndex() < 0)
        icDocID->setCurrentIndex(0);
    icDocID_Click();
}

void frmCaseDocOpen::icDocID_Click()
{
    QString id;
    if (icDocID->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(icDocID, id);
    m_docGuid.clear();
    m_infoRow.clear();
    PcuGeneralItems row;
    if (!id.isEmpty() && GetDocInfo(id, {}, row))
        TakeDoc(row);
    ShowDocInfo({}, false);
}

void frmCaseDocOpen::ShowDocInfo(const QString &sMsg, bool bIsError)
{
    CaseDocOpenRules::DocState state;
    if (!m_docGuid.isEmpty()) {
        PcuGeneralItems row;
        row.Parse(m_infoRow);
        bool editable = false;
        bool record = false;
        const QString fileType =
            QString::number(EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("doc_file_type")), 0));
        if (m_lookup) {
            if (const PcuGeneralItemsPtr type = m_lookup->QueryLookupDataRowData(QStringLiteral("s_s_doc_file_type"),
                                                                                 QStringLiteral("_type_"), fileType)) {
                editable = EngineUtils::StrToLong(type->GetItemValueByName(QStringLiteral("editable_flag")), 0) != 0;
                record = EngineUtils::StrToLong(type->GetItemValueByName(QStringLiteral("rml_fmt_flag")), 0) != 0;
            }
        }
        state = CaseDocOpenRules::StateOf(&row, editable, record);
        txtCaseInfo->setPlainText(CaseDocOpenRules::InfoText(row));
    } else {
        txtCaseInfo->setPlainText(sMsg);
    }
    QPalette palette = txtCaseInfo->palette();
    palette.setColor(QPalette::Text, bIsError ? QColor(255, 0, 0) : palette.color(QPalette::WindowText));
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    txtCaseInfo->setPalette(palette);
    const CaseDocOpenRules::Enabled on = CaseDocOpenRules::EnableTable(state);
    cmdOpen->setEnabled(on.open);
    cmdAction->setEnabled(on.action);
    const std::pair<const char *, bool> entries[] = {{"EDIT", on.edit}, {"VIEW", on.view}, {"RUN", on.run},
                                                      {"APPRLOG", on.apprLog}, {"APPR", on.appr},
                                                      {"OPENCASE", on.openCase}};
    for (QMenu *menu : {m_openMenu, m_actionMenu}) {
        for (QAction *action : menu->actions()) {
            for (const auto &[key, enabled] : entries) {
                if (action->data().toString() == QLatin1String(key))
                    action->setEnabled(enabled);
            }
        }
    }
}

void frmCaseDocOpen::MenuChosen(const QString &sKey)
{
    PcuGeneralItems row;
    if (!m_infoRow.isEmpty())
        row.Parse(m_infoRow);
    const QString caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    QString forward;
    if (sKey == u"RUN") {
        // The file first, as a temp file of the host; then the host opens it if it is a document.
        if (!m_host || m_docGuid.isEmpty())
            return;
        QVariant result;
        if (!m_host->RunCmd(CaseDocOpenRules::DownloadCommand(m_docGuid), &result, this)) {
            EngineUtils::ShowErrorMsg(m_host->GetLastError());
            return;
        }
        PcuGeneralItems answer;
        answer.Parse(result.toString());
        const QString file = answer.GetItemValueByName(QStringLiteral("file"));
        if (file.isEmpty())
            return;
        forward = CaseDocOpenRules::RunCommand(file);
    } else {
        forward = CaseDocOpenRules::ForwardCmd(sKey, m_docGuid, caseGuid);
    }
    if (forward.isEmpty())
        return;
    m_forward = forward;
    m_inputOK = true;
    hide();
}

bool frmCaseDocOpen::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && watched == txtDocID) {
        txtDocID->selectAll();
    } else if (type == QEvent::FocusOut && watched == txtDocID) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtDocID_LostFocus();
    } else if (type == QEvent::KeyPress) {
        const std::optional<qint32> code = EngineUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        const bool enter = code && *code == 13;
        const bool lineFeed = code && *code == 10;
        if ((watched == txtDocID && (enter || lineFeed)) || ((watched == icChargeEmp || watched == icDocID) && enter)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
