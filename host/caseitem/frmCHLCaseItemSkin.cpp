// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's appearance: the lists' skins, the two tab strips, the odd-row colour, the button
// pictures, the icon sets of the document and task lists and the colour set.
#include "frmCHLCaseItem.h"

#include "CaseItemTabPage.h"
#include "HostXmlUtils.h"
#include "SkinNumber.h"
#include "XTPUtils.h"

#include "ThisUtils.h"

#include "IPelkSkin.h"

#include "PdsLookupDataMgr.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <utility>

namespace {

constexpr qint32 kFileTypeIconBase = 65536;

// The document list's state icons and the task list's icons, by number.
const std::pair<qint32, const char *> kDocStateIcons[] = {
    {131073, "case.approve"},
    {131074, "case.approved"},
    {131075, "case.notapproved"},
    {151553, "case.protect"},
};
const std::pair<qint32, const char *> kTaskIcons[] = {
    {327681, "pm.alert"},           {196598, "pm.priority.low"},   {196608, "pm.priority.normal"},
    {196618, "pm.priority.high"},   {262144, "pm.task.new"},       {262145, "pm.task.inprocess"},
    {262146, "pm.task.done"},       {262044, "pm.task.cancel"},
};

// Luna colours are the tab colour style of the Windows XP look; with them switched off that style
// falls back to the platform's.
constexpr qint32 kLunaTabColor = 8;
constexpr qint32 kPlatformTabColor = 1;

void styleTabStrip(QTabWidget *tab, qint32 nAppearance, qint32 nColor, bool bLuna)
{
    if (!tab)
        return;
    XTPUtils::ApplyTabAppearance(tab, nAppearance);
    XTPUtils::ApplyTabColor(tab, nColor == kLunaTabColor && !bLuna ? kPlatformTabColor : nColor);
    tab->setProperty("LunaColors", bLuna);
}

bool isSkinNumber(const QString &sText)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(-?\\d+|&[hH][0-9A-Fa-f]+)\\s*$"));
    return number.match(sText).hasMatch();
}

void addIcon(QMap<qint32, QIcon> &icons, IPelkSkin *cSkin, qint32 nNumber, const QString &sIconID)
{
    const QIcon icon = cSkin->GetSmallIcon(sIconID, {});
    if (!icon.isNull())
        icons.insert(nNumber, icon);
}

} // namespace

void frmCHLCaseItem::SetSkin(IPelkSkin *cINewSkin)
{
    ApplyWindowSkin(cINewSkin);
}

void frmCHLCaseItem::ApplyWindowSkin(IPelkSkin *cSkin)
{
    if (!cSkin)
        return;
    // Kept for the pages made later, as long as the skin lives.
    m_skin = cSkin;
    m_skinObject = dynamic_cast<QObject *>(cSkin);
    // The brief contact list, the contacts, the documents, the tasks, the finance lists.
    for (qint32 tab : {1, 2, 4, 3, 5, 6}) {
        if (TabMade(tab))
            pic[size_t(tab - 1)]->ApplyTabSkin(cSkin);
    }

    const QString tabColor = cSkin->SkinInfo(QStringLiteral("tabcolor"));
    styleTabStrip(tabCase, XTPUtils::GetTabAppearance(cSkin->SkinInfo(QStringLiteral("tabtheme"))),
                  XTPUtils::GetTabColor(tabColor),
                  ::ThisUtils::StrToLong(cSkin->SkinInfo(QStringLiteral("luna")), 0) != 0);
    for (CaseItemTabPage *page : pic) {
        if (page)
            styleTabStrip(page->InnerTabStrip(), 9, XTPUtils::GetTabColor(tabColor), false);
    }

    QString oddRow;
    if (cSkin->GetOption(QStringLiteral("puc"), QStringLiteral("datalist"), QStringLiteral("oddrowcolor"), oddRow) &&
        isSkinNumber(oddRow))
        m_oddRowColor = phost::SkinColor(phost::SkinNumber(oddRow));
    else
        m_oddRowColor = QColor(224, 240, 255);

    const QIcon refresh = cSkin->GetSmallIcon(QStringLiteral("btn.refresh.gif"), QStringLiteral("@pic"));
    if (!refresh.isNull())
        cmdRefresh->setIcon(refresh);
    const QIcon cancel = cSkin->GetSmallIcon(QStringLiteral("btn.cancel.gif"), QStringLiteral("@pic"));
    if (!cancel.isNull())
        cmdClose->setIcon(cancel);

    for (qint32 tab : {4, 3}) {
        if (TabMade(tab))
            prvApplyListIcons(tab, cSkin);
    }

    phost::XmlUtils::ApplyColorSet(cSkin, this);
    QPalette caseID = txtCaseIDLabel->palette();
    caseID.setColor(QPalette::Base, picCaseID->palette().color(QPalette::Window));
    txtCaseIDLabel->setPalette(caseID);
    for (CaseItemTabPage *page : pic) {
        if (page)
            page->FollowContainerColors();
    }
}

void frmCHLCaseItem::prvApplyPageSkin(qint32 nTab, IPelkSkin *cSkin)
{
    CaseItemTabPage *page = pic[size_t(nTab - 1)];
    page->ApplyTabSkin(cSkin);
    styleTabStrip(page->InnerTabStrip(), 9, XTPUtils::GetTabColor(cSkin->SkinInfo(QStringLiteral("tabcolor"))), false);
    prvApplyListIcons(nTab, cSkin);
    phost::XmlUtils::ApplyColorSetToPart(cSkin, page);
    page->FollowContainerColors();
}

IPelkSkin *frmCHLCaseItem::prvCurrentSkin() const
{
    return m_skinObject ? m_skin : nullptr;
}

// The document list's icons by file type and state, the task list's by state and priority.
void frmCHLCaseItem::prvApplyListIcons(qint32 nTab, IPelkSkin *cSkin)
{
    QMap<qint32, QIcon> icons;
    if (nTab == 4) {
        QString fileTypes;
        PdsLookupDataMgr *lookup = LookupDataMgr();
        // The lower type wins when two file types share an icon type.
        if (lookup && lookup->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), fileTypes, QStringLiteral("_type_"),
                                               true, true)) {
            for (const auto &row : CaseItemXml::Rows(fileTypes)) {
                const qint32 number =
                    kFileTypeIconBase + ::ThisUtils::StrToLong(row.value(QStringLiteral("icon_type")), 0);
                if (icons.contains(number))
                    continue;
                addIcon(icons, cSkin, number, QStringLiteral("file.") + row.value(QStringLiteral("icon_code")));
            }
        }
        for (const auto &[number, id] : kDocStateIcons)
            addIcon(icons, cSkin, number, QString::fromUtf8(id));
    } else if (nTab == 3) {
        for (const auto &[number, id] : kTaskIcons)
            addIcon(icons, cSkin, number, QString::fromUtf8(id));
    } else {
        return;
    }
    pic[size_t(nTab - 1)]->SetListIcons(icons, cSkin->SmallIconMaskColor());
}
