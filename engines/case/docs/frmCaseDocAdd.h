// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseDocBase.h"

// "卷宗文档": a local file added to a case as a new document (mode 0), or the properties of a stored
// document changed (mode 1) or shown (any other mode). The owner stores the document with the file's
// content, or the changed properties, while the window stays open.
//
// Options (new mode only, each on unless "0"): "case_input" (the case number can be typed),
// "doc_file_input" (the file can be named and browsed for), "doc_type_select" (the category can be
// chosen).
class frmCaseDocAdd : public frmCaseDocBase
{
    Q_OBJECT

public:
    explicit frmCaseDocAdd(QWidget *parent = nullptr);
    ~frmCaseDocAdd() override;

    void SetOption(const QString &sOptionXml) override;
    void SetMode(qint32 eMode) override;
    bool SetData(const QString &sDataXml) override;
    // New mode: the document with its file GUID, file type and local file; edit mode: who changed it.
    bool GetData(QString &sDataXml) override;

protected:
    void InitControls() override;
    void ShowData() override;
    bool ValidateInput(bool bShowMsg) override;
    void CollectOwnData() override;
    QString RaiseStoreEvent(QString &sRowXml, bool &bStayOpen) override;
    // In edit mode the stored number stays shown: a preview there would never be the document's.
    bool MayPreviewDocID() const override;
    void OnSkinFileButton(const QIcon &cIcon) override;
    bool OwnEventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyMode();
    void SetReadOnly(bool bReadOnly);
    void LoadFileTypes(bool bAddableOnly);
    void cmdBrowse_Click();
    void txtDocFile_LostFocus();

    qint32 m_mode = 0;
    bool m_docFileInput = true;
    bool m_docTypeSelect = true;

    QLabel *lblDocFile = nullptr;
    QLineEdit *txtDocFile = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QFileDialog *cmdlgFile = nullptr;
};
