# Run by CPack after it made the packages, to correct what CPack 3.25 gets wrong for Debian:
# - for any shared object under usr/lib it adds maintainer scripts that run ldconfig, even for
#   a private module loaded by its path; dpkg's trigger runs ldconfig where it is needed, so
#   scripts that do nothing else are dropped;
# - it writes the debug-symbols package's md5sums with the absolute paths of its staging folder
#   and gives that package no doc folder: it is rebuilt with relative paths, the symbol files
#   not executable, and its doc folder a link to the program package's, on which it depends.

set(root ${CPACK_TOPLEVEL_DIRECTORY}/repair-package)

# What CPack writes as a maintainer script that only runs ldconfig, for Step ("configure",
# "remove").
function(ldconfig_only_script step out)
  set(${out} "#!/bin/sh\n\nset -e\n\nif [ \"$1\" = \"${step}\" ]; then\n\tldconfig\nfi\n"
      PARENT_SCOPE)
endfunction()

function(repair_program_package package)
  execute_process(COMMAND dpkg-deb -R ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)
  set(changed FALSE)
  foreach(script_step "postinst;configure" "postrm;remove")
    list(GET script_step 0 script)
    list(GET script_step 1 step)
    set(path ${root}/DEBIAN/${script})
    ldconfig_only_script(${step} expected)
    if(EXISTS ${path})
      file(READ ${path} actual)
      if(actual STREQUAL expected)
        file(REMOVE ${path})
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND dpkg-deb --root-owner-group -b ${root} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
endfunction()

function(repair_debug_package package)
  execute_process(COMMAND dpkg-deb -R ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
  set(sums "")
  foreach(file IN LISTS files)
    file(MD5 ${root}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
    file(CHMOD ${root}/${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
  file(WRITE ${root}/DEBIAN/md5sums "${sums}")
  file(MAKE_DIRECTORY ${root}/usr/share/doc)
  file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
  execute_process(COMMAND dpkg-deb --root-owner-group -b ${root} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE_RECURSE ${root})
  if(package MATCHES "\\.ddeb$")
    repair_debug_package(${package})
  elseif(package MATCHES "\\.deb$")
    repair_program_package(${package})
  endif()
  file(REMOVE_RECURSE ${root})
endforeach()
