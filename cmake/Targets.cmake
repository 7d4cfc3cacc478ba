# The kinds of target that the project is made of.

# Precompiled headers, built once and shared: `pch_std` for plain C++, `pch_qt` for code with windows.
set(TAVRIX_STD_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <numbers>
    <optional> <span> <sstream> <string> <string_view> <unordered_map> <variant> <vector>)
set(TAVRIX_QT_HEADERS <QApplication> <QBoxLayout> <QDialog> <QLabel> <QPainter> <QPainterPath> <QPushButton>)

function(tavrix_add_pch name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "// Carries the precompiled header.\n")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

function(tavrix_use_pch target pch)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_precompile_headers(${target} REUSE_FROM ${pch})
    endif()
endfunction()

tavrix_add_pch(pch_std HEADERS ${TAVRIX_STD_HEADERS})
tavrix_add_pch(pch_qt HEADERS ${TAVRIX_STD_HEADERS} ${TAVRIX_QT_HEADERS} LINKS Qt6::Widgets)

# Every source in the current folder and below it.
function(tavrix_folder_sources variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/pch_std.cpp)
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Every folder just below the current one that has a CMakeLists.txt, in the order of their names.
function(tavrix_add_subfolders)
    file(GLOB folders CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(folder ${folders})
        cmake_path(GET folder PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Compiles the current folder as the module `name`. Without QT it cannot see Qt's headers.
#   tavrix_add_module(name [QT] [LINKS third-party targets...] [EXCLUDE file names...])
function(tavrix_add_module name)
    cmake_parse_arguments(ARG "QT" "" "LINKS;EXCLUDE" ${ARGN})
    tavrix_folder_sources(sources)
    list(TRANSFORM ARG_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE} "")
    add_library(${name}_objects OBJECT ${sources})
    target_link_libraries(${name}_objects PUBLIC ${ARG_LINKS})
    if(ARG_QT)
        target_link_libraries(${name}_objects PUBLIC Qt6::Widgets)
        set_target_properties(${name}_objects PROPERTIES AUTOMOC ON)
        tavrix_use_pch(${name}_objects pch_qt)
    else()
        tavrix_use_pch(${name}_objects pch_std)
    endif()
endfunction()

# A shared library made of MODULES, which may call the libraries that it USES and no others.
#   tavrix_add_library(name [MODULES modules...] [SOURCES files...] [USES libraries...])
function(tavrix_add_library name)
    cmake_parse_arguments(ARG "" "" "MODULES;SOURCES;USES" ${ARGN})
    list(TRANSFORM ARG_MODULES APPEND _objects)
    add_library(${name} SHARED ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_MODULES} PUBLIC ${ARG_USES})
    install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tavrix)
endfunction()
