# Run by CTest before the tests: registers a test program's cases in groups, one process for each group. A
# group holds cases of one test suite, at most ten, and is named PREFIX NAME:SUITE, or SUITE/2 and on for the
# suite's further groups. Each case still has its own fixture; a group only saves a process for each case.
#
# Takes PROGRAM (the executable), NAME (the program's short name), PREFIX, FILTER (gtest's filter), LIST (the
# file of tests to write) and PROPERTIES (the tests' properties, as set_tests_properties takes them).
cmake_minimum_required(VERSION 3.25)

function(kalvero_group_tests)
  set(largest 10)
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=${FILTER}" TIMEOUT 60
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} cannot list its tests (${result}):\n${listing}")
  endif()

  # `Suite.` on a line of its own, then its cases indented; either may end in a comment of parameters.
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_${suite})
    elseif(line MATCHES "^  +([^ ]+)$" AND DEFINED suite)
      list(APPEND cases_${suite} "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()

  set(properties "")
  foreach(property IN LISTS PROPERTIES)
    string(APPEND properties " [==[${property}]==]")
  endforeach()
  set(script "")
  foreach(suite IN LISTS suites)
    list(LENGTH cases_${suite} count)
    math(EXPR groups "(${count} + ${largest} - 1) / ${largest}")
    # The groups of a suite take turns at its cases, so that they are of one size.
    foreach(group RANGE 1 ${groups})
      set(members)
      math(EXPR first "${group} - 1")
      foreach(index RANGE ${first} ${count} ${groups})
        if(index LESS count)
          list(GET cases_${suite} ${index} case)
          list(APPEND members "${case}")
        endif()
      endforeach()
      set(test "${PREFIX}${NAME}:${suite}")
      if(group GREATER 1)
        set(test "${test}/${group}")
      endif()
      list(LENGTH members size)
      list(JOIN members ":" filter)
      # A group may take as long as each of its cases might; the largest start first.
      math(EXPR timeout "300 + 60 * (${size} - 1)")
      string(APPEND script "add_test([==[${test}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
                           "set_tests_properties([==[${test}]==] PROPERTIES TIMEOUT ${timeout} COST ${size}"
                           "${properties})\n")
    endforeach()
  endforeach()
  file(WRITE "${LIST}" "${script}")
endfunction()

kalvero_group_tests()
