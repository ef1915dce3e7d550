// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucFindContact.h"

#include "IPelkSkin.h"
#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PucSectionPanel.h"
#include "PucSkinUtils.h"
#include "ThisUtils.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <utility>
#include <vector>

namespace {

// Runs the contact search form: a main text with its field, extra text and field rows, and scope
// lists. The constructor builds each row once; after that the extra rows are only shown, hidden
// and shifted, so m_rowShown, the items of the extra section and the row contents must stay in
// step. prvFillFieldCombo offers a row the fields that the other rows have not taken.
// BuildConditionItems turns the filled rows into numbered items, and LoadConditionItems puts such
// items back into the rows and raises the scope signals itself.
const QString kNotChosen = QStringLiteral("（未指定）");
const QString kAll = QStringLiteral("（全部）");
const QString kDeleteRow = QStringLiteral("（删除此查找条件）");

struct Field
{
    const char16_t *key;
    const char16_t *caption;
};

// The captions are identity as well as display: a row's choice is read back as caption text and
// mapped to its key, so two fields must not share a caption. The order here is the order in which
// the fields are offered.
const Field kFields[] = {
    {u"id", u"联系人编号"},       {u"name", u"联系人姓名／单位名称"}, {u"tel", u"电话号码"},
    {u"email", u"电子邮箱／网站"}, {u"address", u"联系人地址"},        {u"personal", u"个人信息"},
    {u"remark", u"备注"},
};
constexpr int kFieldCount = int(std::size(kFields));

QString keyOf(const Field &field)
{
    return QString::fromUtf16(field.key);
}

QString captionOf(const Field &field)
{
    return QString::fromUtf16(field.caption);
}

// An option is on when its leading number is not zero; a text without one reads as 0.
bool optionOn(const QString &sValue)
{
    // Only the leading number is captured, so text after it does not matter: "-1" and "0.5 x" are
    // on, "0" is off, and "true" has no match and is off.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(sValue);
    return match.hasMatch() && match.captured(0).trimmed().toDouble() != 0.0;
}

} // namespace

PucFindContact::PucFindContact(QWidget *parent)
    : PucFindPanel(parent)
{
    prtAddFindSection(QStringLiteral("请输入查找内容："));
    prtAddContentFieldSection(QStringLiteral("请选择上述内容性质："), {}, false);
    m_txtFindContent[0] = FindContentEdit();
    m_icContentField[0] = ContentFieldCombo();
    m_icContentField[0]->installEventFilter(this);
    m_rowShown[0] = true;

    PucPanelSection *extra = TaskPanel()->AddSection(ExtraSection, QStringLiteral("其他查找条件"));
    extra->AddLinkItem(AddLinkItem, QStringLiteral("添加其他查找条件..."), AddLinkItem);
    extra->SetExpanded(false);
    // Row 0 uses the edit and combo of the base panel and has no box, so m_picExtraContent[0]
    // stays null and loops over the boxes start at 1.
    for (int k = 1; k < kRowCount; ++k) {
        auto *box = new QWidget(this);
        box->setObjectName(QStringLiteral("picExtraContent%1").arg(k));
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        m_txtFindContent[k] = new QLineEdit(box);
        m_txtFindContent[k]->setObjectName(QStringLiteral("txtFindContent%1").arg(k));
        m_txtFindContent[k]->installEventFilter(this);
        m_icContentField[k] = prtNewCombo(QStringLiteral("icContentField%1").arg(k));
        m_icContentField[k]->setParent(box);
        m_icContentField[k]->installEventFilter(this);
        layout->addWidget(m_txtFindContent[k], 1);
        layout->addWidget(m_icContentField[k], 1);
        box->setFixedHeight(layout->sizeHint().height());
        box->hide();
        m_picExtraContent[k] = box;
        // Qt emits activated only for a choice by the user, so filling or restoring a combo does
        // not remove a row. The delete entry is known by its empty id.
        connect(m_icContentField[k], &QComboBox::activated, this, [this, k] {
            if (prtSelectedId(m_icContentField[k]).isEmpty()) {
                prvRemoveExtraCondition(k);
                prvUpdateAddConditionLink();
            }
        });
    }
    connect(TaskPanel(), &PucSectionPanel::ItemClicked, this, [this](qint32 nItemId) {
        if (nItemId != AddLinkItem)
            return;
        prvAddExtraCondition();
        prvUpdateAddConditionLink();
    });

    QWidget *scope = prtAddScopeSection(ScopeSection, QStringLiteral("设置联系人查找范围"), false);
    m_icContactCompany = prtNewCombo(QStringLiteral("icContactCompany"));
    m_icContactType = prtNewCombo(QStringLiteral("icContactType"));
    m_icCustomer = prtNewCombo(QStringLiteral("icCustomer"));
    m_icChargeEmp = prtNewCombo(QStringLiteral("icChargeEmp"), false);
    prtAddScopeRow(scope, QStringLiteral("联系人类型："), m_icContactCompany);
    prtAddScopeRow(scope, QStringLiteral("联系人身份："), m_icContactType);
    prtAddScopeRow(scope, QStringLiteral("是否客户？"), m_icCustomer);
    prtAddScopeRow(scope, QStringLiteral("维护律师："), m_icChargeEmp);
    prtAddButtonSection();

    prtFillCombo(m_icContactCompany, {{QString(), kAll},
                                      {QStringLiteral("company"), QStringLiteral("单位")},
                                      {QStringLiteral("person"), QStringLiteral("个人")}});
    prtFillCombo(m_icContactType, {{QString(), kAll},
                                   {QStringLiteral("gjf"), QStringLiteral("公检法相关机构／个人")},
                                   {QStringLiteral("lawer"), QStringLiteral("律师事务所／律师")},
                                   {QStringLiteral("general"), QStringLiteral("普通联系人")}});
    prtFillCombo(m_icCustomer, {{QString(), kNotChosen},
                                {QStringLiteral("not"), QStringLiteral("非本所客户")},
                                {QStringLiteral("customer"), QStringLiteral("普通客户")},
                                {QStringLiteral("consultant"), QStringLiteral("法律顾问客户")}});
    // These signals follow user choices only; code that selects an entry has to call
    // prvRaiseScopeEvent itself, as LoadConditionItems does.
    for (QComboBox *combo : {m_icContactCompany, m_icContactType, m_icCustomer}) {
        combo->setCurrentIndex(0);
        connect(combo, &QComboBox::activated, this, [this, combo] { prvRaiseScopeEvent(combo); });
    }

    // The test returns true when the text is missing. Only row 0 is checked; an extra row without
    // text or field is simply left out by BuildConditionItems.
    prtAddCheck(QStringLiteral("请输入查找内容。"), m_txtFindContent[0],
                [this] { return m_txtFindContent[0]->text().trimmed().isEmpty(); });
    prtAddSelectionCheck(m_icContentField[0], QStringLiteral("请指定查找内容的性质。"));

    LoadSelectionLists();
    // Must come after the loop that creates the rows: it reads the field combo of every row,
    // hidden ones included, and would meet null pointers before.
    prvFillFieldCombo(0);
    ResetCondition();
}

PucFindContact::~PucFindContact() = default;

void PucFindContact::SetLookupDataMgr(PdsLookupDataMgr *cObj)
{
    prtSetLookupDataMgr(cObj);
}

void PucFindContact::ExpandExtraCondition(bool bExpanded)
{
    if (PucPanelSection *section = TaskPanel()->FindSection(ExtraSection))
        section->SetExpanded(bExpanded);
}

void PucFindContact::ExpandContactScope(bool bExpanded)
{
    if (PucPanelSection *section = TaskPanel()->FindSection(ScopeSection))
        section->SetExpanded(bExpanded);
}

// The ids are those the constructor gives to the list entries. The empty id of "（全部）" matches
// neither test and ends at PCPS_ALL, as does "Company", since the comparison is case-sensitive.
PFC_COMPANY_PERSON_SELECTION_ENUM PucFindContact::GetCompanyPersonSelection(const QString &sId)
{
    if (sId == QStringLiteral("company"))
        return PCPS_COMPANY;
    if (sId == QStringLiteral("person"))
        return PCPS_PERSON;
    return PCPS_ALL;
}

// The specific results are separate bits (1, 2 and 4) and PCTS_ALL, 255, contains them all.
PFC_CONTACT_TYPE_SELECTION_ENUM PucFindContact::GetContactTypeSelection(const QString &sId)
{
    if (sId == QStringLiteral("general"))
        return PCTS_GENERAL;
    if (sId == QStringLiteral("gjf"))
        return PCTS_GJF;
    if (sId == QStringLiteral("lawer"))
        return PCTS_LAWER;
    return PCTS_ALL;
}

PFC_CUSTOMER_SELECTION_ENUM PucFindContact::GetCustomerSelection(const QString &sId)
{
    if (sId == QStringLiteral("not"))
        return PCSE_NOT_CUSTOMER;
    if (sId == QStringLiteral("customer"))
        return PCSE_GENERAL_CUSTOMER;
    if (sId == QStringLiteral("consultant"))
        return PCSE_CONSULTANT_CUSTOMER;
    return PCSE_ALL;
}

// The range is checked before the cast because a negative k would become a huge index. A valid k
// gives the edit even while its row is hidden.
QLineEdit *PucFindContact::RowEdit(int k) const
{
    return k >= 0 && k < kRowCount ? m_txtFindContent[std::size_t(k)] : nullptr;
}

QComboBox *PucFindContact::RowFieldCombo(int k) const
{
    return k >= 0 && k < kRowCount ? m_icContentField[std::size_t(k)] : nullptr;
}

bool PucFindContact::RowShown(int k) const
{
    return k >= 0 && k < kRowCount && m_rowShown[std::size_t(k)];
}

QComboBox *PucFindContact::CompanyCombo() const
{
    return m_icContactCompany;
}

QComboBox *PucFindContact::ContactTypeCombo() const
{
    return m_icContactType;
}

QComboBox *PucFindContact::CustomerCombo() const
{
    return m_icCustomer;
}

QComboBox *PucFindContact::ChargeEmpCombo() const
{
    return m_icChargeEmp;
}

void PucFindContact::LoadSelectionLists()
{
    // Read before the refill, which replaces the entries. If the new list lacks this employee, the
    // first entry is taken instead.
    const QString sRemembered = prtSelectedId(m_icChargeEmp);
    prtLoadLookupCombo(m_icChargeEmp, QStringLiteral("nl.emplist"), QStringLiteral("emp_id"),
                       QStringLiteral("emp_guid"), QStringLiteral("emp_id"), QStringLiteral("emp_name"),
                       QStringLiteral("_guid_"), {}, kNotChosen);
    if (!prtSelectId(m_icChargeEmp, sRemembered) || m_icChargeEmp->currentIndex() < 0)
        m_icChargeEmp->setCurrentIndex(0);
}

void PucFindContact::ResetCondition()
{
    for (int k = 0; k < kRowCount; ++k) {
        m_txtFindContent[k]->clear();
        // Row 0 keeps its chosen field. The extra rows must have theirs cleared although they are
        // hidden next, because prvFillFieldCombo counts hidden rows too and would hold the field
        // back from the others.
        if (k > 0)
            prvSetFieldText(k, {});
    }
    PucPanelSection *extra = TaskPanel()->FindSection(ExtraSection);
    // Takes out the item before the last until one is left: the add link, which is looked up again
    // below.
    while (extra->ItemCount() > 1)
        extra->RemoveItem(extra->ItemCount() - 1);
    for (int k = 1; k < kRowCount; ++k) {
        m_picExtraContent[k]->hide();
        m_rowShown[k] = false;
    }
    extra->FindItem(AddLinkItem)->SetVisible(true);
    for (QComboBox *combo : {m_icContactCompany, m_icContactType, m_icCustomer, m_icChargeEmp})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

bool PucFindContact::LoadConditionItems(const PcuGeneralItems &cItems)
{
    const QString sCount = ConditionValue(cItems, QStringLiteral("count"));
    int nCount = ThisUtils::StrToLong(sCount, 0);
    // Caps the count at seven, below the nine row slots, so nRow stays a valid index: a count of
    // 20 reads pairs 1 to 7. With 0 or less the loop does not run and no extra row appears.
    nCount = std::min(nCount, kFieldCount);
    if (nCount > 1)
        ExpandExtraCondition(true);
    int nRow = 0;
    for (int i = 1; i <= nCount; ++i) {
        const QString sText = UndecorateFindText(ConditionValue(cItems, QStringLiteral("data%1").arg(i)));
        const QString sField = ConditionValue(cItems, QStringLiteral("field%1").arg(i));
        // Incomplete pairs are skipped and later ones move up: if data2 is empty, pair 3 lands in
        // row 1. A field key that is not in kFields still takes a row, but leaves its field
        // unselected.
        if (sText.isEmpty() || sField.isEmpty())
            continue;
        m_txtFindContent[nRow]->setText(sText);
        prvSetFieldText(nRow, prvFieldCaptionByKey(sField));
        ++nRow;
    }
    // Runs only after all the captions are set, because each list leaves out the fields of the
    // other rows. With nRow at 3, two calls show rows 1 and 2. The section must hold just the link
    // at this point, as ResetCondition leaves it, since prvAddExtraCondition picks the row from
    // the item count.
    for (int k = 1; k < nRow; ++k)
        prvAddExtraCondition(true);

    bool bFound = false;
    for (QComboBox *combo : {m_icContactCompany, m_icContactType, m_icCustomer}) {
        const char *name = combo == m_icContactCompany ? "company" : combo == m_icContactType ? "type" : "customer";
        const QString sValue = ConditionValue(cItems, QString::fromLatin1(name), &bFound);
        if (bFound && prtSelectId(combo, sValue))
            prvRaiseScopeEvent(combo);
    }
    const QString sEmp = ConditionValue(cItems, QStringLiteral("emp"), &bFound);
    if (bFound && prtSelectId(m_icChargeEmp, sEmp))
        Q_EMIT ContactEmployeeSelectionChanged(sEmp);
    return true;
}

bool PucFindContact::BuildConditionItems(PcuGeneralItems &cItems)
{
    int n = 0;
    for (int k = 0; k < kRowCount; ++k) {
        if (k > 0 && !m_rowShown[k])
            continue;
        const QString sText = m_txtFindContent[k]->text().trimmed();
        const QString sKey = prvFieldKeyByCaption(prvFieldText(k));
        if (sText.isEmpty() || sKey.isEmpty())
            continue;
        // Counts the pairs written, not the rows, so the numbers have no gaps: if row 1 has no
        // text, rows 0 and 2 become data1 and data2, and "count" is 2.
        ++n;
        cItems.Add(QStringLiteral("data%1").arg(n), DecorateFindText(sText));
        cItems.Add(QStringLiteral("field%1").arg(n), sKey);
    }
    cItems.Add(QStringLiteral("count"), QString::number(n));
    cItems.Add(QStringLiteral("company"), prtSelectedId(m_icContactCompany));
    cItems.Add(QStringLiteral("type"), prtSelectedId(m_icContactType));
    cItems.Add(QStringLiteral("customer"), prtSelectedId(m_icCustomer));
    cItems.Add(QStringLiteral("emp"), prtSelectedId(m_icChargeEmp));
    return true;
}

void PucFindContact::ApplyOptions(const PcuGeneralItems &cOptions)
{
    bool bFound = false;
    const std::pair<const char *, QComboBox *> enables[] = {
        {"enablecompany", m_icContactCompany}, {"enabletype", m_icContactType}, {"enablecustomer", m_icCustomer}};
    // An option that is absent leaves its list as it was; one that is present sets it either way.
    for (const auto &[name, combo] : enables) {
        const QString sValue = ConditionValue(cOptions, QString::fromLatin1(name), &bFound);
        if (bFound)
            combo->setEnabled(optionOn(sValue));
    }
    const QString sExtra = ConditionValue(cOptions, QStringLiteral("enableextracondition"), &bFound);
    if (!bFound)
        return;
    const bool bOn = optionOn(sExtra);
    TaskPanel()->FindSection(ExtraSection)->SetVisible(bOn);
    // The rows stay marked as shown while the section is hidden, so their contents are emptied:
    // BuildConditionItems then skips them, and their fields are free for row 0.
    if (!bOn) {
        for (int k = 1; k < kRowCount; ++k) {
            m_txtFindContent[k]->clear();
            prvSetFieldText(k, {});
        }
    }
}

void PucFindContact::ApplyPanelSkin(IPelkSkin *cISkin)
{
    const QIcon plus = cISkin->GetSmallIcon(QStringLiteral("img.plussymbol"), QString());
    if (plus.isNull())
        return;
    PucSectionPanel *panel = TaskPanel();
    panel->ClearPictures();
    panel->SetMaskColor(PucSkinUtils::ColorOf(cISkin->SmallIconMaskColor()));
    panel->SetPicture(AddLinkItem, PucSectionPanel::PictureNormal, plus.pixmap(panel->ItemPictureSize()));
}

bool PucFindContact::eventFilter(QObject *watched, QEvent *event)
{
    // Covers the extra edits only. Enter there starts the search and is consumed; their other
    // events go on to the edit and do not reach the base filter.
    for (int k = 1; k < kRowCount; ++k) {
        if (watched != m_txtFindContent[k])
            continue;
        if (event->type() == QEvent::FocusIn) {
            m_txtFindContent[k]->selectAll();
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->text() == QStringLiteral("\n")) {
                FindButton()->click();
                return true;
            }
        }
        return false;
    }
    // The focus comes back from the combo's own pop-up before the choice made there is taken: a list
    // refilled then loses that choice. Nothing else can have taken a field while the pop-up was open.
    if (event->type() == QEvent::FocusIn &&
        static_cast<const QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // A list is brought up to date when the user comes to it, not when another row changes: a
        // field given up by row 2 is offered in row 1 the next time that combo takes the focus.
        for (int k = 0; k < kRowCount; ++k) {
            if (watched == m_icContentField[k])
                prvFillFieldCombo(k);
        }
    }
    return PucFindPanel::eventFilter(watched, event);
}

bool PucFindContact::prvAddExtraCondition(bool bRestoring)
{
    PucPanelSection *extra = TaskPanel()->FindSection(ExtraSection);
    const int n = extra->ItemCount();
    // The link is one of the items, so the count is also the index of the next row: 1 while only
    // the link is there. The highest row that can be shown is 7.
    if (n >= kRowCount - 1)
        return false;
    // The box is added behind the link and then takes its place: with row 1 shown, n is 2 and the
    // new item moves from 3 to 2, which keeps the link last.
    extra->AddWidgetItem(0, m_picExtraContent[n]);
    extra->MoveItem(n + 1, n);
    m_picExtraContent[n]->show();
    m_rowShown[n] = true;
    prvFillFieldCombo(n, bRestoring);
    TaskPanel()->Reposition();
    return true;
}

void PucFindContact::prvRemoveExtraCondition(int k)
{
    PucPanelSection *extra = TaskPanel()->FindSection(ExtraSection);
    const int last = extra->ItemCount() - 1;
    if (k < 1 || k > last)
        return;
    // Contents move up while the boxes stay where they are, and the last row is hidden. This keeps
    // the shown rows free of gaps, which finding the next row by item count depends on. Removing
    // row 1 of 3 copies row 2 into 1 and row 3 into 2, then clears row 3.
    for (int i = k; i < last; ++i) {
        m_txtFindContent[i]->setText(m_txtFindContent[i + 1]->text());
        prvSetFieldText(i, prvFieldText(i + 1));
    }
    m_picExtraContent[last]->hide();
    m_rowShown[last] = false;
    m_txtFindContent[last]->clear();
    prvSetFieldText(last, {});
    extra->RemoveItem(extra->ItemCount() - 1);
}

void PucFindContact::prvUpdateAddConditionLink()
{
    // As the shown rows have no gaps, the index of the first hidden one is the number of rows in
    // use, row 0 included. With rows 1 to 6 shown it is 7, one row for each field, and the link
    // disappears.
    int nInUse = kRowCount;
    for (int k = 1; k < kRowCount; ++k) {
        if (!m_rowShown[k]) {
            nInUse = k;
            break;
        }
    }
    TaskPanel()->FindSection(ExtraSection)->FindItem(AddLinkItem)->SetVisible(nInUse < kFieldCount);
}

// If row 0 shows "联系人编号" and row 1 is new and empty, row 1 is offered the six other fields and
// starts on the first of them.
void PucFindContact::prvFillFieldCombo(int k, bool bRestoring)
{
    std::vector<int> offered;
    for (int f = 0; f < kFieldCount; ++f) {
        bool bTaken = false;
        for (int other = 0; other < kRowCount && !bTaken; ++other) {
            if (other != k && prvFieldText(other).trimmed().compare(captionOf(kFields[f]), Qt::CaseInsensitive) == 0)
                bTaken = true;
        }
        if (!bTaken)
            offered.push_back(f);
    }
    QComboBox *combo = m_icContentField[k];
    // Must be read before clear(), which loses the selection. The blocker below keeps the refill
    // from reaching listeners as a change of choice.
    const QString sRemembered = prvFieldText(k);
    const QSignalBlocker quiet(combo);
    combo->clear();
    std::vector<std::pair<QString, QString>> entries;
    for (int f : offered)
        entries.emplace_back(keyOf(kFields[f]), captionOf(kFields[f]));
    prtFillCombo(combo, entries);
    if (!sRemembered.isEmpty())
        prvSetFieldText(k, sRemembered);
    else if (!bRestoring && combo->count() > 0)
        combo->setCurrentIndex(0);
    // Row 0 cannot be removed, so it gets no delete entry. The entry goes in after the default is
    // chosen, so that index 0 above is a real field.
    if (k > 0)
        prtInsertFirst(combo, {}, kDeleteRow);
}

QString PucFindContact::prvFieldText(int k) const
{
    const QComboBox *combo = m_icContentField[k];
    // Index -1 is the state "no field". prvSetFieldText sets it for an empty caption, so the state
    // survives when one row is copied to another.
    return combo->currentIndex() < 0 ? QString() : combo->currentText();
}

void PucFindContact::prvSetFieldText(int k, const QString &sCaption)
{
    QComboBox *combo = m_icContentField[k];
    const QSignalBlocker quiet(combo);
    if (sCaption.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    int index = combo->findText(sCaption);
    if (index < 0) {
        // A field another row shows as well (a condition may name one twice): kept all the same.
        combo->addItem(sCaption);
        index = combo->count() - 1;
        combo->setItemData(index, PcuDataCtrlHelper::GenerateKeyFromIDString(prvFieldKeyByCaption(sCaption)),
                           PcuDataCtrlHelper::KeyRole);
    }
    combo->setCurrentIndex(index);
}

// A caption outside kFields, such as the delete entry, gives an empty key, and BuildConditionItems
// drops the row.
QString PucFindContact::prvFieldKeyByCaption(const QString &sCaption) const
{
    const QString sText = sCaption.trimmed();
    for (const Field &field : kFields) {
        if (sText.compare(captionOf(field), Qt::CaseInsensitive) == 0)
            return keyOf(field);
    }
    return {};
}

QString PucFindContact::prvFieldCaptionByKey(const QString &sKey) const
{
    for (const Field &field : kFields) {
        if (sKey.compare(keyOf(field), Qt::CaseInsensitive) == 0)
            return captionOf(field);
    }
    return {};
}

void PucFindContact::prvRaiseScopeEvent(QComboBox *combo)
{
    const QString sId = prtSelectedId(combo);
    if (combo == m_icContactCompany)
        Q_EMIT ContactCompanyPersonSelectionChanged(GetCompanyPersonSelection(sId));
    else if (combo == m_icContactType)
        Q_EMIT ContactTypeSelectionChanged(GetContactTypeSelection(sId));
    else if (combo == m_icCustomer)
        Q_EMIT ContactCustomerSelectionChanged(GetCustomerSelection(sId));
}
