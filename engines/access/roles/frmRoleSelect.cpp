// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmRoleSelect.h"

#include "AccessThisUtils.h"
#include "SkinClientUtils.h"
#include "RoleListColumns.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PucDataList.h"

#include "PelkError.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Lets the user pick roles and users from one list and hands the picked rows back as XML. Load
// fills the filter and the columns, SetOption applies the caller's settings and ends in
// prvLoadList, which asks the engine for the rows and keeps their text in m_listData. prvSelect
// looks the selected keys up in that same text, so the list shown and m_listData must change
// together. Load has to run before SetOption, because SetOption picks among filter items that Load
// adds. Errors in these steps are caught and shown here, so the caller learns the outcome from
// InputOK.
const QString kKey = QStringLiteral("_guid_");

constexpr RoleListColumn kColumns[] = {
    {u"_guid_", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"blank", u"", u"c", u"c", u"50", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"_name_", u"名称", u"c", u"c", u"300", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"type_name", u"类型", u"c", u"c", u"60", u"1", u"0", u"0", u"1", u"0", u"1"},
    {u"type", u"类型ID", u"c", u"c", u"60", u"0", u"0", u"0", u"1", u"0", u"1"},
    {u"build_in_flag", u"系统内置", u"c", u"l", u"60", u"0", u"0", u"0", u"1", u"0", u"1"},
};

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// A number option as a 16-bit integer: 0 when it is not numeric, an overflow error when it does not fit.
qint16 shortOption(const QString &sValue)
{
    const qint32 value = EngineUtils::StrToLong(sValue, 0);
    // The range is checked before the cast, which on its own would wrap: 70000 would become 4464
    // and reach the query as a plausible value. The bounds -32768 and 32767 themselves still pass.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw pelk::Error(pelk::ErrorNumber::Overflow, QStringLiteral("溢出"));
    return qint16(value);
}

// The all-users entry, its columns in the order of the list's rows.
QString allUsersRow()
{
    PcuGeneralItems row;
    row.Add(kKey, frmRoleSelect::kAllUsersGUID);
    row.Add(QStringLiteral("_name_"), QStringLiteral("全部"));
    row.Add(QStringLiteral("build_in_flag"), QStringLiteral("1"));
    row.Add(QStringLiteral("type"), QStringLiteral("0"));
    row.Add(QStringLiteral("type_name"), QString());
    QString xml;
    QString why;
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

} // namespace

frmRoleSelect::frmRoleSelect(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRoleSelect"));
    setWindowTitle(QStringLiteral("选择角色及用户"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    pdlList = new PucDataList(this);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    icType = new QComboBox(this);
    icType->setObjectName(QStringLiteral("icType"));
    const auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in
        // the list or the filter would click one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdRefresh = button(QStringLiteral("刷新"), "cmdRefresh");
    cmdOK = button(QStringLiteral("选择"), "cmdOK");
    cmdCancel = button(QStringLiteral("取消"), "cmdCancel");

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("列表："), this));
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("类型："), this));
    top->addWidget(icType);
    top->addWidget(cmdRefresh);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pdlList, 1);
    layout->addLayout(buttons);
    pdlList->setMinimumSize(420, 280);
    icType->setMinimumContentsLength(7);

    setTabOrder(pdlList, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, icType);
    setTabOrder(icType, cmdRefresh);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmRoleSelect::prvLoadList);
    // activated fires when the user chooses an item, not on setCurrentIndex, so Load and SetOption
    // can set the filter without starting a query. SetOption then loads the list once by itself.
    connect(icType, &QComboBox::activated, this, &frmRoleSelect::prvLoadList);
    connect(cmdOK, &QPushButton::clicked, this, &frmRoleSelect::prvSelect);
    connect(pdlList, &PucListControl::RowDblClick, this, [this](const QString &key) {
        if (!key.isEmpty() && cmdOK->isEnabled())
            prvSelect();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        reject();
    });
}

frmRoleSelect::~frmRoleSelect()
{
    Unload();
}

void frmRoleSelect::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    // Cleared first, so that a null host or one without an engine does not leave the engine of an
    // earlier host in use.
    m_engine = nullptr;
    QObject *engine = nullptr;
    if (cHostObj && cHostObj->QueryObject(HOID_PDAENGINE, engine))
        m_engine = engine;
}

void frmRoleSelect::Load()
{
    try {
        if (m_host && !m_registered)
            m_registered = m_host->RegisterSkinClient(this);
        m_inputOK = false;
        if (!m_caption.isEmpty())
            setWindowTitle(m_caption);
        // Emptied so that a second Load does not double the entries. Their order is fixed:
        // prvTypeValue derives the type from the position, not from the item data.
        icType->clear();
        icType->addItem(QStringLiteral("（所有类型）"), QStringLiteral("K0"));
        icType->addItem(QStringLiteral("角色"), QStringLiteral("K1"));
        icType->addItem(QStringLiteral("用户"), QStringLiteral("K2"));
        icType->setCurrentIndex(0);
        if (!pdlList->InitializeList(RoleListColumnDefinition(kColumns), kKey))
            throw internalError(pdlList->GetLastError());
        pdlList->SetUseOddRowColor(false);
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmRoleSelect::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmRoleSelect::SetCaption(const QString &sCaption)
{
    m_caption = sCaption;
    setWindowTitle(sCaption);
}

void frmRoleSelect::SetMultiSelection(bool bMulti)
{
    m_multiSelection = bMulti;
    pdlList->SetMultipleSelection(bMulti);
}

void frmRoleSelect::SetOption(const QString &sOptionXml)
{
    if (sOptionXml.isEmpty())
        return;
    try {
        PcuGeneralItems options;
        // Options that do not parse are no options: the list still loads with what is set.
        if (options.Parse(sOptionXml)) {
            SetMultiSelection(EngineUtils::StrToLong(options.GetItemValueByName(QStringLiteral("multiselection")), 0) != 0);
            m_allUsers = options.GetItemValueByName(QStringLiteral("AllUser")) == u"1";
            // An absent option leaves m_buildIn at -1, while one that is present but not numeric
            // sets it to 0. Testing for the item keeps the two cases apart.
            if (const PcuGeneralItemPtr item = options.GetItemByName(QStringLiteral("Build_in")))
                m_buildIn = shortOption(item->Value());
            if (const PcuGeneralItemPtr item = options.GetItemByName(QStringLiteral("formcaption")))
                SetCaption(item->Value());
            if (const PcuGeneralItemPtr item = options.GetItemByName(QStringLiteral("oktext")))
                cmdOK->setText(item->Value());
            if (const PcuGeneralItemPtr item = options.GetItemByName(QStringLiteral("Type"))) {
                const qint16 type = shortOption(item->Value());
                if (type == 0 || type == 1) {
                    // Type 1 selects index 2, from which prvTypeValue gives 1 again. Another
                    // value, such as 5, leaves the filter on its present item and open to the
                    // user.
                    icType->setCurrentIndex(type + 1);
                    icType->setEnabled(false);
                }
                // The "formcaption" option is applied further up, so m_caption already holds it
                // here and wins over the title made from the type. Swapping the two blocks would
                // still show it, but only after this title was set for nothing.
                if (m_caption.isEmpty()) {
                    setWindowTitle(QStringLiteral("选择") + (type == 0   ? QStringLiteral("角色")
                                                              : type == 1 ? QStringLiteral("用户")
                                                                          : QStringLiteral("角色及用户")));
                }
            }
        }
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        // An option that overflows ends here without loading the list. Options handled before it
        // stay applied.
        return;
    }
    prvLoadList();
}

qint32 frmRoleSelect::prvTypeValue() const
{
    // No selection and the first item both give -1, which stands for no type restriction; index 1
    // gives 0 for roles and index 2 gives 1 for users.
    return icType->currentIndex() < 0 ? -1 : icType->currentIndex() - 1;
}

void frmRoleSelect::prvLoadList()
{
    try {
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
        PcuGeneralItems params;
        params.Add(QStringLiteral("type"), QString::number(prvTypeValue()));
        params.Add(QStringLiteral("build_in"), QString::number(m_buildIn));
        QString data;
        // A missing engine and a failed query share this branch, since qobject_cast on a null
        // pointer gives null. Both empty the list first and then throw to the handler below, which
        // shows the text.
        if (!engine || !engine->SimpleGetDataItem(QStringLiteral("role.getroleuserlist"), &params, data)) {
            // Rows of an earlier answer would be picked from data the dialog no longer holds.
            m_listData.clear();
            pdlList->LoadWellFormatData(QString());
            throw engine ? internalError(engine->GetLastError())
                         : pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        }
        if (m_allUsers) {
            PcuDataset rows;
            if (!rows.AddData(QStringLiteral("D"), data) || !rows.AddDataRow(QStringLiteral("D"), allUsersRow()) ||
                !rows.Save(data))
                rows.RaiseLastError();
        }
        // Assigned once the extra row is in place. If adding that row fails, the earlier text and
        // the earlier list both stay and still match.
        m_listData = data;
        if (!pdlList->LoadWellFormatData(m_listData))
            EngineUtils::ShowErrorMsg(pdlList->GetLastError());
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmRoleSelect::prvSelect()
{
    if (!cmdOK->isEnabled())
        return;
    QString keyList;
    if (pdlList->GetSelectedItemKeyList(keyList) <= 0) {
        EngineUtils::ShowErrorMsg(QStringLiteral("您还没有选择角色或用户。"));
        return;
    }
    try {
        PcuGeneralItems keys;
        QString why;
        if (!keys.Parse(keyList, false, QStringLiteral("col"), &why))
            throw internalError(why);
        PcuDataset rows;
        if (!rows.AddData(QStringLiteral("D"), m_listData) || !rows.AddData(QStringLiteral("R")))
            rows.RaiseLastError();
        for (const PcuGeneralItemPtr &key : keys) {
            QString row;
            // A key without a row in the list text is passed over, so the result can hold fewer
            // rows than were selected.
            if (rows.GetDataRowByKeyCol(QStringLiteral("D"), kKey, key->Value(), row) && !row.isEmpty()) {
                if (!rows.AddDataRow(QStringLiteral("R"), row))
                    rows.RaiseLastError();
            }
        }
        QString selection;
        if (!rows.GetData(QStringLiteral("R"), selection))
            rows.RaiseLastError();
        // Stored after the last step that can fail, so an error leaves the previous selection
        // untouched and m_inputOK is not set by this attempt.
        m_selection = selection;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return;
    }
    m_inputOK = true;
    accept();
}

bool frmRoleSelect::GetSelectedList(QString &sSelectedXml) const
{
    sSelectedXml = m_selection;
    return true;
}

void frmRoleSelect::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"},
        {cmdRefresh, "btn.refresh.gif"}});
}
