// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtItemBase.h"

#include "IMgmtItemEvents.h"
#include "LibraryThisUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace EngineUtils = pce3::ThisUtils;

namespace {

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

void selectAllOf(QWidget *control)
{
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        box->selectAll();
}

} // namespace

frmMgmtItemBase::frmMgmtItemBase(QWidget *parent, const QString &sCaption, const char *sAddNewIcon)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_addNewIcon(sAddNewIcon)
{
    setWindowTitle(sCaption);
    setSizeGripEnabled(false);
    cmdAddNew = new QPushButton(QStringLiteral("继续添加"), this);
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter moves between the boxes: no button may take it as a click.
    for (QPushButton *button : {cmdAddNew, cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmMgmtItemBase::prvOK);
    connect(cmdAddNew, &QPushButton::clicked, this, &frmMgmtItemBase::prvAddNew);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMgmtItemBase::prvCancel);
}

frmMgmtItemBase::~frmMgmtItemBase()
{
    Unload();
}

QHBoxLayout *frmMgmtItemBase::ButtonRow()
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdAddNew);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    return row;
}

void frmMgmtItemBase::Load()
{
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    m_bInputOK = false;
    prvApplyMode();
    try {
        ShowData();
    } catch (...) {
    }
}

void frmMgmtItemBase::Unload()
{
    if (!m_registered || !m_host)
        return;
    m_registered = false;
    try {
        m_host->UnRegisterSkinClient(this);
    } catch (...) {
    }
}

void frmMgmtItemBase::SetMode(qint32 eMode)
{
    m_mode = eMode;
    prvApplyMode();
}

void frmMgmtItemBase::prvApplyMode()
{
    cmdAddNew->setVisible(m_mode == PCU_DIOPMODE_NEW);
    prvLockInput(m_mode != PCU_DIOPMODE_NEW && m_mode != PCU_DIOPMODE_EDIT);
    ApplyModeExtra();
}

void frmMgmtItemBase::prvLockInput(bool bLocked)
{
    for (QWidget *box : EditBoxes()) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setReadOnly(bLocked);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
            text->setReadOnly(bLocked);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, bLocked ? palette().color(QPalette::Window) : QColor(Qt::white));
        box->setPalette(colours);
    }
    cmdOK->setEnabled(!bLocked);
}

bool frmMgmtItemBase::SetData(const QString &sDataXml)
{
    bool read = true;
    try {
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(sDataXml, false, QStringLiteral("col"), &why))
            throw internalError(why);
        m_sGUID = row.GetItemValueByName(QStringLiteral("_guid_"));
        ReadColumns(row);
        AfterRead();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        read = false;
    }
    try {
        ShowData();
    } catch (...) {
    }
    return read;
}

bool frmMgmtItemBase::GetData(QString &sDataXml)
{
    try {
        PcuGeneralItems row;
        row.Add(QStringLiteral("_guid_"), m_sGUID);
        WriteColumns(row);
        QString why;
        if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw internalError(why);
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

void frmMgmtItemBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    const std::pair<QPushButton *, const char *> icons[] = {
        {cmdAddNew, m_addNewIcon}, {cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}};
    for (const auto &[button, name] : icons) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(name), QStringLiteral("@pic"));
        if (!icon.isNull())
            button->setIcon(icon);
    }
}

bool frmMgmtItemBase::FailAt(QWidget *cControl, const QString &sMsg)
{
    EngineUtils::ShowErrorMsg(sMsg);
    if (cControl && cControl->isEnabled()) {
        cControl->setFocus();
        selectAllOf(cControl);
    }
    return false;
}

std::optional<bool> frmMgmtItemBase::CheckUsed(const QString &sCheck, const QString &sValue)
{
    bool used = false;
    QString error;
    if (m_events)
        m_events->CheckUsedAction(sCheck, sValue, m_sGUID, used, error);
    if (!error.isEmpty()) {
        EngineUtils::ShowErrorMsg(error);
        return std::nullopt;
    }
    return used;
}

void frmMgmtItemBase::WatchSingleLine(QWidget *cControl)
{
    cControl->installEventFilter(this);
}

void frmMgmtItemBase::WatchMultiLine(QPlainTextEdit *cBox)
{
    cBox->installEventFilter(this);
}

bool frmMgmtItemBase::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && event->type() == QEvent::FocusIn) {
        // Queued: a mouse press that gave the focus would otherwise place the cursor over the selection.
        QMetaObject::invokeMethod(
            control, [control] { selectAllOf(control); }, Qt::QueuedConnection);
    } else if (control && event->type() == QEvent::KeyPress && !qobject_cast<QPlainTextEdit *>(control)) {
        const std::optional<qint32> key = EngineUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        // A combo takes Enter only; a line box also the line feed (Ctrl+Enter).
        const bool moves = key && (*key == 13 || (*key == 10 && !qobject_cast<QComboBox *>(control)));
        if (moves) {
            focusNextPrevChild(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMgmtItemBase::AfterAddNew()
{
    ClearData();
    ShowData();
}

bool frmMgmtItemBase::prvPrepareRow(QString &sDataXml)
{
    if (!ValidateInput())
        return false;
    CollectInput();
    // Made once: a refused save sends the same item again, and the checks then leave it out.
    if (m_sGUID.isEmpty() && m_mode == PCU_DIOPMODE_NEW)
        m_sGUID = EngineUtils::GenerateGUID();
    return GetData(sDataXml);
}

void frmMgmtItemBase::prvOK()
{
    try {
        QString row;
        if (!prvPrepareRow(row))
            return;
        QString error;
        if (m_events && m_mode == PCU_DIOPMODE_NEW)
            m_events->DataToAddAction(m_sGUID, row, error);
        else if (m_events && m_mode == PCU_DIOPMODE_EDIT)
            m_events->DataToUpdateAction(m_sGUID, row, error);
        if (!error.isEmpty()) {
            EngineUtils::ShowErrorMsg(error);
            return;
        }
        m_bInputOK = true;
        accept();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmMgmtItemBase::prvAddNew()
{
    try {
        QString row;
        if (!prvPrepareRow(row))
            return;
        QString error;
        if (m_events)
            m_events->DataToAddAction(m_sGUID, row, error);
        if (!error.isEmpty()) {
            EngineUtils::ShowErrorMsg(error);
            return;
        }
        AfterAddNew();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmMgmtItemBase::prvCancel()
{
    m_bInputOK = false;
    reject();
}
