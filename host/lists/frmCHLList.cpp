// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLList.h"

#include "CaseDocPage.h"
#include "CaseDocRules.h"
#include "CaseItemTabPage.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "HostXmlUtils.h"
#include "frmMgmtFrame.h"

#include "IPelkCmdProcess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuCommand.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PelkGuard.h"

#include "PucCaseList.h"
#include "PucContactList.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucMenuButton.h"
#include "PucSkinUtils.h"

#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

namespace rules = phost::ListWindowRules;
using phost::mgmt::canPress;

// The layout floor and the designed button size; the frame's margins are one pixel.
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;
constexpr QSize kButton(74, 23);

// expandedTo takes the larger width and the larger height separately: a hint of 90 x 20 gives 90 x
// 23. Long captions therefore fit, and prvLayout places the buttons by these sizes instead of the
// constant.
QPushButton *button(const QString &sName, const QString &sText, QWidget *parent)
{
    QPushButton *b = phost::mgmt::button(sName, sText, parent);
    b->resize(kButton.expandedTo(b->sizeHint()));
    return b;
}

// An empty key is refused first because separators are stored with an empty key and would
// otherwise match. The pointer returned refers into cButton and is valid only as long as that is.
const rules::MenuEntry *entryOf(const rules::ActionButton &cButton, const QString &sKey)
{
    if (sKey.isEmpty())
        return nullptr;
    for (const rules::MenuEntry &entry : cButton.cMenu) {
        if (entry.sKey.compare(sKey, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

// Reads the item "file" from the answer of a download command; prvDocAction uses it for the
// finished message and to build the mail command.
QString answeredFile(const QVariant &vResult)
{
    PcuGeneralItems items;
    items.Parse(vResult.toString());
    return items.GetItemValueByName(QStringLiteral("file"));
}

} // namespace

// Only creates controls from the configuration; the host is not needed yet. SetHostObj comes
// before Load, since Load hands the lookup manager to the list and registers for skins with the
// host, and Load comes before rows are set, since it defines the list's columns.
frmCHLList::frmCHLList(rules::Kind eKind, QWidget *parent) : QWidget(parent), m_config(rules::Config(eKind))
{
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName(), m_config.sClassName);
    setObjectName(m_config.sClassName);
    setWindowTitle(m_config.sCaption);
    prvBuildControls();
}

// Covers a window destroyed without a close event. After closeEvent the call returns at once, as
// m_bUnloaded is already set.
frmCHLList::~frmCHLList()
{
    prvFormUnload();
}

void frmCHLList::prvBuildControls()
{
    switch (m_config.eList) {
    case rules::ListType::Data:
        // Only this branch sets m_cDataList; the other methods test it to tell a data list from a
        // contact or case list.
        pdlList = m_cDataList = new PucDataList(this);
        // Icon cells are computed from value columns, so a changed item needs them computed again.
        connect(m_cDataList, &PucDataList::DataItemChanged, this, [this] { prvUpdateIcons(); });
        break;
    case rules::ListType::Contact:
        pdlList = new PucContactList(this);
        break;
    case rules::ListType::Case:
        pdlList = new PucCaseList(this);
        break;
    }
    pdlList->setObjectName(QStringLiteral("pdlList"));
    cmdFind = button(QStringLiteral("cmdFind"), QStringLiteral("查找"), this);
    // A kind without a find command (the documents) keeps the button hidden, and nothing shows it.
    cmdFind->setHidden(m_config.sFindCommand.isEmpty());
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("关闭"), this);

    for (const rules::ActionButton &config : m_config.cButtons) {
        QPushButton *push = button(config.sName, config.sCaption, this);
        // Kept in the same order as m_config.cButtons: SetSkin pairs the two by index, so nothing
        // else may be added to this list.
        m_cButtons.append(push);
        if (config.sMenuName.isEmpty()) {
            // The capture refers to the element in m_config.cButtons, not to the loop variable, so
            // it stays valid after the loop as long as that vector is not changed.
            connect(push, &QPushButton::clicked, this, [this, &config] { cmdButton_Click(config); });
            continue;
        }
        // The menu's holder, never shown: the push button drops its menu down.
        auto *menu = new PucMenuButton(config.sCaption, this);
        menu->setObjectName(config.sMenuName);
        menu->hide();
        for (const rules::MenuEntry &entry : config.cMenu)
            menu->AddItem(entry.sKey, entry.sCaption);
        // Keyed by the push button's name, not the menu's own, because layout, enabling and tab
        // order all start from the push button.
        m_cMenus.insert(config.sName, menu);
        // The menu opens at the lower left corner of the push button, converted to screen
        // coordinates. The row is not checked here but when an entry is chosen.
        connect(push, &QPushButton::clicked, menu, [menu, push] {
            if (canPress(push))
                menu->DropDown(push->mapToGlobal(QPoint(0, push->height())));
        });
        connect(menu, &PucMenuButton::ItemClicked, this,
                [this, &config](const QString &sKey, qint32) { cmdMenu_ItemClick(config, sKey); });
    }

    // Tab order: the list, find, the kind's buttons left to right, close.
    QWidget *previous = pdlList;
    const auto chain = [&previous](QWidget *next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    chain(cmdFind);
    // The buttons are stored from right to left, so walking backwards makes Tab go left to right:
    // index 2, 1, 0 for the documents. The index type is signed, which lets the loop end at -1.
    for (qsizetype i = m_cButtons.size() - 1; i >= 0; --i) {
        chain(m_cButtons[i]);
        if (PucMenuButton *menu = m_cMenus.value(m_cButtons[i]->objectName()))
            chain(menu);
    }
    chain(cmdCancel);

    connect(pdlList, &PucListControl::SelectionChanged, this, [this] { prvUpdateButtons(); });
    connect(pdlList, &PucListControl::RowDblClick, this,
            [this](const QString &sKey, const QString &, const QString &) { pdlList_RowDblClick(sKey); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    // Inside an MDI frame the frame is closed, and it closes this widget in turn, so closeEvent
    // still runs. Without a frame the widget closes itself.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    });
}

void frmCHLList::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
    // Cleared before the query, so the manager of an earlier host is not kept when the new host is
    // null or offers none.
    m_cLookupDataMgr = nullptr;
    if (!cHostObj)
        return;
    QObject *object = nullptr;
    if (cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
}

bool frmCHLList::Load()
{
    // Set before the work begins, so that a Load failing half way is still tidied up;
    // prvFormUnload does nothing for a window that was never loaded.
    m_bLoaded = true;
    return pelk::guard(m_cErr, false, [&] {
        prvSetUpList();
        if (m_cHostObj) {
            // The host applies its current skin at once.
            if (!m_cHostObj->RegisterSkinClient(this))
                m_cHostObj->RaiseLastError();
            // Tells prvFormUnload that there is a registration to take back.
            m_bSkinRegistered = true;
        }
        // The buttons are created enabled; this disables the kind's buttons while no row has the
        // focus.
        prvUpdateButtons();
        return true;
    });
}

void frmCHLList::prvSetUpList()
{
    if (m_cDataList) {
        // "_guid_" is the key column, so the focused key read later is the guid that the commands
        // send.
        if (!m_cDataList->InitializeList(m_config.sColumns, QStringLiteral("_guid_")))
            m_cDataList->RaiseLastError();
    }
    pdlList->SetLookupDataMgr(m_cLookupDataMgr.data());
    pdlList->SetBorderStyle(2);
    // Runs after the columns are defined and the lookup manager is handed over, as it names one of
    // those columns and a lookup list.
    if (m_cDataList && !m_config.sTypeColumn.isEmpty())
        m_cDataList->LoadColumnConstraints(m_config.sTypeColumn, QStringLiteral("s_s_doc_type"),
                                           QStringLiteral("_type_"), QStringLiteral("_name_"));
    // Contact and case lists are limited to one row; a data list keeps the control's own setting.
    if (!m_cDataList)
        pdlList->SetMultipleSelection(false);
    if (auto *cases = qobject_cast<PucCaseList *>(pdlList))
        cases->SetEnableRowContextMenu(m_config.bRowContextMenu);
    pdlList->SetEmptyText(m_config.sEmptyText);
}

void frmCHLList::SetOptions(const QString &sOptionsXml)
{
    const rules::Options options = rules::ReadOptions(sOptionsXml);
    if (options.sTitle)
        setWindowTitle(*options.sTitle);
    // An option that is not given leaves the present value alone, so options with only a title do
    // not reset an earlier "deletefile".
    if (options.bDeleteFile)
        m_bDeleteFile = *options.bDeleteFile;
}

// Checks the name, the file, its format and its first data block in turn, each with its own
// message. m_sDataFile changes only after the rows were shown; NotifyRefresh relies on this to
// keep the old file when the new one fails.
bool frmCHLList::SetDataFile(const QString &sFileName)
{
    m_cErr.Clear();
    try {
        if (sFileName.isEmpty())
            throw phost::internalError(QStringLiteral("没有指定查找结果数据文件。"));
        if (!QFileInfo(sFileName).isFile())
            throw phost::internalError(QStringLiteral("查找结果数据文件不存在：") + sFileName);
        PcuDataset dataset;
        if (!dataset.ParseFile(sFileName))
            throw phost::internalError(QStringLiteral("查找结果数据文件的格式无效：") + sFileName);
        QString data;
        // Takes the block by position, whatever its name, whereas a find answer is searched for
        // the block "result".
        if (!dataset.GetDataByIndex(1, data))
            throw phost::internalError(QStringLiteral("查找结果数据文件中没有数据：") + sFileName);
        // SetData has already shown its error, so a plain return avoids a second message.
        if (!SetData(data))
            return false;
        m_sDataFile = sFileName;
        return true;
    } catch (...) {
        m_cErr.SetError();
        phost::ThisUtils::ShowErrorMsg(m_cErr.GetErrorMsg());
        return false;
    }
}

bool frmCHLList::SetData(const QString &sDataListXml)
{
    m_cErr.Clear();
    try {
        // Read while the old rows are still loaded, then passed to the load along with the new
        // data.
        const QString key = prvFocusedKey();
        if (!pdlList->LoadWellFormatData(sDataListXml, key))
            pdlList->RaiseLastError();
        // The load may change which row has the focus, so the button states are worked out again.
        prvUpdateButtons();
        return true;
    } catch (...) {
        m_cErr.SetError();
        phost::ThisUtils::ShowErrorMsg(m_cErr.GetErrorMsg());
        return false;
    }
}

void frmCHLList::RaiseLastError()
{
    m_cErr.Raise();
}

QString frmCHLList::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

// The list holds no child form: this call accepts one and ignores it, and ChildForm and
// ReleaseChildForm answer null.
bool frmCHLList::SetChildForm(IPelkChildForm *, QWidget *)
{
    return true;
}

ENUM_HOST_MODE frmCHLList::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *frmCHLList::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *frmCHLList::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

bool frmCHLList::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_cProcess = cProc;
    // The same object seen as a QObject; null for a null pointer or a process that is no QObject,
    // and prvFormUnload then does not call CloseProcess.
    m_cProcessObject = dynamic_cast<QObject *>(cProc);
    return true;
}

bool frmCHLList::NotifyRefresh(const QString &sParams, bool &, QWidget *)
{
    const QString file = PcuCommand::Parse(sParams).Option(QStringLiteral("file"));
    // Copied before SetDataFile overwrites the member; otherwise the replaced file could no longer
    // be named. The method answers true even when loading fails, as the user has already seen the
    // message.
    const QString old = m_sDataFile;
    // The same file is read again, never deleted; another one replaces the old file only once its
    // rows showed, so a file that cannot be read leaves the window as it was.
    if (!SetDataFile(file) || file == old)
        return true;
    if (rules::MayDeleteDataFile(m_bDeleteFile, old))
        phost::ThisUtils::DeleteFile(old);
    return true;
}

void frmCHLList::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pdlList->ApplySkin(cINewSkin);
    // An icon the new skin lacks leaves the button with the picture it had.
    const auto picture = [cINewSkin](QPushButton *b, const QString &sIconID) {
        const QIcon icon = cINewSkin->GetSmallIcon(sIconID, QStringLiteral("@pic"));
        if (!icon.isNull())
            b->setIcon(icon);
    };
    picture(cmdFind, QStringLiteral("btn.find.gif"));
    picture(cmdCancel, QStringLiteral("btn.cancel.gif"));
    for (qsizetype i = 0; i < m_cButtons.size(); ++i)
        picture(m_cButtons[i], m_config.cButtons[size_t(i)].sIconID);

    PucListView *grid = pdlList->DataListControl();
    // The grid is emptied first, since an id missing from the new skin would otherwise keep the
    // old skin's icon. Kinds that list no icons of their own leave the grid's icons untouched.
    if (grid && (m_config.bFileTypeIcons || !m_config.cFixedIcons.empty())) {
        grid->RemoveAllIcons();
        grid->SetIconMaskColor(cINewSkin->SmallIconMaskColor());
        if (m_config.bFileTypeIcons)
            prvAddFileTypeIcons(cINewSkin);
        for (const rules::FixedIcon &fixed : m_config.cFixedIcons) {
            const QIcon icon = cINewSkin->GetSmallIcon(fixed.sIconID);
            if (!icon.isNull())
                grid->SetIcon(fixed.nID, icon);
        }
    }
    QString strip;
    // The strip replaces the grid's icons altogether, so a kind that combined it with file-type or
    // fixed icons would lose those. If the skin names no strip, the present icons stay.
    if (grid && !m_config.cStripIconIDs.isEmpty() &&
        cINewSkin->GetOption(QStringLiteral("main"), QStringLiteral("mgmt"), QStringLiteral("matmgmticon"), strip) &&
        !strip.isEmpty()) {
        grid->RemoveAllIcons();
        grid->SetIconMaskColor(cINewSkin->SmallIconMaskColor());
        PucSkinUtils::AddPictureStrip(grid, cINewSkin->GetDataFileFullName(strip), m_config.cStripIconIDs);
    }
    // Comes after the icons are registered, so that the cells are assigned while the grid holds
    // the new set.
    prvUpdateIcons();
    phost::XmlUtils::ApplyColorSet(cINewSkin, this);
}

void frmCHLList::prvAddFileTypeIcons(IPelkSkin *cSkin)
{
    QString types;
    // Without the lookup manager or its list the file-type icons are simply left out; the fixed
    // icons are still added by SetSkin.
    if (!m_cLookupDataMgr || !m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), types,
                                                                 QStringLiteral("_type_"), true, true))
        return;
    PucListView *grid = pdlList->DataListControl();
    for (const rules::FileTypeIcon &type : rules::FileTypeIcons(types)) {
        const QIcon icon = cSkin->GetSmallIcon(type.sIconID);
        if (!icon.isNull())
            grid->SetIcon(type.nID, icon);
    }
}

void frmCHLList::prvUpdateIcons()
{
    if (!m_cDataList)
        return;
    for (const rules::IconColumn &column : m_config.cIconColumns)
        m_cDataList->UpdateDataListIcon(column.sIconField, column.sValueField, column.nBase);
}

// Find and close are not in m_cButtons and so stay usable without a row. The hidden menu button
// follows its push button's state.
void frmCHLList::prvUpdateButtons()
{
    const bool focused = !prvFocusedKey().isEmpty();
    for (QPushButton *b : m_cButtons) {
        b->setEnabled(focused);
        if (PucMenuButton *menu = m_cMenus.value(b->objectName()))
            menu->setEnabled(focused);
    }
}

QString frmCHLList::prvFocusedKey(QString *sRowXml) const
{
    return phost::mgmt::focusedKey(pdlList, sRowXml);
}

// Actions of the buttons and menus run through here because an exception must not leave a Qt slot.
// The error is stored in m_cErr and shown, unless its text is empty.
void frmCHLList::prvAct(const std::function<void()> &cAction)
{
    try {
        cAction();
    } catch (...) {
        m_cErr.SetError();
        const QString error = m_cErr.GetErrorMsg();
        if (!error.isEmpty())
            phost::ThisUtils::ShowErrorMsg(error);
    }
}

void frmCHLList::prvRunCmd(const QString &sCmdName, const PcuGeneralItems *cOptions, QVariant *vResult)
{
    if (!m_cHostObj)
        throw phost::objectNotSet();
    if (!m_cHostObj->RunCmd(phost::mduPELK::GenerateCmdXml(sCmdName, cOptions), vResult)) {
        m_cHostObj->RaiseLastError();
        // Ends the action even if RaiseLastError returns without throwing, so that no caller goes
        // on as if the command had worked.
        throw phost::internalError(m_cHostObj->GetLastError());
    }
}

void frmCHLList::cmdFind_Click()
{
    if (!canPress(cmdFind) || m_config.sFindCommand.isEmpty())
        return;
    prvAct([this] {
        QVariant result;
        prvRunCmd(m_config.sFindCommand, nullptr, &result);
        const QString answer = result.toString();
        // An empty answer: the search was cancelled.
        if (answer.isEmpty())
            return;
        // The return value is not needed: SetData reports its own failure.
        SetData(rules::FindResultData(answer));
    });
}

void frmCHLList::cmdButton_Click(const rules::ActionButton &cButton)
{
    // The button is looked up by name because the double click comes here too, without having
    // pressed it. A hidden or disabled button then ends the action silently.
    if (cButton.bOnlyWhenEnabled) {
        const QPushButton *b = findChild<QPushButton *>(cButton.sName);
        if (!b || !canPress(b))
            return;
    }
    prvAct([&] {
        const QString key = prvFocusedKey();
        if (key.isEmpty()) {
            // Without a focused row the kind decides: no text means a silent end, otherwise the
            // text is thrown and prvAct shows it.
            if (cButton.sNoRowText.isEmpty())
                return;
            throw phost::internalError(cButton.sNoRowText);
        }
        PcuGeneralItems options;
        options.Add(QStringLiteral("guid"), key);
        prvRunCmd(cButton.sCommand, &options);
    });
}

void frmCHLList::cmdMenu_ItemClick(const rules::ActionButton &cButton, const QString &sKey)
{
    prvAct([&] {
        QString row;
        // Key and row XML come from one call, so both describe the same row.
        const QString key = prvFocusedKey(&row);
        if (key.isEmpty())
            throw phost::internalError(cButton.sNoRowText);
        const rules::MenuEntry *entry = entryOf(cButton, sKey);
        // An unknown key or an entry without a command ends silently.
        if (!entry || entry->sCommand.isEmpty())
            return;
        PcuGeneralItems options;
        if (m_config.eKind == rules::Kind::Doc) {
            prvDocAction(entry->sKey, row, options);
            return;
        }
        options.Add(QStringLiteral("guid"), key);
        prvRunCmd(entry->sCommand, &options);
    });
}

// Returns the answer of the first command as text, and an empty string when a step was left out or
// the key is unknown. For EMAIL that is the answer of the download, not of the mail command.
QString frmCHLList::prvDocAction(const QString &sKey, const QString &sRowXml, PcuGeneralItems &cOptions)
{
    const QString key = CaseItemXml::RowValue(sRowXml, QStringLiteral("_guid_"));
    // These commands build their own XML, so they bypass prvRunCmd, which wants a name and
    // options; errors are raised in the same way.
    const auto run = [this](const CaseDocRules::Command &cCommand, QVariant *vResult) {
        if (!m_cHostObj)
            throw phost::objectNotSet();
        if (!m_cHostObj->RunCmd(cCommand.Xml(), vResult)) {
            m_cHostObj->RaiseLastError();
            throw phost::internalError(m_cHostObj->GetLastError());
        }
    };
    QVariant result;
    if (sKey == u"OPENCASE") {
        const QString caseGUID = CaseItemXml::RowValue(sRowXml, QStringLiteral("case_guid"));
        // A document row without a case guid has no case to open, and the entry ends without a
        // message.
        if (caseGUID.isEmpty())
            return {};
        cOptions.Add(QStringLiteral("guid"), caseGUID);
        prvRunCmd(QStringLiteral("case.openbyguid"), &cOptions, &result);
    } else if (sKey == u"DOWNLOAD") {
        const QString file = CaseDocPage::ChooseDownloadFile(this, CaseItemXml::RowValue(sRowXml, QStringLiteral("file_name")),
                                                             CaseItemXml::RowValue(sRowXml, QStringLiteral("file_ext_name")),
                                                             CaseDocRules::kDownloadTitle);
        // An empty name means no target file was chosen, so nothing is downloaded.
        if (file.isEmpty())
            return {};
        run(CaseDocRules::DownloadCommand(key, file), &result);
        phost::ThisUtils::ShowInfoMsg(CaseDocRules::DownloadedText(answeredFile(result)));
    } else if (sKey == u"EMAIL") {
        // The mail command needs the file named in the download's answer, so the download runs
        // first. If it fails, run throws and no mail command is sent.
        run(CaseDocRules::EmailDownloadCommand(key), &result);
        QVariant mailed;
        run(CaseDocRules::EmailCommand(answeredFile(result)), &mailed);
    }
    return result.toString();
}

void frmCHLList::pdlList_RowDblClick(const QString &sKey)
{
    if (sKey.isEmpty() || m_config.sDblClickButton.isEmpty())
        return;
    for (const rules::ActionButton &b : m_config.cButtons) {
        if (b.sName == m_config.sDblClickButton) {
            // The double click follows the same rules as the button, and the command is sent for
            // the focused row; sKey only shows that a row was hit.
            cmdButton_Click(b);
            return;
        }
    }
}

void frmCHLList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

void frmCHLList::closeEvent(QCloseEvent *event)
{
    // Tidying up happens on close, as the widget object may live on afterwards; the destructor
    // repeats the call without effect.
    prvFormUnload();
    event->accept();
}

void frmCHLList::prvLayout()
{
    if (isMinimized())
        return;
    // A smaller window is laid out as if it had the minimum size and is clipped, which keeps the
    // list's height positive.
    const int w = qMax(width(), kMinWidth);
    const int h = qMax(height(), kMinHeight);
    const QSize cancel = cmdCancel->size();
    // For a window of 600 x 400 and buttons 23 high, the list is 598 x 374 and the button row
    // starts at 376, one pixel below the list.
    pdlList->setGeometry(1, 1, w - 2, h - 3 - cancel.height());
    const int top = h - 1 - cancel.height();
    cmdFind->move(1, top);
    cmdCancel->move(w - 1 - cancel.width(), top);
    int left = cmdCancel->x();
    for (QPushButton *b : m_cButtons) {
        // Each button goes one pixel left of the one before. With a width of 600 and buttons 74
        // wide, close is at 525, the first button at 450 and the second at 375.
        left -= 1 + b->width();
        b->move(left, top);
        if (PucMenuButton *menu = m_cMenus.value(b->objectName()))
            menu->setGeometry(b->geometry());
    }
}

void frmCHLList::prvFormUnload()
{
    if (!m_bLoaded || m_bUnloaded)
        return;
    // Set before the steps below, so that a call coming back here while the process is being
    // closed returns at once.
    m_bUnloaded = true;
    // Each step is tidying up: none of their failures keeps the window open.
    try {
        if (m_cHostObj && m_bSkinRegistered)
            m_cHostObj->UnRegisterSkinClient(this);
    } catch (...) {
    }
    // A separate try block, so that a failure to unregister the skin does not keep the process
    // from being closed.
    try {
        if (m_cProcess && m_cProcessObject)
            m_cProcess->CloseProcess();
    } catch (...) {
    }
    m_cProcess = nullptr;
    m_cProcessObject = nullptr;
    // Runs after the process was told to close, and before the pointers are dropped. The file of
    // an earlier refresh was already dealt with in NotifyRefresh, so only the current one is left.
    if (rules::MayDeleteDataFile(m_bDeleteFile, m_sDataFile))
        phost::ThisUtils::DeleteFile(m_sDataFile);
    // From here on prvRunCmd throws objectNotSet instead of using a host the window has signed off
    // from.
    m_cHostObj = nullptr;
    m_cLookupDataMgr = nullptr;
}
