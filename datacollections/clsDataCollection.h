// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkDataCollection.h"
#include "IPelkModule.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "PelkInterfaceEnums.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class IPdaeDataAccess;
class PucDataList;

// The frame of every data collection of PelkDCService: one master-data list of the system-data
// window. A collection is an adapter: it gives the window's data list its columns, fills it from one
// named database function and turns the window's buttons into "mgmt." commands run through the host.
// It never writes the database and raises no data-change notice; the list follows the command
// library's notices, which the window receives.
//
// A collection configures the frame with its identity and its columns, and overrides the steps in
// which it differs: reading the rows, what it does to the rows after loading, and the checks before
// an edit or a delete.
class clsDataCollection : public QObject, public IPelkModule, public IPelkDataCollection
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule IPelkDataCollection)

public:
    ~clsDataCollection() override;

    // One column of the list as the column definition XML spells it.
    struct Column
    {
        QString field;
        QString caption;
        QChar capalign = u'c';
        QChar align = u'l';
        qint32 width = 0;
        bool visible = false;
        bool selectable = false;
        bool removable = false;
        bool resizable = false;
        bool editable = false;
        bool sortable = false;
        bool treeColumn = false;
    };

    // The column definition XML: "def" with one "col" per column, attributes in the fixed order.
    static QString ColumnDefinitionXml(const QList<Column> &cColumns);
    // A hidden key column of the given width.
    static Column HiddenColumn(const QString &sField, qint32 nWidth = 4);
    // A shown column: capalign "c", not removable nor editable, selectable, resizable and sortable.
    static Column ShownColumn(const QString &sField, const QString &sCaption, qint32 nWidth, QChar cAlign = u'l');

    // The component's file name without extension and its product name.
    static QString DeliverableName();
    static QString ProductName();

    // IPelkModule
    void RaiseLastError() override;
    QString GetLastError() override;
    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override;
    QString ModuleGUID() const override;
    QString ModuleTitle() const override;
    QString ModuleDesc() const override;
    QString ModuleObject() const override;
    QIcon ModuleIcon16() const override;
    QIcon ModuleIcon32() const override;
    PelkModuleTypeEnum ModuleType() const override;
    QString ModuleVersion() const override;
    // Keeps the trimmed value; a name already kept (case-blind) has its value replaced.
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;
    // Keeps the host, asks it for the listener of the collection's data-change id and the engine
    // (shared object 6). Without a host the listener goes and the engine stays.
    void SetHostObject(IPelkHost *cHObj) override;

    // IPelkDataCollection
    qint32 ExtendedButtonCount() const override;
    QString ExtendedButtonCaption(qint32 nIndex) const override;
    bool ExtendedButtonClicked(const QString &sItemGUID, qint32 nIndex, QWidget *ParentForm = nullptr) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;
    // False, recording nothing, for an object that is no data list; False with the error when the
    // columns cannot be made.
    bool InitializeDataList(QObject *cListObj, const QString &sParamsXml = {}) override;
    bool AddItemUI(QWidget *ParentForm = nullptr) override;
    bool EditItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr) override;
    // Runs the delete command without a parent window: the window asked before.
    bool DeleteItem(const QString &sItemGUID) override;
    bool ViewItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr) override;
    // Reads the rows, then "数据显示列表类型不对。" for an object that is no data list, so that the
    // database is read before the kind of list is tested.
    bool RefreshUI(QObject *cListCtrl, const QString &sDataSpecifierXml = {}, QWidget *ParentForm = nullptr) override;
    bool ExportUI(const QString &sExportFileSpecXml, const QString &sDataSpecifierXml = {},
                  QWidget *ParentForm = nullptr) override;
    bool DataSpecifierUI(QString &sDataSpecXml, QWidget *ParentForm = nullptr) override;
    bool DataSpecifierAvailable() const override;
    bool ShowRefreshButton() const override;
    bool ShowExportButton() const override;
    bool GetDefDataSpecifier(QString &sDataSpecXml) override;

    // The column definition the collection gives its list.
    QString ColumnDefinition() const { return ColumnDefinitionXml(Columns()); }

    // What the collection keeps: the data-change listener and the engine SetHostObject took.
    QObject *KeptListener() const { return m_listener.data(); }
    QObject *KeptEngine() const { return m_engine.data(); }
    // The module options set so far.
    const PcuGeneralItems &Options() const { return m_options; }

protected:
    struct Identity
    {
        // The class name; the creatable class name is the deliverable, a point and this.
        QString className;
        QString moduleGUID;
        DataChangeIDEnum dataChangeID = PELK_DATACHANGE_ID_MGMT;
        // The word after "mgmt.new", "mgmt.edit", "mgmt.view" and "mgmt.del".
        QString entity;
        // The database function of the rows.
        QString listFunction;
        QString keyField = QStringLiteral("_guid_");
        // Set for a tree list: its rows nest under the row of this field's key.
        QString parentKeyField;
    };

    explicit clsDataCollection(Identity cIdentity);

    // The list's columns in display order.
    virtual QList<Column> Columns() const = 0;
    // The data XML of the list; by default the list function without parameters. Throws the
    // engine's error.
    virtual QString ReadRows(IPdaeDataAccess &cEngine, const QString &sDataSpecifierXml);
    // The collection's steps after its columns are set up; throws on failure.
    virtual void AfterInitialize(PucDataList &) {}
    // The collection's steps after the rows are loaded (check boxes, colours); throws on failure.
    virtual void AfterLoad(PucDataList &) {}
    // The checks before an edit or a delete command is sent; a refusal throws. None by default.
    virtual void CheckBeforeEdit(const QString &) {}
    virtual void CheckBeforeDelete(const QString &) {}

    // Sends "mgmt." + sAction + entity, with the item "guid" unless sItemGUID is none; a refusal or
    // failure of the host throws the host's error.
    void RunItemCommand(const QString &sAction, const QString *sItemGUID, QWidget *ParentForm);
    // The first row of sFunction for the item "guid" = sItemGUID through the kept engine; empty when
    // there is none. Throws the engine's error.
    QString ReadItemRow(const QString &sFunction, const QString &sItemGUID);

    // The kept engine; "对象变量或 With 块变量未设置" without one.
    IPdaeDataAccess &KeptDataAccess() const;
    // The host; "对象变量或 With 块变量未设置" without one.
    IPelkHost &Host() const;
    const Identity &Id() const { return m_id; }
    // The engine of one call, asked of the host anew: a reconnection may have replaced the kept one.
    IPdaeDataAccess &CallDataAccess() const;

    // An error of the collection itself: number -1, the text as description.
    [[noreturn]] static void Fail(const QString &sMsg);
    // The engine's last error raised as the collection's.
    [[noreturn]] static void RaiseEngineError(const IPdaeDataAccess &cEngine);

    PcuErrObject m_err;

private:
    Identity m_id;
    PcuGeneralItems m_options;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_listener;
    QPointer<QObject> m_engine;
};
