// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCaseCmdsLib.h"
#include "TestListCmdsLib.h"
#include "TestCaseGeneralLib.h"
#include "TestCaseMgmtLib.h"
#include "TestCaseTabsLib.h"
#include "TestCmdLib.h"
#include "TestContactMgmtLib.h"
#include "TestContainerForm.h"
#include "TestDeptDateLib.h"
#include "TestDesktopLib.h"
#include "TestDocDownloadLib.h"
#include "TestHourChargeLib.h"
#include "TestModuleOnly.h"
#include "TestPlainObject.h"
#include "TestPmLib.h"
#include "TestReasonMgmtLib.h"
#include "TestTplFindLib.h"
#include "TestMatMgmtLib.h"
#include "TestTplMgmtLib.h"

#include "IPelkComponentLibrary.h"

// The root object of the host's test libraries.
class HostTestLibsLibrary final : public QObject, public IPelkComponentLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pelk.IPelkComponentLibrary/1.0" FILE "HostTestLibs.json")
    Q_INTERFACES(IPelkComponentLibrary)

public:
    // Turns class names into new test objects for whoever loads this plugin: CreateObject runs
    // through a fixed chain of names and makes the matching class, and ClassNames lists the names
    // that the chain answers. The two are kept in step by hand, so a new library needs an entry in
    // both; one only listed would be answered with null, and one only in the chain could be made
    // but would not be announced. Every call makes a separate object, passes it no parent and
    // keeps no pointer to it, so releasing it is left to the caller.
    QObject *CreateObject(const QString &className) override
    {
        // Two names for the one configurable library, so that a list can hold two of them.
        if (className == u"TestCmdLib" || className == u"TestCmdLib2")
            return new TestCmdLib;
        // The comparison is exact and case-sensitive: "testpmlib" falls through the whole chain.
        if (className == u"TestPmLib")
            return new TestPmLib;
        if (className == u"TestDesktopLib")
            return new TestDesktopLib;
        if (className == u"TestCaseMgmtLib")
            return new TestCaseMgmtLib;
        if (className == u"TestCaseGeneralLib")
            return new TestCaseGeneralLib;
        if (className == u"TestHourChargeLib")
            return new TestHourChargeLib;
        if (className == u"TestReasonMgmtLib")
            return new TestReasonMgmtLib;
        if (className == u"TestCaseTabsLib")
            return new TestCaseTabsLib;
        if (className == u"TestContactMgmtLib")
            return new TestContactMgmtLib;
        if (className == u"TestCaseCmdsLib")
            return new TestCaseCmdsLib;
        if (className == u"TestListCmdsLib")
            return new TestListCmdsLib;
        if (className == u"TestTplFindLib")
            return new TestTplFindLib;
        if (className == u"TestTplMgmtLib")
            return new TestTplMgmtLib;
        if (className == u"TestDocDownloadLib")
            return new TestDocDownloadLib;
        if (className == u"TestMatMgmtLib")
            return new TestMatMgmtLib;
        if (className == u"TestDeptDateLib")
            return new TestDeptDateLib;
        if (className == u"TestModuleOnly")
            return new TestModuleOnly;
        if (className == u"TestPlainObject")
            return new TestPlainObject;
        // An unknown or empty name is answered with null and no error text, so the caller has to
        // check the pointer.
        return nullptr;
    }

    // Holds nineteen names for eighteen classes, because TestCmdLib is listed under two. The order
    // differs from that of the chain above, which does no harm there, as each name matches one
    // branch at most.
    QStringList ClassNames() const override
    {
        return {QStringLiteral("TestCmdLib"), QStringLiteral("TestCmdLib2"), QStringLiteral("TestPmLib"),
                QStringLiteral("TestDesktopLib"), QStringLiteral("TestCaseMgmtLib"), QStringLiteral("TestModuleOnly"),
                QStringLiteral("TestPlainObject"), QStringLiteral("TestCaseGeneralLib"),
                QStringLiteral("TestHourChargeLib"), QStringLiteral("TestReasonMgmtLib"),
                QStringLiteral("TestCaseTabsLib"),   QStringLiteral("TestContactMgmtLib"),
                QStringLiteral("TestCaseCmdsLib"),   QStringLiteral("TestTplFindLib"),
                QStringLiteral("TestTplMgmtLib"),    QStringLiteral("TestDocDownloadLib"),
                QStringLiteral("TestMatMgmtLib"),    QStringLiteral("TestListCmdsLib"),
                QStringLiteral("TestDeptDateLib")};
    }
};

#include "HostTestLibsLibrary.moc"
