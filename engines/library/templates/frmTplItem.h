// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TplItemRules.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class ITplItemEvents;
class IPelkHost;
class IPelkSkin;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "模板属性": a template's properties, for a new template (mode 0), an edit (1) or a look (2). The
// dialog never touches the database: its owner (ITplItemEvents) checks the number and stores the
// row; a refused store keeps the dialog open with the input. The rules are TplItemRules.
//
// Calling order: SetEvents, SetHostObj, for a new template SetTplTargetGroup, ShowShareOption and
// SetFileTypeSelectable; Load; SetMode and SetData; exec; when InputOK, GetData; Unload.
class frmTplItem : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmTplItem(QWidget *parent = nullptr);
    ~frmTplItem() override;

    // The owner answering the events; not owned. Without one nothing can be stored.
    void SetEvents(ITplItemEvents *cEvents) { m_events = cEvents; }
    // Keeps the host; the lookup lists come from its lookup-data manager.
    void SetHostObj(IPelkHost *cIHostObj);
    void SetTplTargetGroup(const QString &sGroupGUID) { m_groupGUID = sGroupGUID; }
    bool InputOK() const { return m_bInputOK; }
    void SetMode(qint32 eMode);
    // Reads the row and shows it; a row that is no row shows the reader's message and answers false.
    bool SetData(const QString &sDataXml);
    // The template row; false, with the message shown, when it cannot be written.
    bool GetData(QString &sDataXml);
    // Read when the dialog loads.
    void ShowShareOption(bool bVisible) { m_showShare = bVisible; }
    void SetFileTypeSelectable(bool bSelectable) { m_fileTypeSelectable = bSelectable; }
    // Registers the skin client, fills the lists and shows the values.
    void Load();
    void Unload();

    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitControls();
    void LoadFileTypes(qint32 nTplType);
    void ShowData();
    void ApplyMode();
    void SetReadOnly(bool bReadOnly);
    void CollectInput();
    bool ValidateInput();
    qint32 SelectedType(QComboBox *cCombo) const;
    void SelectType(QComboBox *cCombo, qint32 nType);
    void icTplType_Click();
    void icTplFileType_Click();
    void cmdTplConfig_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QComboBox *icTplType = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtID = nullptr;
    QLineEdit *txtVersion = nullptr;
    QGroupBox *fraTplOption = nullptr;
    QComboBox *icTplFileType = nullptr;
    QPushButton *cmdTplConfig = nullptr;
    QCheckBox *chkShare = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    TplItemRules m_rules;
    TplItemRules::Values m_values;
    ITplItemEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    QString m_groupGUID;
    qint32 m_mode = 0;
    bool m_fileTypeSelectable = true;
    bool m_showShare = true;
    bool m_bInputOK = false;
    bool m_registered = false;
    bool m_filling = false;
};
