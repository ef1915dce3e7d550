// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmContactItem.h"

#include "ContactThisUtils.h"
#include "SkinClientUtils.h"
#include "clsContactHelper.h"
#include "frmContactListViewer.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "XTPUtils.h"

#include "PucContactList.h"
#include "PucContactSelector.h"
#include "PucDateInput.h"
#include "PucListEnums.h"
#include "PucMenuButton.h"

#include "PelkInputFilter.h"
#include "PelkStoredText.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace EngineUtils = pce::ThisUtils;
using namespace ContactCardRules;

namespace {

// The title until Load replaces it; a caller's caption can include it through "%old%".
const QString kDesignCaption = QStringLiteral("新建联系人");
constexpr int kJuridicalPersonInput = 128;
// The legal representative's drop-down: 200 pixels, given in twips.
constexpr int kJPListHeightTwips = 200 * 15;
constexpr int kTabAppearance = 3;
constexpr int kLunaTabColor = 8;
constexpr int kPlatformTabColor = 1;

// Qt reports the main key as Key_Return and the one on the keypad as Key_Enter, so both are
// tested.
bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Pointers of different widget classes cannot share one braced list in a loop, so each is cast to
// QWidget first.
template <typename... Widgets>
QList<QWidget *> widgets(Widgets *...controls)
{
    return {static_cast<QWidget *>(controls)...};
}

// The number of a stored key text; nullopt for none.
std::optional<qint32> numberOf(const QString &sKey)
{
    // No key and a key that is no number both give nullopt, which keeps "nothing chosen" apart
    // from a real 0: "12" gives 12, "0" gives 0, "" gives nullopt.
    if (sKey.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint32 value = sKey.toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

// The labels of the card's text fields, for a refusal that names one.
QHash<QString, QString> fieldLabels()
{
    // Keyed by the record's column names, and applied to error texts by Save and prvBuildRecord
    // before they are shown.
    return {{QStringLiteral("remark"), QStringLiteral("备注信息")},     {QStringLiteral("display_name"), QStringLiteral("显示名称")},
            {QStringLiteral("company_name"), QStringLiteral("单位名称")}, {QStringLiteral("first_name"), QStringLiteral("名")},
            {QStringLiteral("last_name"), QStringLiteral("姓")},          {QStringLiteral("address"), QStringLiteral("地址")},
            {QStringLiteral("job_title"), QStringLiteral("职务")},        {QStringLiteral("email"), QStringLiteral("电子邮件")}};
}

} // namespace

// The order counts: BuildWindow comes first because the input filter and ConnectHandlers work on
// its controls. The record is reset to defaults here, before a caller sets kind, role or host, so
// those settings are not wiped later.
frmContactItem::frmContactItem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_binder(std::make_unique<PcuDataCtrlHelper>())
    , m_cDataChangeListener(new DataChangeListener(this))
{
    setObjectName(QStringLiteral("frmContactItem"));
    setWindowTitle(kDesignCaption);
    BuildWindow();
    pelk::InputFilter::installOn(this);
    ConnectHandlers();
    prvReset(0);
}

frmContactItem::~frmContactItem()
{
    // Takes the card off the host's list of skin clients, so the host is not left with a pointer
    // to a destroyed window.
    Unload();
}

// Wires the controls once. Most handlers hang on clicked and activated, which Qt sends for user
// actions and not for setChecked or setCurrentIndex; code that fills the card therefore has to
// call prvSwitchCompanyPerson, OnCountryClick and OnProvinceClick itself.
void frmContactItem::ConnectHandlers()
{
    connect(optCompany, &QRadioButton::clicked, this, [this] { prvSwitchCompanyPerson(); });
    connect(optPerson, &QRadioButton::clicked, this, [this] { prvSwitchCompanyPerson(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Save(false); });
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { Save(true); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        QDialog::reject();
    });
    connect(cmdCheckExist, &QPushButton::clicked, this, [this] { OnCheckExist(); });
    connect(cmdAutoGenAddr, &QToolButton::clicked, this, [this] { prvComposeAddress(true); });
    connect(icCountry, &QComboBox::activated, this, [this] { OnCountryClick(); });
    connect(icProvince, &QComboBox::activated, this, [this] { OnProvinceClick(); });
    connect(icCity, &QComboBox::activated, this, [this] { OnCityClick(); });
    connect(icTitle, &QComboBox::activated, this, [this] { OnTitleClick(); });
    connect(pcsJP, &PucContactSelector::SelectionChanged, this,
            [this](const QString &sContactGUID) { OnJuridicalPersonSelected(sContactGUID); });

    connect(pclLinkMan, &PucContactList::SelectionChanged, this, [this] { UpdateLinkManButtons(); });
    connect(pclLinkMan, &PucContactList::RowDblClick, this, [this](const QString &sContactGUID, const QString &, const QString &) {
        if (!sContactGUID.isEmpty())
            cmdViewContact->click();
    });
    // The button's own click takes the short way to "new"; its menu sends the chosen key to the
    // same handler.
    connect(cmdAddContactPush, &QToolButton::clicked, this, [this] { OnAddLinkMan(QStringLiteral("new")); });
    connect(cmdAddContact, &PucMenuButton::ItemClicked, this, [this](const QString &sKey, qint32) { OnAddLinkMan(sKey); });
    connect(cmdEditContact, &QPushButton::clicked, this, [this] { OnEditLinkMan(); });
    connect(cmdDelContact, &QPushButton::clicked, this, [this] { OnDeleteLinkMan(); });
    connect(cmdViewContact, &QPushButton::clicked, this, [this] { OnViewLinkMan(); });
    // Every event of the card's own listener, whatever its id, is about a linked person.
    connect(m_cDataChangeListener, &DataChangeListener::DataAdded, this,
            [this](qint32, const QString &sDataID, const QString &sXml) { OnLinkManAdded(sDataID, sXml); },
            Qt::DirectConnection);
    connect(m_cDataChangeListener, &DataChangeListener::DataUpdated, this,
            [this](qint32, const QString &sDataID, const QString &sXml) { OnLinkManUpdated(sDataID, sXml); },
            Qt::DirectConnection);
    connect(m_cDataChangeListener, &DataChangeListener::DataDeleted, this,
            [this](qint32, const QString &sDataID, const QString &) { OnLinkManDeleted(sDataID); },
            Qt::DirectConnection);

    // Enter moves on from these; the lists and the date edit pass their keys through their own boxes.
    const QList<QWidget *> moveOn = widgets(
        optCompany,     optPerson,      txtContactID,  txtLastName,        txtFirstName,       txtInitialsPerson,
        txtNameCompany, txtInitialsCompany, optGeneralCompany, optGJFUnit, optLawerFirm,      optGeneralPerson,
        optGJFPerson,   optLawer,       optCustomerNot, optCustomerGeneral, optCustomerConsultant, txtTelO,
        txtTelH,        txtTelF,        txtTelM,       txtEmail,           txtWebsite,         txtZipcode,
        txtAddress,     optGenderM,     optGenderF,    optGenderN,         txtSpouseName,      txtIDCardNo,
        txtJobCompany,  txtJobTitle,    txtRemark,     icDisplayName,      icTitle,            icCompanyCategory,
        icChargeEmp,    icCountry,      icProvince,    icCity,             icIDCardType,       dtpBirthday->DateEdit());
    // The property is only a mark. eventFilter looks for it on Enter, so a control needs both the
    // mark and the filter installed below.
    for (QWidget *control : moveOn)
        control->setProperty("pelkEnterMovesOn", true);
    // In an editable list the keys can arrive at the inner line edit, which therefore carries the
    // mark as well.
    for (QComboBox *combo : {icDisplayName, icTitle, icCountry, icProvince, icCity})
        combo->lineEdit()->setProperty("pelkEnterMovesOn", true);
    // txtStreet is watched for leaving but does not carry the mark, so this filter leaves its
    // Enter key alone.
    const QList<QWidget *> watched = moveOn + widgets(txtStreet, icDisplayName->lineEdit(), icTitle->lineEdit(),
                                                      icCountry->lineEdit(), icProvince->lineEdit(), icCity->lineEdit());
    for (QWidget *control : watched)
        control->installEventFilter(this);
    // textEdited reports the user's typing and pasting but not setText, so OnEmailEdited can
    // rewrite the box without calling itself.
    connect(txtEmail, &QLineEdit::textEdited, this, &frmContactItem::OnEmailEdited);
}

// ---- public members -------------------------------------------------------------------------------

void frmContactItem::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object) && object)
        m_engine = object;
    object = nullptr;
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object) && object)
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    QString emp;
    // The current employee becomes both creator and responsible employee of the record. On "save
    // and new" both survive, since reset level 1 touches neither.
    if (cIHostObj->QueryData(QStringLiteral("@empguid"), emp)) {
        m_currentEmp = emp;
        m_record.sCreateEmpGUID = emp;
        m_record.sChargeEmpGUID = emp;
    }
}

// Takes effect in prvInitControls, which runs once from Load, so a caption set after SetMode or
// SetData is stored but not shown.
void frmContactItem::SetCaption(const QString &sCaption)
{
    m_sCaption = sCaption;
}

// This switch is read in prvApplyMode, and there only for a new contact, so it has to be set
// before SetData.
void frmContactItem::EnableCompanyPersonSelection(bool bEnabled)
{
    m_companyPersonSelection = bEnabled;
}

// Both switches are read by prvLockControls, which SetData reaches through prvApplyMode; changing
// them later does not touch the options until then.
void frmContactItem::EnableContactRoleSelection(bool bEnableCustomer, bool bEnableRoleSelection)
{
    m_customerSelection = bEnableCustomer;
    m_roleSelection = bEnableRoleSelection;
}

// Changes the record and not the options on screen; the next prvFillControls shows it.
// SetContactRole works the same way.
void frmContactItem::SetCompanyContact(bool bCompany)
{
    m_record.bCompanyFlag = bCompany;
}

void frmContactItem::SetContactRole(qint32 nCustomerType, qint32 nContactType)
{
    m_record.nCustomerFlag = nCustomerType;
    m_record.nContactType = nContactType;
}

// The mode is stored before the rights are loaded, because a new contact gets every right without
// asking. For an existing contact whose GUID is not in the record yet, the rights stay unloaded
// until SetData brings it.
void frmContactItem::SetMode(qint32 eMode)
{
    Load();
    m_mode = eMode;
    prvLoadAccessRights();
    prvFillControls();
}

bool frmContactItem::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    if (!options.Parse(sOptionXml))
        return false;
    const auto flag = [&](const char *name, bool &bFlag) {
        // Only an item that is present changes its switch, so a caller can send a single option
        // and keep the others. Zero switches off, another number on.
        if (options.GetItemByName(QLatin1String(name)))
            bFlag = EngineUtils::StrToLong(options.GetItemValueByName(QLatin1String(name)), 0) != 0;
    };
    flag("enabletypesel", m_companyPersonSelection);
    flag("enablecustomersel", m_customerSelection);
    flag("enablerolesel", m_roleSelection);
    if (options.GetItemByName(QStringLiteral("caption")))
        SetCaption(options.GetItemValueByName(QStringLiteral("caption")));
    return true;
}

// The steps build on each other: the record gives the GUID for the rights, the rights decide the
// locks, and the fill shows the sections the rights allow. After a failed parse the steps still
// run, and the caller learns of it through the result.
bool frmContactItem::SetData(const QString &sDataXml, const QString &sLinkManXml)
{
    Load();
    m_sLinkManXml = sLinkManXml;
    const bool parsed = prvParseRecord(sDataXml);
    prvLoadAccessRights();
    prvApplyMode();
    prvFillControls();
    return parsed;
}

// Builds the text from m_record, not from the controls, so Save calls prvReadControls first. The
// linked-person text is handed out even when building the record fails.
bool frmContactItem::GetData(QString &sDataXml, QString *sLinkManXml)
{
    const bool built = prvBuildRecord(sDataXml);
    if (sLinkManXml)
        *sLinkManXml = m_sLinkManXml;
    return built;
}

// Runs once per loading and may be called from several places; SetMode, SetData and showEvent each
// do so.
void frmContactItem::Load()
{
    if (m_loaded)
        return;
    // Set before the work below, since prvFillControls returns at once while the card is not
    // loaded.
    m_loaded = true;
    prvInitControls();
    if (m_host)
        m_host->RegisterSkinClient(this);
    prvFillControls();
}

// Blocks until the card closes; m_inputOK then tells a completed save from a cancel.
void frmContactItem::ShowModal(QWidget *OwnerForm)
{
    ::ThisUtils::PositionForm(this, OwnerForm);
    exec();
}

// The counterpart of Load and harmless when repeated: the flag lets the skin client be
// unregistered only after a Load.
void frmContactItem::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_host)
        m_host->UnRegisterSkinClient(this);
}

void frmContactItem::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pclLinkMan->ApplySkin(cINewSkin);
    pcsJP->ApplySkin(cINewSkin);
    XTPUtils::ApplyTabAppearance(tabContact, XTPUtils::GetTabAppearance(cINewSkin->SkinInfo(QStringLiteral("tabtheme"))));
    const qint32 color = XTPUtils::GetTabColor(cINewSkin->SkinInfo(QStringLiteral("tabcolor")));
    // The luna colours only with "luna" on.
    const bool luna = EngineUtils::StrToLong(cINewSkin->SkinInfo(QStringLiteral("luna")), 0) != 0;
    tabContact->setProperty("Luna", luna);
    // A skin asking for colour 8 with "luna" off gets colour 1; other colours pass unchanged.
    XTPUtils::ApplyTabColor(tabContact, color == kLunaTabColor && !luna ? kPlatformTabColor : color);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdAddContactPush, "btn.add.gif"}, {cmdEditContact, "btn.edit.gif"},
        {cmdDelContact, "btn.delete.gif"}, {cmdViewContact, "btn.view.gif"}, {cmdAddNew, "btn.addnew.gif"},
        {cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}, {cmdCheckExist, "btn.check.gif"}});
}

// ---- events ---------------------------------------------------------------------------------------

void frmContactItem::showEvent(QShowEvent *event)
{
    // Fills the lists for a caller who shows the card without SetMode or SetData; otherwise it
    // returns at once.
    Load();
    QDialog::showEvent(event);
}

void frmContactItem::closeEvent(QCloseEvent *event)
{
    // Closing through the title bar counts as a cancel, like cmdCancel.
    m_inputOK = false;
    QDialog::closeEvent(event);
}

// Handles three things in order: the "@" key in the e-mail box, Enter as a step to the next
// control, and the work done when a control gains or loses the focus. Key presses it uses up
// return true; focus events go on to the base class, as the controls need them too.
bool frmContactItem::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    const QEvent::Type type = event->type();
    // The "@" the box offers is stepped over, not typed a second time: "name@firm.example" typed into
    // the offered "@" reads as typed.
    if (type == QEvent::KeyPress && watched == txtEmail && static_cast<QKeyEvent *>(event)->text() == u"@") {
        const QString text = txtEmail->text();
        const int at = txtEmail->cursorPosition();
        // Stepping over needs a single "@" directly behind the cursor and no selection. In "name@"
        // with the cursor at 4 the key moves it to 5; with a selection the key must replace the
        // selected text as usual.
        if (!txtEmail->hasSelectedText() && at < text.size() && text.at(at) == u'@' && text.count(u'@') == 1) {
            txtEmail->setCursorPosition(at + 1);
            return true;
        }
    }
    if (type == QEvent::KeyPress && widget && widget->property("pelkEnterMovesOn").toBool()
        && isEnter(static_cast<QKeyEvent *>(event))) {
        focusNextChild();
        return true;
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // A box or a list popping up takes the focus for a moment: no leaving of the control.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_filling)
        return QDialog::eventFilter(watched, event);
    // When the focus-out event arrives Qt has already moved the focus, so this is the control
    // being entered. The list's inner line edit is mapped to the list itself to make the
    // comparisons below simple.
    QWidget *now = QApplication::focusWidget();
    if (now == icDisplayName->lineEdit())
        now = icDisplayName;
    if (type == QEvent::FocusIn) {
        if (watched == txtEmail) {
            // Offered only in an empty box that can be edited. In a locked box the "@" would look
            // like stored data.
            if (txtEmail->text().isEmpty() && txtEmail->isEnabled() && !txtEmail->isReadOnly()) {
                // The name goes before the offered "@": the cursor stands in front of it, also after
                // the mouse press that gave the focus has placed it.
                txtEmail->setText(QStringLiteral("@"));
                m_emailOffer = txtEmail->text();
                txtEmail->setCursorPosition(0);
                // Queued so that it runs after the mouse press has been handled. The text is
                // tested again because the user may have typed by then.
                QMetaObject::invokeMethod(
                    txtEmail,
                    [this] {
                        if (txtEmail->text() == u"@")
                            txtEmail->setCursorPosition(0);
                    },
                    Qt::QueuedConnection);
            } else {
                txtEmail->selectAll();
            }
        } else if (watched == icProvince) {
            FillProvinces();
        } else if (watched == icCity) {
            FillCities();
        } else if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            if (edit != txtContactID && edit != txtAddress)
                edit->selectAll();
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == txtEmail) {
        OnEmailLeft(now);
    } else if (watched == txtStreet) {
        // Leaving the street rewrites the address from its parts, also over a typed one; in a mode
        // that only shows the contact, neither box changes.
        if (m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT) {
            txtStreet->setText(CleanStreet(txtStreet->text()));
            prvComposeAddress(true);
        }
    } else if (watched == txtLastName || watched == txtFirstName) {
        if (!static_cast<QLineEdit *>(watched)->isReadOnly())
            OnNameLeft(now);
    } else if (watched == icDisplayName) {
        OnDisplayNameLeft(now);
    } else if (watched == txtNameCompany) {
        // The name is the better search text, so it is used when given. The abbreviation below
        // starts a search only if the name is empty and the user is not on his way to fill it in.
        if (!txtNameCompany->text().trimmed().isEmpty())
            prvPromptSimilarContacts();
    } else if (watched == txtInitialsCompany) {
        if (txtNameCompany->text().trimmed().isEmpty() && now != txtNameCompany)
            prvPromptSimilarContacts();
    }
    return QDialog::eventFilter(watched, event);
}

// Follows the offered "@" through the user's edits by comparing the text before and after each
// one. m_emailOffer holds the text while the offer stands and is empty otherwise, which ends the
// tracking.
void frmContactItem::OnEmailEdited(const QString &sText)
{
    if (m_emailOffer.isEmpty())
        return;
    const QString before = m_emailOffer;
    m_emailOffer = sText;
    const qsizetype offered = before.indexOf(u'@');
    if (offered < 0 || before.count(u'@') != 1) {
        m_emailOffer.clear();
        return;
    }
    // What the edit put in: the text between the part kept in front and the part kept behind.
    qsizetype front = 0;
    // Equal characters are counted from the front, then from the back without overlapping. From
    // "@" to "a@" front is 0 and back is 1, so the edit put in "a" and the offered "@" lies in the
    // part kept behind.
    while (front < before.size() && front < sText.size() && before.at(front) == sText.at(front))
        ++front;
    qsizetype back = 0;
    while (back < before.size() - front && back < sText.size() - front
           && before.at(before.size() - 1 - back) == sText.at(sText.size() - 1 - back))
        ++back;
    if (offered >= front && offered < before.size() - back) {
        m_emailOffer.clear(); // the offered "@" itself was replaced or removed
        return;
    }
    if (!sText.mid(front, sText.size() - front - back).contains(u'@'))
        return;
    // An address pasted (or an "@" typed) beside the offered one brings its own: the offer goes, and
    // the box holds what was put in.
    m_emailOffer.clear();
    const qsizetype at = offered < front ? offered : offered + (sText.size() - before.size());
    const int cursor = txtEmail->cursorPosition();
    QString text = sText;
    text.remove(at, 1);
    txtEmail->setText(text);
    // Setting the text moves the cursor to the end, so it is put back, one place to the left if
    // the removed character stood before it.
    txtEmail->setCursorPosition(cursor > at ? cursor - 1 : cursor);
}

void frmContactItem::OnEmailLeft(QWidget *cNext)
{
    m_emailOffer.clear();
    QString text = txtEmail->text().trimmed();
    // An address typed behind the offered "@" loses it.
    if (text.startsWith(u'@') && text.count(u'@') > 1)
        text.remove(0, 1);
    if (text == u"@")
        text.clear();
    if (text != txtEmail->text())
        txtEmail->setText(text);
    // An empty address is allowed. On the way to cmdCancel there is no check, or the message would
    // pull the user back from a card he wants to give up.
    if (text.isEmpty() || txtEmail->isReadOnly() || cNext == cmdCancel || IsEmailAddress(text))
        return;
    EngineUtils::ShowErrorMsg(QStringLiteral("电子邮箱“") + text +
                              QStringLiteral("”的格式不正确，请输入形如 name@example.com 的地址。"),
                              windowTitle());
    txtEmail->setFocus(Qt::OtherFocusReason);
    txtEmail->selectAll();
}

bool frmContactItem::IsEmailAddress(const QString &sText)
{
    // One "@" between a name and a domain of at least two parts, no blanks.
    static const QRegularExpression address(QStringLiteral("^[^\\s@]+@[^\\s@.]+(\\.[^\\s@.]+)+$"));
    return address.match(sText).hasMatch();
}

// The save runs as a chain: check the controls, read them into the record, build its text, hand it
// to m_events. A step that fails returns false and leaves the card open with the user's input.
bool frmContactItem::Save(bool bContinue)
{
    // A save composes only into an empty box: an address the user typed is kept.
    prvComposeAddress(true, true);
    if (!prvValidateInput(true))
        return false;
    // Comes after the check, so input that fails it does not reach the record. It must come before
    // GetData, and it also gives a new contact the GUID passed to m_events below.
    prvReadControls();
    QString row;
    if (!GetData(row))
        return false;
    QString error;
    // "Save and new" is always an addition. In a mode that is neither new nor edit nothing is
    // sent, and the card simply closes as accepted.
    const bool adds = bContinue || m_mode == PCU_DIOPMODE_NEW;
    if (adds || m_mode == PCU_DIOPMODE_EDIT) {
        if (!m_events)
            error = EngineUtils::NoOwnerText();
        else if (adds)
            m_events->DataToAddAction(m_record.sGuid, row, m_sLinkManXml, error);
        else
            m_events->DataToUpdateAction(m_record.sGuid, row, m_sLinkManXml, error);
    }
    if (!error.isEmpty()) {
        EngineUtils::ShowErrorMsg(pelk::storedtext::relabelled(error, fieldLabels()));
        // Another user's change refused the save: the card offers the contact as stored now, and
        // the user's edits go unless he keeps the card as it is.
        if (!adds && error == EngineUtils::ContactChangedText()
            && ::ThisUtils::ShowYesNoMsg(EngineUtils::ReloadQuestionText())) {
            QString stored;
            QString linkmen;
            // Replaces record, linked persons and controls with the stored state. The save itself
            // still counts as failed, so the user goes on from the fresh data.
            if (m_events->ReloadAction(m_record.sGuid, stored, linkmen))
                SetData(stored, linkmen);
        }
        return false;
    }
    if (!bContinue) {
        m_inputOK = true;
        QDialog::accept();
        return true;
    }
    // Level 1 also clears the GUID, without which the next save would reuse the one of the contact
    // just added.
    prvReset(1);
    // The legal representative of the contact just saved is not the next one's.
    pcsJP->SetContactData(QString());
    prvFillControls();
    tabContact->setCurrentIndex(0);
    return true;
}

// Here the user asked for the search, so "nothing found" is reported. For -1 nothing is added, as
// prvSearchSimilarContacts has already shown the reason.
void frmContactItem::OnCheckExist()
{
    QString list;
    const qint32 found = prvSearchSimilarContacts(list, true);
    if (found == 0)
        ::ThisUtils::ShowInfoMsg(QStringLiteral("没有找到类似名称的联系人。"));
    else if (found > 0 && !list.isEmpty())
        prvShowSimilarContacts(list, this);
}

// Province and city belong to the old country and are emptied even when the new text is no list
// entry. prvFillControls calls this too; m_filling then keeps the stored address from being
// composed anew.
void frmContactItem::OnCountryClick()
{
    icProvince->clear();
    icCity->clear();
    if (SelectedKey(icCountry).isEmpty())
        return;
    // Has to come before FillProvinces, which remembers the box's text and puts it back after
    // loading.
    icProvince->setEditText(QString());
    FillProvinces();
    if (!m_filling)
        prvComposeAddress(true);
}

void frmContactItem::OnProvinceClick()
{
    icCity->clear();
    if (SelectedKey(icProvince).isEmpty())
        return;
    icCity->setEditText(QString());
    FillCities();
    if (!m_filling)
        prvComposeAddress(true);
}

void frmContactItem::OnCityClick()
{
    if (!m_filling)
        prvComposeAddress(true);
}

// Loads the provinces whose country_code equals the tag of the chosen country, then restores the
// text that stood in the box. A typed country is no choice and leaves the list as it is.
void frmContactItem::FillProvinces()
{
    const QString remembered = icProvince->currentText().trimmed();
    const QString country = SelectedTag(icCountry);
    if (SelectedKey(icCountry).isEmpty())
        return;
    QString xml;
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("s_s_a_province"), xml, QStringLiteral("pinyin"), true, false)
        && m_binder->LoadXml(xml)) {
        m_binder->ImageCombo_LoadData(icProvince, QStringLiteral("id"), QStringLiteral("_name_"), {},
                                      QStringLiteral("_code_"), {}, QStringLiteral("country_code"), country,
                                      QStringLiteral("="));
        icProvince->setEditText(QString());
    }
    // A text that matches an entry selects it, so its code can filter the cities; a province typed
    // freely stays as plain text.
    if (!m_binder->ImageCombo_SelectItemByText(icProvince, remembered))
        icProvince->setEditText(remembered);
    icProvince->lineEdit()->selectAll();
}

// Works like FillProvinces one level down: the tag of the chosen province is compared with
// province_code. Without a chosen province the list is not loaded, and the typed city stays.
void frmContactItem::FillCities()
{
    const QString remembered = icCity->currentText().trimmed();
    const QString province = SelectedTag(icProvince);
    if (SelectedKey(icProvince).isEmpty())
        return;
    QString xml;
    // Cities come in the list's own order: their table has no pinyin to sort by.
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("s_s_a_city"), xml) && m_binder->LoadXml(xml)) {
        m_binder->ImageCombo_LoadData(icCity, QStringLiteral("id"), QStringLiteral("_name_"), {},
                                      QStringLiteral("zipcode"), {}, QStringLiteral("province_code"), province,
                                      QStringLiteral("="));
        icCity->setEditText(QString());
    }
    if (!m_binder->ImageCombo_SelectItemByText(icCity, remembered))
        icCity->setEditText(remembered);
    icCity->lineEdit()->selectAll();
}

void frmContactItem::OnTitleClick()
{
    const QString tag = SelectedTag(icTitle);
    if (SelectedKey(icTitle).isEmpty())
        return;
    // The tag is the title's gender column and uses the card's numbers, 1 and 2. A title with
    // another tag leaves the gender as the user set it.
    if (tag == u"1")
        optGenderM->setChecked(true);
    else if (tag == u"2")
        optGenderF->setChecked(true);
}

// Offers the chosen person's own job title. It is skipped while filling, where it would replace
// the title stored with the company, and an empty one does not erase what is typed.
void frmContactItem::OnJuridicalPersonSelected(const QString &sContactGUID)
{
    if (sContactGUID.isEmpty() || m_filling)
        return;
    QString guid;
    PcuGeneralItems items;
    if (pcsJP->GetContactData(guid, &items)) {
        const QString jobTitle = items.GetItemValueByName(QStringLiteral("job_title"));
        if (!jobTitle.isEmpty())
            txtJPJobTitle->setText(jobTitle);
    }
}

// The search waits until the user has left the group of last, first and full name; moving between
// these three would otherwise raise the question over a half-typed name.
void frmContactItem::OnNameLeft(QWidget *now)
{
    RebuildDisplayNames();
    if (now != icDisplayName && now != txtFirstName && now != txtLastName)
        prvPromptSimilarContacts();
}

void frmContactItem::OnDisplayNameLeft(QWidget *now)
{
    if (now != icDisplayName && now != txtFirstName && now != txtLastName)
        prvPromptSimilarContacts();
}

// Replaces the list and selects its first entry, so the box takes the joined name in place of what
// it held: "Li" and "Na" give "LiNa". With both names empty the list stays empty.
void frmContactItem::RebuildDisplayNames()
{
    const QStringList names = DisplayNames(txtLastName->text(), txtFirstName->text());
    icDisplayName->clear();
    icDisplayName->addItems(names);
    if (!names.isEmpty())
        icDisplayName->setCurrentIndex(0);
}

// ---- record procedures ------------------------------------------------------------------------------

bool frmContactItem::prvParseRecord(const QString &sDataXml)
{
    QString error;
    if (m_record.Read(sDataXml, &error))
        return true;
    EngineUtils::ShowErrorMsg(error);
    return false;
}

bool frmContactItem::prvBuildRecord(QString &sDataXml)
{
    QString error;
    if (m_record.Save(sDataXml, &error))
        return true;
    EngineUtils::ShowErrorMsg(pelk::storedtext::relabelled(error, fieldLabels()));
    return false;
}

void frmContactItem::prvLoadAccessRights()
{
    // The rights are loaded once per card and kept, so a later SetData, such as the reload after a
    // refused save, does not ask again.
    if (m_rightsLoaded)
        return;
    if (m_mode == PCU_DIOPMODE_NEW) {
        m_rights = Rights::All();
        m_rightsLoaded = true;
        return;
    }
    // Returns without setting m_rightsLoaded, so that the call in SetData, when the record has its
    // GUID, can still load them.
    if (m_record.sGuid.isEmpty())
        return;
    clsContactHelper helper;
    helper.SetHostObj(m_host);
    // Every right in one call; one that cannot be asked refuses them all, as each check refused alone.
    QStringList held;
    helper.GetContactShareItems(m_record.sGuid, held);
    // Each right is set from the answer, also to false, so nothing remains from an earlier state.
    for (const auto &[key, member] : Rights::Keys())
        m_rights.*member = held.contains(QString::fromUtf16(key));
    m_rightsLoaded = true;
}

// Takes the raw state of the widgets without trimming or judging it; Read, Validate and
// SimilarNameQuery do that. prvFillControls also uses it to keep the values of sections it may not
// show.
ContactCardControls frmContactItem::ReadControlValues() const
{
    ContactCardControls c;
    c.company = optCompany->isChecked();
    c.contactID = txtContactID->text();
    c.nameCompany = txtNameCompany->text();
    c.initialsCompany = txtInitialsCompany->text();
    PcuGeneralItems chosen;
    QString jp;
    // The GUID is set only when the selector holds a chosen contact. Otherwise it stays empty, and
    // Read takes the typed text below instead.
    if (pcsJP->GetContactData(jp, &chosen)) {
        c.jpGuid = jp;
        c.jpDisplayName = chosen.GetItemValueByName(QStringLiteral("display_name"));
    }
    c.jpText = pcsJP->Text();
    c.jpJobTitle = txtJPJobTitle->text();
    c.companyCategory = SelectedNumber(icCompanyCategory);
    c.lastName = txtLastName->text();
    c.firstName = txtFirstName->text();
    c.initialsPerson = txtInitialsPerson->text();
    c.displayName = icDisplayName->currentText();
    c.title = icTitle->currentText();
    // Company and person have separate role buttons with the same numbers, so the group of the
    // current kind is read; the hidden one may hold an old choice.
    QButtonGroup *types = c.company ? m_companyTypeGroup : m_personTypeGroup;
    c.contactType = types->checkedId();
    c.customerFlag = m_customerGroup->checkedId();
    c.chargeEmp = SelectedKey(icChargeEmp);
    c.telO = txtTelO->text();
    c.telH = txtTelH->text();
    c.telF = txtTelF->text();
    c.telM = txtTelM->text();
    c.email = txtEmail->text();
    c.website = txtWebsite->text();
    c.country = icCountry->currentText();
    c.province = icProvince->currentText();
    c.city = icCity->currentText();
    c.street = txtStreet->text();
    c.zipcode = txtZipcode->text();
    c.address = txtAddress->text();
    // Qt gives -1 for a group without a checked button; here that means 0, gender not stated.
    c.gender = m_genderGroup->checkedId() < 0 ? 0 : m_genderGroup->checkedId();
    c.birthday = dtpBirthday->HasDate() ? std::optional<QDate>(dtpBirthday->Date()) : std::nullopt;
    c.spouse = txtSpouseName->text();
    c.idCardType = SelectedNumber(icIDCardType);
    c.nation = SelectedNumber(icNation);
    c.nationality = SelectedNumber(icNationality);
    c.idCardNo = txtIDCardNo->text();
    c.jobCompany = txtJobCompany->text();
    c.jobTitle = txtJobTitle->text();
    c.bank = icBank->currentText();
    c.acctNo = txtAcctNo->text();
    c.remark = txtRemark->text();
    return c;
}

// Puts the values into the widgets, except for the selector and the address part. prvFillControls
// sets those afterwards, because they depend on lists that load one after the other.
void frmContactItem::ShowControlValues(const ContactCardControls &c)
{
    optCompany->setChecked(c.company);
    optPerson->setChecked(!c.company);
    // Runs before the names are written. For a new contact it may copy a name to the other kind's
    // box, and the lines below then set each box to its proper value.
    prvSwitchCompanyPerson();
    txtContactID->setText(c.contactID);
    txtNameCompany->setText(c.nameCompany);
    txtInitialsCompany->setText(c.initialsCompany);
    txtJPJobTitle->setText(c.jpJobTitle);
    // A value that is missing or not in the list leaves the list without a selection, so Read
    // keeps the stored number instead of saving a wrong one.
    if (!c.companyCategory || !SelectKey(icCompanyCategory, QString::number(*c.companyCategory)))
        icCompanyCategory->setCurrentIndex(-1);
    txtLastName->setText(c.lastName);
    txtFirstName->setText(c.firstName);
    txtInitialsPerson->setText(c.initialsPerson);
    icDisplayName->setEditText(c.displayName);
    icTitle->setEditText(c.title);
    // Both groups get the same role, so a user who changes the kind finds it still set. With -1 no
    // button matches and the group is left without a choice.
    for (QButtonGroup *group : {m_companyTypeGroup, m_personTypeGroup}) {
        for (int i = 0; i < 3; ++i)
            SetOption(static_cast<QRadioButton *>(group->button(i)), c.contactType == i);
    }
    for (int i = 0; i < 3; ++i)
        SetOption(static_cast<QRadioButton *>(m_customerGroup->button(i)), c.customerFlag == i);
    if (!SelectKey(icChargeEmp, c.chargeEmp))
        icChargeEmp->setCurrentIndex(-1);
    txtTelO->setText(c.telO);
    txtTelH->setText(c.telH);
    txtTelF->setText(c.telF);
    txtTelM->setText(c.telM);
    txtEmail->setText(c.email);
    txtWebsite->setText(c.website);
    (c.gender == 1 ? optGenderM : c.gender == 2 ? optGenderF : optGenderN)->setChecked(true);
    dtpBirthday->SetDate(c.birthday ? *c.birthday : QDate());
    txtSpouseName->setText(c.spouse);
    for (const auto &[combo, value] : {std::pair{icIDCardType, c.idCardType}, std::pair{icNation, c.nation},
                                       std::pair{icNationality, c.nationality}}) {
        if (!value || !SelectKey(combo, QString::number(*value)))
            combo->setCurrentIndex(-1);
    }
    txtIDCardNo->setText(c.idCardNo);
    txtJobCompany->setText(c.jobCompany);
    txtJobTitle->setText(c.jobTitle);
    icBank->setEditText(c.bank);
    txtAcctNo->setText(c.acctNo);
    txtRemark->setText(c.remark);
}

// Shows the record: read the widgets, let Fill replace what the rights show, write everything
// back. The first step is needed because Fill leaves hidden sections untouched, and they would
// otherwise be emptied.
void frmContactItem::prvFillControls()
{
    if (!m_loaded)
        return;
    m_filling = true;
    try {
        ContactCardControls c = ReadControlValues();
        Fill(m_record, m_rights, c, m_sLinkManXml);
        ShowControlValues(c);
        if (m_rights.ShowsInfo() && m_record.bCompanyFlag) {
            if (!c.jpGuid.isEmpty())
                pcsJP->SetContactData(c.jpGuid);
            else
                pcsJP->SetContactData(QString());
            QString shown;
            // If the selector has no contact after this, either because none is stored or because
            // the GUID gave none, the stored name is shown as plain text.
            if (!pcsJP->GetContactData(shown))
                pcsJP->SetText(c.jpText);
        }
        // The linked persons belong to a company; for a person the list is emptied, if the info
        // section is shown.
        if (m_record.bCompanyFlag)
            prvLoadLinkMen(m_sLinkManXml);
        else if (m_rights.ShowsInfo())
            prvLoadLinkMen(QString());
        if (m_rights.ShowsContact()) {
            // The stored country, province and city are chosen from their lists when they are there,
            // which loads the next list; otherwise their texts are shown as stored.
            if (m_binder->ImageCombo_SelectItemByText(icCountry, m_record.sCountry))
                OnCountryClick();
            else
                icCountry->setEditText(m_record.sCountry);
            if (m_binder->ImageCombo_SelectItemByText(icProvince, m_record.sProvince))
                OnProvinceClick();
            else
                icProvince->setEditText(m_record.sProvince);
            if (!m_binder->ImageCombo_SelectItemByText(icCity, m_record.sCity))
                icCity->setEditText(m_record.sCity);
            // Written after the lists, so the stored address is the last word and not one composed
            // from the parts.
            txtStreet->setText(c.street);
            txtZipcode->setText(c.zipcode);
            txtAddress->setText(c.address);
        }
        // m_filling is still set here, so the change of focus starts no search or message.
        txtContactID->setFocus();
    } catch (...) {
        // Showing stops at the failing control; the card goes on.
    }
    // Stands behind the try block, so it also runs after an exception. If the flag stayed set, the
    // focus handling and the address composition would remain switched off.
    m_filling = false;
}

void frmContactItem::prvReadControls()
{
    Read(ReadControlValues(), m_rights, m_mode, m_record);
}

void frmContactItem::prvReset(qint32 nResetLevel)
{
    Reset(m_record, m_sLinkManXml, nResetLevel);
}

// Checks the widgets and not the record, which still has its old values at this point. The number
// of employees decides whether one has to be chosen.
bool frmContactItem::prvValidateInput(bool bShowMsg)
{
    const std::optional<Check> failed = Validate(ReadControlValues(), m_rights, icChargeEmp->count());
    if (!failed)
        return true;
    if (bShowMsg)
        EngineUtils::ShowErrorMsg(failed->message);
    FocusCheckField(failed->field);
    return false;
}

// Leads the user to the control behind the message. A locked one is left alone, and the first tab
// is brought forward before the focus is set.
void frmContactItem::FocusCheckField(Field eField)
{
    QWidget *control = nullptr;
    switch (eField) {
    case Field::ChargeEmp:
        control = icChargeEmp;
        break;
    case Field::NameCompany:
        control = txtNameCompany;
        break;
    case Field::LastName:
        control = txtLastName;
        break;
    case Field::FirstName:
        control = txtFirstName;
        break;
    case Field::DisplayName:
        control = icDisplayName;
        break;
    case Field::None:
        return;
    }
    if (!control->isEnabled())
        return;
    tabContact->setCurrentIndex(0);
    control->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        ::ThisUtils::SelectTextBoxText(edit);
}

// Joins the address in the order the chosen country prescribes. bWrite allows writing at all; with
// bForSave only an empty box is filled, while the button and the lists overwrite it.
void frmContactItem::prvComposeAddress(bool bWrite, bool bForSave)
{
    if (m_mode != PCU_DIOPMODE_NEW && m_mode != PCU_DIOPMODE_EDIT)
        return;
    const QString key = SelectedKey(icCountry);
    const qint32 country = EngineUtils::StrToLong(key, 0);
    // Stays unset without a lookup manager or a row for the country, and AddressMacro then
    // supplies the default order. A typed country has no key, but its text still goes into the
    // address.
    std::optional<QString> macro;
    if (m_lookup) {
        const PcuGeneralItemsPtr row =
            m_lookup->QueryLookupDataRowData(QStringLiteral("s_s_a_country"), QStringLiteral("_type_"), QString::number(country));
        if (row)
            macro = row->GetItemValueByName(QStringLiteral("addr_macro"));
    }
    const QString address = ComposeAddress(AddressMacro(macro), icCountry->currentText(), icProvince->currentText(),
                                           icCity->currentText(), txtStreet->text(), txtZipcode->text());
    if (bWrite && (!bForSave || txtAddress->text().trimmed().isEmpty()))
        txtAddress->setText(address);
}

// Returns the number found, or -1 when the query is refused or the search fails; sResultXml is
// then empty. With bShowMsg off the reason is dropped, which suits searches started by leaving a
// box.
qint32 frmContactItem::prvSearchSimilarContacts(QString &sResultXml, bool bShowMsg)
{
    sResultXml.clear();
    QString error;
    const std::optional<SimilarQuery> query = SimilarNameQuery(ReadControlValues(), &error);
    if (query) {
        clsContactHelper helper;
        helper.SetHostObj(m_host);
        const QString emp = m_host ? m_host->GetCurrentEmpGUID() : QString();
        const qint32 found = helper.SearchContactByName(query->name, query->firstName, query->lastName, query->initials,
                                                        emp, m_record.sGuid, optCompany->isChecked(),
                                                        optPerson->isChecked(), sResultXml);
        if (found >= 0)
            return found;
        error = helper.GetLastError();
    }
    if (bShowMsg)
        EngineUtils::ShowErrorMsg(error);
    sResultXml.clear();
    return -1;
}

// Asks only for a new contact. Errors and empty results stay silent, since the user did not start
// this search himself.
void frmContactItem::prvPromptSimilarContacts()
{
    if (m_mode != PCU_DIOPMODE_NEW)
        return;
    QString list;
    if (prvSearchSimilarContacts(list, false) > 0 && !list.isEmpty()
        && ::ThisUtils::ShowYesNoMsg(QStringLiteral("系统发现已经存在类似名称的联系人，需要查看详细信息吗？"),
                                     QStringLiteral("提示")))
        prvShowSimilarContacts(list, this);
}

// Shown modally from a local object, so the viewer is gone on return and the list text is needed
// only for this call.
void frmContactItem::prvShowSimilarContacts(const QString &sListXml, QWidget *OwnerForm)
{
    frmContactListViewer viewer(OwnerForm);
    viewer.SetHostObj(m_host);
    viewer.Load();
    viewer.setWindowTitle(QStringLiteral("类似姓名/名称的联系人清单"));
    viewer.SetData(sListXml);
    ::ThisUtils::PositionForm(&viewer, OwnerForm);
    viewer.exec();
    viewer.Unload();
}

// ---- control procedures -----------------------------------------------------------------------------

void frmContactItem::LoadPickList(QComboBox *combo, const QString &sList, const QString &sSortCol, bool bNumber,
                                  const QString &sKey, const QString &sText, const QString &sText2, const QString &sTag)
{
    QString xml;
    // Without a lookup manager, data or readable XML the list is left as it was, and the card
    // still opens.
    if (!m_lookup || !m_lookup->GetLookupDataXml(sList, xml, sSortCol, true, bNumber) || !m_binder->LoadXml(xml))
        return;
    m_binder->ImageCombo_LoadData(combo, sKey, sText, sText2, sTag);
    // Loading must not look like a choice: with no index the user has to pick, or the fill selects
    // the stored value.
    combo->setCurrentIndex(-1);
}

void frmContactItem::prvInitControls()
{
    const QString type = QStringLiteral("_type_");
    LoadPickList(icIDCardType, QStringLiteral("s_s_contact_idcard_type"), type, true, type, QStringLiteral("_desc_"), {},
                 QStringLiteral("_desc_"));
    LoadPickList(icCompanyCategory, QStringLiteral("s_s_company_category"), type, true, type, QStringLiteral("_desc_"),
                 {}, QStringLiteral("_desc_"));
    QString countries;
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("s_s_a_country"), countries, type, true, true)
        && m_binder->LoadXml(countries)) {
        // One country table serves two lists with different tags. icCountry carries the code by
        // which FillProvinces filters, icNation the plain number.
        m_binder->ImageCombo_LoadData(icCountry, type, QStringLiteral("_name_"), {}, QStringLiteral("_code_"));
        m_binder->ImageCombo_LoadData(icNation, type, QStringLiteral("_name_"), {}, type);
        icCountry->setCurrentIndex(-1);
        icCountry->setEditText(QString());
        icNation->setCurrentIndex(-1);
    }
    LoadPickList(icNationality, QStringLiteral("s_s_nationality"), type, true, type, QStringLiteral("_desc_"), {}, type);
    LoadPickList(icTitle, QStringLiteral("s_s_contact_title"), type, true, type, QStringLiteral("_desc_"), {},
                 QStringLiteral("gender"));
    LoadPickList(icChargeEmp, QStringLiteral("nl.emplist"), QStringLiteral("emp_id"), false, QStringLiteral("emp_guid"),
                 QStringLiteral("emp_id"), QStringLiteral("emp_name"), QStringLiteral("emp_name"));
    // An editable list can show text without a selection, so the text is cleared separately.
    icTitle->setEditText(QString());

    QString caption = m_sCaption;
    // With the title still as designed, "%old% (A)" becomes "新建联系人 (A)". An empty caption keeps
    // the title.
    caption.replace(QStringLiteral("%old%"), windowTitle());
    if (!caption.isEmpty())
        setWindowTitle(caption);

    XTPUtils::ApplyTabAppearance(tabContact, kTabAppearance);
    QFont tabFont = tabContact->tabBar()->font();
    tabFont.setPointSize(9);
    tabContact->tabBar()->setFont(tabFont);
    for (int i = 0; i < tabContact->count(); ++i)
        tabContact->widget(i)->setContentsMargins(2, 2, 2, 2);
    cmdCheckExist->raise();

    // The legal representative is a natural person, so the selector offers persons and leaves
    // companies out; role and customer type are passed as -1.
    pcsJP->SetHostObject(m_host);
    pcsJP->SetIncludeCompany(false);
    pcsJP->SetIncludePerson(true);
    pcsJP->SetCustomerType(-1);
    pcsJP->SetContactType(-1);
    pcsJP->SetContactListStyle(PCLS_PERSON_ONLY);
    pcsJP->SetContactListHeight(kJPListHeightTwips);
    pcsJP->SetMaxLength(kJuridicalPersonInput);
    pclLinkMan->SetLookupDataMgr(m_lookup);
    pclLinkMan->SetBorderStyle(2);
    pclLinkMan->SetMultipleSelection(false);
    pclLinkMan->SetEnableDragDrop(false);
    pclLinkMan->SetEnableRowContextMenu(false);
    pclLinkMan->SetContactListStyle(PCLS_PERSON_ONLY);
    cmdAddContact->ClearItems();
    cmdAddContact->AddItem(QStringLiteral("new"), QStringLiteral("新建具体联系人"));
    cmdAddContact->AddItem(QStringLiteral("sep"), QStringLiteral("-"));
    cmdAddContact->AddItem(QStringLiteral("sel"), QStringLiteral("从联系人列表中选择"));
    cmdAddContactPush->setMenu(cmdAddContact->Menu());
    UpdateLinkManButtons();
}

// Applies the states LockStates worked out. Text boxes become read-only, so their content can
// still be selected and copied; lists and options have no such state and are disabled.
void frmContactItem::prvLockControls(bool bLockAll)
{
    const Locks locks = LockStates(bLockAll, m_rights, m_roleSelection, m_customerSelection);
    cmdOK->setEnabled(locks.okEnabled);
    // cmdViewContact is not in this list: a linked person can be opened for viewing from a locked
    // card too.
    for (QWidget *button : widgets(cmdAddContactPush, cmdEditContact, cmdDelContact))
        button->setVisible(locks.linkmanButtonsVisible);
    txtContactID->setReadOnly(locks.infoLocked);
    for (QLineEdit *edit : {txtFirstName, txtLastName, txtInitialsPerson, txtNameCompany, txtInitialsCompany,
                            txtJobCompany, txtJobTitle, txtJPJobTitle})
        edit->setReadOnly(locks.infoLocked);
    pcsJP->SetLocked(locks.infoLocked);
    for (QWidget *control : widgets(icTitle, icDisplayName, icCompanyCategory))
        control->setEnabled(!locks.infoLocked);
    for (QRadioButton *option : {optGeneralCompany, optGJFUnit, optLawerFirm, optGeneralPerson, optGJFPerson, optLawer})
        option->setEnabled(locks.roleEnabled);
    for (QRadioButton *option : {optCustomerNot, optCustomerGeneral, optCustomerConsultant})
        option->setEnabled(locks.customerEnabled);
    icChargeEmp->setEnabled(locks.chargeEmpEnabled);
    for (QLineEdit *edit : {txtTelH, txtTelF, txtTelM, txtTelO, txtEmail, txtWebsite, txtStreet, txtZipcode, txtAddress})
        edit->setReadOnly(locks.contactLocked);
    for (QWidget *control : widgets(icCountry, icProvince, icCity, cmdAutoGenAddr))
        control->setEnabled(!locks.contactLocked);
    for (QWidget *control :
         widgets(optGenderM, optGenderF, optGenderN, dtpBirthday, icIDCardType, icNation, icNationality, icBank))
        control->setEnabled(!locks.infoLocked);
    for (QLineEdit *edit : {txtIDCardNo, txtSpouseName, txtAcctNo})
        edit->setReadOnly(locks.infoLocked);
    txtRemark->setReadOnly(locks.remarkLocked);
}

// Without a given key the focused row is asked for before loading, so the reload can return to the
// same person. Without a right on linked persons the list is not touched.
void frmContactItem::prvLoadLinkMen(const QString &sLinkManXml, const QString &sSelKey)
{
    if (!m_rights.ShowsLinkmen())
        return;
    QString key = sSelKey;
    if (key.isEmpty())
        pclLinkMan->GetFocusedDataItemKey(key);
    if (!pclLinkMan->LoadData(sLinkManXml, key))
        EngineUtils::ShowErrorMsg(pclLinkMan->GetLastError());
    UpdateLinkManButtons();
}

// Starts from the strictest state and opens up what the mode allows. The kind can be changed only
// for a new contact, and there only if the caller permits it.
void frmContactItem::prvApplyMode()
{
    cmdCheckExist->hide();
    cmdAddNew->hide();
    optCompany->setEnabled(false);
    optPerson->setEnabled(false);
    txtContactID->setReadOnly(true);
    if (m_mode == PCU_DIOPMODE_NEW) {
        optCompany->setEnabled(m_companyPersonSelection);
        optPerson->setEnabled(m_companyPersonSelection);
        cmdCheckExist->show();
        cmdAddNew->show();
        txtContactID->clear();
    } else if (m_mode == PCU_DIOPMODE_EDIT) {
        cmdCheckExist->show();
    }
    // A mode other than new or edit locks the whole card, whatever rights the user holds. It runs
    // last, so its states for the shared controls are the ones that stay.
    prvLockControls(m_mode != PCU_DIOPMODE_NEW && m_mode != PCU_DIOPMODE_EDIT);
}

// Shows the frames of the chosen kind and hides the other's. The hidden boxes keep their text, so
// switching back loses nothing.
void frmContactItem::prvSwitchCompanyPerson()
{
    const bool company = optCompany->isChecked();
    // A name typed (or brought along by the caller) before the kind was chosen stays the contact's
    // name: it moves to the other kind's empty name field.
    if (m_mode == PCU_DIOPMODE_NEW) {
        // "Acme" typed as a company name appears as the full name after a change to person. A box
        // that already has text is not overwritten, and for a person the last and first name must
        // be empty too.
        if (company && txtNameCompany->text().trimmed().isEmpty())
            txtNameCompany->setText(icDisplayName->currentText().trimmed());
        else if (!company && icDisplayName->currentText().trimmed().isEmpty() && txtLastName->text().isEmpty()
                 && txtFirstName->text().isEmpty())
            icDisplayName->setEditText(txtNameCompany->text().trimmed());
    }
    for (QWidget *shown : widgets(picContactTypeCompany, fraNameCompany, lblTelHCompany, lblTelMCompany, fraInfoCompany))
        shown->setVisible(company);
    for (QWidget *shown : widgets(picContactTypePerson, fraNamePerson, lblTelHPerson, lblTelMPerson, fraInfoPerson))
        shown->setVisible(!company);
    tabContact->setTabText(1, company ? fraInfoCompany->title() : fraInfoPerson->title());
}

// ---- small helpers ------------------------------------------------------------------------------------

QString frmContactItem::SelectedKey(QComboBox *combo) const
{
    const int index = combo->currentIndex();
    // A typed text that is no item's is no choice.
    if (index < 0 || (combo->isEditable() && combo->itemText(index) != combo->currentText()))
        return {};
    return PcuDataCtrlHelper::GetIDStringFromKey(combo->itemData(index, PcuDataCtrlHelper::KeyRole).toString());
}

// Goes through SelectedKey first, so a typed text does not return the tag of an entry chosen
// earlier.
QString frmContactItem::SelectedTag(QComboBox *combo) const
{
    if (SelectedKey(combo).isEmpty())
        return {};
    return combo->itemData(combo->currentIndex(), PcuDataCtrlHelper::TagRole).toString();
}

std::optional<qint32> frmContactItem::SelectedNumber(QComboBox *combo) const
{
    return numberOf(SelectedKey(combo));
}

bool frmContactItem::SelectKey(QComboBox *combo, const QString &sKey)
{
    // An empty key is refused before the search, so the caller sees false and clears the selection
    // itself.
    return !sKey.isEmpty() && m_binder->ImageCombo_SelectItemByIDString(combo, sKey);
}

// Sets or clears one option without touching the others by accident. The early return also leaves
// the group's mode alone when there is nothing to change.
void frmContactItem::SetOption(QRadioButton *option, bool bChecked)
{
    if (option->isChecked() == bChecked)
        return;
    QButtonGroup *group = option->group();
    // An exclusive group keeps one option set: it lets go of it only while not exclusive.
    if (!bChecked && group)
        group->setExclusive(false);
    option->setChecked(bChecked);
    // Exclusive again at once; otherwise the user could set two options of the group together.
    if (!bChecked && group)
        group->setExclusive(true);
}
