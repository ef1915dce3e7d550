// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseProgDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkSkin;
class PucDataList;
class QComboBox;
class QPushButton;

// The progress log of one case ("卷宗进展"): its entries with their content under each row, and the
// buttons that send "case.prog.new", "case.prog.view" and "case.prog.delete" through the host. The
// window reads and writes nothing itself: it asks the helper for the list and reloads it on every
// DataAdded of its listener.
class frmCaseProgMgmt : public QDialog, public ICaseProgDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseProgMgmt(QWidget *parent = nullptr);
    ~frmCaseProgMgmt() override;

    QDialog *Dialog() override { return this; }
    void SetEvents(ICaseProgDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override { m_host = cIHostObj; }
    void SetMode(qint16) override {}
    void SetOption(const QString &sOptionXml) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;
    bool SetData(const QString &sDataXml) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    QString CaseGUID() const { return m_caseGuid; }
    PucDataList *List() const { return pdlLog; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void EnsureLoaded();
    void InitControls();
    void LoadList();
    void ShowList();
    // 修改 (1), 查看 (2) and 删除 on the row of sKey; the focused row when sKey is empty.
    void RunAction(qint32 nMode, const QString &sCmdName, const QString &sMissing, bool bDelete,
                   const QString &sKey = {});
    void RunCommand(const QString &sCmdName, const QList<std::pair<QString, QString>> &cOptions);
    void Unload();

    ICaseProgDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    QPointer<DataChangeListener> m_cDCListener;
    QString m_caseGuid;
    QString m_caseId;
    QString m_listXml;
    qint32 m_mode = 0;
    bool m_loaded = false;
    bool m_registered = false;

    QComboBox *icCaseID = nullptr;
    PucDataList *pdlLog = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdExit = nullptr;
};
