# Recast, Detour and DetourTileCache from the system package, which ships no CMake or pkg-config
# files. Each library becomes an imported target shorehold_nav::<Name>, seen by every folder.
find_path(SHOREHOLD_RECAST_INCLUDE_DIR recastnavigation/DetourNavMeshQuery.h REQUIRED)
foreach(lib Recast Detour DetourTileCache DetourCrowd)
  find_library(SHOREHOLD_${lib}_LIBRARY ${lib} REQUIRED)
  if(NOT TARGET shorehold_nav::${lib})
    add_library(shorehold_nav::${lib} UNKNOWN IMPORTED GLOBAL)
    set_target_properties(shorehold_nav::${lib} PROPERTIES IMPORTED_LOCATION ${SHOREHOLD_${lib}_LIBRARY}
                                                           INTERFACE_INCLUDE_DIRECTORIES ${SHOREHOLD_RECAST_INCLUDE_DIR})
  endif()
endforeach()
