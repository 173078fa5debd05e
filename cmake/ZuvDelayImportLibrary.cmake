# Makes a delay-import library from an ordinary MinGW import library, at
# build time (cmake -P; cmake/ZuvDelayLoad.cmake says why):
#   cmake -DNM=... -DDLLTOOL=... -DIMPORT_LIBRARY=libuser32.a -DOUTPUT=.../libuser32.a
#         -DDECORATED_NAMES=ON|OFF -P ZuvDelayImportLibrary.cmake
#
# MinGW installs no .def files, so the exports are read back from the import
# library: each of its members imports one function and defines its import
# pointer (__imp_NAME) beside a jump stub (NAME). A member with the pointer
# and no stub imports data, which cannot be delay-loaded; it is left out, and
# a program that used it would not link. With DECORATED_NAMES (i686), a link
# name begins with an underscore and a stdcall name ends in its argument
# bytes (_MessageBoxA@16) while the DLL exports MessageBoxA: the .def file
# names MessageBoxA@16, and dlltool --kill-at imports the bare name and keeps
# the decorated one for the linker, as the ordinary import libraries do.
foreach(input NM DLLTOOL IMPORT_LIBRARY OUTPUT)
  if(NOT ${input})
    message(FATAL_ERROR "ZuvDelayImportLibrary.cmake: ${input} is not set")
  endif()
endforeach()

get_filename_component(folder "${OUTPUT}" DIRECTORY)
get_filename_component(library "${OUTPUT}" NAME)
get_filename_component(name "${OUTPUT}" NAME_WE)

# Runs in the output's folder, where dlltool leaves its temporary files and
# names its symbols after the relative output path (not the build tree's).
function(run_tool result)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${status}): ${errors}")
  endif()
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

# The DLL the library imports from, as it names it.
run_tool(dll ${DLLTOOL} --identify ${IMPORT_LIBRARY})
string(STRIP "${dll}" dll)

# nm lists each member after a line "member.o:"; the import's name is in the
# member's .idata$6 section, and a member without one imports by ordinal,
# which a name in a .def file cannot say.
run_tool(symbols ${NM} ${IMPORT_LIBRARY})
string(REPLACE "\n" ";" lines "${symbols}\nend:")
set(exports "")
set(pointer "")
foreach(line IN LISTS lines)
  if(line MATCHES ":$")
    if(NOT pointer STREQUAL "" AND pointer STREQUAL stub)
      if(NOT named)
        message(FATAL_ERROR "${IMPORT_LIBRARY} imports ${pointer} by ordinal")
      endif()
      if(DECORATED_NAMES)
        string(REGEX REPLACE "^_" "" pointer "${pointer}")
      endif()
      string(APPEND exports "${pointer}\n")
    endif()
    set(pointer "")
    set(stub "")
    set(named OFF)
  elseif(line MATCHES " I __imp_(.+)$")
    set(pointer "${CMAKE_MATCH_1}")
  elseif(line MATCHES " T (.+)$")
    set(stub "${CMAKE_MATCH_1}")
  elseif(line MATCHES " i \\.idata\\$6$")
    set(named ON)
  endif()
endforeach()
if(exports STREQUAL "")
  message(FATAL_ERROR "${IMPORT_LIBRARY} imports no function")
endif()

set(definitions "${name}.def")
file(WRITE "${folder}/${definitions}" "LIBRARY \"${dll}\"\nEXPORTS\n${exports}")
set(kill_at)
if(DECORATED_NAMES)
  set(kill_at --kill-at)
endif()
run_tool(ignored ${DLLTOOL} --input-def ${definitions} --dllname ${dll} ${kill_at} --output-delaylib ${library})
