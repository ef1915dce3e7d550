// SPDX-License-Identifier: GPL-3.0-or-later
// The manual quotes the program's own texts between 「 and 」: menu paths (their items joined by →),
// window titles, buttons, fields, list columns and messages, "…" standing for a part left out. Every
// such quote in the built help file must be a text the program shows: one of the literals of its
// sources, a caption of its configuration or skin, or a value its seed data writes. A renamed button
// or a menu item that went away thus fails here until the manual says what the program shows. The
// standard buttons of message boxes and file dialogs are those of Qt's Chinese translation. A menu
// path must also be one of the program's menus, and a window the manual opens one the program has.
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>
#include <QtHelp/QHelpEngineCore>
#include <QtHelp/QHelpLink>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

const QString kHelpName = QStringLiteral("鹭汀衡卷管理系统使用手册");
const QString kNamespace = QStringLiteral("cn.luting.pelk.manual");

// The text as a user reads it: no keyboard accelerator ("(&C)", "&"), no trailing "..." or colon,
// no surrounding blanks.
QString Normalised(QString text)
{
    static const QRegularExpression accelerator(QStringLiteral("[(（]&[A-Za-z0-9][)）]"));
    text.remove(accelerator);
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    text = text.trimmed();
    for (bool cut = true; cut;) {
        cut = false;
        for (const QString &tail : {QStringLiteral("..."), QStringLiteral("…"), QStringLiteral("："),
                                    QStringLiteral(":")}) {
            if (text.endsWith(tail)) {
                text.chop(tail.size());
                text = text.trimmed();
                cut = true;
            }
        }
    }
    return text;
}

// The texts the program carries, as the user reads them.
class ProgramTexts
{
public:
    void Add(const QString &literal)
    {
        if (literal.trimmed().isEmpty())
            return;
        m_raw.append(literal);
        m_exact.insert(Looked(literal));
        // A line of a longer text and a piece between placeholders are shown on their own too.
        static const QRegularExpression pieces(QStringLiteral("\\n|%\\d|%L\\d"));
        const QStringList parts = literal.split(pieces, Qt::SkipEmptyParts);
        if (parts.size() > 1) {
            for (const QString &part : parts)
                m_exact.insert(Looked(part));
        }
    }

    // Whether the program shows the quoted text: every item of a menu path, and of a text with parts
    // left out every part, in order, within one of the program's texts.
    bool Shows(const QString &quote) const
    {
        for (const QString &item : quote.split(QStringLiteral("→"))) {
            if (!ShowsItem(item.trimmed()))
                return false;
        }
        return true;
    }

    qsizetype Size() const { return m_raw.size(); }

    // Whether some one C++ source holds every item of the path: the file of the window that builds
    // the menu button and its items.
    bool OneFileHolds(const QStringList &items) const
    {
        return std::any_of(m_files.cbegin(), m_files.cend(), [&items](const QSet<QString> &file) {
            return std::all_of(items.cbegin(), items.cend(),
                               [&file](const QString &item) { return file.contains(Looked(item)); });
        });
    }

    // Whether the program gives a window this title: a literal on a line of its sources that sets a
    // title or caption, or a title or caption of its configuration.
    bool IsTitle(const QString &name) const { return m_titles.contains(Looked(name)); }

    // The literals of a C++ source: comments skipped, escapes undone.
    void ReadCpp(const QString &code)
    {
        const qsizetype n = code.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = code.at(i);
            if (c == u'/' && i + 1 < n && code.at(i + 1) == u'/') {
                i = code.indexOf(u'\n', i);
                if (i < 0)
                    return;
            } else if (c == u'/' && i + 1 < n && code.at(i + 1) == u'*') {
                i = code.indexOf(QLatin1String("*/"), i + 2);
                if (i < 0)
                    return;
                ++i;
            } else if (c == u'\'') {
                // A digit separator, or a character literal.
                if (i > 0 && code.at(i - 1).isLetterOrNumber() && code.at(i - 1) != u'u' && code.at(i - 1) != u'L' &&
                    code.at(i - 1) != u'U' && code.at(i - 1) != u'8')
                    continue;
                for (++i; i < n && code.at(i) != u'\''; ++i) {
                    if (code.at(i) == u'\\')
                        ++i;
                }
            } else if (c == u'"') {
                if (i > 0 && code.at(i - 1) == u'R') {
                    const qsizetype open = code.indexOf(u'(', i);
                    if (open < 0)
                        return;
                    const QString close = u')' + code.mid(i + 1, open - i - 1) + u'"';
                    const qsizetype end = code.indexOf(close, open);
                    if (end < 0)
                        return;
                    Add(code.mid(open + 1, end - open - 1));
                    i = end + close.size() - 1;
                    continue;
                }
                QString literal;
                for (++i; i < n && code.at(i) != u'"'; ++i) {
                    QChar d = code.at(i);
                    if (d == u'\\' && i + 1 < n) {
                        d = code.at(++i);
                        literal += d == u'n' ? QChar(u'\n') : d == u't' ? QChar(u'\t') : d;
                    } else {
                        literal += d;
                    }
                }
                Add(literal);
                if (TitleLine(code, i))
                    m_titles.insert(Looked(literal));
            }
        }
    }

    // The attribute values and texts of an XML file (configuration, skin, database functions).
    void ReadXml(const QByteArray &data)
    {
        QXmlStreamReader reader(data);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                const QXmlStreamAttributes attributes = reader.attributes();
                for (const QXmlStreamAttribute &attribute : attributes)
                    Add(attribute.value().toString());
                const QString name = attributes.value(QLatin1String("name")).toString();
                if (name == u"title" || name == u"caption")
                    m_titles.insert(Looked(attributes.value(QLatin1String("value")).toString()));
            } else if (reader.isCharacters()) {
                Add(reader.text().toString());
            }
        }
    }

    // The quoted values of SQL seed data.
    void ReadSql(const QString &sql)
    {
        const qsizetype n = sql.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (sql.at(i) == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
                i = sql.indexOf(u'\n', i);
                if (i < 0)
                    return;
            } else if (sql.at(i) == u'\'') {
                QString literal;
                for (++i; i < n; ++i) {
                    if (sql.at(i) == u'\'') {
                        if (i + 1 < n && sql.at(i + 1) == u'\'') {
                            literal += u'\'';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    literal += sql.at(i);
                }
                Add(literal);
            }
        }
    }

    // The standard buttons Qt's own Chinese translation gives the program's message boxes and file
    // dialogs, as the program loads it.
    void ReadQtTranslation()
    {
        QTranslator translator;
        if (!translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
        const std::pair<const char *, const char *> sources[] = {
            {"QPlatformTheme", "OK"},     {"QPlatformTheme", "Cancel"}, {"QPlatformTheme", "&Yes"},
            {"QPlatformTheme", "&No"},    {"QPlatformTheme", "Save"},   {"QPlatformTheme", "Open"},
            {"QFileDialog", "&Open"},     {"QFileDialog", "&Save"},
        };
        for (const auto &[context, source] : sources)
            Add(translator.translate(context, source));
    }

    // Every text of the program's source tree, its tests, benches and the manual itself left out.
    void ReadSources(const QString &root)
    {
        for (const char *folder : {"common", "dae", "database", "datacollections", "dbservice", "docutils", "engines",
                                   "host", "interface", "platform", "reports", "runtime", "tools", "usercontrols"}) {
            QDirIterator it(root + u'/' + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QStringList parts = QDir(root).relativeFilePath(path).split(u'/');
                if (parts.contains(QStringLiteral("tests")) || parts.contains(QStringLiteral("testsupport")))
                    continue;
                const QString suffix = QFileInfo(path).suffix().toLower();
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray data = file.readAll();
                if (suffix == u"cpp" || suffix == u"h") {
                    const qsizetype first = m_raw.size();
                    ReadCpp(QString::fromUtf8(data));
                    QSet<QString> file;
                    for (qsizetype i = first; i < m_raw.size(); ++i)
                        file.insert(Looked(m_raw.at(i)));
                    m_files.append(file);
                }
                else if (suffix == u"sql")
                    ReadSql(QString::fromUtf8(data));
                else if (suffix == u"xml" || suffix == u"cfg" || suffix == u"skn" || data.startsWith("<?xml"))
                    ReadXml(data);
            }
        }
    }

private:
    // Whether the line around position i names a title or caption.
    static bool TitleLine(const QString &code, qsizetype i)
    {
        const qsizetype start = code.lastIndexOf(u'\n', i) + 1;
        qsizetype end = code.indexOf(u'\n', i);
        if (end < 0)
            end = code.size();
        const QString line = code.mid(start, end - start);
        return line.contains(QLatin1String("title"), Qt::CaseInsensitive) ||
               line.contains(QLatin1String("caption"), Qt::CaseInsensitive);
    }

    bool ShowsItem(const QString &item) const
    {
        static const QRegularExpression leftOut(QStringLiteral("…+"));
        QStringList parts = item.split(leftOut, Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return false;
        if (parts.size() == 1 && !item.startsWith(u'…') && !item.endsWith(u'…'))
            return m_exact.contains(Looked(item));
        for (QString &part : parts)
            part = part.trimmed();
        // The parts in order within one text, a placeholder's place left out...
        for (const QString &text : m_raw) {
            qsizetype at = 0;
            bool all = true;
            for (const QString &part : parts) {
                at = text.indexOf(part, at);
                if (at < 0) {
                    all = false;
                    break;
                }
                at += part.size();
            }
            if (all)
                return true;
        }
        // ...or each part a whole text, a message put together around a name.
        return std::all_of(parts.cbegin(), parts.cend(),
                           [this](const QString &part) { return m_exact.contains(Looked(part)); });
    }

    // A text by its normalised form; one that is nothing but dots ("..." on a browse button) by itself.
    static QString Looked(const QString &text)
    {
        const QString normal = Normalised(text);
        return normal.isEmpty() ? text.trimmed() : normal;
    }

    QStringList m_raw;
    QSet<QString> m_exact;
    QList<QSet<QString>> m_files;
    QSet<QString> m_titles;
};

// The main window's menus as the program builds them: the menu bar (the table of mdiMain.cpp) and
// the side bar's groups (sidebar.xml), each caption with its items as the user reads them.
QMap<QString, QSet<QString>> MainMenus(const QString &root)
{
    QMap<QString, QSet<QString>> menus;
    QFile main(root + QStringLiteral("/host/windows/mdiMain.cpp"));
    if (main.open(QIODevice::ReadOnly)) {
        const QString code = QString::fromUtf8(main.readAll());
        static const QRegularExpression menu(QStringLiteral("\\{\"mnu\\w+\",\\s*u\"([^\"]+)\""));
        static const QRegularExpression item(QStringLiteral("\\{u\"([^\"]+)\",\\s*\"[\\w.]+\"\\}"));
        const QList<QRegularExpressionMatch> found = [&] {
            QList<QRegularExpressionMatch> all;
            for (auto it = menu.globalMatch(code); it.hasNext();)
                all.append(it.next());
            return all;
        }();
        for (qsizetype m = 0; m < found.size(); ++m) {
            const qsizetype from = found.at(m).capturedEnd();
            const qsizetype to = m + 1 < found.size() ? found.at(m + 1).capturedStart() : code.indexOf(u';', from);
            QSet<QString> &items = menus[Normalised(found.at(m).captured(1))];
            for (auto it = item.globalMatch(code.mid(from, to - from)); it.hasNext();)
                items.insert(Normalised(it.next().captured(1)));
        }
    }
    QFile side(root + QStringLiteral("/runtime/config/sidebar.xml"));
    if (side.open(QIODevice::ReadOnly)) {
        QMap<QString, QString> titles;
        QXmlStreamReader reader(&side);
        QString group;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            if (reader.name() == u"group")
                group = reader.attributes().value(QLatin1String("id")).toString();
            else if (reader.name() == u"option" && reader.attributes().value(QLatin1String("name")) == u"title")
                titles.insert(group, reader.attributes().value(QLatin1String("value")).toString());
        }
        static const QRegularExpression itemId(QStringLiteral("^(grp\\d+)_item\\d+$"));
        for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
            const QRegularExpressionMatch match = itemId.match(it.key());
            if (match.hasMatch() && titles.contains(match.captured(1)))
                menus[Normalised(titles.value(match.captured(1)))].insert(Normalised(it.value()));
        }
    }
    return menus;
}

// Whether a quoted path is one of the program's menus: a main menu or side-bar group and its item, or
// a window's own menu button and its items, built by one source file.
bool IsMenuPath(const QMap<QString, QSet<QString>> &menus, const ProgramTexts &texts, const QString &quote)
{
    QStringList items = quote.split(QStringLiteral("→"));
    for (QString &item : items)
        item = Normalised(item);
    if (items.size() < 2 || items.contains(QString()))
        return false;
    const auto menu = menus.constFind(items.first());
    return menu != menus.cend() ? items.size() == 2 && menu->contains(items.at(1)) : texts.OneFileHolds(items);
}

// The quotes of one page's HTML, entities and tags inside them undone.
QStringList Quotes(const QString &html)
{
    static const QRegularExpression quote(QStringLiteral("「([^」]*)」"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList found;
    for (auto it = quote.globalMatch(html); it.hasNext();) {
        QString text = it.next().captured(1);
        text.remove(tag);
        text.replace(QLatin1String("&gt;"), QStringLiteral(">"))
            .replace(QLatin1String("&lt;"), QStringLiteral("<"))
            .replace(QLatin1String("&quot;"), QStringLiteral("\""))
            .replace(QLatin1String("&nbsp;"), QStringLiteral(" "))
            .replace(QLatin1String("&amp;"), QStringLiteral("&"));
        found.append(text);
    }
    return found;
}

class ManualTexts : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        texts = new ProgramTexts;
        texts->ReadSources(QStringLiteral(PELK_SOURCE_DIR));
        texts->ReadQtTranslation();
        pages = new QMap<QString, QString>;
        images = new QSet<QString>;
        // The pages as the build put them into the help file, read through Qt's help engine.
        dir = new QTemporaryDir;
        const QString collection = dir->filePath(kHelpName + QStringLiteral(".qhc"));
        QFile::copy(QStringLiteral(PELK_HELP_DIR "/") + kHelpName + QStringLiteral(".qhc"), collection);
        QFile::copy(QStringLiteral(PELK_HELP_DIR "/") + kHelpName + QStringLiteral(".qch"),
                    dir->filePath(kHelpName + QStringLiteral(".qch")));
        engine = new QHelpEngineCore(collection);
        engine->setReadOnly(true);
        if (!engine->setupData())
            return;
        for (const QUrl &url : engine->files(kNamespace, QString(), QStringLiteral("html")))
            pages->insert(QFileInfo(url.path()).fileName(), QString::fromUtf8(engine->fileData(url)));
        for (const QUrl &url : engine->files(kNamespace, QString(), QStringLiteral("png"))) {
            if (!engine->fileData(url).isEmpty())
                images->insert(QFileInfo(url.path()).completeBaseName());
        }
    }

    static void TearDownTestSuite()
    {
        delete texts;
        delete pages;
        delete images;
        delete engine;
        delete dir;
    }

    static ProgramTexts *texts;
    static QMap<QString, QString> *pages;
    static QSet<QString> *images;
    static QTemporaryDir *dir;
    static QHelpEngineCore *engine;
};

ProgramTexts *ManualTexts::texts = nullptr;
QMap<QString, QString> *ManualTexts::pages = nullptr;
QSet<QString> *ManualTexts::images = nullptr;
QTemporaryDir *ManualTexts::dir = nullptr;
QHelpEngineCore *ManualTexts::engine = nullptr;

TEST_F(ManualTexts, EveryQuotedTextIsOneTheProgramShows)
{
    ASSERT_GE(pages->size(), 12) << "the help file's pages";
    ASSERT_GT(texts->Size(), 1000) << "the program's texts";
    qsizetype quotes = 0;
    QStringList unknown;
    for (auto page = pages->cbegin(); page != pages->cend(); ++page) {
        for (const QString &quote : Quotes(page.value())) {
            ++quotes;
            if (!texts->Shows(quote))
                unknown.append(page.key() + QStringLiteral(": 「") + quote + QStringLiteral("」"));
        }
    }
    EXPECT_GT(quotes, 300);
    EXPECT_TRUE(unknown.isEmpty()) << "quoted in the manual, not shown by the program:\n"
                                   << unknown.join(u'\n').toStdString();
}

// A quoted menu path leads where the manual says: one of the main window's menus or side-bar groups
// with that item, or else a window's own menu button, whose caption and items one source file of the
// program builds. A quoted window name, where a command is said to open it (打开「…」, 「…」窗口,
// 「…」对话框, 窗口「…」), is the title of a window of the program; a window no command opens is
// named only where the page says the program does not show it.
TEST_F(ManualTexts, EveryMenuPathAndWindowIsOneTheProgramHas)
{
    const QMap<QString, QSet<QString>> menus = MainMenus(QStringLiteral(PELK_SOURCE_DIR));
    ASSERT_TRUE(menus.value(QStringLiteral("帮助")).contains(QStringLiteral("帮助主题"))) << "the menu bar";
    ASSERT_TRUE(menus.value(QStringLiteral("日常工作")).contains(QStringLiteral("卷宗管理"))) << "the side bar";
    // Windows and panes the program has that no menu, bar, button or shortcut opens.
    const struct NotShown {
        const char *name;
        const char *why;
    } notShown[] = {
        {"导航图", "the command that shows it (ui.togglenavigation) is on no menu, bar or button"},
        {"系统功能", "a pane no command shows"},
        {"运行命令", "a pane no command shows"},
    };
    static const QRegularExpression opened(QStringLiteral("(打开|窗口)「([^」]*)」(?!页)|「([^」]*)」(?:窗口|对话框)"));
    qsizetype paths = 0;
    qsizetype windows = 0;
    QStringList wrong;
    for (auto page = pages->cbegin(); page != pages->cend(); ++page) {
        const QString &html = page.value();
        for (const QString &quote : Quotes(html)) {
            if (!quote.contains(QStringLiteral("→")))
                continue;
            ++paths;
            if (!IsMenuPath(menus, *texts, quote))
                wrong.append(page.key() + QStringLiteral(": no such menu path 「") + quote + QStringLiteral("」"));
        }
        for (auto it = opened.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString name = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
            ++windows;
            if (!texts->IsTitle(name))
                wrong.append(page.key() + QStringLiteral(": no window 「") + name + QStringLiteral("」"));
        }
        // Named in a sentence of the text, headings aside.
        static const QRegularExpression heading(QStringLiteral("<h\\d[^>]*>.*?</h\\d>"),
                                                QRegularExpression::DotMatchesEverythingOption);
        const QString text = QString(html).remove(heading);
        for (const NotShown &window : notShown) {
            const QString name = QString::fromUtf8(window.name);
            for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
                static const QRegularExpression stop(QStringLiteral("[。<>]"));
                const qsizetype start = text.lastIndexOf(stop, at) + 1;
                const qsizetype end = text.indexOf(stop, at);
                if (!text.mid(start, end - start).contains(QStringLiteral("不显示")))
                    wrong.append(page.key() + QStringLiteral(": names ") + name + QStringLiteral(" as if it opened (") +
                                 QLatin1String(window.why) + QStringLiteral(")"));
            }
        }
    }
    EXPECT_GT(paths, 20);
    EXPECT_GT(windows, 20);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The manual's pictures are the windows as the window tests grab them: every picture a page shows,
// and every one in its folder, is one scripts/manual-pictures makes from a grab, and the help file
// carries it.
TEST_F(ManualTexts, EveryPictureIsAWindowTestsGrab)
{
    QFile script(QStringLiteral(PELK_SOURCE_DIR "/scripts/manual-pictures"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly | QIODevice::Text));
    static const QRegularExpression row(QStringLiteral("^\\s+\"([a-z0-9]+)\\s+(\\S+\\.png)\"$"),
                                        QRegularExpression::MultilineOption);
    QSet<QString> made;
    for (auto it = row.globalMatch(QString::fromUtf8(script.readAll())); it.hasNext();)
        made.insert(it.next().captured(1));
    ASSERT_GT(made.size(), 10);

    static const QRegularExpression image(QStringLiteral("<img src=\"\\.\\./images/([^\"]+)\\.png\""));
    QSet<QString> shown;
    for (auto page = pages->cbegin(); page != pages->cend(); ++page) {
        for (auto it = image.globalMatch(page.value()); it.hasNext();) {
            const QString name = it.next().captured(1);
            shown.insert(name);
            EXPECT_TRUE(made.contains(name)) << page.key().toStdString() << ": " << name.toStdString();
        }
    }
    const QStringList folder = QDir(QStringLiteral(PELK_SOURCE_DIR "/help/images")).entryList({QStringLiteral("*.png")});
    for (const QString &file : folder)
        EXPECT_TRUE(made.contains(QFileInfo(file).completeBaseName())) << file.toStdString();
    for (const QString &name : made) {
        EXPECT_TRUE(shown.contains(name)) << "no page shows " << name.toStdString();
        EXPECT_TRUE(images->contains(name)) << "not in the help file: " << name.toStdString();
    }
}

// What the manual says of the help menu, the first run of pelkdb create, vantprep's login choices and
// the alert window: quoted on its page, and shown by the program; what it once said instead is not.
TEST_F(ManualTexts, FactsOnTheirPages)
{
    const struct Row {
        const char *what;
        const char *page;
        const char *quoted;
        const char *formerly;
    } rows[] = {
        {"help menu: contents", "01-start.html", "帮助 → 帮助主题", nullptr},
        {"help menu: index", "01-start.html", "帮助 → 帮助索引", nullptr},
        {"help menu: search", "01-start.html", "帮助 → 搜索帮助", nullptr},
        {"help menu: support", "01-start.html", "帮助 → 技术支持", nullptr},
        {"pelkdb create: login", "01-start.html", "管理员登录名：", "Administrator login id"},
        {"pelkdb create: password", "01-start.html", "管理员密码：", "Administrator password"},
        {"vantprep: password login", "11-admin.html", "使用 PostgreSQL 用户名和密码登录",
         "使用 SQL Server 用户验证方式登录"},
        {"vantprep: desktop login", "11-admin.html", "使用桌面用户的身份登录，无需用户名和密码",
         "使用 Windows 整合用户方式登录"},
        {"alert: delete", "08-schedule.html", "删除", "关闭提醒"},
        {"alert: again", "08-schedule.html", "继续提醒", "稍后提醒"},
        {"alert: when again", "08-schedule.html", "设定再次提醒时间：", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString quoted = QString::fromUtf8(row.quoted);
        ASSERT_TRUE(pages->contains(QLatin1String(row.page)));
        const QStringList quotes = Quotes(pages->value(QLatin1String(row.page)));
        EXPECT_TRUE(quotes.contains(quoted)) << row.page;
        EXPECT_TRUE(texts->Shows(quoted));
        if (row.formerly) {
            EXPECT_FALSE(texts->Shows(QString::fromUtf8(row.formerly)));
        }
    }
}

// What the manual says where it once promised what the program does not do: the former text is gone
// from its page and the page says what the program does.
TEST_F(ManualTexts, SaysWhatTheProgramDoesWhereItOnceSaidOtherwise)
{
    const struct Row {
        const char *what;
        const char *page;
        const char *formerly;
        const char *now;
    } rows[] = {
        {"log-on: unknown user", "01-start.html", "您输入的用户名不存在", "「输入的用户名或密码错误。」"},
        {"log-on: wrong password", "01-start.html", "你输入的密码不对", "「输入的用户名或密码错误。」"},
        {"messages: unknown user", "12-faq.html", "您输入的用户名不存在", "<td>输入的用户名或密码错误。</td>"},
        {"messages: wrong password", "12-faq.html", "你输入的密码不对", "<td>输入的用户名或密码错误。</td>"},
        {"department code", "02-firm.html", "去掉空格的大写字母", "代码（保存为大写字母，"},
        {"side bar groups", "03-desktop.html", "组标题旁的数字是组内项目的数量", "组标题和项目旁都不显示数字"},
        {"role rights window", "02-firm.html", "分两页", "其中只有一页「功能权限」"},
        {"schedule window", "08-schedule.html", "左边是两个月的月历和您的任务列表，右边是预约日程",
         "左边是预约日程，右边是月历"},
        {"messages: conflict query", "12-faq.html", "在新建卷宗助手的当事人页", "这个提示出现在「冲突查询」窗口中"},
        {"stopwatch left timing", "06-fees.html", "下次启动时", "您下次登录时程序说明"},
        {"what a log-on brings back", "01-start.html", "窗口和窗格的状态", "「小时计费」窗格每次登录时是关闭的"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(pages->contains(QLatin1String(row.page))) << row.page;
        const QString page = pages->value(QLatin1String(row.page));
        EXPECT_FALSE(page.contains(QString::fromUtf8(row.formerly))) << row.page;
        EXPECT_TRUE(page.contains(QString::fromUtf8(row.now))) << row.page;
    }
    // The one answer the program gives to either mistake.
    EXPECT_TRUE(texts->Shows(QStringLiteral("输入的用户名或密码错误。")));
}

// Each of the smaller windows has its section, which the help index finds by the window's name and
// which quotes that name as the window shows it.
TEST_F(ManualTexts, TheIndexFindsEverySmallWindowsSection)
{
    const struct Row {
        const char *keyword;
        const char *section;
        const char *shown; // the window's title, or the menu item, where not the keyword
    } rows[] = {
        {"诉讼费计算器", "calc", nullptr},
        {"选择头像", "portrait", nullptr},
        {"技术支持", "techsupport", "帮助 → 技术支持"},
        {"系统功能", "panes", nullptr},
        {"运行命令", "panes", nullptr},
        {"我的任务", "panes", nullptr},
        {"添加Email地址", "email", nullptr},
        {"指定打印机", "printer", nullptr},
        {"联系人列表", "contactlist", "类似姓名/名称的联系人清单"},
        {"选择添加到卷宗的文档", "adddocfile", nullptr},
        {"输入文档文件名", "docfilename", nullptr},
    };
    const QString page = pages->value(QStringLiteral("13-windows.html"));
    ASSERT_FALSE(page.isEmpty());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.keyword);
        const QString keyword = QString::fromUtf8(row.keyword);
        QStringList found;
        for (const QHelpLink &link : engine->documentsForKeyword(keyword))
            found.append(QFileInfo(link.url.path()).fileName() + u'#' + link.url.fragment());
        EXPECT_TRUE(found.contains(QStringLiteral("13-windows.html#") + QLatin1String(row.section))) << found.join(u' ').toStdString();
        const qsizetype at = page.indexOf(QStringLiteral("<a name=\"%1\">").arg(QLatin1String(row.section)));
        ASSERT_GE(at, 0);
        const qsizetype next = page.indexOf(QStringLiteral("<h2>"), at);
        const QString shown = row.shown ? QString::fromUtf8(row.shown) : keyword;
        EXPECT_TRUE(Quotes(page.mid(at, next < 0 ? -1 : next - at)).contains(shown));
        EXPECT_TRUE(texts->Shows(shown));
    }
}

// The check itself: a quote is found by its accelerator-free, colon-free form, by its parts around a
// left-out "…", and item by item along a menu path; a quote the program does not show is told.
TEST_F(ManualTexts, LookUp)
{
    const struct Row {
        const char *quote;
        bool shown;
    } rows[] = {
        {"帮助主题", true},                           // "帮助主题(&C)"
        {"系统 → 修改密码", true},                    // "修改密码(&P)..."
        {"系统 → 帮助索引", true},                    // each item on its own
        {"帮助 → 关闭提醒", false},
        {"该…已被其他用户修改，请重新读取后再保存。", true},
        {"已被其他用户修改…请重新读取后再保存", true},
        {"请重新读取后再保存…已被其他用户修改", false}, // parts out of order
        {"文件“……”已经存在。要替换它吗？", true},    // two texts around a name
        {"说明", true},                               // "说明（&D）："
        {"是", true},                                 // Qt's "&Yes", translated
        {"...", true},                                // a browse button
        {"。。。", false},
        {"稍后提醒", false},
        {"", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(texts->Shows(QString::fromUtf8(row.quote)), row.shown) << row.quote;
}

// The menu-path check itself: an item under its own menu, side-bar group or menu button, and not
// under another.
TEST_F(ManualTexts, MenuPathLookUp)
{
    const QMap<QString, QSet<QString>> menus = MainMenus(QStringLiteral(PELK_SOURCE_DIR));
    const struct Row {
        const char *path;
        bool menu;
    } rows[] = {
        {"系统 → 修改密码...", true},
        {"帮助 → 技术支持", true},
        {"系统 → 帮助索引", false},              // an item of 帮助
        {"日常工作 → 卷宗管理", true},           // the side bar
        {"系统管理 → 卷宗管理", false},
        {"统计与工具 → 收费计算器", true},
        {"组操作 → 新建组", true},               // a window's menu button
        {"代理协议 → 自动生成代理协议", true},
        {"组操作 → 自动生成代理协议", false},
        {"本所模板 → 委托协议", false},          // a tree's groups, no menu
        {"系统", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(IsMenuPath(menus, *texts, QString::fromUtf8(row.path)), row.menu) << row.path;
}

} // namespace
