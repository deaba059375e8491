# Shared build settings: warnings as errors, the fast linker, and the helper that declares a library.
find_program(BRELLUM_MOLD mold)
if(BRELLUM_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

# Paths in the objects are relative to the checkout, so every clone and build folder shares one
# compiler cache: with debug information the cache would otherwise key each object to its folder.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# Debug information is the bulk of a build folder: some sixty executables link the same libraries,
# each with its own copy. The optimised and sanitizer builds keep line tables only, which is all a
# crash or sanitizer stack trace reads, and every build compresses its debug sections.
string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
add_compile_options(-gz)
add_link_options(-gz)

set(BRELLUM_SANITIZE "" CACHE STRING "Sanitizers, for example address,undefined")
if(BRELLUM_SANITIZE)
  add_compile_options(-fsanitize=${BRELLUM_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all -g1)
  # The sanitizers' tables are full of addresses: as position-independent executables they would
  # carry a relocation for each, a third of every test binary. These builds never ship.
  add_link_options(-fsanitize=${BRELLUM_SANITIZE} -no-pie)
endif()

# The fuzz preset instruments everything for coverage and memory errors; the fuzz targets add libFuzzer.
if(BRELLUM_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# brellum_library(NAME SOURCES... DEPS ...) makes target brellum_NAME with include root src/.
function(brellum_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(brellum_${name} STATIC ${ARG_SOURCES})
  target_include_directories(brellum_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(brellum_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY BRELLUM_LIBRARIES brellum_${name})
endfunction()

# brellum_runtime_module(NAME SOURCES... DEPS ...) makes the module brellum_NAME, opened at run time
# (platform/runtime_module.h), in lib/brellum/ beside bin/ in the build tree as in the install. It
# exports its entry alone: a C++ symbol left global (a template's static data, say) would bind the
# module to the program for good, and it could never be closed.
function(brellum_runtime_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(brellum_${name} MODULE ${ARG_SOURCES})
  target_include_directories(brellum_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(brellum_${name} PRIVATE ${ARG_DEPS})
  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  file(WRITE ${exports} "{ global: brellum_${name}; local: *; };\n")
  target_link_options(brellum_${name} PRIVATE -Wl,--version-script=${exports})
  set_target_properties(brellum_${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/brellum LINK_DEPENDS ${exports})
  install(TARGETS brellum_${name} LIBRARY DESTINATION lib/brellum)
endfunction()

# Stops the configuration when a library of the project reaches itself through its links: the
# layers only hold while links point down.
function(brellum_check_library_cycles)
  get_property(libraries GLOBAL PROPERTY BRELLUM_LIBRARIES)
  foreach(library ${libraries})
    get_target_property(todo ${library} LINK_LIBRARIES)
    set(seen)
    while(todo)
      list(POP_FRONT todo next)
      if(NOT next IN_LIST libraries OR next IN_LIST seen)
        continue()
      endif()
      if(next STREQUAL library)
        message(FATAL_ERROR "${library} links itself through its libraries; links must point down the layers")
      endif()
      list(APPEND seen ${next})
      get_target_property(links ${next} LINK_LIBRARIES)
      if(links)
        list(APPEND todo ${links})
      endif()
    endwhile()
  endforeach()
endfunction()

# Seconds for a whole test program run in one process: the sum of its tests, which the sanitizers
# make several times slower.
set(BRELLUM_WHOLE_TEST_TIMEOUT 1200 CACHE STRING "Timeout of a test program run whole, in seconds")

# brellum_test(NAME SOURCES... DEPS ... [LOCK RESOURCE]) makes test executable test_NAME run by ctest.
# Tests that name one LOCK never run at the same time (whole clients that would starve each other).
function(brellum_test name)
  cmake_parse_arguments(ARG "" "LOCK" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests find the sources and the built resource root through these two definitions.
  target_compile_definitions(test_${name} PRIVATE BRELLUM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRELLUM_SHARE_DIR="${BRELLUM_SHARE_DIR}")
  set(lock)
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  # Listed when ctest runs, not after each link: a one-file change relinks dozens of tests.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ${lock})
  # Each test above has a process of its own, which hides what one test leaves to the next; this
  # one runs the whole program once, as a person running it by hand does.
  add_test(NAME test_${name}.whole COMMAND test_${name} --gtest_brief=1)
  set_tests_properties(test_${name}.whole PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
    TIMEOUT ${BRELLUM_WHOLE_TEST_TIMEOUT} ${lock})
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt; folders named in EXCEPT are
# left out. Each top folder is made of such parts, so adding a folder needs no edit elsewhere.
macro(brellum_add_subdirectories)
  cmake_parse_arguments(BRELLUM_SUBDIRS "" "" "EXCEPT" ${ARGN})
  file(GLOB brellum_children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(brellum_child ${brellum_children})
    get_filename_component(brellum_child_name ${brellum_child} NAME)
    if(IS_DIRECTORY ${brellum_child} AND EXISTS ${brellum_child}/CMakeLists.txt
       AND NOT brellum_child_name IN_LIST BRELLUM_SUBDIRS_EXCEPT)
      add_subdirectory(${brellum_child})
    endif()
  endforeach()
endmacro()
