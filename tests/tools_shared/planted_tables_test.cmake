# The checks a message table passes while it compiles: the planted table compiles as it is, and
# fails with each planted fault, naming the row where it can.
#   cmake -DCXX=<compiler> -DSRC=<src> -DHERE=<tests/tools_shared> -P planted_tables_test.cmake
cmake_minimum_required(VERSION 3.20)

# compile(<plant> <expected: ok or a piece of the compiler's words>)
function(compile plant expected)
    set(definition "")
    if(plant)
        set(definition "-D${plant}")
    endif()
    execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only -I${SRC} -I${HERE} ${definition}
                            ${HERE}/planted_tables/table.cpp
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expected STREQUAL "ok")
        if(NOT code EQUAL 0)
            message(SEND_ERROR "the agreeing table does not compile:\n${out}${err}")
        endif()
    elseif(code EQUAL 0)
        message(SEND_ERROR "${plant}: the table compiled")
    else()
        string(FIND "${err}" "${expected}" at)
        if(at EQUAL -1)
            message(SEND_ERROR "${plant}: the compiler did not say \"${expected}\":\n${err}")
        endif()
    endif()
endfunction()

compile("" ok)
compile(PLANT_MISSING "KORVEL_MESSAGE")
compile(PLANT_MISMATCH "the message renumbered needs both texts, with the same placeholders")
compile(PLANT_EMPTY "the message unsaid needs both texts, with the same placeholders")
compile(PLANT_OPEN_CHOICE "the message half_counted needs both texts, with the same placeholders")
