// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class DataChangeListener;
class QWidget;

// A master-data list shown by the host's system-data window: the module sets up and fills the
// window's list control and adds, edits, views and deletes items. It implements IPelkModule too.
// Operations answering bool keep the error for RaiseLastError/GetLastError.
class PELK_INTERFACE_EXPORT IPelkDataCollection
{
public:
    virtual ~IPelkDataCollection() = default;

    // The number of extra buttons the collection offers.
    virtual qint32 ExtendedButtonCount() const = 0;
    // The caption of extra button nIndex.
    virtual QString ExtendedButtonCaption(qint32 nIndex) const = 0;
    // Carries out extra button nIndex for the item sItemGUID; ParentForm owns its dialogs.
    virtual bool ExtendedButtonClicked(const QString &sItemGUID, qint32 nIndex, QWidget *ParentForm = nullptr) = 0;
    // Throws the collection's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // Gives the collection a data-change listener, which it only keeps (the host owns it).
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // The message text of the collection's last recorded error.
    virtual QString GetLastError() = 0;
    // Sets up the columns and key field of the window's list control cListObj (owned by the window)
    // and may fill it.
    virtual bool InitializeDataList(QObject *cListObj, const QString &sParamsXml = {}) = 0;
    // Lets the user add an item; ParentForm owns the dialog.
    virtual bool AddItemUI(QWidget *ParentForm = nullptr) = 0;
    // Lets the user edit the item sItemGUID; ParentForm owns the dialog.
    virtual bool EditItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr) = 0;
    // Deletes the item sItemGUID.
    virtual bool DeleteItem(const QString &sItemGUID) = 0;
    // Shows the item sItemGUID; ParentForm owns the dialog.
    virtual bool ViewItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr) = 0;
    // Refills the window's list control cListCtrl (owned by the window) for the data specifier.
    virtual bool RefreshUI(QObject *cListCtrl, const QString &sDataSpecifierXml = {}, QWidget *ParentForm = nullptr) = 0;
    // Exports the list for the data specifier to the file that sExportFileSpecXml describes.
    virtual bool ExportUI(const QString &sExportFileSpecXml, const QString &sDataSpecifierXml = {},
                          QWidget *ParentForm = nullptr) = 0;
    // Lets the user choose a data specifier, preset with and answered in sDataSpecXml.
    virtual bool DataSpecifierUI(QString &sDataSpecXml, QWidget *ParentForm = nullptr) = 0;
    // True when the window is to ask DataSpecifierUI before a refresh.
    virtual bool DataSpecifierAvailable() const = 0;
    // True when the window is to show a refresh button.
    virtual bool ShowRefreshButton() const = 0;
    // True when the window is to show an export button.
    virtual bool ShowExportButton() const = 0;
    // Sets sDataSpecXml to the collection's default data specifier.
    virtual bool GetDefDataSpecifier(QString &sDataSpecXml) = 0;
};

Q_DECLARE_INTERFACE(IPelkDataCollection, "org.pelk.IPelkDataCollection/1.0")
