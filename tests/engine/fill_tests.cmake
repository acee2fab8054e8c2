# Tests of the block builder, fill run and search.
boxvane_core_test(engine_block_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/block_builder_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/block_layers_test.cpp
  DEPS boxvane_engine boxvane_engine_plan_validator)

boxvane_core_test(engine_fill_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/fill_units_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/fill_run_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/fill_random_test.cpp
  DEPS boxvane_engine boxvane_engine_plan_validator)

boxvane_core_test(engine_search_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/search_trials_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/work_pool_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/trial_schedule_test.cpp
  DEPS boxvane_engine)
