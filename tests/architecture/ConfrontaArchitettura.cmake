# cmake -DSORGENTE=... -DNOTA=... -DCARTELLA=... [-DGENERATORE=...] -P ConfrontaArchitettura.cmake
#
# Compares the block "collegamenti" of the architecture note (one line per library or program:
# "name: what it links") with the build's own target graph, as `cmake --graphviz` draws it for
# the tree configured in CARTELLA without tests and benchmarks. Fails on any difference, naming
# each one, and prints the block as the build has it.
#
# Left out of the graph: links to programs and to object libraries (they are build-order edges:
# the code generators Qt's targets depend on, a tool whose output a library compiles, Qt's
# resource objects) and the imported targets' own links.

cmake_minimum_required(VERSION 3.25)

foreach(parametro SORGENTE NOTA CARTELLA)
  if(NOT DEFINED ${parametro})
    message(FATAL_ERROR "ConfrontaArchitettura.cmake needs -D${parametro}=...")
  endif()
endforeach()
if(NOT DEFINED GENERATORE)
  set(GENERATORE Ninja)
endif()

# The build's own compilers, so that the tree configures as it does there.
set(compilatori)
foreach(lingua C CXX)
  if(CMAKE_${lingua}_COMPILER)
    list(APPEND compilatori -DCMAKE_${lingua}_COMPILER=${CMAKE_${lingua}_COMPILER})
  endif()
endforeach()

file(MAKE_DIRECTORY ${CARTELLA})
file(WRITE ${CARTELLA}/CMakeGraphVizOptions.cmake
     "set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SORGENTE} -B ${CARTELLA} -G ${GENERATORE} ${compilatori}
          -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF -DORVANE_FUZZ=OFF -DORVANE_SANITIZE=OFF
          --graphviz=${CARTELLA}/grafo.dot
  RESULT_VARIABLE esito
  OUTPUT_VARIABLE uscita
  ERROR_VARIABLE uscita)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "configuring the tree for its target graph failed:\n${uscita}")
endif()

# The graph: nodes with their names and kinds, then the edges of our own targets.
# Read as lines of a CMake list: semicolons and square brackets would split or join them.
function(leggi_righe file variabile)
  file(READ ${file} testo)
  string(REPLACE ";" " " testo "${testo}")
  string(REPLACE "[" "<" testo "${testo}")
  string(REPLACE "]" ">" testo "${testo}")
  string(REPLACE "\n" ";" testo "${testo}")
  set(${variabile} "${testo}" PARENT_SCOPE)
endfunction()
leggi_righe(${CARTELLA}/grafo.dot righe)
set(nostri)
foreach(riga IN LISTS righe)
  if(riga MATCHES "^ *\"(node[0-9]+)\" < label = \"([^\"]+)\", shape = ([a-z]+) >")
    set(nodo "${CMAKE_MATCH_1}")
    set(nome "${CMAKE_MATCH_2}")
    set(forma "${CMAKE_MATCH_3}")
    set(nome_${nodo} "${nome}")
    set(forma_${nodo} "${forma}")
    # Ours: programs and libraries the tree defines (imported targets carry a "::").
    if(NOT nome MATCHES "::" AND forma MATCHES "^(egg|octagon|doubleoctagon|tripleoctagon|pentagon)$")
      list(APPEND nostri "${nome}")
      set(grafo_${nome})
    endif()
  endif()
endforeach()
foreach(riga IN LISTS righe)
  if(riga MATCHES "^ *\"(node[0-9]+)\" -> \"(node[0-9]+)\"")
    set(da "${nome_${CMAKE_MATCH_1}}")
    set(a "${nome_${CMAKE_MATCH_2}}")
    set(formaA "${forma_${CMAKE_MATCH_2}}")
    if(da IN_LIST nostri AND NOT formaA MATCHES "^(egg|hexagon)$")
      list(APPEND grafo_${da} "${a}")
    endif()
  endif()
endforeach()
if(NOT nostri)
  message(FATAL_ERROR "no library or program read from ${CARTELLA}/grafo.dot: has the format of cmake --graphviz changed?")
endif()
list(REMOVE_DUPLICATES nostri)
list(SORT nostri)

# The note's block.
leggi_righe(${NOTA} righeNota)
set(dentro FALSE)
set(trovato FALSE)
set(nellaNota)
foreach(riga IN LISTS righeNota)
  if(dentro)
    if(riga MATCHES "^```")
      set(dentro FALSE)
    elseif(riga MATCHES "^([^: ]+):(.*)$")
      set(nome "${CMAKE_MATCH_1}")
      string(STRIP "${CMAKE_MATCH_2}" resto)
      separate_arguments(resto UNIX_COMMAND "${resto}")
      list(APPEND nellaNota "${nome}")
      set(nota_${nome} ${resto})
    elseif(NOT riga STREQUAL "")
      message(FATAL_ERROR "the block \"collegamenti\" of ${NOTA} has a line that is not \"name: links\": ${riga}")
    endif()
  elseif(riga STREQUAL "```collegamenti")
    set(dentro TRUE)
    set(trovato TRUE)
  endif()
endforeach()
if(NOT trovato)
  message(FATAL_ERROR "${NOTA} has no block \"collegamenti\" (```collegamenti ... ```)")
endif()

# The differences, one line each.
set(differenze)
foreach(nome IN LISTS nostri)
  set(costruiti ${grafo_${nome}})
  list(REMOVE_DUPLICATES costruiti)
  list(SORT costruiti)
  set(grafo_${nome} ${costruiti})
  if(NOT nome IN_LIST nellaNota)
    string(JOIN " " elenco ${costruiti})
    string(APPEND differenze "  ${nome}: in the build (linking: ${elenco}), missing from the note\n")
    continue()
  endif()
  set(scritti ${nota_${nome}})
  set(soloBuild ${costruiti})
  set(soloNota ${scritti})
  if(scritti)
    list(REMOVE_ITEM soloBuild ${scritti})
  endif()
  if(costruiti)
    list(REMOVE_ITEM soloNota ${costruiti})
  endif()
  if(soloBuild)
    string(JOIN " " elenco ${soloBuild})
    string(APPEND differenze "  ${nome}: the build links ${elenco}, the note does not say so\n")
  endif()
  if(soloNota)
    string(JOIN " " elenco ${soloNota})
    string(APPEND differenze "  ${nome}: the note says it links ${elenco}, the build does not\n")
  endif()
endforeach()
foreach(nome IN LISTS nellaNota)
  if(NOT nome IN_LIST nostri)
    string(APPEND differenze "  ${nome}: in the note, not in the build\n")
  endif()
endforeach()

if(differenze)
  set(blocco "```collegamenti\n")
  foreach(nome IN LISTS nostri)
    string(JOIN " " elenco ${grafo_${nome}})
    string(STRIP "${nome}: ${elenco}" linea)
    string(APPEND blocco "${linea}\n")
  endforeach()
  string(APPEND blocco "```\n")
  # NOTICE prints the text as it stands, so the block can be copied into the note.
  message(NOTICE "The libraries and links of ${NOTA} differ from the build:\n${differenze}\n"
                 "The block as the build has it (sorted by name):\n${blocco}")
  message(FATAL_ERROR "the note's block \"collegamenti\" does not match the build (see above)")
endif()
list(LENGTH nostri quanti)
message(STATUS "the note's ${quanti} libraries and programs link what the build links")
