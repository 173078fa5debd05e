# The programs that run as administrator (install.exe, uninstaller.exe) take
# their DLLs from the system directory only. Windows loads what an import
# table names before the program's first statement, searching the program's
# own folder first, where anybody who could write that folder may have put
# a DLL of the same name (and those DLLs' own imports, such as version.dll,
# are found the same way). So their import tables name only KERNEL32 and
# msvcrt, which Windows maps from the system directory; every other system
# DLL is delay-loaded: the MinGW runtime's __delayLoadHelper2 (libmingwex)
# loads it with LoadLibraryA on its first call, after the program's first
# statement has restricted the search (src/sys/win32/dll_search.h).
#
# zuv_delay_load(TARGET) makes it so for one program, in every Windows
# build, so that the programs under test behave as the shipped ones.
#
# MinGW installs no delay-import libraries and no .def files to make them
# from: the build makes them from the ordinary import libraries
# (cmake/ZuvDelayImportLibrary.cmake) into one folder, under the ordinary
# libraries' names (libuser32.a, ...). The target searches that folder
# before any other, so that every -luser32 of its link line, the layers'
# (src/ui, src/sys) and the compiler driver's own alike, links the
# delay-import library whatever its place on the line.
#
# The DLLs delay-loaded: every system DLL the layers or CMake's default
# libraries name, but kernel32 and msvcrt, and winspool (a .drv nothing of
# ours calls). A DLL that is not here and gets linked shows in the import
# table, which tests/app/size.test.sh holds to KERNEL32 and msvcrt.
include_guard(GLOBAL)

set(ZUV_DELAY_LOADED advapi32 comctl32 comdlg32 gdi32 gdiplus ole32 oleaut32 shell32 user32)

function(zuv_delay_load target)
  if(NOT WIN32)
    return()
  endif()
  set(folder ${CMAKE_BINARY_DIR}/delay-imports)
  if(NOT TARGET zuv_delay_imports)
    # i686 link names carry an underscore and a stdcall function's argument
    # bytes; x86_64 names neither.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(decorated ON)
    else()
      set(decorated OFF)
    endif()
    set(libraries)
    foreach(name IN LISTS ZUV_DELAY_LOADED)
      find_library(zuv_import_${name} ${name} REQUIRED NO_CACHE)
      set(library ${folder}/lib${name}.a)
      add_custom_command(OUTPUT ${library}
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DIMPORT_LIBRARY=${zuv_import_${name}}
                -DOUTPUT=${library} -DDECORATED_NAMES=${decorated} -P ${PROJECT_SOURCE_DIR}/cmake/ZuvDelayImportLibrary.cmake
        DEPENDS ${zuv_import_${name}} ${PROJECT_SOURCE_DIR}/cmake/ZuvDelayImportLibrary.cmake
        COMMENT "Delay-import library for ${name}"
        VERBATIM)
      list(APPEND libraries ${library})
    endforeach()
    file(MAKE_DIRECTORY ${folder})
    add_custom_target(zuv_delay_imports DEPENDS ${libraries})
    set_property(TARGET zuv_delay_imports PROPERTY ZUV_LIBRARIES ${libraries})
  endif()
  add_dependencies(${target} zuv_delay_imports)
  get_target_property(libraries zuv_delay_imports ZUV_LIBRARIES)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${libraries})
  target_link_directories(${target} BEFORE PRIVATE ${folder})
endfunction()
