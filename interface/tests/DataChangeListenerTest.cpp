// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataChangeListener.h"

#include "PelkInterfaceEnums.h"

#include "PelkMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Checks what DataChangeListener raises for each change type and what comes back to the caller
// through the optional text and number arguments. Most tests attach the recorder below, call
// DataChangeNotify and then compare the recorded entries and the caller's own variables. The
// connections are direct, so receivers have finished by the time the notify call returns and the
// checks can follow at once. The last two tests cover the mapping from record ids to listener
// groups and the message a user sees when a receiver's refresh meets a lost database connection.
struct Heard
{
    QString event;
    qint32 nDCID = 0;
    // The record id, except for DataListChanged, where it is the list text.
    QString text1;
    QString text2;
    // The data type for DataListChanged, or the row index as it stood on arrival for
    // GetDataRowIndexAction; record events leave it 0.
    qint32 number = 0;
};

// Connects to every event of the listener and records what arrives.
void listenToAll(DataChangeListener &listener, std::vector<Heard> &heard)
{
    // Builds one handler per record signal, since the three share a signature and differ only in
    // the name stored. The vector is captured by reference, so it must still exist whenever the
    // listener notifies.
    auto record = [&heard](const char *event) {
        return [&heard, event](qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) {
            heard.push_back({QString::fromLatin1(event), nDCID, sDataID, sDataItemXml, 0});
        };
    };
    QObject::connect(&listener, &DataChangeListener::DataAdded, &listener, record("DataAdded"), Qt::DirectConnection);
    QObject::connect(&listener, &DataChangeListener::DataUpdated, &listener, record("DataUpdated"),
                     Qt::DirectConnection);
    QObject::connect(&listener, &DataChangeListener::DataDeleted, &listener, record("DataDeleted"),
                     Qt::DirectConnection);
    QObject::connect(
        &listener, &DataChangeListener::DataListChanged, &listener,
        [&heard](qint32 nDCID, QString &sData, qint32 eDataType) {
            heard.push_back({QStringLiteral("DataListChanged"), nDCID, sData, {}, eDataType});
        },
        Qt::DirectConnection);
    // Copies the index without writing it, so this recorder never counts as an answer and a later
    // receiver's answer does not alter the entry.
    QObject::connect(
        &listener, &DataChangeListener::GetDataRowIndexAction, &listener,
        [&heard](qint32 nDCID, const QString &sDataID, qint32 &nRowIndex) {
            heard.push_back({QStringLiteral("GetDataRowIndexAction"), nDCID, sDataID, {}, nRowIndex});
        },
        Qt::DirectConnection);
}

} // namespace

// Each record change type must raise its own signal exactly once, with id and data intact.
TEST(DataChangeListener, RecordEventsCarryIdAndRecordData)
{
    struct Row
    {
        const char *name;
        qint32 eType;
        const char *event;
    };
    const std::vector<Row> rows = {
        {"added", PELK_DCT_DATAADDED, "DataAdded"},
        {"updated", PELK_DCT_DATAUPDATED, "DataUpdated"},
        {"deleted", PELK_DCT_DATADELETED, "DataDeleted"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DataChangeListener listener;
        std::vector<Heard> heard;
        listenToAll(listener, heard);
        QString param = QStringLiteral("<row><col name='name' value='x'/></row>");
        qint32 flag = 0;
        // Passed only to show that record events leave the caller's number alone.
        listener.DataChangeNotify(row.eType, PELK_DATACHANGE_ID_CASE, QStringLiteral("{GUID-1}"), &param, &flag);
        // Fatal on purpose: the checks after it index heard[0], which must exist.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].event, QString::fromLatin1(row.event));
        // The literal pins the binding value of PELK_DATACHANGE_ID_CASE as well as its delivery.
        EXPECT_EQ(heard[0].nDCID, 2000);
        EXPECT_EQ(heard[0].text1, QStringLiteral("{GUID-1}"));
        EXPECT_EQ(heard[0].text2, param);
        EXPECT_EQ(flag, 0);
    }
}

TEST(DataChangeListener, RecordEventsPassCopiesTheReceiverCannotChange)
{
    DataChangeListener listener;
    // A receiver that casts the constness away and writes its arguments.
    auto scribble = [](qint32, const QString &sDataID, const QString &sDataItemXml) {
        // Writes into whatever QString the signal carried; if that were the caller's own object,
        // the checks on dataId and param would see the new text.
        const_cast<QString &>(sDataID) = QStringLiteral("changed id");
        const_cast<QString &>(sDataItemXml) = QStringLiteral("changed data");
    };
    QObject::connect(&listener, &DataChangeListener::DataAdded, &listener, scribble, Qt::DirectConnection);
    QObject::connect(&listener, &DataChangeListener::DataUpdated, &listener, scribble, Qt::DirectConnection);
    QObject::connect(&listener, &DataChangeListener::DataDeleted, &listener, scribble, Qt::DirectConnection);
    for (qint32 eType : {PELK_DCT_DATAADDED, PELK_DCT_DATAUPDATED, PELK_DCT_DATADELETED}) {
        SCOPED_TRACE(eType);
        QString dataId = QStringLiteral("{GUID-2}");
        QString param = QStringLiteral("<row/>");
        listener.DataChangeNotify(eType, PELK_DATACHANGE_ID_CONTACT, dataId, &param);
        EXPECT_EQ(dataId, QStringLiteral("{GUID-2}"));
        EXPECT_EQ(param, QStringLiteral("<row/>"));
    }
}

// A list change differs from record events: the caller's text travels by reference and can be
// rewritten, while the number goes out as the data type.
TEST(DataChangeListener, ListChangedHandsTheCallersTextAndTheFlagAsDataType)
{
    DataChangeListener listener;
    std::vector<Heard> heard;
    listenToAll(listener, heard);
    // Connected after the recorder, and Qt calls receivers in connection order, so the recorder
    // still sees the original path before this one replaces it.
    QObject::connect(
        &listener, &DataChangeListener::DataListChanged, &listener,
        [](qint32, QString &sData, qint32) { sData = QStringLiteral("answered"); }, Qt::DirectConnection);

    QString param = QStringLiteral("/tmp/list.xml");
    qint32 flag = PELK_DLDT_FILE;
    // DataListChanged has no parameter for a record id, so the third argument must not turn up in
    // the recorded text.
    listener.DataChangeNotify(PELK_DCT_DATALISTCHANGED, PELK_DATACHANGE_ID_MGMTDEPT, QStringLiteral("ignored"),
                              &param, &flag);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, QStringLiteral("DataListChanged"));
    EXPECT_EQ(heard[0].nDCID, 6001);
    EXPECT_EQ(heard[0].text1, QStringLiteral("/tmp/list.xml"));
    EXPECT_EQ(heard[0].number, PELK_DLDT_FILE);
    EXPECT_EQ(param, QStringLiteral("answered"));
    EXPECT_EQ(flag, PELK_DLDT_FILE);
}

// The number argument is an answer here: receivers share one index that starts at -1, and its
// final value goes back to the caller.
TEST(DataChangeListener, RowIndexQuestionReturnsTheReceiversAnswer)
{
    DataChangeListener listener;
    std::vector<Heard> heard;
    listenToAll(listener, heard);
    QObject::connect(
        &listener, &DataChangeListener::GetDataRowIndexAction, &listener,
        [](qint32, const QString &sDataID, qint32 &nRowIndex) {
            if (sDataID == QStringLiteral("{KNOWN}"))
                nRowIndex = 7;
        },
        Qt::DirectConnection);

    qint32 flag = 0;
    listener.DataChangeNotify(PELK_DCT_GETDATAINDEXACTION, PELK_DATACHANGE_ID_CASE, QStringLiteral("{KNOWN}"),
                              nullptr, &flag);
    EXPECT_EQ(flag, 7);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, QStringLiteral("GetDataRowIndexAction"));
    EXPECT_EQ(heard[0].text1, QStringLiteral("{KNOWN}"));
    EXPECT_EQ(heard[0].number, -1); // what a receiver finds before anyone answered

    // Starts from 3 so that the -1 expected below proves the old value is overwritten when no
    // receiver knows the id.
    flag = 3;
    listener.DataChangeNotify(PELK_DCT_GETDATAINDEXACTION, PELK_DATACHANGE_ID_CASE, QStringLiteral("{OTHER}"),
                              nullptr, &flag);
    EXPECT_EQ(flag, -1);
}

// With nobody connected, an index question must still overwrite the caller's number with -1 (5
// becomes -1), while the other events leave both arguments as they were.
TEST(DataChangeListener, ListenerWithoutReceiversReturnsAtOnce)
{
    DataChangeListener listener;
    qint32 flag = 5;
    listener.DataChangeNotify(PELK_DCT_GETDATAINDEXACTION, PELK_DATACHANGE_ID_CASE, QStringLiteral("{X}"), nullptr,
                              &flag);
    EXPECT_EQ(flag, -1);

    QString param = QStringLiteral("unchanged");
    flag = 1;
    // Relies on the consecutive values 0 to 3; the index question, 4, is left out because it does
    // change the number.
    for (qint32 eType = PELK_DCT_DATAADDED; eType <= PELK_DCT_DATALISTCHANGED; ++eType)
        listener.DataChangeNotify(eType, PELK_DATACHANGE_ID_CASE, QStringLiteral("{X}"), &param, &flag);
    EXPECT_EQ(param, QStringLiteral("unchanged"));
    EXPECT_EQ(flag, 1);
}

TEST(DataChangeListener, OmittedOutArgumentsStandForEmptyTextAndZero)
{
    DataChangeListener listener;
    std::vector<Heard> heard;
    listenToAll(listener, heard);
    listener.DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_TPL);
    listener.DataChangeNotify(PELK_DCT_DATALISTCHANGED, PELK_DATACHANGE_ID_TPL);
    // There is no variable to return the answer in, yet receivers must still find -1 as the
    // starting index.
    listener.DataChangeNotify(PELK_DCT_GETDATAINDEXACTION, PELK_DATACHANGE_ID_TPL, QStringLiteral("{Y}"));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].event, QStringLiteral("DataAdded"));
    // QString compares null and empty as equal, so this accepts either.
    EXPECT_EQ(heard[0].text1, QString());
    EXPECT_EQ(heard[0].text2, QString());
    EXPECT_EQ(heard[1].event, QStringLiteral("DataListChanged"));
    EXPECT_EQ(heard[1].text1, QString());
    // Zero is also PELK_DLDT_DATA, so a list change without a number reads as plain list data.
    EXPECT_EQ(heard[1].number, 0);
    EXPECT_EQ(heard[2].event, QStringLiteral("GetDataRowIndexAction"));
    EXPECT_EQ(heard[2].number, -1);
}

TEST(DataChangeListener, UnknownChangeTypesRaiseNothing)
{
    // Covers the declared unknown value, the first number past the last defined type (4) and one
    // far outside. The casts give the braced list a single element type, which the loop needs.
    for (qint32 eType : {qint32(PELK_DCT_UNKNOWN), qint32(5), qint32(99)}) {
        SCOPED_TRACE(eType);
        DataChangeListener listener;
        std::vector<Heard> heard;
        listenToAll(listener, heard);
        QString param = QStringLiteral("text");
        qint32 flag = 4;
        listener.DataChangeNotify(eType, PELK_DATACHANGE_ID_CASE, QStringLiteral("{Z}"), &param, &flag);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(param, QStringLiteral("text"));
        // The number stays 4, unlike an unanswered index question, which would set it to -1.
        EXPECT_EQ(flag, 4);
    }
}

TEST(DataChangeListener, ListenerGroupsFollowTheHandOutTable)
{
    struct Row
    {
        const char *name;
        qint32 group;
        std::vector<qint32> ids;
    };
    // The group cannot be computed from the thousands: 2006 has a group apart from the other case
    // ids, and 5005, 6007, 6008 and 6015 belong to none although their neighbours do. A new id
    // needs its own entry here.
    const std::vector<Row> rows = {
        {"contacts", 0, {1000, 1001}},
        {"cases", 1, {2000, 2001, 2002, 2003, 2004, 2005, 2007, 2008, 2009, 2010}},
        {"billable hours", 2, {2006}},
        {"templates", 3, {3000}},
        {"materials", 4, {4000}},
        {"personal management", 5, {5000, 5001, 5002, 5003, 5004}},
        {"management data", 6, {6000, 6001, 6002, 6003, 6004, 6005, 6006, 6009, 6010, 6011, 6012, 6013, 6014, 6016}},
        {"outside every group", -1, {5005, 6007, 6008, 6015, 999}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (qint32 id : row.ids) {
            SCOPED_TRACE(id);
            EXPECT_EQ(DataChangeListener::ListenerGroup(id), row.group);
        }
    }
}

// A receiver whose refresh meets the outage: a notice that follows a store says the data is stored
// (and the lists follow), once; a list change that stored nothing says the connection is gone.
TEST(DataChangeListener, OutageMetByAReceiverIsToldAsStoredOnlyAfterAStore)
{
    // The two texts say that the data was saved or deleted, that the database connection is lost
    // and that the lists will update after reconnecting.
    const QString saved = QStringLiteral("数据已经保存。与数据库的连接已断开，列表将在重新连接后更新。");
    const QString deleted = QStringLiteral("数据已经删除。与数据库的连接已断开，列表将在重新连接后更新。");
    struct Row
    {
        const char *name;
        // A callable rather than a change type, because one row goes through
        // StoredListChangeNotify instead of DataChangeNotify.
        std::function<void(DataChangeListener &)> notify;
        QString shown;
    };
    const std::vector<Row> rows = {
        {"added", [](DataChangeListener &l) { l.DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CASE); }, saved},
        {"updated", [](DataChangeListener &l) { l.DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_CASE); }, saved},
        {"deleted", [](DataChangeListener &l) { l.DataChangeNotify(PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_CASE); }, deleted},
        {"a list change after a store",
         [](DataChangeListener &l) {
             QString param = QStringLiteral("{CASE}");
             // Expects the saved text where the reload row, for the same record kind, expects the
             // bare outage text: the method called tells whether something was stored.
             l.StoredListChangeNotify(PELK_DATACHANGE_ID_CASEHOURCHARGE, QStringLiteral("{CASE}"), &param);
         },
         saved},
        {"a list change of a reload",
         [](DataChangeListener &l) { l.DataChangeNotify(PELK_DCT_DATALISTCHANGED, PELK_DATACHANGE_ID_CASEHOURCHARGE); },
         pelk::lostConnectionText()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList shown;
        // Replaces the presenter with one that records the text and answers Ok, so no box waits
        // for a user. It refers to the local list, so it must not stay installed beyond this
        // iteration.
        const pelk::MessagePresenter previous = pelk::setMessagePresenter([&shown](const pelk::MessageRequest &r) {
            shown << r.text;
            return pelk::MessageAnswer::Ok;
        });
        DataChangeListener listener;
        // The refresh of a window: its read fails as the engine tells an outage, and the box that
        // follows it is the failure of that refresh.
        const auto refresh = [] {
            pelk::MessageRequest box;
            box.icon = pelk::MessageIcon::Error;
            // The code in front is absent from every expected text, so the outage has to be
            // recognised inside a longer message.
            box.text = QStringLiteral("[-2147467259] ") + pelk::lostConnectionText();
            pelk::showMessage(box);
            // A follow-up failure of the same refresh; after a store it must not reach the
            // presenter as a second box.
            box.text = QStringLiteral("读取卷宗出错。");
            pelk::showMessage(box);
        };
        QObject::connect(&listener, &DataChangeListener::DataAdded, &listener, refresh, Qt::DirectConnection);
        QObject::connect(&listener, &DataChangeListener::DataUpdated, &listener, refresh, Qt::DirectConnection);
        QObject::connect(&listener, &DataChangeListener::DataDeleted, &listener, refresh, Qt::DirectConnection);
        QObject::connect(&listener, &DataChangeListener::DataListChanged, &listener, refresh, Qt::DirectConnection);
        row.notify(listener);
        // Put back before the checks, so a failed expectation cannot leave the recording presenter
        // in place.
        pelk::setMessagePresenter(previous);
        // value(0) yields an empty string when nothing was shown, so that case fails as a mismatch
        // instead of reading out of range.
        EXPECT_EQ(shown.value(0), row.shown) << shown.join(u'\n').toStdString();
        // Exactly one box is demanded only after a store; for the reload row just the first text
        // is checked.
        if (row.shown != pelk::lostConnectionText()) {
            EXPECT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        }
    }
}
