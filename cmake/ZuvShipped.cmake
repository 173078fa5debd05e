# How the shipped Windows programs are built small (ZUV_SHIPPED, on in the
# i686 build): install.exe must stay within 320 KiB, statically linked.
# tests/app/size.test.sh holds it to that; its log names what takes the room.
#
# -Os (MinSizeRel, the build's default type) and link-time optimisation for
# every target of the build. LTO matters more here than elsewhere: i686
# MinGW unwinds with DWARF tables, and the linker keeps every object's
# .eh_frame whole, with the unwind entries of inline functions that each
# object compiled and of functions nothing calls. Section garbage collection
# cannot drop what those entries point at, so --gc-sections gains nothing;
# LTO compiles each function once, and only those still called.
#
# -fno-declone-ctor-dtor: with LTO at -Os, g++ 12 for MinGW stops with an
# internal compiler error (in binds_to_current_def_p, GCC bug 106103) on the
# constructors that -Os declones into one shared body. Keeping the usual
# complete and base constructors avoids it.
#
# -fno-threadsafe-statics: the shipped programs run on one thread (the
# window thread), so a function's static objects need no lock around their
# first construction; the locks and their calls cost about 1.5 KB.
#
# -fno-rtti: no run-time type information beyond what exceptions need. Every
# std::function would otherwise carry the type and mangled name of its
# handler, several kilobytes over the forms' many event handlers; the form
# framework tells its controls apart by their kind instead.
#
# -mno-stack-arg-probe: 32-bit Windows code probes the stack page by page
# before a frame of 4000 bytes or more, since the guard page that grows the
# stack must be touched before the pages below it; and so that the outgoing
# arguments are probed too, g++ then keeps them in the frame, each written
# with its own mov, instead of pushing them: about 7 KB of install.exe. No
# function of ours comes near that much stack, and -Werror=stack-usage=4000
# (at the link as well, where link-time optimisation makes the code) stops
# the build where one would, pushed arguments and alloca included: a smaller
# frame never reaches past the guard page, which is why only larger ones are
# probed.
#
# -flto-partition=one: the program optimised as one unit at the link rather
# than in parallel parts, which duplicate what more than one of them needs;
# 1.5 KB.
#
# zuv_shipped_program(TARGET): a program that ships. Under ZUV_SHIPPED it is
# stripped of symbols, writes a link map beside itself (TARGET.map, which
# the size test reads to name the biggest contributors), and gets the
# terminate handler of src/sys/program. The other builds leave the program
# as it is, debug information and libstdc++'s verbose terminate handler
# included, for the runs under Wine.
if(ZUV_SHIPPED)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  add_compile_options(-fno-declone-ctor-dtor -mno-stack-arg-probe -Werror=stack-usage=4000
    "$<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics;-fno-rtti>")
  add_link_options(-Werror=stack-usage=4000 -flto-partition=one)
endif()

function(zuv_shipped_program target)
  if(NOT ZUV_SHIPPED)
    return()
  endif()
  target_link_libraries(${target} PRIVATE zuv_shipped_runtime)
  target_link_options(${target} PRIVATE -s -Wl,--gc-sections
    "-Wl,-Map=$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.map")
endfunction()
