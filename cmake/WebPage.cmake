# The browser build's page: sinkhole.js + sinkhole.wasm + sinkhole.data (the designer data and
# the two fonts, packed at build time, so the page can be fed nothing else) beside the project's
# own index.html and page.js, all in the build folder's web/ folder.
set(SINKHOLE_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans(-Bold).ttf are")
set(web_out "${CMAKE_BINARY_DIR}/web")
file(MAKE_DIRECTORY "${web_out}")
set_target_properties(sinkhole PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${web_out}")

file(GLOB_RECURSE web_data CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*.json")
set(web_page_js "${CMAKE_SOURCE_DIR}/web/storage.js")
target_link_options(sinkhole PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sUSE_SDL=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sSTACK_SIZE=1MB
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_sinkhole_page_visible,_sinkhole_state,_sinkhole_next_button
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,UTF8ToString
  -lidbfs.js
  "--pre-js=${web_page_js}"
  "--preload-file=${CMAKE_SOURCE_DIR}/data@/data"
  "--preload-file=${SINKHOLE_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${SINKHOLE_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET sinkhole APPEND PROPERTY LINK_DEPENDS ${web_page_js} ${web_data})

# The page itself is copied as it is.
foreach(page index.html page.js manifest.webmanifest)
  configure_file("${CMAKE_SOURCE_DIR}/web/${page}" "${web_out}/${page}" COPYONLY)
endforeach()
