// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class PdsLookupDataMgr;
class PucDataList;
class PucFindMat;
class QPushButton;
class QSplitter;

// The window "查找资料": the material search panel on the left, the materials of the last search on the
// right with "查看" ("mat.view" through the host), "选择" and "关闭". It searches itself
// ("mat.finditemlist") and remembers the last condition as the host's history "MatFind". Several rows
// may be chosen: the answer is the data block "R" of the chosen rows in the list's selection order.
// Options: "showokbutton" (default "1") and "oktext"; the whole option text also goes to the panel
// ("enabletype"). Choosing and closing only hide the window, so that the library reads InputOK and the
// chosen rows before it unloads it.
//
// Calling order: SetHostObj, Load, SetOption, exec; InputOK, GetSelectedDataList; Unload.
class frmMatFind : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmMatFind(QWidget *parent = nullptr);
    ~frmMatFind() override;

    bool InputOK() const { return m_inputOK; }
    bool ShowOKButton() const { return m_showOKButton; }
    void SetShowOKButton(bool bShowOKButton);

    // Keeps the host and takes its data access engine and lookup-data manager.
    void SetHostObj(IPelkHost *cIHostObj);
    void SetOption(const QString &sOptionXml);
    // Fills the panel, shows the remembered condition and registers the skin client; the list starts
    // empty.
    void Load();
    void Unload();
    // Keeps the condition and shows it in the panel; answers what the panel answers.
    bool SetConditionData(const QString &sDataXml);
    bool GetConditionData(QString &sDataXml) const;
    // The chosen rows: data "R"; empty before a choice.
    bool GetSelectedDataList(QString &sListXml) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

    // The rows of the search result whose "_guid_" is one of the keys (a general-items list), in the
    // keys' order, as a data block "R"; false (error recorded in sError) when it cannot be built.
    static bool BuildSelectedDataList(const QString &sFoundXml, const QString &sKeyListXml, QString &sListXml,
                                      QString *sError = nullptr);
    // The image-strip ids of the kinds of material, in the strip's order.
    static QList<qint32> KindIconIDs();
    // The found list's column definition.
    static QString ColumnDefinition();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void InitWindow();
    void InitListColumns();
    bool RunFind(const QString &sConditionXml, QString &sFoundXml);
    bool ShowFindResult();
    void FitPanelHeight();

    void OnFind();
    void OnChoose();
    void OnClose();
    void OnView();
    void OnSelectionChanged();
    void OnRowDblClick(const QString &sKeyValue);

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<PdsLookupDataMgr> m_lookup;
    bool m_registered = false;
    bool m_inputOK = false;
    bool m_showOKButton = true;
    QString m_condition;
    QString m_found;
    QString m_selected;

    QSplitter *splFind = nullptr;
    QWidget *picFind = nullptr;
    PucFindMat *pfmFind = nullptr;
    QWidget *picList = nullptr;
    PucDataList *pdlList = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdView = nullptr;
};
