// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmHelp.h"

#include "PelkLocalOnlyBrowser.h"

#include <QtCore/QFileInfo>
#include <QtGui/QDesktopServices>
#include <QtGui/QTextDocument>
#include <QtHelp/QHelpContentModel>
#include <QtHelp/QHelpContentWidget>
#include <QtHelp/QHelpEngine>
#include <QtHelp/QHelpIndexWidget>
#include <QtHelp/QHelpLink>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

const QString kHelpScheme = QStringLiteral("qthelp");

// The page view reads the manual's pages and pictures from the help collection; addresses of the web
// and mail open with the desktop, nothing else is followed. Every other resource is answered by the
// local-only rule, never left to the document, which would read file: and relative addresses itself.
class HelpBrowser : public pelk::LocalOnlyBrowser
{
public:
    HelpBrowser(QHelpEngine *engine, QWidget *parent)
        : pelk::LocalOnlyBrowser(parent)
        , m_engine(engine)
    {
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
            const QUrl url = source().resolved(link);
            if (url.scheme() == kHelpScheme) {
                const QUrl file = m_engine->findFile(url);
                if (!file.isValid() || m_engine->fileData(file).isEmpty())
                    return;
                setSource(file);
            } else if (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https") ||
                       url.scheme() == QStringLiteral("mailto")) {
                QDesktopServices::openUrl(url);
            }
        });
    }

    QVariant loadResource(int type, const QUrl &name) override
    {
        // A page's style sheet and pictures are read while the page is being set, before source()
        // names it: they are found beside the page being shown.
        const QUrl url = m_page.resolved(name);
        const QByteArray data = url.scheme() == kHelpScheme ? m_engine->fileData(url) : QByteArray();
        if (data.isEmpty())
            return pelk::LocalOnlyBrowser::loadResource(type, name);
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(data);
        return data;
    }

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override
    {
        m_page = source().resolved(name);
        QTextBrowser::doSetSource(name, type);
    }

private:
    QHelpEngine *m_engine;
    QUrl m_page;
};

} // namespace

frmHelp::frmHelp(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("鹭汀衡卷管理系统使用手册"));
    resize(1000, 700);
}

frmHelp::~frmHelp() = default;

bool frmHelp::Open(const QString &sCollectionFile, QString &sError)
{
    sError.clear();
    if (m_engine)
        return true;
    if (!QFileInfo(sCollectionFile).isFile()) {
        sError = QStringLiteral("找不到帮助文件：") + sCollectionFile;
        return false;
    }
    auto engine = std::make_unique<QHelpEngine>(sCollectionFile);
    // The installed collection may lie in a folder the user cannot write: it is only read.
    engine->setReadOnly(true);
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
        sError = QStringLiteral("无法打开帮助文件：") + sCollectionFile;
        return false;
    }
    m_engine = std::move(engine);
    m_namespace = m_engine->registeredDocumentations().constFirst();
    prvBuild();
    return true;
}

QString frmHelp::CollectionFile() const
{
    return m_engine ? m_engine->collectionFile() : QString();
}

void frmHelp::prvBuild()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splHelp"));
    m_tabs = new QTabWidget(splitter);
    m_tabs->setObjectName(QStringLiteral("tabPanes"));

    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("tvContents"));
    m_contentsPane = contents;
    m_tabs->addTab(contents, QStringLiteral("目录"));
    connect(contents, &QHelpContentWidget::linkActivated, this, [this](const QUrl &url) { ShowPage(url); });
    // One click opens a chapter or section too, as a table of contents is read.
    connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex &at) {
        if (const QHelpContentItem *item = m_engine->contentModel()->contentItemAt(at))
            ShowPage(item->url());
    });
    // The contents are read in a thread of their own once the collection is set up.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, contents, [contents] {
        contents->expandToDepth(0);
    });

    m_indexPane = new QWidget(m_tabs);
    m_indexPane->setObjectName(QStringLiteral("fraIndex"));
    auto *indexLayout = new QVBoxLayout(m_indexPane);
    indexLayout->addWidget(new QLabel(QStringLiteral("输入要查找的关键字："), m_indexPane));
    m_indexInput = new QLineEdit(m_indexPane);
    m_indexInput->setObjectName(QStringLiteral("txtIndex"));
    indexLayout->addWidget(m_indexInput);
    QHelpIndexWidget *index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("lvIndex"));
    indexLayout->addWidget(index);
    m_tabs->addTab(m_indexPane, QStringLiteral("索引"));
    connect(m_indexInput, &QLineEdit::textChanged, index, [index](const QString &text) { index->filterIndices(text); });
    connect(m_indexInput, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &link, const QString &) { ShowPage(link.url); });
    // A keyword on several pages opens the first: the manual names each keyword where it is explained first.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &links, const QString &) {
                if (!links.isEmpty())
                    ShowPage(links.constFirst().url);
            });

    m_searchPane = new QWidget(m_tabs);
    m_searchPane->setObjectName(QStringLiteral("fraSearch"));
    auto *searchLayout = new QVBoxLayout(m_searchPane);
    searchLayout->addWidget(new QLabel(QStringLiteral("输入要搜索的词语（以空格分开多个词语）："), m_searchPane));
    auto *searchRow = new QHBoxLayout;
    m_searchInput = new QLineEdit(m_searchPane);
    m_searchInput->setObjectName(QStringLiteral("txtSearch"));
    auto *searchButton = new QPushButton(QStringLiteral("搜索(&S)"), m_searchPane);
    searchButton->setObjectName(QStringLiteral("cmdSearch"));
    searchRow->addWidget(m_searchInput);
    searchRow->addWidget(searchButton);
    searchLayout->addLayout(searchRow);
    m_searchResults = new QListWidget(m_searchPane);
    m_searchResults->setObjectName(QStringLiteral("lvSearchResults"));
    searchLayout->addWidget(m_searchResults);
    m_tabs->addTab(m_searchPane, QStringLiteral("搜索"));
    connect(m_searchInput, &QLineEdit::returnPressed, this, &frmHelp::prvRunSearch);
    connect(searchButton, &QPushButton::clicked, this, &frmHelp::prvRunSearch);
    connect(m_searchResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { ShowPage(item->data(Qt::UserRole).toUrl()); });

    m_browser = new HelpBrowser(m_engine.get(), splitter);
    m_browser->setObjectName(QStringLiteral("txtPage"));
    // The manual's one style sheet, for every page: the page view's document keeps it across pages.
    const QUrl styleSheet(QStringLiteral("qthelp://%1/manual/style.css").arg(m_namespace));
    m_browser->document()->setDefaultStyleSheet(QString::fromUtf8(m_engine->fileData(styleSheet)));
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 720});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // The first page of the manual is its table of contents.
    const QList<QUrl> pages = m_engine->files(m_namespace, QString(), QStringLiteral("html"));
    for (const QUrl &page : pages) {
        if (page.path().endsWith(QStringLiteral("/index.html"))) {
            ShowPage(page);
            break;
        }
    }
}

void frmHelp::ShowPane(Pane pane)
{
    if (!m_tabs)
        return;
    switch (pane) {
    case Pane::Contents:
        m_tabs->setCurrentWidget(m_contentsPane);
        m_contentsPane->setFocus();
        break;
    case Pane::Index:
        m_tabs->setCurrentWidget(m_indexPane);
        m_indexInput->setFocus();
        m_indexInput->selectAll();
        break;
    case Pane::Search:
        m_tabs->setCurrentWidget(m_searchPane);
        m_searchInput->setFocus();
        m_searchInput->selectAll();
        break;
    }
}

frmHelp::Pane frmHelp::CurrentPane() const
{
    if (m_tabs && m_tabs->currentWidget() == m_indexPane)
        return Pane::Index;
    if (m_tabs && m_tabs->currentWidget() == m_searchPane)
        return Pane::Search;
    return Pane::Contents;
}

bool frmHelp::ShowPage(const QUrl &url)
{
    if (!m_engine || !m_browser)
        return false;
    QUrl file = m_engine->findFile(url);
    if (!file.isValid() || m_engine->fileData(file).isEmpty())
        return false;
    // A section is a place on its chapter's page: the page is scrolled to it.
    file.setFragment(url.fragment());
    m_browser->setSource(file, QTextDocument::HtmlResource);
    if (auto *contents = m_engine->contentWidget()) {
        // The contents mark the section shown, or its chapter when the section has no entry of its own.
        QModelIndex at = prvContentsEntry(file, QModelIndex());
        if (!at.isValid())
            at = contents->indexOf(file);
        if (at.isValid() && at != contents->currentIndex())
            contents->setCurrentIndex(at);
    }
    return true;
}

QModelIndex frmHelp::prvContentsEntry(const QUrl &page, const QModelIndex &parent) const
{
    QHelpContentModel *model = m_engine->contentModel();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex at = model->index(row, 0, parent);
        const QHelpContentItem *item = model->contentItemAt(at);
        if (item && item->url().path() == page.path() && item->url().fragment() == page.fragment())
            return at;
        const QModelIndex inner = prvContentsEntry(page, at);
        if (inner.isValid())
            return inner;
    }
    return QModelIndex();
}

QUrl frmHelp::CurrentPage() const
{
    return m_browser ? m_browser->source() : QUrl();
}

QList<frmHelp::Hit> frmHelp::Search(const QString &sQuery) const
{
    // Chinese text has no spaces between its words, so the pages' text is searched for each word as it
    // is written rather than through an index of space-parted words.
    QList<Hit> hits;
    const QStringList words = sQuery.split(u' ', Qt::SkipEmptyParts);
    if (!m_engine || words.isEmpty())
        return hits;
    QList<QUrl> pages = m_engine->files(m_namespace, QString(), QStringLiteral("html"));
    // The pages' names begin with their chapter's number.
    std::sort(pages.begin(), pages.end(), [](const QUrl &a, const QUrl &b) { return a.path() < b.path(); });
    for (const QUrl &page : pages) {
        QTextDocument document;
        document.setHtml(QString::fromUtf8(m_engine->fileData(page)));
        const QString text = document.toPlainText();
        bool all = true;
        for (const QString &word : words)
            all = all && text.contains(word, Qt::CaseInsensitive);
        if (all)
            hits.append({document.metaInformation(QTextDocument::DocumentTitle), page});
    }
    return hits;
}

void frmHelp::prvRunSearch()
{
    m_searchResults->clear();
    const QList<Hit> hits = Search(m_searchInput->text().simplified());
    for (const Hit &hit : hits) {
        auto *item = new QListWidgetItem(hit.title, m_searchResults);
        item->setData(Qt::UserRole, hit.url);
    }
    if (hits.isEmpty()) {
        auto *item = new QListWidgetItem(QStringLiteral("没有找到含有这些词语的页面。"), m_searchResults);
        item->setFlags(Qt::NoItemFlags);
    } else {
        m_searchResults->setCurrentRow(0);
    }
}
