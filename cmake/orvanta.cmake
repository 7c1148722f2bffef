# Helpers shared by every folder's CMakeLists.txt.

# orvanta_library(NAME [DIR dir] [LIBS lib...])
# A static library of every .cpp in the folder but main.cpp.
function(orvanta_library name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    # a folder still being written: nothing to compile yet
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# orvanta_program(TARGET OUTPUT_NAME SOURCES src... LIBS lib...)
# A program placed in the program folder under its own file name.
function(orvanta_program target output)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output}
    SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${ORVANTA_PROGRAM_DIR})
endfunction()

# orvanta_system_library(VARIABLE TARGET ARCHIVE... [HINTS folder...])
# Sets VARIABLE to the link item of a system library: the imported TARGET
# (its shared library) for most programs, its static ARCHIVE (the first of
# the names found, in the HINTS first: the folders pkg-config gives) for a
# program linked whole, one whose ORVANTA_LINK_WHOLE property is on. Without
# the archive every program takes the target.
function(orvanta_system_library variable target)
  cmake_parse_arguments(ARG "" "" "HINTS" ${ARGN})
  string(MAKE_C_IDENTIFIER "ORVANTA_ARCHIVE_${target}" cached)
  find_library(${cached} NAMES ${ARG_UNPARSED_ARGUMENTS} HINTS ${ARG_HINTS})
  if(${cached})
    set(${variable} "$<IF:$<BOOL:$<TARGET_PROPERTY:ORVANTA_LINK_WHOLE>>,${${cached}},${target}>" PARENT_SCOPE)
  else()
    set(${variable} ${target} PARENT_SCOPE)
    set_property(GLOBAL APPEND PROPERTY ORVANTA_SHARED_ONLY ${target})
  endif()
endfunction()

# orvanta_link_whole(TARGET)
# Links a program into one file, the C and C++ run-times and the system
# libraries in it (position independent, so its addresses still change from
# run to run): a child started for every report then maps no shared library
# and relocates none. Not in the sanitizer build, whose run-time is shared.
function(orvanta_link_whole target)
  if(ORVANTA_SANITIZE)
    return()
  endif()
  # The libraries come first (the top CMakeLists adds their folders before
  # the programs'): one without its archive leaves the program shared.
  get_property(sharedOnly GLOBAL PROPERTY ORVANTA_SHARED_ONLY)
  if(sharedOnly)
    message(STATUS "${target} is linked with shared libraries: no static archive of ${sharedOnly}")
    return()
  endif()
  set_target_properties(${target} PROPERTIES ORVANTA_LINK_WHOLE ON)
  target_link_options(${target} PRIVATE -static-pie)
endfunction()

# orvanta_tests(FOLDER LIBS lib...)
# One GoogleTest program of every *_test.cpp in the current folder. Tests find
# the program folder through ORVANTA_PROGRAM_DIR and their fixtures through
# ORVANTA_SOURCE_DIR.
function(orvanta_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    ORVANTA_PROGRAM_DIR="${ORVANTA_PROGRAM_DIR}"
    ORVANTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Every folder below the current one that has a CMakeLists.txt, so that a new
# folder of tests or benchmarks needs no line here.
function(orvanta_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
