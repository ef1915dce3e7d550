// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MatItemRules.h"
#include "frmMgmtItemBase.h"

#include <memory>

class PcuDataCtrlHelper;
class QComboBox;

// The law book dialog "法律书籍": a book of the firm's shared group tree for books, entered, changed
// or looked at. It asks its owner for the tree ("group" list of kind 1) while it loads, whether a
// book number is used ("id") and to store the row. A tree that cannot be read is told and the
// dialog is not shown (GroupsLoaded false). "继续添加" keeps every field but the book number for the
// next book.
class frmMatItemBook : public frmMgmtItemBase
{
    Q_OBJECT

public:
    explicit frmMatItemBook(QWidget *parent = nullptr);
    ~frmMatItemBook() override;

    // The group a new book is preselected in; before Load.
    void SetTargetGroup(const QString &sGroupGUID) { m_book.group = sGroupGUID; }
    // False when the group tree could not be read while loading.
    bool GroupsLoaded() const { return m_bGroupsLoaded; }

protected:
    void LoadLists() override;
    void ReadColumns(const PcuGeneralItems &cRow) override;
    void WriteColumns(PcuGeneralItems &cRow) const override;
    void ShowData() override;
    void CollectInput() override;
    bool ValidateInput() override;
    void ClearData() override;
    QList<QWidget *> EditBoxes() const override;
    void ApplyModeExtra() override;

private:
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    MatItemRules::Book m_book;
    bool m_bGroupsLoaded = true;

    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtAuthor = nullptr;
    QLineEdit *txtISBN = nullptr;
    QLineEdit *txtPublisher = nullptr;
    QLineEdit *txtVersion = nullptr;
    QLineEdit *txtRemark = nullptr;
    QLineEdit *txtID = nullptr;
    QLineEdit *txtPlace = nullptr;
    QComboBox *icGroup = nullptr;
};
