# mewlo_embed(<target> <symbol> <files...>): compiles the files' bytes into <target>
# as `mewlo::embedded::<symbol>`, an array of byte spans in the order given.
# A cross build runs the tool of the native build.
if(CMAKE_CROSSCOMPILING)
  add_executable(mewlo_embed_tool IMPORTED)
  set_target_properties(mewlo_embed_tool PROPERTIES IMPORTED_LOCATION ${MEWLO_NATIVE_BUILD}/mewlo_embed_tool)
else()
  add_executable(mewlo_embed_tool ${CMAKE_CURRENT_LIST_DIR}/embed.cpp)
endif()

function(mewlo_embed target symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND mewlo_embed_tool ${out} ${symbol} ${ARGN}
    DEPENDS mewlo_embed_tool ${ARGN}
    COMMENT "Embedding ${symbol}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
