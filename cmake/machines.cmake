# The one list of machines, machines.txt beside this file, as CMake reads it,
# and the one parser of it: the scripts ask it too, as a script.
#
# velmora_read_machines(): VELMORA_MACHINES, the names; for each NAME,
# VELMORA_<NAME>_DEBIAN, _UNAME, _DOWNLOADS, _LIMITS and _PACKAGES, as lists
# ("-" reads as empty).
# velmora_machine_toolchain(NAME): VELMORA_<NAME>_SYSTEM, _PROCESSOR,
# _COMPILER and _EMULATOR (a command line), read from the machine's
# toolchain file; a file that names no system is the machine it is built on.
# velmora_this_machine(VAR): the name of the machine this tree builds for,
# told by its system and processor.
# velmora_host_machine(VAR): the name of the machine it is built on.
# velmora_download_name(KIND MACHINE VAR): the file name of a download: KIND
# deb, static or zip for MACHINE; web (the page), site (the page's site) or
# source, for no machine.
#
# Run as a script, it prints one field for scripts:
#   cmake -DMACHINE=NAME -DFIELD=debian|uname|downloads|limits|packages|emulator|system|compiler -P machines.cmake
#   cmake -DFIELD=names [-DDOWNLOAD=deb|static|zip] -P machines.cmake
#   cmake -DFIELD=host -P machines.cmake
#   cmake -DFIELD=download -DKIND=KIND [-DMACHINE=NAME] -P machines.cmake
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)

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
  # The toolchain file's settings stay in this function, and none of the
  # tree's own is taken for the file's.
  unset(CMAKE_SYSTEM_NAME)
  unset(CMAKE_SYSTEM_PROCESSOR)
  unset(CMAKE_CROSSCOMPILING_EMULATOR)
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cmake)
  if(NOT CMAKE_SYSTEM_NAME)
    cmake_host_system_information(RESULT CMAKE_SYSTEM_NAME QUERY OS_NAME)
    cmake_host_system_information(RESULT CMAKE_SYSTEM_PROCESSOR QUERY OS_PLATFORM)
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(VELMORA_${name}_SYSTEM ${CMAKE_SYSTEM_NAME} PARENT_SCOPE)
  set(VELMORA_${name}_PROCESSOR ${CMAKE_SYSTEM_PROCESSOR} PARENT_SCOPE)
  set(VELMORA_${name}_COMPILER ${CMAKE_CXX_COMPILER} PARENT_SCOPE)
  set(VELMORA_${name}_EMULATOR "${emulator}" PARENT_SCOPE)
endfunction()

# The machine of the list whose toolchain file builds for `system` and `processor`.
function(velmora_machine_for system processor var)
  velmora_read_machines()
  foreach(machine IN LISTS VELMORA_MACHINES)
    velmora_machine_toolchain(${machine})
    if(VELMORA_${machine}_SYSTEM STREQUAL system AND VELMORA_${machine}_PROCESSOR STREQUAL processor)
      set(${var} ${machine} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no machine of cmake/machines.txt builds for ${system} on ${processor}")
endfunction()

function(velmora_this_machine var)
  velmora_machine_for(${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR} name)
  set(${var} ${name} PARENT_SCOPE)
endfunction()

function(velmora_host_machine var)
  cmake_host_system_information(RESULT system QUERY OS_NAME)
  cmake_host_system_information(RESULT processor QUERY OS_PLATFORM)
  velmora_machine_for(${system} ${processor} name)
  set(${var} ${name} PARENT_SCOPE)
endfunction()

function(velmora_download_name kind machine var)
  set(version ${VELMORA_VERSION})
  if(kind STREQUAL "source")
    set(name velmora-${version}.tar.gz)
  elseif(kind STREQUAL "web")
    set(name velmora-${version}-web.html)
  elseif(kind STREQUAL "site")
    set(name velmora-${version}-web-site.zip)
  else()
    velmora_read_machines()
    velmora_machine_toolchain(${machine})
    string(TOLOWER "${VELMORA_${machine}_SYSTEM}" system)
    if(kind STREQUAL "deb")
      set(name velmora_${version}_${VELMORA_${machine}_DEBIAN}.deb)
    elseif(kind STREQUAL "static")
      set(name velmora-${version}-${system}-${machine}.tar.gz)
    elseif(kind STREQUAL "zip")
      set(name velmora-${version}-${system}-${VELMORA_${machine}_PROCESSOR}.zip)
    else()
      message(FATAL_ERROR "no download of the kind '${kind}'")
    endif()
  endif()
  set(${var} ${name} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
  velmora_read_machines()
  if(FIELD STREQUAL "names")
    set(value)
    foreach(machine IN LISTS VELMORA_MACHINES)
      if(NOT DOWNLOAD OR DOWNLOAD IN_LIST VELMORA_${machine}_DOWNLOADS)
        list(APPEND value ${machine})
      endif()
    endforeach()
    list(JOIN value "\n" value)
  elseif(FIELD STREQUAL "host")
    velmora_host_machine(value)
  elseif(FIELD STREQUAL "download")
    velmora_download_name("${KIND}" "${MACHINE}" value)
  elseif(NOT MACHINE IN_LIST VELMORA_MACHINES)
    message(FATAL_ERROR "no machine '${MACHINE}' in machines.txt")
  elseif(FIELD MATCHES "^(emulator|system|compiler)$")
    velmora_machine_toolchain(${MACHINE})
    string(TOUPPER "${FIELD}" upper)
    set(value "${VELMORA_${MACHINE}_${upper}}")
  else()
    string(TOUPPER "${FIELD}" upper)
    list(JOIN VELMORA_${MACHINE}_${upper} " " value)
  endif()
  # On standard output, as a script's result.
  if(NOT value STREQUAL "")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
  endif()
endif()
