# The few kinds of target that the project is made of.

# orvel_add_library(<folder> SOURCES <file>... [LIBRARIES <target>...])
# The library orvel_<folder>, whose headers are included as "<folder>/<name>.h".
function(orvel_add_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_library(orvel_${folder} STATIC ${arg_SOURCES})
  target_include_directories(orvel_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(orvel_${folder} PUBLIC ${arg_LIBRARIES})
endfunction()

# orvel_add_program(<name> SOURCES <file>... [LIBRARIES <target>...])
# A program at the top of the build folder.
function(orvel_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# orvel_add_tests(<folder> SOURCES <file>... [LIBRARIES <target>...] [ALONE <gtest filter>])
# The program <folder>_tests; each of its cases is a CTest test labelled <folder>. The cases that
# ALONE names run with no other test beside them, for they time what the host does.
function(orvel_add_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ALONE" "SOURCES;LIBRARIES")
  add_executable(${folder}_tests ${arg_SOURCES})
  target_link_libraries(${folder}_tests PRIVATE orvel_test_support ${arg_LIBRARIES})
  set(discovery NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  if(NOT arg_ALONE)
    gtest_discover_tests(${folder}_tests ${discovery} PROPERTIES LABELS ${folder})
    return()
  endif()
  gtest_discover_tests(${folder}_tests ${discovery} TEST_FILTER -${arg_ALONE}
                       PROPERTIES LABELS ${folder})
  gtest_discover_tests(${folder}_tests ${discovery} TEST_FILTER ${arg_ALONE}
                       PROPERTIES LABELS ${folder} RUN_SERIAL TRUE)
endfunction()

find_program(M68K_AS m68k-linux-gnu-as REQUIRED)
find_program(M68K_LD m68k-linux-gnu-ld REQUIRED)
find_program(M68K_OBJCOPY m68k-linux-gnu-objcopy REQUIRED)

# The ROM that an STF has at 0xFC0000. A TOS image shorter than it is taken for one cut short.
set(ORVEL_STF_ROM_SIZE 0x30000)

# orvel_assemble(<output> <source> <address> [ROM_SIZE <bytes>] [<assembler option>...])
# A flat 68000 image that starts at <address>, padded with zeros to ROM_SIZE bytes when it is
# given. The source may include the files beside it.
function(orvel_assemble output source address)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "ROM_SIZE" "")
  cmake_path(ABSOLUTE_PATH source)
  cmake_path(GET source PARENT_PATH folder)
  cmake_path(GET output FILENAME name)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.o)
  set(padding)
  if(arg_ROM_SIZE)
    math(EXPR end "${address} + ${arg_ROM_SIZE}" OUTPUT_FORMAT HEXADECIMAL)
    set(padding --pad-to=${end})
  endif()
  add_custom_command(
    OUTPUT ${object} ${output}
    COMMAND ${M68K_AS} -m68000 --register-prefix-optional -I ${folder} --MD ${object}.d
            ${arg_UNPARSED_ARGUMENTS} -o ${object} ${source}
    COMMAND ${M68K_LD} -e ${address} -Ttext=${address} -o ${object}.elf ${object}
    COMMAND ${M68K_OBJCOPY} -O binary ${padding} ${object}.elf ${output}
    DEPENDS ${source}
    DEPFILE ${object}.d
    VERBATIM)
endfunction()

set(ORVEL_GUEST_FOLDER ${PROJECT_BINARY_DIR}/guests)
file(MAKE_DIRECTORY ${ORVEL_GUEST_FOLDER})

# orvel_add_guests(<tests target> <name>.s...)
# ROMs that the tests run with Guest("<name>"). Each source begins by including "guest.inc".
function(orvel_add_guests target)
  foreach(source IN LISTS ARGN)
    cmake_path(GET source STEM name)
    set(rom ${ORVEL_GUEST_FOLDER}/${name}.rom)
    orvel_assemble(${rom} ${source} 0xFC0000 ROM_SIZE ${ORVEL_STF_ROM_SIZE}
                   -I ${PROJECT_SOURCE_DIR}/tests/support)
    target_sources(${target} PRIVATE ${rom})
  endforeach()
  target_link_libraries(${target} PRIVATE orvel_guest_support)
endfunction()
