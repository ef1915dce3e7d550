// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseSettingBase.h"

#include "ThisUtilsUi.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuGeneralItems.h"

#include "PucCaseInput.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "ThisUtils.h"
#include "SkinClientUtils.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Carries the life of a settings dialog: controls built by the derived class through
// BuildCommonControls, one load on the first SetData or showing, and an OK that ends in Store.
// Host and events are borrowed pointers set from outside, and the host has to be there before the
// load for the skin registration to happen. m_inputOK is the result the caller reads: Store sets
// it, Cancel and closing the window clear it. Column edits are checked in two steps, before and
// after the list takes the text.
frmCaseSettingBase::frmCaseSettingBase(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

frmCaseSettingBase::~frmCaseSettingBase()
{
    Unload();
}

void frmCaseSettingBase::BuildCommonControls()
{
    lblCaseID = ThisUtils::NamedLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    pciCaseID = new PucCaseInput(this);
    pciCaseID->setObjectName(QStringLiteral("pciCaseID"));
    lblCaseID->setBuddy(pciCaseID);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // In a QDialog, Enter presses an auto-default button; with this off on both buttons, Enter in
    // a field neither stores nor cancels.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        reject();
    });
    connect(pciCaseID, &PucCaseInput::CaseDataChanged, this, &frmCaseSettingBase::OnCaseDataChanged);
}

void frmCaseSettingBase::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
}

bool frmCaseSettingBase::CaseInputFlag(const PcuGeneralItems &cOptions)
{
    return ThisUtils::StrToLong(cOptions.GetItemValueByName(QStringLiteral("case_input"), QStringLiteral("1")), 0) != 0;
}

void frmCaseSettingBase::EnsureLoaded()
{
    if (m_loaded)
        return;
    // Set before Load, so a nested call during loading returns at once instead of loading again.
    // It also means a host set later is not used for registration.
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    pciCaseID->SetHostObj(m_host);
    Load();
}

void frmCaseSettingBase::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

bool frmCaseSettingBase::Refuse(const QString &sMessage, QWidget *cFocus, const QString &sTitle)
{
    ThisUtils::ShowErrorMsg(sMessage, sTitle);
    // Setting the focus on a hidden or disabled control would be pointless, for example on a case
    // input that is locked.
    if (cFocus && cFocus->isVisible() && cFocus->isEnabled()) {
        cFocus->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(cFocus))
            edit->selectAll();
    }
    return false;
}

// The receiver reports failure through the error text alone; an empty text is success. Without a
// receiver nothing can be stored, so that case gets an error text too and the dialog stays open.
bool frmCaseSettingBase::Store(const QString &sCaseGUID, const QString &sDataXml, const QString &sExtraDataXml)
{
    QString error;
    if (m_events)
        m_events->DataToUpdateAction(sCaseGUID, sDataXml, sExtraDataXml, error);
    else
        error = QStringLiteral("对象变量或 With 块变量未设置");
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    // Set before accept, so whoever continues after the dialog ends already finds InputOK true.
    m_inputOK = true;
    accept();
    return true;
}

void frmCaseSettingBase::showEvent(QShowEvent *event)
{
    EnsureLoaded();
    QDialog::showEvent(event);
}

void frmCaseSettingBase::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

void frmCaseSettingBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pciCaseID->ApplySkin(cINewSkin);
    OnSkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}

// First step: DataItemEditing comes before the text is taken, and filling sErrMsg refuses it.
// Second step: dataChanged comes after, and the cell is rewritten in normal form.
void frmCaseSettingBase::CheckColumnEdits(PucDataList *cList, const QString &sColumn, const QString &sRefusal,
                                          std::function<std::optional<QString>(const QString &)> cNormal,
                                          std::function<void()> cAfterEdit)
{
    connect(cList, &PucDataList::DataItemEditing, this,
            [sColumn, sRefusal, cNormal](const QString &, const QString &sField, const QString &sNewValue, QString &sErrMsg) {
                if (sField.compare(sColumn, Qt::CaseInsensitive) != 0)
                    return;
                if (!cNormal(sNewValue)) {
                    sErrMsg = sRefusal;
                    ThisUtils::ShowErrorMsg(sErrMsg);
                }
            });
    connect(cList->DataListControl()->RecordModel(), &QAbstractItemModel::dataChanged, this,
            [this, cList, sColumn, cNormal, cAfterEdit](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                const qint32 item = cList->GetReportControlColItemIndex(sColumn);
                // Rewriting the cell raises dataChanged again; m_normalising lets that nested
                // signal pass, so there is no recursion and cAfterEdit runs once per edit, when
                // the cell is final.
                if (item < topLeft.column() || item > bottomRight.column() || m_normalising)
                    return;
                NormaliseCell(cList, sColumn, topLeft.row(), cNormal);
                if (cAfterEdit)
                    cAfterEdit();
            });
}

void frmCaseSettingBase::NormaliseCell(PucDataList *cList, const QString &sColumn, int nRow,
                                       const std::function<std::optional<QString>(const QString &)> &cNormal)
{
    // The edit was taken as typed: the cell keeps the normal form.
    PucRecordModel *model = cList->DataListControl()->RecordModel();
    const qint32 item = cList->GetReportControlColItemIndex(sColumn);
    const QModelIndex cell = model->index(nRow, item);
    PucRecord *record = model->RecordOf(cell);
    if (!record)
        return;
    const std::optional<QString> normal = cNormal(record->Value(item));
    // A cell already in normal form is not written: "150.00" stays, "￥150" becomes "150.00".
    if (normal && *normal != record->Value(item)) {
        m_normalising = true;
        model->setData(cell, *normal);
        m_normalising = false;
    }
}
