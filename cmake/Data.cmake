# Builds data/ beside the binary: the packed data files, the font and the rasterised art.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(TW_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "Font shipped with the game")
set(TW_FONT_BOLD_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "Bold font shipped with the game")

set(tw_data_outputs)

# Packed data files, copied as they are (subfolders kept).
file(GLOB_RECURSE tw_data_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
foreach(rel IN LISTS tw_data_files)
  set(out ${TW_DATA_OUT}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${rel} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${rel} VERBATIM)
  list(APPEND tw_data_outputs ${out})
endforeach()

foreach(font ${TW_FONT_SOURCE} ${TW_FONT_BOLD_SOURCE})
  get_filename_component(fname ${font} NAME)
  set(out ${TW_DATA_OUT}/fonts/${fname})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}
    DEPENDS ${font} VERBATIM)
  list(APPEND tw_data_outputs ${out})
endforeach()

# Art: every assets/art/**/name.svg becomes data/art/**/name.png at the size the SVG declares.
file(GLOB_RECURSE tw_svgs CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/art ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
foreach(rel IN LISTS tw_svgs)
  string(REGEX REPLACE "\\.svg$" ".png" relpng ${rel})
  set(out ${TW_DATA_OUT}/art/${relpng})
  get_filename_component(outdir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${RSVG_CONVERT} -o ${out} ${CMAKE_SOURCE_DIR}/assets/art/${rel}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/${rel} VERBATIM)
  list(APPEND tw_data_outputs ${out})
endforeach()

add_custom_target(tw_data ALL DEPENDS ${tw_data_outputs})
