# Tests of the packing modes and the worker hand-off.
boxvane_core_test(engine_modes_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_score_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_multi_cargo_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_trials_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/modes_comparison_test.cpp
  DEPS boxvane_engine boxvane_engine_plan_validator)

boxvane_core_test(engine_worker_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/worker_test.cpp
  DEPS boxvane_engine)
