# Compiler settings shared by every target of the project.
add_compile_options(-Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -Wshadow=local)
if(ORVANE_WERROR)
  add_compile_options(-Werror)
endif()
add_compile_definitions(QT_NO_CAST_FROM_ASCII QT_NO_FOREACH QT_NO_KEYWORDS)

if(ORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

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
  if(TARGET orvane_shipped_db)
    add_dependencies(${name} orvane_shipped_db)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;ORVANE_TEST_SHARED=${CMAKE_SOURCE_DIR}/../shared;ORVANE_SHIPPED_DB=${ORVANE_SHARE_DIR}/orvanedb.db;ORVANE_BIN_DIR=${ORVANE_BIN_DIR};ORVANE_APP_DIR=${ORVANE_APP_DIR}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
