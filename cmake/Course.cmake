# Course generation: the application folder (build/app), the embedded atlases (build/gen/atlases)
# and the content server's tree (build/server), all made by tools/course/generate.py from the
# sources under course/. A stamp keeps it cached: it runs again only when a source changes.

set(QUORVEL_PYTHON /usr/bin/python3 CACHE FILEPATH
    "Python 3 with cairo, PIL and numpy (Debian's), for the course generator")
set(QUORVEL_ATLAS_DIR "${QUORVEL_GEN_DIR}/atlases")
set(QUORVEL_COURSE_STAMP "${QUORVEL_GEN_DIR}/course.stamp")

file(GLOB_RECURSE QUORVEL_COURSE_SOURCES CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/course/*" "${CMAKE_SOURCE_DIR}/tools/course/*.py")
list(FILTER QUORVEL_COURSE_SOURCES EXCLUDE REGEX "/tools/course/tests/")

# The atlas names come from the same list the validator reads.
file(STRINGS "${CMAKE_SOURCE_DIR}/course/required.txt" _atlas_lines REGEX "^atlas ")
set(QUORVEL_ATLAS_NAMES "")
foreach(line ${_atlas_lines})
  string(REGEX REPLACE "^atlas +([A-Za-z0-9]+).*" "\\1" n "${line}")
  list(APPEND QUORVEL_ATLAS_NAMES "${n}")
endforeach()

set(QUORVEL_ATLAS_FILES "")
set(QUORVEL_ATLAS_EMBED "")
foreach(n ${QUORVEL_ATLAS_NAMES})
  list(APPEND QUORVEL_ATLAS_FILES "${QUORVEL_ATLAS_DIR}/${n}.png" "${QUORVEL_ATLAS_DIR}/${n}.xml")
  list(APPEND QUORVEL_ATLAS_EMBED "atlas/${n}.png=${QUORVEL_ATLAS_DIR}/${n}.png"
                                  "atlas/${n}.xml=${QUORVEL_ATLAS_DIR}/${n}.xml")
endforeach()

add_custom_command(
  OUTPUT "${QUORVEL_COURSE_STAMP}"
  BYPRODUCTS ${QUORVEL_ATLAS_FILES} "${QUORVEL_APP_DIR}/data/xmls/quorvel1.xml"
  COMMAND "${QUORVEL_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/course/generate.py"
          --source "${CMAKE_SOURCE_DIR}/course"
          --app "${QUORVEL_APP_DIR}" --atlases "${QUORVEL_ATLAS_DIR}" --server "${QUORVEL_SERVER_DIR}"
          --stamp "${QUORVEL_COURSE_STAMP}"
  DEPENDS ${QUORVEL_COURSE_SOURCES}
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  COMMENT "Generating the course (application folder, atlases, server tree)"
  USES_TERMINAL
  VERBATIM)
add_custom_target(quorvel_course DEPENDS "${QUORVEL_COURSE_STAMP}")

# ---- Fonts embedded beside the atlases --------------------------------------------------------
# QUORVEL_EMBED_FONTS: name=path entries of the font files to embed (cmake/Fonts.cmake fills it,
# before or after this point as long as it is before the quorvel_embed call below).
if(NOT DEFINED QUORVEL_EMBED_FONTS)
  set(QUORVEL_EMBED_FONTS "")
endif()
# ----------------------------------------------------------------------------------------------

quorvel_embed(QUORVEL_EMBED_SRC FILES ${QUORVEL_ATLAS_EMBED} ${QUORVEL_EMBED_FONTS})

# The embedded files must exist before the app library's assembly is compiled.
add_custom_target(quorvel_embedded)
add_dependencies(quorvel_embedded quorvel_course)

if(QUORVEL_TESTS)
  add_test(NAME course.validate
           COMMAND "${QUORVEL_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/course/validate.py"
                   --app "${QUORVEL_APP_DIR}" --atlases "${QUORVEL_ATLAS_DIR}"
                   --server "${QUORVEL_SERVER_DIR}" --required "${CMAKE_SOURCE_DIR}/course/required.txt")
  add_test(NAME course.generator
           COMMAND "${QUORVEL_PYTHON}" -m unittest discover -s "${CMAKE_SOURCE_DIR}/tools/course/tests" -t "${CMAKE_SOURCE_DIR}/tools/course"
           WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}/tools/course")
  set_tests_properties(course.generator PROPERTIES
                       ENVIRONMENT "QUORVEL_ATLAS_DIR=${QUORVEL_ATLAS_DIR}")
endif()
