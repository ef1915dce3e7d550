// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChtViewer.h"
#include "PrintUtility.h"
#include "RptViewer.h"

#include "IPelkComponentLibrary.h"

// The root object of the report viewing service: creates its report and chart viewers and its printer
// list editor by class name.
class PelkReportServiceLibrary final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkReportService.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    QObject *CreateObject(const QString &className) override
    {
        if (className == u"RptViewer")
            return new prs::RptViewer;
        if (className == u"ChtViewer")
            return new prs::ChtViewer;
        if (className == u"PrintUtility")
            return new prs::PrintUtility;
        return nullptr;
    }

    QStringList ClassNames() const override
    {
        return {QStringLiteral("RptViewer"), QStringLiteral("ChtViewer"), QStringLiteral("PrintUtility")};
    }
};

#include "PelkReportServiceLibrary.moc"
