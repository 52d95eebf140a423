# The build steps the folders share.

# Every ctest is named <component>_<File>: the folder of what it checks, its slashes as
# underscores (vcl, cuprilo_core), and the test's file, a C++ test or a script, in CapitalisedWords
# (cuprilo_core_ThicknessTest, dps_CommandTest); a second run of one file adds what differs
# (vcl_PrintingTest_NoQueue).

# A test program of its own, <component>_<File>, from <File>.cpp and any SOURCES, linked with
# LIBRARIES: a GoogleTest file, or with QT a QtTest file run on the offscreen platform.
function(pcb_add_test component file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "QT" "" "SOURCES;LIBRARIES")
  set(name ${component}_${file})
  add_executable(${name} ${file}.cpp ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE pcb_flags ${arg_LIBRARIES})
  if(arg_QT AND WIN32)
    # Under Wine, on its windows: Qt's offscreen platform there has no fonts at all. Its windows
    # share one foreground, which a test waits to have: one such test at a time.
    add_test(NAME ${name} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --qttest $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL ON)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(arg_QT)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    if(NOT WIN32)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
endfunction()

# An installed program, made of SOURCES, and the modules a program loads (pcb_add_module): what is
# installed carries no run path, in the build tree neither, where CMake would end it with an empty
# entry, the current folder, as room for the one it puts in at install.
function(pcb_add_installed_program name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES SKIP_BUILD_RPATH ON)
endfunction()

# A module that a program loads when it needs it, made of SOURCES into ${VCL_MODULE_DIR} of the
# build tree, where the programs find it as installed; it exports only what it marks so.
function(pcb_add_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
                        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${VCL_MODULE_DIR}
                        CXX_VISIBILITY_PRESET hidden SKIP_BUILD_RPATH ON)
endfunction()

# One of the two programs, from the current folder: its window (Main.cpp, Main.ui and the
# program's .qrc) as the library <program>_window, which tests and benchmarks link as well, and
# the executable named after the program, from <Program>.cpp.
function(pcb_add_program program core)
  string(TOLOWER ${program} lower)
  add_library(${lower}_window STATIC Main.cpp Main.ui)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${program}.qrc)
    target_sources(${lower}_window PRIVATE ${program}.qrc)
  endif()
  target_link_libraries(${lower}_window PUBLIC ${core} vcl PRIVATE pcb_flags)

  pcb_add_installed_program(${program} ${program}.cpp)
  target_link_libraries(${program} PRIVATE ${lower}_window language pcb_flags)
  # A window program: on Windows, no console window opens with it.
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()

# The build step that renders one of our SVG drawings to a square PNG of SIZE pixels.
function(pcb_render_svg svg size png)
  get_filename_component(svg ${svg} ABSOLUTE)
  get_filename_component(dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                     COMMAND RenderIcon ${svg} ${size} ${png}
                     DEPENDS RenderIcon ${svg} VERBATIM)
endfunction()

# Our SVG drawings as PNG resources of TARGET, rendered at build time at each of SIZES (square):
# PREFIX/<svg name>-<size>.png. Nothing renders SVG while a program starts.
function(pcb_add_rendered_pictures target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SVGS;SIZES")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/rendered)
  set(pngs)
  foreach(svg ${arg_SVGS})
    get_filename_component(stem ${svg} NAME_WE)
    foreach(size ${arg_SIZES})
      set(png ${dir}/${stem}-${size}.png)
      pcb_render_svg(${svg} ${size} ${png})
      list(APPEND pngs ${png})
    endforeach()
  endforeach()
  qt_add_resources(${target} ${target}_pictures PREFIX ${prefix} BASE ${dir} FILES ${pngs}
                   OPTIONS ${PCB_RCC_OPTIONS})
endfunction()

# Compresses a file the way Debian's packages carry it (gzip -9n: no name or time stamp inside);
# gives the compressed file's path in the variable named by out.
function(pcb_gzip file out)
  get_filename_component(name ${file} NAME)
  set(plain ${CMAKE_CURRENT_BINARY_DIR}/gzip/${name})
  add_custom_command(OUTPUT ${plain}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${plain}
                     COMMAND gzip -9nf ${plain}
                     DEPENDS ${file} VERBATIM)
  file(RELATIVE_PATH target ${PROJECT_BINARY_DIR} ${plain})
  string(MAKE_C_IDENTIFIER "gzip_${target}" target)
  add_custom_target(${target} ALL DEPENDS ${plain}.gz)
  set(${out} ${plain}.gz PARENT_SCOPE)
endfunction()

# A program's manual pages in section 1, from the current folder, installed compressed: NAME.1
# in English in man1, and NAME.<language>.1 for each of PCB_LANGUAGES in <language>/man1.
function(pcb_add_man_pages name)
  pcb_gzip(${CMAKE_CURRENT_SOURCE_DIR}/${name}.1 compressed)
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  foreach(language ${PCB_LANGUAGES})
    pcb_gzip(${CMAKE_CURRENT_SOURCE_DIR}/${name}.${language}.1 compressed)
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1
            RENAME ${name}.1.gz)
  endforeach()
endfunction()

# A libFuzzer target, run by ctest for PCB_FUZZ_SECONDS: pcb_add_fuzzer(name SOURCES...
# [SEEDS folder]). The inputs it finds go to a corpus folder in the build tree; the seeds are only
# read.
function(pcb_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 fuzzer "" "SEEDS" "")
  add_executable(${name} ${fuzzer_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE pcb_flags)
  set(corpus)
  if(fuzzer_SEEDS)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    file(MAKE_DIRECTORY ${corpus})
  endif()
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${PCB_FUZZ_SECONDS} -print_final_stats=1
                                ${corpus} ${fuzzer_SEEDS})
endfunction()
