// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtUserItem.h"

#include "LibraryThisUtils.h"
#include "MgmtItemTexts.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PelkError.h"
#include "PelkMessage.h"
#include "PelkPassword.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Edits one user account: the columns read go into members, the members into the controls, and
// CollectInput brings the controls back, except for the role, which icUserRole_Click stores the
// moment it is chosen. ApplyModeExtra opens or locks controls by the mode, the built-in flag and
// IsSelf, with shade painting a read-only box in the given colour and an editable one white. While
// m_bShowing is set, a change of the role box is the code's own and not a user's choice. A pending
// password stays in m_sNewPassword until PasswordStored, ClearData or the next ReadColumns wipes
// it.
void shade(QLineEdit *box, const QColor &background)
{
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, box->isReadOnly() ? background : QColor(Qt::white));
    box->setPalette(colours);
}

} // namespace

frmMgmtUserItem::frmMgmtUserItem(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("用户"), "btn.addnew.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmMgmtUserItem"));
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    icEmp = new QComboBox(this);
    named(icEmp, "icEmp");
    icUserRole = new QComboBox(this);
    named(icUserRole, "icUserRole");
    txtID = new QLineEdit(this);
    named(txtID, "txtID");
    txtID->setMaxLength(32);
    txtPassword = new QLineEdit(this);
    named(txtPassword, "txtPassword");
    txtPassword2 = new QLineEdit(this);
    named(txtPassword2, "txtPassword2");
    for (QLineEdit *box : {txtPassword, txtPassword2}) {
        box->setMaxLength(16);
        box->setEchoMode(QLineEdit::Password);
        // Every character shown as "*", as the boxes always did.
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    txtRemark = new QPlainTextEdit(this);
    named(txtRemark, "txtRemark");
    // Tab leaves the remark for the next control instead of being typed into the text.
    txtRemark->setTabChangesFocus(true);
    cmdDelPWD = new QPushButton(QStringLiteral("清除"), this);
    named(cmdDelPWD, "cmdDelPWD");
    // A push button in a QDialog is an auto-default button unless told otherwise; without this,
    // Enter could press it and replace the password.
    cmdDelPWD->setAutoDefault(false);

    const auto label = [this](const char *name, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    auto *fields = new QGridLayout;
    fields->addWidget(label("lblEmp", QStringLiteral("对应员工："), icEmp), 0, 0);
    fields->addWidget(icEmp, 0, 1);
    fields->addWidget(label("Label7", QStringLiteral("用户角色："), icUserRole), 1, 0);
    fields->addWidget(icUserRole, 1, 1);
    fields->addWidget(label("Label3", QStringLiteral("登 录 名："), txtID), 2, 0);
    fields->addWidget(txtID, 2, 1);
    fields->addWidget(label("Label5", QStringLiteral("输入密码："), txtPassword), 3, 0);
    fields->addWidget(txtPassword, 3, 1);
    fields->addWidget(label("Label9", QStringLiteral("再次输入："), txtPassword2), 4, 0);
    fields->addWidget(txtPassword2, 4, 1);
    fields->addWidget(cmdDelPWD, 4, 2);
    fields->addWidget(label("Label2", QStringLiteral("备　　注："), txtRemark), 5, 0, Qt::AlignTop);
    fields->addWidget(txtRemark, 5, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    // 3000 twips for the inputs, the remark 765 twips high.
    for (QWidget *w : std::initializer_list<QWidget *>{icEmp, icUserRole, txtID, txtPassword, txtPassword2})
        w->setMinimumWidth(200);
    // Three lines, as the 765 twips gave.
    txtRemark->setFixedHeight(fontMetrics().lineSpacing() * 3 + 2 * txtRemark->frameWidth() + 8);
    cmdAddNew->setMinimumWidth(90);

    setTabOrder(icEmp, icUserRole);
    setTabOrder(icUserRole, txtID);
    setTabOrder(txtID, txtPassword);
    setTabOrder(txtPassword, txtPassword2);
    setTabOrder(txtPassword2, txtRemark);
    setTabOrder(txtRemark, cmdAddNew);
    setTabOrder(cmdAddNew, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    // Last in the tab order although it stands beside the second password box, so tabbing through
    // the inputs does not land on it.
    setTabOrder(cmdCancel, cmdDelPWD);
    WatchSingleLine(txtID);
    WatchSingleLine(txtPassword);
    WatchSingleLine(txtPassword2);
    WatchSingleLine(icUserRole);
    WatchMultiLine(txtRemark);

    // The signal also fires when the code fills or selects in the box; m_bShowing keeps those
    // changes from raising the role-change question.
    connect(icUserRole, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bShowing)
            icUserRole_Click();
    });
    connect(cmdDelPWD, &QPushButton::clicked, this, &frmMgmtUserItem::cmdDelPWD_Click);
}

frmMgmtUserItem::~frmMgmtUserItem() = default;

void frmMgmtUserItem::SetHostObj(IPelkHost *cIHostObj)
{
    frmMgmtItemBase::SetHostObj(cIHostObj);
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
    // Without the logged-on user's GUID, IsSelf could not recognise him and his own role would
    // stay open to him, so a failure here is raised and not passed over.
    if (!cIHostObj->QueryData(QStringLiteral("@userguid"), m_sCurUserGUID))
        cIHostObj->RaiseLastError();
    LoadLists();
}

void frmMgmtUserItem::LoadLists()
{
    // One row for each list box: the lookup list to fetch, its sort column, and the columns that
    // give an entry its key, its one or two texts and its tag. The key column must hold the GUIDs
    // that SelectIn later looks for.
    struct List
    {
        QComboBox *combo;
        const char *id;
        const char *sort;
        const char *key;
        const char *text;
        const char *text2;
        const char *tag;
    };
    const List lists[] = {{icEmp, "nl.emplist", "emp_id", "emp_guid", "emp_id", "emp_name", "emp_type"},
                          {icUserRole, "s_role", "", "_guid_", "_name_", "", "tag"}};
    // Filling a combo box can move its current index; the flag keeps icUserRole_Click from taking
    // that as a choice and overwriting m_sRoleGUID.
    m_bShowing = true;
    for (const List &l : lists) {
        // A list that cannot be had stays empty: every save then stops at its check.
        QString xml;
        if (m_cLookupDataMgr &&
            m_cLookupDataMgr->GetLookupDataXml(QLatin1String(l.id), xml, QLatin1String(l.sort), true, false) &&
            m_cDataCtrlHelper->LoadXml(xml)) {
            m_cDataCtrlHelper->ImageCombo_LoadData(l.combo, QLatin1String(l.key), QLatin1String(l.text),
                                                   QLatin1String(l.text2), QLatin1String(l.tag));
        }
    }
    m_bShowing = false;
}

bool frmMgmtUserItem::IsSelf() const
{
    // An item without a GUID is no one yet, so a new user is never taken for the logged-on one,
    // even if both texts were empty. Case is ignored because the same GUID may be written in
    // either case.
    return !m_sGUID.isEmpty() && m_sGUID.compare(m_sCurUserGUID, Qt::CaseInsensitive) == 0;
}

QList<QWidget *> frmMgmtUserItem::EditBoxes() const
{
    return {txtPassword, txtPassword2, txtRemark};
}

void frmMgmtUserItem::ApplyModeExtra()
{
    const qint32 mode = Mode();
    const bool isNew = mode == PCU_DIOPMODE_NEW;
    const bool isEdit = mode == PCU_DIOPMODE_EDIT;
    icEmp->setEnabled(isNew);
    // One's own role is no one's to raise from this dialog, one's own self included.
    icUserRole->setEnabled(isNew || (isEdit && !m_bBuildIn && !IsSelf()));
    // The login id is locked by read-only and not by disabling, so it can still be selected and
    // copied. shade has to follow, since it reads the box's read-only state.
    txtID->setReadOnly(!(isNew || (isEdit && !m_bBuildIn)));
    shade(txtID, palette().color(QPalette::Window));
    // False in just one situation, the editing of someone else's account. There the password can
    // only be replaced by a random one, through cmdDelPWD.
    const bool typed = isNew || (isEdit && IsSelf()) || (!isNew && !isEdit);
    txtPassword->setEnabled(typed);
    txtPassword2->setEnabled(typed);
    cmdDelPWD->setEnabled(mode != PCU_DIOPMODE_VIEW);
}

void frmMgmtUserItem::ReadColumns(const PcuGeneralItems &cRow)
{
    m_sEmpGUID = cRow.GetItemValueByName(QStringLiteral("emp_guid"));
    m_sUserID = cRow.GetItemValueByName(QStringLiteral("user_id"));
    m_sUserName = cRow.GetItemValueByName(QStringLiteral("user_name"));
    m_sRoleGUID = cRow.GetItemValueByName(QStringLiteral("role_guid"));
    m_sRemark = cRow.GetItemValueByName(QStringLiteral("remark"));
    // A flag that is no number counts as 0, an ordinary user; any other number than 0 marks a
    // built-in one.
    m_bBuildIn = EngineUtils::StrToLong(cRow.GetItemValueByName(QStringLiteral("build_in_flag")), 0) != 0;
    // A new read drops whatever was pending for the previous item, so neither a confirmed role
    // change nor a password can pass to another user. m_sFuncXrefXml is left alone here, which
    // lets SetFuncXrefXml come before or after the read.
    m_bRoleChanged = false;
    m_sNewPassword.clear();
    m_bRandomPassword = false;
}

void frmMgmtUserItem::AfterRead()
{
    // The locks depend on m_bBuildIn, which is known only once ReadColumns has run, so they are
    // worked out again here.
    ApplyModeExtra();
}

void frmMgmtUserItem::WriteColumns(PcuGeneralItems &cRow) const
{
    // For a built-in user the row carries the remark alone; the locked columns are left out and
    // not sent back unchanged.
    if (!m_bBuildIn) {
        cRow.Add(QStringLiteral("emp_guid"), m_sEmpGUID);
        cRow.Add(QStringLiteral("role_guid"), m_sRoleGUID);
        cRow.Add(QStringLiteral("user_id"), m_sUserID);
        cRow.Add(QStringLiteral("user_name"), m_sUserName);
    }
    cRow.Add(QStringLiteral("remark"), m_sRemark);
}

QString frmMgmtUserItem::FuncXrefXml() const
{
    return m_bRoleChanged ? QString() : m_sFuncXrefXml;
}

void frmMgmtUserItem::SelectIn(QComboBox *cCombo, const QString &sGuid)
{
    // A GUID that is empty or not in the list leaves nothing selected. Otherwise the entry of the
    // item shown before would stay and look like this user's own.
    if (sGuid.isEmpty() || !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(cCombo, sGuid))
        cCombo->setCurrentIndex(-1);
}

void frmMgmtUserItem::ShowData()
{
    m_bShowing = true;
    // A stored login id longer than the box allows is shown whole.
    txtID->setMaxLength(std::max<qsizetype>(32, m_sUserID.size()));
    txtID->setText(m_sUserID);
    txtPassword->clear();
    txtPassword2->clear();
    SelectIn(icEmp, m_sEmpGUID);
    SelectIn(icUserRole, m_sRoleGUID);
    ShowMultiLine(txtRemark, m_sRemark);
    m_bShowing = false;
    txtID->setFocus();
}

void frmMgmtUserItem::icUserRole_Click()
{
    QString chosen;
    // Nothing happens when no entry is selected or when the role already held is picked again, so
    // the question below comes up only for a real change.
    if (!m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icUserRole, chosen) || chosen.isEmpty() ||
        chosen == m_sRoleGUID)
        return;
    // A new user, or one without a role so far, has no rights that the choice could reset, so the
    // role is taken without asking.
    if (Mode() == PCU_DIOPMODE_EDIT && !m_sRoleGUID.isEmpty()) {
        pelk::MessageRequest ask;
        ask.icon = pelk::MessageIcon::Warning;
        ask.text = QStringLiteral("改变用户角色将重置用户的权限为该角色的设置。确定继续吗？");
        ask.title = QStringLiteral("警告");
        ask.buttons = pelk::MessageButtons::YesNo;
        ask.defaultButton = 1;
        if (pelk::showMessage(ask) != pelk::MessageAnswer::Yes) {
            // Putting the old role back changes the index and fires the signal again; the flag
            // stops that second call.
            m_bShowing = true;
            SelectIn(icUserRole, m_sRoleGUID);
            m_bShowing = false;
            return;
        }
        // What was promised: the user's own rights go, the new role's stay.
        m_bRoleChanged = true;
    }
    m_sRoleGUID = chosen;
}

void frmMgmtUserItem::cmdDelPWD_Click()
{
    // The boxes are emptied because CollectInput prefers typed text: anything left in them would
    // replace the random password at the save.
    txtPassword->clear();
    txtPassword2->clear();
    // No account is left without a password: a new one, shown once when the save succeeded.
    m_sNewPassword = pelk::crypto::randomPassword();
    m_bRandomPassword = true;
}

void frmMgmtUserItem::PasswordStored()
{
    // A password the user typed is known to him and is not shown; only a generated one is. Both
    // kinds are wiped afterwards, so the next save does not set them again.
    if (m_bRandomPassword && !m_sNewPassword.isEmpty()) {
        pelk::MessageRequest told;
        told.icon = pelk::MessageIcon::Information;
        told.title = QStringLiteral("用户");
        told.text = QStringLiteral("该用户的新密码是：") + m_sNewPassword +
                    QStringLiteral("\n请转告该用户。此密码只显示这一次。");
        pelk::showMessage(told);
    }
    m_sNewPassword.clear();
    m_bRandomPassword = false;
}

void frmMgmtUserItem::CollectInput()
{
    m_sUserID = txtID->text().trimmed();
    // Passwords as typed: the log-on compares them exactly.
    const QString typed = txtPassword->text();
    // Text in either box wins over a random password made earlier by cmdDelPWD. The two boxes are
    // not compared here; that is ValidateInput's part.
    if (!typed.isEmpty() || !txtPassword2->text().isEmpty()) {
        m_sNewPassword = typed;
        // Reached with both boxes empty. A new user gets a password only if none is pending, so a
        // second attempt after a refused save keeps the first one. In edit mode m_sNewPassword
        // stays as it is, and empty means the stored password is kept.
        m_bRandomPassword = false;
    } else if (Mode() == PCU_DIOPMODE_NEW && m_sNewPassword.isEmpty()) {
        m_sNewPassword = pelk::crypto::randomPassword();
        m_bRandomPassword = true;
    }
    QString emp;
    if (m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icEmp, emp)) {
        m_sEmpGUID = emp;
        QString name;
        // Asks for the second text only, which LoadLists fills from emp_name: the user's name is
        // the employee's name and is not typed anywhere.
        m_cDataCtrlHelper->ImageCombo_GetSelectedItemText(icEmp, nullptr, &name);
        m_sUserName = name.trimmed();
    }
    m_sRemark = ReadMultiLine(txtRemark);
}

bool frmMgmtUserItem::ValidateInput()
{
    // Works on the controls and not on the members, so it does not matter whether CollectInput has
    // run. The checks on the entry itself come first, the two for values already used follow, and
    // the question about a missing role is last, so it is asked only for an entry that is
    // otherwise complete.
    QString emp;
    if (!m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icEmp, emp) || emp.isEmpty())
        return FailAt(icEmp, QStringLiteral("请指定该用户对应的员工。"));
    const QString id = txtID->text().trimmed();
    if (id.isEmpty())
        return FailAt(txtID, QStringLiteral("请输入登录名。"));
    if (txtPassword->text() != txtPassword2->text())
        return FailAt(txtPassword, QStringLiteral("两次输入的用户密码不匹配，请重新输入。"));
    if (!CheckUnused(icEmp, QStringLiteral("emp"), emp, mgmt::texts::kUserEmpUsed))
        return false;
    if (!CheckUnused(txtID, QStringLiteral("id"), id, mgmt::texts::kUserIDUsed))
        return false;
    QString role;
    if (!m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icUserRole, role) || role.isEmpty()) {
        if (!EngineUtils::ShowYesNoMsg(QStringLiteral("未指定用户角色，当前用户将无任何权限。确定继续吗？ "),
                                       QStringLiteral("提示"), true)) {
            // A disabled control cannot take the focus, and the role box is disabled for a
            // built-in user and for one's own account.
            if (icUserRole->isEnabled())
                icUserRole->setFocus();
            return false;
        }
    }
    return true;
}

void frmMgmtUserItem::AfterAddNew()
{
    frmMgmtItemBase::AfterAddNew();
    // ShowData puts the focus on the login id; for the next new user the entry begins one step
    // earlier, with the employee.
    icEmp->setFocus();
}

void frmMgmtUserItem::ClearData()
{
    // With the GUID gone, IsSelf answers false for the empty item. m_sCurUserGUID is not cleared,
    // since it belongs to the session and not to the item.
    m_sGUID.clear();
    m_sEmpGUID.clear();
    m_sUserID.clear();
    m_sUserName.clear();
    m_sRoleGUID.clear();
    m_sRemark.clear();
    m_bBuildIn = false;
    m_sFuncXrefXml.clear();
    m_bRoleChanged = false;
    m_sNewPassword.clear();
    m_bRandomPassword = false;
}
