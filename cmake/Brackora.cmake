# One function per kind of target keeps every folder's CMakeLists a few lines long.

function(brackora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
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

# brackora_library(name SOURCES ... DEPS ...): a static library whose headers are
# reached from the project root ("core/feedback.h").
function(brackora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  brackora_warnings(${name})
endfunction()

# brackora_program(name SOURCES ... DEPS ...): a program in the build's bin/ folder.
function(brackora_program name)
  cmake_parse_arguments(ARG "" "SUBDIR" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(ARG_SUBDIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRACKORA_BIN_DIR}/${ARG_SUBDIR})
  endif()
  brackora_warnings(${name})
  install(TARGETS ${name} RUNTIME DESTINATION bin/${ARG_SUBDIR})
endfunction()

# brackora_test(name SOURCES ... DEPS ... [LABELS ...]): one GoogleTest program per folder;
# every test case runs as its own process with a private HOME (see
# tests/support/test_main.cpp). LABELS mark its tests for ctest -L / -LE.
function(brackora_test name)
  if(NOT BRACKORA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    BRACKORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRACKORA_BIN_DIR="${BRACKORA_BIN_DIR}")
  brackora_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}")
endfunction()

# brackora_benchmark(name SOURCES ... DEPS ...): speed is measured here, never in tests.
function(brackora_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  brackora_warnings(${name})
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
# otherwise every file of fuzz/corpus/<name>/ is replayed through it as a test.
function(brackora_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzzing.cpp)
  if(BRACKORA_FUZZ)
    add_executable(fuzz_${name} ${sources})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  elseif(BRACKORA_TESTS)
    add_executable(fuzz_${name} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/replay_main.cpp)
    add_test(NAME fuzz_replay.${name}
      COMMAND fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set_tests_properties(fuzz_replay.${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    return()
  endif()
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  brackora_warnings(fuzz_${name})
endfunction()
