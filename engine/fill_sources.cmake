# Uniform block builder, filling one container and the one-container search.
set(BOXVANE_ENGINE_FILL_SOURCES
  block_layers.cpp
  block_support.cpp
  block_stack.cpp
  block_cells.cpp
  block_builder.cpp
  unit_list.cpp
  unit_order.cpp
  fill_steps.cpp
  fill_run.cpp
  load_score.cpp
  load_search.cpp)
