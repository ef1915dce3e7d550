// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseCategoryBase.h"

#include "ThisUtilsUi.h"

#include "CaseSettingRules.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

frmCaseCategoryBase::frmCaseCategoryBase(QWidget *parent, const char *sTreeName, const char *sTextName,
                                         const QString &sTextCaption)
    : frmCaseSettingBase(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    // The derived dialogs pass the object names and the caption, so both share this layout code
    // while their controls stay findable under their own names.
    BuildCommonControls();
    lblCategory = ThisUtils::NamedLabel(this, "lblCategory", sTextCaption);
    txtCategory = new QLineEdit(this);
    txtCategory->setObjectName(QLatin1String(sTextName));
    txtCategory->setReadOnly(true);
    // The box can be clicked to select and copy its text but is left out of the Tab order, so
    // focusNextChild passes over it.
    txtCategory->setFocusPolicy(Qt::ClickFocus);
    tvCategory = new QTreeWidget(this);
    tvCategory->setObjectName(QLatin1String(sTreeName));
    tvCategory->setHeaderHidden(true);
    tvCategory->setMinimumSize(360, 220);
    // The keys are the image names LoadTree passes to the binder. The property has to be set
    // before a tree is loaded.
    QVariantMap images;
    images.insert(QStringLiteral("FOLDER"), style()->standardIcon(QStyle::SP_DirIcon));
    images.insert(QStringLiteral("FOLDEROPEN"), style()->standardIcon(QStyle::SP_DirOpenIcon));
    images.insert(QStringLiteral("ITEM"), style()->standardIcon(QStyle::SP_FileIcon));
    tvCategory->setProperty(PcuDataCtrlHelper::ImageListProperty, images);
    // The first signal covers the keyboard and selection from code, the second a click on the node
    // that is already current. NodeStep depends on the current node alone, so running it twice for
    // one click does no harm.
    connect(tvCategory, &QTreeWidget::currentItemChanged, this, [this] { NodeStep(); });
    connect(tvCategory, &QTreeWidget::itemClicked, this, [this] { NodeStep(); });
    MoveOnEnter({tvCategory, txtCategory});
}

// Defined here, where PcuDataCtrlHelper is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
frmCaseCategoryBase::~frmCaseCategoryBase() = default;

void frmCaseCategoryBase::SetHostObj(IPelkHost *cIHostObj)
{
    frmCaseSettingBase::SetHostObj(cIHostObj);
    // Cleared first, so a null host, a refused query or an object of another type leaves no
    // manager from an earlier host. The pointer is not owned. It must be set before LoadTree,
    // which shows an empty tree without it.
    m_lookup = nullptr;
    QObject *object = nullptr;
    if (cIHostObj && cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmCaseCategoryBase::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    m_caseInput = CaseInputFlag(options);
}

void frmCaseCategoryBase::LoadTree(const QString &sListID)
{
    tvCategory->clear();
    QString dataXml;
    // Each condition guards the next: no manager, no such list or unreadable data all leave the
    // tree cleared above.
    if (m_lookup && m_lookup->GetLookupDataXml(sListID, dataXml) && m_binder->LoadXml(dataXml))
        m_binder->TreeView_LoadData(tvCategory, QStringLiteral("_guid_"), QStringLiteral("_pguid_"),
                                    QStringLiteral("_name_"), {}, {}, QStringLiteral("FOLDER"), QStringLiteral("ITEM"));
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    for (QTreeWidgetItemIterator it(tvCategory); *it; ++it) {
        (*it)->setExpanded(true);
        // Whether a node is a parent is known only once the whole list is loaded, so the colouring
        // follows in its own pass. Grey is only a hint: parents can still be selected, and
        // NodeStep keeps their path out of the box.
        if ((*it)->childCount() > 0)
            (*it)->setForeground(0, grey);
    }
    // No node at all is an empty tree, not a failure: OK then names the missing category.
    if (QTreeWidgetItem *first = tvCategory->topLevelItem(0)) {
        tvCategory->setCurrentItem(first);
        tvCategory->scrollToItem(first);
    }
    // Needed for the empty tree, where no node becomes current and the box could keep an old path.
    NodeStep();
}

void frmCaseCategoryBase::SelectCategory(const QString &sCategoryGUID)
{
    // Call this after LoadTree, which makes the first node current again. An empty id keeps that
    // selection.
    if (!sCategoryGUID.isEmpty())
        m_binder->TreeView_SelectItemByIDString(tvCategory, sCategoryGUID);
    NodeStep();
}

QString frmCaseCategoryBase::SelectedCategory() const
{
    const QTreeWidgetItem *item = tvCategory->currentItem();
    // The node stores a key, not the bare id, so the id is taken out of it. A selected parent
    // gives its id too; an empty CategoryText tells that no leaf is chosen.
    return item ? PcuDataCtrlHelper::GetIDStringFromKey(item->data(0, PcuDataCtrlHelper::KeyRole).toString()) : QString();
}

void frmCaseCategoryBase::NodeStep()
{
    const QTreeWidgetItem *item = tvCategory->currentItem();
    if (!item || item->childCount() > 0) {
        txtCategory->clear();
        return;
    }
    QStringList names;
    // Climbs from the leaf to the root and puts each name in front, so the list ends up root
    // first, as CategoryPath expects.
    for (const QTreeWidgetItem *node = item; node; node = node->parent())
        names.prepend(node->text(0));
    txtCategory->setText(CaseSettingRules::CategoryPath(names));
}

QString frmCaseCategoryBase::CategoryText() const
{
    return txtCategory->text();
}

void frmCaseCategoryBase::MoveOnEnter(std::initializer_list<QWidget *> cControls)
{
    for (QWidget *control : cControls)
        control->installEventFilter(this);
}

bool frmCaseCategoryBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Accepts the main and the keypad Enter. In the path box a key that yields a line feed
        // counts too, whatever its key code.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                           (watched == txtCategory && key->text() == QStringLiteral("\n"));
        if (enter) {
            focusNextChild();
            // The key is used up here, so neither the control nor its parents react to it. All
            // other events go on to the base class.
            return true;
        }
    }
    return frmCaseSettingBase::eventFilter(watched, event);
}
