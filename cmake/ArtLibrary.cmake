# brellum_art_library(NAME SOURCE_DIR OUTPUT) compiles the art library in SOURCE_DIR (its
# library.json and the files it names) into ${BRELLUM_SHARE_DIR}/assets/OUTPUT, for example
#   brellum_art_library(ui_kit ${CMAKE_CURRENT_SOURCE_DIR}/kit ui/ui_kit.lib)
# The build fails with the compiler's message when the library is refused. Target: art_NAME,
# part of `assets`.

function(brellum_art_library name source_dir output)
  get_filename_component(source_dir ${source_dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(IS_ABSOLUTE ${output})
    set(out ${output})
  else()
    set(out ${BRELLUM_SHARE_DIR}/assets/${output})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*)
  # references into other libraries are checked against their sources
  file(GLOB_RECURSE libraries CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*library.json)
  file(GLOB tools CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/art/*.py ${PROJECT_SOURCE_DIR}/tools/art/*.json)
  add_custom_command(OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/art/artc.py ${source_dir} ${out}
            --art ${PROJECT_SOURCE_DIR}/art
    DEPENDS ${sources} ${libraries} ${tools}
    COMMENT "Compiling art library ${output}"
    VERBATIM)
  add_custom_target(art_${name} DEPENDS ${out})
  add_dependencies(assets art_${name})
endfunction()
