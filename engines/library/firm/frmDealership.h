// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class QCheckBox;
class QListWidget;
class QPushButton;

// "选择代理权": every agency authority as a checkable entry, in list order, all unchecked, whatever the
// case already holds. "确定" answers the texts of the checked entries joined by CR LF; "取消" and the
// close box answer "". "全部选中" checks or unchecks every entry on each click.
//
// Calling order: SetHostObj, SetData, Load, exec, InputStr, Unload.
class frmDealership : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmDealership(QWidget *parent = nullptr);
    ~frmDealership() override;

    QString InputStr() const { return m_sInputStr; }
    void SetHostObj(IPelkHost *cIHostObj) { m_host = cIHostObj; }
    // sDataXml: the data XML of "dealership.getitems" (its header row left out); sCaseGUID is kept only.
    bool SetData(const QString &sDataXml, const QString &sCaseGUID);
    // Registers the skin client and fills the list.
    void Load();
    void Unload();

    void SetSkin(IPelkSkin *cINewSkin) override;

private:
    void FillList();
    void prvSelectAll();
    void prvOK();
    void prvCancel();

    IPelkHost *m_host = nullptr;
    bool m_registered = false;
    QString m_sCaseGUID;
    QString m_sDataXml;
    QString m_sInputStr;

    QListWidget *listbox = nullptr;
    QCheckBox *chkSelAll = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
