// SPDX-License-Identifier: GPL-3.0-or-later
// A report module as the host loads one by class name ("PelkReportTestModules.CaseReport"): the small
// layout of the viewers' tests, printed under the case's document right on the case its parameters
// name, with no parameter dialog of its own.
#include "FakeReportModule.h"
#include "PcuGeneralItems.h"

#include "IPelkComponentLibrary.h"

namespace {

class CaseReport final : public FakeCaseReportModule
{
    Q_OBJECT
public:
    CaseReport()
        : FakeCaseReportModule(std::make_shared<FakeReportScript>())
    {
        m_script->declares = true;
        m_script->rows = QStringLiteral("('会见当事人，了解案情'),('起草民事答辩状'),('出庭参加庭审')");
    }

    void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) override
    {
        PcuGeneralItems params;
        params.Parse(sParamXml);
        sRightKey = QStringLiteral("case.doc.view");
        sCaseGUID = params.GetItemValueByName(QStringLiteral("case_guid"));
    }
};

} // namespace

class PelkReportTestModulesLibrary final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkReportTestModules.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    QObject *CreateObject(const QString &className) override
    {
        if (className == u"CaseReport")
            return new CaseReport;
        return nullptr;
    }

    QStringList ClassNames() const override { return {QStringLiteral("CaseReport")}; }
};

#include "ReportTestModulesLibrary.moc"
