// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseRecordTestSupport.h"

#include "CaseRecordState.h"

#include "IPelkSkin.h"
#include "IPelkSkinClient.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItem.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

const QString kEmpZhang = QStringLiteral("{E0000000-0000-0000-0000-000000000001}");
const QString kEmpLi = QStringLiteral("{E0000000-0000-0000-0000-000000000002}");

const QString kCase1 = QStringLiteral("{C0000000-0000-0000-0000-000000000001}");
const QString kRecord = QStringLiteral("{D0000000-0000-0000-0000-00000000000A}");
const QString kNoCase = QStringLiteral("请指定该文档所属的卷宗编号。");
const QString kNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kAskSave = QStringLiteral("你修改了某些数据，打印前要保存吗？");
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0, 0));

namespace {

// Empty parts keep their place: a lookup by number alone is logged as RetrieveCaseData(|2026-001).
QString joined(const QStringList &parts)
{
    return parts.join(u'|');
}

} // namespace

// The call is logged before the outcome is decided, so refused calls show up too. A set
// nextIdRefusal wins over the case list; on failure sDocID is left as it came, and on success
// sErrMsg is.
void FakeRecordOwner::GetNextCaseDocIDAction(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID,
                                             QString &sErrMsg)
{
    calls.append(QStringLiteral("GetNextCaseDocID(") + joined({sCaseGuid, sEmpGUID}) + u')');
    if (!nextIdRefusal.isEmpty()) {
        sErrMsg = nextIdRefusal;
        return;
    }
    for (const Case &c : std::as_const(cases)) {
        if (c.guid.compare(sCaseGuid, Qt::CaseInsensitive) == 0) {
            sDocID = c.nextDocId;
            return;
        }
    }
    sErrMsg = kNotFound;
}

// A guid, when given, decides alone and the number is ignored; only without one is the trimmed
// number compared. The log line is written first, since both arguments are overwritten on success.
void FakeRecordOwner::RetrieveCaseDataAction(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg)
{
    calls.append(QStringLiteral("RetrieveCaseData(") + joined({sCaseGuid, sCaseID}) + u')');
    const bool byGuid = !sCaseGuid.isEmpty();
    for (const Case &c : std::as_const(cases)) {
        const bool same = byGuid ? c.guid.compare(sCaseGuid, Qt::CaseInsensitive) == 0
                                 : c.id.compare(sCaseID.trimmed(), Qt::CaseInsensitive) == 0;
        if (!same)
            continue;
        // Leaving the loop gives a case that takes no documents the same answer as an unknown one,
        // and no later duplicate is tried.
        if (!c.mayAddDocs)
            break;
        // The stored spelling goes back to the caller, so " 2026-001 " returns as "2026-001" with
        // the guid filled in.
        sCaseGuid = c.guid;
        sCaseID = c.id;
        sDataXml = RowOf({{QStringLiteral("_guid_"), c.guid}, {QStringLiteral("case_id"), c.id}});
        return;
    }
    sErrMsg = kNotFound;
}

void FakeRecordOwner::GetLetterHeadTplListAction(QString &, QString &sErrMsg)
{
    calls.append(QStringLiteral("GetLetterHeadTplList()"));
    sErrMsg = QStringLiteral("读取信头列表出错。");
}

void FakeRecordOwner::RetrieveCaseDocListAction(const QString &, QString &, QString &sErrMsg)
{
    calls.append(QStringLiteral("RetrieveCaseDocList()"));
    sErrMsg = QStringLiteral("读取卷宗文档列表出错。");
}

// The row is kept even when addRefusal is set, so a test can inspect what a refused save tried to
// store. An empty addRefusal means success; a refusal is reported by its text, never as a cancel.
void FakeRecordOwner::DataToAddAction(const QString &sGuid, QString &sDataXml, QString &sLocalDocFilename,
                                      QString &sErrMsg, bool &bCanceled)
{
    calls.append(QStringLiteral("DataToAdd(") + sGuid + u')');
    rows.append(sDataXml);
    sLocalDocFilename.clear();
    bCanceled = false;
    sErrMsg = addRefusal;
}

// Updates go into the same rows list as additions, in call order; the matching entries in calls
// tell them apart.
void FakeRecordOwner::DataToUpdateAction(const QString &sGuid, QString &sDataXml, QString &sErrMsg)
{
    calls.append(QStringLiteral("DataToUpdate(") + sGuid + u')');
    rows.append(sDataXml);
    sErrMsg = updateRefusal;
}

void FakeRecordOwner::UpdateCaseDocFileAction(const QString &, const QString &, QString &sErrMsg)
{
    calls.append(QStringLiteral("UpdateCaseDocFile()"));
    sErrMsg = QStringLiteral("更新卷宗文档出错。");
}

// Logs the function with its parameters, for example con.getcontactitem|guid={...}, or the bare
// name when cParams is null. Items are counted from 1.
bool ContactTestData::SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                                        bool)
{
    QString call = sFuncName;
    QString guid;
    for (qint32 i = 1; cParams && i <= cParams->Count(); ++i) {
        call += u'|' + cParams->Item(i)->Name() + u'=' + cParams->Item(i)->Value();
        if (cParams->Item(i)->Name() == u"guid")
            guid = cParams->Item(i)->Value();
    }
    calls.append(call);
    sDataXml.clear();
    // The guid is expected as the first field of a contact row. An unknown guid still returns
    // true, with empty XML; among duplicates the last match wins.
    if (sFuncName == u"con.getcontactitem") {
        for (const TestRow &row : std::as_const(contacts)) {
            if (row.front().second.compare(guid, Qt::CaseInsensitive) == 0)
                sDataXml = RowXml(row);
        }
        return true;
    }
    // Any other function name gets the full contact list, whatever its parameters.
    sDataXml = DataXml(contacts);
    return true;
}

// The _guid_ pair has to stay first, because SimpleGetDataItem compares row.front().
TestRow Person(const QString &guid, const QString &id, const QString &name)
{
    return {{QStringLiteral("_guid_"), guid},           {QStringLiteral("contact_id"), id},
            {QStringLiteral("display_name"), name},     {QStringLiteral("emp_id"), QString()},
            {QStringLiteral("company_flag"), QStringLiteral("0")}, {QStringLiteral("share_level"), QStringLiteral("0")}};
}

// With no lookup manager set, the query fails and hands back null instead of falling through to
// the base host.
bool RecordTestHost::QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj)
{
    if (eObjID == HOID_LOOKUPDATAMGR) {
        cObj = lookup;
        return lookup != nullptr;
    }
    return InputTestHost::QueryObject(eObjID, cObj);
}

// The object is listed even if it is not a skin client; one that is gets the current skin at once,
// provided a skin is set.
bool RecordTestHost::RegisterSkinClient(QObject *cObj)
{
    skinClients.append(cObj);
    if (auto *client = qobject_cast<IPelkSkinClient *>(cObj); client && skin)
        client->SetSkin(skin);
    return true;
}

// Removes every entry for the object, so one call undoes repeated registrations.
bool RecordTestHost::UnRegisterSkinClient(QObject *cObj)
{
    skinClients.removeAll(cObj);
    return true;
}

// Goes through the manager's real loading path: each list is written to a file of its own, an
// index maps list ids to file names, and the manager then loads that index.
CachedLookups::CachedLookups(const QList<std::pair<QString, QList<TestRow>>> &lists)
    : m_mgr(std::make_unique<PdsLookupDataMgr>())
{
    EXPECT_TRUE(m_dir.isValid());
    PcuGeneralItems info;
    for (const auto &[id, listRows] : lists) {
        const QString file = QUuid::createUuid().toString().toUpper() + QStringLiteral(".lkd");
        // The index holds the bare file name; the folder is given to the manager separately below.
        info.Add(id, file);
        // The file object ends with each pass, which flushes and closes it before the manager
        // reads it.
        QFile out(m_dir.filePath(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(DataXml(listRows).toUtf8());
    }
    const QString infoFile = m_dir.filePath(QStringLiteral("main.lkf"));
    EXPECT_TRUE(info.SaveFile(infoFile, QStringLiteral("list"), QStringLiteral("item")));
    m_mgr->SetLookupDataFolder(m_dir.path() + u'/');
    EXPECT_TRUE(m_mgr->LoadCachedData(infoFile)) << m_mgr->GetLastError().toStdString();
}

// Defined here because unique_ptr needs the complete PdsLookupDataMgr type to delete it.
CachedLookups::~CachedLookups() = default;

QList<TestRow> EmployeeRows()
{
    return {{{QStringLiteral("emp_guid"), kEmpZhang}, {QStringLiteral("emp_id"), QStringLiteral("E1")},
             {QStringLiteral("emp_name"), QStringLiteral("张明")}, {QStringLiteral("_guid_"), kEmpZhang}},
            {{QStringLiteral("emp_guid"), kEmpLi}, {QStringLiteral("emp_id"), QStringLiteral("E2")},
             {QStringLiteral("emp_name"), QStringLiteral("李华")}, {QStringLiteral("_guid_"), kEmpLi}}};
}

QString RowOf(const QList<std::pair<QString, QString>> &items)
{
    PcuGeneralItems row;
    for (const auto &[name, value] : items)
        row.Add(name, value);
    QString xml;
    EXPECT_TRUE(row.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

// Gives name=value for each item in row order, or name=value/type/extra with bWithTypes, so types
// can be checked without a second helper.
QStringList ItemsOf(const QString &rowXml, bool bWithTypes)
{
    PcuGeneralItems row;
    EXPECT_TRUE(row.Parse(rowXml)) << rowXml.toStdString();
    QStringList out;
    for (const PcuGeneralItemPtr &item : row) {
        QString text = item->Name() + u'=' + item->Value();
        if (bWithTypes)
            text += u'/' + item->TypeString() + u'/' + item->ExtraValue();
        out.append(text);
    }
    return out;
}

// Unlike ItemsOf, a row that cannot be parsed raises no test failure here.
QString ItemValue(const QString &rowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(rowXml);
    return row.GetItemValueByName(sName);
}

// The command's name comes first, then name=value for each option in document order. Unreadable
// XML yields one marker entry, so a comparison fails with visible text.
QStringList CommandParts(const QString &cmdXml)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(cmdXml))
        return {QStringLiteral("<unreadable>")};
    QStringList parts{doc.documentElement().attribute(QStringLiteral("name"))};
    for (const pelk::xml::Node &option : doc.documentElement().selectNodes(QStringLiteral("option")))
        parts.append(option.attribute(QStringLiteral("name")) + u'=' + option.attribute(QStringLiteral("value")));
    return parts;
}

QString FocusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Text that does not fit the pattern gives an invalid QDateTime; at("2026-03-05 10:00:00") equals
// kNow.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

CaseRecordDialogFixture::CaseRecordDialogFixture(const QList<std::pair<QString, QList<TestRow>>> &lists)
    : lookups(lists)
{
    // The clock reads now at each call, so a test can move the time while a dialog is open.
    CaseRecordState::SetClock([this] { return now; });
    host.empGuid = kEmpZhang;
    host.lookup = lookups.manager();
    // Records each command as one line of its name and options. An empty printRefusal accepts it;
    // otherwise that text becomes the error and the command fails.
    host.commands = [this](const QString &cmd, QString &, QString &error) {
        printed.append(CommandParts(cmd).join(u' '));
        error = printRefusal;
        return printRefusal.isEmpty();
    };
}

CaseRecordDialogFixture::~CaseRecordDialogFixture()
{
    // The clock is set on the class and captures this fixture, so it must be cleared before the
    // fixture is gone.
    CaseRecordState::SetClock({});
}

// The text is set in one go, without key events for its characters; only Return is sent as a real
// key press, to the box that was given focus.
void CaseRecordDialogFixture::TypeCaseID(QWidget *d, const QString &text)
{
    auto *box = Ctl<QLineEdit>(d, "txtCaseID");
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Calls the button's own click(), which needs no mouse position and does nothing on a disabled
// button.
void CaseRecordDialogFixture::Click(QWidget *d, const char *name)
{
    Ctl<QPushButton>(d, name)->click();
}
