include_guard(GLOBAL)
set(PIPEWORKS_ACTIONS_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")

# add_pipeworks_action_plugin(TARGET BUNDLE Name.action [OUTPUT_DIRECTORY DIR] [INSTALL] SOURCES ... LIBRARIES ...)
# Builds an action plug-in (a MODULE library) into its bundle folder OUTPUT_DIRECTORY/Name.action
# (default: the build tree's actions folder). A bundle may hold two: the one its Info.json names as
# "library", and the one it names as "runLibrary". INSTALL also installs it under <libdir>/pipeworks/actions.
function(add_pipeworks_action_plugin target)
    cmake_parse_arguments(ARG "INSTALL" "BUNDLE;OUTPUT_DIRECTORY" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY "${DISKLAYOUT_BUILD_ACTIONS_DIR}")
    endif()
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} disklayout_warnings disklayout_exact_float)
    # The host finds a plug-in by Qt's entry points alone (QPluginLoader); nothing else is exported.
    set(exports "${PIPEWORKS_ACTIONS_CMAKE_DIR}/ActionPluginExports.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${exports}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${exports}")
    set_target_properties(${target} PROPERTIES
        PREFIX "lib"
        LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}/${ARG_BUNDLE}"
        # Installed at <libdir>/pipeworks/actions/Name.action/, beside the shared platform libraries.
        INSTALL_RPATH "$ORIGIN/../..")
    if(ARG_INSTALL)
        install(TARGETS ${target} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/pipeworks/actions/${ARG_BUNDLE}")
    endif()
endfunction()

# add_pipeworks_action_bundle(TARGET BUNDLE Name.action RESOURCES DIR [OUTPUT_DIRECTORY DIR] [INSTALL]
#                             SOURCES ... LIBRARIES ...)
# The bundle's plug-in (add_pipeworks_action_plugin) with every file below RESOURCES copied beside it
# (Info.json, the interface file, strings/, images/), laid out as the host finds it installed.
# INSTALL also installs the bundle under <libdir>/pipeworks/actions.
function(add_pipeworks_action_bundle target)
    cmake_parse_arguments(ARG "INSTALL" "BUNDLE;RESOURCES;OUTPUT_DIRECTORY" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY "${DISKLAYOUT_BUILD_ACTIONS_DIR}")
    endif()
    get_filename_component(resources "${ARG_RESOURCES}" ABSOLUTE)
    set(bundle_dir "${ARG_OUTPUT_DIRECTORY}/${ARG_BUNDLE}")
    set(install)
    if(ARG_INSTALL)
        set(install INSTALL)
    endif()
    add_pipeworks_action_plugin(${target} BUNDLE ${ARG_BUNDLE} OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}" ${install}
        SOURCES ${ARG_SOURCES} LIBRARIES ${ARG_LIBRARIES})

    file(GLOB_RECURSE bundle_files CONFIGURE_DEPENDS RELATIVE "${resources}" "${resources}/*")
    set(outputs)
    foreach(file IN LISTS bundle_files)
        add_custom_command(OUTPUT "${bundle_dir}/${file}"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different "${resources}/${file}" "${bundle_dir}/${file}"
            DEPENDS "${resources}/${file}"
            VERBATIM)
        list(APPEND outputs "${bundle_dir}/${file}")
    endforeach()
    add_custom_target(${target}Resources DEPENDS ${outputs})
    add_dependencies(${target} ${target}Resources)

    if(ARG_INSTALL)
        install(DIRECTORY "${resources}/" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pipeworks/actions/${ARG_BUNDLE}")
    endif()
endfunction()
