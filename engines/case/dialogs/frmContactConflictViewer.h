// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkSkin;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;

// The findings of a conflict-of-interest check, one line each (bold when the finding's type is above
// 0, the contact GUID kept as the line's tag). Information mode offers "关闭"; query mode asks whether
// to ignore the conflicts ("忽略冲突") or to choose other contacts ("取消"), and QueryIgnored tells the
// answer. The viewer stores nothing.
class frmContactConflictViewer : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    // ShowConflicts' answers.
    enum ShowAnswer : qint32 { NoConflicts = 0, ConflictsIgnored = 1, ConflictsShown = 2 };

    explicit frmContactConflictViewer(QWidget *parent = nullptr);
    ~frmContactConflictViewer() override;

    // The way every window shows a conflict list: NoConflicts (nothing shown) when the list holds no
    // finding; otherwise the viewer, placed over and owned by OwnerForm, modally, and ConflictsShown,
    // or in query mode ConflictsIgnored when the user pressed "忽略冲突".
    static ShowAnswer ShowConflicts(const QString &sConflictListXml, bool bQueryMode, QWidget *OwnerForm);

    bool QueryMode() const;
    void SetQueryMode(bool bEnableQuery);
    // True after "忽略冲突"; "取消", "关闭" and Esc answer false.
    bool QueryIgnored() const;
    // Takes the findings (general items) and the mode; false, the lines left as they were, when the
    // text does not read or holds no item. The mode is set either way.
    bool SetData(const QString &sConflictListXml, bool bQueryMode);
    // "取消" takes the skin's cancel icon; the viewer registers with no host, so only a caller that
    // hands it a skin sets it.
    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void LoadConflictTree();
    // Gives each line the height its text takes wrapped at the list's width (a tree view does not
    // work wrapped heights out itself).
    void FitLineHeights();
    void Answer(qint32 nAnswer);

    QTreeWidget *tvList;
    QPushButton *cmdIgnore;
    QPushButton *cmdClose;
    QPushButton *cmdCancel;
    QLabel *lblTitle;
    QLabel *lblTitle2;
    QLabel *Image1;
    bool m_bQueryMode = false;
    qint32 m_nAnswer = 0;
    QString m_sConflictList;
};
