include("${CMAKE_CURRENT_LIST_DIR}/LayerMap.cmake")

# add_disklayout_library(NAME [SHARED] LAYER LAYER SOURCES ... LIBRARIES ...)
# One library of a layer (DISKLAYOUT_LAYERS); LIBRARIES are libraries of its layer or below (PUBLIC),
# and the only ones whose headers it may include (scripts/check-layers). The platform layers are
# shared, so that the host program and every action plug-in use one copy of them.
function(add_disklayout_library name)
    cmake_parse_arguments(ARG "SHARED" "LAYER" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT ARG_LAYER)
        message(FATAL_ERROR "add_disklayout_library(${name}): LAYER is missing (one of ${DISKLAYOUT_LAYERS})")
    endif()
    if(ARG_SHARED)
        add_library(${name} SHARED ${ARG_SOURCES})
        # Installed side by side: each finds the platform libraries it needs beside itself.
        set_target_properties(${name} PROPERTIES OUTPUT_NAME "pipeworks_${name}"
            LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib" INSTALL_RPATH "$ORIGIN")
        # A library's calls of its own functions are bound when it is linked: no lookup when it is
        # loaded or at a function's first call. Its data, which a program may copy, still goes by name.
        target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
        install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/pipeworks)
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
    endif()
    add_library(disklayout::${name} ALIAS ${name})
    disklayout_set_layer(${name} ${ARG_LAYER})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_LIBRARIES} PRIVATE disklayout_warnings disklayout_exact_float)
endfunction()

# disklayout_load_first(PROGRAM TARGETS ...)
# The program loads these libraries, then the C++ and C libraries, before ours: the loader looks each
# symbol up in the program's libraries in that order, and Qt's own relocations, the most of all, then
# find their symbols without asking our libraries first (about 3 M instructions less at every start).
function(disklayout_load_first program)
    set(libraries)
    foreach(target IN LISTS ARGN)
        list(APPEND libraries "$<TARGET_LINKER_FILE:${target}>")
    endforeach()
    target_link_options(${program} PRIVATE "LINKER:--push-state,--no-as-needed" ${libraries}
        "LINKER:-l:libstdc++.so.6,-l:libm.so.6,-l:libc.so.6" "LINKER:--pop-state")
endfunction()

# add_disklayout_test(NAME SOURCES ... LIBRARIES ...)
# A QtTest executable run by CTest on Qt's offscreen platform.
function(add_disklayout_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test disklayout_warnings disklayout_exact_float)
    target_compile_definitions(${name} PRIVATE DISKLAYOUT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        DISKLAYOUT_BUILD_DIR="${CMAKE_BINARY_DIR}" DISKLAYOUT_ACTIONS_DIR="${DISKLAYOUT_BUILD_ACTIONS_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANGUAGE=;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;PIPEWORKS_ACTION_PATH=${DISKLAYOUT_BUILD_ACTIONS_DIR};XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}")
endfunction()

# add_disklayout_action(NAME PLUGIN Name SOURCES ... LIBRARIES ... [RUN_PLUGIN NameRun RUN_LIBRARIES ...])
# One of our actions: its library disklayout::NAME on the host's layer, apart from the plug-in so that
# tests drive it directly, and the plug-in Name (NamePlugin.h) in its bundle folder Name.action made
# from the folder's bundle/, laid out in the build tree as the host finds it installed. RUN_PLUGIN adds
# the bundle's run library NameRun (NameRunPlugin.h), linked with RUN_LIBRARIES alone, for runs
# without the view.
function(add_disklayout_action name)
    cmake_parse_arguments(ARG "" "PLUGIN;RUN_PLUGIN" "SOURCES;LIBRARIES;RUN_LIBRARIES" ${ARGN})
    add_disklayout_library(${name} LAYER action SOURCES ${ARG_SOURCES}
        LIBRARIES ${ARG_LIBRARIES} disklayout::pipeworks)
    add_pipeworks_action_bundle(${ARG_PLUGIN} BUNDLE ${ARG_PLUGIN}.action RESOURCES bundle INSTALL
        SOURCES ${ARG_PLUGIN}Plugin.h
        LIBRARIES disklayout::${name})
    disklayout_set_layer(${ARG_PLUGIN} action)
    if(ARG_RUN_PLUGIN)
        add_pipeworks_action_plugin(${ARG_RUN_PLUGIN} BUNDLE ${ARG_PLUGIN}.action INSTALL
            SOURCES ${ARG_RUN_PLUGIN}Plugin.h
            LIBRARIES ${ARG_RUN_LIBRARIES})
        disklayout_set_layer(${ARG_RUN_PLUGIN} action)
        # The bundle's Info.json names both.
        add_dependencies(${ARG_PLUGIN} ${ARG_RUN_PLUGIN})
    endif()
endfunction()
