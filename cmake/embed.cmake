# mewlo_embed(<target> <symbol> <files...>): compiles the files' bytes into <target>
# as `mewlo::embedded::<symbol>`, an array of byte spans in the order given.
add_executable(mewlo_embed_tool ${CMAKE_CURRENT_LIST_DIR}/embed.cpp)

function(mewlo_embed target symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND mewlo_embed_tool ${out} ${symbol} ${ARGN}
    DEPENDS mewlo_embed_tool ${ARGN}
    COMMENT "Embedding ${symbol}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
