// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmDocNew.h"

class ICaseDocDialogEvents;
class IPelkHost;
class PcuDataCtrlHelper;
class PucContactSelector;
class QComboBox;

// "新建往来信函文档": a new letter file outside the case store: a Word document made from a letterhead
// with a content template embedded, filled with the variables of the recipient and, optionally, of a
// case. The owner answers the letterhead list and makes the file. The file is always a .docx (the
// format the letterhead is converted to), so the name is completed to that extension.
class frmDocNewLetter : public frmDocNewBase
{
    Q_OBJECT

public:
    explicit frmDocNewLetter(QWidget *parent = nullptr);
    ~frmDocNewLetter() override;

    bool SetData(const QString &sDataXml) override;
    bool GetData(QString &sDataXml) override;

    // Only a Word document can be embedded into a letterhead: any other content template is refused
    // with this message (shared with the case letter dialog).
    static bool IsWordTemplate(const PcuGeneralItems &cRow);
    static QString NotWordTemplateMessage();
    // The letterheads the owner answers, loaded into the box with none chosen; the owner's error is
    // shown. Shared with the case letter dialog, as is the recipient set-up.
    static void LoadLetterHeads(ICaseDocDialogEvents *cEvents, PcuDataCtrlHelper &cBinder, QComboBox *cBox);
    // The recipient box lists companies and persons through the host.
    static void SetupRecipient(PucContactSelector *cSelector, IPelkHost *cHost);

protected:
    void InitControls() override;
    void ShowData() override;
    bool ValidateInput(bool bShowMsg) override;
    void CollectOwnData() override;
    QString DefaultExtension() const override { return QStringLiteral("docx"); }
    QString BrowseFilter() const override { return QStringLiteral("Word 文档 (*.docx *.doc)|*.docx *.doc"); }
    bool TakeTemplate(const PcuGeneralItems &cRow) override;
    void AfterTemplateEntry() override;
    void ApplyOwnSkin(IPelkSkin *cINewSkin) override;

private:
    qint32 m_tplDocFileType = 0;
    QString m_letterhead;
    QString m_contact;

    QLabel *Label3 = nullptr;
    PucContactSelector *pcsRecipient = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *icLetterHead = nullptr;
};
