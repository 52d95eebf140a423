# What differs when the project is cross-built for 64-bit Windows with MinGW-w64
# (cmake/mingw-w64-x86_64.cmake, a Qt from tools/build-qt-windows) and tested under Wine.

# The build machine's rcc compresses with zstd, which this Qt cannot read.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)

# Qt for Windows has no SVG module: the drawings are rendered by the build machine's RenderIcon
# (PCB_HOST_RENDER_ICON, from a Linux build of this project).
set(PCB_HOST_RENDER_ICON "" CACHE FILEPATH "RenderIcon of a Linux build, which renders the drawings")
if(PCB_GUI AND NOT EXISTS "${PCB_HOST_RENDER_ICON}")
  message(FATAL_ERROR "PCB_HOST_RENDER_ICON names no RenderIcon: build it natively first")
endif()

# The print tests under Wine put the Linux build's print proxy in front of a print server and
# watch the window's answers to the window manager's pings: vcl_print_proxy and vcl_window_ping
# of a Linux build, which ./test --windows gives; without them those tests are left out.
set(PCB_HOST_PRINT_PROXY "" CACHE FILEPATH "vcl_print_proxy of a Linux build")
set(PCB_HOST_WINDOW_PING "" CACHE FILEPATH "vcl_window_ping of a Linux build")

# MinGW's runtime, as the DLLs that Qt's DLLs import: our programs, the printing module and the
# tests link the same DLLs, so that a process has one C++ runtime (libstdc++-6.dll, the unwinder
# libgcc_s_seh-1.dll, the threads of libwinpthread-1.dll), and the stack protector's runtime
# (libssp-0.dll), which the hardening links (cmake/PcbFlags.cmake). PCB_MINGW_RUNTIME: the DLLs,
# which ship beside the programs; PCB_MINGW_RUNTIME_DIRS: their folders.
set(PCB_MINGW_RUNTIME)
set(PCB_MINGW_RUNTIME_DIRS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE ${path})
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
  endif()
  cmake_path(SET path NORMALIZE ${path})
  list(APPEND PCB_MINGW_RUNTIME ${path})
  cmake_path(GET path PARENT_PATH folder)
  list(APPEND PCB_MINGW_RUNTIME_DIRS ${folder})
endforeach()
list(REMOVE_DUPLICATES PCB_MINGW_RUNTIME_DIRS)

# The tests run under Wine, through wine-run in the build folder, which finds Qt's DLLs and
# plugins, the runtime, GNU libintl and the printing module; Wine sees the Linux file system as drive Z:.
set(PCB_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
set(PCB_WINE_PATH)
foreach(folder ${QT6_INSTALL_PREFIX}/bin ${PCB_MINGW_RUNTIME_DIRS} ${PCB_LIBINTL}/bin
               ${PROJECT_BINARY_DIR}/${VCL_MODULE_DIR})
  list(APPEND PCB_WINE_PATH Z:${folder})
endforeach()
set(PCB_WINE_QT_PLUGINS Z:${QT6_INSTALL_PREFIX}/plugins)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)

# A window program's icon in its .exe, rendered from our drawing at the sizes Windows shows.
function(pcb_add_windows_icon program svg)
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/${program}.ico)
  pcb_render_svg(${svg} 16,24,32,48,64,256 ${ico})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc)
  file(WRITE ${rc} "1 ICON \"${ico}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${program} PRIVATE ${rc} ${ico})
endfunction()
