# Fails when a QML file spells a colour literally: colours come from Theme
# (src/style/theme.h), the one place that names them.
file(GLOB_RECURSE qml_files "${SOURCE_DIR}/src/*.qml")
set(offenders "")
foreach(file IN LISTS qml_files)
    file(STRINGS "${file}" lines REGEX "(\"#[0-9A-Fa-f]+\"|Qt\\.rgba\\(|Qt\\.hsla\\(|: *\"(transparent|white|black|red|green|blue)\")")
    foreach(line IN LISTS lines)
        string(APPEND offenders "${file}: ${line}\n")
    endforeach()
endforeach()
if(offenders)
    message(FATAL_ERROR "Colour literals outside the theme:\n${offenders}")
endif()
