# Orientations, the container packing state with its geometry, and placement.
set(BOXVANE_ENGINE_PLACEMENT_SOURCES
  orientations.cpp
  scan_geometry.cpp
  grid_geometry.cpp
  geometry_kind.cpp
  container_pack_state.cpp
  candidate_points.cpp
  settle.cpp
  settle_memo.cpp
  space_facts.cpp
  placement.cpp
  gap_search.cpp
  empty_spaces.cpp
  loading_order.cpp
  gap_fill.cpp
  thread_scratch.cpp)
