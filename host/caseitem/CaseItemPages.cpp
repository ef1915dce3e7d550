// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseItemPages.h"

#include "CaseContactPage.h"
#include "CaseDocPage.h"
#include "CaseGeneralPage.h"
#include "CaseTaskPage.h"
#include "CaseItemTabPage.h"
#include "frmCHLCaseItem.h"

#include "PucContactList.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucMenuButton.h"

#include "PelkError.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>

#include <span>

namespace {

struct Column
{
    const char16_t *field;
    const char16_t *caption;
    int width; // 0: hidden
};

QString columnDefinition(std::span<const Column> columns)
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const Column &column : columns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        const bool shown = column.width > 0;
        col.setAttribute(QStringLiteral("field"), QString::fromUtf16(column.field));
        col.setAttribute(QStringLiteral("caption"), QString::fromUtf16(column.caption));
        col.setAttribute(QStringLiteral("capalign"), QStringLiteral("c"));
        col.setAttribute(QStringLiteral("align"), QStringLiteral("l"));
        col.setAttribute(QStringLiteral("width"), QString::number(shown ? column.width : 4));
        for (const char *flag : {"visible", "resizable", "sortable"})
            col.setAttribute(QString::fromLatin1(flag), shown ? QStringLiteral("1") : QStringLiteral("0"));
        for (const char *flag : {"selectable", "removable", "editable"})
            col.setAttribute(QString::fromLatin1(flag), QStringLiteral("0"));
    }
    return doc.documentElement().xml();
}

constexpr Column kTransColumns[] = {
    {u"_guid_", u"", 0},         {u"_pguid_", u"", 0},           {u"trans_date", u"日\u3000期", 100},
    {u"trans_desc", u"摘\u3000\u3000要", 220}, {u"recvable_amt", u"应\u3000收", 90}, {u"recv_amt", u"实\u3000收", 90},
    {u"payable_amt", u"应\u3000付", 90}, {u"pay_amt", u"实\u3000付", 90},
};

QPushButton *plainButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A button that changes nothing (view, print): it stays enabled whatever the rights say.
template <class Button>
Button *viewOnly(Button *button)
{
    button->setProperty("CaseViewOnly", true);
    return button;
}

// An action with a menu: one push button that drops the menu (the tab fills it).
PucMenuButton *menuButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new PucMenuButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Gives every child widget its own full rectangle, shown or hidden: views that take turns in one place.
class SharedRect : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

// Gives the hidden pages of a tab strip the size of the page shown, so that every list on them has
// the shown page's size.
class PageSizeFollower : public QObject
{
public:
    explicit PageSizeFollower(QTabWidget *tab)
        : QObject(tab)
        , m_tab(tab)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_tab->currentWidget()) {
            const QRect shown = m_tab->currentWidget()->geometry();
            for (int i = 0; i < m_tab->count(); ++i) {
                QWidget *page = m_tab->widget(i);
                if (page == watched)
                    continue;
                page->setGeometry(shown);
                // A page never shown has no active layout yet: its list is placed here.
                for (QWidget *list : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    list->setGeometry(QRect(QPoint(0, 0), shown.size()));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTabWidget *m_tab;
};

// A list loads its data or throws the list's error; the not-shared text only without the view right
// (a case without rows gives an empty text too).
void loadList(PucListControl *list, const QString &sData, const QString &sNotShared, bool bShared)
{
    list->SetEmptyText(bShared ? QString() : sNotShared);
    if (!list->LoadData(sData.isEmpty() ? QStringLiteral("<data/>") : sData))
        list->RaiseLastError();
}

// ---------------------------------------------------------------------------------------------
// Finance: four lists on the inner tab strip, each of the size of the page shown.
class TransPage : public CaseItemTabPage
{
public:
    TransPage()
    {
        tabTrans = new QTabWidget(this);
        tabTrans->setObjectName(QStringLiteral("tabTrans"));
        static const char *const captions[] = {"按时间排列", "应收统计", "应付统计", "往来记录表格"};
        auto *follower = new PageSizeFollower(tabTrans);
        for (int i = 0; i < 4; ++i) {
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("picTrans%1").arg(i));
            auto *layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *list = new PucDataList(page);
            list->setObjectName(QStringLiteral("pdlTrans%1").arg(i));
            list->InitializeList(columnDefinition(kTransColumns), QStringLiteral("_guid_"));
            layout->addWidget(list);
            page->installEventFilter(follower);
            pdlTrans[i] = list;
            tabTrans->addTab(page, QString::fromUtf8(captions[i]));
        }
        SetPageContent(tabTrans, {menuButton(this, "cmdAddTransPush", QStringLiteral("添加项目")),
                                  plainButton(this, "cmdEditTrans", QStringLiteral("修改项目")),
                                  plainButton(this, "cmdDelTrans", QStringLiteral("删除项目")),
                                  viewOnly(menuButton(this, "cmdPrintTransPush", QStringLiteral("财务打印")))});
    }

    void LoadTab(const QString &sData) override
    {
        for (int i = 0; i < 4; ++i) {
            QString block;
            if (!sData.isEmpty())
                block = blockXml(sData, QStringLiteral("trans%1").arg(i + 1));
            loadList(pdlTrans[i], block, QStringLiteral("财务未共享"), m_window && m_window->TabViewRight(5));
        }
    }
    // The row is selected in each of the four lists.
    void SelectRow(const QString &sKey) override
    {
        for (PucDataList *list : pdlTrans)
            list->SelectDataItem(sKey);
    }
    QString FocusedRowKey() const override
    {
        QString key;
        pdlTrans[tabTrans->currentIndex() < 0 ? 0 : tabTrans->currentIndex()]->GetFocusedDataItemKey(key);
        return key;
    }
    void ApplyTabSkin(IPelkSkin *cSkin) override
    {
        for (PucDataList *list : pdlTrans)
            list->ApplySkin(cSkin);
    }
    QTabWidget *InnerTabStrip() const override { return tabTrans; }

private:
    // The data block of a dataset XML as a data XML of its own.
    static QString blockXml(const QString &sDataset, const QString &sBlock)
    {
        pelk::xml::Document doc;
        if (!doc.loadXml(sDataset))
            throw pelk::Error(pelk::ErrorNumber::XmlDom, QStringLiteral("财务数据格式错误。"));
        for (const pelk::xml::Node &data : doc.documentElement().selectNodes(QStringLiteral("//data"))) {
            if (data.attribute(QStringLiteral("guid")).compare(sBlock, Qt::CaseInsensitive) == 0)
                return data.xml();
        }
        return QStringLiteral("<data/>");
    }

    QTabWidget *tabTrans;
    PucDataList *pdlTrans[4];
};

// ---------------------------------------------------------------------------------------------
// Reference materials: the tree and the preview, whose text and web views share one rectangle
// below the title.
class MaterialPage : public CaseItemTabPage
{
public:
    MaterialPage()
    {
        splMaterial = new QSplitter(Qt::Horizontal, this);
        splMaterial->setObjectName(QStringLiteral("splMaterial"));
        tvMaterial = new QTreeWidget(splMaterial);
        tvMaterial->setObjectName(QStringLiteral("tvMaterial"));
        tvMaterial->setHeaderHidden(true);
        picPreview = new QWidget(splMaterial);
        picPreview->setObjectName(QStringLiteral("picPreview"));
        picPreview->setProperty("ControlType", QStringLiteral("PictureBox"));
        auto *preview = new QVBoxLayout(picPreview);
        preview->setContentsMargins(0, 2, 0, 0);
        preview->setSpacing(2);
        txtMaterialTitle = new QLineEdit(picPreview);
        txtMaterialTitle->setObjectName(QStringLiteral("txtMaterialTitle"));
        txtMaterialTitle->setReadOnly(true);
        txtMaterialTitle->setFrame(false);
        stkPreview = new SharedRect(picPreview);
        stkPreview->setObjectName(QStringLiteral("stkPreview"));
        webMaterialPreview = new QTextBrowser(stkPreview);
        webMaterialPreview->setObjectName(QStringLiteral("webMaterialPreview"));
        webMaterialPreview->setOpenLinks(false);
        txtMaterialPerview = new QPlainTextEdit(stkPreview);
        txtMaterialPerview->setObjectName(QStringLiteral("txtMaterialPerview"));
        txtMaterialPerview->setReadOnly(true);
        preview->addWidget(txtMaterialTitle);
        preview->addWidget(stkPreview, 1);
        // The design split: tree 3360, preview 6690 twips.
        splMaterial->setSizes({224, 446});
        splMaterial->setChildrenCollapsible(false);
        QObject::connect(tvMaterial, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });
        SetPageContent(splMaterial, {menuButton(this, "cmdAddMaterialPush", QStringLiteral("添加资料")),
                                     plainButton(this, "cmdEditMaterial", QStringLiteral("修改资料")),
                                     plainButton(this, "cmdDelMaterial", QStringLiteral("删除资料")),
                                     viewOnly(plainButton(this, "cmdViewMaterial", QStringLiteral("打开资料")))});
    }

    void LoadTab(const QString &sData) override
    {
        const QSignalBlocker quiet(tvMaterial);
        tvMaterial->clear();
        for (const auto &row : CaseItemXml::Rows(sData)) {
            auto *node = new QTreeWidgetItem(tvMaterial);
            QString title = row.value(QStringLiteral("title"));
            if (title.isEmpty())
                title = row.value(QStringLiteral("ref_title"));
            node->setText(0, title);
            node->setData(0, Qt::UserRole, row.value(QStringLiteral("_guid_")));
            node->setData(0, Qt::UserRole + 1, row.value(QStringLiteral("ref_desc")));
        }
        ShowSelected();
    }
    QString FocusedRowKey() const override
    {
        const QTreeWidgetItem *node = tvMaterial->currentItem();
        return node ? node->data(0, Qt::UserRole).toString() : QString();
    }
    // Selects the node and shows its material.
    void SelectRow(const QString &sKey) override
    {
        if (!sKey.isEmpty()) {
            for (QTreeWidgetItemIterator it(tvMaterial); *it; ++it) {
                if ((*it)->data(0, Qt::UserRole).toString() == sKey) {
                    const QSignalBlocker quiet(tvMaterial);
                    tvMaterial->setCurrentItem(*it);
                    break;
                }
            }
        }
        ShowSelected();
    }
    bool HasRow(const QString &sKey) override
    {
        for (QTreeWidgetItemIterator it(tvMaterial); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == sKey)
                return true;
        }
        return false;
    }
    void FollowContainerColors() override
    {
        QPalette p = txtMaterialTitle->palette();
        p.setColor(QPalette::Base, picPreview->palette().color(QPalette::Window));
        txtMaterialTitle->setPalette(p);
    }

private:
    void ShowSelected()
    {
        const QTreeWidgetItem *node = tvMaterial->currentItem();
        txtMaterialTitle->setText(node ? node->text(0) : QString());
        txtMaterialPerview->setPlainText(node ? node->data(0, Qt::UserRole + 1).toString() : QString());
        // The text view shows the material; the web view stays on its blank page.
        webMaterialPreview->hide();
        txtMaterialPerview->show();
    }

    QSplitter *splMaterial;
    QTreeWidget *tvMaterial;
    QWidget *picPreview;
    QLineEdit *txtMaterialTitle;
    QWidget *stkPreview;
    QTextBrowser *webMaterialPreview;
    QPlainTextEdit *txtMaterialPerview;
};

} // namespace

namespace CaseItemPages {

CaseItemTabPage *Create(int nTab)
{
    switch (nTab) {
    case 2:
        return new CaseContactPage;
    case 3:
        return new CaseTaskPage;
    case 4:
        return new CaseDocPage;
    case 5:
        return new TransPage;
    case 6:
        return new MaterialPage;
    default:
        return new CaseGeneralPage;
    }
}

} // namespace CaseItemPages
