# The instructions the real program spends up to its first pause on a vector
# of LENGTH elements, counted by callgrind: a count does not depend on the
# machine's load, as a time does. Fails above BOUND an element.
# Usage: cmake -DVALGRIND=... -DPROGRAM=... -DSTOP=... -DLENGTH=... -DBOUND=...
#        -DINPUT=... -P first_drawing_cost.cmake
file(WRITE ${INPUT} "3\n${LENGTH}\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_PRELOAD=${STOP} ${VALGRIND} --tool=callgrind
          --callgrind-out-file=/dev/null ${PROGRAM}
  INPUT_FILE ${INPUT} OUTPUT_FILE /dev/null ERROR_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT report MATCHES "Collected : ([0-9]+)")
  message(FATAL_ERROR "callgrind gave no count (status ${status}):\n${report}")
endif()
set(count ${CMAKE_MATCH_1})
math(EXPR limit "${BOUND} * ${LENGTH}")
math(EXPR whole "${count} / ${LENGTH}")
math(EXPR tenths "${count} * 10 / ${LENGTH} % 10")
message(STATUS "${count} instructions to the first pause at ${LENGTH} elements: "
               "${whole}.${tenths} an element, bound ${BOUND}")
if(count GREATER limit)
  message(FATAL_ERROR "the fill and the first drawing cost ${whole}.${tenths} instructions an "
                      "element, more than ${BOUND}")
endif()
