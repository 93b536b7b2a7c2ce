# Runs one headless script; see CMakeLists.txt beside this file.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/save ${WORK}/home)
file(STRINGS ${SCRIPT} header LIMIT_COUNT 6)
set(args "")
set(status 0)
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# status: ([0-9]+)$")
    set(status ${CMAKE_MATCH_1})
  endif()
endforeach()
# "# save: KEY TEXT" lines: after the run the save store must hold the key
# with exactly this text. Save texts hold semicolons, CMake's list separator,
# so they are read with the semicolons swapped out.
file(READ ${SCRIPT} text)
string(REPLACE ";" "<semicolon>" text "${text}")
string(REGEX MATCHALL "# save: [^\n]*" saves "${text}")
execute_process(COMMAND ${HOLLOW} --headless --script ${SCRIPT} --save-dir ${WORK}/save ${args}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL status)
  message(FATAL_ERROR "${SCRIPT}: exit status ${rc}, expected ${status}")
endif()
foreach(entry ${saves})
  string(REGEX REPLACE "^# save: ([^ ]+) .*$" "\\1" key "${entry}")
  string(REGEX REPLACE "^# save: [^ ]+ (.*)$" "\\1" want "${entry}")
  string(REPLACE "<semicolon>" ";" want "${want}")
  execute_process(COMMAND ${HOLLOW} save get ${key} --save-dir ${WORK}/save
                  OUTPUT_VARIABLE got OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
    message(FATAL_ERROR "${SCRIPT}: the save holds ${key} = \"${got}\", expected \"${want}\"")
  endif()
endforeach()
