// SPDX-License-Identifier: GPL-3.0-or-later
// The case document class answering a record dialog's case look-up on a seeded firm database, both
// backends: a typed case number is taken only when the user may add documents to that case.
#include "CaseCmdTestFixture.h"

#include "ICaseDocDialogEvents.h"
#include "WindowTestSupport.h"
#include "clsCaseDocHelper.h"
#include "frmCaseDocTLLog.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

namespace {

const QString kNotFound = QStringLiteral("指定的卷宗没有找到。");

class CaseRecordOwnerDb : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        helper.SetHostObj(host.get());
    }

    clsCaseDocHelper helper;
};

} // namespace

TEST_P(CaseRecordOwnerDb, TypedCaseNumbersNeedTheRightToAddDocuments)
{
    struct Row
    {
        const char *name;
        clsCaseDocHelper::DialogKind kind;
        QString guid;
        QString number;
        QString error;
        QString foundGuid;
    };
    const Row rows[] = {
        {"own case by number", clsCaseDocHelper::DlgItemTLLog, {}, QStringLiteral("2026-0001"), {}, kOwnCase},
        {"viewed case by number", clsCaseDocHelper::DlgItemHMLog, {}, QStringLiteral("2026-0002"), kNotFound, {}},
        {"other case by number", clsCaseDocHelper::DlgItemREFLog, {}, QStringLiteral("2026-0003"), kNotFound, {}},
        // A stored record opens its case by GUID: reading it needs no right to add.
        {"viewed case by GUID", clsCaseDocHelper::DlgItemDHLog, kViewCase, {}, {}, kViewCase},
        // The other document dialogs refuse a case the user may not open with the case window's text.
        {"other dialogs ask the view right", clsCaseDocHelper::DlgItemAdd, {}, QStringLiteral("2026-0003"),
         QStringLiteral("抱歉，您没有打开这个卷宗的权限。请与其主办律师联系。"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString caseGuid = row.guid;
        QString caseID = row.number;
        QString data;
        QString error;
        helper.EventsOf(row.kind)->RetrieveCaseDataAction(caseGuid, caseID, data, error);
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(caseGuid, row.foundGuid);
        EXPECT_EQ(data.isEmpty(), row.error.isEmpty() == false);
    }
}

TEST_P(CaseRecordOwnerDb, TheDialogShowsTheRefusalAndKeepsNoCase)
{
    MessageRecorder messages;
    frmCaseDocTLLog dialog;
    dialog.SetEvents(helper.EventsOf(clsCaseDocHelper::DlgItemTLLog));
    dialog.SetHostObj(host.get());
    dialog.SetOption({});
    dialog.SetMode(0);
    dialog.SetData({});
    ASSERT_TRUE(ShowActive(&dialog));
    auto *box = FindControl<QLineEdit>(&dialog, "txtCaseID");
    auto *docId = FindControl<QLineEdit>(&dialog, "txtDocID");
    const auto type = [&](const QString &text) {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    type(QStringLiteral("2026-0003"));
    EXPECT_EQ(messages.texts(), QStringList{kNotFound});
    EXPECT_EQ(dialog.State().caseGuid, QString());
    EXPECT_EQ(docId->text(), QString());
    messages.shown.clear();
    type(QStringLiteral("2026-0001"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(dialog.State().caseGuid, kOwnCase);
    EXPECT_FALSE(docId->text().isEmpty());
    EXPECT_EQ(docId->text(), dialog.State().docId);
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseRecordOwnerDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
