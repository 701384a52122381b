# Included by ctest (brackora_test): lists a test program's cases and writes one ctest test
# per suite, run as one process ("<program>:<Suite>", --gtest_filter=<Suite>.*), so that the
# program starts once a suite instead of once a case. The cases named in ALONE (or every case
# of a suite named there, or of the program for "*") run on their own as
# "<program>:<Suite>.<Case>"; a name given as
# "<Suite>.<Case>=<seconds>" is also a slow one: label "slow" and that timeout.
#
# In: SUITES_EXE, SUITES_DIR (working folder), SUITES_PROGRAM, SUITES_OUT (the file written),
# SUITES_ALONE, SUITES_LABELS, SUITES_PROPERTIES (for every test).
execute_process(COMMAND "${SUITES_EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${SUITES_DIR}" TIMEOUT 60
  OUTPUT_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SUITES_EXE} --gtest_list_tests failed (${result}):\n${output}")
endif()

set(alone)
set(slow)
foreach(entry IN LISTS SUITES_ALONE)
  if(entry MATCHES "^(.+)=([0-9]+)$")
    list(APPEND alone "${CMAKE_MATCH_1}")
    set(timeout_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    list(APPEND slow "${CMAKE_MATCH_1}")
  else()
    list(APPEND alone "${entry}")
  endif()
endforeach()

set(script "")
# Every argument bracket-quoted: names hold no "]==]".
function(emit command name)
  set(line "${command}([==[${name}]==]")
  foreach(arg IN LISTS ARGN)
    string(APPEND line " [==[${arg}]==]")
  endforeach()
  string(APPEND script "${line})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# test_main prints this line when every case it ran was skipped.
set(common WORKING_DIRECTORY "${SUITES_DIR}" SKIP_REGULAR_EXPRESSION "\\[ ALL SKIPPED \\]"
  ${SUITES_PROPERTIES})
# labels: a list, written whole as one bracket argument so that it stays one property.
function(add_one name filter labels timeout)
  emit(add_test "${name}" "${SUITES_EXE}" "--gtest_filter=${filter}")
  emit(set_tests_properties "${name}" PROPERTIES ${common})
  string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${labels}]==]")
  if(timeout)
    string(APPEND script " TIMEOUT ${timeout}")
  endif()
  string(APPEND script ")\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

function(flush_suite)
  if(suite STREQUAL "")
    return()
  endif()
  set(out)
  foreach(case IN LISTS cases)
    set(full "${suite}.${case}")
    list(FIND alone "${full}" case_alone)
    list(FIND alone "${suite}" suite_alone)
    list(FIND alone "*" all_alone)
    if(case_alone GREATER -1 OR suite_alone GREATER -1 OR all_alone GREATER -1)
      list(APPEND out "${full}")
      set(labels ${SUITES_LABELS})
      set(timeout "")
      list(FIND slow "${full}" case_slow)
      if(case_slow GREATER -1)
        list(APPEND labels slow)
        set(timeout ${timeout_${full}})
      endif()
      add_one("${SUITES_PROGRAM}:${full}" "${full}" "${labels}" "${timeout}")
    endif()
  endforeach()
  list(LENGTH out left_out)
  list(LENGTH cases all)
  if(left_out LESS all)
    set(filter "${suite}.*")
    if(out)
      list(JOIN out ":" negative)
      string(APPEND filter "-${negative}")
    endif()
    add_one("${SUITES_PROGRAM}:${suite}" "${filter}" "${SUITES_LABELS}" "")
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

# Comments after a parameterised name may hold anything: brackets and semicolons would
# split CMake's lists, and no name has them.
foreach(c "[" "]" ";")
  string(REPLACE "${c}" "_" output "${output}")
endforeach()
string(REPLACE "\n" ";" lines "${output}")
set(suite "")
set(cases)
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    list(APPEND cases "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^ ]+)\\.( .*)?$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(cases)
  endif()
endforeach()
flush_suite()
file(WRITE "${SUITES_OUT}" "${script}")
