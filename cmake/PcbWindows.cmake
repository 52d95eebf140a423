# What differs when the project is cross-built for 64-bit Windows with MinGW-w64
# (cmake/mingw-w64-x86_64.cmake, a Qt from tools/build-qt-windows) and tested under Wine.

# Every program of ours carries the C++ runtime, so that it needs no DLL but Qt's.
add_link_options(-static)

# The build machine's rcc compresses with zstd, which this Qt cannot read.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)

# Qt for Windows has no SVG module: the drawings are rendered by the build machine's RenderIcon
# (PCB_HOST_RENDER_ICON, from a Linux build of this project).
set(PCB_HOST_RENDER_ICON "" CACHE FILEPATH "RenderIcon of a Linux build, which renders the drawings")
if(PCB_GUI AND NOT EXISTS "${PCB_HOST_RENDER_ICON}")
  message(FATAL_ERROR "PCB_HOST_RENDER_ICON names no RenderIcon: build it natively first")
endif()

# The folders of MinGW's runtime DLLs, which Qt's DLLs need beside them.
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(folder ${path} DIRECTORY)
  list(APPEND PCB_MINGW_RUNTIME_DIRS ${folder})
endforeach()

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
