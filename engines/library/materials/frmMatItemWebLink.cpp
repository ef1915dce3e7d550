// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMatItemWebLink.h"

#include "IPelkHost.h"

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

// Edits a named web address with its description, remark and group. Rows are read into m_link,
// shown in the controls, collected back into m_link after the check and written out from there,
// while MatItemRules holds the field rules and the column mapping. The choice between shared and
// private groups comes entirely from frmMatGroupItemBase, to which the constructor passes the
// group kind for web links. As in the other material dialogs, m_sGUID and the record's own guid
// have to be kept equal.
frmMatItemWebLink::frmMatItemWebLink(QWidget *parent)
    : frmMatGroupItemBase(parent, QStringLiteral("相关网站"), "btn.addnew.gif", MatItemRules::kWebLink)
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
    // The frame is built before the layout and the tab order, since optMyMat, optSysMat and both
    // combos are null until this call.
    QGroupBox *frame = BuildGroupFrame();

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
    // The description in row 3 takes the spare height; the group frame and the buttons below keep
    // theirs.
    fields->setRowStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(frame);
    layout->addLayout(ButtonRow());
    const int glyph = fontMetrics().horizontalAdvance(u'网');
    // The width is measured in full-width characters: with a glyph of 14 pixels the address box
    // gets at least 22 * 14 = 308 pixels.
    txtPlace->setMinimumWidth(glyph * 22);
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 3);
    // Both combos take the width of the longer one: switching the option does not move the frame.
    icMyGroup->setMinimumWidth(glyph * 14);
    icSysGroup->setMinimumWidth(glyph * 14);

    // Both group combos are in the chain although one of them is hidden at a time; Qt passes over
    // hidden widgets when Tab is pressed, so the order holds for either option.
    QWidget *order[] = {txtPlace, txtName, txtDesc, txtRemark, optMyMat, optSysMat, icMyGroup, icSysGroup,
                        cmdAddNew, cmdOK, cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The options and both combos are watched as well as the boxes. The casts bring the different
    // pointer types to the one type the braced list needs.
    for (QWidget *box : {static_cast<QWidget *>(txtPlace), static_cast<QWidget *>(txtName),
                         static_cast<QWidget *>(txtRemark), static_cast<QWidget *>(optMyMat),
                         static_cast<QWidget *>(optSysMat), static_cast<QWidget *>(icMyGroup),
                         static_cast<QWidget *>(icSysGroup)})
        WatchSingleLine(box);
    WatchMultiLine(txtDesc);
}

frmMatItemWebLink::~frmMatItemWebLink() = default;

void frmMatItemWebLink::LoadLists()
{
    LoadGroups();
}

// The group combos are left out because ApplyModeExtra enables them through the base class.
QList<QWidget *> frmMatItemWebLink::EditBoxes() const
{
    return {txtPlace, txtName, txtDesc, txtRemark};
}

void frmMatItemWebLink::ApplyModeExtra()
{
    ApplyGroupMode();
}

void frmMatItemWebLink::ReadColumns(const PcuGeneralItems &cRow)
{
    MatItemRules::ReadColumns(cRow, m_link);
    // The GUID of the row moves to the base's member, from where CollectInput and ClearData take
    // it again.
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
    // ShowGroup may switch the checked option and with it the visible tree, so the frame opens on
    // the side where the link is filed.
    ShowGroup(m_link.group);
    txtName->setFocus();
}

void frmMatItemWebLink::CollectInput()
{
    m_link.guid = m_sGUID;
    m_link.name = txtName->text().trimmed();
    m_link.place = txtPlace->text().trimmed();
    m_link.desc = ReadMultiLine(txtDesc);
    m_link.remark = txtRemark->text().trimmed();
    // The group held so far goes in as the fallback, so saving a link whose group is in neither
    // tree does not empty it.
    m_link.group = ChosenGroup(m_link.group);
}

bool frmMatItemWebLink::ValidateInput()
{
    // Only the name and the address are filled in, plus whether the visible combo has a selection;
    // m_link stays untouched until the input has passed.
    MatItemRules::WebLink input;
    input.name = txtName->text();
    input.place = txtPlace->text();
    const MatItemRules::Verdict verdict = MatItemRules::ValidateWebLink(input, CountingCombo()->currentIndex() >= 0);
    if (verdict.passed)
        return true;
    // The visible combo is the starting value, so a verdict on anything but the name or the
    // address points at the group choice the user can see.
    QWidget *control = CountingCombo();
    if (verdict.field == MatItemRules::Field::Name)
        control = txtName;
    else if (verdict.field == MatItemRules::Field::Place)
        control = txtPlace;
    return FailAt(control, verdict.message);
}

void frmMatItemWebLink::ClearData()
{
    // ClearForNext has to see the GUID of the link just handled, so m_sGUID is copied first and
    // emptied last. Emptied earlier, the record would lose the GUID before the reset.
    m_link.guid = m_sGUID;
    MatItemRules::ClearForNext(m_link);
    m_sGUID.clear();
}
