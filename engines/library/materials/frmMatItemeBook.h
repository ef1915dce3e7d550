// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MatEBookRules.h"
#include "frmMatGroupItemBase.h"

class QToolButton;

// The electronic document dialog "电子文档": a document with its local file, filed among the firm's
// shared groups for electronic documents or the user's private groups. Only new mode takes a file: its
// path gives the name and locks the type when the extension is one of the offered types; the owner
// stores the record and the file's bytes together. Edit mode changes the record alone.
class frmMatItemeBook : public frmMatGroupItemBase
{
    Q_OBJECT

public:
    explicit frmMatItemeBook(QWidget *parent = nullptr);
    ~frmMatItemeBook() override;

    // The group a new document is preselected in; before Load.
    void SetTargetGroup(const QString &sGroupGUID) { m_values.group = sGroupGUID; }
    // The types the type list and the browse filter offer.
    const QList<MatEBookRules::FileType> &OfferedTypes() const { return m_types; }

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
    void BrowseFile();
    // The path box was left: name and type from the path.
    void LeaveFileName();
    qint32 ChosenType() const;

    MatEBookRules::Values m_values;
    QList<MatEBookRules::FileType> m_types;
    bool m_bTypeLocked = false;
    // The folder of the file last chosen through the browse button, where the next browse opens.
    QString m_sLastFolder;
    // The file's message is up: the box losing the focus to it checks nothing again.
    bool m_bCheckingFile = false;

    QLineEdit *txtFileName = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QComboBox *icDocFileType = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtAuthor = nullptr;
    QLineEdit *txtVersion = nullptr;
    QLineEdit *txtRemark = nullptr;
};
