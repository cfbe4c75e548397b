# Installs the build into a scratch folder inside the build tree, checks that
# every desktop file is in place and validates the desktop entry and the
# AppStream metainfo. Run by ctest: cmake -DBUILD_DIR=... -DAPP_ID=... -P install_check.cmake
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
    bin/ostrel-security
    share/applications/${APP_ID}.desktop
    share/applications/${APP_ID}.Scan.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256 512)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The signature engine is a run-time library of the installed binary.
execute_process(COMMAND ldd ${prefix}/bin/ostrel-security OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT libraries MATCHES "libclamav\\.so")
    message(FATAL_ERROR "the installed binary does not link libclamav:\n${libraries}")
endif()

function(validate)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed:\n${out}")
    endif()
    message(STATUS "${ARGN}: ok ${out}")
endfunction()
validate(desktop-file-validate ${prefix}/share/applications/${APP_ID}.desktop)
validate(desktop-file-validate ${prefix}/share/applications/${APP_ID}.Scan.desktop)
# The scan entry hands the chosen files and folders to --scan.
file(READ ${prefix}/share/applications/${APP_ID}.Scan.desktop scan_entry)
foreach(line "Exec=ostrel-security --scan %F" "MimeType=inode/directory;application/octet-stream;")
    string(FIND "${scan_entry}" "${line}\n" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${APP_ID}.Scan.desktop lacks the line: ${line}")
    endif()
endforeach()
validate(appstreamcli validate --no-net --pedantic ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
file(REMOVE_RECURSE ${prefix})
