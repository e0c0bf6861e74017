# cmake -DPROGRAM=roadhaul -DHELP2MAN=help2man -DREADME=README.md -DSECTIONS=roadhaul.h2m -DOUT=roadhaul.1
#       -P man_page.cmake
# The manual page: help2man reads `roadhaul --help` and `--version`; this adds a COMMANDS section
# with each subcommand's --help, an EXIT STATUS section from the README's table of exit codes,
# and the hand-written sections of SECTIONS.

# Text as roff shows it verbatim.
function(rh_roff_verbatim out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Markdown `code` as bold.
function(rh_roff_inline out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc})")
endif()
string(REGEX MATCH "Subcommands:\n.*" listed "${help}")
string(REGEX MATCHALL "\n  [a-z][a-z0-9_-]*" names "${listed}")
set(include "[COMMANDS]\n")
foreach(name ${names})
  string(STRIP "${name}" name)
  execute_process(COMMAND ${PROGRAM} ${name} --help OUTPUT_VARIABLE sub RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${name} --help failed (${rc})")
  endif()
  rh_roff_verbatim(sub "${sub}")
  string(APPEND include ".SS ${name}\n.nf\n${sub}.fi\n")
endforeach()

# The README's "Exit codes" table: | subcommand | code | when |
file(READ ${README} readme)
string(REGEX MATCH "\n## Exit codes\n[^\n]*\n(([^#\n][^\n]*)?\n)*" table "${readme}")
string(REPLACE ";" "@SEMI@" table "${table}")  # rows become a CMake list
string(REGEX MATCHALL "\n\\|[^\n]*" rows "${table}")
string(APPEND include "[EXIT STATUS]\n")
set(n 0)
foreach(row ${rows})
  string(STRIP "${row}" row)
  if(NOT row MATCHES "^\\|([^|]*)\\|([^|]*)\\|(.*)\\|$")
    continue()
  endif()
  set(who "${CMAKE_MATCH_1}")
  set(code "${CMAKE_MATCH_2}")
  set(what "${CMAKE_MATCH_3}")
  math(EXPR n "${n} + 1")
  if(n LESS_EQUAL 2)  # the header and its rule
    continue()
  endif()
  rh_roff_inline(who "${who}")
  rh_roff_inline(code "${code}")
  rh_roff_inline(what "${what}")
  string(REPLACE "@SEMI@" ";" what "${what}")
  string(APPEND include ".TP\n${who}: ${code}\n${what}\n")
endforeach()
if(n LESS 3)
  message(FATAL_ERROR "no table of exit codes under '## Exit codes' in ${README}")
endif()

file(READ ${SECTIONS} sections)
string(APPEND include "${sections}")
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${OUT}.h2m "${include}")
execute_process(COMMAND ${HELP2MAN} --no-info --section=1 --include=${OUT}.h2m
                        "--name=the driving game, played by script, autopilot or at a prompt" --output=${OUT} ${PROGRAM}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed (${rc})")
endif()
