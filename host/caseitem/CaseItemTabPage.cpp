// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseItemTabPage.h"

#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtWidgets/QBoxLayout>

#include <algorithm>

namespace {

// The design sizes of a button of a tab's button row: 1500 x 345 twips at 15 twips a pixel.
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 23;

QHash<QString, QString> rowColumns(const pelk::xml::Node &row)
{
    QHash<QString, QString> columns;
    for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
        const QString name = col.attribute(QStringLiteral("name")).toLower();
        if (!name.isEmpty() && !columns.contains(name))
            columns.insert(name, col.hasAttribute(QStringLiteral("value")) ? col.attribute(QStringLiteral("value"))
                                                                          : col.text());
    }
    return columns;
}

} // namespace

CaseItemTabPage::CaseItemTabPage(QWidget *parent)
    : QWidget(parent)
{
    // A page is a picture box of the window's colour set.
    setProperty("ControlType", QStringLiteral("PictureBox"));
}

CaseItemTabPage::~CaseItemTabPage() = default;

int CaseItemTabPage::ButtonRowWidth(qint32 nButtons)
{
    // The left margin, the buttons 1 px apart, and the corner buttons' room.
    return 1 + nButtons * kButtonWidth + std::max(nButtons - 1, 0) + kCornerButtonsRoom;
}

void CaseItemTabPage::InitializeTab(frmCHLCaseItem *cWindow)
{
    m_window = cWindow;
}

void CaseItemTabPage::UpdateTabButtons(bool bEnabled)
{
    for (QWidget *button : m_buttons) {
        // Viewing and printing change nothing.
        if (!button->property("CaseViewOnly").toBool())
            button->setEnabled(bEnabled);
    }
}

QString CaseItemTabPage::FocusedRowKey() const
{
    return {};
}

void CaseItemTabPage::SelectRow(const QString &) {}

qint32 CaseItemTabPage::DeleteRow(const QString &)
{
    return 0;
}

bool CaseItemTabPage::HasRow(const QString &)
{
    return false;
}

void CaseItemTabPage::ApplyTabSkin(IPelkSkin *) {}

void CaseItemTabPage::FollowContainerColors() {}

void CaseItemTabPage::SetListIcons(const QMap<qint32, QIcon> &, qint32) {}

QTabWidget *CaseItemTabPage::InnerTabStrip() const
{
    return nullptr;
}

bool CaseItemTabPage::CollectChanges(QString &sChanges)
{
    sChanges.clear();
    return true;
}

bool CaseItemTabPage::SaveChanges()
{
    return true;
}

void CaseItemTabPage::RefreshSFBCategory(const QString &) {}

void CaseItemTabPage::RefreshChargeInfo(const QString &) {}

void CaseItemTabPage::LoadCaseContacts(const QString &) {}

void CaseItemTabPage::SetPageContent(QWidget *cMainControl, const QList<QWidget *> &cButtons)
{
    m_buttons = cButtons;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 1, 0, 2);
    page->setSpacing(2);
    auto *main = new QHBoxLayout;
    main->setContentsMargins(2, 0, 2, 0);
    main->addWidget(cMainControl);
    page->addLayout(main, 1);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(1, 0, 0, 0);
    row->setSpacing(1);
    for (QWidget *button : cButtons) {
        button->setFixedSize(kButtonWidth, kButtonHeight);
        row->addWidget(button);
    }
    // The window's own Refresh and Close buttons sit at the right end of the row: the row keeps
    // their room, so a narrow window grows (and scrolls) rather than lay them over this row's buttons.
    row->addStretch(1);
    row->addSpacing(kCornerButtonsRoom);
    auto *rowHolder = new QWidget(this);
    rowHolder->setFixedHeight(kButtonHeight);
    rowHolder->setLayout(row);
    page->addWidget(rowHolder);
}

namespace CaseItemXml {

std::vector<QHash<QString, QString>> Rows(const QString &sXml, const QString &sBlock)
{
    std::vector<QHash<QString, QString>> rows;
    pelk::xml::Document doc;
    if (sXml.trimmed().isEmpty() || !doc.loadXml(sXml))
        return rows;
    QList<pelk::xml::Node> found;
    if (sBlock.isEmpty()) {
        found = doc.documentElement().selectNodes(QStringLiteral("//row"));
    } else {
        for (const pelk::xml::Node &data : doc.documentElement().selectNodes(QStringLiteral("//data"))) {
            if (data.attribute(QStringLiteral("guid")).compare(sBlock, Qt::CaseInsensitive) == 0)
                found += data.selectNodes(QStringLiteral(".//row"));
        }
    }
    for (const pelk::xml::Node &row : found) {
        // The header row carries the column definitions.
        if (row.attribute(QStringLiteral("index")) == u"0")
            continue;
        rows.push_back(rowColumns(row));
    }
    return rows;
}

QString RowValue(const QString &sRowXml, const QString &sColumn)
{
    pelk::xml::Document doc;
    if (sRowXml.trimmed().isEmpty() || !doc.loadXml(sRowXml))
        return {};
    pelk::xml::Node row = doc.documentElement();
    if (row.nodeName() != u"row") {
        row = row.selectSingleNode(QStringLiteral(".//row[not(@index='0')]"));
        if (!row)
            return {};
    }
    return rowColumns(row).value(sColumn.toLower());
}

} // namespace CaseItemXml
