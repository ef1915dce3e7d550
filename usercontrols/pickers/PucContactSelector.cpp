// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucContactSelector.h"

#include "PucContactSelectorList.h"
#include "PucListView.h"
#include "PucMenuButton.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkError.h"
#include "XmlDocument.h"
#include "mduPelk.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

// Design sizes in pixels (the form's twips at 15 to the pixel).
constexpr int kFieldHeight = 21;
constexpr int kActionWidth = 42;
constexpr int kDropDownWidth = 23;
// Two pixels less than the field's height: the arrow button lies on top of the field at y = 1, so
// the field's edge stays visible above and below it.
constexpr int kDropDownHeight = 19;
constexpr int kListWidth = 259;
constexpr int kListHeight = 120;
constexpr int kControlWidth = 275;
constexpr int kControlHeight = 26;

// These keys tie three places together: the menu entries of BuildActionMenu, the rows of
// kSearchKinds and the branch of OnMenuItem that starts a search. A key listed here but absent
// from kSearchKinds would give an empty result without an error.
const QString kSearchKeys[] = {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("TEL"),
                               QStringLiteral("ADDRESS"), QStringLiteral("EMAIL")};

// What the list says when a search found no contact.
const QString kNotFound = QStringLiteral("没有找到符合条件的联系人。");

// Maps a menu key to the data function that runs the search and to the parameter that carries the
// pattern. SearchContacts walks the table twice: once to find the kind, once to send all the find
// parameters.
struct SearchKind
{
    const char *key;
    const char *function;
    const char *param;
};
constexpr SearchKind kSearchKinds[] = {
    {"ID", "con.findcontactlistbycontactid", "findid"},
    {"NAME", "con.findcontactlistbyname", "findname"},
    {"TEL", "con.findcontactlistbytel", "findtel"},
    {"ADDRESS", "con.findcontactlistbyaddress", "findaddress"},
    {"EMAIL", "con.findcontactlistbyemailweb", "findemail"},
};

// "*" in front unless the text starts with a wildcard, "*" behind unless it ends with one.
QString SearchPattern(const QString &sText)
{
    // front() and back() below need at least one character, so empty text is answered here with
    // the pattern that matches everything.
    if (sText.isEmpty())
        return QStringLiteral("*");
    const auto wild = [](QChar c) { return c == u'*' || c == u'?'; };
    QString pattern = sText;
    // The ends are tested separately: "li" becomes "*li*", "li*" becomes "*li*" and "?li" becomes
    // "?li*". A lone "*" stays as it is, since it counts as both first and last character.
    if (!wild(pattern.front()))
        pattern.prepend(u'*');
    if (!wild(pattern.back()))
        pattern.append(u'*');
    return pattern;
}

// "[" + number + "]  " + name, the employee number before the contact number; the name alone
// without a number.
QString DisplayText(const PcuGeneralItems &cItems)
{
    QString number = cItems.GetItemValueByName(QStringLiteral("emp_id"));
    if (number.isEmpty())
        number = cItems.GetItemValueByName(QStringLiteral("contact_id"));
    const QString text = u'[' + number + QStringLiteral("]  ") + cItems.GetItemValueByName(QStringLiteral("display_name"));
    // Without either number the text starts with "[]": cutting two characters and trimming the two
    // spaces leaves the bare name. With emp_id "12" and the name "Li" the result is "[12]  Li".
    return text.startsWith(QStringLiteral("[]")) ? text.mid(2).trimmed() : text;
}

// The display text as the field shows it: cut to the limit, with "..." when the limit leaves room.
QString ShownText(const QString &sDisplay, qint32 nMaxLength)
{
    if (nMaxLength < 1 || sDisplay.size() <= nMaxLength)
        return sDisplay;
    // The dots count towards the limit: 14 characters with a limit of 10 give the first 7 plus
    // "...". With a limit of 3 or less the dots would use up all the room, so the text is simply
    // cut.
    return nMaxLength > 3 ? sDisplay.left(nMaxLength - 3) + QStringLiteral("...") : sDisplay.left(nMaxLength);
}

// The first contact row of a command's answer: the answer itself when it is a row, else the first data
// row of a data element; empty when there is none.
QString FirstRowXml(const QString &sXml)
{
    // A blank answer is no error and gives an empty row; text that can't be parsed throws, which
    // EditContact catches and shows.
    if (sXml.trimmed().isEmpty())
        return {};
    pelk::xml::Document doc;
    if (!doc.loadXml(sXml))
        throw pelk::Error(-1, QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。"));
    const pelk::xml::Node root = doc.documentElement();
    if (root.nodeName() == u"row")
        return root.xml();
    const QList<pelk::xml::Node> rows = root.selectNodes(QStringLiteral("row[not(@index) or @index!='0']"));
    return rows.isEmpty() ? QString() : rows.first().xml();
}

} // namespace

// The child widgets are parented to the control, so Qt deletes them with it; rcList keeps that
// parent even after it becomes a window. The menu is filled before the signals are connected, and
// the field is coloured last, when the state it reads is set up.
PucContactSelector::PucContactSelector(QWidget *parent)
    : QWidget(parent)
    , txtContact(new QLineEdit(this))
    , cmdDropDown(new QToolButton(this))
    , cmdActionPush(new QToolButton(this))
    , cmdAction(new PucMenuButton(this))
    , rcList(new PucContactSelectorList(this))
{
    setObjectName(QStringLiteral("PucContactSelector"));
    txtContact->setObjectName(QStringLiteral("txtContact"));
    txtContact->setGeometry(4, 0, 215, kFieldHeight);
    txtContact->setAutoFillBackground(true);
    cmdDropDown->setObjectName(QStringLiteral("cmdDropDown"));
    cmdDropDown->setArrowType(Qt::DownArrow);
    cmdDropDown->setAutoRaise(true);
    cmdDropDown->setAutoFillBackground(true);
    // A click on the arrow must not take the keyboard focus from the field or the list.
    cmdDropDown->setFocusPolicy(Qt::NoFocus);
    cmdDropDown->setGeometry(194, 1, kDropDownWidth, kDropDownHeight);
    cmdActionPush->setObjectName(QStringLiteral("cmdActionPush"));
    cmdActionPush->setPopupMode(QToolButton::MenuButtonPopup);
    cmdActionPush->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdActionPush->setGeometry(220, 0, kActionWidth, kFieldHeight);
    // The menu lives in cmdAction; the visible button opens it with its arrow.
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    cmdAction->setGeometry(220, 0, kActionWidth, kFieldHeight);
    // cmdAction stays hidden and serves as the holder of the menu entries and their check marks.
    // Its caption is kept equal to that of cmdActionPush by SetActionCaption.
    cmdAction->SetDropOnClick(false);
    cmdAction->hide();
    cmdActionPush->setMenu(cmdAction->Menu());
    rcList->setObjectName(QStringLiteral("rcList"));
    // A window of its own: inside the control a layout would undo any growth and the parent would
    // clip the list. It shows without taking the activation; ShowContactList hands the list the focus.
    rcList->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    rcList->setAttribute(Qt::WA_ShowWithoutActivating);
    // The window keeps the font and palette it would have as a child.
    rcList->setAttribute(Qt::WA_WindowPropagation);
    rcList->resize(kListWidth, kListHeight);
    // The height asked for is kept apart from the widget's real height, because PlaceContactList
    // may shorten the window near a screen edge.
    m_nListHeight = kListHeight;
    rcList->hide();

    m_cErr.SetDefaultErrorInfo(QStringLiteral("PucContactSelector"));
    BuildActionMenu();

    connect(txtContact, &QLineEdit::textChanged, this, &PucContactSelector::OnTextChanged);
    connect(cmdDropDown, &QToolButton::clicked, this, &PucContactSelector::cmdDropDown_Click);
    connect(cmdActionPush, &QToolButton::clicked, this, &PucContactSelector::RunCheckedSearch);
    connect(cmdAction, &QPushButton::clicked, this, &PucContactSelector::RunCheckedSearch);
    connect(cmdAction->Menu(), &QMenu::aboutToShow, this, &PucContactSelector::BeforeMenu);
    connect(cmdAction, &PucMenuButton::ItemClicked, this, [this](const QString &sKey, qint32) { OnMenuItem(sKey); });
    connect(rcList, &PucListControl::SelectionChanged, this, &PucContactSelector::OnListSelection);
    connect(rcList, &PucListControl::RowDblClick, this, &PucContactSelector::HideListAndFocusField);
    // The signal covers the whole application, since the list has to close whichever widget the
    // focus goes to. With this as the context object the connection ends when the control is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { OnFocusChanged(now); });
    txtContact->installEventFilter(this);
    // Keys in the list arrive at the inner data control, not at rcList, so the filter sits there;
    // eventFilter compares against the same object.
    rcList->DataListControl()->installEventFilter(this);

    resize(kControlWidth, kControlHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SetContactListHeight(qRound((height() - txtContact->height() - 2) * 1440.0 / logicalDpiY()));
    ApplyFieldColors();
}

PucContactSelector::~PucContactSelector() = default;

// Fills the menu from one table. A "-" caption makes a separator, which still has a key so that
// the Enable methods can hide it. The short caption is stored as the entry's first extra value,
// which OnMenuItem puts on the action button after a search.
void PucContactSelector::BuildActionMenu()
{
    struct Item
    {
        const char *key;
        const char *caption;
        const char *shortCaption;
    };
    const Item items[] = {
        {"CLEAR", "清除", ""},
        {"SEP0", "-", ""},
        {"ID", "按编号查找", "号"},
        {"NAME", "按姓名查找", "名"},
        {"TEL", "按电话号码查找", "电"},
        {"ADDRESS", "按地址查找", "址"},
        {"EMAIL", "按电子邮箱查找", "邮"},
        {"SEP1", "-", ""},
        {"NEW", "新建联系人...", ""},
        {"SEP2", "-", ""},
        {"EDIT", "修改联系人信息...", ""},
        {"VIEW", "显示详细信息...", ""},
    };
    cmdAction->ClearItems();
    for (const Item &item : items)
        cmdAction->AddItem(QString::fromLatin1(item.key), QString::fromUtf8(item.caption), true, true,
                           QString::fromUtf8(item.shortCaption));
    // Searching by name is the starting choice, so the action button and Enter work before the
    // menu was ever opened. The button's caption has to be set to match the checked entry.
    cmdAction->Item(QStringLiteral("NAME"))->SetChecked(true);
    SetActionCaption(QStringLiteral("名"));
}

void PucContactSelector::SetActionCaption(const QString &sCaption)
{
    cmdAction->setText(sCaption);
    cmdActionPush->setText(sCaption);
}

// ---- properties ----------------------------------------------------------------------------------------

PCL_CONTACT_LIST_STYLE_ENUM PucContactSelector::ContactListStyle() const
{
    return m_eContactListStyle;
}

// Passes the style to the list and rewords the name search to fit it. The entry's key stays NAME,
// so the same search runs under each wording.
void PucContactSelector::SetContactListStyle(PCL_CONTACT_LIST_STYLE_ENUM eStyle)
{
    m_eContactListStyle = eStyle;
    rcList->SetContactListStyle(eStyle);
    const QString caption = eStyle == PCLS_COMPANY_ONLY  ? QStringLiteral("按单位名称查找")
                            : eStyle == PCLS_PERSON_ONLY ? QStringLiteral("按姓名查找")
                                                         : QStringLiteral("按姓名／单位名称查找");
    cmdAction->Item(QStringLiteral("NAME"))->SetCaption(caption);
}

// Callers count in twips, 1440 to the inch, while the control keeps pixels: at 96 dpi the initial
// 120 pixels are reported as 1800.
qint32 PucContactSelector::ContactListHeight() const
{
    return qRound(m_nListHeight * 1440.0 / logicalDpiY());
}

void PucContactSelector::SetContactListHeight(qint32 nHeight)
{
    const int pixels = qRound(nHeight * logicalDpiY() / 1440.0);
    // Heights under 50 pixels are ignored and the former height stays: at 96 dpi 750 twips give 50
    // pixels and are taken, 600 give 40 and are not.
    if (pixels < 50)
        return;
    m_nListHeight = pixels;
    rcList->resize(rcList->width(), pixels);
    if (rcList->isVisible())
        PlaceContactList();
}

// Takes effect with the next search or new contact; rows already in the list are not filtered
// again.
void PucContactSelector::SetIncludeCompany(bool bInclude)
{
    m_bIncludeCompany = bInclude;
}

void PucContactSelector::SetIncludePerson(bool bInclude)
{
    m_bIncludePerson = bInclude;
}

// Sets the state on the control and on its parts, because Enabled reads it back from the field.
// The list is a window of its own and has to be closed explicitly.
void PucContactSelector::SetEnabled(bool bEnabled)
{
    setEnabled(bEnabled);
    txtContact->setEnabled(bEnabled);
    cmdDropDown->setEnabled(bEnabled);
    cmdAction->setEnabled(bEnabled);
    cmdActionPush->setEnabled(bEnabled);
    if (!bEnabled)
        ShowContactList(false);
}

bool PucContactSelector::Enabled() const
{
    return txtContact->isEnabled();
}

// There is no separate flag: the lock is the field's read-only state, which EnableLookup writes as
// well.
bool PucContactSelector::Locked() const
{
    return txtContact->isReadOnly();
}

void PucContactSelector::SetLocked(bool bLocked)
{
    txtContact->setReadOnly(bLocked);
    cmdDropDown->setVisible(!bLocked);
    cmdActionPush->setEnabled(!bLocked);
    cmdAction->setEnabled(!bLocked);
    if (bLocked)
        ShowContactList(false);
    // A read-only field without a contact has another background than one open for typing, so the
    // colours depend on the lock.
    ApplyFieldColors();
}

QString PucContactSelector::Text() const
{
    return txtContact->text();
}

void PucContactSelector::SetText(const QString &sText)
{
    // This goes through textChanged just as typing does: text that differs from a shown contact's
    // text makes OnTextChanged drop that contact and empty the field.
    txtContact->setText(sText);
}

qint32 PucContactSelector::MaxLength() const
{
    return m_nMaxLength;
}

void PucContactSelector::SetMaxLength(qint32 nMaxLength)
{
    // Zero means no limit, and negative values are turned into zero. ShownText reads zero the same
    // way and returns the whole text.
    m_nMaxLength = qMax(0, nMaxLength);
    // The box cuts its text to a new limit itself: a shown contact is cut again from its display text
    // and stays shown.
    m_bInTextChange = true;
    // 32767 is the limit a QLineEdit has by default. A shorter limit cuts the text at once and
    // signals it; without the guard OnTextChanged would take the cut for an edit and drop the
    // contact.
    txtContact->setMaxLength(m_nMaxLength > 0 ? m_nMaxLength : 32767);
    if (!m_sDisplayTag.isEmpty()) {
        m_sShownText = ShownText(m_sDisplayTag, m_nMaxLength);
        txtContact->setText(m_sShownText);
    }
    m_bInTextChange = false;
    // Called by hand because the guard held the signals back. The field now equals m_sShownText,
    // so the contact stays and just the colours are renewed.
    OnTextChanged();
}

// With -1 AddNewContact leaves the type out of the new contact's data, while SearchContacts sends
// the number whatever it is. SetCustomerType follows the same rule.
void PucContactSelector::SetContactType(qint32 nType)
{
    m_nContactType = nType;
}

void PucContactSelector::SetCustomerType(qint32 nType)
{
    m_nCustomerType = nType;
}

qint32 PucContactSelector::DataCount() const
{
    return rcList->DataCount();
}

PucListView *PucContactSelector::ContactListControl() const
{
    return rcList->ContactListControl();
}

// ---- methods -------------------------------------------------------------------------------------------

QString PucContactSelector::GetLastError() const
{
    return m_cErr.GetErrorMsg();
}

void PucContactSelector::RaiseLastError() const
{
    m_cErr.Raise();
}

void PucContactSelector::SetHostObject(IPelkHost *cHObj)
{
    // The pointer is used by later searches and commands, so the host must stay alive as long as
    // it is set here. Without a host DataAccess and RunContactCmd throw, and their callers turn
    // that into a stored error.
    m_cHostObj = cHObj;
    if (!cHObj)
        return;
    QObject *object = nullptr;
    if (cHObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        rcList->SetLookupDataMgr(qobject_cast<PdsLookupDataMgr *>(object));
}

void PucContactSelector::EnableClear(bool bEnabled)
{
    cmdAction->Item(QStringLiteral("CLEAR"))->SetVisible(bEnabled);
    cmdAction->Item(QStringLiteral("SEP0"))->SetVisible(bEnabled);
}

// Shows or hides the search entries and makes the field writable or read-only with them. The check
// marks are removed in both directions, so RunCheckedSearch does nothing until the user picks a
// search from the menu again.
void PucContactSelector::EnableLookup(bool bEnabled)
{
    for (const QString &key : kSearchKeys) {
        PucMenuItem *item = cmdAction->Item(key);
        item->SetChecked(false);
        item->SetVisible(bEnabled);
    }
    cmdAction->Item(QStringLiteral("SEP1"))->SetVisible(cmdAction->Item(QStringLiteral("NEW"))->Visible() && bEnabled);
    // The button is greyed by its text colour instead of being disabled, because its menu may
    // still offer clearing, adding, editing or viewing.
    QPalette palette = cmdActionPush->palette();
    palette.setColor(QPalette::ButtonText,
                     bEnabled ? QApplication::palette().color(QPalette::ButtonText)
                              : QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    cmdActionPush->setPalette(palette);
    txtContact->setReadOnly(!bEnabled);
}

// The separator stands between the entry for a new contact and those for editing and viewing, so
// it shows just when there is something on both sides. The three Enable methods for these entries
// call this after each change.
void PucContactSelector::UpdateSep2()
{
    const bool editOrView =
        cmdAction->Item(QStringLiteral("EDIT"))->Visible() || cmdAction->Item(QStringLiteral("VIEW"))->Visible();
    cmdAction->Item(QStringLiteral("SEP2"))->SetVisible(cmdAction->Item(QStringLiteral("NEW"))->Visible() && editOrView);
}

void PucContactSelector::EnableAddNew(bool bEnabled)
{
    cmdAction->Item(QStringLiteral("NEW"))->SetVisible(bEnabled);
    UpdateSep2();
}

void PucContactSelector::EnableEdit(bool bEnabled)
{
    cmdAction->Item(QStringLiteral("EDIT"))->SetVisible(bEnabled);
    UpdateSep2();
}

void PucContactSelector::EnableView(bool bEnabled)
{
    cmdAction->Item(QStringLiteral("VIEW"))->SetVisible(bEnabled);
    UpdateSep2();
}

void PucContactSelector::ApplySkin(IPelkSkin *cISkin)
{
    if (!cISkin)
        return;
    rcList->ApplySkin(cISkin);
}

// Replaces the list's content and lets the field follow the focused row. With bRowOnly the caller
// passes bare row elements, which get a data element around them to form one document. On failure
// the list's message is kept for GetLastError and the field is not updated.
bool PucContactSelector::SetContactList(const QString &sDataXml, bool bRowOnly)
{
    const QString data = bRowOnly ? QStringLiteral("<data>") + sDataXml + QStringLiteral("</data>") : sDataXml;
    // Loading may change the list's selection several times. The flag mutes OnListSelection
    // meanwhile, and the call below then reports the final state once.
    m_bLoading = true;
    const bool loaded = rcList->LoadWellFormatData(data);
    m_bLoading = false;
    if (!loaded) {
        m_cErr.SetError2(-1, rcList->GetLastError());
        return false;
    }
    m_cErr.Clear();
    OnListSelection();
    return true;
}

bool PucContactSelector::SelectContactData(const QString &sContactGUID)
{
    QString shown;
    // A contact that is shown already counts as selected, whatever the letter case of its guid,
    // and no second SelectionChanged goes out.
    if (GetContactData(shown) && shown.compare(sContactGUID, Qt::CaseInsensitive) == 0)
        return true;
    m_bLoading = true;
    const bool selected = rcList->SelectDataItem(sContactGUID);
    m_bLoading = false;
    if (!selected) {
        m_cErr.SetError2(-1, QStringLiteral("Specified data row can't be found - ") + sContactGUID);
        return false;
    }
    m_cErr.Clear();
    OnListSelection();
    return true;
}

// Empties the list, its message and the field. The message is removed because an empty list opened
// afterwards has not been searched for anything.
void PucContactSelector::Clear()
{
    m_bLoading = true;
    rcList->LoadWellFormatData({});
    rcList->SetEmptyText({});
    m_bLoading = false;
    // The field is cleared while m_sDisplayTag is still set: OnTextChanged then sees a shown
    // contact lose its text and sends SelectionChanged with an empty guid. With the tag reset
    // first, listeners would not hear of it.
    txtContact->clear();
    m_sDisplayTag.clear();
    m_sShownText.clear();
    ApplyFieldColors();
}

// Answers for the contact shown in the field, so a focused row alone is not enough: m_sDisplayTag
// must be set too. The guid is filled in last, which leaves it empty on every failure.
bool PucContactSelector::GetContactData(QString &sContactGUID, PcuGeneralItems *cDataItems)
{
    sContactGUID.clear();
    if (m_sDisplayTag.isEmpty())
        return false;
    QString key;
    QString rowXml;
    if (!rcList->GetFocusedDataItemKey(key, &rowXml) || key.isEmpty())
        return false;
    // Without a target from the caller the row is parsed into a local one, so a row that can't be
    // read fails in both cases.
    PcuGeneralItems own;
    PcuGeneralItems &items = cDataItems ? *cDataItems : own;
    if (!items.Parse(rowXml))
        return false;
    sContactGUID = key;
    return true;
}

// Shows a contact by guid, from the list if it is there, otherwise by reading its row from the
// database. In the second case the row read replaces the whole list. An empty guid loads an empty
// list.
bool PucContactSelector::SetContactData(const QString &sContactGUID)
{
    if (sContactGUID.isEmpty())
        return SetContactList({}, false);
    if (SelectContactData(sContactGUID))
        return true;
    QString row;
    // The read may succeed and still bring no row; that also counts as a failure, and the error
    // left by SelectContactData remains the last one.
    if (!GetContactItemXml(sContactGUID, row) || row.isEmpty())
        return false;
    if (!SetContactList(row, true))
        return false;
    return SelectContactData(sContactGUID);
}

// ---- the field, the list and the menu ------------------------------------------------------------------

void PucContactSelector::OnListSelection()
{
    // Muted while a load or selection is under way, as the caller reports afterwards, and while
    // OnTextChanged clears the selection, as that method sends its own signal.
    if (m_bLoading || m_bInTextChange)
        return;
    QString guid;
    QString rowXml;
    PcuGeneralItems items;
    if (rcList->GetFocusedDataItemKey(guid, &rowXml) && !guid.isEmpty() && items.Parse(rowXml)) {
        const QString display = DisplayText(items);
        const QString shown = ShownText(display, m_nMaxLength);
        // Both texts are stored before the field changes: setText runs OnTextChanged at once,
        // which would otherwise compare the new text with the old contact and drop it.
        m_sDisplayTag = display;
        m_sShownText = shown;
        // QLineEdit sends no textChanged when the text stays the same, so the colours are then
        // renewed by a direct call.
        if (shown != txtContact->text())
            txtContact->setText(shown);
        else
            OnTextChanged();
    } else {
        // Without a usable row the signal carries an empty guid. The field's text is selected, so
        // the next key typed replaces it.
        guid.clear();
        cmdAction->Item(QStringLiteral("EDIT"))->SetEnabled(false);
        txtContact->setSelection(0, int(txtContact->text().size()));
    }
    Q_EMIT SelectionChanged(guid);
}

// Keeps the field and the shown contact together. A contact's text can't be edited in part: once
// the field differs from m_sShownText, the field, both stored texts and the list's selection are
// cleared. Text typed while no contact is shown is left alone and just gets its colours.
void PucContactSelector::OnTextChanged()
{
    if (m_bInTextChange)
        return;
    // clear() and clearSelection() below signal back into this method and OnListSelection; the
    // flag stops both.
    m_bInTextChange = true;
    bool dropped = false;
    if (!m_sDisplayTag.isEmpty() && txtContact->text() != m_sShownText) {
        txtContact->clear();
        m_sDisplayTag.clear();
        m_sShownText.clear();
        rcList->DataListControl()->clearSelection();
        dropped = true;
    }
    ApplyFieldColors();
    m_bInTextChange = false;
    // Sent after the guard is released, so a listener may set another text or contact from its
    // handler and have it processed.
    if (dropped)
        Q_EMIT SelectionChanged(QString());
}

// Gives the field and the arrow on it one common background: the button colour while a contact is
// shown or the field is read-only, the normal base colour while a name can be typed.
void PucContactSelector::ApplyFieldColors()
{
    QString guid;
    const bool shown = GetContactData(guid);
    const QPalette::ColorRole role =
        (!m_sDisplayTag.isEmpty() || (txtContact->isReadOnly() && !shown)) ? QPalette::Button : QPalette::Base;
    const QColor color = QApplication::palette().color(role);
    for (QWidget *w : {static_cast<QWidget *>(txtContact), static_cast<QWidget *>(cmdDropDown)}) {
        QPalette palette = w->palette();
        // The line edit and the tool button paint their backgrounds from different palette roles,
        // so the same colour goes into all three.
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::Button, color);
        w->setPalette(palette);
    }
}

void PucContactSelector::RunCheckedSearch()
{
    // Enter in the field comes here too, without passing through the button, so the button's state
    // is tested here. isVisibleTo asks about the button itself, regardless of whether the
    // control's window is showing.
    if (!cmdActionPush->isEnabled() || !cmdActionPush->isVisibleTo(this))
        return;
    for (qint32 i = 1; i <= cmdAction->ItemCount(); ++i) {
        PucMenuItem *item = cmdAction->Item(i);
        if (item->Checked()) {
            OnMenuItem(item->Key());
            // One entry is enough: OnMenuItem changes the check marks itself, so the loop must not
            // go on after it.
            return;
        }
    }
}

void PucContactSelector::cmdDropDown_Click()
{
    // With a name typed and no contact shown, an empty list would say that nothing was found before
    // anything was looked for: the arrow looks first, as the action button does.
    if (!rcList->isVisible() && m_sDisplayTag.isEmpty() && !txtContact->text().trimmed().isEmpty() &&
        cmdActionPush->isEnabled() && cmdActionPush->isVisibleTo(this)) {
        RunCheckedSearch();
        // The search has opened the list; going on to the toggle below would close it again. If no
        // search kind was checked, the list is still hidden and the toggle opens it.
        if (rcList->isVisible())
            return;
    }
    ShowContactList(!rcList->isVisible());
}

// Finds the guid of the first data row at any depth, so the answer may be a row itself or hold
// rows. Rows with index 0 are passed over. If the first data row has no _guid_ column, later rows
// are not tried and the result is empty.
QString PucContactSelector::FirstRowGuid(const QString &sDataXml)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(sDataXml))
        return {};
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row"))) {
        if (row.attribute(QStringLiteral("index")) == u"0")
            continue;
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
            if (col.attribute(QStringLiteral("name")).compare(QStringLiteral("_guid_"), Qt::CaseInsensitive) == 0)
                return col.attribute(QStringLiteral("value"));
        }
        return {};
    }
    return {};
}

// Runs each time the menu is about to open and sets its entries from the current state, so changes
// of the text need not keep them up to date.
void PucContactSelector::BeforeMenu()
{
    ShowContactList(false);
    const bool hasText = !txtContact->text().trimmed().isEmpty();
    for (const QString &key : kSearchKeys)
        cmdAction->Item(key)->SetEnabled(hasText);
    // Uses the untrimmed text, unlike the searches: a field holding just spaces offers nothing to
    // search for but can still be cleared.
    cmdAction->Item(QStringLiteral("CLEAR"))->SetEnabled(!m_sDisplayTag.isEmpty() || !txtContact->text().isEmpty());
    cmdAction->Item(QStringLiteral("VIEW"))->SetEnabled(!m_sDisplayTag.isEmpty());
    cmdAction->Item(QStringLiteral("EDIT"))->SetEnabled(!m_sDisplayTag.isEmpty());
}

// Carries out the menu's commands; the action button and Enter arrive here too, through
// RunCheckedSearch. Keys are compared in upper case.
void PucContactSelector::OnMenuItem(const QString &sKey)
{
    QString focusedKey;
    rcList->GetFocusedDataItemKey(focusedKey);
    const QString key = sKey.toUpper();
    if (std::find(std::begin(kSearchKeys), std::end(kSearchKeys), key) != std::end(kSearchKeys)) {
        QString result;
        if (!SearchContacts(key, txtContact->text().trimmed(), result)) {
            // A failed search shows its error and goes on with an empty result, so the list
            // doesn't keep rows from an earlier search.
            m_cErr.ShowError();
            result.clear();
        }
        SetContactList(result, false);
        // Only a search that ran may say it found nothing: the list shown before any search (no
        // search kind checked, or after Clear) stays silent.
        rcList->SetEmptyText(kNotFound);
        if (!rcList->isVisible())
            ShowContactList(true);
        // The check mark records the last search, which RunCheckedSearch repeats. Clearing them
        // all first keeps it to one entry, and the button then takes that entry's short caption.
        for (qint32 i = 1; i <= cmdAction->ItemCount(); ++i)
            cmdAction->Item(i)->SetChecked(false);
        PucMenuItem *chosen = cmdAction->Item(key);
        chosen->SetChecked(true);
        SetActionCaption(chosen->ExtraValue(1));
    } else if (key == u"CLEAR") {
        Clear();
    } else if (key == u"NEW") {
        QString result;
        if (AddNewContact(result) && !result.trimmed().isEmpty()) {
            // The new contact is read back as the list reads every contact, so that it shows with the
            // selector's own columns whatever the dialog's row holds; its row serves when it cannot be.
            const QString guid = FirstRowGuid(result);
            if (guid.isEmpty() || !SetContactData(guid))
                SetContactList(result, false);
            // The guid is read back from the field, not taken from the answer: ContactCreated goes
            // out just when a contact is really shown.
            QString shown;
            GetContactData(shown);
            if (!shown.isEmpty())
                Q_EMIT ContactCreated(shown);
        }
    } else if (key == u"EDIT") {
        if (!focusedKey.isEmpty())
            EditContact(focusedKey);
    } else if (key == u"VIEW") {
        if (!focusedKey.isEmpty())
            ViewContact(focusedKey);
    }
}

void PucContactSelector::ShowContactList(bool bShow)
{
    if (!bShow) {
        rcList->hide();
        return;
    }
    // Placed before it is shown, so that the window appears in its final position.
    PlaceContactList();
    rcList->show();
    rcList->raise();
    // The list window is set up to open without activation, so it is activated here; the focus
    // then goes to the inner control, whose keys eventFilter watches.
    rcList->activateWindow();
    rcList->DataListControl()->setFocus();
}

// Below the field, or above it when the screen has no room below; never beyond the screen's free area.
void PucContactSelector::PlaceContactList()
{
    const QRect field(txtContact->mapToGlobal(QPoint(0, 0)), txtContact->size());
    int w = rcList->width();
    // Starts from the wanted height, not the present one, so a list shortened near a screen edge
    // gets its full height back when there is room again.
    int h = m_nListHeight;
    int x = field.left() + 8;
    int y = field.bottom() + 1 + 2;
    if (const QScreen *scr = screen()) {
        const QRect area = scr->availableGeometry();
        // For a field from y = 1000 to 1020 on an area ending at 1079, the list would start at
        // 1023 and have 57 pixels. A height of 120 doesn't fit, but 998 pixels are free above, so
        // it goes to y = 1000 - 2 - 120 = 878.
        const int roomBelow = area.bottom() + 1 - y;
        const int roomAbove = field.top() - 2 - area.top();
        if (h > roomBelow) {
            // Above is chosen if the full height fits there or if it at least has more room than
            // below; the list is then cut to what the chosen side offers.
            if (h <= roomAbove || roomAbove > roomBelow) {
                h = qMin(h, roomAbove);
                y = field.top() - 2 - h;
            } else {
                h = qMax(roomBelow, 1);
            }
        }
        // The width is limited first: otherwise the upper bound for x in the next line could fall
        // below the lower one.
        w = qMin(w, area.width());
        x = qBound(area.left(), x, area.right() + 1 - w);
    }
    rcList->setGeometry(x, y, w, h);
}

void PucContactSelector::HideListAndFocusField()
{
    ShowContactList(false);
    // The list's window had the activation: the field's window takes it back.
    txtContact->activateWindow();
    txtContact->setFocus();
}

// Closes the list once the focus leaves the control. The list is named among the parts because it
// is a separate window. A null widget, as when no widget of the application has the focus, closes
// it as well.
void PucContactSelector::OnFocusChanged(QWidget *now)
{
    if (!rcList->isVisible())
        return;
    for (QWidget *part : {static_cast<QWidget *>(txtContact), static_cast<QWidget *>(cmdDropDown),
                          static_cast<QWidget *>(cmdActionPush), static_cast<QWidget *>(rcList)}) {
        if (now && (now == part || part->isAncestorOf(now)))
            return;
    }
    ShowContactList(false);
}

QSize PucContactSelector::sizeHint() const
{
    // The design height of 26 grows with the font: a field that needs more than 24 pixels makes
    // the control taller.
    return {kControlWidth, qMax(kControlHeight, txtContact->sizeHint().height() + 2)};
}

QSize PucContactSelector::minimumSizeHint() const
{
    return {kActionWidth + kDropDownWidth + 8, sizeHint().height()};
}

// Lays the parts out from the right edge. At a width of 275 the button starts at 233, the arrow at
// 207, and the field takes 231 pixels, running on beneath the arrow. Below 73 pixels the parts
// keep the positions they have at 73.
void PucContactSelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = qMax(width(), kActionWidth + kDropDownWidth + 8);
    const int actionLeft = w - kActionWidth;
    cmdAction->move(actionLeft, 0);
    cmdActionPush->move(actionLeft, 0);
    cmdDropDown->move(actionLeft - 3 - cmdDropDown->width(), 1);
    txtContact->setGeometry(0, 0, actionLeft - 2, txtContact->height());
    // The list is 8 pixels narrower than the control but not under 232, so its columns stay usable
    // below a narrow field.
    const int lw = qMax(w, 240);
    rcList->resize(lw - 8, rcList->height());
    if (rcList->isVisible())
        PlaceContactList();
}

// Reports moves inside the parent, where the open list follows. Moves of the surrounding window
// don't arrive here; WatchWindow deals with those.
void PucContactSelector::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (rcList->isVisible())
        PlaceContactList();
}

void PucContactSelector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done at each showing, because the control may have been put into another window since the
    // last one.
    WatchWindow();
}

void PucContactSelector::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    ShowContactList(false);
}

// The list stands in screen coordinates: a move of the window would leave it behind.
void PucContactSelector::WatchWindow()
{
    QWidget *top = window();
    if (m_pWatchedWindow == top)
        return;
    if (m_pWatchedWindow)
        m_pWatchedWindow->removeEventFilter(this);
    m_pWatchedWindow = top;
    // A control that is a window itself needs no filter: its own moveEvent hears of the move.
    if (top != this)
        top->installEventFilter(this);
}

// Handles three sources: moves of the watched window, keys in the field and keys in the list. A
// key that is handled returns true and goes no further, so Enter doesn't also press a dialog's
// default button.
bool PucContactSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pWatchedWindow && event->type() == QEvent::Move) {
        // A moving window closes the list instead of dragging it along; the event itself is passed
        // on.
        ShowContactList(false);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool alt = key->modifiers().testFlag(Qt::AltModifier);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtContact) {
        if (alt && key->key() == Qt::Key_Down) {
            // Opens or closes the list as it stands; unlike the arrow button, this key doesn't
            // start a search first.
            ShowContactList(!rcList->isVisible());
            return true;
        }
        if (enter) {
            RunCheckedSearch();
            return true;
        }
    } else if (watched == rcList->DataListControl()) {
        if (key->key() == Qt::Key_Escape || enter || (alt && key->key() == Qt::Key_Up)) {
            // No selection has to be taken over here: OnListSelection puts a row into the field as
            // soon as it is selected.
            HideListAndFocusField();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the database and the commands ---------------------------------------------------------------------

QObject *PucContactSelector::DataAccess() const
{
    // Problems are thrown, not returned: the callers sit in try blocks that store the error and
    // return false.
    if (!m_cHostObj)
        throw pelk::Error(-1, QStringLiteral("没有设置主程序对象。"));
    QObject *object = nullptr;
    if (!m_cHostObj->QueryObject(HOID_PDAENGINE, object) || !qobject_cast<IPdaeDataAccess *>(object))
        m_cHostObj->RaiseLastError();
    // Checked once more in case RaiseLastError came back without throwing. Callers may therefore
    // use the result of their own cast unchecked.
    if (!qobject_cast<IPdaeDataAccess *>(object))
        throw pelk::Error(-1, QStringLiteral("数据访问引擎不可用。"));
    return object;
}

// Runs one search and returns its rows as XML. True with an empty result means nothing was found;
// false means an error, which is kept in m_cErr and not shown here.
bool PucContactSelector::SearchContacts(const QString &sKind, const QString &sText, QString &sResultXml)
{
    sResultXml.clear();
    try {
        const SearchKind *kind = nullptr;
        for (const SearchKind &k : kSearchKinds) {
            if (sKind == QLatin1String(k.key))
                kind = &k;
        }
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString());
        const QString pattern = SearchPattern(sText);
        // All the find parameters are sent, and those of the other kinds stay empty. Searching
        // NAME for "li" gives findname = "*li*" and an empty findid, findtel, findaddress and
        // findemail.
        for (const SearchKind &k : kSearchKinds)
            params.Add(QString::fromLatin1(k.param), &k == kind ? pattern : QString());
        params.Add(QStringLiteral("findpersonal"), {});
        params.Add(QStringLiteral("findremark"), {});
        params.Add(QStringLiteral("inccompany"), m_bIncludeCompany ? QStringLiteral("1") : QStringLiteral("0"));
        params.Add(QStringLiteral("incperson"), m_bIncludePerson ? QStringLiteral("1") : QStringLiteral("0"));
        params.Add(QStringLiteral("contacttype"), QString::number(m_nContactType));
        params.Add(QStringLiteral("customer"), QString::number(m_nCustomerType));
        params.Add(QStringLiteral("emp"), {});
        if (!kind)
            return true;
        auto *data = qobject_cast<IPdaeDataAccess *>(DataAccess());
        if (!data->SimpleGetDataItem(QString::fromLatin1(kind->function), &params, sResultXml))
            throw pelk::Error(-1, data->GetLastError());
        return true;
    } catch (...) {
        m_cErr.SetError();
        sResultXml.clear();
        return false;
    }
}

// Reads one contact as a bare row, which SetContactData loads with bRowOnly. Errors are stored but
// not shown, and the row is empty after one.
bool PucContactSelector::GetContactItemXml(const QString &sContactGUID, QString &sRowXml)
{
    sRowXml.clear();
    try {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sContactGUID);
        // The database shows the employee only what the contact's sharing opens to them.
        params.Add(QStringLiteral("empguid"), m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString());
        auto *data = qobject_cast<IPdaeDataAccess *>(DataAccess());
        if (!data->SimpleGetDataItem(QStringLiteral("con.getcontactitem"), &params, sRowXml, true))
            throw pelk::Error(-1, data->GetLastError());
        return true;
    } catch (...) {
        m_cErr.SetError();
        sRowXml.clear();
        return false;
    }
}

// Runs a host command with the given options. Errors are shown here as well as stored, so callers
// just pass the false on. A null sResultXml tells the host that no answer is wanted.
bool PucContactSelector::RunContactCmd(const QString &sCmdName, const PcuGeneralItems &cOptions, QString *sResultXml)
{
    m_cErr.Clear();
    try {
        if (!m_cHostObj)
            throw pelk::Error(-1, QStringLiteral("没有设置主程序对象。"));
        QVariant result;
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(sCmdName, &cOptions), sResultXml ? &result : nullptr,
                                parentWidget())) {
            m_cHostObj->RaiseLastError();
            // Reached if RaiseLastError returns without throwing, so a failed command can't pass
            // for a success.
            throw pelk::Error(-1, m_cHostObj->GetLastError());
        }
        if (sResultXml)
            *sResultXml = result.toString();
        return true;
    } catch (...) {
        m_cErr.SetError();
        m_cErr.ShowError();
        return false;
    }
}

bool PucContactSelector::AddNewContact(QString &sResultXml)
{
    sResultXml.clear();
    PcuGeneralItems options;
    // If both kinds are allowed, the type selection is enabled and no type is given. Otherwise the
    // type is fixed beforehand through company_flag: 1 for companies alone, 0 for persons alone.
    if (m_bIncludeCompany && m_bIncludePerson) {
        options.Add(QStringLiteral("enabletypesel"), QStringLiteral("1"));
    } else {
        options.Add(QStringLiteral("company_flag"), m_bIncludeCompany ? QStringLiteral("1") : QStringLiteral("0"), {},
                    QStringLiteral("data"));
        options.Add(QStringLiteral("enabletypesel"), QStringLiteral("0"));
    }
    if (m_nCustomerType != -1)
        options.Add(QStringLiteral("customer_flag"), QString::number(m_nCustomerType), {}, QStringLiteral("data"));
    if (m_nContactType != -1)
        options.Add(QStringLiteral("contact_type"), QString::number(m_nContactType), {}, QStringLiteral("data"));
    // A name typed while no contact is shown is the name the new contact starts with.
    const QString typed = txtContact->text().trimmed();
    if (m_sDisplayTag.isEmpty() && !typed.isEmpty())
        options.Add(QStringLiteral("display_name"), typed, {}, QStringLiteral("data"));
    return RunContactCmd(QStringLiteral("con.new"), options, &sResultXml);
}

bool PucContactSelector::EditContact(const QString &sContactGUID)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sContactGUID);
    QString result;
    if (!RunContactCmd(QStringLiteral("con.edit"), options, &result))
        return false;
    // The changed contact replaces its row, and the field shows it as it now stands.
    try {
        const QString row = FirstRowXml(result);
        // A command that ends without a row changed nothing to show, which is a success.
        if (row.isEmpty())
            return true;
        m_bLoading = true;
        const qint32 updated = rcList->UpdateDataItem(row);
        m_bLoading = false;
        if (updated < 0)
            throw pelk::Error(-1, rcList->GetLastError());
        // Zero means the list had no row to update, so the edited contact is loaded as its sole
        // row. A positive count keeps the list as it is and refreshes the field from the updated
        // row.
        if (updated == 0)
            return SetContactList(row, true);
        OnListSelection();
        return true;
    } catch (...) {
        // UpdateDataItem may throw before the flag is reset above; left set, it would mute
        // OnListSelection from then on.
        m_bLoading = false;
        m_cErr.SetError();
        m_cErr.ShowError();
        return false;
    }
}

// Viewing asks for no answer and leaves the list and the field as they are.
bool PucContactSelector::ViewContact(const QString &sContactGUID)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sContactGUID);
    return RunContactCmd(QStringLiteral("con.view"), options, nullptr);
}
