# Fails when a catalogue lacks a translation: refreshes a copy of the .ts from
# the sources exactly as the update_translations target does (so a text added
# without refreshing counts too), compiles it, and requires lrelease to report
# no unfinished and no untranslated entry.
#   cmake -DLUPDATE=... -DLRELEASE=... -DSOURCE_DIR=... -DTS=... -DLANG=ru|en
#         -DWORK_DIR=... "-DOPTIONS=..." "-DDIRS=..." -P CheckCatalogue.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(name ${TS} NAME_WE)
set(copy ${WORK_DIR}/${name}.ts)
file(COPY_FILE ${TS} ${copy})

set(extra)
if(LANG STREQUAL "ru")
  set(extra -pluralonly)
endif()
execute_process(
  COMMAND ${LUPDATE} ${OPTIONS} -source-language ru -target-language ${LANG} ${extra} ${DIRS}
          -ts ${copy}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${out}${err}")
endif()
execute_process(
  COMMAND ${LRELEASE} ${copy} -qm ${WORK_DIR}/${name}.qm
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lrelease failed:\n${out}${err}")
endif()
if(NOT out MATCHES "finished and 0 unfinished\\)" OR out MATCHES "untranslated")
  message(FATAL_ERROR "${TS} has unfinished translations:\n${out}${err}")
endif()
