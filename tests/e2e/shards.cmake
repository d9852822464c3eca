# Read by CTest when it starts (a TEST_INCLUDE_FILES script, configured in CMakeLists.txt):
# registers the end-to-end cases as shards, each one CTest test that runs several cases in one
# start of the test program under Wine.
#
# The cases come from the list the build wrote (the test program's --gtest_list_tests, made
# by list-cases.sh whenever the program is linked), so CTest starts no Wine program to learn
# them. Each case falls into the first group whose patterns it matches (GoogleTest's filter
# patterns: * and ?, alternatives joined by ":"); the cases of one suite in one group are cut
# into shards of at most that group's number of cases, in the order the program lists them.
#
# A shard is named "e2e.GROUP.SUITE" when its suite's cases of that group fit one shard,
# otherwise "e2e.GROUP.SUITE.part.I.of.N". It runs through run-shard.sh, which puts it in
# its desktop: the shared session of seat 0 (side by side with other shards), or one seat of
# a desktop kind to itself, given by CTest's resource allocation (the test preset's resource
# file lists the seats). On a failure run-shard.sh prints how to re-run the shard, and each failed case
# alone.
#
# Set before this file is included:
#   KORVEL_E2E_CASE_LIST   the list file          KORVEL_E2E_PROGRAM    the test program
#   KORVEL_E2E_RUN_SHARD   run-shard.sh           KORVEL_E2E_BUILD_DIR  the build folder
#   KORVEL_E2E_GROUPS      the groups' names, in the order they are tried; for each group G:
#     KORVEL_E2E_G_DESKTOP    shared, plain, openbox, virtual or monitors
#     KORVEL_E2E_G_PATTERNS   GoogleTest patterns joined by ":" (the last group may say "*")
#     KORVEL_E2E_G_SHARD      the most cases in one shard
#     KORVEL_E2E_G_WEIGHT     how long one case takes against a case of the shared group,
#                             roughly: CTest starts the dearest shards first
#     KORVEL_E2E_G_ENVIRONMENT  NAME=VALUE entries for the program, or empty
#   KORVEL_E2E_SLOW_SUITES  SUITE=FACTOR entries: suites whose cases take FACTOR times their
#                           group's weight (CTest learns real times after the first run)

# A GoogleTest pattern as a whole-name regular expression.
function(korvel_pattern_regex pattern out)
    string(REGEX REPLACE "([][.+^$(){}|\\\\])" "\\\\\\1" regex "${pattern}")
    string(REPLACE "*" ".*" regex "${regex}")
    string(REPLACE "?" "." regex "${regex}")
    set(${out} "^${regex}$" PARENT_SCOPE)
endfunction()

function(korvel_add_e2e_shards)
    if(NOT EXISTS "${KORVEL_E2E_CASE_LIST}")
        add_test(e2e.cases_not_listed /bin/sh -c
                 "echo 'No list of the end-to-end cases (${KORVEL_E2E_CASE_LIST}): build the win32 preset first' >&2; exit 1")
        return()
    endif()

    # Each group's patterns as regular expressions.
    foreach(group IN LISTS KORVEL_E2E_GROUPS)
        string(REPLACE ":" ";" patterns "${KORVEL_E2E_${group}_PATTERNS}")
        set(regexes "")
        foreach(pattern IN LISTS patterns)
            korvel_pattern_regex("${pattern}" regex)
            list(APPEND regexes "${regex}")
        endforeach()
        set(regexes_${group} "${regexes}")
    endforeach()

    # The cases, each into its group, kept per suite in the program's order.
    file(STRINGS "${KORVEL_E2E_CASE_LIST}" lines)
    set(suite "")
    set(suites "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.$")
            set(suite "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
            set(name "${suite}.${CMAKE_MATCH_1}")
            set(found "")
            foreach(group IN LISTS KORVEL_E2E_GROUPS)
                foreach(regex IN LISTS regexes_${group})
                    if(name MATCHES "${regex}")
                        set(found "${group}")
                        break()
                    endif()
                endforeach()
                if(found)
                    break()
                endif()
            endforeach()
            if(NOT found)
                message(WARNING "End-to-end case ${name} is in no group: it does not run")
                continue()
            endif()
            string(MAKE_C_IDENTIFIER "${found}_${suite}" key)
            if(NOT DEFINED cases_${key})
                list(APPEND suites "${found}|${suite}")
                set(cases_${key} "")
            endif()
            list(APPEND cases_${key} "${name}")
        endif()
    endforeach()

    foreach(entry IN LISTS suites)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 group)
        list(GET parts 1 suite)
        string(MAKE_C_IDENTIFIER "${group}_${suite}" key)
        set(cases "${cases_${key}}")
        list(LENGTH cases count)
        set(size ${KORVEL_E2E_${group}_SHARD})
        math(EXPR shards "(${count} + ${size} - 1) / ${size}")
        set(weight ${KORVEL_E2E_${group}_WEIGHT})
        foreach(slow IN LISTS KORVEL_E2E_SLOW_SUITES)
            if(slow MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL suite)
                math(EXPR weight "${weight} * ${CMAKE_MATCH_2}")
            endif()
        endforeach()
        # The group's name first: a suite may have cases in several groups (one per desktop).
        set(base "e2e.${group}.${suite}")
        math(EXPR last "${shards} - 1")
        foreach(shard RANGE ${last})
            math(EXPR first "${shard} * ${size}")
            list(SUBLIST cases ${first} ${size} members)
            list(LENGTH members members_count)
            list(JOIN members ":" filter)
            if(shards EQUAL 1)
                set(name "${base}")
            else()
                math(EXPR number "${shard} + 1")
                set(name "${base}.part.${number}.of.${shards}")
            endif()
            add_test("${name}" "${KORVEL_E2E_RUN_SHARD}" "${name}" "${KORVEL_E2E_BUILD_DIR}"
                     "${KORVEL_E2E_${group}_DESKTOP}" "${KORVEL_E2E_PROGRAM}" "${filter}")
            math(EXPR cost "${members_count} * ${weight}")
            math(EXPR timeout "${members_count} * 120")
            set(desktop "${KORVEL_E2E_${group}_DESKTOP}")
            if(desktop STREQUAL shared)
                set_tests_properties("${name}" PROPERTIES FIXTURES_REQUIRED wine_session
                                     TIMEOUT ${timeout} COST ${cost} LABELS "e2e;shared")
            else()
                set_tests_properties("${name}" PROPERTIES FIXTURES_REQUIRED wine_desktops_${desktop}
                                     RESOURCE_GROUPS "${desktop}_desktops:1"
                                     TIMEOUT ${timeout} COST ${cost} LABELS "e2e;desktop;${desktop}")
            endif()
            if(NOT "${KORVEL_E2E_${group}_ENVIRONMENT}" STREQUAL "")
                set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${KORVEL_E2E_${group}_ENVIRONMENT}")
            endif()
        endforeach()
    endforeach()
endfunction()

korvel_add_e2e_shards()
