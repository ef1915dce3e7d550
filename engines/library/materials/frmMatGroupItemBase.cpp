// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMatGroupItemBase.h"

#include "IMgmtItemEvents.h"
#include "LibraryThisUtils.h"
#include "MatItemRules.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

namespace EngineUtils = pce3::ThisUtils;

// Gives material dialogs a shared way to pick a group from one of two trees. Both combos are
// filled once while loading, and from then on the checked radio button decides which one is
// visible and which one counts for validation and for the stored group. A derived dialog has to
// call BuildGroupFrame before anything else here, because the control pointers are null until
// then. Loading, showing a record and reading the choice all go through the one PcuDataCtrlHelper
// owned by this class.
frmMatGroupItemBase::frmMatGroupItemBase(QWidget *parent, const QString &sCaption, const char *sAddNewIcon,
                                         qint32 nGroupKind)
    : frmMgmtItemBase(parent, sCaption, sAddNewIcon)
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
    , m_nGroupKind(nGroupKind)
{
}

frmMatGroupItemBase::~frmMatGroupItemBase() = default;

QGroupBox *frmMatGroupItemBase::BuildGroupFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("选择分组"), this);
    frame->setObjectName(QStringLiteral("fraGroup"));
    optMyMat = new QRadioButton(QStringLiteral("我的私人资料"), frame);
    optMyMat->setObjectName(QStringLiteral("optMyMat"));
    optSysMat = new QRadioButton(QStringLiteral("所内共享资料"), frame);
    optSysMat->setObjectName(QStringLiteral("optSysMat"));
    // The shared groups are the default. This is set before the toggled signals are connected, so
    // it triggers no ApplyOption, and the explicit call at the end sets the first visibility.
    optSysMat->setChecked(true);
    icMyGroup = new QComboBox(frame);
    icMyGroup->setObjectName(QStringLiteral("icMyGroup"));
    icMyGroup->setEditable(false);
    icSysGroup = new QComboBox(frame);
    icSysGroup->setObjectName(QStringLiteral("icSysGroup"));
    icSysGroup->setEditable(false);
    auto *groups = new QGridLayout(frame);
    groups->addWidget(optMyMat, 0, 0);
    groups->addWidget(icMyGroup, 0, 1);
    groups->addWidget(optSysMat, 1, 0);
    groups->addWidget(icSysGroup, 1, 1);
    groups->setColumnStretch(1, 1);
    // Switching from one option to the other toggles both buttons, so ApplyOption runs twice; it
    // only derives visibility from the checked state, so the repeat does no harm.
    connect(optMyMat, &QRadioButton::toggled, this, [this] { ApplyOption(); });
    connect(optSysMat, &QRadioButton::toggled, this, [this] { ApplyOption(); });
    ApplyOption();
    return frame;
}

void frmMatGroupItemBase::LoadGroups()
{
    QString sysTree;
    QString myTree;
    QString error;
    if (Events())
        Events()->LoadListAction(QStringLiteral("group"), QString::number(m_nGroupKind), sysTree, error);
    // The private tree is asked for only if the shared one brought no error, so error holds the
    // first failure and one message is shown at most.
    if (error.isEmpty() && Events()) {
        const QString emp = HostObj() ? HostObj()->GetCurrentEmpGUID() : QString();
        Events()->LoadListAction(QStringLiteral("groupbyguid"), emp, myTree, error);
    }
    if (!error.isEmpty()) {
        // Neither tree then: an item could only be filed in half of them.
        EngineUtils::ShowErrorMsg(error);
        m_bGroupsLoaded = false;
        sysTree.clear();
        myTree.clear();
    }
    // The combos are filled after a failure too, then from empty strings, so neither keeps entries
    // while the other has none.
    LoadGroupCombo(icSysGroup, *m_cDataCtrlHelper, sysTree);
    LoadGroupCombo(icMyGroup, *m_cDataCtrlHelper, myTree);
    ApplyOption();
}

void frmMatGroupItemBase::ShowGroup(const QString &sGroupGUID)
{
    // The private tree is tried first. On a hit its option is checked; on a miss its combo is
    // cleared, so no choice from an earlier record stays behind. An empty GUID skips the lookup
    // and clears both combos.
    if (!sGroupGUID.isEmpty() && m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icMyGroup, sGroupGUID))
        optMyMat->setChecked(true);
    else
        icMyGroup->setCurrentIndex(-1);
    if (!sGroupGUID.isEmpty() && m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icSysGroup, sGroupGUID))
        optSysMat->setChecked(true);
    else
        icSysGroup->setCurrentIndex(-1);
    ApplyOption();
}

QString frmMatGroupItemBase::ChosenGroup(const QString &sPrevious) const
{
    return MatItemRules::ChosenGroup(optMyMat->isChecked(), ChoiceOf(icMyGroup), ChoiceOf(icSysGroup), sPrevious);
}

// Validation looks at this combo alone: an entry left selected in the hidden combo does not count
// as a choice.
QComboBox *frmMatGroupItemBase::CountingCombo() const
{
    return optMyMat->isChecked() ? icMyGroup : icSysGroup;
}

void frmMatGroupItemBase::ApplyGroupMode()
{
    const bool editable = Mode() == PCU_DIOPMODE_NEW || Mode() == PCU_DIOPMODE_EDIT;
    icMyGroup->setEnabled(editable);
    icSysGroup->setEnabled(editable);
}

std::optional<QString> frmMatGroupItemBase::ChoiceOf(QComboBox *cCombo) const
{
    QString id;
    // An index below 0 means no selection and is caught before the helper is asked. An entry whose
    // key is an empty string still counts as a choice, which is why the result is optional and not
    // a plain string.
    if (cCombo->currentIndex() < 0 || !m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(cCombo, id))
        return std::nullopt;
    return id;
}

void frmMatGroupItemBase::ApplyOption()
{
    icMyGroup->setVisible(optMyMat->isChecked());
    icSysGroup->setVisible(optSysMat->isChecked());
}
