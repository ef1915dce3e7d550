// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCmdHandlerLib.h"

#include "CHL_MDIOnlyLib.h"
#include "CHL_UILib.h"

#include "ComponentFactory.h"
#include "IPelkCmdHandlerLib.h"
#include "IPelkModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A factory as the host makes it: the two built-in libraries by their exact names, plugins from the
// plugin folder beside the program.
class LibraryRecord : public ::testing::Test
{
protected:
    // The built-in libraries are registered as functions that create an object on demand, so a
    // record gets a new one when it parses.
    void SetUp() override
    {
        factory.RegisterBuiltIn(QStringLiteral("@ui"), [] { return new CHL_UILib; });
        factory.RegisterBuiltIn(QStringLiteral("@mdionly"), [] { return new CHL_MDIOnlyLib; });
    }

    // Writes a record with two fixed options, object and file, and puts the extra ones after them.
    // The file is the object name with ".so" added, which is why refusals below name a file like
    // "@other.so".
    static QString Lib(const QString &object, const QString &more = {})
    {
        return QStringLiteral("<lib id='lib1'><option name='object' value='") + object +
               QStringLiteral("'/><option name='file' value='") + object + QStringLiteral(".so'/>") + more +
               QStringLiteral("</lib>");
    }

    // A member of the fixture, so it outlives the records that the tests build on it.
    pelk::ComponentFactory factory;
};

struct RefusedCase
{
    const char *object;
    const char *message;
};

} // namespace

TEST_F(LibraryRecord, BuiltInLibrariesByTheirExactNames)
{
    clsCmdHandlerLib record(factory);
    ASSERT_TRUE(record.Parse(Lib(QStringLiteral("@ui")))) << record.GetLastError().toStdString();
    EXPECT_EQ(record.ObjectName(), QStringLiteral("@ui"));
    EXPECT_EQ(record.GUID(), QStringLiteral("{146B9B20-4417-4dda-BC07-FBFE022A10D7}"));
    EXPECT_NE(record.GetCmdHandlerLibObject(), nullptr);
    // The same record is parsed twice. The GUID now belongs to the second library, so nothing of
    // the first one remains.
    ASSERT_TRUE(record.Parse(Lib(QStringLiteral("@mdionly"))));
    EXPECT_EQ(record.GUID(), QStringLiteral("{AB6B08A4-B314-4aa2-AC55-07AF84E2B587}"));
    // "object" here asks the module about itself and gives its class name, not the option of the
    // same name, whose value is "@mdionly".
    EXPECT_EQ(record.GetModuleInfo(QStringLiteral("object")), QStringLiteral("CHL_MDIOnlyLib"));
}

TEST_F(LibraryRecord, NamesThatCreateNothingAreRefusedWithTheFileOption)
{
    // Letter case counts for the built-in names, so "@UI" is refused although "@ui" exists. A path
    // that leads to a plugin is refused like an unknown name. The last row differs: its object can
    // be created but is no module, so the message speaks of the interface and not of the file.
    const RefusedCase cases[] = {
        {"@UI", "Specified module may not be registered - @UI.so"},
        {"@other", "Specified module may not be registered - @other.so"},
        {"", "Specified module may not be registered - .so"},
        {"HostTestLibs.NoSuchClass", "Specified module may not be registered - HostTestLibs.NoSuchClass.so"},
        {"../lib/pelk/plugins/HostTestLibs.TestCmdLib",
         "Specified module may not be registered - ../lib/pelk/plugins/HostTestLibs.TestCmdLib.so"},
        {"HostTestLibs.TestPlainObject", "IWextModule interface not implemented."},
    };
    for (const RefusedCase &row : cases) {
        SCOPED_TRACE(row.object);
        clsCmdHandlerLib record(factory);
        EXPECT_FALSE(record.Parse(Lib(QString::fromLatin1(row.object))));
        EXPECT_EQ(record.GetLastError(), QString::fromUtf8(row.message));
        // A failed Parse leaves no module behind, not even for the plain object that could be
        // created.
        EXPECT_EQ(record.GetModuleObject(), nullptr);
    }
}

TEST_F(LibraryRecord, ModuleGetsOnlyTheOptionsMarkedForIt)
{
    clsCmdHandlerLib record(factory);
    // Two options are marked for the module, in different letter case, and both arrive. The one
    // called name has no mark and stays with the record. The blanks around x.cfg are cut off.
    ASSERT_TRUE(record.Parse(Lib(QStringLiteral("HostTestLibs.TestCmdLib"),
                                 QStringLiteral("<option name='cfgfile' value=' x.cfg ' extra='MODULE'/>"
                                                "<option name='modname' value='Cases' extra='module'/>"
                                                "<option name='name' value='案件'/>"))))
        << record.GetLastError().toStdString();
    auto *object = dynamic_cast<QObject *>(record.GetModuleObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->property("options").toStringList(),
              (QStringList{QStringLiteral("cfgfile=x.cfg"), QStringLiteral("modname=Cases")}));
    // The name the module reports wins over the name option, which holds another text here.
    EXPECT_EQ(record.name(), QStringLiteral("Cases"));
    EXPECT_EQ(record.GUID(), QStringLiteral("{TEST-CMD-LIB}"));
    // The two options that Lib writes and the three added here make 5. Positions start at 1, so
    // the third is cfgfile, and it is trimmed in the record as well.
    EXPECT_EQ(record.ModuleOptionCount(), 5);
    EXPECT_EQ(record.ModuleOption(3), QStringLiteral("x.cfg"));
    EXPECT_EQ(record.ModuleOption(QStringLiteral("NAME")), QStringLiteral("案件"));
    EXPECT_TRUE(record.ModuleOptionAvailable(QStringLiteral("cfgfile")));
    EXPECT_FALSE(record.ModuleOptionAvailable(QStringLiteral("missing")));
    EXPECT_EQ(record.GetModuleInfoCount(), 3);
}

TEST_F(LibraryRecord, NameFallsBackToTheNameOption)
{
    clsCmdHandlerLib record(factory);
    // No modname is handed over this time, so the module has no name of its own to report and the
    // record uses its option.
    ASSERT_TRUE(record.Parse(Lib(QStringLiteral("HostTestLibs.TestCmdLib"), QStringLiteral("<option name='name' value='案件'/>"))));
    EXPECT_EQ(record.name(), QStringLiteral("案件"));
}

TEST_F(LibraryRecord, ModuleWithoutTheLibraryContractIsNoCommandLibrary)
{
    clsCmdHandlerLib record(factory);
    // Parsing asks no more of an object than that it is a module. Whether it is also a command
    // library shows when that interface is requested, so a caller has to check that pointer even
    // after a successful Parse.
    ASSERT_TRUE(record.Parse(Lib(QStringLiteral("HostTestLibs.TestModuleOnly"))));
    EXPECT_NE(record.GetModuleObject(), nullptr);
    EXPECT_EQ(record.GetCmdHandlerLibObject(), nullptr);
    EXPECT_EQ(record.GetLastError(), QStringLiteral("Not a CmdHandlerLib object."));
}

TEST_F(LibraryRecord, OptionListThatDoesNotParseFailsTheRecord)
{
    clsCmdHandlerLib record(factory);
    // The same option appears twice, which makes the list invalid. None of it is kept, and no
    // module is created although "@ui" is a known name.
    EXPECT_FALSE(record.Parse(QStringLiteral("<lib><option name='object' value='@ui'/><option name='object' value='@ui'/></lib>")));
    EXPECT_FALSE(record.GetLastError().isEmpty());
    EXPECT_EQ(record.ModuleOptionCount(), 0);
    EXPECT_EQ(record.GetModuleObject(), nullptr);
}
