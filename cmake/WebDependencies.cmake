# The web build's libraries: the same sinkhole_dep_* targets as cmake/Dependencies.cmake, taken
# from the prefix that scripts/web/build-libs.sh fills from Debian's sources (SINKHOLE_WEB_PREFIX).
# Nothing here searches the emscripten sysroot or /usr: the sysroot's own SDL2 config and the
# header-only libraries' configs (pointing at /usr/include) would put the wrong headers first.
set(SINKHOLE_WEB_PREFIX "/opt/sinkhole-web/prefix" CACHE PATH "Where the web build's libraries are")
set(web_include "${SINKHOLE_WEB_PREFIX}/include")
set(web_lib "${SINKHOLE_WEB_PREFIX}/lib")
if(NOT EXISTS "${web_include}/sqlite3.h")
  message(FATAL_ERROR "No web libraries in ${SINKHOLE_WEB_PREFIX}: run scripts/web/toolchain.sh, "
                      "or set SINKHOLE_WEB_PREFIX")
endif()

function(sinkhole_web_dependency name)
  add_library(sinkhole_dep_${name} INTERFACE)
  target_include_directories(sinkhole_dep_${name} SYSTEM INTERFACE ${web_include})
  foreach(lib ${ARGN})
    target_link_libraries(sinkhole_dep_${name} INTERFACE "${web_lib}/lib${lib}.a")
  endforeach()
endfunction()

sinkhole_web_dependency(sqlite sqlite3)
sinkhole_web_dependency(json)
sinkhole_web_dependency(glm)
sinkhole_web_dependency(sdl2 SDL2)
target_include_directories(sinkhole_dep_sdl2 SYSTEM INTERFACE ${web_include}/SDL2)
sinkhole_web_dependency(sdl2_mixer SDL2_mixer)
target_link_libraries(sinkhole_dep_sdl2_mixer INTERFACE sinkhole_dep_sdl2)
sinkhole_web_dependency(gl)  # WebGL 2 (OpenGL ES 3.0) comes with emscripten
sinkhole_web_dependency(stb stb)
sinkhole_web_dependency(threads)  # the page's one thread
sinkhole_web_dependency(zlib z)
sinkhole_web_dependency(bullet BulletDynamics BulletCollision LinearMath)
target_include_directories(sinkhole_dep_bullet SYSTEM INTERFACE ${web_include}/bullet)
sinkhole_web_dependency(recast DetourCrowd Detour Recast)
target_include_directories(sinkhole_dep_recast SYSTEM INTERFACE ${web_include}/recastnavigation)
