# Where a preset of CMakePresets.json builds, read from the presets
# themselves, so that the scripts decide no tree of their own:
#   cmake -DPRESET=NAME -P preset.cmake
# prints "CONFIGURE TREE BUILD" for a test preset, or for a configure preset
# with no test preset of its name: the configure preset, its binaryDir with
# ${sourceDir}, ${presetName} and $env{...} filled in, and the build preset
# of that name, or - for none (the tree is then built whole).
cmake_minimum_required(VERSION 3.25)
get_filename_component(source ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
file(READ ${source}/CMakePresets.json presets)

# The object of the preset NAME among KIND, or "" when there is none.
function(preset_of kind name out)
  set(${out} "" PARENT_SCOPE)
  string(JSON count LENGTH "${presets}" ${kind})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON object GET "${presets}" ${kind} ${i})
    string(JSON candidate GET "${object}" name)
    if(candidate STREQUAL name)
      set(${out} "${object}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# A field of the preset NAME among KIND: its own, or that of the first preset
# it inherits from that has it.
function(field_of kind name field out)
  preset_of(${kind} "${name}" object)
  if(NOT object)
    message(FATAL_ERROR "no preset '${name}' in CMakePresets.json")
  endif()
  while(object)
    string(JSON value ERROR_VARIABLE none GET "${object}" ${field})
    if(NOT none)
      set(${out} "${value}" PARENT_SCOPE)
      return()
    endif()
    string(JSON parent ERROR_VARIABLE orphan GET "${object}" inherits 0)
    if(orphan)
      string(JSON parent ERROR_VARIABLE orphan GET "${object}" inherits)
    endif()
    if(orphan)
      break()
    endif()
    preset_of(${kind} "${parent}" object)
  endwhile()
  message(FATAL_ERROR "no ${field} for the preset '${name}' in CMakePresets.json")
endfunction()

preset_of(testPresets "${PRESET}" test)
set(configure "${PRESET}")
if(test)
  field_of(testPresets "${PRESET}" configurePreset configure)
endif()
field_of(configurePresets "${configure}" binaryDir tree)
string(REPLACE "\${sourceDir}" "${source}" tree "${tree}")
string(REPLACE "\${presetName}" "${configure}" tree "${tree}")
string(REGEX MATCHALL "[$]env[{][A-Za-z_0-9]+[}]" variables "${tree}")
foreach(variable IN LISTS variables)
  string(REGEX REPLACE "^[$]env[{](.*)[}]$" "\\1" name "${variable}")
  string(REPLACE "${variable}" "$ENV{${name}}" tree "${tree}")
endforeach()
preset_of(buildPresets "${PRESET}" build)
if(NOT build)
  set(PRESET -)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${configure} ${tree} ${PRESET}")
