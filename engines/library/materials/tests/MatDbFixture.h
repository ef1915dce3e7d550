// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The material library installed in a host on a seeded firm database of the test's backend: the
// administrator logged on, a clerk, the firm's and both employees' private group trees, the material
// notices recorded, and the helpers that drive the material dialogs offscreen.
#include "MatItemRules.h"
#include "clsMatHelper.h"

#include "HostInstallationTest.h"
#include "HostTestSupport.h"
#include "ModalDriver.h"
#include "NoticeRecording.h"

#include "clsCmdHandlerLibMgr.h"

#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "DataChangeListener.h"
#include "IPcuCommandTableLib.h"
#include "IPelkCmdHandlerLib.h"
#include "IPelkDbModule.h"
#include "IPelkModule.h"
#include "PcuCommand.h"
#include "PcuCommandTable.h"
#include "PcuCommandRefusal.h"
#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "WindowTestSupport.h"

#include "XmlUtils.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace mattest {


// Installs the library on a fresh firm database and gives the tests three ways in: commands
// through the library manager, a clsMatHelper called directly, and SQL on the fixture's own
// connection. A dialog command blocks until its dialog closes, so the test hands over acts
// beforehand and they work the boxes by object name. What happened is then read from the answer's
// XML, the tables, the recorded notices and the recorded messages. SetUp must have logged a user
// on and initialised the libraries before any of this is used.
const QString kLib = QStringLiteral("PelkCmdEngine3.MatLib");
// SetUp inserts no row for this role, the administrator or the groups from kMatRoot to kWebGroup:
// it only refers to them, so their GUIDs have to match the seeded database.
const QString kUsersRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");
const QString kAdminUser = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");
// An employee's GUID is also the GUID of the root of his private group tree: SetUp stores a group
// under kAdminEmp and another under kClerkEmp. Tests therefore pass the same constant as creator
// and as group.
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
const QString kClerkUser = QStringLiteral("{C0000000-0000-0000-0000-0000000000C1}");
const QString kClerkEmp = QStringLiteral("{E0000000-0000-0000-0000-0000000000C1}");
const QString kMatRoot = QStringLiteral("{A017E68F-D23A-4849-AE20-F8BEADA8FC5E}");
const QString kBookGroup = QStringLiteral("{CD39341A-7CE9-4DCC-B736-5E57DFF9FB83}");
const QString kEBookGroup = QStringLiteral("{7A5BB27F-A6AD-48BF-8F40-3CAD99A24803}");
const QString kWebGroup = QStringLiteral("{4428F2CB-7ABF-4490-A93A-35200F088619}");
// The groups from here to kNoPath are added by SetUp: one in the firm's tree, one below each
// employee's private root, and one whose path is empty.
const QString kCivil = QStringLiteral("{62000000-0000-0000-0000-0000000000B1}");
const QString kAdminCases = QStringLiteral("{62000000-0000-0000-0000-0000000000A1}");
const QString kClerkCases = QStringLiteral("{62000000-0000-0000-0000-0000000000C1}");
const QString kNoPath = QStringLiteral("{62000000-0000-0000-0000-0000000000F0}");

// The refusals are compared as whole strings, so a changed word in the library's text fails the
// tests that expect it.
const QString kWrongKind = QStringLiteral("资料类型错误。");
const QString kNotFound = QStringLiteral("指定的资料没有找到。");
const QString kUpdateRefused = QStringLiteral("你没有权限修改该资料。");
const QString kDeleteRefused = QStringLiteral("你没有权限删除该资料。");
const QString kPlaceRefused = QStringLiteral("你没有权限把资料放入该分组。");
const QString kGroupGone = QStringLiteral("该分组已被其他用户删除，请重新选择分组。");
// The group check answering as it did while the group stood, and a colleague's deletion of the group
// right after it, before the save writes.
const QString kCheckThenGroupDeleted = QStringLiteral(
    "<functiondef name=\"mat.isgroupallowed\"><paramdef>"
    "<param name=\"groupguid\" type=\"text\" value=\"the group's GUID\"/>"
    "<param name=\"empguid\" type=\"text\" value=\"the current employee's GUID\"/></paramdef>"
    "<function name=\"public.getdata\"><param name=\"sql\">DELETE FROM d_mat_group WHERE _guid_ = upper('%groupguid%') "
    "RETURNING 1 AS allowed_flag, 1 AS found_flag</param></function></functiondef>");
const QString kUsedNumber = QStringLiteral("你输入的图书编号已经被其他图书使用，请重新输入。");

// Rows travel as XML text; each call parses the row anew and keeps nothing between calls.
inline QString ColOf(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// A command that fails puts its message into the result as a row, in the column "errmsg".
inline QString ErrorText(const QString &sErrorRow)
{
    return ColOf(sErrorRow, QStringLiteral("errmsg"));
}

// Keeps the order of the rows, so a test can check that a parent group comes before its children
// and not just that both are there.
inline QStringList GroupNames(const QString &sDataXml)
{
    PcuDataset dataset;
    dataset.AddData(QStringLiteral("D"), sDataXml);
    QStringList names;
    // Data rows are counted from 1, so the last index is the row count itself.
    for (qint32 i = 1; i <= dataset.GetDataRowCount(QStringLiteral("D")); ++i) {
        QString row;
        dataset.GetDataRow(QStringLiteral("D"), i, row);
        names << ColOf(row, QStringLiteral("_name_"));
    }
    return names;
}

// Serves one-line and multi-line boxes alike. The first lookup is a plain findChild because
// finding no line edit is normal here: the name may belong to a QPlainTextEdit.
inline void SetText(QDialog *dialog, const char *name, const QString &text)
{
    if (auto *line = dialog->findChild<QLineEdit *>(QLatin1String(name))) {
        line->setText(text);
        return;
    }
    auto *box = FindControl<QPlainTextEdit>(dialog, name);
    if (box)
        box->setPlainText(text);
}

inline QString TextOf(QDialog *dialog, const char *name)
{
    auto *line = FindControl<QLineEdit>(dialog, name);
    return line ? line->text() : QStringLiteral("<none>");
}

// Picks the group of that key in the combo; false when it is not listed.
inline bool Pick(QDialog *dialog, const char *combo, const QString &key)
{
    auto *box = FindControl<QComboBox>(dialog, combo);
    if (!box)
        return false;
    PcuDataCtrlHelper helper;
    return helper.ImageCombo_SelectItemByIDString(box, key);
}

// Empty stands for a missing combo, for no current entry and for an entry without a readable key;
// tests use it to say that nothing is chosen.
inline QString Picked(QDialog *dialog, const char *combo)
{
    auto *box = FindControl<QComboBox>(dialog, combo);
    QString key;
    PcuDataCtrlHelper helper;
    if (!box || box->currentIndex() < 0 || !helper.ImageCombo_GetSelectedItemIDString(box, key))
        return QString();
    return key;
}

// QPushButton::click runs the connected slots before it returns, so the line after a Click already
// sees the outcome of the save. On a disabled button it does nothing.
inline void Click(QDialog *dialog, const char *button)
{
    if (auto *b = FindControl<QPushButton>(dialog, button))
        b->click();
}

// Each test gets a new instance and so its own lists of notices and messages. Tests that loop over
// cases must clear those lists or count from an offset, since they grow through the whole test.
class MatOnInstalledEngine : public HostInstallationTest
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves only the function it stands in. The wrapper makes a failure
        // inside the base class end this SetUp too.
        ASSERT_NO_FATAL_FAILURE(HostInstallationTest::SetUp());
        // This connection belongs to the fixture: it seeds rows, reads results back and plays the
        // colleague who changes the database behind an open dialog.
        conn.open(database().connectionString());
        // The employee goes in before the user, whose row refers to it.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'C1', '文员', 3)"),
                {kClerkEmp});
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) VALUES ($1, 'clerk', "
                               "'文员', $2, $3)"),
                {kClerkUser, kClerkEmp, kUsersRole});
        // An empty parent becomes SQL NULL, which marks a root; an empty path stays an empty
        // string.
        const auto group = [this](const QString &guid, const QString &parent, const char *name, const char *path,
                                  int type) {
            Execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _pguid_, _name_, path_str, material_type) "
                                   "VALUES ($1, $2, $3, $4, $5)"),
                    {guid, parent.isEmpty() ? QVariant() : QVariant(parent), QString::fromUtf8(name), QLatin1String(path),
                     type});
        };
        // A path has eight digits for each level and begins with the parent's path: 00000001
        // 00000001 00000001 is a group on the third level, and 00000099 00000001 lies directly
        // below the private root 00000099.
        group(kCivil, kBookGroup, "民法", "000000010000000100000001", 1);
        group(kAdminEmp, QString(), "我的资料", "00000099", 0);
        group(kAdminCases, kAdminEmp, "判例", "0000009900000001", 0);
        group(kClerkEmp, QString(), "文员资料", "00000098", 0);
        group(kClerkCases, kClerkEmp, "文员判例", "0000009800000001", 0);
        group(kNoPath, kMatRoot, "无路径", "", 0);
        // From here the administrator is the current user; a test that needs the clerk calls LogOn
        // again.
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        ASSERT_TRUE(host->Startup().DownloadSysSettings()) << host->GetLastError().toStdString();
        ASSERT_TRUE(host->Startup().LoadCmdHandlerLibs()) << host->GetLastError().toStdString();
        ASSERT_TRUE(host->Startup().InitializeCmdHandlerLibs()) << host->GetLastError().toStdString();
        // The cast gives null for an object of another class, hence the check before it is used.
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MATERIAL));
        ASSERT_NE(listener, nullptr);
        RecordNotices(listener, context, notices);
    }

    void TearDown() override
    {
        // Dialogs a test left behind go first, before the base class takes the installation down.
        DeleteTopLevelWindows(QStringLiteral("frmMatItemBook"));
        DeleteTopLevelWindows(QStringLiteral("frmMatItemWebLink"));
        HostInstallationTest::TearDown();
    }

    // Overwrites the data in the host's user object, so it can change the current user in the
    // middle of a test without another start of the host.
    void LogOn(const QString &sUserGUID, const QString &sUserID, const QString &sEmpGUID)
    {
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_USER, object));
        auto *user = qobject_cast<PdsUser *>(object);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Parse(HostFixture::LogOnData(sUserGUID, sUserID, sEmpGUID))) << user->GetLastError().toStdString();
    }

    void Execute(const QString &sSql, const QVariantList &cValues = {})
    {
        conn.execute(pelk::db::Statement{sSql, cValues});
    }

    // Gives "<null>" for a NULL field and for no row at all. Tests use it for both: an unset
    // number and a deleted record read the same.
    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QStringLiteral("<null>") : rs->field(0).value().toString();
    }

    // A stored material with its group place.
    void AddMaterial(const QString &sGUID, qint32 nType, const QString &sName, const QString &sGroup,
                     const QString &sCreator, const QString &sID = {})
    {
        // Written straight into the tables, past the library, so no right is checked and no notice
        // is sent. An empty sID is stored as NULL, a book without number.
        Execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, mat_author, mat_id, group_guid, "
                               "create_emp_guid) VALUES ($1, $2, $3, '作者', $4, $5, $6)"),
                {sGUID, nType, sName, sID.isEmpty() ? QVariant() : QVariant(sID), sGroup, sCreator});
        // The place is held twice, in d_mat.group_guid and in this table, and both have to name
        // the same group.
        Execute(QStringLiteral("INSERT INTO d_mat_group_xref (mat_guid, group_guid) VALUES ($1, $2)"), {sGUID, sGroup});
    }

    // The definition of sName replaced by one read from sFunctionDefXml (a "functiondef" element).
    void ReplaceFunction(const QString &sName, const QString &sFunctionDefXml)
    {
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        // The old definition is taken out before the new one is loaded under the same name. The
        // change lasts until the end of the test, as nothing puts the old one back.
        ASSERT_TRUE(engine->RemoveFunctionDef(sName)) << engine->GetLastError().toStdString();
        QString report;
        ASSERT_TRUE(engine->LoadFunctionDefsXml(QStringLiteral("<functionlib>") + sFunctionDefXml +
                                                    QStringLiteral("</functionlib>"),
                                                report))
            << report.toStdString() << engine->GetLastError().toStdString();
    }

    IPelkCmdHandlerLib *Lib() { return host->GetCHLMgr()->GetCmdHandlerLibObject(kLib); }

    // The installed library's own answer (0, 2 or -1), through the host's library manager.
    ENUM_CMD_RESULT Answer(const QString &sCmdXml, QString &sResultXml, std::vector<ModalDriver::Act> acts = {},
                           int *shown = nullptr)
    {
        // The driver has to exist before RunCmd, which does not return while a dialog is open; the
        // acts run during that call.
        ModalDriver driver(std::move(acts));
        const ENUM_CMD_RESULT result = host->GetCHLMgr()->RunCmd(PcuCommand::Parse(sCmdXml), sResultXml, nullptr);
        if (shown)
            *shown = driver.shown;
        return result;
    }

    std::unique_ptr<clsMatHelper> Helper(bool bListening = true)
    {
        auto helper = std::make_unique<clsMatHelper>();
        helper->SetHostObj(host.get());
        // Without a listener the helper has nobody to announce its writes to.
        helper->SetDataChangeListener(bListening ? listener : nullptr);
        return helper;
    }

    static QString Row(const QStringList &cCols)
    {
        PcuGeneralItems row;
        for (const QString &entry : cCols) {
            // Split at the first equals sign only, so a value may contain more of them: "a=b=c"
            // gives the column "a" with "b=c".
            const qsizetype equals = entry.indexOf(u'=');
            row.Add(entry.left(equals), entry.mid(equals + 1));
        }
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    }

    static std::function<void(QDialog *)> FillBook(const QString &sName, const QString &sID, const QString &sGroup,
                                                   const char *sButton = "cmdOK")
    {
        // Captures by copy because the act runs later, when the arguments are gone. Of sButton
        // only the pointer is copied, so it should be a string literal. An empty sGroup leaves the
        // dialog's own choice of group alone.
        return [=](QDialog *dialog) {
            SetText(dialog, "txtName", sName);
            SetText(dialog, "txtAuthor", QStringLiteral("全国人大"));
            SetText(dialog, "txtID", sID);
            if (!sGroup.isEmpty()) {
                EXPECT_TRUE(Pick(dialog, "icGroup", sGroup));
            }
            Click(dialog, sButton);
        };
    }

    pelk::db::Connection conn;
    DataChangeListener *listener = nullptr;
    QObject context;
    QStringList notices;
    MessageRecorder messages;
};

} // namespace mattest
