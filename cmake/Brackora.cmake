# One function per kind of target keeps every folder's CMakeLists a few lines long.

function(brackora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  # The build ./test.sh makes stops at a warning, so the tree stays free of them.
  target_compile_options(${target} PRIVATE $<$<CONFIG:Test>:-Werror>)
  if(BRACKORA_SANITIZE)
    # A report stops the program, so a test or a fuzzer cannot pass over it.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all)
  endif()
  if(BRACKORA_FUZZ)
    # Coverage for the fuzzing engine in every library it drives.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# brackora_automoc(target sources...): moc runs only for a target whose sources or their
# headers declare a Q_OBJECT (the same files AUTOMOC reads): every other target would pay
# for moc's start and the compiler's predefined macros for nothing, in every clone.
function(brackora_automoc target)
  foreach(source IN LISTS ARGN)
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(dir ${source} DIRECTORY)
    get_filename_component(base ${source} NAME_WE)
    foreach(file ${source} ${dir}/${base}.h)
      if(EXISTS ${file})
        file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(found)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# brackora_unity(target): compiles the target's C++ sources in batches of
# BRACKORA_UNITY_BATCH_SIZE (eight for a target in BRACKORA_UNITY_SMALL_BATCHES), each batch
# one generated file that includes them by their path
# under the project root, so that every clone hashes the same text. A source with its own
# compile flags, or marked SKIP_UNITY_BUILD_INCLUSION, stays on its own; the sources stay in
# the target (header-only), so AUTOMOC still reads them. Every target of a folder that
# shares a source with another must go through here.
function(brackora_unity target)
  set(size ${BRACKORA_UNITY_BATCH_SIZE})
  if(target IN_LIST BRACKORA_UNITY_SMALL_BATCHES AND size GREATER 8)
    set(size 8)
  endif()
  if(NOT BRACKORA_UNITY OR size LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batchable)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
    if(NOT path MATCHES "\\.cpp$" OR rel MATCHES "^\\.\\./")
      continue()
    endif()
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(defs ${source} COMPILE_DEFINITIONS)
    get_source_file_property(opts ${source} COMPILE_OPTIONS)
    get_source_file_property(flags ${source} COMPILE_FLAGS)
    if(skip OR defs OR opts OR flags)
      continue()
    endif()
    list(APPEND batchable ${source})
  endforeach()
  # A lone source gets a batch of its own too: its header-only mark is seen by every target
  # of the folder that lists it.
  list(LENGTH batchable count)
  set(index 0)
  set(batch 0)
  set(content "")
  foreach(source IN LISTS batchable)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR index "${index} + 1")
    math(EXPR left "${index} % ${size}")
    if(left EQUAL 0 OR index EQUAL count)
      set(unity ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/unity_${batch}.cpp)
      file(CONFIGURE OUTPUT ${unity} CONTENT "${content}")
      target_sources(${target} PRIVATE ${unity})
      math(EXPR batch "${batch} + 1")
      set(content "")
    endif()
  endforeach()
  set_source_files_properties(${batchable} PROPERTIES HEADER_FILE_ONLY ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Precompiled headers: one per kind of target, built once by a small donor library and
# reused by every target of its kind. Only headers from outside the project, named with
# angle brackets, so that the compiled header is the same in every clone and the compiler
# cache can share it. A fuzzing build goes without, so that a missing include shows there.
set(BRACKORA_PCH_LOGIC <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QLocale> <QRegularExpression> <QString> <QStringList>
  <algorithm> <array> <cmath> <functional> <memory> <optional> <utility> <vector>)
set(BRACKORA_PCH_WINDOWS ${BRACKORA_PCH_LOGIC} <QApplication> <QCheckBox> <QComboBox>
  <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter>
  <QPlainTextEdit> <QPushButton> <QRadioButton> <QVBoxLayout> <QWidget>)
set(BRACKORA_PCH_TESTS ${BRACKORA_PCH_WINDOWS} <gtest/gtest.h>)

# The one source of the targets that only hold something: a precompiled header, or the
# test programs' shared library.
set(BRACKORA_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/brackora_empty.cpp)
file(CONFIGURE OUTPUT ${BRACKORA_EMPTY_SOURCE} CONTENT "// Holds what its target is made of.\n")

function(brackora_pch_donor kind)
  if(BRACKORA_FUZZ)
    return()
  endif()
  add_library(brackora_pch_${kind} STATIC ${BRACKORA_EMPTY_SOURCE})
  set_target_properties(brackora_pch_${kind} PROPERTIES AUTOMOC OFF)
  target_link_libraries(brackora_pch_${kind} PRIVATE ${ARGN})
  target_precompile_headers(brackora_pch_${kind} PRIVATE ${BRACKORA_PCH_${kind}})
  brackora_warnings(brackora_pch_${kind})
  if(kind STREQUAL "TESTS")
    brackora_test_code(brackora_pch_${kind})
  endif()
  # The header's checksum, made once, before any target of its kind compiles.
  set(gch ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/brackora_pch_${kind}.dir/cmake_pch.hxx.gch)
  add_custom_command(TARGET brackora_pch_${kind} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DGCH=${gch} -P ${PROJECT_SOURCE_DIR}/cmake/pchsum.cmake
    VERBATIM)
endfunction()

# brackora_use_pch(target kind): logic (Qt Core), windows (Qt Widgets) or tests.
function(brackora_use_pch target kind)
  if(kind STREQUAL "TESTS")
    brackora_test_code(${target})
  endif()
  if(TARGET brackora_pch_${kind})
    target_precompile_headers(${target} REUSE_FROM brackora_pch_${kind})
    add_dependencies(${target} brackora_pch_${kind})
  endif()
endfunction()

# Test code is compiled without optimising or debug information: optimising GoogleTest's
# expansions cost a third of a test batch's compile (-O1), and the cases spend their time in
# the libraries, which keep the build type's flags.
function(brackora_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,Test>:-O0 -g0>)
endfunction()

# brackora_library(name SOURCES ... DEPS ...): a static library whose headers are
# reached from the project root ("core/feedback.h"). Test programs reach every library
# through one shared library instead (brackora_link_tests).
function(brackora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  brackora_automoc(${name} ${ARG_SOURCES})
  brackora_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  brackora_warnings(${name})
  if("GTest::gtest" IN_LIST ARG_DEPS OR "testsupport" IN_LIST ARG_DEPS)
    brackora_use_pch(${name} TESTS)
  elseif("Qt6::Widgets" IN_LIST ARG_DEPS)
    brackora_use_pch(${name} WINDOWS)
  else()
    brackora_use_pch(${name} LOGIC)
  endif()
  set_property(GLOBAL APPEND PROPERTY BRACKORA_LIBRARIES ${name})
endfunction()

# brackora_lean_link(target): a program linked with what it calls and no more. The libraries
# are compiled in unity batches: one function a program calls brings in its whole batch, and
# with it the shared libraries only the rest of the batch uses, each loaded and relocated at
# every start. lld with --gc-sections drops the functions nothing calls and, with --as-needed,
# a shared library that only collected-away code uses (the GNU linker keeps it). lld is every
# link's linker where it is installed (the top CMakeLists).
function(brackora_lean_link target)
  target_link_options(${target} PRIVATE LINKER:--as-needed LINKER:--gc-sections)
endfunction()

# brackora_program(name SOURCES ... DEPS ...): a program in the build's bin/ folder.
function(brackora_program name)
  cmake_parse_arguments(ARG "" "SUBDIR" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  brackora_automoc(${name} ${ARG_SOURCES})
  brackora_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(ARG_SUBDIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRACKORA_BIN_DIR}/${ARG_SUBDIR})
  endif()
  brackora_warnings(${name})
  brackora_lean_link(${name})
  install(TARGETS ${name} RUNTIME DESTINATION bin/${ARG_SUBDIR})
endfunction()

# brackora_test(name SOURCES ... DEPS ... [LABELS ...] [CHROMIUM]): one GoogleTest program
# per folder; each ctest test runs the cases of a few of its suites in one process, or of
# one suite (brackora_lone_suites) (cmake/suites.cmake; tests/support/test_main.cpp gives
# every case a fresh program state; brackora_alone_tests runs chosen cases by themselves). LABELS mark its tests for ctest -L /
# -LE. CHROMIUM: its tests load pages in the one headless Chromium that a ctest fixture starts
# before the first of them and stops after the last (tests/support/chromium_relay.cpp).
function(brackora_test name)
  if(NOT BRACKORA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "CHROMIUM" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  brackora_automoc(${name} ${ARG_SOURCES})
  brackora_unity(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  brackora_warnings(${name})
  brackora_use_pch(${name} TESTS)
  target_link_libraries(${name} PRIVATE testmain)
  brackora_link_to_tests(${name} ${ARG_DEPS})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_CHROMIUM)
    set(relay ${CMAKE_BINARY_DIR}/tests/chromium/relay.sock)
    add_dependencies(${name} chromium_relay)
    # Once for the whole tree: a test name is known only in the folder that added it.
    get_property(relay_added GLOBAL PROPERTY BRACKORA_CHROMIUM_FIXTURE)
    if(NOT relay_added)
      set_property(GLOBAL PROPERTY BRACKORA_CHROMIUM_FIXTURE ON)
      add_test(NAME chromium_start COMMAND chromium_relay start ${relay})
      add_test(NAME chromium_stop COMMAND chromium_relay stop ${relay})
      set_tests_properties(chromium_start PROPERTIES FIXTURES_SETUP chromium LABELS "${ARG_LABELS}")
      set_tests_properties(chromium_stop PROPERTIES FIXTURES_CLEANUP chromium LABELS "${ARG_LABELS}")
    endif()
    list(APPEND properties FIXTURES_REQUIRED chromium
      ENVIRONMENT_MODIFICATION "BRACKORA_CHROMIUM_RELAY=set:${relay}")
    # A page case takes seconds, and the browser is already running: one process a case.
    brackora_alone_tests(${name} "*")
  endif()
  # The suites are listed when ctest starts (as gtest_discover_tests's PRE_TEST mode does),
  # again whenever the program or this file is newer than the list.
  set(exe ${CMAKE_BINARY_DIR}/tests/${name})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  set(script ${PROJECT_SOURCE_DIR}/cmake/suites.cmake)
  string(JOIN "\n" content
    "if(EXISTS [==[${exe}]==])"
    "  if(NOT EXISTS [==[${out}]==] OR NOT [==[${out}]==] IS_NEWER_THAN [==[${exe}]==] OR"
    "     NOT [==[${out}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR"
    "     NOT [==[${out}]==] IS_NEWER_THAN [==[${script}]==])"
    "    set(SUITES_EXE [==[${exe}]==])"
    "    set(SUITES_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])"
    "    set(SUITES_PROGRAM ${name})"
    "    set(SUITES_OUT [==[${out}]==])"
    "    set(SUITES_ALONE [==[$<TARGET_PROPERTY:${name},BRACKORA_ALONE>]==])"
    "    set(SUITES_LONE [==[$<TARGET_PROPERTY:${name},BRACKORA_LONE>]==])"
    "    set(SUITES_LABELS [==[${ARG_LABELS}]==])"
    "    set(SUITES_PROPERTIES [==[${properties}]==])"
    "    include([==[${script}]==])"
    "  endif()"
    "  include([==[${out}]==])"
    "else()"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)"
    "endif()"
    "")
  file(GENERATE OUTPUT ${include} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# brackora_alone_tests(program tests...): cases of the program ("Suite.Case", "Suite" for
# every case of it, "*" for all) that run as processes of their own: a suite whose cases take
# some seconds each would take too long as one test.
function(brackora_alone_tests program)
  brackora_test_list(${program} BRACKORA_ALONE ${ARGN})
endfunction()

# Adds names to a list of the test program's that cmake/suites.cmake reads.
function(brackora_test_list program property)
  if(BRACKORA_TESTS AND TARGET ${program})
    set_property(TARGET ${program} APPEND PROPERTY ${property} ${ARGN})
  endif()
endfunction()

# brackora_lone_suites(program suites...): suites of the program that take a second or more
# and so run as a process of their own ("*" for every suite of it). The program's other
# suites share a process a few at a time (cmake/suites.cmake): most suites take some
# milliseconds, far less than a test program's start.
function(brackora_lone_suites program)
  brackora_test_list(${program} BRACKORA_LONE ${ARGN})
endfunction()

# brackora_slow_tests(program SECONDS tests...): the test cases of the program that take
# more than a few seconds on an idle machine run on their own, get the label "slow" (ctest
# -LE slow leaves them out) and a timeout of that many seconds: five times what they take
# alone, so that they pass on a machine twice as busy (a second run of the suite beside them)
# with room to spare. Names as the program lists them, without the parameter's comment
# ("Suite.Case", "Prefix/Suite.Case/0").
function(brackora_slow_tests program seconds)
  set(entries)
  foreach(test IN LISTS ARGN)
    list(APPEND entries "${test}=${seconds}")
  endforeach()
  brackora_alone_tests(${program} ${entries})
endfunction()

# brackora_slow_suites(program SECONDS suites...): suites of many cases that take tens of
# seconds together: a process of their own (brackora_lone_suites), the label "slow" and a
# timeout of that many seconds, as brackora_slow_tests gives.
function(brackora_slow_suites program seconds)
  set(entries)
  foreach(suite IN LISTS ARGN)
    list(APPEND entries "${suite}=${seconds}")
  endforeach()
  brackora_lone_suites(${program} ${entries})
endfunction()

# brackora_benchmark(name SOURCES ... DEPS ...): speed is measured here, never in tests.
function(brackora_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  brackora_automoc(${name} ${ARG_SOURCES})
  brackora_unity(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  brackora_warnings(${name})
  if("Qt6::Widgets" IN_LIST ARG_DEPS)
    brackora_use_pch(${name} WINDOWS)
  else()
    brackora_use_pch(${name} LOGIC)
  endif()
endfunction()

# brackora_folder(name DEPS ... [TEST_DEPS ...]): the usual folder, its *.cpp as library
# `name` and its tests/*.cpp as the test program `name_tests`. Sources are picked up by
# folder, so a new file joins by itself.
function(brackora_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  brackora_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_sources)
    brackora_test(${name}_tests SOURCES ${test_sources} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()

# brackora_fuzz_target(name DEPS ...): fuzz/<name>_fuzz.cpp over the reader it names.
# With BRACKORA_FUZZ (a clang build) it is the libFuzzer program build/fuzz/fuzz_<name>;
# otherwise every file of fuzz/corpus/<name>/ is replayed through it as a test. The replay
# programs share one compile of what every target has (fuzzing.cpp, replay_main.cpp), and
# the Qt Core precompiled header: each target then compiles in half the time.
function(brackora_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp)
  if(BRACKORA_FUZZ)
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/fuzzing.cpp)
    add_executable(fuzz_${name} ${sources})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  elseif(BRACKORA_TESTS)
    if(NOT TARGET fuzz_replay_main)
      set(shared ${CMAKE_CURRENT_SOURCE_DIR}/fuzzing.cpp ${CMAKE_CURRENT_SOURCE_DIR}/replay_main.cpp)
      add_library(fuzz_replay_main OBJECT ${shared})
      brackora_automoc(fuzz_replay_main ${shared})
      brackora_unity(fuzz_replay_main)
      brackora_link_to_tests(fuzz_replay_main)
      target_include_directories(fuzz_replay_main PRIVATE ${PROJECT_SOURCE_DIR})
      brackora_use_pch(fuzz_replay_main LOGIC)
      brackora_warnings(fuzz_replay_main)
    endif()
    add_executable(fuzz_${name} ${sources})
    target_link_libraries(fuzz_${name} PRIVATE fuzz_replay_main)
    brackora_use_pch(fuzz_${name} LOGIC)
    add_test(NAME fuzz_replay.${name}
      COMMAND fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set_tests_properties(fuzz_replay.${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    return()
  endif()
  brackora_automoc(fuzz_${name} ${sources})
  brackora_unity(fuzz_${name})
  if(BRACKORA_FUZZ)
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  else()
    brackora_link_to_tests(fuzz_${name} ${ARG_DEPS})
  endif()
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  brackora_warnings(fuzz_${name})
endfunction()

# brackora_link_to_tests(target deps...): links a test program. The project's libraries
# (plain names) are all reached through the one shared library brackora_testlib, so that
# no test program copies them; other dependencies (Qt modules, GoogleTest: names with
# "::") are linked as given, Qt Test as brackora_qttest.
function(brackora_link_to_tests target)
  set(outside)
  foreach(dep IN LISTS ARGN)
    if(dep STREQUAL "Qt6::Test")
      list(APPEND outside brackora_qttest)
    elseif(dep MATCHES "::")
      list(APPEND outside ${dep})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${outside} brackora_testlib)
  set_property(GLOBAL PROPERTY BRACKORA_HAS_TESTS ON)
endfunction()

# brackora_link_tests(): called once after every folder. Builds brackora_testlib from the
# whole of every static library; the programs keep linking the static libraries themselves.
function(brackora_link_tests)
  get_property(has_tests GLOBAL PROPERTY BRACKORA_HAS_TESTS)
  if(NOT has_tests)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY BRACKORA_LIBRARIES)
  add_library(brackora_testlib SHARED ${BRACKORA_EMPTY_SOURCE})
  set_target_properties(brackora_testlib PROPERTIES AUTOMOC OFF)
  set_target_properties(brackora_testlib PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(whole)
  set(outside)
  foreach(lib IN LISTS libs)
    list(APPEND whole "$<TARGET_FILE:${lib}>")
    get_target_property(deps ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(NOT dep IN_LIST libs)
        list(APPEND outside ${dep})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES outside)
  # Whole archives first: every object is in, so the plain links that follow (for the
  # libraries' own dependencies and the build order) add nothing twice.
  target_link_options(brackora_testlib PRIVATE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
  target_link_libraries(brackora_testlib PRIVATE ${libs})
  target_link_libraries(brackora_testlib PUBLIC ${outside})
  target_include_directories(brackora_testlib PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
