# Reading a Windows program's headers with objdump, for the release checks.

# headers_var: objdump's account of the file's headers; dlls_var: the DLLs it imports, in
# upper case and sorted. Stops the check when objdump fails.
function(korvel_read_pe_headers exe objdump headers_var dlls_var)
    execute_process(COMMAND ${objdump} -p ${exe} OUTPUT_VARIABLE headers RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${objdump} -p ${exe} failed")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
    set(dlls "")
    foreach(import IN LISTS imports)
        string(REPLACE "DLL Name: " "" dll "${import}")
        string(TOUPPER "${dll}" dll)
        list(APPEND dlls "${dll}")
    endforeach()
    list(SORT dlls)
    set(${headers_var} "${headers}" PARENT_SCOPE)
    set(${dlls_var} "${dlls}" PARENT_SCOPE)
endfunction()
