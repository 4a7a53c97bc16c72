# Installs the build into a fresh prefix outside the source and build folders, then runs the
# installed game from the root folder: it must find everything under the prefix.
#   cmake -DBUILD_DIR=... -P installed_game_test.cmake
if(NOT BUILD_DIR)
  message(FATAL_ERROR "usage: cmake -DBUILD_DIR=<build folder> -P installed_game_test.cmake")
endif()
set(temp "$ENV{TMPDIR}")
if(NOT temp)
  set(temp /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(prefix "${temp}/ironhollow-install-${suffix}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE installed OUTPUT_QUIET ERROR_VARIABLE install_error)
if(NOT installed EQUAL 0)
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "cmake --install failed: ${install_error}")
endif()

set(missing)
foreach(file bin/ironhollow share/ironhollow/data/settings.json share/ironhollow/data/audio/click.ogg
             share/applications/com.ironhollow.front.desktop share/metainfo/com.ironhollow.front.metainfo.xml
             share/icons/hicolor/48x48/apps/com.ironhollow.front.png
             share/icons/hicolor/256x256/apps/com.ironhollow.front.png)
  if(NOT EXISTS "${prefix}/${file}")
    list(APPEND missing ${file})
  endif()
endforeach()

execute_process(COMMAND "${prefix}/bin/ironhollow" --headless --frames 30 --quiet --profile "${prefix}/profile"
                WORKING_DIRECTORY /
                RESULT_VARIABLE ran OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${prefix}")

if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()
if(NOT ran EQUAL 0 OR NOT output MATCHES "^frame 30\n")
  message(FATAL_ERROR "the installed game did not run 30 frames (exit ${ran}):\n${output}\n${errors}")
endif()
message(STATUS "the installed game ran 30 frames from /")
