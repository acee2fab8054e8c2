# Uniform block builder, filling one container and the one-container search,
# with the pool and the budget rule its trials run under.
set(BOXVANE_ENGINE_FILL_SOURCES
  engine_tuning.cpp
  work_pool.cpp
  trial_schedule.cpp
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
  load_search.cpp
  sure_placements.cpp)
