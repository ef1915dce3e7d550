// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseDocBase.h"

class QMenu;
class QToolButton;

// "新建卷宗文档": a new document of a case started from a template of the template library ("tpl.find"
// through the host) or as a blank file of an editable file type. The owner stores the document,
// makes its start file and answers the local file's name, which the row then carries as "file_name".
//
// Option "case_input" (on unless "0"): the case number can be typed.
class frmCaseDocNew : public frmCaseDocBase
{
    Q_OBJECT

public:
    explicit frmCaseDocNew(QWidget *parent = nullptr);
    ~frmCaseDocNew() override;

    void SetOption(const QString &sOptionXml) override;
    bool SetData(const QString &sDataXml) override;
    bool GetData(QString &sDataXml) override;

    // The template menu's entries: "FIND" asks the template library, "CLEAR" forgets the template.
    void RunMenuEntry(const QString &sKey);
    QString TemplateGuid() const { return m_tplGuid; }

protected:
    void InitControls() override;
    void ShowData() override;
    void AfterLoad() override;
    bool ValidateInput(bool bShowMsg) override;
    QString RaiseStoreEvent(QString &sRowXml, bool &bStayOpen) override;
    void OnStoreFailed() override;
    void OnSkinFileButton(const QIcon &cIcon) override;

private:
    void FindTemplate();
    void ClearTemplate();
    // The enabled states after a template entry, and the title from the template's name.
    void AfterTemplateEntry();
    void UpdateMenu();
    void cmdBrowsePush_Click();

    QString m_tplGuid;
    QString m_tplName;

    QLabel *lblTplName = nullptr;
    QLineEdit *txtTplName = nullptr;
    QPushButton *cmdBrowsePush = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QMenu *m_menu = nullptr;
};
