# Compiler settings shared by every target of the project: the warnings and Qt's strict
# definitions live in one INTERFACE target, orvane_avvisi, which every library, program and
# test of the tree links (link_libraries below applies to the targets made after it), so
# that a target of code not ours can be left without them.
add_library(orvane_avvisi INTERFACE)
target_compile_options(orvane_avvisi INTERFACE -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor
  # GCC can limit the shadowing warning to locals; clang knows only the whole one.
  $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow,-Wshadow=local>
  $<$<BOOL:${ORVANE_WERROR}>:-Werror>)
target_compile_definitions(orvane_avvisi INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_FOREACH QT_NO_KEYWORDS)
link_libraries(orvane_avvisi)

# The fuzz build: every library instrumented for libFuzzer's coverage and built
# with the sanitizers, so that a fault anywhere under a target is reported.
if(ORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVANE_FUZZ needs clang (tools/fuzz configures it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The sanitizers' defaults of this project (OpzioniSanitizer.cpp), linked into every program the
# sanitizer builds make; -u pulls them out of the archive, which nothing else refers to.
if(ORVANE_SANITIZE OR ORVANE_FUZZ)
  add_library(orvane_opzioni_sanitizer STATIC ${CMAKE_CURRENT_LIST_DIR}/OpzioniSanitizer.cpp)
  link_libraries(orvane_opzioni_sanitizer)
  add_link_options(LINKER:-u,__asan_default_options LINKER:-u,__lsan_default_suppressions)
endif()

# orvane_senza_automoc(TARGET ...) turns Qt's code generators off for targets with no Q_OBJECT,
# resources or forms of their own: no moc, rcc or uic step to run and wait for.
function(orvane_senza_automoc)
  set_target_properties(${ARGN} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
endfunction()

# orvane_add_gtest(NAME SOURCES ... LIBS ... [TIMEOUT s] [SENZA_GUI]) builds one GoogleTest binary
# and registers it with CTest, on Qt's offscreen platform; SENZA_GUI gives it the main without a
# QApplication, for tests of libraries that draw nothing. Every test gets a timeout so that a stray modal dialog
# fails fast instead of hanging the run.
function(orvane_add_gtest name)
  cmake_parse_arguments(T "SENZA_GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_SENZA_GUI)
    set(main orvane_testmain_senza_gui)
  else()
    set(main orvane_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${main} orvane_testsupport GTest::gtest GTest::gmock)
  # Tests read the generated database, so a plain build makes it first.
  add_dependencies(${name} orvane_shipped_db)
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;ORVANE_TEST_SHARED=${CMAKE_SOURCE_DIR}/../shared;ORVANE_SHIPPED_DB=${ORVANE_SHARE_DIR}/orvanedb.db;ORVANE_BIN_DIR=${ORVANE_BIN_DIR};ORVANE_APP_DIR=${ORVANE_APP_DIR}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

# orvane_add_fuzzer(NAME SOURCES ... LIBS ... [SEEDS path ...] [DICT file] [MAX_LEN bytes])
# builds one libFuzzer target. SEEDS are files or folders of real inputs read at
# run time (folders that are missing are passed over); tools/fuzz reads them, with
# the dictionary and the input size limit, from NAME.run beside the binary.
function(orvane_add_fuzzer name)
  cmake_parse_arguments(F "" "DICT;MAX_LEN" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 65536)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} orvane_fuzzsupport)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(run "max_len ${F_MAX_LEN}\n")
  if(F_DICT)
    string(APPEND run "dict ${F_DICT}\n")
  endif()
  foreach(seed IN LISTS F_SEEDS)
    string(APPEND run "seed ${seed}\n")
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.run "${run}")
endfunction()
