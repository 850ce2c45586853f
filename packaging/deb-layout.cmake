# Run by cpack on the staged files before it packs them: Debian keeps games
# in /usr/games. The program finds its data at ../share/burrower2 from
# there just as from /usr/bin.
file(GLOB staged_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(staged_programs)
    file(MAKE_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games")
    foreach(program ${staged_programs})
        get_filename_component(name "${program}" NAME)
        file(RENAME "${program}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/${name}")
    endforeach()
    file(REMOVE_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
