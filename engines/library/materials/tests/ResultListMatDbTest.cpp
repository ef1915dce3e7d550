// SPDX-License-Identifier: GPL-3.0-or-later
// The material result list on a seeded firm database of both backends, through the installed libraries:
// "list.mat" of the host's window library, its find answered by the material library's "mat.finditems"
// with the condition dialog, and the found book opened for editing by "mat.edit".
#include "MatDbFixture.h"

#include "HostListWindows.h"
#include "frmCHLList.h"

#include "PucDataList.h"
#include "PucFindMat.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

using namespace mattest;

const QString kBook = QStringLiteral("{65000000-0000-0000-0000-000000000001}");
const QString kOther = QStringLiteral("{65000000-0000-0000-0000-000000000002}");

class MatResultList : public MatOnInstalledEngine
{
protected:
    void TearDown() override
    {
        // Deleting a window deletes its menus, which are top-level widgets of their own.
        QList<QPointer<frmCHLList>> lists;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *list = qobject_cast<frmCHLList *>(w))
                lists.append(list);
        }
        for (const QPointer<frmCHLList> &list : lists)
            delete list.data();
        DeleteTopLevelWindows(QStringLiteral("frmMatGetFindCond"));
        MatOnInstalledEngine::TearDown();
    }

    frmCHLList *Shown()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *list = qobject_cast<frmCHLList *>(w); list && list->isVisible())
                return list;
        }
        return nullptr;
    }
};

} // namespace

TEST_P(MatResultList, FoundMaterialsOpenForEditing)
{
    AddMaterial(kBook, 1, QStringLiteral("合同法教程"), kCivil, kAdminEmp);
    AddMaterial(kOther, 1, QStringLiteral("刑法总论"), kCivil, kAdminEmp);
    phost::RegisterListWindows();
    QString temp;
    ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
    ASSERT_TRUE(QDir().mkpath(temp));
    const QString file = QDir(temp).filePath(QStringLiteral("found.xml"));
    PcuDataset empty;
    ASSERT_TRUE(empty.AddData(QStringLiteral("list"), QStringLiteral("<data/>")));
    ASSERT_TRUE(empty.SaveToFile(file));
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("list.mat"), {QStringLiteral("file=") + file,
                                                                           QStringLiteral("deletefile=1")})))
        << host->GetLastError().toStdString();
    frmCHLList *w = Shown();
    ASSERT_NE(w, nullptr);
    auto *list = FindControl<PucDataList>(w, "pdlList");
    EXPECT_EQ(list->DataCount(), 0);

    // The find: the material library's dialog, its rows in the list.
    {
        ModalDriver driver({[](QDialog *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("frmMatGetFindCond"));
            auto *finder = FindControl<PucFindMat>(d, "pfmFind");
            finder->FindContentEdit()->setText(QStringLiteral("合同"));
            finder->FindButton()->click();
        }});
        FindControl<QPushButton>(w, "cmdFind")->click();
        EXPECT_EQ(driver.shown, 1);
    }
    ASSERT_EQ(list->DataCount(), 1) << messages.texts().join(u'|').toStdString();
    QString key;
    ASSERT_TRUE(list->GetDataItemByIndex(0, key));
    EXPECT_EQ(key, kBook);
    EXPECT_EQ(w->DataFile(), file);

    // Edit: the book's own dialog with its stored name.
    ASSERT_TRUE(list->SelectDataItem(kBook));
    QString shownName;
    {
        ModalDriver driver({[&](QDialog *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("frmMatItemBook"));
            shownName = TextOf(d, "txtName");
            d->reject();
        }});
        FindControl<QPushButton>(w, "cmdEdit")->click();
        EXPECT_EQ(driver.shown, 1);
    }
    EXPECT_EQ(shownName, QStringLiteral("合同法教程"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // The window deletes its file of the temp folder when it closes.
    w->close();
    EXPECT_FALSE(QFile::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Backends, MatResultList, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
