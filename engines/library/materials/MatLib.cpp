// SPDX-License-Identifier: GPL-3.0-or-later
#include "MatLib.h"

#include "LibFindCommands.h"
#include "LibraryThisUtils.h"
#include "clsMatHelper.h"
#include "frmMatFind.h"
#include "frmMatGetFindCond.h"

#include "PcuCommand.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

namespace EngineUtils = pce3::ThisUtils;

namespace {

// A false answer of the material object: its recorded error, or the fixed text when it recorded none.
void check(const clsMatHelper &cHelper, const PcuCommand &cCmd, bool bOK)
{
    // The handlers make the helper call inside the argument list, so the operation has already run
    // and filled the result text by the time its answer is tested here.
    if (bOK)
        return;
    cHelper.RaiseLastError();
}

// The helper's true answer doesn't tell a stored item from a closed dialog; the result text does.
// Empty text therefore means the user cancelled.
ENUM_CMD_RESULT byResult(const QString &sResultXml)
{
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

} // namespace

// Fills the command table that maps each command name to a member function. Each entry wraps its
// member in the same preparation, so a handler can rely on an empty result, a cleared error and
// parsed options. Most handlers then create a helper, pass its answer to check and derive the
// return code from the result text; the find commands go through LibFindCommands instead.
MatLib::MatLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("matlib"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("MatLib"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_MATERIAL})
{
    // Pairs a name with its member so that one loop can register them all; a new command needs
    // only another line in the array below.
    struct Command
    {
        const char *name;
        Handler handler;
    };
    // In the order of the table; every command starts enabled.
    const Command commands[] = {
        {"mat.newebook", &MatLib::HandleNewEBook},
        {"mat.newbook", &MatLib::HandleNewBook},
        {"mat.newweblink", &MatLib::HandleNewWebLink},
        {"mat.edit", &MatLib::HandleEdit},
        {"mat.view", &MatLib::HandleView},
        {"mat.delete", &MatLib::HandleDelete},
        {"mat.prepareview", &MatLib::HandlePrepareView},
        {"mat.find", &MatLib::HandleFind},
        {"mat.finditems", &MatLib::HandleFindItems},
        {"mat.getfindcondition", &MatLib::HandleGetFindCondition},
    };
    for (const Command &c : commands) {
        // Copied into a local so that the lambda captures the pointer by value. The array ends
        // with the constructor, and a captured reference to c would dangle when the command runs.
        const Handler member = c.handler;
        // The lambda holds this, so an entry may be called only while this object lives. The
        // process argument is unnamed because the handlers don't take it.
        m_cmdTable.Add({QLatin1String(c.name), true, {},
                        [this, member](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *parent) {
                            // The common start: no answer yet, no error.
                            result.clear();
                            // Keeps an error left by an earlier command from being taken for this
                            // one's.
                            m_err.Clear();
                            // A fresh set for each call, so no option carries over from the
                            // previous command. It lives until the handler returns, and handlers
                            // receive it by const reference.
                            PcuGeneralItems options;
                            CommandParameters(cmd, options);
                            return (this->*member)(cmd, options, result, parent);
                        }});
    }
}

MatLib::~MatLib() = default;

QString MatLib::ModuleGUID() const
{
    // As the library always answered it, mixed case included.
    return QStringLiteral("{C2218C84-0CE3-4f37-B4FF-B9D36E461C0A}");
}

// Names the one lookup list this library asks for. The answer is fixed and overwrites whatever the
// caller's string held.
bool MatLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list>") + QStringLiteral("<item name='s_s_material_type'/>") +
                    QStringLiteral("</list>");
    return true;
}

// The fallback is 1, so the style sheet is inserted unless the option says otherwise: "0" turns it
// off, "1" or any other nonzero number leaves it on.
bool MatLib::InsertStyleSheetFlag(const QString &sOption)
{
    return EngineUtils::StrToLong(sOption, 1) != 0;
}

// Each command gets its own helper, so an error recorded in one can't show up in another. The host
// and the listener are set here, before any operation runs; a helper made elsewhere would lack
// both. The caller owns the result, and it is destroyed when the handler returns.
std::unique_ptr<clsMatHelper> MatLib::NewMatHelper()
{
    auto helper = std::make_unique<clsMatHelper>();
    helper->SetHostObj(HostObject());
    helper->SetDataChangeListener(DataListener());
    return helper;
}

ENUM_CMD_RESULT MatLib::HandleNewBook(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                      QWidget *ParentForm)
{
    std::unique_ptr<clsMatHelper> helper = NewMatHelper();
    // The helper has to outlive this statement, since check asks it for the error when the answer
    // is false.
    check(*helper, cCmd, helper->AddItem_Book(cOptions, ParentForm, &sResultXml));
    return byResult(sResultXml);
}

ENUM_CMD_RESULT MatLib::HandleNewEBook(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                       QWidget *ParentForm)
{
    std::unique_ptr<clsMatHelper> helper = NewMatHelper();
    check(*helper, cCmd, helper->AddItem_eBook(cOptions, ParentForm, &sResultXml));
    return byResult(sResultXml);
}

ENUM_CMD_RESULT MatLib::HandleNewWebLink(const PcuCommand &cCmd, const PcuGeneralItems &cOptions,
                                         QString &sResultXml, QWidget *ParentForm)
{
    std::unique_ptr<clsMatHelper> helper = NewMatHelper();
    check(*helper, cCmd, helper->AddItem_WebLink(cOptions, ParentForm, &sResultXml));
    return byResult(sResultXml);
}

ENUM_CMD_RESULT MatLib::HandleEdit(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                   QWidget *ParentForm)
{
    std::unique_ptr<clsMatHelper> helper = NewMatHelper();
    // The item is named by the "guid" option alone; the stored row isn't part of the command.
    check(*helper, cCmd, helper->EditItem(cOptions.GetItemValueByName(QStringLiteral("guid")), ParentForm, &sResultXml));
    return byResult(sResultXml);
}

ENUM_CMD_RESULT MatLib::HandleView(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                   QWidget *ParentForm)
{
    std::unique_ptr<clsMatHelper> helper = NewMatHelper();
    check(*helper, cCmd, helper->ViewItem(cOptions.GetItemValueByName(QStringLiteral("guid")), ParentForm, &sResultXml));
    // Viewing yields no row: a completed view answers as cancelled.
    return byResult(sResultXml);
}

// Takes no parent window, as DeleteItem is given none. Unlike the other helper commands it doesn't
// use byResult, because an empty text here must not be read as a user's cancel.
ENUM_CMD_RESULT MatLib::HandleDelete(const PcuCommand &cCmd, const PcuGeneralItems &cOptions, QString &sResultXml,
                                     QWidget *)
{
    std::unique_ptr<clsMatHelper> helper = NewMatHelper();
    check(*helper, cCmd, helper->DeleteItem(cOptions.GetItemValueByName(QStringLiteral("guid")), &sResultXml));
    // An empty answer after a delete that reported success is no success.
    return sResultXml.isEmpty() ? RCR_RESULT_ERROR : RCR_RESULT_SUCCESS;
}

// Needs no material helper: RunFinder works with the window type given as the template argument
// and returns the result code itself. The lambda is the part specific to materials, reading the
// chosen rows from the window.
ENUM_CMD_RESULT MatLib::HandleFind(const PcuCommand &, const PcuGeneralItems &cOptions, QString &sResultXml,
                                   QWidget *ParentForm)
{
    return LibFindCommands::RunFinder<frmMatFind>(HostObject(), cOptions, sResultXml, ParentForm,
                                                  [](const frmMatFind &window, QString &sChosen) {
                                                      window.GetSelectedDataList(sChosen);
                                                  });
}

// Shares its dialog and its route with HandleGetFindCondition; only the last argument, false here
// and true there, separates the two commands. The dialog is a local object, so it is gone once the
// command has answered.
ENUM_CMD_RESULT MatLib::HandleFindItems(const PcuCommand &, const PcuGeneralItems &cOptions, QString &sResultXml,
                                        QWidget *ParentForm)
{
    frmMatGetFindCond dialog(ParentForm);
    return LibFindCommands::RunFindCondition(dialog, HostObject(), cOptions, sResultXml, ParentForm, false);
}

ENUM_CMD_RESULT MatLib::HandleGetFindCondition(const PcuCommand &, const PcuGeneralItems &cOptions,
                                               QString &sResultXml, QWidget *ParentForm)
{
    frmMatGetFindCond dialog(ParentForm);
    return LibFindCommands::RunFindCondition(dialog, HostObject(), cOptions, sResultXml, ParentForm, true);
}

// The options supply the item's GUID, the "file" text and the style sheet switch, the last one
// converted by InsertStyleSheetFlag first.
ENUM_CMD_RESULT MatLib::HandlePrepareView(const PcuCommand &cCmd, const PcuGeneralItems &cOptions,
                                          QString &sResultXml, QWidget *)
{
    std::unique_ptr<clsMatHelper> helper = NewMatHelper();
    check(*helper, cCmd,
          helper->PrepareView(cOptions.GetItemValueByName(QStringLiteral("guid")),
                              cOptions.GetItemValueByName(QStringLiteral("file")),
                              InsertStyleSheetFlag(cOptions.GetItemValueByName(QStringLiteral("insert_stylesheet"))),
                              sResultXml));
    // Success doesn't depend on the text here: once check has accepted the answer, an empty
    // sResultXml is still a success, not a cancel as with byResult.
    return RCR_RESULT_SUCCESS;
}
