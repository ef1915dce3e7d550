// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMatHelper.h"

#include "LibraryThisUtils.h"
#include "MatItemRules.h"
#include "frmMatItemBook.h"
#include "frmMatItemWebLink.h"
#include "frmMatItemeBook.h"
#include "clsTplHelper.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuCommandRefusal.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "XmlDocument.h"
#include "XmlUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <algorithm>
#include <functional>
#include <memory>

namespace EngineUtils = pce3::ThisUtils;

namespace {

const QString kWrongKind = QStringLiteral("资料类型错误。");
// Used wherever a read succeeds but gives nothing to work on: an empty row in ReadItem, an empty
// file row or one without mat_file_guid in DownloadMatFile, and as the text handed to RowVersion.
const QString kNotFound = QStringLiteral("指定的资料没有找到。");
const QString kUpdateRefused = QStringLiteral("你没有权限修改该资料。");
// In the words the fee, contact and case saves use.
const QString kMatChanged = QStringLiteral("该资料已被其他用户修改，请重新读取后再保存。");
// CheckGroupAllowed throws this when the group is not allowed and is not known to be deleted, so
// it is also the answer for a blank group.
const QString kPlaceRefused = QStringLiteral("你没有权限把资料放入该分组。");
// In the words the engine tells a key refused by a group deleted meanwhile.
const QString kGroupGone = QStringLiteral("该分组已被其他用户删除，请重新选择分组。");
const QString kDeleteRefused = QStringLiteral("你没有权限删除该资料。");
const QString kTargetRefused = QStringLiteral("资料文件只能写入临时文件夹中尚不存在的文件：");
// A bare file name, joined straight onto SysDataFolder() without a separator, so the folder text
// must end in one.
const QString kBookStyleSheet = QStringLiteral("xsl_book.dat");
// The file type a book's view row names.
const QString kBookFileType = QStringLiteral("9");


// Empty text is accepted and leaves cRow as it was passed in, so a missing row reads like one
// without fields. Only text that cannot be parsed throws, which means callers must run inside a
// guard.
void parseRow(const QString &sRowXml, PcuGeneralItems &cRow)
{
    QString why;
    if (!sRowXml.isEmpty() && !cRow.Parse(sRowXml, false, QStringLiteral("col"), &why))
        throw clsLibDataHelper::InternalError(why);
}

// A row without mat_type falls back to 0, the value the callers treat as no kind at all.
qint32 kindOf(const QString &sRowXml)
{
    PcuGeneralItems row;
    parseRow(sRowXml, row);
    return EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("mat_type")), 0);
}

// The fallback texts of the dialogs' answers, by kind.
struct KindTexts
{
    // Plain char literals holding UTF-8, so each use goes through QString::fromUtf8 before it
    // reaches a QString.
    const char *add;
    const char *update;
    const char *groups;
};

// The last return serves any kind that is neither web link nor e-book, including the 0 OpenKind
// gives when no window is held. A message is therefore always available.
KindTexts textsOf(qint32 nKind)
{
    if (nKind == MatItemRules::kWebLink)
        return {"添加相关网站资料出错。", "更新网站资料出错。", "读取网站分组数据出错。"};
    if (nKind == MatItemRules::kEBook)
        return {"添加电子文档资料出错。", "更新电子文档资料出错。", "读取电子文档分组数据出错。"};
    return {"添加法律书籍资料出错。", "更新法律书籍资料出错。", "读取资料分组数据出错。"};
}

} // namespace

// The used check is registered for the book number under the name "id", the same name
// CheckUsedAction tests for before it asks IsIdUsed.
clsMatHelper::clsMatHelper()
    : clsLibDataHelper({QStringLiteral("clsMatHelper"), PELK_DATACHANGE_ID_MATERIAL, QStringLiteral("mat.manage"),
                        UsedCheck{QStringLiteral("id"), QStringLiteral("mat.ismatidused"), true, QStringLiteral("id"),
                                  QStringLiteral("used_flag"), QStringLiteral("mat_id"), QString(),
                                  QStringLiteral("你输入的图书编号已经被其他图书使用，请重新输入。")}})
{
}

clsMatHelper::~clsMatHelper() = default;

// The kind is derived from the window pointer RunItemDialog has set, so it is meaningful only
// while a dialog runs. The event handlers rely on it to pick their failure texts and, for new
// records, the e-book path.
qint32 clsMatHelper::OpenKind() const
{
    if (wndItemBook)
        return MatItemRules::kBook;
    if (wndItemWebLink)
        return MatItemRules::kWebLink;
    if (wndItemeBook)
        return MatItemRules::kEBook;
    return 0;
}

// ---- Item operations ----

void clsMatHelper::RunItemDialog(qint32 nKind, Op eOp, const QString &sKey, QWidget *ParentForm, QString *sResultXml)
{
    QString stored;
    if (eOp != Op::New) {
        // ReadItem throws for an item that cannot be read or no longer exists, so editing or
        // viewing it stops here before any window is created.
        stored = ReadItem(sKey);
        // The save compares against what the user saw: a field he left alone keeps another user's change.
        KeepReadRow(sKey, stored);
    }
    // Set before the dialog loads: it asks for its group trees while loading.
    std::unique_ptr<frmMgmtItemBase> dialog;
    // Filled by the open lambda with the concrete window, so that the check further down can be
    // made although the dialog itself is held through its base type.
    std::function<bool()> groupsLoaded;
    // Guards run in reverse order of declaration: Unload first, while the window pointers are
    // still set for events it may raise, then this reset, and last the deletion of the dialog. No
    // pointer outlives its window, also when something in between throws.
    const auto release = qScopeGuard([this] {
        wndItemBook = nullptr;
        wndItemWebLink = nullptr;
        wndItemeBook = nullptr;
    });
    // The unique_ptr owns the window, and the member pointer only borrows it. Taking the member by
    // reference lets one lambda serve three different window types.
    const auto open = [&](auto *window, auto *&held) {
        dialog.reset(window);
        held = window;
        // The meaning of sKey depends on the operation: for a new item it is the group to file it
        // in, for editing and viewing it is the item's own guid.
        if (eOp == Op::New)
            window->SetTargetGroup(sKey);
        groupsLoaded = [window] { return window->GroupsLoaded(); };
    };
    if (nKind == MatItemRules::kBook)
        open(new frmMatItemBook(ParentForm), wndItemBook);
    else if (nKind == MatItemRules::kEBook)
        open(new frmMatItemeBook(ParentForm), wndItemeBook);
    else
        open(new frmMatItemWebLink(ParentForm), wndItemWebLink);
    const auto unload = qScopeGuard([&dialog] { dialog->Unload(); });
    // Events and host must be connected before Load, because the requests for the group trees
    // arrive in LoadListAction during that call.
    dialog->SetEvents(this);
    dialog->SetHostObj(m_host);
    dialog->Load();
    EngineUtils::PositionForm(dialog.get(), ParentForm);
    dialog->SetMode(eOp == Op::New ? PCU_DIOPMODE_NEW : eOp == Op::Edit ? PCU_DIOPMODE_EDIT : PCU_DIOPMODE_VIEW);
    if (eOp != Op::New)
        dialog->SetData(stored);
    // A dialog whose group trees could not be read (it said why) is not shown: nothing could be filed.
    if (groupsLoaded()) {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
    }
    QString row;
    // The row stays empty when the dialog was not confirmed, was never shown, or cannot deliver
    // its data. Clearing it after a failed GetData keeps partial text from reaching the caller.
    if (eOp != Op::View && dialog->InputOK() && !dialog->GetData(row))
        row.clear();
    // A cancelled edit answers the row as it was read, a confirmed one the row from the dialog. A
    // cancelled new item answers an empty string, which is how a caller tells it from a stored
    // one.
    if (sResultXml && eOp != Op::View)
        *sResultXml = eOp == Op::Edit && row.isEmpty() ? stored : row;
}

// The return value reports errors, not the user's choice: it is true after a cancelled dialog too,
// because only an exception makes the guard fail. The result is cleared first, so a failure cannot
// leave an older answer behind.
bool clsMatHelper::KindOperation(qint32 nKind, Op eOp, const QString &sKey, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    return pelk::guard(m_err, [&] { RunItemDialog(nKind, eOp, sKey, ParentForm, sResultXml); });
}

// The group to preselect comes from the option "groupguid" and travels as the key of the
// operation, as it does for the other two kinds.
bool clsMatHelper::AddItem_Book(const PcuGeneralItems &cCmdOption, QWidget *ParentForm, QString *sResultXml)
{
    return KindOperation(MatItemRules::kBook, Op::New, cCmdOption.GetItemValueByName(QStringLiteral("groupguid")),
                         ParentForm, sResultXml);
}

bool clsMatHelper::EditItem_Book(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    return KindOperation(MatItemRules::kBook, Op::Edit, sItemGUID, ParentForm, sResultXml);
}

bool clsMatHelper::ViewItem_Book(const QString &sItemGUID, QWidget *ParentForm)
{
    return KindOperation(MatItemRules::kBook, Op::View, sItemGUID, ParentForm, nullptr);
}

bool clsMatHelper::AddItem_eBook(const PcuGeneralItems &cCmdOption, QWidget *ParentForm, QString *sResultXml)
{
    return KindOperation(MatItemRules::kEBook, Op::New, cCmdOption.GetItemValueByName(QStringLiteral("groupguid")),
                         ParentForm, sResultXml);
}

bool clsMatHelper::EditItem_eBook(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    return KindOperation(MatItemRules::kEBook, Op::Edit, sItemGUID, ParentForm, sResultXml);
}

bool clsMatHelper::ViewItem_eBook(const QString &sItemGUID, QWidget *ParentForm)
{
    return KindOperation(MatItemRules::kEBook, Op::View, sItemGUID, ParentForm, nullptr);
}

bool clsMatHelper::AddItem_WebLink(const PcuGeneralItems &cCmdOption, QWidget *ParentForm, QString *sResultXml)
{
    return KindOperation(MatItemRules::kWebLink, Op::New, cCmdOption.GetItemValueByName(QStringLiteral("groupguid")),
                         ParentForm, sResultXml);
}

bool clsMatHelper::EditItem_WebLink(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    return KindOperation(MatItemRules::kWebLink, Op::Edit, sItemGUID, ParentForm, sResultXml);
}

bool clsMatHelper::ViewItem_WebLink(const QString &sItemGUID, QWidget *ParentForm)
{
    return KindOperation(MatItemRules::kWebLink, Op::View, sItemGUID, ParentForm, nullptr);
}

// Returns 0 on failure, with the reason kept in m_err. Only the three known kinds pass, so a
// caller needs to test for nothing but 0 before it opens a dialog.
qint32 clsMatHelper::StoredKind(const QString &sItemGUID)
{
    qint32 kind = 0;
    pelk::guard(m_err, [&] {
        QString row;
        // GetItemData has already recorded its failure in m_err; Raise turns it back into an
        // exception, so the outer guard ends with the same error.
        if (!GetItemData(sItemGUID, row))
            m_err.Raise();
        const qint32 stored = kindOf(row);
        if (stored != MatItemRules::kBook && stored != MatItemRules::kEBook && stored != MatItemRules::kWebLink)
            throw InternalError(kWrongKind);
        kind = stored;
    });
    return kind;
}

bool clsMatHelper::EditItem(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    const qint32 kind = StoredKind(sItemGUID);
    // With kind 0 no dialog is opened and the error left by StoredKind stands as the reason for
    // the false returned here.
    return kind != 0 && KindOperation(kind, Op::Edit, sItemGUID, ParentForm, sResultXml);
}

// A view has no row to answer: sResultXml is only emptied, and the dialog run gets a null pointer
// instead.
bool clsMatHelper::ViewItem(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    const qint32 kind = StoredKind(sItemGUID);
    return kind != 0 && KindOperation(kind, Op::View, sItemGUID, ParentForm, nullptr);
}

// ---- The dialogs' events ----

void clsMatHelper::CheckUsedAction(const QString &sCheck, const QString &sValue, const QString &sExcludeGUID,
                                   bool &bUsed, QString &sErrMsg)
{
    sErrMsg.clear();
    bUsed = false;
    // Only the book number is unique among materials.
    if (sCheck != u"id")
        return;
    // Asked into a local, so that a failed check leaves bUsed false and the caller learns of the
    // failure through sErrMsg alone. A false bUsed means a free number only when sErrMsg is empty.
    bool used = false;
    if (!pelk::guard(m_err, [&] { used = IsIdUsed(sValue, sExcludeGUID); })) {
        sErrMsg = FailureText(QStringLiteral("检测图书编号是否重复出错。"));
        return;
    }
    bUsed = used;
}

// What sValue holds depends on sList: a material kind as a number for "group", a group guid for
// "groupbyguid". Any other list name leaves both the list and the message empty.
void clsMatHelper::LoadListAction(const QString &sList, const QString &sValue, QString &sListXml, QString &sErrMsg)
{
    sErrMsg.clear();
    sListXml.clear();
    if (sList == u"group") {
        if (!GetMatTypeGroupData(EngineUtils::StrToLong(sValue, 0), sListXml)) {
            sListXml.clear();
            // The text follows the window that is open, not the kind asked for in sValue.
            sErrMsg = FailureText(QString::fromUtf8(textsOf(OpenKind()).groups));
        }
    } else if (sList == u"groupbyguid") {
        if (!GetGroupData(sValue, sListXml)) {
            sListXml.clear();
            sErrMsg = FailureText(QStringLiteral("读取我的私人资料分组数据出错。"));
        }
    }
}

// An e-book needs its own path because its file must be stored along with the record; the other
// two kinds share AddItemData. Listeners are told only after the transaction has gone through, so
// a refused record is never announced.
void clsMatHelper::DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    const bool stored = OpenKind() == MatItemRules::kEBook ? AddEBookItemData(sGuid, sDataXml)
                                                           : AddItemData(sGuid, sDataXml);
    if (!stored) {
        // After a failure the book number is looked at again, so that a clash is reported in its
        // own words rather than as a general error. The guid is empty here because a new record
        // has no stored row to exclude.
        const QString used = IdUsedRefusal(QString(), sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(QString::fromUtf8(textsOf(OpenKind()).add)) : used;
        return;
    }
    NotifyDataChange(PELK_DCT_DATAADDED, sGuid, sDataXml);
}

void clsMatHelper::DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!UpdateItemData(sGuid, sDataXml)) {
        // The record's own guid goes along, unlike when adding, so that its unchanged number is
        // not taken for a clash with itself.
        const QString used = IdUsedRefusal(sGuid, sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(QString::fromUtf8(textsOf(OpenKind()).update)) : used;
        return;
    }
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGuid, sDataXml);
}

// ---- Groups ----

bool clsMatHelper::GetGroupData(const QString &sRootGUID, QString &sGroupDataXml)
{
    // The tree is read in two steps: the group row gives its path_str, and that path is the root
    // of the tree query. Both queries carry the current employee. The output is assigned last, so
    // any failure leaves it empty.
    sGroupDataXml.clear();
    return pelk::guard(m_err, [&] {
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sRootGUID);
        params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
        QString root;
        if (!engine.SimpleGetDataItem(QStringLiteral("mat.getgroupitem"), &params, root, true))
            RaiseEngineError(engine);
        PcuGeneralItems group;
        QString why;
        if (!root.isEmpty() && !group.Parse(root, false, QStringLiteral("col"), &why))
            throw InternalError(why);
        const QString path = group.GetItemValueByName(QStringLiteral("path_str"));
        // No such group, or one without a path: no tree, and nothing to ask for by an empty path.
        if (path.isEmpty())
            return;
        // The list is reused for the second query, so the guid of the first one has to be dropped
        // before the path is added.
        params.Reset();
        params.Add(QStringLiteral("rootpath"), path);
        params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
        QString tree;
        if (!engine.SimpleGetDataItem(QStringLiteral("mat.getgrouptree"), &params, tree, false))
            RaiseEngineError(engine);
        sGroupDataXml = tree;
    });
}

bool clsMatHelper::GetMatTypeGroupData(qint32 nMatType, QString &sGroupDataXml)
{
    sGroupDataXml.clear();
    QString group;
    if (!GetMatTypeGroupGUID(nMatType, group))
        return false;
    // A kind without a group is no error: the answer is true with an empty tree, and GetGroupData
    // is not asked with an empty guid.
    if (group.isEmpty())
        return true;
    return GetGroupData(group, sGroupDataXml);
}

bool clsMatHelper::GetMatTypeGroupGUID(qint32 nMatType, QString &sGroupGUID)
{
    sGroupGUID.clear();
    return pelk::guard(m_err, [&] {
        const QString root = GetDatabaseOption(QStringLiteral("MatRootGUID"), QString(), QString());
        IPdaeDataAccess &engine = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("pguid"), root);
        params.Add(QStringLiteral("mattype"), QString::number(nMatType));
        QString row;
        if (!engine.SimpleGetDataItem(QStringLiteral("mat.getgroupitembymattype"), &params, row, true))
            RaiseEngineError(engine);
        PcuGeneralItems group;
        group.Parse(row, false, QStringLiteral("col"));
        sGroupGUID = group.GetItemValueByName(QStringLiteral("_guid_"));
    });
}

// Never fails towards the caller: when the option cannot be read, sDefault is returned and only
// m_err tells of it.
QString clsMatHelper::GetDatabaseOption(const QString &sOptionName, const QString &sGroupID, const QString &sDefault)
{
    QString value = sDefault;
    pelk::guard(m_err, [&] { value = DatabaseOption(sOptionName, sGroupID, sDefault); });
    return value;
}

// ---- Records ----

bool clsMatHelper::AddItemData(const QString &, const QString &sDataXml)
{
    // The guid parameter is unnamed because the one in the row counts. Record and group place are
    // written with that same value and so cannot drift apart.
    return pelk::guard(m_err, [&] {
        PcuGeneralItems row;
        parseRow(sDataXml, row);
        const QString guid = row.GetItemValueByName(QStringLiteral("_guid_"));
        // The creator is whoever stores it, whatever the row claims: the write rules rest on it.
        QString stored = sDataXml;
        // The XML is rebuilt only when the creator differs. A row that already names the current
        // employee is stored exactly as it came in.
        if (row.GetItemValueByName(QStringLiteral("create_emp_guid")) != CurrentEmpGUID()) {
            row.SetItemValueByNameAdd(QStringLiteral("create_emp_guid"), CurrentEmpGUID());
            QString why;
            if (!row.Save(stored, QStringLiteral("row"), QStringLiteral("col"), &why))
                throw InternalError(why);
        }
        CheckGroupAllowed(row.GetItemValueByName(QStringLiteral("group_guid")));
        PdaeTransactionBuilder trans;
        AddRecordCalls(trans, stored, guid, row.GetItemValueByName(QStringLiteral("group_guid")));
        trans.Run(Engine());
    });
}

// Only adds calls to the transaction and sends nothing; the caller has to run it. That lets the
// e-book path put its file in front and have all of it stored in one go.
void clsMatHelper::AddRecordCalls(PdaeTransactionBuilder &cTrans, const QString &sRowXml, const QString &sGUID,
                                  const QString &sGroupGUID)
{
    // The record, its group place and the check that the place was allowed: all or nothing.
    cTrans.Begin(QStringLiteral("mat"), QStringLiteral("mat.additem"));
    cTrans.AddRow(sRowXml);
    cTrans.End();
    cTrans.Begin(QStringLiteral("place"), QStringLiteral("mat.addgroupxrefitem"));
    cTrans.AddParam(QStringLiteral("matguid"), sGUID);
    cTrans.AddParam(QStringLiteral("groupguid"), sGroupGUID);
    cTrans.AddParam(QStringLiteral("empguid"), CurrentEmpGUID());
    cTrans.End();
    // Has to come after the place call, because it examines the place that call has just written
    // inside the same transaction.
    cTrans.Begin(QStringLiteral("check"), QStringLiteral("mat.checkplace"));
    cTrans.AddParam(QStringLiteral("matguid"), sGUID);
    cTrans.End();
}

bool clsMatHelper::AddEBookItemData(const QString &, const QString &sDataXml)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems row;
        parseRow(sDataXml, row);
        const QString guid = row.GetItemValueByName(QStringLiteral("_guid_"));
        // On the way in this field holds the full path of the user's local file. It must be taken
        // out here, since the row gets the plain name further down.
        const QString local = row.GetItemValueByName(QStringLiteral("mat_file_name"));
        const QFileInfo info(local);
        // False for a folder as well as for a missing path, so both end with the same message
        // before anything is copied or sent.
        if (!info.isFile())
            throw InternalError(QStringLiteral("文件不存在：") + local);
        // The record keeps the file's own name, never the user's folder; the creator is whoever stores it.
        const QString name = clsTplHelper::PlainFileName(info.fileName());
        row.SetItemValueByNameAdd(QStringLiteral("mat_file_name"), name);
        row.SetItemValueByNameAdd(QStringLiteral("create_emp_guid"), CurrentEmpGUID());
        QString stored;
        QString why;
        if (!row.Save(stored, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw InternalError(why);
        CheckGroupAllowed(row.GetItemValueByName(QStringLiteral("group_guid")));
        PcuGeneralItems file;
        // This guid is what ties the two rows together: the record names it as mat_file_guid, the
        // file row carries it as its own key.
        file.Add(QStringLiteral("_guid_"), row.GetItemValueByName(QStringLiteral("mat_file_guid")));
        // The file belongs to this record alone: the schema lets a record name only a file stored for it.
        file.Add(QStringLiteral("mat_guid"), guid);
        file.Add(QStringLiteral("file_name"), name);
        file.Add(QStringLiteral("file_ext_name"), EngineUtils::GetFileExt(name));
        // The engine reads files into the database from the host's temp folder only: a copy goes there.
        const QString copy = clsTplHelper::GetUniqueFileName(TempFolder(), EngineUtils::GetFileBaseName(name),
                                                             EngineUtils::GetFileExt(name));
        if (!QFile::copy(local, copy))
            throw InternalError(QStringLiteral("无法复制文件：") + local);
        // Runs whether the transaction succeeds or throws, and only at the end of the block. The
        // engine reads the content from this path during trans.Run, so the copy must not go
        // earlier.
        const auto removeCopy = qScopeGuard([&copy] { QFile::remove(copy); });
        file.Add(QStringLiteral("file_content"), copy, QStringLiteral("file"));
        file.Add(QStringLiteral("file_size"), QString::number(info.size()));
        file.Add(QStringLiteral("compress_flag"), QStringLiteral("0"));
        QString fileRow;
        if (!file.Save(fileRow, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw InternalError(why);
        // The file and the record with its place: all or nothing.
        PdaeTransactionBuilder trans;
        trans.Begin(QStringLiteral("file"), QStringLiteral("mat.addfileitem"));
        trans.AddRow(fileRow);
        trans.End();
        AddRecordCalls(trans, stored, guid, row.GetItemValueByName(QStringLiteral("group_guid")));
        trans.Run(Engine());
    });
}

// Three states of the record meet here: sDataXml as the user leaves it, readXml as he first saw
// it, and the row stored now. If he read name A and kept it while a colleague stored B, the name
// is not among the changed fields and B survives.
bool clsMatHelper::UpdateItemData(const QString &sGUID, const QString &sDataXml)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems row;
        parseRow(sDataXml, row);
        const QString manage = ManageFlag();
        const QString readXml = ReadRow(sGUID);
        // The creator, the kind and the file are never changed through the record.
        static const QStringList kNotWritten = {
            QStringLiteral("_guid_"),        QStringLiteral("create_emp_guid"), QStringLiteral("mat_type"),
            QStringLiteral("mat_file_guid"), QStringLiteral("mat_file_name"),   QStringLiteral("mat_file_type")};
        // Shared by the two lambdas below: the first one fills it from the stored row, the second
        // one uses it as the old group. It is empty until the stored row has been read.
        QString storedGroup;
        PdaeVersionedSave::Run(
            Engine(), sDataXml, readXml, kNotWritten,
            [&](qint32 &version) {
                // The version is read before the row on purpose. A change between the two reads
                // leaves an old version with a new row, and the write is turned down. The other
                // way round, an old row would go with the new version and the colleague's change
                // could be overwritten.
                version = RowVersion(QStringLiteral("mat.getrowversion"), sGUID, kNotFound);
                const QString stored = ReadItem(sGUID);
                PcuGeneralItems storedRow;
                parseRow(stored, storedRow);
                storedGroup = storedRow.GetItemValueByName(QStringLiteral("group_guid"));
                return stored;
            },
            [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
                // The write itself holds the rule of who may change what: what it refuses changes no
                // row. A group left alone is the one the record is in now.
                const auto group = changed.GetItemByName(QStringLiteral("group_guid"));
                QString changedXml;
                QString why;
                if (!changed.Save(changedXml, QStringLiteral("row"), QStringLiteral("col"), &why))
                    throw InternalError(why);
                trans.Begin(QStringLiteral("write"), QStringLiteral("mat.updateitemversion"));
                trans.AddParam(QStringLiteral("guid"), sGUID);
                trans.AddParam(QStringLiteral("empguid"), CurrentEmpGUID());
                trans.AddParam(QStringLiteral("manageflag"), manage);
                // Example: the record is in group G1. If the user picks G2, the changed fields
                // contain group_guid and G2 is sent; if he leaves it alone, the field is absent
                // and G1 is sent.
                trans.AddParam(QStringLiteral("groupguid"), group ? group->Value() : storedGroup);
                trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
                trans.AddRow(changedXml);
                trans.End();
                // The management window lists by the group place: it moves with the record.
                trans.Begin(QStringLiteral("place"), QStringLiteral("mat.updategroupxref"));
                // Only the item and the group it is leaving are passed, not the new one, so this
                // call belongs after the write that puts the new group into the record.
                trans.AddParam(QStringLiteral("guid"), sGUID);
                trans.AddParam(QStringLiteral("oldgroupguid"), storedGroup);
                trans.End();
            },
            QStringLiteral("write"), kMatChanged, {},
            [&] {
                // Still there and unchanged: the group or the right was the reason.
                CheckGroupAllowed(row.GetItemValueByName(QStringLiteral("group_guid")));
                throw InternalError(kUpdateRefused);
            });
        // Reached only after a save that went through, since a refusal leaves by an exception
        // above.
        KeepStored(QStringLiteral("mat.getitem"), sGUID);
    });
}

// Returns quietly when the group is allowed and throws in every other case, so it has to be called
// inside a guard. Used before adding a record, and after a refused update to find out whether the
// group was the reason.
void clsMatHelper::CheckGroupAllowed(const QString &sGroupGUID)
{
    // Refused in the user's words before anything is sent; the write itself still holds the rule
    // against a change made by another client in between.
    PcuGeneralItems params;
    params.Add(QStringLiteral("groupguid"), sGroupGUID);
    params.Add(QStringLiteral("empguid"), CurrentEmpGUID());
    IPdaeDataAccess &engine = Engine();
    QString answer;
    if (!engine.SimpleGetDataItem(QStringLiteral("mat.isgroupallowed"), &params, answer, true))
        RaiseEngineError(engine);
    PcuGeneralItems row;
    parseRow(answer, row);
    // A missing allowed_flag counts as 0 and a missing found_flag as 1, so an empty answer means
    // refused, not deleted. Allowed 1 returns; allowed 0 with found 0 and a group given says the
    // group is gone; allowed 0 with found 1 says no permission.
    if (EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("allowed_flag")), 0) != 0)
        return;
    // A group chosen in the dialog and deleted by another user since is gone, not refused.
    if (!sGroupGUID.trimmed().isEmpty() && EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("found_flag")), 1) == 0)
        throw InternalError(kGroupGone);
    throw InternalError(kPlaceRefused);
}

bool clsMatHelper::GetItemData(const QString &sGUID, QString &sDataXml)
{
    return GetKeyedRow(QStringLiteral("mat.getitem"), sGUID, sDataXml);
}

// The throwing form of GetItemData for use inside a guard. It separates a read that failed, which
// raises the recorded error, from a read that found no row, which raises kNotFound. The row
// returned is never empty.
QString clsMatHelper::ReadItem(const QString &sGUID)
{
    QString row;
    if (!GetItemData(sGUID, row))
        m_err.Raise();
    if (row.isEmpty())
        throw InternalError(kNotFound);
    return row;
}

bool clsMatHelper::DeleteItem(const QString &sItemGUID, QString *sResultXml)
{
    return AnnouncedDelete(sItemGUID, sResultXml, [&] {
        // Fewer than one row deleted is no engine error, so the count has to be tested here;
        // RaiseRefusal then finds out whether the item is gone or was refused.
        if (RunCountedWrite(QStringLiteral("mat.deleteitem"), sItemGUID, nullptr) < 1)
            RaiseRefusal(sItemGUID, kDeleteRefused);
    });
}

bool clsMatHelper::GetMatFileInfo(const QString &sItemGUID, QString &sInfoXml)
{
    return GetKeyedRow(QStringLiteral("mat.getitemandfileinfo"), sItemGUID, sInfoXml);
}

QString clsMatHelper::TempFolder() const
{
    return HostFolder(QStringLiteral("@tempfolder"), QStringLiteral("系统没有设置临时文件夹。"));
}

QString clsMatHelper::SysDataFolder() const
{
    return HostFolder(QStringLiteral("@sysdatafolder"), QStringLiteral("系统没有设置系统数据文件夹。"));
}

// Returns the path to write to, or throws. The name must be absolute, its folder must exist in or
// below the temp folder, and nothing may be there yet under that name.
QString clsMatHelper::CheckedTarget(const QString &sFile) const
{
    // Canonical paths have links and ".." resolved, so a name that starts in the temp folder but
    // leads out of it is compared by where it really ends. For a path that does not exist Qt
    // returns an empty string, which the test below refuses.
    const QString root = QFileInfo(TempFolder()).canonicalFilePath();
    const QFileInfo target(QDir::fromNativeSeparators(sFile.trimmed()));
    const QString folder = target.isAbsolute() ? QFileInfo(target.absolutePath()).canonicalFilePath() : QString();
    // The slash matters: with the root /tmp/app, the folder /tmp/app/x is inside, while /tmp/app2
    // merely begins with the same letters and is not.
    const bool inside = !root.isEmpty() && !folder.isEmpty() && (folder == root || folder.startsWith(root + u'/'));
    // A dangling link does not exist, yet a write would follow it.
    if (!inside || target.fileName().isEmpty() || target.exists() || target.isSymLink())
        throw InternalError(kTargetRefused + sFile);
    // Built from the resolved folder, so the file written is in the very folder that was checked,
    // not in what the given text might lead to later.
    return folder + u'/' + target.fileName();
}

// sLocalFileFullName works both ways: a name given is checked and used, a blank one is replaced by
// a free name in the temp folder. It is changed only after the download has succeeded.
bool clsMatHelper::DownloadMatFile(const QString &sItemGUID, QString &sLocalFileFullName)
{
    QString info;
    if (!GetMatFileInfo(sItemGUID, info))
        return false;
    return pelk::guard(m_err, [&] {
        const QString given = sLocalFileFullName.trimmed().isEmpty() ? QString() : CheckedTarget(sLocalFileFullName);
        if (info.isEmpty())
            throw InternalError(kNotFound);
        PcuGeneralItems row;
        parseRow(info, row);
        const QString fileGUID = row.GetItemValueByName(QStringLiteral("mat_file_guid"));
        if (fileGUID.isEmpty())
            throw InternalError(kNotFound);
        const QString stored = row.GetItemValueByName(QStringLiteral("file_name"));
        QString name;
        try {
            name = clsTplHelper::PlainFileName(stored);
        } catch (const pelk::Error &) {
            // Nothing plain is left of it: a name of its own, the extension kept when there is one.
            const QString ext = EngineUtils::GetFileExt(stored);
            name = EngineUtils::GenerateGUID();
            // The extension is kept only when it consists of letters and digits: "pdf" gives the
            // new guid followed by .pdf, while "p/f" is dropped and the guid stands alone.
            if (!ext.isEmpty() && std::all_of(ext.begin(), ext.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                name += u'.' + ext;
        }
        const QString target = !given.isEmpty() ? given
                                                : clsTplHelper::GetUniqueFileName(TempFolder(),
                                                                                  EngineUtils::GetFileBaseName(name),
                                                                                  EngineUtils::GetFileExt(name));
        DownloadFileItem(QStringLiteral("mat.getfileitem_file"), fileGUID, target);
        sLocalFileFullName = target;
    });
}

// ---- View preparation ----

QString clsMatHelper::GetDocFileExtName(qint32 nFileType) const
{
    return clsTplHelper::DocFileExtName(m_host, nFileType);
}

void clsMatHelper::InsertStyleSheet(const QString &sSrcFile, const QString &sTgtFile, const QString &sXslFile)
{
    // The path is placed in a quoted pseudo-attribute and must be escaped for it: a&b.dat is
    // written as a&amp;b.dat.
    const QString data = QStringLiteral("type='text/xsl' href='") + XmlUtils::EscapeXml(sXslFile) + u'\'';
    pelk::xml::Document doc;
    // The whole document is in memory before anything is saved, so source and target may be the
    // same file, as SaveMatBookInfo has it.
    if (!doc.load(sSrcFile))
        throw InternalError(QStringLiteral("文档文件格式错误 - ") + sSrcFile);
    const pelk::xml::Node instruction = doc.createProcessingInstruction(QStringLiteral("xml-stylesheet"), data);
    // The instruction takes effect only ahead of the root element, hence the insertion before the
    // first child.
    if (instruction.isNull() || doc.insertBefore(instruction, doc.firstChild()).isNull())
        throw InternalError(QStringLiteral("准备文档文件过程中出错。"));
    QString why;
    if (!doc.save(sTgtFile, &why))
        throw InternalError(why);
}

bool clsMatHelper::SaveMatBookInfo(const PcuGeneralItems &cBookInfo, QString &sFilename, bool bInsertXslStylesheet)
{
    return pelk::guard(m_err, [&] {
        // A name given by the caller must pass CheckedTarget, which throws before the removal
        // below is armed, so a file that already exists there is left alone. The name made here is
        // joined to TempFolder() without a separator and relies on the folder ending in one.
        const QString name = sFilename.trimmed().isEmpty()
                                 ? TempFolder() + EngineUtils::GenerateGUID() + QStringLiteral(".xml")
                                 : CheckedTarget(sFilename);
        // The file is this call's own from here: a failure takes it away again.
        auto removeFile = qScopeGuard([&name] { QFile::remove(name); });
        QString why;
        if (!cBookInfo.SaveFile(name, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw InternalError(why.isEmpty() ? QStringLiteral("无法写入文件：") + name : why);
        if (bInsertXslStylesheet)
            InsertStyleSheet(name, name, SysDataFolder() + kBookStyleSheet);
        // Dismissed only after the stylesheet step, so a failure there removes the half-prepared
        // page as well. The caller's name is set last and stays unchanged on failure.
        removeFile.dismiss();
        sFilename = name;
    });
}

// The common fields guid, name and type are filled first, the rest depends on the kind. Books and
// documents leave a file behind and answer its path; a web link writes nothing and ignores both
// the target name and the stylesheet flag.
bool clsMatHelper::PrepareView(const QString &sItemGUID, const QString &sTgtFilename, bool bInsertStyleSheet,
                               QString &sResultXml)
{
    sResultXml.clear();
    QString stored;
    if (!GetItemData(sItemGUID, stored))
        return false;
    return pelk::guard(m_err, [&] {
        PcuGeneralItems material;
        parseRow(stored, material);
        const qint32 kind = EngineUtils::StrToLong(material.GetItemValueByName(QStringLiteral("mat_type")), 0);
        PcuGeneralItems view;
        view.Add(QStringLiteral("guid"), material.GetItemValueByName(QStringLiteral("_guid_")));
        view.Add(QStringLiteral("name"), material.GetItemValueByName(QStringLiteral("mat_name")));
        view.Add(QStringLiteral("type"), QString::number(kind));
        const auto link = [](const QString &sFile) -> QString {
            QString path = sFile;
            path.replace(u'\\', u'/');
            return QStringLiteral("file://") + path;
        };
        if (kind == MatItemRules::kBook) {
            // A copy, because the saving method writes the name it really used back into it, and
            // that name is what the view row has to carry.
            QString file = sTgtFilename;
            if (!SaveMatBookInfo(material, file, bInsertStyleSheet))
                m_err.Raise();
            // The name's own extension: a dot in a folder name is none.
            const QString ext = EngineUtils::GetFileExt(EngineUtils::GetFileName(file));
            view.Add(QStringLiteral("filetype"), kBookFileType);
            view.Add(QStringLiteral("file"), file);
            // For /tmp/a.b/page the file name is "page" and has no extension, so "xml" is
            // answered, the format the page is written in.
            view.Add(QStringLiteral("fileextname"), ext.isEmpty() ? QStringLiteral("xml") : ext);
            view.Add(QStringLiteral("link"), link(file));
        } else if (kind == MatItemRules::kEBook) {
            // Checked before anything is written: a type that is no number leaves no file behind.
            bool number = false;
            // Blanks around the number are tolerated, but an empty field is no number and is
            // refused like any other text.
            const qint32 fileType = material.GetItemValueByName(QStringLiteral("mat_file_type")).trimmed().toInt(&number);
            if (!number)
                throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
            const QString ext = GetDocFileExtName(fileType);
            QString file = sTgtFilename;
            if (!DownloadMatFile(sItemGUID, file))
                m_err.Raise();
            view.Add(QStringLiteral("fileextname"), ext);
            view.Add(QStringLiteral("filetype"), QString::number(fileType));
            view.Add(QStringLiteral("file"), file);
            view.Add(QStringLiteral("link"), link(file));
        } else if (kind == MatItemRules::kWebLink) {
            // The stored address is passed on as it is, without the file scheme.
            view.Add(QStringLiteral("link"), material.GetItemValueByName(QStringLiteral("mat_place")));
        } else {
            throw InternalError(kWrongKind);
        }
        QString row;
        QString why;
        if (!view.Save(row, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw InternalError(why);
        sResultXml = row;
    });
}

// Never returns normally. The order decides the message: ReadItem throws first when the item
// cannot be found, and only an item that is still readable gets the refusal text of the caller.
void clsMatHelper::RaiseRefusal(const QString &sGUID, const QString &sRefusal)
{
    // Found, but not changed: the rule refused; not even found: gone, or another's private one.
    ReadItem(sGUID);
    throw InternalError(sRefusal);
}
