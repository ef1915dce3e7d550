// SPDX-License-Identifier: GPL-3.0-or-later
#include "MgmtLib.h"

#include "LibraryThisUtils.h"
#include "clsMgmtBizTypeFSHelper.h"
#include "clsMgmtBizTypeZCHelper.h"
#include "clsMgmtCaseCatHelper.h"
#include "clsMgmtDealershipHelper.h"
#include "clsMgmtDeptHelper.h"
#include "clsMgmtEmpHelper.h"
#include "clsMgmtHourChgHelper.h"
#include "clsMgmtReasonCatHelper.h"
#include "clsMgmtReasonHelper.h"
#include "clsMgmtUserHelper.h"

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <optional>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Registers the "mgmt." commands in the constructor and runs each through one routine. Every table
// entry binds an entity and an operation into a handler; an entry without an entity refuses the
// command, the others go to HandleItemCmd. That routine reads the command's options, has
// CreateItemHelper build a fresh helper, gives it the host and the listener, and calls the one
// matching operation. A false answer becomes a thrown error, and for new and edit an empty result
// becomes "cancelled". No item state is kept between commands, since the helper dies with the
// call.
pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

} // namespace

MgmtLib::MgmtLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("mgmtlib"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("MgmtLib"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_MGMT})
{
    struct Family
    {
        const char16_t *word;
        // Empty for a word whose commands are registered but have no helper behind them.
        std::optional<MgmtEntity> entity;
    };
    // In the order of registration; every command starts enabled.
    const Family families[] = {
        {u"dept", MgmtEntity::Dept},
        {u"emp", MgmtEntity::Emp},
        {u"user", MgmtEntity::User},
        {u"casecat", MgmtEntity::CaseCat},
        {u"casereasoncat", MgmtEntity::ReasonCat},
        {u"casereason", MgmtEntity::Reason},
        {u"biztypefs", MgmtEntity::BizTypeFS},
        {u"biztypezc", MgmtEntity::BizTypeZC},
        {u"hourchg", MgmtEntity::HourChg},
        {u"apprreason", std::nullopt},
        {u"holiday", std::nullopt},
        {u"options", std::nullopt},
        {u"dealership", MgmtEntity::Dealership},
    };
    // Prefix and word are joined without a separator: "new" and "casereason" give
    // "mgmt.newcasereason".
    const std::pair<const char16_t *, Operation> operations[] = {
        {u"new", Operation::New}, {u"edit", Operation::Edit}, {u"view", Operation::View}, {u"del", Operation::Delete}};
    const auto add = [this](const QString &name, std::optional<MgmtEntity> entity, Operation operation) {
        // The handler outlives this constructor in the command table, so entity and operation are
        // captured by value; references to the parameters of add would dangle.
        m_cmdTable.Add({name, true, {},
                        [this, entity, operation](const PcuCommand &cmd, QString &result, IPelkCmdProcess *,
                                                  QWidget *parent) {
                            // Accepted, so that the host routes it here, but what it should do is not
                            // settled: never answer success for it.
                            if (!entity)
                                throw PcuCommandRefusal::Unsupported(cmd.Text());
                            return HandleItemCmd(*entity, operation, cmd, result, parent);
                        }});
    };
    for (const Family &family : families) {
        const QString word = QString::fromUtf16(family.word);
        // The options have one command and no prefix, so the word skips the loop below. With the
        // 12 other words times 4 operations, this one and the selection after the loop, the table
        // holds 50 commands.
        if (word == u"options") {
            add(QStringLiteral("mgmt.options"), std::nullopt, Operation::View);
            continue;
        }
        for (const auto &[prefix, operation] : operations)
            add(QStringLiteral("mgmt.") + QString::fromUtf16(prefix) + word, family.entity, operation);
    }
    add(QStringLiteral("mgmt.selectdealership"), MgmtEntity::Dealership, Operation::Select);
}

MgmtLib::~MgmtLib() = default;

QString MgmtLib::ModuleGUID() const
{
    return QStringLiteral("{74D9CDF4-1256-4374-AC98-38363506B518}");
}

bool MgmtLib::GetLookupDataList(QString &sLookDataList)
{
    // The list is fixed text, so this succeeds without asking the host or the database.
    sLookDataList = QStringLiteral("<list><item name='s_l_job_title_list'/><item name='s_s_emp_type'/><item name='d_dept'/><item name='d_emp'/>"
                                   "<item name='s_role'/><item name='s_sys_func_group'/><item name='s_sys_func'/>"
                                   "<item name='s_sys_func_option'/></list>");
    return true;
}

// The caller owns the helper. Null is a permitted answer, here and from an override: HandleItemCmd
// turns it into the "unsupported" refusal, so a new entity without a case below is refused and not
// dereferenced.
std::unique_ptr<IMgmtItemHelper> MgmtLib::CreateItemHelper(MgmtEntity eEntity)
{
    switch (eEntity) {
    case MgmtEntity::Dept:
        return std::make_unique<clsMgmtDeptHelper>();
    case MgmtEntity::Emp:
        return std::make_unique<clsMgmtEmpHelper>();
    case MgmtEntity::User:
        return std::make_unique<clsMgmtUserHelper>();
    case MgmtEntity::CaseCat:
        return std::make_unique<clsMgmtCaseCatHelper>();
    case MgmtEntity::ReasonCat:
        return std::make_unique<clsMgmtReasonCatHelper>();
    case MgmtEntity::Reason:
        return std::make_unique<clsMgmtReasonHelper>();
    case MgmtEntity::BizTypeFS:
        return std::make_unique<clsMgmtBizTypeFSHelper>();
    case MgmtEntity::BizTypeZC:
        return std::make_unique<clsMgmtBizTypeZCHelper>();
    case MgmtEntity::HourChg:
        return std::make_unique<clsMgmtHourChgHelper>();
    case MgmtEntity::Dealership:
        return std::make_unique<clsMgmtDealershipHelper>();
    default:
        return nullptr;
    }
}

// Runs one operation from start to end. Failure leaves by exception, so the value returned only
// tells success from a cancelled dialog.
ENUM_CMD_RESULT MgmtLib::HandleItemCmd(MgmtEntity eEntity, Operation eOperation, const PcuCommand &cCommand,
                                       QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    PcuGeneralItems options;
    CommandParameters(cCommand, options);
    const auto option = [&options](const char *name) { return options.GetItemValueByName(QLatin1String(name)); };

    // Four new-commands preset their dialog from the command's options.
    QString initial;
    // Only a new item has no stored row to show, so only it takes presets. For the entities not
    // named below, initial stays empty and the helper opens a blank dialog.
    if (eOperation == Operation::New) {
        PcuGeneralItems row;
        // Each pair is the row's column, then the command option it is filled from. The names may
        // differ: for a reason category, the option "reason_cat_guid" becomes the column "_pguid_"
        // of the new row.
        const auto preset = [&](std::initializer_list<std::pair<const char *, const char *>> columns) {
            for (const auto &[column, from] : columns)
                row.Add(QLatin1String(column), option(from));
            row.Save(initial, QStringLiteral("row"), QStringLiteral("col"));
        };
        if (eEntity == MgmtEntity::ReasonCat)
            preset({{"_pguid_", "reason_cat_guid"}});
        else if (eEntity == MgmtEntity::Reason)
            preset({{"reason_cat_guid", "reason_cat_guid"}, {"case_cat_guid", "case_cat_guid"}, {"_pguid_", "_pguid_"}});
        else if (eEntity == MgmtEntity::BizTypeFS || eEntity == MgmtEntity::BizTypeZC)
            preset({{"case_cat_guid", "case_cat_guid"}});
    }

    std::unique_ptr<IMgmtItemHelper> helper = CreateItemHelper(eEntity);
    if (!helper)
        throw PcuCommandRefusal::Unsupported(cCommand.Text());
    // The host must be set before any operation runs, because the helper takes its data access
    // engine from it.
    helper->SetHostObj(HostObject());
    helper->SetDataChangeListener(DataListener());

    const QString guid = option("guid");
    // True also covers a dialog the user closed without saving; the test at the end tells the two
    // apart by the result.
    bool done = false;
    switch (eOperation) {
    case Operation::New:
        done = helper->AddItemUI(initial, ParentForm, &sResultXml);
        break;
    case Operation::Edit:
        done = helper->EditItemUI(guid, ParentForm, &sResultXml);
        break;
    case Operation::View:
        done = helper->ViewItemUI(guid, ParentForm);
        break;
    case Operation::Delete:
        done = helper->DeleteItem(guid, &sResultXml);
        break;
    case Operation::Select:
        done = helper->SelectItemUI(option("caseguid"), sResultXml, ParentForm);
        break;
    }
    // RaiseLastError returns normally when nothing is recorded, so the throw after it is reached
    // only then. Without that throw a failed operation would fall through and be answered as a
    // success.
    if (!done) {
        sResultXml.clear();
        // Thrown as the helper recorded it; a helper that recorded nothing still fails the command.
        helper->RaiseLastError();
        throw internalError(QStringLiteral("执行命令失败：") + cCommand.Text());
    }
    // A saved dialog hands back its row and a cancelled one hands back "". View, delete and select
    // are left out: an empty result there, such as no authority chosen, still counts as success.
    if (eOperation == Operation::New || eOperation == Operation::Edit)
        return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
    return RCR_RESULT_SUCCESS;
}
