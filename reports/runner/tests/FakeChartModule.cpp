// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeChartModule.h"

QString FakeChartScript::DefaultConfig()
{
    return QStringLiteral("<chart><title><col name='top' value='律师创收统计'/><col name='left' value='金额（元）'/>"
                          "<col name='bottom' value='月份'/></title>"
                          "<serie><col name='1' value='收入' type='bar'/></serie></chart>");
}

QString FakeChartScript::DefaultData(const QString &sExtra)
{
    QString data = QStringLiteral("<chart><data id='point'>"
                                  "<row index='1'><col name='label' value='一月'/><col name='1' value='1200'/></row>"
                                  "<row index='2'><col name='label' value='二月'/><col name='1' value='800'/></row>"
                                  "</data>");
    if (!sExtra.isEmpty())
        data += QStringLiteral("<data id='extratext'><row><col name='data' value='%1'/></row></data>")
                    .arg(sExtra.toHtmlEscaped());
    return data + QStringLiteral("</chart>");
}

FakeChartModule::FakeChartModule(std::shared_ptr<FakeChartScript> script)
    : FakeModule(std::move(script))
{
}

bool FakeChartModule::GetChartParamUI(QString &sParamXml, bool &bCanceled, QWidget *)
{
    return AskParams(QStringLiteral("GetChartParamUI"), sParamXml, bCanceled);
}

bool FakeChartModule::PrepareChartData(const QString &sParamXml, QString &sDataXml)
{
    // Logged before the failure check, so a step that fails still shows in calls and params;
    // sDataXml is then left as the caller passed it.
    m_script->calls << QStringLiteral("PrepareChartData");
    m_script->params << sParamXml;
    if (m_script->failAt == u"data") {
        m_error = QStringLiteral("查询图表数据出错。");
        return false;
    }
    sDataXml = m_script->data;
    return true;
}

bool FakeChartModule::GetChartConfigure(const QString &sParamXml, QString &sConfigXml)
{
    m_script->calls << QStringLiteral("GetChartConfigure");
    m_script->params << sParamXml;
    if (m_script->failAt == u"config") {
        // GetLastError returns this text and RaiseLastError throws it.
        m_error = QStringLiteral("图表配置出错。");
        return false;
    }
    sConfigXml = m_script->config;
    return true;
}

std::function<QObject *(const QString &)> FakeChartCreator(std::shared_ptr<FakeChartScript> script)
{
    // The lambda holds the script by shared pointer, so each module it makes logs into the same
    // lists and counts up the same made.
    return FakeModuleCreator(QStringLiteral("Test.FakeChart"), [script] { return new FakeChartModule(script); });
}
