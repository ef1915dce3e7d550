# SPDX-License-Identifier: GPL-3.0-or-later
# One helper per kind of target. Every target of the project is made through these, so the standard,
# warnings, visibility, output folders, precompiled headers and install rules are set in one place.
#
# The build tree mirrors the install tree: programs in bin/, libraries in lib/, plugins in
# lib/pelk/plugins/. A program finds its plugins at <its folder>/../lib/pelk/plugins in both.

set(PELK_PLUGIN_SUBDIR ${CMAKE_INSTALL_LIBDIR}/pelk/plugins)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR}/static)
set(PELK_PLUGIN_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${PELK_PLUGIN_SUBDIR})
set(CMAKE_AUTOMOC ON)
# A target's moc step (and so every compile of the target) does not wait for the libraries it links
# to be built: moc reads headers only, and no library makes a header at build time. Otherwise each
# library's compiles wait for the links of all below it (a cold build's longest chain of steps was
# 2.7 minutes so, 1.0 without).
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# Warnings fail the build; switch off only to build with a compiler newer than the project's.
option(PELK_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)
# Every source still compiles without the precompiled headers (CI builds without them), so no
# source may rely on what only the precompiled header includes.
option(PELK_PRECOMPILED_HEADERS "Compile the common Qt and test headers once per target" ON)
# The test programs' one precompiled header (Qt, GoogleTest and the printers), on its own: CI checks
# the product's sources without precompiled headers and still compiles the tests' headers once, which
# saves a third of each test source's compile.
option(PELK_TEST_PRECOMPILED_HEADERS "Compile the test programs' common headers once" ${PELK_PRECOMPILED_HEADERS})

# A test program of several sources compiles them together as one source (CMake's unity build, up to
# PELK_TEST_UNITY_BATCH_SIZE in one; no program has more today): each test source otherwise loads the
# tests' precompiled header and parses the same project, Qt widget and test headers again. The
# product's sources are never compiled so, which keeps the check that each compiles on its own
# includes. The sources of one program therefore keep their helpers' names distinct (a namespace
# named after the source around its anonymous one where two would clash). Off, every test source
# compiles on its own again.
option(PELK_TEST_UNITY_BUILD "Compile the sources of a test program together as one" ON)
set(PELK_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "How many sources of a test program one unity source holds")

# The test programs' own sources are compiled without optimisation, whatever the build type: the code
# they test is the product's libraries, optimised as shipped, and a test source compiles in half the
# time at -O0 (a third of a cold build is test sources). The flag comes after the build type's.
set(PELK_TEST_COMPILE_OPTIONS -O0 CACHE STRING "Compiler options of the test programs' own sources")

# The Qt headers nearly every source includes; compiled once per target.
set(PELK_PCH_HEADERS <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QObject>
    <QtCore/QList> <QtCore/QDateTime> <memory> <vector>)
# GoogleTest printers of Qt values, seen by every test source.
set(PELK_TEST_PRINTERS_DIR ${PROJECT_SOURCE_DIR}/cmake/testsupport)

set(PELK_WARNING_OPTIONS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(PELK_WARNINGS_AS_ERRORS)
    list(APPEND PELK_WARNING_OPTIONS -Werror)
endif()

function(_pelk_common target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    # A library named on the link line but not used is not loaded at start: the helpers hand every
    # target its dependencies' dependencies, and the dynamic linker would load them all.
    target_link_options(${target} PRIVATE LINKER:--as-needed)
    target_compile_options(${target} PRIVATE ${PELK_WARNING_OPTIONS})
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
endfunction()

# A shared library or plugin calls and points at its own functions directly, not through the symbol
# table: the dynamic linker then looks up only what comes from other libraries (the vtables of the
# exported classes alone are thousands of look-ups at every start), and nothing of the system is meant
# to replace a library's function by one of the same name. Its variables keep the ordinary binding: a
# program may hold its own copy of one.
function(_pelk_bind_own_functions target)
    target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
endfunction()

function(_pelk_pch target)
    if(PELK_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${PELK_PCH_HEADERS})
    endif()
endfunction()

include(GenerateExportHeader)

# Writes <name>Export.h with the macro PELK_<NAME>_EXPORT (camel case split at each lower-to-upper
# step) into a folder of its own, so that only this header joins the public include path.
function(_pelk_export_header target)
    string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" base "${target}")
    string(TOUPPER "${base}" base)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_export)
    generate_export_header(${target} BASE_NAME ${base} EXPORT_FILE_NAME ${dir}/${target}Export.h)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${dir}>)
endfunction()

# The arguments every helper below takes beside its sources and libraries:
#   DEFINITIONS  compile definitions of the target alone (NAME or NAME=value; generator expressions)
#   DEPENDS      targets to build first that the target does not link (plugins a test loads, programs
#                it runs)
#   RESOURCES    Qt resource files (.qrc), compiled in with AUTORCC
set(_PELK_EXTRA_ARGS DEFINITIONS DEPENDS RESOURCES)

function(_pelk_extras target definitions depends resources)
    if(definitions)
        target_compile_definitions(${target} PRIVATE ${definitions})
    endif()
    if(depends)
        add_dependencies(${target} ${depends})
    endif()
    if(resources)
        target_sources(${target} PRIVATE ${resources})
        set_target_properties(${target} PROPERTIES AUTORCC ON)
    endif()
endfunction()

# Builds the modules made so far before the target; the platform's modules come first of all.
function(_pelk_loaded_modules target)
    get_property(modules GLOBAL PROPERTY PELK_LOADED_MODULES)
    if(modules)
        add_dependencies(${target} ${modules})
    endif()
endfunction()

function(_pelk_check_args prefix)
    if(${prefix}_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "unknown arguments: ${${prefix}_UNPARSED_ARGUMENTS}")
    endif()
endfunction()

# pelk_add_library(<name> [STATIC | MODULE] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                  [DEFINITIONS ...] [DEPENDS ...] [RESOURCES ...])
# A shared library of the system (libPelkXxx.so), installed into lib/. STATIC makes a static library
# of code that several deliverables compile in (the shared procedure modules); its symbols stay
# private to each deliverable that links it. MODULE makes a part of another library that the library
# loads itself from its own folder when first needed, so that a start that never needs it loads
# neither it nor what it links (the PostgreSQL backend and libpq). Nothing links a module; every
# program and test is built after it, since any of them may end up loading it. A module is linked
# with no undefined symbol left, so that a symbol its library does not export fails the build, not
# the load.
#
# A shared library hides its symbols by default and exports only what carries its one export macro,
# so that its internals stay its own and the dynamic linker resolves fewer symbols. The macro and its
# header are generated from the target's name: PelkDbService gets PELK_DB_SERVICE_EXPORT from
# "PelkDbServiceExport.h" (PelkDAE: PELK_DAE_EXPORT, "PelkDAEExport.h"), on the library's public
# include path. Mark each class, free function and namespace-scope variable that another target (a
# test too) uses: `class PELK_DB_EXPORT Name`, `PELK_DB_EXPORT QString name(...);`. A class with a
# vtable that crosses libraries needs the mark even when it is all inline (the interfaces, pelk::Error),
# so that a cast or catch in another library sees the same type; a Q_OBJECT class needs it for its
# meta-object. Templates and inline helpers need none.
function(pelk_add_library name)
    cmake_parse_arguments(A "STATIC;MODULE" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;${_PELK_EXTRA_ARGS}" ${ARGN})
    _pelk_check_args(A)
    if(A_STATIC)
        add_library(${name} STATIC ${A_SOURCES})
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    else()
        if(A_MODULE)
            add_library(${name} MODULE ${A_SOURCES})
            target_link_options(${name} PRIVATE LINKER:--no-undefined)
            set_property(GLOBAL APPEND PROPERTY PELK_LOADED_MODULES ${name})
        else()
            add_library(${name} SHARED ${A_SOURCES})
        endif()
        set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN"
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
        _pelk_bind_own_functions(${name})
        _pelk_export_header(${name})
        install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    endif()
    _pelk_common(${name})
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
    _pelk_pch(${name})
    _pelk_extras(${name} "${A_DEFINITIONS}" "${A_DEPENDS}" "${A_RESOURCES}")
endfunction()

# pelk_add_plugin(<name> [NO_INSTALL] SOURCES ... [LIBS ...] [DEFINITIONS ...] [DEPENDS ...] [RESOURCES ...])
# A loadable deliverable: a Qt plugin whose one root object creates its classes by name. Built into
# lib/pelk/plugins/ of the build tree and installed there. NO_INSTALL keeps a test-only plugin out of
# the install tree; it is still built beside the others, where the tests load it.
function(pelk_add_plugin name)
    cmake_parse_arguments(A "NO_INSTALL" "" "SOURCES;LIBS;${_PELK_EXTRA_ARGS}" ${ARGN})
    _pelk_check_args(A)
    add_library(${name} MODULE ${A_SOURCES})
    _pelk_common(${name})
    _pelk_bind_own_functions(${name})
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${PELK_PLUGIN_OUTPUT_DIRECTORY}
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
        INSTALL_RPATH "$ORIGIN/../..")
    _pelk_pch(${name})
    _pelk_extras(${name} "${A_DEFINITIONS}" "${A_DEPENDS}" "${A_RESOURCES}")
    if(NOT A_NO_INSTALL)
        install(TARGETS ${name} LIBRARY DESTINATION ${PELK_PLUGIN_SUBDIR})
    endif()
endfunction()

# pelk_add_program(<name> SOURCES ... [LIBS ...] [DEFINITIONS ...] [DEPENDS ...] [RESOURCES ...])
# A program of the system (lower-case name), installed into bin/.
function(pelk_add_program name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS;${_PELK_EXTRA_ARGS}" ${ARGN})
    _pelk_check_args(A)
    add_executable(${name} ${A_SOURCES})
    _pelk_common(${name})
    target_link_libraries(${name} PRIVATE ${A_LIBS})
    _pelk_loaded_modules(${name})
    # No plugin links back into a program: it exports nothing.
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}"
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    _pelk_pch(${name})
    _pelk_extras(${name} "${A_DEFINITIONS}" "${A_DEPENDS}" "${A_RESOURCES}")
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# pelk_add_test_support(<name> [SOURCES ...] [LIBS ...] [SUPPORT <word>...] [INCLUDE_DIRS <folder>...]
#                       [DEFINITIONS ...])
# Code that several test programs share (fixtures, recording hosts, scripted dialogs, stand-ins): a
# static library compiled once, with the test framework and the printers of Qt values as every test
# source sees them. Its folders of headers (<current folder>/tests unless INCLUDE_DIRS names others),
# LIBS and the sets named by SUPPORT (as pelk_add_test takes them) are usage requirements, so a test
# that links it lists nothing more for it. Headers alone with Q_OBJECT classes make a library of their
# meta-object code; without SOURCES the set is an interface library that gives the folders and LIBS.
# Not made without BUILD_TESTING.
function(pelk_add_test_support name)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(A "" "" "SOURCES;LIBS;SUPPORT;INCLUDE_DIRS;DEFINITIONS" ${ARGN})
    _pelk_check_args(A)
    if(NOT A_INCLUDE_DIRS)
        set(A_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    endif()
    _pelk_test_support_words(support ${name} ${A_SUPPORT})
    if(NOT A_SOURCES)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "$<BUILD_INTERFACE:${A_INCLUDE_DIRS}>")
        target_link_libraries(${name} INTERFACE ${A_LIBS} ${support})
        return()
    endif()
    add_library(${name} STATIC ${A_SOURCES})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    _pelk_test_moc(${name} ${A_SOURCES})
    _pelk_common(${name})
    target_include_directories(${name} PUBLIC "$<BUILD_INTERFACE:${A_INCLUDE_DIRS}>")
    target_link_libraries(${name} PUBLIC ${A_LIBS} ${support} GTest::gtest GTest::gmock Qt6::Core)
    _pelk_test_compile(${name})
    _pelk_test_unity(${name} ${A_SOURCES})
    if(A_DEFINITIONS)
        target_compile_definitions(${name} PRIVATE ${A_DEFINITIONS})
    endif()
endfunction()

# The usual sets of test support, each named by one word in pelk_add_test's SUPPORT:
#   firm-db  a seeded firm database on each backend (database/testsupport, platform/db/testsupport)
#   host     the real host with a recording main window and a test installation, the message and
#            address recorders and the scripted data access (host/tests/HostTestSupport)
#   host-db  the host above with its engine connected to a seeded firm database, and the texts XML
#            cannot carry (host/tests/HostDbTestSupport)
set(_PELK_TEST_SUPPORT_firm-db PelkFirmDbTestSupport PelkFirmDb PelkDbTestSupport PelkDb)
set(_PELK_TEST_SUPPORT_host PelkHostTestSupport)
set(_PELK_TEST_SUPPORT_host-db PelkHostDbTestSupport PelkHostTestSupport PelkXmlTestSupport
    ${_PELK_TEST_SUPPORT_firm-db})

# The libraries of the SUPPORT words given to <target>, into <out>; an unknown word is refused.
function(_pelk_test_support_words out target)
    set(libs)
    foreach(word IN LISTS ARGN)
        if(NOT DEFINED _PELK_TEST_SUPPORT_${word})
            message(FATAL_ERROR "${target}: unknown test support ${word}")
        endif()
        list(APPEND libs ${_PELK_TEST_SUPPORT_${word}})
    endforeach()
    set(${out} ${libs} PARENT_SCOPE)
endfunction()

# What a test may not share with another of the run. The load tests keep the machine busy on their
# own and bound how long answers take; the office tests each start a LibreOffice, and the one that
# drives its window waits for it to show: never two of either at once. They take one of ctest's slots
# each: given two (PROCESSORS), they waited in a measured run until the others were done and then ran
# one after another at its end.
function(_pelk_test_share run labels)
    set(locks)
    if("load" IN_LIST labels)
        list(APPEND locks pelk_load)
    endif()
    if("office" IN_LIST labels)
        list(APPEND locks pelk_office)
    endif()
    if(locks)
        set_tests_properties(${run} PROPERTIES RESOURCE_LOCK "${locks}")
    endif()
endfunction()

# pelk_add_test(<name> [OWN_TEST_SERVER] SOURCES ... [LIBS ...] [SUPPORT <word>...]
#               LABELS <unit|sqlite|pg|gui|office|load>...
#               [ENVIRONMENT VAR=value...] [LOCALE_RUNS <gtest filter>] [SHARDS <n>]
#               [DEFINITIONS ...] [DEPENDS ...] [RESOURCES ...])
# A GoogleTest program in bin/, run by CTest as one test with the given labels. Test programs share
# one precompiled header. A test labelled gui shows widgets: it gets one QApplication for the whole
# program (PelkGuiTestEnvironment, cmake/testsupport) and runs on Qt's offscreen platform. load marks
# a test of several processes that runs for a while; it stays in the default run, and never runs beside
# another such test. OWN_TEST_SERVER
# runs the test beside a throwaway PostgreSQL server of its own (scripts/with-test-pg), which it may
# restart without disturbing the tests that share the common one. SUPPORT links the usual sets of
# test support by their words (above); an unknown word is refused. LIBS is then what the test itself
# works on. LOCALE_RUNS runs the tests its filter names once more under each of the locales C.UTF-8
# and zh_CN.UTF-8 (as <name>.C and <name>.zh_CN), for texts that must not follow the system's locale.
# SHARDS splits a long program's cases into n CTest tests (<name>.part1 ... <name>.part<n>, GoogleTest's
# own sharding), each case in exactly one of them, so that they run side by side instead of one program
# holding up the end of a run. GoogleTest deals the cases out in turn: an odd n mixes the backends'
# halves of a parameterised case. moc runs for a test only where it has work there (_pelk_test_moc).
# A program of several sources compiles them as a unity build (PELK_TEST_UNITY_BUILD).
# Without BUILD_TESTING nothing is made, so the arguments are the place for what a test needs besides.
function(pelk_add_test name)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(A "OWN_TEST_SERVER" "LOCALE_RUNS;SHARDS"
        "SOURCES;LIBS;SUPPORT;LABELS;ENVIRONMENT;${_PELK_EXTRA_ARGS}" ${ARGN})
    _pelk_check_args(A)
    if(NOT A_LABELS)
        message(FATAL_ERROR "pelk_add_test(${name}): LABELS is required")
    endif()
    foreach(label IN LISTS A_LABELS)
        if(NOT label MATCHES "^(unit|sqlite|pg|gui|office|load)$")
            message(FATAL_ERROR "pelk_add_test(${name}): unknown label ${label}")
        endif()
    endforeach()
    _pelk_test_support_words(support ${name} ${A_SUPPORT})
    add_executable(${name} ${A_SOURCES})
    _pelk_test_moc(${name} ${A_SOURCES})
    _pelk_common(${name})
    target_link_libraries(${name} PRIVATE ${A_LIBS} ${support} GTest::gtest GTest::gmock GTest::gtest_main Qt6::Core)
    _pelk_loaded_modules(${name})
    _pelk_test_compile(${name})
    _pelk_test_unity(${name} ${A_SOURCES})
    _pelk_extras(${name} "${A_DEFINITIONS}" "${A_DEPENDS}" "${A_RESOURCES}")
    if("gui" IN_LIST A_LABELS)
        target_link_libraries(${name} PRIVATE PelkGuiTestEnvironment)
        list(APPEND A_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
    set(runs ${name})
    if(A_SHARDS)
        if(A_OWN_TEST_SERVER OR NOT A_SHARDS MATCHES "^[2-9]$")
            message(FATAL_ERROR "pelk_add_test(${name}): SHARDS takes 2 to 9, and no OWN_TEST_SERVER")
        endif()
        set(runs)
        foreach(i RANGE 1 ${A_SHARDS})
            list(APPEND runs ${name}.part${i})
        endforeach()
    endif()
    set(index 0)
    foreach(run IN LISTS runs)
        if(A_OWN_TEST_SERVER)
            add_test(NAME ${run} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-test-pg $<TARGET_FILE:${name}>
                WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        else()
            add_test(NAME ${run} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests)
        endif()
        set(env PELK_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests ${A_ENVIRONMENT})
        if(A_SHARDS)
            list(APPEND env GTEST_TOTAL_SHARDS=${A_SHARDS} GTEST_SHARD_INDEX=${index})
            math(EXPR index "${index} + 1")
        endif()
        set_tests_properties(${run} PROPERTIES LABELS "${A_LABELS}" TIMEOUT 600 ENVIRONMENT "${env}")
        _pelk_test_share(${run} "${A_LABELS}")
    endforeach()
    if(A_LOCALE_RUNS)
        foreach(locale C zh_CN)
            add_test(NAME ${name}.${locale} COMMAND ${name} --gtest_filter=${A_LOCALE_RUNS}
                WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests)
            # LC_ALL first: Qt takes the system locale from it before LC_TIME and LANG.
            set_tests_properties(${name}.${locale} PROPERTIES LABELS "${A_LABELS}" TIMEOUT 600
                ENVIRONMENT "PELK_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests;${A_ENVIRONMENT};LC_ALL=${locale}.UTF-8;LANG=${locale}.UTF-8")
            _pelk_test_share(${name}.${locale} "${A_LABELS}")
        endforeach()
    endif()
endfunction()

# moc only for the test targets whose sources give it work: most have no class of their own for it,
# and for each of those AUTOMOC would scan the sources and compile an empty file, one step in a cold
# build of a few hundred. moc has work where a source, or the header of its name beside it (the one
# AUTOMOC reads with it), holds Q_OBJECT, Q_GADGET or Q_NAMESPACE, or includes a file moc makes; a
# source not found (a generated one) counts as work. This is read when the build is configured: a
# test source that gets its first such class needs the build folder configured again (cmake <folder>),
# else its link misses that class's meta-object ("undefined reference to vtable").
function(_pelk_test_moc target)
    foreach(source IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE path)
        if(NOT EXISTS ${path})
            return()
        endif()
        cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE stem)
        foreach(file IN ITEMS ${path} ${stem}.h ${stem}_p.h ${stem}.hpp)
            if(EXISTS ${file})
                file(STRINGS ${file} hits LIMIT_COUNT 1
                    REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#[ \t]*include[ \t]*[\"<]([^\">]*/)?(moc_[^\">/]*|[^\">/]*\\.moc)[\">]")
                if(hits)
                    return()
                endif()
            endif()
        endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# The unity build of a test target (PELK_TEST_UNITY_BUILD above), where it has two sources or more to
# compile together.
function(_pelk_test_unity target)
    if(NOT PELK_TEST_UNITY_BUILD)
        return()
    endif()
    set(count 0)
    foreach(source IN LISTS ARGN)
        if(source MATCHES "\\.cpp$")
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
    if(count GREATER 1)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${PELK_TEST_UNITY_BATCH_SIZE})
        # GCC takes a source the unity source includes for a header, and a test's fixture in that
        # source's anonymous namespace for a header's type that each includer would get anew.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()

# Test sources see the printers of Qt values, from the shared precompiled header or included first.
function(_pelk_test_compile target)
    target_compile_options(${target} PRIVATE ${PELK_TEST_COMPILE_OPTIONS})
    if(PELK_TEST_PRECOMPILED_HEADERS)
        _pelk_test_pch()
        target_precompile_headers(${target} REUSE_FROM pelk_test_pch)
    else()
        # The printers must be seen wherever a test prints a Qt value, as the precompiled header does.
        target_compile_options(${target} PRIVATE -include ${PELK_TEST_PRINTERS_DIR}/PelkTestPrinters.h)
    endif()
endfunction()

function(_pelk_test_pch)
    if(TARGET pelk_test_pch)
        return()
    endif()
    file(WRITE ${PROJECT_BINARY_DIR}/pelk_test_pch.cpp "// precompiled header carrier for tests\n")
    add_library(pelk_test_pch OBJECT ${PROJECT_BINARY_DIR}/pelk_test_pch.cpp)
    set_target_properties(pelk_test_pch PROPERTIES AUTOMOC OFF)
    target_compile_features(pelk_test_pch PUBLIC cxx_std_20)
    target_compile_options(pelk_test_pch PRIVATE ${PELK_WARNING_OPTIONS} ${PELK_TEST_COMPILE_OPTIONS})
    target_compile_definitions(pelk_test_pch PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
    target_link_libraries(pelk_test_pch PRIVATE Qt6::Core GTest::gtest GTest::gmock)
    # By name, not by path: the generated header then reads the same in every clone of the sources,
    # so that the compiler cache serves a clone in another folder.
    target_include_directories(pelk_test_pch PRIVATE ${PELK_TEST_PRINTERS_DIR})
    target_precompile_headers(pelk_test_pch PRIVATE ${PELK_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>
        <PelkTestPrinters.h>)
endfunction()

# pelk_check_rooms(<name> ROOMS <room>... [PUBLIC <room>...] [OFFERED <room>/<header>...])
# A unit test that fails when a source or test in one of the engine's rooms (the folders ROOMS below
# the current folder) includes another room's private header. The engine's public headers are its
# root's, every header of a PUBLIC room and the OFFERED ones; cmake/PelkCheckRooms.cmake does the
# check. Every engine laid out in rooms calls it once, with its rooms.
function(pelk_check_rooms name)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(A "" "" "ROOMS;PUBLIC;OFFERED" ${ARGN})
    _pelk_check_args(A)
    if(NOT A_ROOMS)
        message(FATAL_ERROR "pelk_check_rooms(${name}): ROOMS is required")
    endif()
    list(JOIN A_ROOMS "," rooms)
    list(JOIN A_PUBLIC "," public)
    list(JOIN A_OFFERED "," offered)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DENGINE_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DROOMS=${rooms}
        -DPUBLIC=${public} -DOFFERED=${offered} -P ${PROJECT_SOURCE_DIR}/cmake/PelkCheckRooms.cmake)
    set_tests_properties(${name} PROPERTIES LABELS unit)
endfunction()

# Fails the configuration when a source of a tests/ folder is compiled into more than one target:
# code that test programs share belongs in a pelk_add_test_support library, built once. Called once
# the whole tree is read.
function(pelk_check_test_sources_once)
    set(dirs ${PROJECT_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "INTERFACE_LIBRARY")
                continue()
            endif()
            get_target_property(sources ${target} SOURCES)
            get_target_property(source_dir ${target} SOURCE_DIR)
            foreach(source IN LISTS sources)
                if(NOT source MATCHES "/?tests/[^/]+\\.cpp$" OR source MATCHES "^\\$<")
                    continue()
                endif()
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
                string(MAKE_C_IDENTIFIER "${source}" key)
                if(DEFINED _pelk_source_${key})
                    message(FATAL_ERROR "${source} is compiled into ${_pelk_source_${key}} and ${target}: "
                        "make it a pelk_add_test_support library (or a SUPPORT word of pelk_add_test)")
                endif()
                set(_pelk_source_${key} ${target})
            endforeach()
        endforeach()
    endwhile()
endfunction()
