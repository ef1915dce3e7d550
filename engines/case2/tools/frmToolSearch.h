// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ToolsLibEnums.h"
#include "clsToolSearch.h"

#include "IPelkSkinClient.h"

#include <QtWidgets/QDialog>

#include <array>

class IPelkHost;
class PucFindCase;
class PucFindContact;
class PucFindDoc;
class PucFindMat;
class PucFindPanel;
class PucFindTpl;
class QFrame;
class QLabel;
class QTabWidget;

// "高级搜索": one tab per kind (cases, contacts, case documents, templates, materials), each with its
// search-condition panel preset from the kind's history (or its finders' when it has none). A Find
// remembers the condition, runs the search (clsToolSearch) and closes; a case search without records
// keeps the dialog open, the other kinds close with no result file.
class frmToolSearch : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmToolSearch(QWidget *parent = nullptr);
    ~frmToolSearch() override;

    bool InputOK() const { return m_inputOK; }
    TL_SEARCH_TYPE_ENUM SearchType() const { return m_searchType; }
    QString SearchCondition() const { return m_searchCondition; }
    QString ResultDataFile() const { return m_resultDataFile; }

    // The search alone, on no control: the dialog need not be loaded.
    bool GenerateSearchResult(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sCondition,
                              QString &sSearchResultFile);
    void SetHostObj(IPelkHost *cIHostObj);
    void SetOption(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sOptionXml);
    bool SetConditionData(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sDataXml);

    // Fills the panels, registers the skin client and fits the selected tab; InputOK false.
    void Load();
    // Ends the skin registration.
    void Unload();
    // Over the owner, modal.
    void ShowModal(QWidget *OwnerForm);

    void SetSkin(IPelkSkin *cINewSkin) override;

    QTabWidget *tabSearch = nullptr;
    PucFindCase *pfcFindCase = nullptr;
    PucFindContact *pfcFindContact = nullptr;
    PucFindDoc *pfdFindDoc = nullptr;
    PucFindTpl *pftFindTpl = nullptr;
    PucFindMat *pfmFindMat = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Fits the selected tab once the window has its frame and layout.
    void showEvent(QShowEvent *event) override;

private:
    void InitializeControls();
    PucFindPanel *Panel(qint32 nKind) const;
    void AdjustHeight(qint32 nClientHeight);
    void tabSearch_Click();
    void FindButtonClicked(TL_SEARCH_TYPE_ENUM eSearchType);
    void CloseDialog(bool bInputOK);
    QString prvInitialCondition(TL_SEARCH_TYPE_ENUM eSearchType) const;

    QLabel *Image1 = nullptr;
    QLabel *Label9 = nullptr;
    QFrame *Image2 = nullptr;
    QFrame *Image5 = nullptr;
    std::array<QWidget *, 5> picSearch{};

    clsToolSearch m_search;
    bool m_loaded = false;
    bool m_registered = false;
    bool m_inputOK = false;
    TL_SEARCH_TYPE_ENUM m_searchType = TLS_TYPE_UNKNOWN;
    QString m_searchCondition;
    QString m_resultDataFile;
};
