# Storing map tiles through the tile cache the client builds (mapTileCacheProvider over a fake tile host), into
# a cache that already holds 1,000 and 20,000 tiles: the cost per stored tile at both sizes, and the longest
# stall of the event loop while storing and trimming.
halvoren_bench(bench_map_tiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_tile_store_bench.cpp
  DEPS app_core_storage_map_tiles app_core_storage_media_cache app_core_config foundation_http foundation_di
       Qt6::Gui)
