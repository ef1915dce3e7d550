// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the document and letter generator tests share: variable-set readers, a scripted
// variable-source dialog, and a firm database fixture with the lookup lists, a logged-on
// administrator, the firm's number and the scripted dialog in place.
#include "CaseClassFactory.h"
#include "ICaseDocTplVarDialog.h"

#include "HostDataDbFixture.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <vector>

namespace tplvar_test {

// Builds and reads the row/col XML that generators exchange, and prepares a database fixture in
// which no real dialog opens. A test feeds XML made by row, and checks results with valueOf,
// namesOf or varsOf. The fixture's dialog factory makes a ScriptedTplVarDialog on demand, and its
// calls are recorded in the shared DialogScript, which also supplies the reply. A derived fixture
// must run this SetUp before it uses the host, the lookup lists or Temp.
inline const QString kFirm = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");

// Going through PcuGeneralItems leaves the writing of values to the shared class. The columns come
// out in the shape varsOf reads back: /row/col with "name" and "value".
inline QString row(const std::vector<std::pair<QString, QString>> &cols)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cols)
        items.Add(name, value);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

struct Var
{
    QString name;
    QString value;
    QString type;
};

// Empty or unreadable XML gives an empty list rather than a failure, so a test notices it only
// through its own comparison.
inline std::vector<Var> varsOf(const QString &sXml)
{
    std::vector<Var> vars;
    pelk::xml::Document doc;
    if (sXml.isEmpty() || !doc.loadXml(sXml))
        return vars;
    for (const pelk::xml::Node &col : doc.selectNodes(QStringLiteral("/row/col")))
        vars.push_back({col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")),
                        col.attribute(QStringLiteral("type"))});
    return vars;
}

// The first match wins. The marker tells a missing variable from one present with an empty value,
// which returns "".
inline QString valueOf(const QString &sXml, const QString &sName)
{
    for (const Var &v : varsOf(sXml))
        if (v.name == sName)
            return v.value;
    return QStringLiteral("<absent>");
}

// Duplicates and order are kept, so a test can compare the whole list exactly.
inline QStringList namesOf(const QString &sXml)
{
    QStringList names;
    for (const Var &v : varsOf(sXml))
        names.append(v.name);
    return names;
}

// A file that cannot be opened gives "<missing>", while an empty file gives no bytes.
inline QByteArray readAll(const QString &sFile)
{
    QFile file(sFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The assertion leaves only this function; a caller that must stop as well has to wrap the call in
// ASSERT_NO_FATAL_FAILURE. Existing content is replaced.
inline void writeAll(const QString &sFile, const QByteArray &bytes)
{
    QFile file(sFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The dialog as the generator drives it: what it was told, and the answer it was scripted to give.
struct DialogScript
{
    // Counts ShowModal calls over all dialogs made with this script; 0 means the generator never
    // asked.
    int shown = 0;
    QString option;
    bool caseInput = true;
    QString data;
    // This and answer are the scripted reply, to be set before the generator runs; the other
    // fields are written by the dialog.
    bool inputOK = true;
    QString answer;
};

// Keeps everything in the script and nothing in itself, because the factory makes a new dialog for
// each request and the test must still read the record after that dialog is gone.
class ScriptedTplVarDialog : public ICaseDocTplVarDialog
{
public:
    explicit ScriptedTplVarDialog(DialogScript &cScript) : m_script(cScript) {}
    void SetHostObj(IPelkHost *) override {}
    void SetOption(const QString &sOptionXml) override { m_script.option = sOptionXml; }
    void EnableCaseInput(bool bEnable) override { m_script.caseInput = bEnable; }
    void SetData(const QString &sDataXml) override { m_script.data = sDataXml; }
    // Returns at once without opening a window, so a test never waits for input.
    void ShowModal(QWidget *) override { ++m_script.shown; }
    bool InputOK() const override { return m_script.inputOK; }
    // The answer is handed over even when inputOK is false; the return value alone tells a cancel.
    bool GetData(QString &sDataXml) override
    {
        sDataXml = m_script.answer;
        return m_script.inputOK;
    }

private:
    DialogScript &m_script;
};

// The firm database ready for a generator: each test's fixture adds its rows and its generator.
class TplVarGeneratorOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        // Set before the base SetUp, so the system data folder is already known when that runs.
        option.SetOption(QStringLiteral("sysdatafolder"), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"),
                         QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        QObject *object = nullptr;
        // object starts as null, so a failed query and an object of another type both end at the
        // assertion below.
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        option.SetOption(QStringLiteral("CustomerGUID"), kFirm, QStringLiteral("@database"), QStringLiteral("general"));
        // The first list that fails ends SetUp, and the message names the list and its error.
        for (const char *list : {"s_s_case_take_type", "s_s_case_type", "s_l_case_category", "s_l_case_phase",
                                 "s_l_case_role_type", "s_l_case_biztype_fs", "s_l_case_biztype_zc",
                                 "s_s_case_charge_type", "s_s_case_sfb_category", "s_s_contact_gender",
                                 "s_s_nationality", "s_s_nation", "s_s_doc_file_type"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();
        ASSERT_TRUE(QDir().mkpath(Temp()));
        // The factory is shared by the whole process and the lambda holds this fixture, so the
        // previous factory is kept for TearDown to put back.
        previousDialog = CaseClassFactory<ICaseDocTplVarDialog>::SetFactory(
            [this] { return std::make_unique<ScriptedTplVarDialog>(script); });
    }

    void TearDown() override
    {
        CaseClassFactory<ICaseDocTplVarDialog>::SetFactory(previousDialog);
        HostDataOnFirmDatabase::TearDown();
    }

    // Asks the host, so it works only after the base SetUp.
    QString Temp()
    {
        QString folder;
        host->QueryData(QStringLiteral("@tempfolder"), folder);
        return ThisUtils::NormalizeFolderPath(folder);
    }

    PdsLookupDataMgr *lookup = nullptr;
    DialogScript script;
    CaseClassFactory<ICaseDocTplVarDialog>::Factory previousDialog;
};

} // namespace tplvar_test
