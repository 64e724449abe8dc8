# The shipped data folder D\ beside the programs, made from res/data/ by the tool:
#   quotes.tsv   -> D/iDbRecs.dat      (parveldb build)
#   Sections.dat -> D/Sections.dat     (copied)
#   lists.tsv    -> D/Q/<n>.dat        (parveldb list build, checked against the database)
# Native and x86_64 builds run the parveldb just built (the x86_64 one under Wine, through
# the cross-compiling emulator); the i686 build, which cannot run here, uses the native
# tool named in PARVEL_HOST_PARVELDB. Inputs that do not exist yet are skipped.
set(data_src ${PROJECT_SOURCE_DIR}/res/data)
set(data_out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/D)

if(PARVEL_HOST_PARVELDB)
  set(data_tool ${PARVEL_HOST_PARVELDB})
  set(data_tool_dep ${PARVEL_HOST_PARVELDB})
else()
  set(data_tool parveldb)
  set(data_tool_dep parveldb)
endif()

set(data_outputs)
set(data_db)
if(EXISTS ${data_src}/quotes.tsv)
  set(data_db ${data_out}/iDbRecs.dat)
  add_custom_command(OUTPUT ${data_db}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${data_out}
    COMMAND ${data_tool} build ${data_src}/quotes.tsv -o ${data_db}
    DEPENDS ${data_src}/quotes.tsv ${data_tool_dep}
    COMMENT "Building the shipped database D/iDbRecs.dat"
    VERBATIM)
  list(APPEND data_outputs ${data_db})
endif()

if(EXISTS ${data_src}/Sections.dat)
  add_custom_command(OUTPUT ${data_out}/Sections.dat
    COMMAND ${CMAKE_COMMAND} -E copy ${data_src}/Sections.dat ${data_out}/Sections.dat
    DEPENDS ${data_src}/Sections.dat
    VERBATIM)
  list(APPEND data_outputs ${data_out}/Sections.dat)
endif()

if(EXISTS ${data_src}/lists.tsv)
  # The list numbers name the outputs; a changed table configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${data_src}/lists.tsv)
  file(STRINGS ${data_src}/lists.tsv list_lines REGEX "^[0-9]+\t")
  set(list_files)
  foreach(line IN LISTS list_lines)
    string(REGEX MATCH "^[0-9]+\t" number "${line}")
    if(number)
      string(STRIP "${number}" number)
      list(APPEND list_files ${data_out}/Q/${number}.dat)
    endif()
  endforeach()
  set(db_args)
  if(data_db)
    set(db_args --db ${data_db})
  endif()
  if(list_files)
    add_custom_command(OUTPUT ${list_files}
      COMMAND ${data_tool} list build ${data_src}/lists.tsv -o ${data_out}/Q ${db_args}
      DEPENDS ${data_src}/lists.tsv ${data_db} ${data_tool_dep}
      COMMENT "Writing the shipped list files D/Q/*.dat"
      VERBATIM)
    list(APPEND data_outputs ${list_files})
  endif()
endif()

if(data_outputs)
  add_custom_target(parvel_data ALL DEPENDS ${data_outputs})
  # The installer packs these files.
  set_property(GLOBAL PROPERTY PARVEL_DATA_FILES ${data_outputs})
endif()
