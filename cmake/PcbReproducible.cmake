# What makes two Release builds of one commit the same bytes, wherever and whenever they are made
# (./package), and an earlier build folder give the same bytes as a fresh one:
# - the source and build folders are "." in the debug information and in __FILE__, so that the
#   GNU build id, which covers the debug information, does not depend on them (the other builds
#   keep their absolute paths, which a debugger in the build tree finds the sources by);
# - Qt's resources carry no file times (rcc's format 1), which would be the checkout's and the
#   build's, or SOURCE_DATE_EPOCH of whichever commit built them first;
# - a Windows program carries no time of linking;
# - the folders installed are 755 under a umask that would leave them wider (002); ./package
#   sets its own umask for those a narrower one would leave narrower.
foreach(folder ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  # The last matching map wins: the build folder, when it is inside the source folder.
  add_compile_options($<$<CONFIG:Release>:-ffile-prefix-map=${folder}=.>)
endforeach()

set(PCB_RCC_OPTIONS --format-version 1)
list(APPEND CMAKE_AUTORCC_OPTIONS ${PCB_RCC_OPTIONS})

if(WIN32)
  check_linker_flag(CXX LINKER:--no-insert-timestamp PCB_LINKER_NO_INSERT_TIMESTAMP)
  if(PCB_LINKER_NO_INSERT_TIMESTAMP)
    add_link_options(LINKER:--no-insert-timestamp)
  endif()
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
