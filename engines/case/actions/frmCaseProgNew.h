// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseProgDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class IPelkSkin;
class PcuGeneralItems;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One progress entry of a case, new (mode 0), changed (1) or shown (2, OK disabled). OK raises the
// helper's add or update with the twelve-field entry row; times travel as "yyyy-MM-dd HH:mm:ss". A new
// entry's GUID is made at the first OK and kept for every later one.
class frmCaseProgNew : public QDialog, public ICaseProgDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseProgNew(QWidget *parent = nullptr);
    ~frmCaseProgNew() override;

    QDialog *Dialog() override { return this; }
    void SetEvents(ICaseProgDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override { m_host = cIHostObj; }
    void SetMode(qint16 eMode) override { m_mode = eMode; }
    void SetOption(const QString &sOptionXml) override;
    void SetDataChangeListener(DataChangeListener *) override {}
    bool SetData(const QString &sDataXml) override;

    // The entry row (twelve fields); false with the writer's message.
    bool GetData(QString &sDataXml, QString *sErrMsg = nullptr);
    void SetSkin(IPelkSkin *cINewSkin) override;

    QString EntryGUID() const { return m_guid; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void EnsureLoaded();
    void InitControls();
    void ShowData();
    void OnOK();
    void Unload();

    ICaseProgDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    qint16 m_mode = 0;
    QString m_caseGuid;
    QString m_guid;
    std::unique_ptr<PcuGeneralItems> m_stored;
    bool m_loaded = false;
    bool m_registered = false;

    QLineEdit *txtTitle = nullptr;
    QDateTimeEdit *dtpTime = nullptr;
    QLineEdit *txtExtraPerson = nullptr;
    QLineEdit *txtAdder = nullptr;
    QPlainTextEdit *txtContent = nullptr;
    QPlainTextEdit *txtRemark = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
