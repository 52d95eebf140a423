# What every target of ours is built with, and the hardening of everything built.

# pcb_flags, which every target of ours links: the one include root (the project's own folder, so
# that code includes "vcl/Form.h" or "cuprilo/core/Thickness.h"), the warnings (third-party
# headers come in as system includes), and Qt's strict string and connection defines, tests
# included.
add_library(pcb_flags INTERFACE)
target_include_directories(pcb_flags INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(pcb_flags INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
target_compile_options(pcb_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                              -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                              -Wnull-dereference -Wdouble-promotion -Wformat=2)
if(PCB_WERROR)
  target_compile_options(pcb_flags INTERFACE -Werror)
endif()

# The hardening a distribution expects of its binaries, as far as the compiler and linker in use
# offer it: position-independent executables, stack protection, checked buffer functions where
# optimised, control-flow protection, read-only relocations bound at start-up. Targets differ (no
# -fcf-protection for ARM, no -z relro for Windows), so each flag is tried first, compiled and
# linked on what it acts on: a buffer in a frame larger than a page, with an exception through it
# (MinGW's compiler accepts -fstack-clash-protection, then fails on such a frame).
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
set(probe [=[
  #include <cstring>
  #include <stdexcept>
  int Fill(int Size) {
    char Page[65536];
    std::memset(Page, Size, static_cast<std::size_t>(Size));
    if (Page[0] == 3)
      throw std::runtime_error("three");
    return Page[Size / 2];
  }
  int main(int ArgC, char**) {
    try {
      return Fill(ArgC);
    } catch (const std::exception&) {
      return 1;
    }
  }
]=])
set(hardening)
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "PCB_CXX${flag}" works)
  set(CMAKE_REQUIRED_FLAGS "-O0 ${flag}")
  check_cxx_source_compiles("${probe}" ${works} FAIL_REGEX "not supported|unrecognized|ignored")
  if(${works})
    list(APPEND hardening ${flag})
  endif()
endforeach()
# At link as well: there MinGW's compiler adds the stack protector's runtime.
add_compile_options(${hardening})
add_link_options(${hardening})
# A compiler that defines _FORTIFY_SOURCE itself (as 3, say) has it undefined first, which would
# otherwise warn of the redefinition.
if(NOT PCB_SANITIZE AND NOT PCB_FUZZ)
  list(JOIN hardening " " CMAKE_REQUIRED_FLAGS)
  string(APPEND CMAKE_REQUIRED_FLAGS " -O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2")
  check_cxx_source_compiles("${probe}" PCB_CXX_FORTIFY_SOURCE)
  if(PCB_CXX_FORTIFY_SOURCE)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
endif()
unset(CMAKE_REQUIRED_FLAGS)
foreach(flag LINKER:-z,relro LINKER:-z,now)
  string(MAKE_C_IDENTIFIER "PCB_${flag}" works)
  check_linker_flag(CXX ${flag} ${works})
  if(${works})
    add_link_options(${flag})
  endif()
endforeach()
# Debug symbols in every build, Release too: the package strips them into its debug package.
add_compile_options(-g)

if(PCB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(PCB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PCB_FUZZ needs clang++ as the C++ compiler")
  endif()
  # Coverage instrumentation for everything the fuzz targets link.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  # The tests built alongside need the sanitizer runtimes too (the fuzz targets add libFuzzer).
  add_link_options(-fsanitize=address,undefined)
endif()
