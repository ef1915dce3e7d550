// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMatItemBook.h"

#include "IMgmtItemEvents.h"
#include "LibraryThisUtils.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

frmMatItemBook::frmMatItemBook(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("法律书籍"), "btn.addnew.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmMatItemBook"));
    // The edition is preset from today's date before any row is read, so a new book opens with it
    // filled in.
    m_book.version = MatItemRules::DefaultEdition(QDate::currentDate());
    const auto line = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    txtName = line("txtName");
    txtDesc = new QPlainTextEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    // Without this, Tab would type a tab character into the description and the keyboard user
    // could not move on to the author.
    txtDesc->setTabChangesFocus(true);
    txtAuthor = line("txtAuthor");
    txtISBN = line("txtISBN");
    txtPublisher = line("txtPublisher");
    txtVersion = line("txtVersion");
    txtRemark = line("txtRemark");
    txtID = line("txtID");
    txtPlace = line("txtPlace");
    icGroup = new QComboBox(this);
    icGroup->setObjectName(QStringLiteral("icGroup"));
    icGroup->setEditable(false);

    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto *fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("书　 名："), txtName), 0, 0);
    fields->addWidget(txtName, 0, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("详细说明：（所输入的内容用于检索）"), txtDesc), 1, 0, 1, 4);
    fields->addWidget(txtDesc, 2, 0, 1, 4);
    fields->addWidget(label(QStringLiteral("作 　者："), txtAuthor), 3, 0);
    fields->addWidget(txtAuthor, 3, 1);
    fields->addWidget(label(QStringLiteral("书号ISBN："), txtISBN), 3, 2);
    fields->addWidget(txtISBN, 3, 3);
    fields->addWidget(label(QStringLiteral("出版社："), txtPublisher), 4, 0);
    fields->addWidget(txtPublisher, 4, 1);
    fields->addWidget(label(QStringLiteral("印刷版次："), txtVersion), 4, 2);
    fields->addWidget(txtVersion, 4, 3);
    fields->addWidget(label(QStringLiteral("备　　注："), txtRemark), 5, 0);
    fields->addWidget(txtRemark, 5, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("图书编号："), txtID), 6, 0);
    fields->addWidget(txtID, 6, 1);
    fields->addWidget(label(QStringLiteral("存放位置："), txtPlace), 6, 2);
    fields->addWidget(txtPlace, 6, 3);
    fields->addWidget(label(QStringLiteral("选择分组："), icGroup), 7, 0);
    fields->addWidget(icGroup, 7, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    // Row 2 holds the description; as the only row with a stretch factor it takes the extra height
    // when the dialog grows.
    fields->setRowStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    // Minimum widths are counted in full-width characters of the current font, so they follow the
    // font size: with a glyph 14 pixels wide, the name box gets at least 12 * 14 = 168 pixels.
    const int glyph = fontMetrics().horizontalAdvance(u'书');
    txtName->setMinimumWidth(glyph * 12);
    txtAuthor->setMinimumWidth(glyph * 10);
    txtISBN->setMinimumWidth(glyph * 10);
    txtDesc->setMinimumHeight(txtName->sizeHint().height() * 3);

    QWidget *order[] = {txtName, txtDesc, txtAuthor, txtISBN, txtPublisher, txtVersion, txtRemark,
                        txtID, txtPlace, icGroup, cmdAddNew, cmdOK, cmdCancel};
    // Each call links a pair, so the pairs have to be made from front to back: txtName to txtDesc,
    // then txtDesc to txtAuthor, and so on up to cmdCancel. A new control needs its place in this
    // array to be reached in order.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The casts give the braced list a single element type; with QLineEdit and QComboBox pointers
    // mixed, the loop would not compile.
    for (QWidget *box : {static_cast<QWidget *>(txtName), static_cast<QWidget *>(txtAuthor),
                         static_cast<QWidget *>(txtISBN), static_cast<QWidget *>(txtPublisher),
                         static_cast<QWidget *>(txtVersion), static_cast<QWidget *>(txtRemark),
                         static_cast<QWidget *>(txtID), static_cast<QWidget *>(txtPlace),
                         static_cast<QWidget *>(icGroup)})
        WatchSingleLine(box);
    WatchMultiLine(txtDesc);
}

frmMatItemBook::~frmMatItemBook() = default;

void frmMatItemBook::LoadLists()
{
    QString tree;
    QString error;
    if (Events())
        Events()->LoadListAction(QStringLiteral("group"), QString::number(MatItemRules::kBook), tree, error);
    if (!error.isEmpty()) {
        EngineUtils::ShowErrorMsg(error);
        m_bGroupsLoaded = false;
        // The tree is emptied so that the combo is loaded with nothing, and the cleared flag lets
        // the opener find out through GroupsLoaded.
        tree.clear();
    }
    LoadGroupCombo(icGroup, *m_cDataCtrlHelper, tree);
}

// Only the text boxes are listed; the group combo is a choice, and ApplyModeExtra switches it by
// mode.
QList<QWidget *> frmMatItemBook::EditBoxes() const
{
    return {txtName, txtDesc, txtAuthor, txtISBN, txtPublisher, txtVersion, txtRemark, txtID, txtPlace};
}

void frmMatItemBook::ApplyModeExtra()
{
    icGroup->setEnabled(Mode() == PCU_DIOPMODE_NEW || Mode() == PCU_DIOPMODE_EDIT);
}

void frmMatItemBook::ReadColumns(const PcuGeneralItems &cRow)
{
    MatItemRules::ReadColumns(cRow, m_book);
    // CollectInput later copies m_sGUID back into the record, so it has to take over the GUID of
    // the row just read.
    m_sGUID = m_book.guid;
}

void frmMatItemBook::WriteColumns(PcuGeneralItems &cRow) const
{
    // The row is written from m_book, not from the controls, so input still in the boxes counts
    // only after CollectInput. Without a host the employee GUID is passed as an empty string.
    MatItemRules::WriteColumns(m_book, HostObj() ? HostObj()->GetCurrentEmpGUID() : QString(), cRow);
}

void frmMatItemBook::ShowData()
{
    txtName->setText(m_book.name);
    ShowMultiLine(txtDesc, m_book.desc);
    txtAuthor->setText(m_book.author);
    txtISBN->setText(m_book.isbn);
    txtPublisher->setText(m_book.publisher);
    txtVersion->setText(m_book.version);
    txtRemark->setText(m_book.remark);
    txtID->setText(m_book.id);
    txtPlace->setText(m_book.place);
    // A book without a group, or with one that is not in the tree, shows no selection instead of
    // the entry left from before. m_book.group itself keeps its value.
    if (m_book.group.isEmpty() || !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icGroup, m_book.group))
        icGroup->setCurrentIndex(-1);
    txtName->setFocus();
}

void frmMatItemBook::CollectInput()
{
    m_book.guid = m_sGUID;
    m_book.name = txtName->text().trimmed();
    // The single-line boxes are trimmed here, so " A " is stored as "A"; the description goes
    // through ReadMultiLine, the counterpart of ShowMultiLine.
    m_book.desc = ReadMultiLine(txtDesc);
    m_book.author = txtAuthor->text().trimmed();
    m_book.isbn = txtISBN->text().trimmed();
    m_book.publisher = txtPublisher->text().trimmed();
    m_book.version = txtVersion->text().trimmed();
    m_book.remark = txtRemark->text().trimmed();
    m_book.id = txtID->text().trimmed();
    m_book.place = txtPlace->text().trimmed();
    QString group;
    // If nothing is selected the group already in m_book stays, so a book whose group is missing
    // from the tree does not lose it by being collected.
    if (m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icGroup, group))
        m_book.group = group;
}

bool frmMatItemBook::ValidateInput()
{
    // The check runs on a temporary record, so a failed check leaves m_book as it was. The GUID
    // goes along with the input, and the group is passed only as chosen or not chosen.
    MatItemRules::Book input;
    input.guid = m_sGUID;
    input.name = txtName->text();
    input.author = txtAuthor->text();
    input.id = txtID->text();
    const MatItemRules::Verdict verdict =
        MatItemRules::ValidateBook(input, icGroup->currentIndex() >= 0, [this](const QString &sID, const QString &) {
            // The rules call back here for the book number, and CheckUsed looks it up under the
            // kind "id"; the second argument of the callback is not needed.
            return CheckUsed(QStringLiteral("id"), sID);
        });
    if (verdict.passed)
        return true;
    // A verdict can fail without a text. Then the input is refused with no message from here and
    // the focus is not moved.
    if (verdict.message.isEmpty())
        return false;
    // The verdict names a field, not a control, so the switch finds the box that FailAt is to
    // point at. It stays null for a field that has no case here.
    QWidget *control = nullptr;
    switch (verdict.field) {
    case MatItemRules::Field::Name:
        control = txtName;
        break;
    case MatItemRules::Field::Author:
        control = txtAuthor;
        break;
    case MatItemRules::Field::ID:
        control = txtID;
        break;
    case MatItemRules::Field::Group:
        control = icGroup;
        break;
    default:
        break;
    }
    return FailAt(control, verdict.message);
}

void frmMatItemBook::ClearData()
{
    // The order matters: the record first gets the current GUID, then ClearForNext resets it with
    // that GUID in place, and only then is m_sGUID emptied. The next CollectInput copies the empty
    // value, so the following book does not take the GUID of the last one.
    m_book.guid = m_sGUID;
    MatItemRules::ClearForNext(m_book);
    m_sGUID.clear();
}
