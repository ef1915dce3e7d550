// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsDataCollection.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "IPdaeDataAccess.h"

#include "PucDataList.h"

#include "ThisUtils.h"
#include "XmlUtils.h"
#include "mduPelk.h"

#include "XmlDocument.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtGui/QIcon>

namespace {

// The database test compares this text literally, so a change of wording has to be made there as
// well.
const QString kWrongList = QStringLiteral("数据显示列表类型不对。");

// Returns the error instead of throwing it. Host, KeptDataAccess and CallDataAccess write the
// throw themselves, so that each visibly ends before its null pointer would be dereferenced.
pelk::Error objectNotSet()
{
    return pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The identity is moved into m_id, so the body has to read m_id.className; cIdentity is already
// moved from by then.
clsDataCollection::clsDataCollection(Identity cIdentity)
    : m_id(std::move(cIdentity))
{
    setObjectName(m_id.className);
    m_err.SetDefaultErrorInfo(ProductName());
}

clsDataCollection::~clsDataCollection() = default;

QString clsDataCollection::DeliverableName()
{
    return QStringLiteral(PELK_DC_FILE);
}

QString clsDataCollection::ProductName()
{
    return QStringLiteral(PELK_DC_PRODUCT);
}

// "treecolumn" is written only when set, while the other flags are written as "0" or "1" for each
// column. HiddenColumn("_guid_"), for example, gives field "_guid_", an empty caption, capalign
// "c", align "l", width "4" and "0" for the six flags from visible to sortable.
QString clsDataCollection::ColumnDefinitionXml(const QList<Column> &cColumns)
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const Column &column : cColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), column.field);
        col.setAttribute(QStringLiteral("caption"), column.caption);
        // The tree column's flag sits between caption and capalign, where the list's readers of the
        // original definitions found it.
        if (column.treeColumn)
            col.setAttribute(QStringLiteral("treecolumn"), QStringLiteral("1"));
        col.setAttribute(QStringLiteral("capalign"), QString(column.capalign));
        col.setAttribute(QStringLiteral("align"), QString(column.align));
        col.setAttribute(QStringLiteral("width"), QString::number(column.width));
        col.setAttribute(QStringLiteral("visible"), flag(column.visible));
        col.setAttribute(QStringLiteral("selectable"), flag(column.selectable));
        col.setAttribute(QStringLiteral("removable"), flag(column.removable));
        col.setAttribute(QStringLiteral("resizable"), flag(column.resizable));
        col.setAttribute(QStringLiteral("editable"), flag(column.editable));
        col.setAttribute(QStringLiteral("sortable"), flag(column.sortable));
    }
    return root.xml();
}

clsDataCollection::Column clsDataCollection::HiddenColumn(const QString &sField, qint32 nWidth)
{
    Column column;
    column.field = sField;
    column.width = nWidth;
    return column;
}

clsDataCollection::Column clsDataCollection::ShownColumn(const QString &sField, const QString &sCaption,
                                                         qint32 nWidth, QChar cAlign)
{
    Column column;
    column.field = sField;
    column.caption = sCaption;
    column.align = cAlign;
    column.width = nWidth;
    column.visible = true;
    column.selectable = true;
    column.resizable = true;
    column.sortable = true;
    return column;
}

void clsDataCollection::RaiseLastError()
{
    m_err.Raise();
}

QString clsDataCollection::GetLastError()
{
    return m_err.GetErrorMsg();
}

bool clsDataCollection::GetModuleInfo(QString &sXmlInfo)
{
    // The declared QString return type matters: with Qt's string builder enabled, + yields an
    // expression that refers to its operands, which must not outlive this lambda. Only the value
    // is escaped, so a new entry's name must be plain attribute text.
    const auto info = [](const QString &name, const QString &value) -> QString {
        return QStringLiteral("<info name='") + name + QStringLiteral("' value='") + XmlUtils::EscapeXml(value) +
               QStringLiteral("'/>");
    };
    sXmlInfo = QStringLiteral("<moduleinfo>") + info(QStringLiteral("guid"), ModuleGUID()) +
               info(QStringLiteral("name"), ModuleName()) + info(QStringLiteral("title"), ModuleTitle()) +
               info(QStringLiteral("object"), ModuleObject()) + info(QStringLiteral("desc"), ModuleDesc()) +
               QStringLiteral("</moduleinfo>");
    return true;
}

QString clsDataCollection::ModuleName() const
{
    return ProductName();
}

QString clsDataCollection::ModuleGUID() const
{
    return m_id.moduleGUID;
}

QString clsDataCollection::ModuleTitle() const
{
    return ProductName();
}

QString clsDataCollection::ModuleDesc() const
{
    return ProductName();
}

// For the class name "UserDC" this is the deliverable name followed by ".UserDC". The class name
// given in the identity therefore has to match the name under which the class is created.
QString clsDataCollection::ModuleObject() const
{
    return DeliverableName() + u'.' + m_id.className;
}

QIcon clsDataCollection::ModuleIcon16() const
{
    return {};
}

QIcon clsDataCollection::ModuleIcon32() const
{
    // The component carries no icon resource.
    return {};
}

PelkModuleTypeEnum clsDataCollection::ModuleType() const
{
    return PELK_MODULETYPE_DATACOLLECTION;
}

QString clsDataCollection::ModuleVersion() const
{
    return ThisUtils::GetAppVersion();
}

void clsDataCollection::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    m_options.SetItemValueByNameAdd(sOptionName, sOptionValue.trimmed());
}

// The host is kept as a plain pointer and is not owned: it must outlive the collection or be taken
// back by a call with null. Listener and engine are QPointers and turn null by themselves when
// their objects are destroyed.
void clsDataCollection::SetHostObject(IPelkHost *cHObj)
{
    m_host = cHObj;
    if (!cHObj) {
        m_listener = nullptr;
        return;
    }
    m_listener = cHObj->GetDataChangeListener(m_id.dataChangeID);
    // Starts as null and the answer of QueryObject is not tested, so a host without an engine is
    // accepted here; the error comes later, when KeptDataAccess is called.
    QObject *engine = nullptr;
    cHObj->QueryObject(HOID_PDAENGINE, engine);
    m_engine = engine;
}

// No extra buttons by default. A collection that adds some overrides this count together with the
// caption and the click, which do nothing here.
qint32 clsDataCollection::ExtendedButtonCount() const
{
    return 0;
}

QString clsDataCollection::ExtendedButtonCaption(qint32) const
{
    return {};
}

bool clsDataCollection::ExtendedButtonClicked(const QString &, qint32, QWidget *)
{
    return true;
}

// Replaces the listener SetHostObject took; a later SetHostObject replaces this one in turn.
void clsDataCollection::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

bool clsDataCollection::InitializeDataList(QObject *cListObj, const QString &)
{
    auto *list = qobject_cast<PucDataList *>(cListObj);
    if (!list)
        return false;
    // A collection whose columns need the host fails here without one; no error leaves the module.
    return pelk::guard(m_err, [&] {
        list->InitializeList(ColumnDefinition(), m_id.keyField, {}, {}, m_id.parentKeyField);
        AfterInitialize(*list);
    });
}

bool clsDataCollection::AddItemUI(QWidget *ParentForm)
{
    return pelk::guard(m_err, [&] { RunItemCommand(QStringLiteral("new"), nullptr, ParentForm); });
}

// Check and command share one guard: a check that throws skips RunItemCommand, so the host is
// never asked, and the refusal comes back as False with its text in GetLastError.
bool clsDataCollection::EditItemUI(const QString &sItemGUID, QWidget *ParentForm)
{
    return pelk::guard(m_err, [&] {
        CheckBeforeEdit(sItemGUID);
        RunItemCommand(QStringLiteral("edit"), &sItemGUID, ParentForm);
    });
}

bool clsDataCollection::DeleteItem(const QString &sItemGUID)
{
    return pelk::guard(m_err, [&] {
        CheckBeforeDelete(sItemGUID);
        RunItemCommand(QStringLiteral("del"), &sItemGUID, nullptr);
    });
}

// Has no check hook, unlike edit and delete, so a row that may not be changed can still be viewed.
bool clsDataCollection::ViewItemUI(const QString &sItemGUID, QWidget *ParentForm)
{
    return pelk::guard(m_err, [&] { RunItemCommand(QStringLiteral("view"), &sItemGUID, ParentForm); });
}

// A failed read throws before the list is touched, so the rows shown earlier stay.
bool clsDataCollection::RefreshUI(QObject *cListCtrl, const QString &sDataSpecifierXml, QWidget *)
{
    return pelk::guard(m_err, [&] {
        const QString rows = ReadRows(CallDataAccess(), sDataSpecifierXml);
        auto *list = qobject_cast<PucDataList *>(cListCtrl);
        if (!list)
            Fail(kWrongList);
        // Should the list's RaiseLastError return without throwing, Fail still ends the call, and
        // AfterLoad does not run on rows that were not loaded.
        if (!list->LoadWellFormatData(rows)) {
            list->RaiseLastError();
            Fail(list->GetLastError());
        }
        AfterLoad(*list);
    });
}

QString clsDataCollection::ReadRows(IPdaeDataAccess &cEngine, const QString &)
{
    PcuGeneralItems params;
    QString rows;
    // False asks for the whole row set, where ReadItemRow passes true for a single row. The data
    // specifier is ignored here; a collection that filters by it overrides ReadRows.
    if (!cEngine.SimpleGetDataItem(m_id.listFunction, &params, rows, false))
        RaiseEngineError(cEngine);
    return rows;
}

bool clsDataCollection::ExportUI(const QString &, const QString &, QWidget *)
{
    return true;
}

bool clsDataCollection::DataSpecifierUI(QString &sDataSpecXml, QWidget *)
{
    sDataSpecXml.clear();
    return true;
}

// Belongs with DataSpecifierUI, GetDefDataSpecifier and ReadRows: a collection that offers a
// specifier has to change them together, since the defaults hand out an empty one and read without
// it.
bool clsDataCollection::DataSpecifierAvailable() const
{
    return false;
}

bool clsDataCollection::ShowRefreshButton() const
{
    return false;
}

bool clsDataCollection::ShowExportButton() const
{
    return false;
}

bool clsDataCollection::GetDefDataSpecifier(QString &sDataSpecXml)
{
    sDataSpecXml.clear();
    return true;
}

// Action "edit" and entity "dialog" give the command "mgmt.editdialog". The item is a pointer so
// that "no item" differs from an empty key: null leaves "guid" out, an empty string is still sent.
void clsDataCollection::RunItemCommand(const QString &sAction, const QString *sItemGUID, QWidget *ParentForm)
{
    IPelkHost &host = Host();
    PcuGeneralItems options;
    if (sItemGUID)
        options.Add(QStringLiteral("guid"), *sItemGUID);
    const QString cmd = mduPelk::GenerateCmdXml(QStringLiteral("mgmt.") + sAction + m_id.entity, &options);
    if (!host.RunCmd(cmd, nullptr, ParentForm)) {
        host.RaiseLastError();
        // A host that records nothing for its refusal still must not pass for a success.
        Fail(host.GetLastError());
    }
}

// An unknown item is no error here, so a caller that needs the row has to test the result for
// being empty.
QString clsDataCollection::ReadItemRow(const QString &sFunction, const QString &sItemGUID)
{
    IPdaeDataAccess &engine = KeptDataAccess();
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sItemGUID);
    QString row;
    if (!engine.SimpleGetDataItem(sFunction, &params, row, true))
        RaiseEngineError(engine);
    return row;
}

// No engine taken, an engine destroyed since and an object of another type all end in the same
// error, because the cast gives null for each.
IPdaeDataAccess &clsDataCollection::KeptDataAccess() const
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    if (!engine)
        throw objectNotSet();
    return *engine;
}

// The reference is meant for the call at hand and should not be stored.
IPdaeDataAccess &clsDataCollection::CallDataAccess() const
{
    QObject *object = nullptr;
    Host().QueryObject(HOID_PDAENGINE, object);
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    if (!engine)
        throw objectNotSet();
    return *engine;
}

IPelkHost &clsDataCollection::Host() const
{
    if (!m_host)
        throw objectNotSet();
    return *m_host;
}

void clsDataCollection::Fail(const QString &sMsg)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMsg);
}

// Only the engine's text is carried over; the error number becomes Internal, as for each Fail.
void clsDataCollection::RaiseEngineError(const IPdaeDataAccess &cEngine)
{
    Fail(cEngine.GetLastError());
}
