// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class PucDataList;
class QComboBox;
class QPushButton;

// The role and user selection dialog: one list of roles and users ("role.getroleuserlist"), filtered
// by type, from which "选择" takes the selected entries as a "data" block "R". The options
// ("multiselection", "AllUser", "Build_in", "formcaption", "oktext", "Type", names in any case) set
// it up and load the list. It reads through the host's engine and never writes.
//
// A list that cannot be read is emptied, so that nothing shown is picked from an answer the dialog
// no longer holds; a selection that cannot be made keeps the dialog open with the error.
//
// Calling order: SetHostObj, Load, SetOption, exec; when InputOK, GetSelectedList; Unload.
class frmRoleSelect : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    // The entry that stands for every user.
    static inline const QString kAllUsersGUID = QStringLiteral("{00000000-0000-0000-0000-000000000002}");

    explicit frmRoleSelect(QWidget *parent = nullptr);
    ~frmRoleSelect() override;

    // Keeps the host and takes its data access engine (none when the host gives none).
    void SetHostObj(IPelkHost *cHostObj);
    // Registers the skin client, clears InputOK, fills the type filter and gives the list its columns.
    void Load();
    void Unload();

    // The custom caption, shown at once.
    void SetCaption(const QString &sCaption);
    bool MultiSelection() const { return m_multiSelection; }
    void SetMultiSelection(bool bMulti);
    // Applies the options (general-items XML) and loads the list; an empty text does nothing.
    void SetOption(const QString &sOptionXml);
    bool InputOK() const { return m_inputOK; }
    // The picked entries: a "data" element "R" of their rows; empty when nothing was picked.
    bool GetSelectedList(QString &sSelectedXml) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

private:
    // The type value sent: the filter's position less 2 (its first item is position 1), -1 for none.
    qint32 prvTypeValue() const;
    void prvLoadList();
    void prvSelect();

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    bool m_registered = false;
    bool m_multiSelection = false;
    QString m_caption;
    qint16 m_buildIn = -1;
    bool m_allUsers = false;
    QString m_listData;
    QString m_selection;
    bool m_inputOK = false;

    PucDataList *pdlList = nullptr;
    QComboBox *icType = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
