// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChtCaseCountByLawyer.h"
#include "ChtIncomeByCategory.h"
#include "ChtIncomeByLawer.h"

#include "IPelkComponentLibrary.h"

// The root object of the chart module library: creates its three chart modules by class name.
class PelkRptService2Library final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkRptService2.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    // The name must match a module's own Identity exactly, case included. The new object has no
    // parent, so the caller owns it and must delete it; an unknown name yields nullptr and no
    // error text.
    QObject *CreateObject(const QString &className) override
    {
        if (className == ChtIncomeByLawer::Identity().className)
            return new ChtIncomeByLawer;
        if (className == ChtIncomeByCategory::Identity().className)
            return new ChtIncomeByCategory;
        if (className == ChtCaseCountByLawyer::Identity().className)
            return new ChtCaseCountByLawyer;
        return nullptr;
    }

    QStringList ClassNames() const override
    {
        // These names come from the same Identity calls that CreateObject compares with, so a
        // further module needs an entry in both methods.
        return {ChtIncomeByLawer::Identity().className, ChtIncomeByCategory::Identity().className,
                ChtCaseCountByLawyer::Identity().className};
    }
};

#include "PelkRptService2Library.moc"
