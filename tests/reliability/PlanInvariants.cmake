include_guard(GLOBAL)

# The rules of a sound view, shared by the random user test and the replay fuzzer: defined by
# whichever folder includes this first (the fuzz preset builds no tests).
add_library(reliability_invariants STATIC "${CMAKE_CURRENT_LIST_DIR}/PlanInvariants.cpp")
target_include_directories(reliability_invariants PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(reliability_invariants PUBLIC Qt6::Core PRIVATE disklayout_warnings)
