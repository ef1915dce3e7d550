// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseItemTabPage.h"

#include <memory>

class CaseMaterialRules;
class MaterialPreview;
class PucMenuButton;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTextBrowser;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The case window's materials tab "参考资料": the category folders with the case's materials, the
// title line and the text and web previews, and the add, edit, delete and open actions. A material
// whose category has no folder stands at the top level. The web preview shows only what the program
// prepared (a library book through its stylesheet, HTML, pictures); http and https addresses open in
// the desktop's browser, other prepared files go to the desktop unless they are programs or scripts,
// and nothing else is followed. The rules live in CaseMaterialRules.
class CaseMaterialPage : public CaseItemTabPage
{
    Q_OBJECT

public:
    // The buttons of the page's row.
    static constexpr qint32 kButtonCount = 4;
    // Data roles of the tree's nodes.
    enum Role { KeyRole = Qt::UserRole, TagRole, ImageRole, FolderRole };

    explicit CaseMaterialPage(QWidget *parent = nullptr);
    ~CaseMaterialPage() override;

    void InitializeTab(frmCHLCaseItem *cWindow) override;
    // Rebuilds the material nodes; the folders stay. Never fails: bad data gives no nodes.
    void LoadTab(const QString &sData) override;
    void UpdateTabButtons(bool bEnabled) override;
    QString FocusedRowKey() const override;
    // Selects the material and replays the node click.
    void SelectRow(const QString &sKey) override;
    bool HasRow(const QString &sKey) override;
    void FollowContainerColors() override;

    void UpdateMaterialButtons();
    // The selected material's ID string (its GUID); empty for none or a folder.
    QString GetSelectedMaterial(QString *sRowXml = nullptr, QString *sTitle = nullptr, QString *sRefGUID = nullptr,
                                qint32 *nType = nullptr) const;
    // Where the web preview stands ("about:blank" when empty).
    QString WebLocation() const;
    const CaseMaterialRules &Rules() const { return *m_rules; }

private:
    QTreeWidgetItem *FindNode(const QString &sKey) const;
    void tvMaterial_NodeClick();
    void cmdAddMaterial_ItemClicked(const QString &sKey);
    void cmdEditMaterial_Click();
    void cmdDelMaterial_Click();
    void cmdViewMaterial_Click();
    bool Usable(const QWidget *cButton) const;

    std::unique_ptr<CaseMaterialRules> m_rules;
    QSplitter *splMaterial;
    QTreeWidget *tvMaterial;
    QWidget *picPreview;
    QLineEdit *txtMaterialTitle;
    MaterialPreview *stkPreview;
    QTextBrowser *webMaterialPreview;
    QTextEdit *txtMaterialPerview;
    QPushButton *cmdAddMaterialPush;
    PucMenuButton *cmdAddMaterial;
    QPushButton *cmdEditMaterial;
    QPushButton *cmdDelMaterial;
    QPushButton *cmdViewMaterial;
};
