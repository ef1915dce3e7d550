// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that users type into the case, fee, progress and contact windows, on a seeded database of
// either backend: written as those windows write their rows (a "row" of general items) and stored by
// their functions, each value is either stored exactly or refused in Chinese, naming the column, with
// nothing stored.
#include "FirmDbFuncTestSupport.h"

#include "PcuGeneralItems.h"
#include "PelkStoredText.h"

#include <gtest/gtest.h>

using namespace firmdbtest;

namespace {

const QString kCase = QStringLiteral("{5703ED00-0000-0000-0000-000000000001}");
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
const QString kContact = QStringLiteral("{5703ED00-0000-0000-0000-000000000002}");
const QString kEntry = QStringLiteral("{5703ED00-0000-0000-0000-000000000003}");
const QString kStored = QStringLiteral("原来的值");

// One store of one window: the function, its parameters, the row's fixed columns, the column under
// test, its width (0: none) and the statement that reads the column back ($1: the row's GUID).
struct Store
{
    const char *name;
    QString function;
    Params params;
    Params fixed;
    QString column;
    qint64 width;
    QString readBack;
    QString readGuid;
    bool update;
};

std::vector<Store> stores()
{
    return {
        {"case name", QStringLiteral("case.updatecaseitem"), {{QStringLiteral("guid"), kCase}, {QStringLiteral("empguid"), kAdminEmp}}, {},
         QStringLiteral("case_name"), 255, QStringLiteral("SELECT case_name FROM d_case WHERE _guid_ = $1"), kCase, true},
        {"case description", QStringLiteral("case.updatecaseitem"), {{QStringLiteral("guid"), kCase}, {QStringLiteral("empguid"), kAdminEmp}}, {},
         QStringLiteral("case_desc"), 500, QStringLiteral("SELECT case_desc FROM d_case WHERE _guid_ = $1"), kCase, true},
        {"fee remark", QStringLiteral("case.addtransitem"), {},
         {{QStringLiteral("_guid_"), kEntry}, {QStringLiteral("case_guid"), kCase}, {QStringLiteral("trans_type"), QStringLiteral("1")}},
         QStringLiteral("remark"), 255, QStringLiteral("SELECT remark FROM d_case_trans WHERE _guid_ = $1"), kEntry, false},
        {"progress text", QStringLiteral("case.addprogitem"), {},
         {{QStringLiteral("_guid_"), kEntry}, {QStringLiteral("case_guid"), kCase}, {QStringLiteral("title"), QStringLiteral("开庭")}},
         QStringLiteral("content"), 0, QStringLiteral("SELECT content FROM d_case_prog WHERE _guid_ = $1"), kEntry, false},
        {"contact remark", QStringLiteral("con.updatecontactitem"), {{QStringLiteral("guid"), kContact}}, {},
         QStringLiteral("remark"), 0, QStringLiteral("SELECT remark FROM d_contact WHERE _guid_ = $1"), kContact, true},
    };
}

// The bad-input table: a value and the widest column that still takes it (0: none does).
struct Input
{
    const char *name;
    QString value;
    bool refusedCharacters;
};

std::vector<Input> inputs()
{
    return {
        {"U+0000 inside", QStringLiteral("前") + QChar(u'\0') + QStringLiteral("后"), true},
        {"other controls", QStringLiteral("a") + QChar(0x01) + QChar(0x1B) + QStringLiteral("b"), true},
        {"tab and line breaks", QStringLiteral("第一行\r\n第二行\n\t缩进"), false},
        {"255 characters", QString(255, u'案'), false},
        {"256 characters", QString(256, u'案'), false},
        {"32,768 characters", QString(32768, u'案'), false},
        {"10 MB", QString(10 * 1024 * 1024, u'a'), false},
        {"255 characters outside the BMP", QStringLiteral("\U00020000").repeated(128) + QStringLiteral("\U0001F600").repeated(127),
         false},
        {"256 emoji", QStringLiteral("\U0001F600").repeated(256), false},
    };
}

class FirmDbStoredTextTest : public FirmDbFuncTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        // The seeded administrator leads the case, so its edits pass the case's edit rule.
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_name, case_desc, case_status, charge_emp_guid) "
                               "VALUES ($1, $2, $2, 10, $3)"),
                {kCase, kStored, kAdminEmp});
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, remark) VALUES ($1, 'C1', '张三', $2)"),
                {kContact, kStored});
    }

    // Writes the value as the window writes its row: empty on success, else the refusal.
    QString write(const Store &store, const QString &value)
    {
        PcuGeneralItems row;
        for (const auto &[name, fixed] : store.fixed)
            row.Add(name, fixed);
        row.Add(store.column, value);
        QString xml;
        QString why;
        if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
            return why;
        const auto params = items(store.params);
        const bool done = store.update ? m_engine.SimpleUpdateDataItem(store.function, params.get(), xml)
                                       : m_engine.SimpleAddDataItem(store.function, nullptr, xml);
        return done ? QString() : m_engine.GetLastError();
    }

    // The stored value; "<no row>" when there is none.
    QString stored(const Store &store)
    {
        return scalar(*m_conn, pelk::db::Statement{store.readBack, {store.readGuid}});
    }
};

TEST_P(FirmDbStoredTextTest, AValueIsStoredAsShownOrRefusedInChineseWithNothingStored)
{
    for (const Store &store : stores()) {
        for (const Input &input : inputs()) {
            SCOPED_TRACE(std::string(store.name) + ": " + input.name);
            const qint64 length = pelk::storedtext::characterCount(input.value);
            QString expected;
            if (input.refusedCharacters)
                expected = pelk::storedtext::refusedCharacterMessage(store.column);
            else if (length > pelk::storedtext::kLongestText)
                expected = pelk::storedtext::tooLongMessage(store.column, pelk::storedtext::kLongestText);
            else if (store.width > 0 && length > store.width)
                expected = pelk::storedtext::tooLongMessage(store.column, store.width);
            const QString before = stored(store);
            const QString refusal = write(store, input.value);
            // The engine's error holder puts its source before the text.
            if (expected.isEmpty())
                EXPECT_EQ(refusal, QString());
            else
                EXPECT_TRUE(refusal.contains(expected)) << refusal.toStdString() << "\n" << expected.toStdString();
            const QString after = stored(store);
            if (expected.isEmpty()) {
                EXPECT_EQ(after.size(), input.value.size());
                EXPECT_TRUE(after == input.value);
            } else {
                EXPECT_EQ(after, before);
            }
            if (!store.update)
                execute(QStringLiteral("DELETE FROM d_case_trans WHERE _guid_ = $1"), {kEntry}),
                    execute(QStringLiteral("DELETE FROM d_case_prog WHERE _guid_ = $1"), {kEntry});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbStoredTextTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
