// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAseSFB_T3.h"

#include "frmCaseSFB_T3.h"

#include "ThisUtilsUi.h"

#include "PelkGuard.h"

#include <QtCore/QStringList>

// Shows the parameter dialog from Load to Unload and hands its XML back, while the factory below
// makes the module by its exact class name. sParamXml changes only after OK and a successful
// GetData; otherwise bCanceled is set and true still returned, as false is pelk::guard's answer to
// a failure.
bool CAseSFB_T3::GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm)
{
    bCanceled = false;
    return pelk::guard(m_cErr, false, [&] {
        frmCaseSFB_T3 dialog(ParentForm);
        dialog.SetHostObj(&Host());
        dialog.SetOption(QString());
        dialog.Load();
        dialog.SetData(sParamXml);
        ThisUtils::PositionForm(&dialog, ParentForm);
        dialog.exec();
        QString xml;
        if (dialog.InputOK() && dialog.GetData(xml))
            sParamXml = xml;
        else
            bCanceled = true;
        dialog.Unload();
        return true;
    });
}

QObject *CreateRptUiModule(const QString &sClassName)
{
    Q_INIT_RESOURCE(PelkRptService);
    if (sClassName == u"CaseSFB_T3")
        return new CAseSFB_T3;
    return nullptr;
}

QStringList RptUiModuleClassNames()
{
    return {QStringLiteral("CaseSFB_T3")};
}
