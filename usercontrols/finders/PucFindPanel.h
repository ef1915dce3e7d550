// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IPelkSkin;
class PcuDataCtrlHelper;
class PcuErrObject;
class PcuGeneralItems;
class PdsLookupDataMgr;
class PucSectionPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The frame shared by the search-condition panels (case, contact, document, material, template): a
// column of sections on a PucSectionPanel (the find text, the content field, one or more scope sections,
// the find and cancel buttons), the search condition as XML (root "row", one "col" per item with "name"
// and "value"), the ordered input check, sizing and keys. A panel derives from it, builds its sections in
// its constructor with the prt... calls, registers its checks and supplies the condition items through
// the three virtual hooks; the frame runs SetData and GetData around them. It runs no search.
//
// Keys: Enter or line feed in the find text presses Find; Enter in a combo made by NewCombo moves the
// focus on. The find text selects all of itself when it gets the focus. Errors go to the error object
// (number -1) and are read with GetLastError; a recorded error stays until a later one replaces it.
class PELK_USER_CTRL_EXPORT PucFindPanel : public QWidget
{
    Q_OBJECT

public:
    // Section ids of the frame's own sections; a panel's scope sections take 3 and 4.
    enum SectionId { FindSection = 1, ContentFieldSection = 2, ButtonSection = 9 };

    ~PucFindPanel() override;

    // 150 and 60 screen pixels in twips; the panel is never laid out smaller.
    qint32 MinWidth() const;
    qint32 MinHeight() const;
    // The height in pixels the sections need as they are expanded now.
    qint32 ClientHeight() const;
    // Parses the option list (general items) and hands it to ApplyOptions; text that does not parse
    // changes nothing.
    void SetOption(const QString &sOptionXml);
    // Shows or hides Cancel; a hidden Cancel leaves its place to Find.
    void SetShowCancelButton(bool bShow);
    bool ShowCancelButton() const;
    QString GetLastError() const;
    // Resets the panel, then applies the condition; the empty text only resets. False (the parser's
    // message recorded) for text that does not parse, or when the panel's hook refuses it.
    bool SetData(const QString &sDataXml);
    // Runs the input check, then builds the condition; on a failed check the empty text and false.
    bool GetData(QString &sDataXml);
    // Conditions are kept by the placing window: nothing is kept here.
    bool SetHistoryData(const QString &sDataXml);
    // The pictures of Find ("btn.find.gif") and Cancel ("btn.cancel.gif") from the skin's small icons;
    // then the panel's own ApplyPanelSkin. nullptr changes nothing.
    void ApplySkin(IPelkSkin *cISkin);
    // The registered checks in order; the first that fails shows its message (ThisUtils::ShowErrorMsg,
    // no title), records it, moves the focus to its control when that is enabled and answers false.
    bool ValidateInput();

    // The condition text helpers every panel uses. Decorate: trimmed, then "*" put in front unless it
    // begins with "*" or "?" and "*" put behind unless it ends with "*" or "?". Undecorate: only for a
    // value longer than two characters, one leading "*" off, then one trailing "*" off.
    static QString DecorateFindText(const QString &sText);
    static QString UndecorateFindText(const QString &sValue);
    // The value of the first item with that name, without regard to case; bFound tells a missing item.
    static QString ConditionValue(const PcuGeneralItems &cItems, const QString &sName, bool *bFound = nullptr);

    // The frame's controls (nullptr for a section the panel did not build).
    PucSectionPanel *TaskPanel() const;
    QLineEdit *FindContentEdit() const;
    QComboBox *ContentFieldCombo() const;
    QPushButton *FindButton() const;
    QPushButton *CancelButton() const;

Q_SIGNALS:
    void ClientHeightChanged();
    // Find pressed (or Enter in the find text) and the input check passed.
    void FindButtonClicked();
    void CancelButtonClicked();
    // The user picked a content field, or SetData restored one (RestoreContentField); its id.
    void ContentFieldSelectionChanged(const QString &sField);

protected:
    explicit PucFindPanel(QWidget *parent = nullptr);

    // --- Building, in the constructor of the panel, in section order.
    // Section 1 (not collapsible): the find text.
    void prtAddFindSection(const QString &sCaption);
    // Section 2 (not collapsible): the content field combo with its fixed entries (id, caption pairs),
    // none selected. A click on it raises ContentFieldSelectionChanged when bRaiseEvent.
    void prtAddContentFieldSection(const QString &sCaption, const std::vector<std::pair<QString, QString>> &fields,
                                   bool bRaiseEvent = true);
    // A collapsible scope section holding labelled rows, one control per row (labels sized to their
    // captions, the controls filling the rest of the width, right edge at the find text's); answers its
    // container. Rows are added with prtAddScopeRow.
    QWidget *prtAddScopeSection(qint32 nSectionId, const QString &sCaption, bool bExpanded);
    QLabel *prtAddScopeRow(QWidget *scopeBox, const QString &sLabel, QWidget *control);
    // Section 9: the button strip; the frame lays the panel out after it.
    void prtAddButtonSection();
    // A combo with Enter moving the focus on (bEnterMovesOn), named for the tests.
    QComboBox *prtNewCombo(const QString &sObjectName, bool bEnterMovesOn = true);
    // Re-sizes a hosted widget to its layout's height after its content changed.
    void prtUpdateHostedHeight(QWidget *hosted);

    // --- Checks, in the order they run: bad() true means the check fails.
    void prtAddCheck(const QString &sMessage, QWidget *focus, std::function<bool()> bad);
    // The find text trimmed empty; a combo with no entry selected.
    void prtAddFindTextCheck(const QString &sMessage);
    void prtAddSelectionCheck(QComboBox *combo, const QString &sMessage);

    // --- Lists (through the list binder).
    PcuDataCtrlHelper &prtBinder() const;
    PdsLookupDataMgr *prtLookupDataMgr() const;
    // Keeps the manager (not owned) and runs LoadSelectionLists.
    void prtSetLookupDataMgr(PdsLookupDataMgr *cMgr);
    // Fills the combo from a lookup list (sSortCol ascending as text, empty: list order) when a manager
    // is set, then puts the "all" entry (sAllId, sAllText) in front. No manager or an unreadable list:
    // the "all" entry alone. bTree indents children under sParentField. Answers whether the list was read.
    bool prtLoadLookupCombo(QComboBox *combo, const QString &sListId, const QString &sSortCol,
                            const QString &sKeyField, const QString &sTextField, const QString &sTextField2,
                            const QString &sTagField, const QString &sAllId, const QString &sAllText,
                            const QString &sParentField = {});
    // Fixed entries (id, text) in order; the combo emptied first, none selected.
    void prtFillCombo(QComboBox *combo, const std::vector<std::pair<QString, QString>> &entries);
    void prtInsertFirst(QComboBox *combo, const QString &sId, const QString &sText);
    // The selected entry's id; empty when none is selected (or the entry has the empty id).
    QString prtSelectedId(QComboBox *combo) const;
    // Selects by id; an id no entry has leaves the combo with no selection and answers false.
    bool prtSelectId(QComboBox *combo, const QString &sId);
    // Selects the content field from a condition and raises ContentFieldSelectionChanged.
    void prtRestoreContentField(const QString &sField);
    void prtRecordError(const QString &sMessage);

    // --- Hooks.
    virtual void LoadSelectionLists();
    virtual void ResetCondition() = 0;
    // Reads the items into the controls; false (with the error recorded) refuses the condition.
    virtual bool LoadConditionItems(const PcuGeneralItems &cItems) = 0;
    // Appends the items in the panel's order; false (error recorded) when it cannot.
    virtual bool BuildConditionItems(PcuGeneralItems &cItems) = 0;
    // The parsed option list; the frame's default keeps nothing.
    virtual void ApplyOptions(const PcuGeneralItems &cOptions);
    // Extra pictures of the panel's own (the skin is not nullptr).
    virtual void ApplyPanelSkin(IPelkSkin *cISkin);
    // Lays out what the panel placed itself; after the frame's layout on every resize.
    virtual void LayoutPanel();

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Check;
    void prvPlaceButtons();
    void prvLayout();

    PucSectionPanel *m_tspFind = nullptr;
    QWidget *m_picFindContent = nullptr;
    QLineEdit *m_txtFindContent = nullptr;
    QComboBox *m_icContentField = nullptr;
    QWidget *m_picButton = nullptr;
    QPushButton *m_cmdFind = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    std::vector<QWidget *> m_scopeBoxes;
    std::vector<Check> m_checks;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    std::unique_ptr<PcuErrObject> m_err;
    PdsLookupDataMgr *m_lookupMgr = nullptr;
    bool m_showCancel = true;
};
