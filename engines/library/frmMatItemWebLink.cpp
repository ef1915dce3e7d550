// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMatItemWebLink.h"

#include "IMgmtItemEvents.h"
#include "LibraryThisUtils.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

std::optional<QString> choiceOf(PcuDataCtrlHelper &filler, QComboBox *combo)
{
    QString id;
    if (combo->currentIndex() < 0 || !filler.ImageCombo_GetSelectedItemIDString(combo, id))
        return std::nullopt;
    return id;
}

} // namespace

frmMatItemWebLink::frmMatItemWebLink(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("相关网站"), "btn.addnew.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmMatItemWebLink"));
    const auto line = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    txtPlace = line("txtPlace");
    txtName = line("txtName");
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setTabChangesFocus(true);
    txtRemark = line("txtRemark");
    auto *frame = new QGroupBox(QStringLiteral("选择分组"), this);
    frame->setObjectName(QStringLiteral("fraGroup"));
    optMyMat = new QRadioButton(QStringLiteral("我的私人资料"), frame);
    optMyMat->setObjectName(QStringLiteral("optMyMat"));
    optSysMat = new QRadioButton(QStringLiteral("所内共享资料"), frame);
    optSysMat->setObjectName(QStringLiteral("optSysMat"));
    optSysMat->setChecked(true);
    icMyGroup = new QComboBox(frame);
    icMyGroup->setObjectName(QStringLiteral("icMyGroup"));
    icMyGroup->setEditable(false);
    icSysGroup = new QComboBox(frame);
    icSysGroup->setObjectName(QStringLiteral("icSysGroup"));
    icSysGroup->setEditable(false);

    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto *fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("网　　址："), txtPlace), 0, 0);
    fields->addWidget(txtPlace, 0, 1);
    fields->addWidget(label(QStringLiteral("名　　称："), txtName), 1, 0);
    fields->addWidget(txtName, 1, 1);
    fields->addWidget(label(QStringLiteral("详细说明：（所输入的内容用于检索）"), txtDesc), 2, 0, 1, 2);
    fields->addWidget(txtDesc, 3, 0, 1, 2);
    fields->addWidget(label(QStringLiteral("备　　注："), txtRemark), 4, 0);
    fields->addWidget(txtRemark, 4, 1);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(3, 1);
    auto *groups = new QGridLayout(frame);
    groups->addWidget(optMyMat, 0, 0);
    groups->addWidget(icMyGroup, 0, 1);
    groups->addWidget(optSysMat, 1, 0);
    groups->addWidget(icSysGroup, 1, 1);
    groups->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(frame);
    layout->addLayout(ButtonRow());
    const int glyph = fontMetrics().horizontalAdvance(u'网');
    txtPlace->setMinimumWidth(glyph * 22);
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 3);
    // Both combos take the width of the longer one: switching the option does not move the frame.
    icMyGroup->setMinimumWidth(glyph * 14);
    icSysGroup->setMinimumWidth(glyph * 14);

    QWidget *order[] = {txtPlace, txtName, txtDesc, txtRemark, optMyMat, optSysMat, icMyGroup, icSysGroup,
                        cmdAddNew, cmdOK, cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget *box : {static_cast<QWidget *>(txtPlace), static_cast<QWidget *>(txtName),
                         static_cast<QWidget *>(txtRemark), static_cast<QWidget *>(optMyMat),
                         static_cast<QWidget *>(optSysMat), static_cast<QWidget *>(icMyGroup),
                         static_cast<QWidget *>(icSysGroup)})
        WatchSingleLine(box);
    WatchMultiLine(txtDesc);
    connect(optMyMat, &QRadioButton::toggled, this, [this] { ApplyOption(); });
    connect(optSysMat, &QRadioButton::toggled, this, [this] { ApplyOption(); });
    ApplyOption();
}

frmMatItemWebLink::~frmMatItemWebLink() = default;

void frmMatItemWebLink::LoadLists()
{
    QString sysTree;
    QString myTree;
    QString error;
    if (Events())
        Events()->LoadListAction(QStringLiteral("group"), QString::number(MatItemRules::kWebLink), sysTree, error);
    if (error.isEmpty() && Events()) {
        const QString emp = HostObj() ? HostObj()->GetCurrentEmpGUID() : QString();
        Events()->LoadListAction(QStringLiteral("groupbyguid"), emp, myTree, error);
    }
    if (!error.isEmpty()) {
        // Neither tree then: a link could only be filed in half of them.
        EngineUtils::ShowErrorMsg(error);
        m_bGroupsLoaded = false;
        sysTree.clear();
        myTree.clear();
    }
    LoadGroupCombo(icSysGroup, *m_cDataCtrlHelper, sysTree);
    LoadGroupCombo(icMyGroup, *m_cDataCtrlHelper, myTree);
    ApplyOption();
}

void frmMatItemWebLink::ApplyOption()
{
    icMyGroup->setVisible(optMyMat->isChecked());
    icSysGroup->setVisible(optSysMat->isChecked());
}

QComboBox *frmMatItemWebLink::CountingCombo() const
{
    return optMyMat->isChecked() ? icMyGroup : icSysGroup;
}

QList<QWidget *> frmMatItemWebLink::EditBoxes() const
{
    return {txtPlace, txtName, txtDesc, txtRemark};
}

void frmMatItemWebLink::ApplyModeExtra()
{
    const bool editable = Mode() == PCU_DIOPMODE_NEW || Mode() == PCU_DIOPMODE_EDIT;
    icMyGroup->setEnabled(editable);
    icSysGroup->setEnabled(editable);
}

void frmMatItemWebLink::ReadColumns(const PcuGeneralItems &cRow)
{
    MatItemRules::ReadColumns(cRow, m_link);
    m_sGUID = m_link.guid;
}

void frmMatItemWebLink::WriteColumns(PcuGeneralItems &cRow) const
{
    MatItemRules::WriteColumns(m_link, HostObj() ? HostObj()->GetCurrentEmpGUID() : QString(), cRow);
}

void frmMatItemWebLink::ShowData()
{
    txtName->setText(m_link.name);
    txtPlace->setText(m_link.place);
    ShowMultiLine(txtDesc, m_link.desc);
    txtRemark->setText(m_link.remark);
    // A group in neither tree leaves the options as they were.
    if (!m_link.group.isEmpty() && m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icMyGroup, m_link.group))
        optMyMat->setChecked(true);
    else
        icMyGroup->setCurrentIndex(-1);
    if (!m_link.group.isEmpty() && m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icSysGroup, m_link.group))
        optSysMat->setChecked(true);
    else
        icSysGroup->setCurrentIndex(-1);
    ApplyOption();
    txtName->setFocus();
}

void frmMatItemWebLink::CollectInput()
{
    m_link.guid = m_sGUID;
    m_link.name = txtName->text().trimmed();
    m_link.place = txtPlace->text().trimmed();
    m_link.desc = ReadMultiLine(txtDesc);
    m_link.remark = txtRemark->text().trimmed();
    m_link.group = MatItemRules::ChosenGroup(optMyMat->isChecked(), choiceOf(*m_cDataCtrlHelper, icMyGroup),
                                             choiceOf(*m_cDataCtrlHelper, icSysGroup), m_link.group);
}

bool frmMatItemWebLink::ValidateInput()
{
    MatItemRules::WebLink input;
    input.name = txtName->text();
    input.place = txtPlace->text();
    const MatItemRules::Verdict verdict = MatItemRules::ValidateWebLink(input, CountingCombo()->currentIndex() >= 0);
    if (verdict.passed)
        return true;
    QWidget *control = CountingCombo();
    if (verdict.field == MatItemRules::Field::Name)
        control = txtName;
    else if (verdict.field == MatItemRules::Field::Place)
        control = txtPlace;
    return FailAt(control, verdict.message);
}

void frmMatItemWebLink::ClearData()
{
    m_link.guid = m_sGUID;
    MatItemRules::ClearForNext(m_link);
    m_sGUID.clear();
}
