// SPDX-License-Identifier: GPL-3.0-or-later
#include "MatLib.h"
#include "MgmtLib.h"
#include "TplLib.h"
#include "clsMgmtDealershipHelper.h"

#include "IPelkComponentLibrary.h"

// The root object of the command engine 3 (templates, materials and master data): creates its public
// classes by name.
class PelkCmdEngine3Library final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "PelkCmdEngine3.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    // The match is exact and case-sensitive, so "tpllib" finds nothing. A new object is made on
    // each call and has no parent, so its deletion falls to the caller.
    QObject *CreateObject(const QString &className) override
    {
        if (className == u"MgmtLib")
            return new MgmtLib;
        if (className == u"TplLib")
            return new TplLib;
        if (className == u"clsMgmtDealershipHelper")
            return new clsMgmtDealershipHelper;
        if (className == u"MatLib")
            return new MatLib;
        // An unknown name gives null, not an exception.
        return nullptr;
    }

    // Keep in step with CreateObject: a name listed here without a branch there would yield null.
    QStringList ClassNames() const override
    {
        return {QStringLiteral("MgmtLib"), QStringLiteral("TplLib"), QStringLiteral("clsMgmtDealershipHelper"),
                QStringLiteral("MatLib")};
    }
};

#include "PelkCmdEngine3Library.moc"
