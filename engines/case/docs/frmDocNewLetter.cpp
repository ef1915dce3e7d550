// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDocNewLetter.h"

#include "CaseThisUtils.h"
#include "ICaseDocDialogEvents.h"

#include "PucListEnums.h"
#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PucCaseInput.h"
#include "PucContactSelector.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

// Collects the input for a new letter and turns it into a row of named items. The member fields
// sit between row and controls: SetData parses a row into them and ShowData puts them on screen,
// while CollectOwnData reads the recipient and letterhead back and GetData builds the outgoing row
// from the fields alone. InitControls has to fill the letterhead list before ShowData can select
// an entry in it. The static helpers take everything they need as parameters and touch no dialog
// state.
frmDocNewLetter::frmDocNewLetter(QWidget *parent) : frmDocNewBase(parent)
{
    setObjectName(QStringLiteral("frmDocNewLetter"));
    setWindowTitle(QStringLiteral("新建往来信函文档"));
    // Must run before the grid is filled, because the shared control pointers are null until then.
    BuildCommonControls();
    Label3 = ThisUtils::NamedLabel(this, "Label3", QStringLiteral("收 信 人："));
    pcsRecipient = new PucContactSelector(this);
    pcsRecipient->setObjectName(QStringLiteral("pcsRecipient"));
    Label5 = ThisUtils::NamedLabel(this, "Label5", QStringLiteral("选择信头："));
    icLetterHead = new QComboBox(this);
    icLetterHead->setObjectName(QStringLiteral("icLetterHead"));

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(pciCaseID, 0, 1, 1, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(pcsRecipient, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(txtTplName, 2, 1);
    grid->addWidget(cmdBrowsePush, 2, 2);
    grid->addWidget(cmdBrowse, 2, 2);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(icLetterHead, 3, 1, 1, 2);
    grid->addWidget(Label1, 4, 0);
    grid->addWidget(txtFilename, 4, 1);
    grid->addWidget(cmdBrowseFile, 4, 2);
    FinishLayout(grid, 5);
    // Tab order differs from the visual order: the case box stands in the top row but is reached
    // last. The loop links neighbours, so eight widgets give seven links.
    QWidget *order[] = {pcsRecipient, cmdBrowsePush, icLetterHead, txtFilename, cmdBrowseFile, cmdOK, cmdCancel,
                        pciCaseID};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

frmDocNewLetter::~frmDocNewLetter() = default;

bool frmDocNewLetter::IsWordTemplate(const PcuGeneralItems &cRow)
{
    bool ok = false;
    // A text that is no number leaves ok false and is refused like another type: " 1 " passes,
    // while "2" and an empty value do not.
    const qint32 type = cRow.GetItemValueByName(QStringLiteral("tpl_file_type")).trimmed().toInt(&ok);
    return ok && type == 1;
}

QString frmDocNewLetter::NotWordTemplateMessage()
{
    return QStringLiteral("信函的内容模板必须是 Word 文档，该模板不能嵌入信头。请选择其他模板。");
}

void frmDocNewLetter::LoadLetterHeads(ICaseDocDialogEvents *cEvents, PcuDataCtrlHelper &cBinder, QComboBox *cBox)
{
    // Emptied first, so that an error, an empty answer or a null cEvents leaves no entries of an
    // earlier load.
    cBox->clear();
    QString listXml;
    QString error;
    if (cEvents)
        cEvents->GetLetterHeadTplListAction(listXml, error);
    if (!error.isEmpty())
        ThisUtils::ShowErrorMsg(error);
    else if (!listXml.isEmpty() && cBinder.LoadXml(listXml))
        cBinder.ImageCombo_LoadData(cBox, QStringLiteral("_guid_"), QStringLiteral("tpl_name"), {},
                                    QStringLiteral("tag"));
    // QComboBox makes the first item current when an empty box is filled, so the selection is
    // removed afterwards.
    cBox->setCurrentIndex(-1);
}

void frmDocNewLetter::SetupRecipient(PucContactSelector *cSelector, IPelkHost *cHost)
{
    cSelector->SetHostObject(cHost);
    cSelector->SetContactListHeight(300);
    cSelector->SetContactListStyle(PCLS_BOTH);
    cSelector->SetIncludeCompany(true);
    cSelector->SetIncludePerson(true);
}

void frmDocNewLetter::InitControls()
{
    LoadLetterHeads(m_events, *m_binder, icLetterHead);
    SetupRecipient(pcsRecipient, m_host);
}

bool frmDocNewLetter::SetData(const QString &sDataXml)
{
    // The controls and lists must exist before ShowData at the end uses them.
    EnsureLoaded();
    PcuGeneralItems row;
    QString error;
    if (!row.Parse(sDataXml, false, {}, &error)) {
        ThisUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);
        return false;
    }
    // A column missing from the row leaves its field as it was; a column that is present but empty
    // clears it.
    const auto take = [&row](const char *name, QString &field) {
        if (row.GetItemByName(QLatin1String(name)))
            field = row.GetItemValueByName(QLatin1String(name));
    };
    take("case_guid", m_caseGuid);
    take("case_id", m_caseID);
    take("create_emp_guid", m_author);
    take("contact_guid", m_contact);
    take("letterhead_tpl_guid", m_letterhead);
    if (row.GetItemByName(QStringLiteral("tpl_doc_file_type")))
        m_tplDocFileType = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("tpl_doc_file_type")), 0);
    ShowData();
    return true;
}

void frmDocNewLetter::ShowData()
{
    ShowCommonData();
    pcsRecipient->SetContactData(m_contact);
    // A letterhead that is not in the list shows as no selection; m_letterhead itself is not
    // changed here.
    if (m_letterhead.isEmpty() || !m_binder->ImageCombo_SelectItemByIDString(icLetterHead, m_letterhead))
        icLetterHead->setCurrentIndex(-1);
}

bool frmDocNewLetter::ValidateInput(bool bShowMsg)
{
    if (!CheckFileName(bShowMsg))
        return false;
    QString contact;
    if (!pcsRecipient->GetContactData(contact)) {
        if (bShowMsg)
            ThisUtils::ShowErrorMsg(QStringLiteral("请选择收信人。"));
        // Focus moves to the recipient even when bShowMsg is false.
        if (pcsRecipient->isVisible() && pcsRecipient->isEnabled())
            pcsRecipient->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmDocNewLetter::CollectOwnData()
{
    pcsRecipient->GetContactData(m_contact);
    QString id;
    // Without a selection m_letterhead keeps its earlier value instead of becoming empty.
    if (icLetterHead->currentIndex() >= 0 && m_binder->ImageCombo_GetSelectedItemIDString(icLetterHead, id))
        m_letterhead = id;
}

bool frmDocNewLetter::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_guid);
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("create_emp_guid"), m_author);
    row.Add(QStringLiteral("doc_file_type"), QStringLiteral("1"));
    row.Add(QStringLiteral("tpl_guid"), m_tplGuid);
    row.Add(QStringLiteral("tpl_doc_file_type"), QString::number(m_tplDocFileType));
    // Only file_name is left out when empty; the other items are added even without a value.
    if (!m_fileName.isEmpty())
        row.Add(QStringLiteral("file_name"), m_fileName);
    row.Add(QStringLiteral("doc_type"), QStringLiteral("2"));
    row.Add(QStringLiteral("letterhead_tpl_guid"), m_letterhead);
    row.Add(QStringLiteral("contact_guid"), m_contact);
    return SaveRow(row, sDataXml);
}

bool frmDocNewLetter::TakeTemplate(const PcuGeneralItems &cRow)
{
    // Checked before the field is assigned, so a refused template leaves the earlier type in
    // place.
    if (!IsWordTemplate(cRow)) {
        ThisUtils::ShowErrorMsg(NotWordTemplateMessage());
        return false;
    }
    m_tplDocFileType = ThisUtils::StrToLong(cRow.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);
    return true;
}

void frmDocNewLetter::AfterTemplateEntry()
{
    txtTplName->setEnabled(!m_tplGuid.isEmpty());
}

void frmDocNewLetter::ApplyOwnSkin(IPelkSkin *cINewSkin)
{
    pcsRecipient->ApplySkin(cINewSkin);
}
