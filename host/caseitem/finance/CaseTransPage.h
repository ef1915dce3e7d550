// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseListTabPage.h"

#include "PucDataReader.h"

#include <array>

class PucDataList;
class PucMenuButton;
class QPushButton;
class QTabWidget;

// The case window's finance tab "财务往来": four views of the case's fees and payments on an inner tab
// strip along the bottom, each a data list with footer totals and coloured cells, and the add, edit,
// delete and print commands. The rules live in CaseTransTabRules.
class CaseTransPage : public CaseListTabPage
{
    Q_OBJECT

public:
    // The buttons of the page's row.
    static constexpr qint32 kButtonCount = 4;
    explicit CaseTransPage(QWidget *parent = nullptr);
    ~CaseTransPage() override;

    void InitializeTab(frmCHLCaseItem *cWindow) override;
    // Without the view right the lists are emptied and show "财务未共享"; with it each view takes
    // its rows of the entries' block "trans", or else its own block ("trans1" to "trans4"). A missing
    // block throws "卷宗财务数据读取错误。" after the views before it were loaded.
    void LoadTab(const QString &sData) override;
    void UpdateTabButtons(bool bEnabled) override;
    QString FocusedRowKey() const override;
    // The row is selected in each view that shows it.
    void SelectRow(const QString &sKey) override;
    qint32 DeleteRow(const QString &sKey) override;
    bool HasRow(const QString &sKey) override;
    void ApplyTabSkin(IPelkSkin *cSkin) override;
    void FollowContainerColors() override;
    void SetListIcons(const QMap<qint32, QIcon> &cIcons, qint32 nMaskColor) override;
    QTabWidget *InnerTabStrip() const override;

    void UpdateTransButtons();
    PucDataList *List(qint32 nView) const { return pdlTrans[size_t(nView)]; }
    // The views' part of LoadTab: each list of cLists takes its rows of the answer and cRows the same
    // rows for the footer (CaseTransTabRules::Totals). Throws as LoadTab does.
    static void LoadViews(const QString &sData, const std::array<PucDataList *, 4> &cLists,
                          std::array<PucDataRows, 4> &cRows);

private:

    void InitializeTransLists();
    void UpdateTransTotals(qint32 nView);
    void UpdateTransColors(qint32 nView);
    PucDataList *ShownList() const;
    void cmdAddTrans_ItemClicked(const QString &sKey);
    void cmdEditTrans_Click();
    void cmdDelTrans_Click();
    void cmdPrintTrans_ItemClicked(const QString &sKey);

    QTabWidget *tabTrans;
    std::array<PucDataList *, 4> pdlTrans{};
    // The rows each view was last given: its footer is computed from them.
    std::array<PucDataRows, 4> m_rows;
    QPushButton *cmdAddTransPush;
    PucMenuButton *cmdAddTrans;
    QPushButton *cmdEditTrans;
    QPushButton *cmdDelTrans;
    QPushButton *cmdPrintTransPush;
    PucMenuButton *cmdPrintTrans;
};
