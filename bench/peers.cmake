# Peer libraries that bench_dibfilters measures itself against (libvips and ImageMagick's
# Magick++).  Linked into that benchmark only; without them it measures Lumivex alone.
# Included from bench/CMakeLists.txt after the benchmark targets exist.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND AND TARGET bench_dibfilters)
  pkg_check_modules(LUMIVEX_PEER_VIPS QUIET IMPORTED_TARGET vips)
  pkg_check_modules(LUMIVEX_PEER_MAGICK QUIET IMPORTED_TARGET Magick++)
  if(LUMIVEX_PEER_VIPS_FOUND)
    target_link_libraries(bench_dibfilters PRIVATE PkgConfig::LUMIVEX_PEER_VIPS)
    target_compile_definitions(bench_dibfilters PRIVATE LUMIVEX_PEER_VIPS=1)
  endif()
  if(LUMIVEX_PEER_MAGICK_FOUND)
    target_link_libraries(bench_dibfilters PRIVATE PkgConfig::LUMIVEX_PEER_MAGICK)
    target_compile_definitions(bench_dibfilters PRIVATE LUMIVEX_PEER_MAGICK=1)
  endif()
endif()
