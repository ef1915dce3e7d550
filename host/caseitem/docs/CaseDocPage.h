// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseListTabPage.h"

#include <functional>
#include <memory>

class CaseDocRules;
class PucDataList;
class PucMenuButton;
class QFileDialog;
class QPushButton;

// The case window's documents tab "卷宗文档": the case's documents with their file, protection and
// approval pictures, the add, edit and action menus and the commands behind them, and the action
// that makes a document the case's agency agreement. The rules live in CaseDocRules.
class CaseDocPage : public CaseListTabPage
{
    Q_OBJECT

public:
    // The buttons of the page's row.
    static constexpr qint32 kButtonCount = 5;
    // Answers the path chosen for a download (empty: cancelled) for the document's file name and
    // extension and the dialog's title.
    using FileChooser = std::function<QString(QWidget *cParent, const QString &sFileName, const QString &sExtension,
                                              const QString &sTitle)>;

    explicit CaseDocPage(QWidget *parent = nullptr);
    ~CaseDocPage() override;

    void InitializeTab(frmCHLCaseItem *cWindow) override;
    void LoadTab(const QString &sData) override;
    void UpdateTabButtons(bool bEnabled) override;

    void UpdateDocButtons();
    // True when the file type's code is "txt" or "rtf".
    bool IsTextDocFileType(qint32 nFileType) const;
    const CaseDocRules &Rules() const { return *m_rules; }

    // The save dialog of a download: the stored file name preset as a safe name, the document's own
    // extension offered first, the dialog's own plain overwrite question; the caller owns it.
    static QFileDialog *CreateDownloadDialog(QWidget *cParent, const QString &sFileName, const QString &sExtension,
                                             const QString &sTitle);
    // Replaces the download dialog (tests); an empty chooser restores the dialog.
    static void SetDownloadFileChooser(FileChooser cChooser);
    // The path chosen for a download in that dialog (or the chooser put in its place); empty when
    // cancelled. The result-list of documents downloads through it too.
    static QString ChooseDownloadFile(QWidget *cParent, const QString &sFileName, const QString &sExtension,
                                      const QString &sTitle);

private:
    QString AgreementDocGUID() const;
    void UpdateIcons();
    void cmdAddDoc_ItemClicked(const QString &sKey);
    void cmdEditDoc_ItemClicked(const QString &sKey);
    void cmdDelDoc_Click();
    void cmdViewDoc_Click();
    void cmdDocAction_ItemClicked(const QString &sKey);
    void SetAgreement(const QString &sDocGUID, const QString &sRowXml);

    std::unique_ptr<CaseDocRules> m_rules;
    PucDataList *pdlDoc;
    QPushButton *cmdAddDocPush;
    PucMenuButton *cmdAddDoc;
    QPushButton *cmdEditDocPush;
    PucMenuButton *cmdEditDoc;
    QPushButton *cmdDelDoc;
    QPushButton *cmdViewDoc;
    QPushButton *cmdDocActionPush;
    PucMenuButton *cmdDocAction;
};
