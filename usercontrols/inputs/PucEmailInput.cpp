// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucEmailInput.h"

#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "PelkError.h"
#include "PucMenuButton.h"
#include "frmAddContact.h"
#include "mduPelk.h"

#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Keeps a recipient list as XML and shows it as one read-only line in which entries are selected
// whole. m_sDataXml is the list itself; LoadAddressList rebuilds m_cItems and m_sText from it
// after a change. The caret or selection carries the current entry: keys and menu commands ask
// GetEntryAtCaret for its 1-based index and act on that. Additions come from the dialog through
// prvDataAdded, which hands an error text back to it.
constexpr int actionWidth = 43;
constexpr int rowHeight = 21;
constexpr int minWidth = 80;

const QString keyAdd = QStringLiteral("ADD");
const QString keyDel = QStringLiteral("DEL");
const QString keyClear = QStringLiteral("CLEAR");
const QString keyInfo = QStringLiteral("INFO");

// The address line: shows the list and carries the selection; keys act on entries and are never
// typed, except Tab, which moves the focus on.
class EmailListEdit : public QLineEdit
{
public:
    explicit EmailListEdit(QWidget *parent) : QLineEdit(parent)
    {
        setReadOnly(true);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

    std::function<void(int)> onKeyDown;
    std::function<void()> onFocusChange;

protected:
    // The base class is not called, so a key neither edits the line nor moves the caret by itself.
    // Accepting the event keeps Enter and Escape from a surrounding dialog.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (onKeyDown)
            onKeyDown(event->key());
        event->accept();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (onFocusChange)
            onFocusChange();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        if (onFocusChange)
            onFocusChange();
    }
};

// Gives the address alone when no name was known, since AddAddressItem then stores the address as
// the name too.
QString displayForm(const PcuGeneralItem &item)
{
    if (item.Value() != item.Name())
        return item.Value() + u'(' + item.Name() + u')';
    return item.Name();
}

} // namespace

PucEmailInput::PucEmailInput(QWidget *parent)
    : QWidget(parent)
    , cmdAction(new PucMenuButton(this))
    , cmdActionPush(new QToolButton(this))
    , m_cErr(std::make_unique<PcuErrObject>())
    , m_cItems(std::make_unique<PcuGeneralItems>())
{
    auto *edit = new EmailListEdit(this);
    txtEmailList = edit;
    txtEmailList->setObjectName(QStringLiteral("txtEmailList"));
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdActionPush->setObjectName(QStringLiteral("cmdActionPush"));
    m_cErr->SetDefaultErrorInfo(QStringLiteral("PucEmailInput"));

    cmdAction->AddItem(keyAdd, QStringLiteral("添加邮件地址"));
    cmdAction->AddItem(keyDel, QStringLiteral("删除邮件地址"));
    cmdAction->AddItem(keyClear, QStringLiteral("清除所有地址"));
    cmdAction->AddItem({}, QStringLiteral("-"));
    cmdAction->AddItem(keyInfo, QStringLiteral("显示联系人详细信息"));
    // The menu button only holds the menu; the visible push button opens it from its arrow part.
    cmdAction->SetDropOnClick(false);
    cmdAction->hide();
    cmdActionPush->setText(QStringLiteral("址"));
    cmdActionPush->setPopupMode(QToolButton::MenuButtonPopup);
    cmdActionPush->setMenu(cmdAction->Menu());
    cmdActionPush->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cmdActionPush->resize(actionWidth, rowHeight);
    txtEmailList->resize(215, rowHeight);
    setTabOrder(txtEmailList, cmdActionPush);

    edit->onKeyDown = [this](int nKey) { prvKeyDown(nKey); };
    edit->onFocusChange = [this] { SelectEntryAtCaret(); };
    connect(cmdActionPush, &QToolButton::clicked, this, [this] { prvMenuItemClicked(keyAdd); });
    connect(cmdAction, &PucMenuButton::clicked, this, [this] { prvMenuItemClicked(keyAdd); });
    connect(cmdAction->Menu(), &QMenu::aboutToShow, this, &PucEmailInput::prvBeforeDropDown);
    connect(cmdAction, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { prvMenuItemClicked(sKey); });

    resize(361, 34);
}

PucEmailInput::~PucEmailInput()
{
    // The dialog has no parent, so it is deleted here. The QPointer is null if the dialog is
    // already gone, and deleting null does nothing.
    delete wndAddItem.data();
}

QString PucEmailInput::GetLastError() const
{
    return m_cErr->GetErrorMsg();
}

void PucEmailInput::SetHostObj(IPelkHost *cHObj)
{
    m_cHost = cHObj;
}

bool PucEmailInput::SetData(const QString &sDataXml)
{
    // Stored as given and before the check, so GetData returns the same text even when it could
    // not be read.
    m_sDataXml = sDataXml;
    PcuGeneralItems check;
    const bool bRead = check.Parse(sDataXml);
    LoadAddressList(1);
    return bRead;
}

QString PucEmailInput::GetData() const
{
    return m_sDataXml;
}

void PucEmailInput::HideSelection(bool bToHide)
{
    if (bToHide) {
        const int nStart = txtEmailList->hasSelectedText() ? txtEmailList->selectionStart()
                                                           : txtEmailList->cursorPosition();
        // Moving the caret drops the selection. Its start is used because GetEntryAtCaret then
        // still finds the same entry.
        txtEmailList->setCursorPosition(nStart);
    } else {
        SelectEntryAtCaret();
    }
}

bool PucEmailInput::Enabled() const
{
    return isEnabled();
}

void PucEmailInput::SetEnabled(bool bEnabled)
{
    setEnabled(bEnabled);
    cmdActionPush->setEnabled(bEnabled);
}

void PucEmailInput::SetLocked(bool bLocked)
{
    for (const QString &sKey : {keyAdd, keyDel, keyClear})
        cmdAction->Item(sKey)->SetEnabled(!bLocked);
}

void PucEmailInput::ApplySkin(IPelkSkin *cISkin)
{
    if (!cISkin)
        return;
    ::ThisUtils::ApplySkinIcons(cISkin, {{cmdActionPush, "img.addressbook.gif"}});
}

void PucEmailInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

// Rebuilds the line and the offsets, then selects entry nIndex; an index outside the list, such as
// 1 for an empty one, selects nothing. With entries of 10 and 8 characters the offsets are 0 and
// 12, because the "; " is added before the offset is taken.
void PucEmailInput::LoadAddressList(qint32 nIndex)
{
    PcuGeneralItems parsed;
    parsed.Parse(m_sDataXml);
    m_cItems->Reset();
    QString sText;
    for (const PcuGeneralItemPtr &item : parsed) {
        if (!sText.isEmpty())
            sText += QStringLiteral("; ");
        const qsizetype nOffset = sText.size();
        sText += displayForm(*item);
        // The extra value is the offset here and not the dialog's row, so m_cItems must not be
        // saved as the list; changes start from m_sDataXml again.
        m_cItems->Add(item->Name(), item->Value(), item->TypeString(), QString::number(nOffset));
    }
    m_sText = sText;
    txtEmailList->setText(sText);
    SelectEntry(nIndex);
}

// An entry reaches up to the start of the next one, so its span takes in the separator. With
// offsets 0 and 12 in a line of 20 characters the lengths are 12 and 8. A bad index leaves the
// outputs untouched.
bool PucEmailInput::GetEntrySpan(qint32 nIndex, qint32 &nStart, qint32 &nLength) const
{
    if (nIndex < 1 || nIndex > m_cItems->Count())
        return false;
    nStart = m_cItems->Item(nIndex)->ExtraValue().toInt();
    if (nIndex < m_cItems->Count())
        nLength = m_cItems->Item(nIndex + 1)->ExtraValue().toInt() - nStart;
    else
        nLength = qint32(m_sText.size()) - nStart;
    return true;
}

void PucEmailInput::SelectEntry(qint32 nIndex)
{
    qint32 nStart = 0;
    qint32 nLength = 0;
    if (GetEntrySpan(nIndex, nStart, nLength))
        txtEmailList->setSelection(nStart, nLength);
}

// Returns the last entry that starts at or before the position, or 0 for an empty list. The start
// of a selection goes before the caret, because setSelection leaves the caret at the end: with
// offsets 0 and 12, selecting entry 1 puts the caret at 12, which already belongs to entry 2.
qint32 PucEmailInput::GetEntryAtCaret() const
{
    qint32 p = txtEmailList->hasSelectedText() ? txtEmailList->selectionStart() : txtEmailList->cursorPosition();
    if (p == 0)
        p = 1;
    const qint32 nCount = m_cItems->Count();
    for (qint32 i = 1; i <= nCount; ++i) {
        if (m_cItems->Item(i)->ExtraValue().toInt() > p)
            return i - 1;
    }
    return nCount;
}

void PucEmailInput::SelectEntryAtCaret()
{
    const qint32 nIndex = GetEntryAtCaret();
    if (nIndex > 0)
        SelectEntry(nIndex);
}

void PucEmailInput::ShowAddAddressDialog()
{
    m_cErr->Clear();
    try {
        // The dialog object is kept after it closes, so the previous one has to go before a new
        // one takes its place.
        delete wndAddItem.data();
        wndAddItem = new frmAddContact();
        connect(wndAddItem.data(), &frmAddContact::DataAdded, this, &PucEmailInput::prvDataAdded);
        wndAddItem->SetHostObj(m_cHost);
        wndAddItem->exec();
    } catch (const pelk::Error &e) {
        m_cErr->SetError(&e);
    }
}

// Changes a list parsed afresh from m_sDataXml and stores it after Save has succeeded, so an error
// leaves the old list in place. Addresses differing just in case count as duplicates. The returned
// count doubles as the index of the new entry, which prvDataAdded relies on.
qint32 PucEmailInput::AddAddressItem(const QString &sDataItemXml)
{
    m_cErr->Clear();
    try {
        PcuGeneralItems row;
        QString sError;
        if (!row.Parse(sDataItemXml, false, {}, &sError))
            throw pelk::Error(-1, sError);
        const QString sEmail = row.GetItemValueByName(QStringLiteral("email"));
        QString sName = row.GetItemValueByName(QStringLiteral("name"));
        const QString sContactGUID = row.GetItemValueByName(QStringLiteral("contact_guid"));
        // An entry is kept under its address: one without an address could not be read back.
        if (sEmail.trimmed().isEmpty())
            throw pelk::Error(-1, QStringLiteral("请输入一个正确的Email地址。"));
        PcuGeneralItems list;
        if (!list.Parse(m_sDataXml, false, {}, &sError))
            throw pelk::Error(-1, sError);
        for (const PcuGeneralItemPtr &item : list) {
            if (item->Name().compare(sEmail, Qt::CaseInsensitive) == 0)
                throw pelk::Error(-1, QStringLiteral("该地址已经存在。"));
        }
        if (sName.isEmpty())
            sName = sEmail;
        list.Add(sEmail, sName, sContactGUID, sDataItemXml);
        QString sXml;
        if (!list.Save(sXml, QStringLiteral("row"), QStringLiteral("col"), &sError))
            throw pelk::Error(-1, sError);
        m_sDataXml = sXml;
        LoadAddressList(list.Count());
        return list.Count();
    } catch (const pelk::Error &e) {
        m_cErr->SetError(&e);
        return -1;
    }
}

// Takes a 1-based index, or -1 for the whole list. The selection then goes to the entry that moved
// up, or to the new last one: removing 1 of 3 selects the former 2, removing 3 of 3 selects 2.
// Removing the sole entry gives min(1, 0) = 0, which selects nothing.
bool PucEmailInput::RemoveEntry(qint32 nIndex)
{
    if (nIndex == -1) {
        m_sDataXml.clear();
        LoadAddressList(1);
        return true;
    }
    if (nIndex < 1 || nIndex > m_cItems->Count())
        return false;
    PcuGeneralItems list;
    if (!list.Parse(m_sDataXml) || nIndex > list.Count())
        return false;
    list.Remove(nIndex);
    QString sXml;
    if (!list.Save(sXml, QStringLiteral("row"), QStringLiteral("col")))
        return false;
    m_sDataXml = sXml;
    LoadAddressList(std::min(nIndex, list.Count()));
    return true;
}

void PucEmailInput::ShowEntryContact(qint32 nIndex)
{
    if (nIndex < 1 || nIndex > m_cItems->Count() || !m_cHost)
        return;
    const QString sContactGUID = m_cItems->Item(nIndex)->TypeString();
    if (sContactGUID.isEmpty())
        return;
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sContactGUID);
    m_cHost->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("con.view"), &options));
}

// Steps stop at either end of the list. In an empty list the index is 0, so the arrows and the
// delete keys do nothing, while Insert still opens the dialog.
void PucEmailInput::prvKeyDown(int nKey)
{
    const qint32 a = GetEntryAtCaret();
    switch (nKey) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (a >= 2)
            SelectEntry(a - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (a >= 1 && a + 1 <= m_cItems->Count())
            SelectEntry(a + 1);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (a >= 1)
            RemoveEntry(a);
        break;
    case Qt::Key_Insert:
        ShowAddAddressDialog();
        break;
    default:
        break;
    }
}

void PucEmailInput::prvBeforeDropDown()
{
    SelectEntryAtCaret();
    const qint32 a = GetEntryAtCaret();
    cmdAction->Item(keyDel)->SetEnabled(a >= 1);
    cmdAction->Item(keyClear)->SetEnabled(m_cItems->Count() > 0);
    // The index is tested before Item is read, as an empty list gives 0. An entry without a
    // contact GUID has nothing to open.
    cmdAction->Item(keyInfo)->SetEnabled(a >= 1 && !m_cItems->Item(a)->TypeString().isEmpty());
}

void PucEmailInput::prvMenuItemClicked(const QString &sKey)
{
    const qint32 a = GetEntryAtCaret();
    if (sKey == keyAdd)
        ShowAddAddressDialog();
    else if (sKey == keyDel)
        RemoveEntry(a);
    else if (sKey == keyClear)
        RemoveEntry(-1);
    else if (sKey == keyInfo)
        ShowEntryContact(a);
}

// The error goes back through the reference, so the connection has to be direct, as it is between
// objects of one thread. The text stays empty when the entry was added.
void PucEmailInput::prvDataAdded(const QString &sDataItemXml, QString &sErrMsg)
{
    sErrMsg.clear();
    const qint32 nCount = AddAddressItem(sDataItemXml);
    if (nCount < 0)
        sErrMsg = m_cErr->GetErrorMsg();
    else
        SelectEntry(nCount);
}

// Widths below 80 are laid out as 80. At 361 the button, 43 wide, starts at 318 and the line is
// 315 wide. The hidden menu button is kept in the same place as the visible one.
void PucEmailInput::prvLayout()
{
    const int W = std::max(width(), minWidth);
    const int aw = cmdActionPush->width();
    cmdAction->move(W - aw, 0);
    cmdActionPush->move(W - aw, 0);
    txtEmailList->setGeometry(0, 0, std::max(0, W - aw - 3), txtEmailList->height());
}
