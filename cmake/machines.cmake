# The one list of machines, machines.txt beside this file, as CMake reads it.
#
# velmora_read_machines(): VELMORA_MACHINES, the names; for each NAME,
# VELMORA_<NAME>_DEBIAN, _UNAME, _DOWNLOADS, _LIMITS and _PACKAGES, as lists
# ("-" reads as empty).
# velmora_machine_toolchain(NAME): VELMORA_<NAME>_SYSTEM, _PROCESSOR and
# _EMULATOR (a command line), read from the machine's toolchain file.
# velmora_this_machine(VAR): the name of the machine this tree builds for,
# told by its system and processor, or this machine's processor for a native
# tree.
#
# Run as a script, it prints one field for scripts:
#   cmake -DMACHINE=NAME -DFIELD=debian|uname|downloads|limits|packages|emulator|system -P machines.cmake
#   cmake -DFIELD=names -P machines.cmake

function(velmora_read_machines)
  set(list ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/machines.txt)
  file(STRINGS ${list} lines REGEX "^[^#]")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    # A machine added to the list is a new place at the next build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  endif()
  set(names)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(POP_FRONT fields name debian uname downloads limits)
    list(APPEND names ${name})
    foreach(field debian uname downloads limits)
      if("${${field}}" STREQUAL "-")
        set(${field} "")
      endif()
      string(REPLACE "," ";" value "${${field}}")
      string(TOUPPER ${field} upper)
      set(VELMORA_${name}_${upper} "${value}" PARENT_SCOPE)
    endforeach()
    set(VELMORA_${name}_PACKAGES "${fields}" PARENT_SCOPE)
  endforeach()
  set(VELMORA_MACHINES "${names}" PARENT_SCOPE)
endfunction()

function(velmora_machine_toolchain name)
  # The toolchain file's settings stay in this function.
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cmake)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(VELMORA_${name}_SYSTEM ${CMAKE_SYSTEM_NAME} PARENT_SCOPE)
  set(VELMORA_${name}_PROCESSOR ${CMAKE_SYSTEM_PROCESSOR} PARENT_SCOPE)
  set(VELMORA_${name}_EMULATOR "${emulator}" PARENT_SCOPE)
endfunction()

# The machine of the list whose toolchain file builds for this tree's system
# and processor, wherever the tree's own toolchain file lies; this machine's
# processor (x86_64) when none does.
function(velmora_this_machine var)
  set(name ${CMAKE_SYSTEM_PROCESSOR})
  if(CMAKE_CROSSCOMPILING)
    velmora_read_machines()
    foreach(machine IN LISTS VELMORA_MACHINES)
      velmora_machine_toolchain(${machine})
      if(VELMORA_${machine}_SYSTEM STREQUAL CMAKE_SYSTEM_NAME
         AND VELMORA_${machine}_PROCESSOR STREQUAL CMAKE_SYSTEM_PROCESSOR)
        set(name ${machine})
      endif()
    endforeach()
  endif()
  set(${var} ${name} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
  velmora_read_machines()
  if(FIELD STREQUAL "names")
    list(JOIN VELMORA_MACHINES " " value)
  elseif(NOT MACHINE IN_LIST VELMORA_MACHINES)
    message(FATAL_ERROR "no machine '${MACHINE}' in machines.txt")
  elseif(FIELD STREQUAL "emulator" OR FIELD STREQUAL "system")
    velmora_machine_toolchain(${MACHINE})
    string(TOUPPER "${FIELD}" upper)
    set(value "${VELMORA_${MACHINE}_${upper}}")
  else()
    string(TOUPPER "${FIELD}" upper)
    list(JOIN VELMORA_${MACHINE}_${upper} " " value)
  endif()
  # On standard output, as a script's result.
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
endif()
