# The deep search of computing level 4: blocks, free spaces, the search
# state, the beam search and the level-4 runs of one container and the modes.
set(BOXVANE_ENGINE_DEEP_SOURCES
  deep/block_fit_index.cpp
  deep/deep_blocks.cpp
  deep/free_spaces.cpp
  deep/search_context.cpp
  deep/deep_state.cpp
  deep/node_children.cpp
  deep/beam_search.cpp
  deep/load_rework.cpp
  deep/loading_sequence.cpp
  deep/level3_start.cpp
  deep/deep_container.cpp
  deep/mixed_fleet.cpp
  deep/deep_modes.cpp)
