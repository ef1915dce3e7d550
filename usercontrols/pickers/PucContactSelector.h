// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"
#include "PucListEnums.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class IPelkHost;
class IPelkSkin;
class PcuGeneralItems;
class PucContactSelectorList;
class PucListView;
class PucMenuButton;
class QLineEdit;
class QToolButton;

// The contact picker: a one-line field, a drop-down button, an action button with a menu (clear, the
// five search kinds, new, edit, view) and the contact list that drops down below the field in a
// frameless window of its own, so that no layout or parent clips it and the control keeps its size.
// The user types part of a number, name, telephone number, address or e-mail address and presses Enter
// or the action button; the checked search kind runs a contact search and the first match, or the row
// the user picks, becomes the shown contact: "[" + number + "]  " + name. Typing into a shown contact
// drops it.
// New, edit and view run the contacts engine's commands "con.new", "con.edit" and "con.view" through the
// host, which checks the user's right first.
//
// The control keeps the full display text of the shown contact apart from the text it writes into the
// field, which MaxLength may cut: a contact is dropped only when the field's text changes from what the
// control wrote. Every database read carries the current employee, and the database decides what that
// employee may see of a contact.
//
// Lengths given as twips use the screen's pixels per inch (1440 twips to the inch).
//
// Events: SelectionChanged with the GUID of the contact now shown, or an empty text when none is.
class PELK_USER_CTRL_EXPORT PucContactSelector : public QWidget
{
    Q_OBJECT

public:
    explicit PucContactSelector(QWidget *parent = nullptr);
    ~PucContactSelector() override;

    // 0 until a window sets a style.
    PCL_CONTACT_LIST_STYLE_ENUM ContactListStyle() const;
    // Fits the list's columns and the name search's caption to companies, persons, both or employees.
    void SetContactListStyle(PCL_CONTACT_LIST_STYLE_ENUM eStyle);
    // The list's height in twips; a height under 50 pixels is ignored.
    qint32 ContactListHeight() const;
    void SetContactListHeight(qint32 nHeight);
    void SetIncludeCompany(bool bInclude);
    void SetIncludePerson(bool bInclude);
    // The field and its buttons; disabling hides the list.
    void SetEnabled(bool bEnabled);
    bool Enabled() const;
    // A locked field is read-only without the drop-down and action buttons; locking hides the list.
    bool Locked() const;
    void SetLocked(bool bLocked);
    // The field's text; writing any text but the shown one drops a shown contact.
    QString Text() const;
    void SetText(const QString &sText);
    // 0: no limit. A longer display text is shown cut, and keeps its contact.
    qint32 MaxLength() const;
    void SetMaxLength(qint32 nMaxLength);
    // Contact type and customer type filters of the search and presets of a new contact; -1 any.
    void SetContactType(qint32 nType);
    void SetCustomerType(qint32 nType);
    qint32 DataCount() const;
    PucListView *ContactListControl() const;
    QString GetLastError() const;
    void RaiseLastError() const;
    // Keeps the host (not owned); with one, loads the captions of "emp_type", "gender" and
    // "customer_flag" from its lookup-data manager. The host's errors reach the caller.
    void SetHostObject(IPelkHost *cHObj);
    // Menu items shown or hidden.
    void EnableClear(bool bEnabled = true);
    // Shows or hides the five search kinds, unchecks them all (Enter and the action button then search
    // nothing until the user picks a kind) and makes the field read-only when false.
    void EnableLookup(bool bEnabled = true);
    void EnableAddNew(bool bEnabled = true);
    void EnableEdit(bool bEnabled = true);
    void EnableView(bool bEnabled = true);
    // The odd-row colour (skin group "contactlist"), the header style and the contact pictures.
    void ApplySkin(IPelkSkin *cISkin);
    // Loads contact rows (data XML, or one "row" element with bRowOnly); the first becomes the shown
    // contact.
    bool SetContactList(const QString &sDataXml, bool bRowOnly = false);
    // Shows the list's row of the contact; true at once when it is already shown.
    bool SelectContactData(const QString &sContactGUID);
    // Empties the list and the field.
    void Clear();
    // The shown contact's GUID and, when cDataItems is given, its row as items in column order; false
    // (GUID empty) when no contact is shown.
    bool GetContactData(QString &sContactGUID, PcuGeneralItems *cDataItems = nullptr);
    // Shows the contact: from the list when it holds it, else read from the database ("con.getcontactitem")
    // as the only row. An empty GUID empties the list.
    bool SetContactData(const QString &sContactGUID);

    // As wide as the control is designed and as high as a text box beside it, so that a layout gives it
    // a text box's row; it keeps that height.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void SelectionChanged(const QString &sContactGUID);
    // A contact made through the menu's "新建联系人" now shows in the field: its owner takes it as a
    // contact the user chose, though the field may never have had the focus.
    void ContactCreated(const QString &sContactGUID);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildActionMenu();
    void ShowContactList(bool bShow);
    void PlaceContactList();
    void WatchWindow();
    void RunCheckedSearch();
    void BeforeMenu();
    void cmdDropDown_Click();
    // The "_guid_" of the first data row of a data XML; empty when it has none.
    static QString FirstRowGuid(const QString &sDataXml);
    void OnMenuItem(const QString &sKey);
    void OnListSelection();
    void OnTextChanged();
    void ApplyFieldColors();
    void OnFocusChanged(QWidget *now);
    void HideListAndFocusField();
    void SetActionCaption(const QString &sCaption);
    void UpdateSep2();
    bool SearchContacts(const QString &sKind, const QString &sText, QString &sResultXml);
    bool GetContactItemXml(const QString &sContactGUID, QString &sRowXml);
    bool RunContactCmd(const QString &sCmdName, const PcuGeneralItems &cOptions, QString *sResultXml);
    bool AddNewContact(QString &sResultXml);
    bool EditContact(const QString &sContactGUID);
    bool ViewContact(const QString &sContactGUID);
    QObject *DataAccess() const;

    QLineEdit *txtContact;
    QToolButton *cmdDropDown;
    QToolButton *cmdActionPush;
    PucMenuButton *cmdAction;
    PucContactSelectorList *rcList;

    IPelkHost *m_cHostObj = nullptr;
    PcuErrObject m_cErr;
    PCL_CONTACT_LIST_STYLE_ENUM m_eContactListStyle = PCL_CONTACT_LIST_STYLE_ENUM(0);
    qint32 m_nContactType = -1;
    qint32 m_nCustomerType = -1;
    bool m_bIncludeCompany = true;
    bool m_bIncludePerson = true;
    qint32 m_nMaxLength = 0;
    // The list's height in pixels; the screen may show less of it.
    qint32 m_nListHeight = 0;
    // The window whose moves close the list.
    QPointer<QWidget> m_pWatchedWindow;
    bool m_bInTextChange = false;
    // The list reports no selection of its own while it loads: the load runs the handler once.
    bool m_bLoading = false;
    // The full display text of the shown contact (empty: none) and the text written for it into the
    // field, cut to MaxLength.
    QString m_sDisplayTag;
    QString m_sShownText;
};
