// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeReportModule.h"

#include "PcuGeneralItems.h"
#include "ReportDocument.h"
#include "ReportTestSupport.h"

// Test doubles for a report run: a scripted report module, a variant that also declares a case
// right, a scripted right check and a host with a temp folder and history. PrepareReportData
// writes the data file, and GetReportObject builds the document from the fixed layout, whose
// detail field charge_desc is the column of the table written there. The modules log their steps
// in a shared script, while the right check and the host keep their own records, so a test can
// compare what was asked with what was answered.
FakeReportModule::FakeReportModule(std::shared_ptr<FakeReportScript> script)
    : FakeModule(std::move(script))
{
}

bool FakeReportModule::GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *)
{
    return AskParams(QStringLiteral("GetReportParamUI"), sParamXml, bCanceled);
}

bool FakeReportModule::PrepareReportData(const QString &, const QString &sDataFile, QVariant *)
{
    m_script->calls << QStringLiteral("PrepareReportData");
    m_script->preparedFiles << sDataFile;
    // Without rows only the CREATE TABLE runs, since an INSERT with an empty VALUES list is not
    // valid SQL. With rows "('a'),('b')" the second statement is "INSERT INTO D_DATA VALUES
    // ('a'),('b');".
    const QString error = pelk::report::test::makeDataFile(
        sDataFile, QStringLiteral("CREATE TABLE D_DATA (charge_desc VARCHAR(100));") +
                       (m_script->rows.isEmpty() ? QString()
                                                 : QStringLiteral("INSERT INTO D_DATA VALUES ") + m_script->rows +
                                                       QStringLiteral(";")));
    if (!error.isEmpty()) {
        m_error = error;
        return false;
    }
    // Fails only after the file has been written, so the caller is left with a real file to
    // delete; preparedFiles holds its path.
    if (m_script->failAt == u"prepare") {
        m_error = QStringLiteral("准备报表数据出错。");
        return false;
    }
    return true;
}

bool FakeReportModule::GetReportObject(const QString &sParamXml, QObject *&cObj, const QString &)
{
    m_script->calls << QStringLiteral("GetReportObject");
    // Cleared first, so a failing step cannot leave the caller with an earlier pointer.
    cObj = nullptr;
    if (m_script->failAt == u"object") {
        m_error = QStringLiteral("报表设计文件读取出错。");
        return false;
    }
    // Reports success with an object that is no ReportDocument, which a caller finds out only by
    // checking the type.
    if (m_script->wrongObject) {
        cObj = new QObject;
        return true;
    }
    auto *document = new pelk::report::ReportDocument(pelk::report::ReportLayout::fromXml(LayoutXml()));
    PcuGeneralItems params;
    params.Parse(sParamXml);
    // Fills the text that the layout leaves empty under this name, so the document shows which
    // parameters reached this step.
    document->setText(QStringLiteral("txtCase"), params.GetItemValueByName(QStringLiteral("case_name")));
    cObj = document;
    return true;
}

QString FakeReportModule::LayoutXml()
{
    return QStringLiteral(
        "<report name=\"费用清单\">"
        "<page-header height=\"16\"><text x=\"0\" y=\"0\" width=\"180\" height=\"8\" font-size=\"14\" "
        "align=\"center\">律师工作小时费用清单</text>"
        "<text name=\"txtCase\" x=\"0\" y=\"9\" width=\"180\" height=\"6\" align=\"center\"></text></page-header>"
        "<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"120\" height=\"6\"/></detail>"
        "</report>");
}

void FakeCaseReportModule::GetReportCaseRight(const QString &, QString &sRightKey, QString &sCaseGUID)
{
    sRightKey = m_script->declaredRight;
    sCaseGUID = m_script->declaredCase;
}

std::function<QObject *(const QString &)> FakeReportCreator(std::shared_ptr<FakeReportScript> script)
{
    return FakeModuleCreator(QStringLiteral("Test.FakeReport"), [script]() -> QObject * {
        // Read each time a module is made, not when the creator is, so a test may still change
        // declares between two runs.
        if (script->declares)
            return new FakeCaseReportModule(script);
        return new FakeReportModule(script);
    });
}

QString FakeRightData::Answer(const QString &code, const QString &text)
{
    // Both values go into one arg call, so a "%2" inside code is not taken for a placeholder.
    return QStringLiteral("<row index='1'><col name='result_code' value='%1'/><col name='result_str' value='%2'/></row>")
        .arg(code, text);
}

bool FakeRightData::SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                                      bool)
{
    // Shares one path with SimpleExecuteSQL, so both ways of asking are logged and fail alike.
    return SimpleExecuteSQL(sFuncName, cParams, &sDataXml, true);
}

bool FakeRightData::SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                                     bool)
{
    // Another function name or missing parameters are refused before logging, and GetLastError
    // stays empty unless fails is set.
    if (sFuncName != u"pco.AccValidateRes" || !cParams)
        return false;
    // Logged before the fails check, so a failing call counts as asked; uid "u1", resguid "r1" and
    // userguid "g1" give "u1|r1|g1".
    asked << cParams->GetItemValueByName(QStringLiteral("uid")) + u'|' +
                 cParams->GetItemValueByName(QStringLiteral("resguid")) + u'|' +
                 cParams->GetItemValueByName(QStringLiteral("userguid"));
    if (fails)
        return false;
    // The caller may pass no target. An empty rowXml is still a successful call, one that found no
    // row.
    if (sDataXml)
        *sDataXml = rowXml;
    return true;
}

QString FakeRightData::GetLastError() const
{
    return fails ? QStringLiteral("Database connection lost(ERR#: -1)") : QString();
}

bool ReportTestHost::QueryData(const QString &sDataSpecifier, QString &sResult)
{
    if (sDataSpecifier.compare(QStringLiteral("@tempfolder"), Qt::CaseInsensitive) == 0) {
        sResult = tempFolder;
        return true;
    }
    return InputTestHost::QueryData(sDataSpecifier, sResult);
}

bool ReportTestHost::RegisterHistoryData(const QString &sKey, const QString &sHistoryData)
{
    if (sKey.isEmpty())
        return false;
    // Keys are lowered here and in the lookup, so "Rpt1" and "RPT1" share one entry and the later
    // text replaces the earlier.
    history.insert(sKey.toLower(), sHistoryData);
    return true;
}

QString ReportTestHost::GetRegisteredHistoryData(const QString &sKey)
{
    // An unknown key gives an empty string, the same as an empty history.
    return history.value(sKey.toLower());
}
