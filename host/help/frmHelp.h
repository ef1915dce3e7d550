// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <memory>

class QHelpEngine;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

// The user's manual in the program's own help window: the help collection's contents, its keyword
// index and a search over its pages beside the page shown. One window serves the three help commands;
// each brings it up at its pane.
class frmHelp : public QWidget
{
    Q_OBJECT

public:
    enum class Pane { Contents, Index, Search };

    explicit frmHelp(QWidget *parent = nullptr);
    ~frmHelp() override;

    // Opens the help collection file; false with the reason in sError when it cannot be read or holds
    // no manual, and the window then shows nothing.
    bool Open(const QString &sCollectionFile, QString &sError);
    // The collection file open, empty before Open succeeded.
    QString CollectionFile() const;

    // Brings the given pane to the front and the input of the index or search pane into focus.
    void ShowPane(Pane pane);
    Pane CurrentPane() const;

    // Shows a page of the manual (a qthelp address); false when the collection has no such page.
    bool ShowPage(const QUrl &url);
    QUrl CurrentPage() const;

    // The pages whose text holds every word of sQuery (words parted by spaces), as the search pane
    // lists them: title and address, in the order of the contents.
    struct Hit
    {
        QString title;
        QUrl url;
    };
    QList<Hit> Search(const QString &sQuery) const;

private:
    void prvBuild();
    void prvRunSearch();
    // The contents entry under parent that names the page at its place (path and fragment), if any.
    QModelIndex prvContentsEntry(const QUrl &page, const QModelIndex &parent) const;

    std::unique_ptr<QHelpEngine> m_engine;
    QString m_namespace;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_indexInput = nullptr;
    QLineEdit *m_searchInput = nullptr;
    QListWidget *m_searchResults = nullptr;
    QTextBrowser *m_browser = nullptr;
    QWidget *m_contentsPane = nullptr;
    QWidget *m_indexPane = nullptr;
    QWidget *m_searchPane = nullptr;
};
