# cmake -DCOSTRUZIONE=<build folder> -DCARTELLA=<scratch folder> -P ProvaInstallazione.cmake
#
# Installs the build under a scratch prefix with `cmake --install`, as a package lays it out,
# checks the layout, starts the installed program with a home of its own and checks that the
# user's files were made in the XDG folders from the pristine database and that nothing was
# written under the prefix.
cmake_minimum_required(VERSION 3.25)

foreach(parametro COSTRUZIONE CARTELLA)
  if(NOT DEFINED ${parametro})
    message(FATAL_ERROR "ProvaInstallazione.cmake needs -D${parametro}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${CARTELLA})
set(prefisso ${CARTELLA}/usr)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${COSTRUZIONE} --prefix ${prefisso}
                RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${uscita}")
endif()

set(attesi
  bin/orvane bin/orvane-guida
  share/orvane/orvanedb.db share/orvane/orvane.qhc share/orvane/orvane.qch
  share/orvane/ConsigliDanno.pdf share/orvane/ConsigliContaminazione.pdf
  share/orvane/eula.txt share/orvane/leggimi.txt
  share/applications/it.orvane.orvane.desktop
  share/icons/hicolor/scalable/apps/it.orvane.orvane.svg
  share/metainfo/it.orvane.orvane.metainfo.xml
  share/doc/orvane/copyright share/doc/orvane/changelog.gz
  share/man/man1/orvane.1.gz share/man/man1/orvane-guida.1.gz)
set(mancanti)
foreach(file IN LISTS attesi)
  if(NOT EXISTS ${prefisso}/${file})
    list(APPEND mancanti ${file})
  endif()
endforeach()
if(mancanti)
  message(FATAL_ERROR "not installed under ${prefisso}: ${mancanti}")
endif()
file(GLOB_RECURSE installati RELATIVE ${prefisso} ${prefisso}/*)
list(SORT installati)

# The installed program, started as a user who has never run it: it must still be running after
# a few seconds (the main window up), and is then stopped.
set(casa ${CARTELLA}/casa)
file(SHA256 ${prefisso}/share/orvane/orvanedb.db pristinoPrima)
file(MAKE_DIRECTORY ${casa} ${CARTELLA}/runtime)
file(CHMOD ${CARTELLA}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${casa} XDG_DATA_HOME=${casa}/.local/share XDG_CONFIG_HOME=${casa}/.config
          XDG_CACHE_HOME=${casa}/.cache XDG_RUNTIME_DIR=${CARTELLA}/runtime QT_QPA_PLATFORM=offscreen
          ${prefisso}/bin/orvane
  TIMEOUT 8
  RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
if(NOT esito MATCHES "timeout")
  message(FATAL_ERROR "the installed program ended by itself (${esito}) instead of running:\n${uscita}")
endif()

# The user's database is made from the pristine copy, which the program then brings up to date
# (the list of agents in force is added on the first start): an SQLite file holding at least
# what the pristine one holds. The pristine copy itself is left as it was installed.
set(dati ${casa}/.local/share/orvane)
if(NOT EXISTS ${dati}/orvanedb.db)
  message(FATAL_ERROR "the first start did not make ${dati}/orvanedb.db")
endif()
file(READ ${dati}/orvanedb.db intestazione LIMIT 16 HEX)
file(SIZE ${dati}/orvanedb.db dimensioneUtente)
file(SIZE ${prefisso}/share/orvane/orvanedb.db dimensionePristino)
if(NOT intestazione STREQUAL "53514c69746520666f726d6174203300" OR dimensioneUtente LESS dimensionePristino)
  message(FATAL_ERROR "${dati}/orvanedb.db is not a database made from the pristine copy")
endif()
file(SHA256 ${prefisso}/share/orvane/orvanedb.db pristinoDopo)
if(NOT pristinoDopo STREQUAL pristinoPrima)
  message(FATAL_ERROR "the program changed the pristine database under ${prefisso}")
endif()
foreach(cartella ${dati}/welcome.rtf ${casa}/.config/orvane)
  if(NOT EXISTS ${cartella})
    message(FATAL_ERROR "the first start did not make ${cartella}")
  endif()
endforeach()
file(GLOB_RECURSE dopo RELATIVE ${prefisso} ${prefisso}/*)
list(SORT dopo)
if(NOT dopo STREQUAL installati)
  message(FATAL_ERROR "the program wrote under its prefix ${prefisso}: ${dopo}")
endif()
file(REMOVE_RECURSE ${CARTELLA})
message(STATUS "installed under a prefix, started, and its user's files made in the XDG folders")
