// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuErrObject;
class PcuGeneralItems;
class PucMenuButton;
class QLineEdit;
class QToolButton;
class frmAddContact;

// A list of e-mail recipients shown as one line ("name(address); address"), kept as general-items
// XML (root "row", one "col" per entry: name = address, value = display name, type = contact GUID,
// extra = the add-address dialog's row). Nothing is typed into the line: entries are added through
// the add-address dialog, removed one by one or all at once, and walked with the arrow keys; the
// contact behind an entry opens with "con.view".
class PELK_USER_CTRL_EXPORT PucEmailInput : public QWidget
{
    Q_OBJECT

public:
    explicit PucEmailInput(QWidget *parent = nullptr);
    ~PucEmailInput() override;

    QString GetLastError() const;
    void SetHostObj(IPelkHost *cHObj);
    // True when the XML was read (blank text: an empty list); false and an empty list when it could
    // not be. The first entry is selected.
    bool SetData(const QString &sDataXml);
    QString GetData() const;
    // True: no selection; false: the entry at the caret is selected again.
    void HideSelection(bool bToHide = true);
    bool Enabled() const;
    void SetEnabled(bool bEnabled);
    // Disables the menu's add, remove and clear entries; the keys and a click on the button still work.
    void SetLocked(bool bLocked);
    void ApplySkin(IPelkSkin *cISkin);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LoadAddressList(qint32 nIndex);
    bool GetEntrySpan(qint32 nIndex, qint32 &nStart, qint32 &nLength) const;
    void SelectEntry(qint32 nIndex);
    qint32 GetEntryAtCaret() const;
    void SelectEntryAtCaret();
    void ShowAddAddressDialog();
    // The new number of entries, or -1 with the error recorded.
    qint32 AddAddressItem(const QString &sDataItemXml);
    bool RemoveEntry(qint32 nIndex);
    void ShowEntryContact(qint32 nIndex);
    void prvKeyDown(int nKey);
    void prvBeforeDropDown();
    void prvMenuItemClicked(const QString &sKey);
    void prvDataAdded(const QString &sDataItemXml, QString &sErrMsg);
    void prvLayout();

    QLineEdit *txtEmailList;
    PucMenuButton *cmdAction;
    QToolButton *cmdActionPush;
    IPelkHost *m_cHost = nullptr;
    std::unique_ptr<PcuErrObject> m_cErr;
    std::unique_ptr<PcuGeneralItems> m_cItems;
    QString m_sDataXml;
    QString m_sText;
    QPointer<frmAddContact> wndAddItem;
};
