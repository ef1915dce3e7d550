// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' first paint on a firm at scale: each window opened by its command on a host logged on
// as the firm's first lawyer (with the default skin, the administrators' function rights and the
// case rights of the firm), from the command to the end of the window's first paint at 1280 x 800,
// against a bare Qt window of the same size showing the same rows: every list and tree of the
// opened window copied as text into a QStandardItemModel each (with its column captions; a list the
// first paint shows without rows as well), shown in one QTreeView each with the rows the window's
// tree shows open opened (in a QTabWidget where the window has tabs). The case window is also measured with each of its six tabs
// shown in turn, against the bare window's tabs shown in turn. The schedule's day grid is drawn by the
// agenda, no item view: it is measured once more against a bare window that also holds the grid's
// half-hour rows in a QTableWidget (the shown days as columns, the hour captions as row headers, each
// timed item's subject in the row of its start, scrolled to the first row the agenda shows). The
// contact management window paints its list's first rows and reads the whole list after that paint:
// it is measured to its first paint and again until the whole list is in place and painted, both
// against the bare window holding the whole list; the whole list once more against the own list's
// statement run by the bare sqlite3 or libpq API, its rows taken as texts, followed by that bare window.
// Each window is opened six times before it is measured, as a workstation that has been at work.
// Every case is measured once more against the plain-widget limit, the least a user can feel: the
// reads the window's sixth open ran, run again by the bare sqlite3 or libpq API, then the texts that
// open showed (its first paint, its whole list or its tabs, as measured) in a QStandardItemModel in
// a QTableView per list (a tree in a QTreeView), a QLineEdit per form field, to the first paint.
#include "BenchCases.h"
#include "ScaleBenchCalls.h"
#include "ScaleFirm.h"

#include "PelkAgenda.h"

#include "HostCaseItemWindows.h"
#include "HostCommandRunner.h"
#include "HostImageList.h"
#include "HostMduPelk.h"
#include "HostMgmtWindows.h"
#include "HostRegistries.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"
#include "frmCHLContactMgmt.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"
#include "mduPelk.h"

#include "DbConnection.h"
#include "DbStatement.h"
#include "EngineRows.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionResult.h"
#include "SeededFirmDatabase.h"

#include "PelkError.h"
#include "SqliteFunctions.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace pelk::bench {

namespace {

constexpr double kTarget = 3.0;
const QSize kFullSize(1280, 800);
// The seeded firm's root group of courts, procuratorates and police.
const QString kGjfRoot = QStringLiteral("{675AC20A-BD26-47C9-A7A3-3512145E0152}");
// The seeded firm's root group of materials, above its books, e-documents and web links.
const QString kMatRoot = QStringLiteral("{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}");

// Runs the events until a paint in the top-level window named has been delivered (a window its
// children cover whole gets none itself) while the window is ready (when asked); the rest of it paints
// in the same pass, which has ended when the events return. False after ten seconds.
class PaintWait final : public QObject
{
public:
    explicit PaintWait(QString sName, std::function<bool(QWidget &)> cReady = {})
        : m_name(std::move(sName)), m_ready(std::move(cReady))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWait() override { qApp->removeEventFilter(this); }

    bool wait()
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_painted && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents);
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (window->objectName() == m_name && (!m_ready || m_ready(*window)))
                m_painted = true;
        }
        return false;
    }

private:
    QString m_name;
    std::function<bool(QWidget &)> m_ready;
    bool m_painted = false;
};

// Whether a window shows what it reads at its open whole: the contact management window may still
// wait for the rest of its own list.
bool wholeListIn(QWidget &window)
{
    const auto *contacts = qobject_cast<const frmCHLContactMgmt *>(&window);
    return !contacts || !contacts->WholeListPending();
}

// A copied row the window's tree shows open.
constexpr int kOpenRole = Qt::UserRole + 1;

// The text of one model's rows (and their children), as the bare window shows them; the rows the
// window's tree shows open are marked so.
void copyRows(const QAbstractItemModel &from, const QModelIndex &parent, QStandardItemModel &to,
              QStandardItem *toParent, const QTreeView *tree)
{
    const int columns = from.columnCount(parent);
    for (int r = 0; r < from.rowCount(parent); ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c)
            items << new QStandardItem(from.index(r, c, parent).data(Qt::DisplayRole).toString());
        if (toParent)
            toParent->appendRow(items);
        else
            to.appendRow(items);
        const QModelIndex row = from.index(r, 0, parent);
        if (!items.isEmpty() && from.hasChildren(row)) {
            items.front()->setData(tree && tree->isExpanded(row), kOpenRole);
            copyRows(from, row, to, items.front(), tree);
        }
    }
}

// The copied rows marked open, opened in the bare window's view.
void openRows(QTreeView &view, const QStandardItemModel &model, const QModelIndex &parent)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex row = model.index(r, 0, parent);
        if (row.data(kOpenRole).toBool()) {
            view.expand(row);
            openRows(view, model, row);
        }
    }
}

// A time grid the window draws itself, as a table would show it.
struct Grid
{
    QStringList columns;
    QStringList rows;
    // Row, column and text of each timed item.
    std::vector<std::tuple<int, int, QString>> cells;
    int firstRow = 0;
};

// What a window shows, copied: one model per list or tree, grouped by the tab that holds it.
struct Shown
{
    std::vector<std::vector<std::unique_ptr<QStandardItemModel>>> pages; // one page when the window has no tabs
    // The texts of each page's form fields (line edits, drop-downs, spin boxes, text boxes).
    std::vector<QStringList> fields;
    qint64 rows = 0;
    std::vector<Grid> grids;
};

void copyGrids(QWidget &window, Shown &shown)
{
    for (const PelkAgenda *agenda : window.findChildren<PelkAgenda *>()) {
        const PelkAgendaLayout &layout = agenda->Layout();
        if (!agenda->isVisible() || layout.IsMonth())
            continue;
        Grid grid;
        grid.firstRow = layout.FirstSlot();
        for (qint32 slot = 0; slot < PelkAgendaLayout::kSlotsPerDay; ++slot) {
            const qint32 minutes = slot * PelkAgendaLayout::kSlotMinutes;
            grid.rows << (minutes % 60 == 0 ? QTime(minutes / 60, 0).toString(QStringLiteral("HH:mm")) : QString());
        }
        for (const PelkAgendaLayout::DayColumn &day : layout.Days()) {
            const int column = int(grid.columns.size());
            grid.columns << day.sCaption;
            for (const qint32 id : agenda->Model().ShownItems(day.dtDay)) {
                const auto item = agenda->Model().ItemById(id);
                if (item && !item->bAllDay && item->dtStart.date() == day.dtDay)
                    grid.cells.emplace_back(PelkAgendaLayout::SlotOf(item->dtStart.time()), column, item->sSubject);
            }
        }
        shown.grids.push_back(std::move(grid));
    }
}

Shown copyShown(QWidget &window)
{
    Shown shown;
    QTabWidget *tabs = window.findChild<QTabWidget *>();
    const int pages = tabs ? tabs->count() : 1;
    shown.pages.resize(std::size_t(pages));
    // A model two views show (a list with a frozen column, say) is one list of rows.
    QSet<const QAbstractItemModel *> copied;
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        // A list with no rows yet counts when the first paint shows it, with its column captions.
        if (!view->model() || qobject_cast<QHeaderView *>(view) || copied.contains(view->model()) ||
            (view->model()->rowCount() == 0 && !view->isVisible()))
            continue;
        copied.insert(view->model());
        int page = 0;
        for (int p = 0; tabs && p < tabs->count(); ++p) {
            if (tabs->widget(p)->isAncestorOf(view))
                page = p;
        }
        auto model = std::make_unique<QStandardItemModel>();
        const auto *tree = qobject_cast<const QTreeView *>(view);
        copyRows(*view->model(), {}, *model, nullptr, tree);
        QStringList captions;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            captions << view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        model->setHorizontalHeaderLabels(captions);
        model->setProperty("headerHidden", tree ? tree->isHeaderHidden() : !qobject_cast<const QTableView *>(view));
        shown.rows += model->rowCount();
        shown.pages[std::size_t(page)].push_back(std::move(model));
    }
    shown.fields.resize(std::size_t(pages));
    for (QWidget *w : window.findChildren<QWidget *>()) {
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A drop-down's or a spin box's own edit is that field.
            if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                continue;
            text = edit->text();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            text = combo->currentText();
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            text = spin->text();
        } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            text = rich->toPlainText();
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            text = plain->toPlainText();
        } else {
            continue;
        }
        int page = -1;
        for (int p = 0; tabs && p < tabs->count(); ++p) {
            if (tabs->widget(p)->isAncestorOf(w))
                page = p;
        }
        QWidget *holder = page >= 0 ? tabs->widget(page) : &window;
        if (w->isVisibleTo(holder))
            shown.fields[std::size_t(std::max(page, 0))] << text;
    }
    copyGrids(window, shown);
    return shown;
}

// The shown time grids as plain tables in the window's layout, each with the row it is scrolled to.
std::vector<std::pair<QTableWidget *, int>> addGridTables(QWidget &window, QVBoxLayout &layout,
                                                         const std::vector<Grid> &grids)
{
    std::vector<std::pair<QTableWidget *, int>> tables;
    for (const Grid &grid : grids) {
        auto *table = new QTableWidget(int(grid.rows.size()), int(grid.columns.size()), &window);
        table->setHorizontalHeaderLabels(grid.columns);
        table->setVerticalHeaderLabels(grid.rows);
        for (const auto &[row, column, text] : grid.cells)
            table->setItem(row, column, new QTableWidgetItem(text));
        layout.addWidget(table);
        tables.emplace_back(table, grid.firstRow);
    }
    return tables;
}

// A bare or plain window with its pages, at the window's size, shown to its first paint.
void showToFirstPaint(QWidget &window, QVBoxLayout &layout, QTabWidget *tabs,
                      const std::vector<std::pair<QTableWidget *, int>> &tables)
{
    if (tabs)
        layout.addWidget(tabs);
    window.resize(kFullSize);
    PaintWait painted(window.objectName());
    window.show();
    // Scrolled once shown, when the tables know their height, and before their first paint.
    for (const auto &[table, row] : tables)
        table->verticalScrollBar()->setValue(row);
    painted.wait();
}

// The bare window: the shown models in plain tree views, a page each, at the window's size (with the
// time grids as tables when bGrids); shown to its first paint, then each further page shown to its
// paint when bAllPages.
void showBare(const Shown &shown, bool bAllPages, bool bGrids = false)
{
    QWidget window;
    window.setObjectName(QStringLiteral("bareWindow"));
    auto *layout = new QVBoxLayout(&window);
    const std::vector<std::pair<QTableWidget *, int>> tables =
        bGrids ? addGridTables(window, *layout, shown.grids) : std::vector<std::pair<QTableWidget *, int>>();
    QTabWidget *tabs = shown.pages.size() > 1 ? new QTabWidget(&window) : nullptr;
    for (const auto &page : shown.pages) {
        QWidget *holder = tabs ? new QWidget : &window;
        QVBoxLayout *pageLayout = tabs ? new QVBoxLayout(holder) : layout;
        for (const auto &model : page) {
            auto *view = new QTreeView(holder);
            view->setModel(model.get());
            view->setHeaderHidden(model->property("headerHidden").toBool());
            openRows(*view, *model, {});
            pageLayout->addWidget(view);
        }
        if (tabs)
            tabs->addTab(holder, QStringLiteral("页"));
    }
    showToFirstPaint(window, *layout, tabs, tables);
    for (int p = 1; bAllPages && tabs && p < tabs->count(); ++p) {
        tabs->setCurrentIndex(p);
        QApplication::processEvents();
    }
}

// The reads a window ran, as the engine ran them, by the bare sqlite3 or libpq API on one connection
// of its own (SQLite with the page cache the program's connection keeps): each statement prepared
// once, every row's cells fetched as texts.
class RawReads
{
public:
    RawReads(const ScaleFirmDatabase &db, const std::vector<db::Statement> &cReads) : m_backend(db.backend())
    {
        if (m_backend == Backend::Sqlite) {
            m_sqlite = std::make_unique<RawSqlite>(db.sqliteFile());
            db::detail::registerSqlFunctions(m_sqlite->handle());
            m_sqlite->exec("PRAGMA cache_size = -65536");
        } else {
            m_pg = std::make_unique<RawPg>(db.conninfo());
            m_pg->exec("SET jit = off");
        }
        for (const db::Statement &read : cReads) {
            Read r;
            for (const QVariant &value : read.values)
                r.values.push_back(value);
            if (m_sqlite) {
                // SQLite numbers "?N" markers by N, "$N" ones by where they first stand.
                r.sqlite = m_sqlite->prepare(
                    QString(read.text)
                        .replace(QRegularExpression(QStringLiteral("\\$(\\d+)")), QStringLiteral("?\\1"))
                        .toUtf8());
            } else {
                r.name = "r" + QByteArray::number(qsizetype(m_reads.size()));
                m_pg->prepare(r.name, read.text.toUtf8(), 0);
                for (const QVariant &value : read.values)
                    r.texts << (value.isNull() ? QByteArray() : value.toString().toUtf8());
            }
            m_reads.push_back(std::move(r));
        }
    }
    ~RawReads()
    {
        for (const Read &r : m_reads)
            sqlite3_finalize(r.sqlite);
    }
    RawReads(const RawReads &) = delete;
    RawReads &operator=(const RawReads &) = delete;

    qsizetype count() const { return qsizetype(m_reads.size()); }

    // Runs every read; the rows read in all.
    qint64 run()
    {
        qint64 rows = 0;
        std::vector<QStringList> kept;
        for (const Read &r : m_reads) {
            if (m_sqlite) {
                for (std::size_t i = 0; i < r.values.size(); ++i) {
                    const QVariant &value = r.values[i];
                    const int at = int(i + 1);
                    if (value.isNull()) {
                        sqlite3_bind_null(r.sqlite, at);
                    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                               value.typeId() == QMetaType::Bool) {
                        sqlite3_bind_int64(r.sqlite, at, value.toLongLong());
                    } else if (value.typeId() == QMetaType::Double) {
                        sqlite3_bind_double(r.sqlite, at, value.toDouble());
                    } else {
                        const QByteArray text = value.toString().toUtf8();
                        sqlite3_bind_text(r.sqlite, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    }
                }
                while (sqlite3_step(r.sqlite) == SQLITE_ROW) {
                    QStringList row;
                    for (int c = 0; c < sqlite3_column_count(r.sqlite); ++c)
                        row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(r.sqlite, c)));
                    kept.push_back(std::move(row));
                }
                sqlite3_reset(r.sqlite);
                continue;
            }
            std::vector<const char *> values;
            for (qsizetype i = 0; i < r.texts.size(); ++i)
                values.push_back(r.values[std::size_t(i)].isNull() ? nullptr : r.texts[i].constData());
            PGresult *result = PQexecPrepared(m_pg->handle(), r.name.constData(), int(values.size()), values.data(),
                                              nullptr, nullptr, 0);
            if (PQresultStatus(result) != PGRES_TUPLES_OK) {
                PQclear(result);
                m_pg->failLast();
            }
            for (int row = 0; row < PQntuples(result); ++row) {
                QStringList cells;
                for (int c = 0; c < PQnfields(result); ++c)
                    cells << QString::fromUtf8(PQgetvalue(result, row, c));
                kept.push_back(std::move(cells));
            }
            PQclear(result);
        }
        rows += qint64(kept.size());
        return rows;
    }

private:
    struct Read
    {
        std::vector<QVariant> values;
        sqlite3_stmt *sqlite = nullptr;
        QByteArray name;
        QByteArrayList texts;
    };
    Backend m_backend;
    std::unique_ptr<RawSqlite> m_sqlite;
    std::unique_ptr<RawPg> m_pg;
    std::vector<Read> m_reads;
};

// The texts of one copied list's rows (and their children) into a new model of the plain window.
void fillRows(const QStandardItem &from, QStandardItem &to)
{
    for (int r = 0; r < from.rowCount(); ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < from.columnCount(); ++c) {
            const QStandardItem *cell = from.child(r, c);
            items << new QStandardItem(cell ? cell->text() : QString());
        }
        to.appendRow(items);
        if (const QStandardItem *first = from.child(r, 0); first && first->hasChildren()) {
            items.front()->setData(first->data(kOpenRole), kOpenRole);
            fillRows(*first, *items.front());
        }
    }
}

// The least any window must do for what it shows at its open: its reads run by the bare API, then
// a plain window of the same size holding each list it shows in a QStandardItemModel filled with the
// same texts (a flat list in a QTableView, a tree in a QTreeView with the same rows open), each form
// field as a QLineEdit with its text and each time grid as a QTableWidget, to its first paint; the
// pages of a window with tabs in a QTabWidget, the other pages made and shown in turn when bAllPages.
// The rows read in all go to nRowsRead.
void showPlain(const Shown &shown, RawReads &cReads, bool bAllPages, qint64 &nRowsRead)
{
    nRowsRead = cReads.run();
    QWidget window;
    window.setObjectName(QStringLiteral("plainWindow"));
    auto *layout = new QVBoxLayout(&window);
    const std::vector<std::pair<QTableWidget *, int>> tables = addGridTables(window, *layout, shown.grids);
    QTabWidget *tabs = shown.pages.size() > 1 ? new QTabWidget(&window) : nullptr;
    const auto makePage = [&](std::size_t p, QWidget *holder, QVBoxLayout *pageLayout) {
        if (!shown.fields[p].isEmpty()) {
            auto *form = new QWidget(holder);
            auto *grid = new QGridLayout(form);
            for (qsizetype f = 0; f < shown.fields[p].size(); ++f)
                grid->addWidget(new QLineEdit(shown.fields[p][f], form), int(f / 4), int(f % 4));
            pageLayout->addWidget(form);
        }
        for (const auto &copied : shown.pages[p]) {
            auto *model = new QStandardItemModel(holder);
            QStringList captions;
            for (int c = 0; c < copied->columnCount(); ++c)
                captions << copied->headerData(c, Qt::Horizontal).toString();
            fillRows(*copied->invisibleRootItem(), *model->invisibleRootItem());
            model->setHorizontalHeaderLabels(captions);
            const bool headerHidden = copied->property("headerHidden").toBool();
            bool flat = true;
            for (int r = 0; flat && r < model->rowCount(); ++r)
                flat = !model->item(r)->hasChildren();
            if (flat) {
                auto *view = new QTableView(holder);
                view->setModel(model);
                view->horizontalHeader()->setVisible(!headerHidden);
                pageLayout->addWidget(view);
            } else {
                auto *view = new QTreeView(holder);
                view->setModel(model);
                view->setHeaderHidden(headerHidden);
                openRows(*view, *model, {});
                pageLayout->addWidget(view);
            }
        }
    };
    std::vector<std::pair<QWidget *, QVBoxLayout *>> later;
    for (std::size_t p = 0; p < shown.pages.size(); ++p) {
        QWidget *holder = tabs ? new QWidget : &window;
        QVBoxLayout *pageLayout = tabs ? new QVBoxLayout(holder) : layout;
        if (p == 0)
            makePage(p, holder, pageLayout);
        else
            later.emplace_back(holder, pageLayout);
        if (tabs)
            tabs->addTab(holder, QStringLiteral("页"));
    }
    showToFirstPaint(window, *layout, tabs, tables);
    for (int p = 1; bAllPages && tabs && p < tabs->count(); ++p) {
        makePage(std::size_t(p), later[std::size_t(p - 1)].first, later[std::size_t(p - 1)].second);
        tabs->setCurrentIndex(p);
        QApplication::processEvents();
    }
}

// A function of the firm's library compiled to its statement as the engine runs it, run by the bare
// sqlite3 or libpq API (SQLite with the page cache the program's connection keeps, so that both read
// the same pages from memory): each run reads every row's cells as texts.
class RawFunction
{
public:
    RawFunction(const ScaleFirmDatabase &db, const QString &sFunction,
                const std::vector<std::pair<QString, QString>> &cParams)
        : m_statement(compiledStatement(sFunction, cParams)),
          // SQLite numbers "?N" markers by N, "$N" ones by where they first stand.
          m_query(db,
                  QString(m_statement.text)
                      .replace(QRegularExpression(QStringLiteral("\\$(\\d+)")), QStringLiteral("?\\1"))
                      .toUtf8(),
                  m_statement.text.toUtf8())
    {
        for (const QVariant &value : std::as_const(m_statement.values))
            m_values << value.toString().toUtf8();
        if (RawSqlite *sqlite = m_query.sqlite())
            sqlite->exec("PRAGMA cache_size = -65536");
    }

    std::vector<QStringList> run() { return m_query.run(m_values); }

private:
    db::Statement m_statement;
    RawQuery m_query;
    QByteArrayList m_values;
};

// The host of the lawyer, the windows' libraries started, the user's files in a folder of their own.
class WindowHost
{
public:
    explicit WindowHost(const ScaleFirmDatabase &db)
    {
        if (!m_dir.isValid())
            fail(QStringLiteral("no temporary folder"));
        qputenv("PELK_REGISTRY", (m_dir.path() + QStringLiteral("/registry.conf")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (m_dir.path() + QStringLiteral("/cache")).toLocal8Bit());
        const ScaleFirm &firm = db.firm();
        m_viewerUser = firm.viewerUserGuid;
        m_viewerEmp = firm.viewerEmpGuid;
        {
            db::Connection conn;
            conn.open(db.connectionString());
            // The lead lawyer of the case of 50 documents and 200 fees, who opens the case window.
            const std::unique_ptr<db::Recordset> lead = conn.execute(db::Statement{
                QStringLiteral("SELECT u._guid_, u.emp_guid FROM d_case c JOIN s_user u ON u.emp_guid = "
                               "c.charge_emp_guid WHERE c._guid_ = $1"),
                {firm.bigCaseGuid}});
            if (lead->atEnd())
                fail(QStringLiteral("the big case has no lead lawyer with a user"));
            m_leadUser = lead->field(0).value().toString();
            m_leadEmp = lead->field(1).value().toString();
            // Both lawyers hold the administrators' function rights; case and contact rights stay their own.
            conn.execute(db::Statement{
                QStringLiteral("UPDATE s_user SET role_guid = (SELECT a.role_guid FROM s_user a WHERE a.user_id = "
                               "'admin') WHERE _guid_ IN ($1, $2)"),
                {firm.viewerUserGuid, m_leadUser}});
        }
        m_host = std::make_unique<clsHostObj>();
        // As the program's entry sets it: a host made elsewhere looks at the rights before every command.
        m_host->Commands().SetRightsRecheckInterval(HostCommandRunner::kRightsRecheckMilliseconds);
        m_host->SetHostOptionObject(&m_option);
        if (!m_host->prvInitializeGloballyUsedObjects())
            fail(m_host->GetLastError());
        m_host->Registries().CreateDataChangeListeners();
        const QString opened = firmdb::test::openInstalledEngine(*m_host->GetPDAEngine(), db.connectionString());
        if (!opened.isEmpty())
            fail(opened);
        m_option.SetOption(QStringLiteral("GJFRootGUID"), kGjfRoot, QStringLiteral("@database"),
                           QStringLiteral("general"));
        // As the firm's settings give it: the material window shows the firm's tree below it.
        m_option.SetOption(QStringLiteral("MatRootGUID"), kMatRoot, QStringLiteral("@database"),
                           QStringLiteral("general"));
        m_option.SetOption(QStringLiteral("root"), m_dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                           QStringLiteral("general"));
        m_option.SetOption(QStringLiteral("configfolder"), m_dir.path(), QStringLiteral("general"),
                           QStringLiteral("system"));
        QDir().mkpath(phost::mduPELK::GetTempFolder());
        QObject *object = nullptr;
        m_host->QueryObject(HOID_LOOKUPDATAMGR, object);
        if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(object))
            lookup->SetLookupDataFolder(m_dir.path() + u'/');
        // The installed skin, as the program applies it before any window opens.
        if (!m_skins.LoadSkins(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/")))
            fail(QStringLiteral("the installed skin does not load"));
        m_skin.SetImageManager(&m_small, &m_large, false);
        m_skins.SetLoadedSkin(&m_skin);
        if (!m_skins.ApplySkin(1))
            fail(m_skins.GetLastError());
        m_host->SetCurrentSkin(&m_skin);
        logOn(firm.viewerUserGuid, firm.viewerEmpGuid);
        if (!QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/hostcmd.cfg"),
                         m_dir.filePath(QStringLiteral("hostcmd.cfg"))))
            fail(QStringLiteral("no command configuration"));
        PcuGeneralItems lib;
        lib.Add(QStringLiteral("object"), QStringLiteral("@mdionly"));
        lib.Add(QStringLiteral("file"), QStringLiteral("@mdionly.so"));
        lib.Add(QStringLiteral("cfgfile"), QStringLiteral("hostcmd.cfg"), {}, QStringLiteral("module"));
        QString libXml;
        lib.Save(libXml, QStringLiteral("lib"), QStringLiteral("option"));
        clsCmdHandlerLibMgr *libraries = m_host->GetCHLMgr();
        if (!libraries->Parse(QStringLiteral("<libs>") + libXml + QStringLiteral("</libs>")) ||
            !libraries->InitializeLibs())
            fail(libraries->GetLastError());
        phost::RegisterMgmtWindows();
        phost::RegisterCaseItemWindows();
    }

    ~WindowHost()
    {
        m_host->SetCurrentSkin(nullptr);
        m_host.reset();
        phost::mduPELK::SetOptionObject(nullptr);
    }

    // Runs the command; the top-level window named it opened, or null.
    QWidget *open(const QString &sCmd, const QStringList &cOptions, const QString &sWindow)
    {
        PcuGeneralItems options;
        for (const QString &entry : cOptions) {
            const qsizetype equals = entry.indexOf(u'=');
            options.Add(entry.left(equals), entry.mid(equals + 1));
        }
        if (!m_host->RunCmd(mduPelk::GenerateCmdXml(sCmd, &options)))
            fail(m_host->GetLastError());
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == sWindow && window->isVisible())
                return window;
        }
        return nullptr;
    }

    // The firm's first lawyer, who opens the management windows.
    const QString &viewerEmp() const { return m_viewerEmp; }

    // The reads the engine runs while fnWork runs, as it runs them.
    std::vector<db::Statement> readsOf(const std::function<void()> &fnWork)
    {
        std::vector<db::Statement> reads;
        PdaeDbAccessEngine *engine = m_host->GetPDAEngine();
        engine->SetReadListener([&reads](const QString &, const db::Statement &cRead) { reads.push_back(cRead); });
        const auto done = qScopeGuard([engine] { engine->SetReadListener({}); });
        fnWork();
        return reads;
    }

    // The user logged on from now on: the firm's first lawyer, or the lead of the big case.
    void logOnAsLead(bool bLead)
    {
        if (bLead)
            logOn(m_leadUser, m_leadEmp);
        else
            logOn(m_viewerUser, m_viewerEmp);
    }

private:
    void logOn(const QString &sUserGUID, const QString &sEmpGUID)
    {
        using Row = QList<std::pair<QString, QString>>;
        const Row user{{QStringLiteral("_guid_"), sUserGUID},
                       {QStringLiteral("user_id"), QStringLiteral("lawyer1")},
                       {QStringLiteral("user_name"), QStringLiteral("lawyer1")},
                       {QStringLiteral("user_role"), QStringLiteral("0")},
                       {QStringLiteral("emp_guid"), sEmpGUID},
                       {QStringLiteral("emp_type"), QStringLiteral("3")},
                       {QStringLiteral("emp_id"), QStringLiteral("S1000")}};
        const Row session{{QStringLiteral("_guid_"), QStringLiteral("{SESSION-BENCH}")},
                          {QStringLiteral("id"), QStringLiteral("7")},
                          {QStringLiteral("logon_time"), QStringLiteral("2026-12-28 08:00:00")}};
        PdaeFunctionResult result;
        result.AddFunctionResult_Data(QStringLiteral("user"), *textRecords({user}));
        result.AddFunctionResult_Data(QStringLiteral("session"), *textRecords({session}));
        QString xml;
        result.Save(xml);
        QObject *object = nullptr;
        m_host->QueryObject(HOID_USER, object);
        auto *pdsUser = qobject_cast<PdsUser *>(object);
        if (!pdsUser || !pdsUser->Parse(xml))
            fail(QStringLiteral("the log-on does not take"));
    }

    QTemporaryDir m_dir;
    PcuOption m_option;
    clsSkinInfoMgr m_skins;
    HostImageList m_small, m_large;
    clsSkin m_skin;
    std::unique_ptr<clsHostObj> m_host;
    QString m_viewerUser, m_viewerEmp, m_leadUser, m_leadEmp;
};

struct WindowCase
{
    const char *name;
    QString cmd;
    QStringList options;
    QString window;
    bool allTabs = false;
    // To the paint with the whole list in, not the first paint.
    bool wholeList = false;
};

// Opens the window to its first paint (with its whole list, and through its tabs, when asked); closes
// it when done.
void openToPaint(WindowHost &host, const WindowCase &c, const std::function<void(QWidget &)> &inspect = {})
{
    QPointer<QWidget> window;
    {
        PaintWait painted(c.window, c.wholeList ? std::function<bool(QWidget &)>(wholeListIn) : nullptr);
        window = host.open(c.cmd, c.options, c.window);
        if (!window)
            fail(QStringLiteral("the window did not open: ") + c.window);
        window->resize(kFullSize);
        if (!painted.wait())
            fail(QStringLiteral("the window did not paint: ") + c.window);
    }
    if (c.allTabs) {
        if (auto *tabs = window->findChild<QTabWidget *>()) {
            for (int p = 1; p < tabs->count(); ++p) {
                tabs->setCurrentIndex(p);
                QApplication::processEvents();
            }
        }
    }
    if (inspect)
        inspect(*window);
    window->close();
    delete window.data();
    QApplication::processEvents();
}

} // namespace

void runWindowCases(const Options &options, const std::vector<Backend> &backends, double scale, Table &table)
{
    const int pairs = std::max(3, options.pairs / 3);
    for (const Backend backend : backends) {
        std::fprintf(stderr, "%s: making a firm at scale %g for the windows\n", backendName(backend), scale);
        try {
            const ScaleFirmDatabase db(backend, ScaleFirmSize::at(scale));
            WindowHost host(db);
            const std::vector<WindowCase> cases{
                {"contact management, first show", QStringLiteral("con.mgmt"), {}, QStringLiteral("frmCHLContactMgmt")},
                {"contact management, whole list in place", QStringLiteral("con.mgmt"), {},
                 QStringLiteral("frmCHLContactMgmt"), false, true},
                {"case window, open", QStringLiteral("case.opencasebyguid"),
                 {QStringLiteral("guid=") + db.firm().bigCaseGuid, QStringLiteral("readonly=0")},
                 QStringLiteral("frmCHLCaseItem")},
                {"case window, open + six tabs", QStringLiteral("case.opencasebyguid"),
                 {QStringLiteral("guid=") + db.firm().bigCaseGuid, QStringLiteral("readonly=0")},
                 QStringLiteral("frmCHLCaseItem"), true},
                {"personnel management, first show", QStringLiteral("deptemp.mgmt"), {}, QStringLiteral("frmCHLDeptEmpMgmt")},
                {"role management, first show", QStringLiteral("role.mgmt"), {}, QStringLiteral("frmCHLRoleMgmt")},
                {"system data management, first show", QStringLiteral("sysdata.mgmt"), {},
                 QStringLiteral("frmCHLSysDataMgmt")},
                {"material management, first show", QStringLiteral("mat.mgmt"), {}, QStringLiteral("frmCHLMatMgmt")},
                {"schedule, first show", QStringLiteral("pm.mgmt"), {}, QStringLiteral("frmCHLPMMgmt")},
            };
            for (const WindowCase &c : cases) {
                if (!options.windows.isEmpty() &&
                    std::none_of(options.windows.cbegin(), options.windows.cend(), [&c](const QString &name) {
                        return QString::fromUtf8(c.name).startsWith(name.trimmed());
                    }))
                    continue;
                try {
                    host.logOnAsLead(c.window == u"frmCHLCaseItem");
                    Shown shown;
                    // Once to warm up and to copy what it shows, with every tab loaded and the whole
                    // list in, so that the bare window holds every row.
                    WindowCase all = c;
                    all.allTabs = true;
                    all.wholeList = true;
                    openToPaint(host, all, [&](QWidget &w) { shown = copyShown(w); });
                    // A workstation opens its windows again and again: PostgreSQL plans each kept
                    // statement anew for its first five runs and settles on one plan at the sixth, as
                    // in the contact and case reads; those opens are not the ones measured.
                    for (int i = 0; i < 4; ++i)
                        openToPaint(host, c);
                    // The sixth open's reads are the ones a measured open runs; what it shows as measured
                    // (its first paint, or its whole list, or its tabs) is what the plain window shows.
                    Shown measured;
                    const std::vector<db::Statement> reads =
                        host.readsOf([&] { openToPaint(host, c, [&](QWidget &w) { measured = copyShown(w); }); });
                    const PairResult r = runPairs(pairs, 1, [&] { openToPaint(host, c); },
                                                  [&] { showBare(shown, c.allTabs); });
                    table.add({c.name, backendName(backend),
                               std::to_string(shown.rows) + " rows, scale " + format("%g", scale),
                               milliseconds(r.system), milliseconds(r.baseline), r.ratio, kTarget, {}});
                    // Against the plain-widget limit: the same reads by the bare API, the same texts in
                    // plain widgets.
                    RawReads raw(db, reads);
                    qint64 rowsRead = 0;
                    for (int i = 0; i < 5; ++i)
                        showPlain(measured, raw, c.allTabs, rowsRead);
                    const PairResult p = runPairs(pairs, 1, [&] { openToPaint(host, c); },
                                                  [&] { showPlain(measured, raw, c.allTabs, rowsRead); });
                    table.add({std::string(c.name) + ", against the plain-widget limit", backendName(backend),
                               std::to_string(measured.rows) + " rows; " + std::to_string(raw.count()) + " reads, " +
                                   std::to_string(rowsRead) + " rows read",
                               milliseconds(p.system), milliseconds(p.baseline), p.ratio, kTarget, {}});
                    if (c.wholeList) {
                        // The least any window must do for it: the own list's statement, then the rows shown.
                        RawFunction own(db, QStringLiteral("con.getcontactlist_myprivate"),
                                        {{QStringLiteral("empguid"), host.viewerEmp()},
                                         {QStringLiteral("inccompany"), QStringLiteral("1")},
                                         {QStringLiteral("incperson"), QStringLiteral("1")}});
                        qint64 rawRows = 0;
                        const auto bare = [&] {
                            rawRows = qint64(own.run().size());
                            showBare(shown, false);
                        };
                        for (int i = 0; i < 5; ++i)
                            own.run();
                        const PairResult w = runPairs(pairs, 1, [&] { openToPaint(host, c); }, bare);
                        table.add({std::string(c.name) + ", against its raw statement and the bare window",
                                   backendName(backend),
                                   std::to_string(shown.rows) + " rows / raw " + std::to_string(rawRows) +
                                       ", scale " + format("%g", scale),
                                   milliseconds(w.system), milliseconds(w.baseline), w.ratio, kTarget, {}});
                    }
                    if (!shown.grids.empty()) {
                        qint64 slots = 0;
                        for (const Grid &grid : shown.grids)
                            slots += grid.rows.size();
                        const PairResult g = runPairs(pairs, 1, [&] { openToPaint(host, c); },
                                                      [&] { showBare(shown, c.allTabs, true); });
                        table.add({std::string(c.name) + ", bare window with its day grid",
                                   backendName(backend),
                                   std::to_string(shown.rows + slots) + " rows, scale " + format("%g", scale),
                                   milliseconds(g.system), milliseconds(g.baseline), g.ratio, kTarget, {}});
                    }
                } catch (const Error &e) {
                    table.add({c.name, backendName(backend), {}, {}, {}, 0, kTarget, e.description().toStdString()});
                }
            }
        } catch (const Error &e) {
            table.add({"windows", backendName(backend), format("%g", scale), {}, {}, 0, kTarget,
                       e.description().toStdString()});
        }
    }
}

} // namespace pelk::bench
