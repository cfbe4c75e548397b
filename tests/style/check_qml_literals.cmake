# Fails when a QML file spells out what the style layer names (src/style).
#   -DCHECK=colours     colours come from Theme (src/style/theme.h).
#   -DCHECK=text_sizes  text sizes come from TextScale by role. AppText binds
#                       its weight to its role, and that binding wins over a
#                       caller's `font.bold` (the text then shows regular): a
#                       caller that wants a weight sets `font.weight`, which
#                       replaces the role's.
function(fail_on_lines regex what)
    file(GLOB_RECURSE qml_files "${SOURCE_DIR}/src/*.qml")
    set(offenders "")
    foreach(file IN LISTS qml_files)
        file(STRINGS "${file}" lines REGEX "${regex}")
        foreach(line IN LISTS lines)
            string(APPEND offenders "${file}: ${line}\n")
        endforeach()
    endforeach()
    if(offenders)
        message(FATAL_ERROR "${what}:\n${offenders}")
    endif()
endfunction()

if(CHECK STREQUAL "colours")
    fail_on_lines("(\"#[0-9A-Fa-f]+\"|Qt\\.rgba\\(|Qt\\.hsla\\(|: *\"(transparent|white|black|red|green|blue)\")"
        "Colour literals outside the theme")
elseif(CHECK STREQUAL "text_sizes")
    fail_on_lines("(font\\.pixelSize *: *[0-9.]+ *(;|}|$)|font\\.bold *:)"
        "Text sizes or weights outside the type scale")
else()
    message(FATAL_ERROR "CHECK is colours or text_sizes")
endif()
