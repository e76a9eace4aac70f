# Builds the Debian package in BUILD_DIR with cpack and checks what it holds: the program,
# the command-line program and its manual page, its browser, merge and player modules, its menu entry and its icon in the usual sizes, and a dependency line that names the
# shared libraries the program links (from dpkg-shlibdeps) and the plugins it loads.
#
#   cmake -DBUILD_DIR=<build folder> -P check_deb.cmake
set(out ${BUILD_DIR}/package-test)
file(REMOVE_RECURSE ${out})
file(MAKE_DIRECTORY ${out})
execute_process(COMMAND cpack -G DEB -B ${out} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB debs ${out}/shiliu_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one shiliu_*.deb in ${out}, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE contents RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed on ${debs}")
endif()
set(expected ./usr/bin/shiliu ./usr/bin/shiliu-cli ./usr/share/man/man1/shiliu-cli.1.gz
    ./usr/share/applications/shiliu.desktop)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected ./usr/share/icons/hicolor/${size}x${size}/apps/shiliu.png)
endforeach()
foreach(path IN LISTS expected)
  string(FIND "${contents}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}; it holds:\n${contents}")
  endif()
endforeach()

foreach(module shiliu_browser shiliu_merge shiliu_player)
  if(NOT contents MATCHES " \\./usr/lib[^ \n]*/shiliu/lib${module}\\.so\n")
    message(FATAL_ERROR "the package lacks the module ${module}; it holds:\n${contents}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(package libqt6widgets6 libqt6multimedia6 libqt6webenginecore6 libcurl4 libpcre2-8-0
        libavformat59
        libc6 libqt6webenginecore6-bin gstreamer1.0-plugins-good gstreamer1.0-libav)
  string(REGEX MATCH "(^|[ ,])${package}( |,|$)" found "${depends}")
  if(NOT found)
    message(FATAL_ERROR "Depends does not name ${package}: ${depends}")
  endif()
endforeach()
message(STATUS "${debs}\nDepends: ${depends}")
