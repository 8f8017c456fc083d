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
