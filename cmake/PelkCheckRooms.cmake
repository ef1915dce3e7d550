# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the include rule of an engine laid out in rooms: a room's sources and tests include their own
# room's headers and the engine's public ones, never another room's private header. Run as a script:
#   cmake -DENGINE_DIR=<folder> -DROOMS=<room,...> [-DPUBLIC=<room,...>] [-DOFFERED=<room/header,...>]
#         -P PelkCheckRooms.cmake
# (lists separated by commas, which a test's command line passes as they are).
# The engine's public headers are those at the engine's root, every header of a PUBLIC room and the
# OFFERED ones (a room's header that the others may include, named by its path below the engine).
# Any other header of a room, its tests' headers included, is the room's private header. An include
# is matched by the header's file name, so a path in front of it does not get around the rule.
cmake_minimum_required(VERSION 3.25)

foreach(required ENGINE_DIR ROOMS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "PelkCheckRooms: ${required} is required")
    endif()
endforeach()

foreach(list ROOMS PUBLIC OFFERED)
    string(REPLACE "," ";" ${list} "${${list}}")
endforeach()

# The room that keeps each private header, by the header's file name.
foreach(room IN LISTS ROOMS)
    if(NOT IS_DIRECTORY ${ENGINE_DIR}/${room})
        message(FATAL_ERROR "PelkCheckRooms: no room ${room} in ${ENGINE_DIR}")
    endif()
    if(room IN_LIST PUBLIC)
        continue()
    endif()
    file(GLOB_RECURSE headers RELATIVE ${ENGINE_DIR} ${ENGINE_DIR}/${room}/*.h)
    foreach(header IN LISTS headers)
        if(header IN_LIST OFFERED)
            continue()
        endif()
        cmake_path(GET header FILENAME name)
        set(private_${name} ${room})
    endforeach()
endforeach()
foreach(offered IN LISTS OFFERED)
    if(NOT EXISTS ${ENGINE_DIR}/${offered})
        message(FATAL_ERROR "PelkCheckRooms: the offered header ${offered} does not exist")
    endif()
endforeach()

set(faults)
foreach(room IN LISTS ROOMS)
    file(GLOB_RECURSE files RELATIVE ${ENGINE_DIR} ${ENGINE_DIR}/${room}/*.h ${ENGINE_DIR}/${room}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${ENGINE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
            cmake_path(GET included FILENAME name)
            if(DEFINED private_${name} AND NOT private_${name} STREQUAL room)
                list(APPEND faults "${file} includes ${included}, a private header of the room ${private_${name}}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "A room includes another room's private header:\n  ${text}")
endif()
list(LENGTH ROOMS count)
message(STATUS "The ${count} rooms of ${ENGINE_DIR} include only their own and the public headers")
