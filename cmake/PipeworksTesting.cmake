# Action bundles made only for tests live apart from the real ones, so the program never offers them.
# (Set before the guard: every folder that includes this file needs it.)
set(PIPEWORKS_TEST_ACTIONS_DIR "${CMAKE_BINARY_DIR}/test-actions")

include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/PipeworksActions.cmake")

# add_pipeworks_test(NAME SOURCES ... LIBRARIES ...)
# A host test: add_disklayout_test, with the test bundles built first and searched as well.
function(add_pipeworks_test name)
    add_disklayout_test(${name} ${ARGN})
    target_compile_definitions(${name} PRIVATE PIPEWORKS_TEST_ACTIONS_DIR="${PIPEWORKS_TEST_ACTIONS_DIR}")
    add_dependencies(${name} AppendAction)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION
        "PIPEWORKS_ACTION_PATH=path_list_append:${PIPEWORKS_TEST_ACTIONS_DIR}")
endfunction()

# add_scenario_test(NAME SCRIPT EXPECTED WORKFLOW [EXIT_CODE N] [SAVED FILE] [FILES FILE...])
# Runs `pipeworks edit WORKFLOW --replay SCRIPT` on the offscreen platform, on a copy of WORKFLOW in
# the build tree, and compares its standard output line by line with EXPECTED. EXIT_CODE is the exit
# status the run must end with (0 when not given); SAVED, when given, is what the workflow file must
# hold afterwards; FILES are copied beside the workflow (for the script to open). Paths are relative
# to the calling folder.
function(add_scenario_test name)
    cmake_parse_arguments(ARG "" "SCRIPT;EXPECTED;WORKFLOW;EXIT_CODE;SAVED" "FILES" ${ARGN})
    if(NOT DEFINED ARG_EXIT_CODE)
        set(ARG_EXIT_CODE 0)
    endif()
    foreach(file SCRIPT EXPECTED WORKFLOW SAVED)
        if(ARG_${file})
            get_filename_component(ARG_${file} "${ARG_${file}}" ABSOLUTE)
        endif()
    endforeach()
    set(files "")
    foreach(file IN LISTS ARG_FILES)
        get_filename_component(file "${file}" ABSOLUTE)
        string(APPEND files "${file}|")
    endforeach()
    add_test(NAME scenario_${name}
        COMMAND ${CMAKE_COMMAND}
            -DPROGRAM=$<TARGET_FILE:pipeworks_program>
            -DSCRIPT=${ARG_SCRIPT} -DEXPECTED=${ARG_EXPECTED} -DWORKFLOW=${ARG_WORKFLOW}
            -DEXIT_CODE=${ARG_EXIT_CODE} -DSAVED=${ARG_SAVED} "-DFILES=${files}"
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/scenario_${name}
            -P "${PROJECT_SOURCE_DIR}/cmake/PipeworksScenario.cmake")
    set_tests_properties(scenario_${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANGUAGE=;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;PIPEWORKS_ACTION_PATH=${DISKLAYOUT_BUILD_ACTIONS_DIR}:${PIPEWORKS_TEST_ACTIONS_DIR}")
endfunction()
