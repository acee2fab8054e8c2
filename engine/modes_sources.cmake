# Packing modes, the multi-container search and the worker hand-off.
set(BOXVANE_ENGINE_MODES_SOURCES
  plan_score.cpp
  balance.cpp
  multi_container.cpp
  search_meter.cpp
  trial_reporter.cpp
  plan_naming.cpp
  packing_modes.cpp
  plan_job.cpp
  answer_writer.cpp
  worker.cpp)
